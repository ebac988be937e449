// The ride HUD at 50 physics steps a second: read-outs rewritten every step, pop-ups rising,
// the combo bar and the wheelie gauges. Goal: a small share of a 20 ms step and no
// allocation once the read-outs are warm.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/headless_runner.h"
#include "bike/motor_mover.h"
#include "content/content.h"
#include "core/records.h"
#include "core/ride_controller.h"
#include "core/ride_setup.h"
#include "engine/core/engine.h"
#include "engine/store/key_value_store.h"
#include "hud/in_game_hud_manager.h"
#include "support/alloc_counter.h"

namespace {
using namespace ls;

struct HudFixture {
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<app::HeadlessRunner> runner;
  InGameHUDManager* hud = nullptr;
  GameManager* ride = nullptr;

  HudFixture() {
    PlayerStats::ResetToDefaults();
    GameStateManager::ResetToDefaults();
    engine = std::make_unique<engine::Engine>(3);
    engine->AddSystem(engine::CreateMemoryStore());
    runner = std::make_unique<app::HeadlessRunner>(*engine, 0.02);
    content::RegisterContent(*engine);
    StartRide(RideChoice{GameMode::Endless, DifficultyMode::TwoWay});
    runner->StepSeconds(2);
    hud = &InGameHUDManager::Instance();
    ride = &GameManager::Instance();
    ride->motorMover->SetEnabled(false);
    ride->motorMover->curSpeed = 130 / GameStateManager::msToKmhFactor;
    ride->motorMover->isOnOppositeLane = true;
    // Every digit once, so the glyph cache is warm.
    for (int i = 0; i < 12; ++i) {
      ride->CloseCall(i % 2 == 0);
      runner->StepFrames(5);
    }
  }
};

void BM_HudStepWithPopups(benchmark::State& state) {
  HudFixture f;
  int64_t popups = 0;
  f.ride->events.closeCall.Subscribe([&popups](const CloseCallReport&) { ++popups; });
  ls::test::AllocCounter allocs;
  int64_t frames = 0;
  for (auto _ : state) {
    if (++frames % 25 == 0) f.ride->CloseCall(frames % 50 == 0);
    f.runner->StepFrames(1);
  }
  const auto allocations = static_cast<double>(allocs.Count());  // before the counters' own map
  state.counters["allocs"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
  state.counters["popups"] = static_cast<double>(popups);
}
BENCHMARK(BM_HudStepWithPopups)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
