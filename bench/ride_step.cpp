// The ride's per-step work after the count-down and a warm-up:
//   BM_RideStep   the ride controller's step and the bike's frame and physics step (the
//                 powertrain, motion, lane, lights) and the bike's routines, called
//                 directly at 0.02 s each, without the rest of the scene;
//   BM_RideFrame  a whole headless frame of the ride scene (traffic, road streaming,
//                 weather, camera) carrying one physics step.
#include <benchmark/benchmark.h>

#include "bike/controller_states.h"
#include "bike/motor_mover.h"
#include "content/content.h"
#include "core/records.h"
#include "core/ride_controller.h"
#include "core/ride_setup.h"
#include "engine/core/engine.h"
#include "support/alloc_counter.h"

namespace {
using namespace ls;

// A ride of the given bike, past the count-down and a few seconds of riding, so every
// lazily built buffer exists.
GameManager& WarmRide(engine::Engine& engine, int32_t bikeIndex) {
  content::RegisterContent(engine);
  ControllerStates::throttleType = ThrottleType::Auto;  // the bike accelerates on its own
  StartRide(RideChoice{GameMode::Endless, DifficultyMode::TwoWay, Location::Highway, TimeOfDay::Noon, bikeIndex});
  for (int i = 0; i < 50 * 6; ++i) engine.Frame(0.02);
  return GameManager::Instance();
}

void Report(benchmark::State& state, const ls::test::AllocCounter& allocs, int64_t steps, GameManager& ride) {
  state.counters["allocs_per_step"] =
      benchmark::Counter(static_cast<double>(allocs.Count()) / static_cast<double>(steps ? steps : 1));
  state.counters["kmh"] = ride.GetTopSpeedKmh();
  state.counters["running"] = GameStateManager::gameState == GameState::Running ? 1 : 0;
}

void BM_RideStep(benchmark::State& state) {
  engine::Engine engine(7);
  GameManager& ride = WarmRide(engine, static_cast<int32_t>(state.range(0)));
  MotorMover& bike = *ride.motorMover;
  engine::RoutineScheduler& routines = engine.routines();
  // The bike's own routines (gear changes, wheelie) run on a clock kept here.
  double t = engine.clock().gameTime;
  ls::test::AllocCounter allocs;
  int64_t steps = 0;
  for (auto _ : state) {
    t += 0.02;
    routines.BeginFrame();
    routines.BeginStep();
    routines.SetTimes(t, t);
    bike.Update();
    bike.FixedUpdate();
    ride.RideStep(0.02f);
    routines.ResumePhysicsStepWaiters();
    routines.ResumeFrameWaiters(t, t);
    ++steps;
  }
  Report(state, allocs, steps, ride);
}
// The starter bike and the strongest model.
BENCHMARK(BM_RideStep)->Arg(0)->Arg(25)->Unit(benchmark::kMicrosecond);

void BM_RideFrame(benchmark::State& state) {
  engine::Engine engine(7);
  GameManager& ride = WarmRide(engine, static_cast<int32_t>(state.range(0)));
  ls::test::AllocCounter allocs;
  int64_t steps = 0;
  for (auto _ : state) {
    engine.Frame(0.02);  // exactly one physics step per frame
    ++steps;
  }
  Report(state, allocs, steps, ride);
}
BENCHMARK(BM_RideFrame)->Arg(0)->Arg(25)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
