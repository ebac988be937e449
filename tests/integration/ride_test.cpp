// Whole rides with the autopilot in every location and traffic direction: the ride's
// invariants after every frame, progress, survival and bit-for-bit determinism.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <iterator>
#include <tuple>

#include "core/ride_controller.h"
#include "traffic/traffic_manager.h"
#include "ride_runs.h"

namespace ls::test {
namespace {

struct Case {
  Location location;
  DifficultyMode direction;
  TimeOfDay time;
  uint64_t seed;
};

std::string Name(const testing::TestParamInfo<Case>& info) {
  static const char* kLocations[] = {"Highway", "Desert", "City", "Winter"};
  return std::string(kLocations[static_cast<int>(info.param.location)]) +
         (info.param.direction == DifficultyMode::TwoWay ? "TwoWay" : "OneWay");
}

constexpr Case kRoads[] = {
    {Location::Highway, DifficultyMode::OneWay, TimeOfDay::Noon, 11},
    {Location::Highway, DifficultyMode::TwoWay, TimeOfDay::Evening, 12},
    {Location::Desert, DifficultyMode::OneWay, TimeOfDay::Night, 13},
    {Location::Desert, DifficultyMode::TwoWay, TimeOfDay::Noon, 14},
    {Location::City, DifficultyMode::OneWay, TimeOfDay::Evening, 15},
    {Location::City, DifficultyMode::TwoWay, TimeOfDay::Night, 16},
    {Location::Winter, DifficultyMode::OneWay, TimeOfDay::Noon, 17},
    {Location::Winter, DifficultyMode::TwoWay, TimeOfDay::Evening, 18},
};

class AutopilotRide : public testing::TestWithParam<Case> {};

TEST_P(AutopilotRide, KeepsTheRideInvariantsAndSurvives) {
  const Case c = GetParam();
  const RideChoice choice{GameMode::Endless, c.direction, c.location, c.time, 0};
  float lastKm = 0;
  int stillFrames = 0, longestStill = 0;
  int maxActive = 0;
  GameManager* ride = nullptr;
  TrafficManager* traffic = nullptr;
  const RideRun run = Ride(choice, c.seed, 60, Driver::Autopilot, [&](engine::Engine& engine, const app::RideWatch&) {
    // Looked up once: a search of the scene every frame would cost more than the ride.
    if (!ride) ride = engine.FindObjectOfType<GameManager>();
    if (!traffic) traffic = engine.FindObjectOfType<TrafficManager>();
    ASSERT_NE(ride, nullptr);
    ASSERT_NE(traffic, nullptr);
    if (GameStateManager::gameState != GameState::Running || ride->isOnFirstCountdown) return;
    // Riding means moving on: the distance never stands still for long.
    const float km = ride->GetDistanceKm();
    stillFrames = km > lastKm ? 0 : stillFrames + 1;
    longestStill = std::max(longestStill, stillFrames);
    lastKm = km;
    maxActive = std::max(maxActive, traffic->activeTrafficVehicleCount);
  });
  std::printf("[ ride     ] %.2f km, %d overtakes, %d contacts, %d crashes, %.2f km opposite, %d vehicles at most\n",
              run.km, run.watch.overtakes(), run.watch.contacts(), run.watch.crashes(), run.watch.oppositeKm(),
              maxActive);
  EXPECT_EQ(run.watch.violations(), 0) << run.watch.firstViolation();
  EXPECT_LE(longestStill, 30) << "frames without progress";
  EXPECT_GT(maxActive, 0) << "no traffic came";
  EXPECT_LE(run.watch.crashes(), 1) << "a crash ends the ride";
  if (run.watch.crashes() > 0) return;  // survival over all roads: below
  // 60 s minus the count-down at 50 km/h or more: even stuck behind slow city traffic
  // (one lane each way) the bot keeps that pace; open roads give twice as much.
  EXPECT_GT(run.km, 0.8f);
  if (c.direction == DifficultyMode::TwoWay) {
    EXPECT_GT(run.watch.oppositeKm(), 0.0);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, AutopilotRide, testing::ValuesIn(kRoads), Name);

// The bot survives most rides and passes closely: over two rides on every road, at most
// two crash, and passes (which count from 100 km/h, a speed the starter bike holds only on
// open stretches) come at least once a ride on average.
TEST(AutopilotSurvival, MostRidesEndWithoutACrashAndWithPasses) {
  int crashed = 0, passes = 0;
  for (const Case& c : kRoads)
    for (uint64_t seed : {c.seed + 100, c.seed + 200}) {
      const RideRun run = Ride({GameMode::Endless, c.direction, c.location, c.time, 0}, seed, 60, Driver::Autopilot);
      crashed += run.watch.crashes() > 0 ? 1 : 0;
      passes += run.watch.overtakes();
    }
  EXPECT_LE(crashed, 2) << "of " << 2 * std::size(kRoads) << " rides";
  EXPECT_GE(passes, static_cast<int>(2 * std::size(kRoads)));
}

// Random controls find the corners a good rider never reaches: barrier crashes, stalls,
// wheelies at odd moments. The ride's own rules must hold all the same.
TEST(RandomRide, KeepsTheRideInvariants) {
  for (const auto& [location, direction, seed] :
       {std::tuple{Location::City, DifficultyMode::TwoWay, 21}, std::tuple{Location::Highway, DifficultyMode::OneWay, 22}}) {
    const RideRun run = Ride({GameMode::Endless, direction, location, TimeOfDay::Noon, 0}, seed, 60, Driver::Random);
    EXPECT_EQ(run.watch.violations(), 0) << run.watch.firstViolation();
  }
}

TEST(RideDeterminism, SameSeedAndInputGiveTheSameRide) {
  const RideChoice twoWay{GameMode::Endless, DifficultyMode::TwoWay, Location::Desert, TimeOfDay::Night, 0};
  const RideChoice city{GameMode::Endless, DifficultyMode::OneWay, Location::City, TimeOfDay::Noon, 0};
  for (const RideChoice& choice : {twoWay, city})
    for (Driver driver : {Driver::Autopilot, Driver::Random}) {
      const RideRun a = Ride(choice, 7, 60, driver);
      const RideRun b = Ride(choice, 7, 60, driver);
      EXPECT_EQ(a.hash, b.hash);
      EXPECT_EQ(a.watch.overtakes(), b.watch.overtakes());
      // The seed matters: another one gives another ride.
      const RideRun other = Ride(choice, 8, 60, driver);
      EXPECT_NE(a.hash, other.hash);
    }
}

}  // namespace
}  // namespace ls::test
