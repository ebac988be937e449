// One physics step of a ride: the ride controller and the bike (powertrain, motion, lane,
// lights) with the ride scene around them, after the count-down and the bike's warm-up.
#include <benchmark/benchmark.h>

#include "bike/controller_states.h"
#include "content/content.h"
#include "core/records.h"
#include "core/ride_controller.h"
#include "core/ride_setup.h"
#include "engine/core/engine.h"
#include "support/alloc_counter.h"

namespace {
using namespace ls;

void BM_RideStep(benchmark::State& state) {
  engine::Engine engine(7);
  content::RegisterContent(engine);
  ControllerStates::throttleType = ThrottleType::Auto;  // the bike accelerates on its own
  const RideChoice choice{GameMode::Endless, DifficultyMode::TwoWay, Location::Highway, TimeOfDay::Noon,
                          static_cast<int32_t>(state.range(0))};
  StartRide(choice);
  // Count-down, then a few seconds of riding so every lazily built buffer exists.
  for (int i = 0; i < 50 * 6; ++i) engine.Frame(0.02);
  GameManager& ride = GameManager::Instance();

  ls::test::AllocCounter allocs;
  int64_t steps = 0;
  for (auto _ : state) {
    engine.Frame(0.02);  // exactly one physics step per frame
    ++steps;
  }
  state.counters["allocs_per_step"] =
      benchmark::Counter(static_cast<double>(allocs.Count()) / static_cast<double>(steps ? steps : 1));
  state.counters["kmh"] = ride.GetTopSpeedKmh();
  state.counters["score"] = ride.GetScore();
  state.counters["running"] = GameStateManager::gameState == GameState::Running ? 1 : 0;
}
// The starter bike and the strongest model.
BENCHMARK(BM_RideStep)->Arg(0)->Arg(25)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
