// One soak ride per process, for scripts/soak.sh (skipped in normal test runs):
//   LS_SOAK_SEED=7 LS_SOAK_DRIVER=autopilot|random LS_SOAK_SECONDS=180
//     test_integration --gtest_also_run_disabled_tests --gtest_filter=Soak.DISABLED_OneRide
// The seed also picks the road (location, direction, time of day). Prints one line:
//   soak: driver autopilot seed 7 road desert/twoway/night sim 180.0 wall 0.081 km 6.1
//         overtakes 40 crashes 0 contacts 1 hard 0 violations 0
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ride_runs.h"

namespace ls::test {
namespace {

std::string Env(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

TEST(Soak, DISABLED_OneRide) {
  const uint64_t seed = std::stoull(Env("LS_SOAK_SEED", "1"));
  const std::string driverName = Env("LS_SOAK_DRIVER", "autopilot");
  const double seconds = std::stod(Env("LS_SOAK_SECONDS", "180"));
  const Driver driver = driverName == "random" ? Driver::Random : Driver::Autopilot;
  static const char* kLocations[] = {"highway", "desert", "city", "winter"};
  static const char* kTimes[] = {"noon", "evening", "night"};
  RideChoice choice;
  choice.mode = GameMode::Endless;
  choice.location = static_cast<Location>(seed % 4);
  choice.direction = (seed / 4) % 2 ? DifficultyMode::TwoWay : DifficultyMode::OneWay;
  choice.timeOfDay = static_cast<TimeOfDay>((seed / 8) % 3);

  const auto start = std::chrono::steady_clock::now();
  const RideRun run = Ride(choice, seed, seconds, driver);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("soak: driver %s seed %llu road %s/%s/%s sim %.1f wall %.4f km %.2f overtakes %d crashes %d contacts %d "
              "hard %d violations %d%s%s\n",
              driverName.c_str(), static_cast<unsigned long long>(seed), kLocations[static_cast<int>(choice.location)],
              choice.direction == DifficultyMode::TwoWay ? "twoway" : "oneway",
              kTimes[static_cast<int>(choice.timeOfDay)], seconds, wall, run.km, run.watch.overtakes(),
              run.watch.crashes(), run.watch.contacts(), run.watch.hardContacts(), run.watch.violations(),
              run.watch.violations() ? " first: " : "", run.watch.firstViolation().c_str());
  EXPECT_EQ(run.watch.violations(), 0) << run.watch.firstViolation();
}

}  // namespace
}  // namespace ls::test
