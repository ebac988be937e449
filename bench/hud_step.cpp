// The ride HUD at 50 physics steps a second: read-outs rewritten every step, pop-ups rising,
// the combo bar and the wheelie gauges. Goal: a small share of a 20 ms step and no
// allocation once the read-outs are warm (the allocs counter reads 0).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/headless_runner.h"
#include "bike/controller_states.h"
#include "bike/motor_mover.h"
#include "content/content.h"
#include "core/records.h"
#include "core/ride_controller.h"
#include "core/ride_setup.h"
#include "engine/core/engine.h"
#include "engine/store/key_value_store.h"
#include "hud/in_game_hud_manager.h"
#include "traffic/traffic_manager.h"
#include "support/alloc_counter.h"

namespace {
using namespace ls;

struct HudFixture {
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<app::HeadlessRunner> runner;
  InGameHUDManager* hud = nullptr;
  GameManager* ride = nullptr;

  explicit HudFixture(RideChoice choice = RideChoice{GameMode::Endless, DifficultyMode::TwoWay}) {
    PlayerStats::ResetToDefaults();
    GameStateManager::ResetToDefaults();
    // The automatic throttle: with the manual one, the held bike would idle the ride out.
    ControllerStates::throttleType = ThrottleType::Auto;
    engine = std::make_unique<engine::Engine>(3);
    engine->AddSystem(engine::CreateMemoryStore());
    runner = std::make_unique<app::HeadlessRunner>(*engine, 0.02);
    content::RegisterContent(*engine);
    StartRide(choice);
    runner->StepSeconds(2);
    hud = &InGameHUDManager::Instance();
    ride = &GameManager::Instance();
    ride->motorMover->SetEnabled(false);
    // No traffic: a vehicle meeting the held bike would end the ride, and this measures
    // riding.
    TrafficManager::Instance().SetEnabled(false);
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

// A Career distance mission under ten seconds: the mission read-out, the clock and its
// low-time pulse rewritten every step, and the time bonuses of passes.
void BM_HudStepCareerLowTime(benchmark::State& state) {
  HudFixture f(RideChoice{.mode = GameMode::Career, .missionWorld = 0, .missionIndex = 6});
  f.runner->StepSeconds(10);  // the mission panel's intro, then its read-out
  for (int i = 0; i < 100; ++i) {  // the warning's colours and a pass, once
    f.ride->timeLeft = 8.f + static_cast<float>(i) * 0.01f;
    if (i % 25 == 0) f.ride->CloseCall(i % 50 == 0);
    f.runner->StepFrames(1);
  }
  ls::test::AllocCounter allocs;
  int64_t frames = 0;
  for (auto _ : state) {
    f.ride->timeLeft = 8.f + static_cast<float>(frames % 100) * 0.01f;  // the clock never runs out
    if (++frames % 25 == 0) f.ride->CloseCall(frames % 50 == 0);
    f.runner->StepFrames(1);
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs.Count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HudStepCareerLowTime)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
