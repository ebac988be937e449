// A whole ride, headless: the bike, the ride controller, the traffic at its largest
// target and the road streamer, with the autopilot at the controls (a held throttle
// crashes into traffic within seconds, and a finished ride costs next to nothing).
//   BM_RideFullStep    one physics step (one 0.02 s frame), allocations per step
//   BM_TenMinuteRide   a 10-minute ride at 60 frames a second: simulated seconds per wall second
#include <benchmark/benchmark.h>

#include <memory>

#include "support/game_records.h"
#include "app/autopilot.h"
#include "app/headless_runner.h"
#include "bike/bike_links.h"
#include "bike/controller_states.h"
#include "content/content.h"
#include "core/lock_info.h"
#include "core/records.h"
#include "core/ride_controller.h"
#include "core/ride_setup.h"
#include "engine/core/engine.h"
#include "engine/store/key_value_store.h"
#include "support/alloc_counter.h"
#include "traffic/traffic_manager.h"

namespace {
using namespace ls;

void ResetRecords() {
  test::ResetGameRecords();
  app::SkipRideHints();
}

// A ride in its own engine with the autopilot riding.
struct Ride {
  engine::Engine engine{7};
  app::HeadlessRunner runner{engine};

  explicit Ride(DifficultyMode direction) {
    ResetRecords();
    engine.AddSystem(engine::CreateMemoryStore());
    content::RegisterContent(engine);
    engine.AddSystem(std::make_unique<app::Autopilot>(engine));
    StartRide({GameMode::Endless, direction, Location::Highway, TimeOfDay::Noon, 0});
  }
  ~Ride() { ResetRecords(); }
};

void BM_RideFullStep(benchmark::State& state) {
  Ride ride(static_cast<DifficultyMode>(state.range(0)));
  engine::Engine& engine = ride.engine;
  // Count-down and warm-up, then the traffic held at its largest target.
  for (int i = 0; i < 50 * 6; ++i) engine.Frame(0.02);
  TrafficManager& traffic = TrafficManager::Instance();
  traffic.targetTrafficVehicleCount = traffic.maxNumberOfTrafficVehicles;
  traffic.targetTrafficCountChangeTime = 1e9f;
  for (int i = 0; i < 50 * 20; ++i) engine.Frame(0.02);  // fills up; every vehicle model shows

  ls::test::AllocCounter allocs;
  int64_t steps = 0;
  for (auto _ : state) {
    engine.Frame(0.02);  // exactly one physics step per frame
    ++steps;
  }
  const double perStep = static_cast<double>(allocs.Count()) / static_cast<double>(steps ? steps : 1);
  state.counters["allocs_per_step"] = perStep;
  state.counters["vehicles"] = traffic.activeTrafficVehicleCount;
  state.counters["target"] = traffic.targetTrafficVehicleCount;
  state.counters["running"] = GameStateManager::gameState == GameState::Running ? 1 : 0;
  state.counters["km"] = GameManager::Instance().GetDistanceKm();
}
// The four-lane one-way road: the most vehicles near the bike. (A long run may end in a
// crash; the "running" counter says whether the ride was still on at the end.)
BENCHMARK(BM_RideFullStep)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_TenMinuteRide(benchmark::State& state) {
  constexpr double kSeconds = 600;
  double simulated = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto ride = std::make_unique<Ride>(static_cast<DifficultyMode>(state.range(0)));
    state.ResumeTiming();
    ride->runner.StepSeconds(kSeconds);
    simulated += kSeconds;
    state.PauseTiming();
    state.counters["km"] = GameManager::Instance().GetDistanceKm();
    state.counters["running"] = GameStateManager::gameState == GameState::Running ? 1 : 0;
    state.counters["crashes"] = PlayerStats::lifetimeCrashes;
    ride.reset();
    state.ResumeTiming();
  }
  state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TenMinuteRide)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
