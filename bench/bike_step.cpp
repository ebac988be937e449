// One ride frame of the player's bike at 0.02 s (one physics step and one frame update):
// powertrain, road limits, lean, wheelie, lights, gauges, lane detection and the engine
// sound feed, weaving across a two-way road. Arg: time of day (0 noon, 2 night).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>

#include "bike/bike_links.h"
#include "bike/controller_states.h"
#include "bike/input_controller.h"
#include "bike/motor_mover.h"
#include "bike/motor_properties.h"
#include "content/bike_parts.h"
#include "core/records.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "support/alloc_counter.h"

namespace {
using namespace ls;

constexpr std::array<float, 2> kOwn{1.5f, 4.5f};
constexpr std::array<float, 2> kOncoming{-1.5f, -4.5f};

void BM_BikeStep(benchmark::State& state) {
  GameStateManager::ResetToDefaults();
  Globals::ResetToDefaults();
  ControllerStates::ResetToDefaults();
  BikeLinks::ResetToDefaults();
  GameStateManager::timeOfDay = static_cast<TimeOfDay>(state.range(0));
  BikeLinks::getLaneLayout = [](LaneLayout& out) {
    out = {kOwn, kOncoming, 3, true};
    return true;
  };

  engine::Engine engine(7);
  engine::InputSystem& input = engine.AddSystem(std::make_unique<engine::InputSystem>());
  engine::GameObject& root = engine.CreateObject("MotorCatalogue");
  engine.CreateObject("Falcon600", &root.transform()).AddComponent<MotorProperties>().powerBase = 96;
  InputController& controls = InputController::Instance();
  engine::GameObject& bike = engine.CreateObject("Bike");
  bike.transform().localPosition = {1.5f, 0, 0};
  MotorMover& mover = content::AddBikeParts(engine, bike, "Falcon600", {});
  controls.OnRightThrottlePressed();

  double t = 0;
  auto frame = [&] {
    // Weave between the lanes without touching the barriers.
    input.state().acceleration.x = 0.15f * static_cast<float>(std::sin(t * 0.8));
    engine.Frame(0.02);
    t += 0.02;
  };
  for (int i = 0; i < 1500; ++i) frame();  // up to speed, every lane and gear seen

  ls::test::AllocCounter allocs;
  int64_t frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  state.counters["allocs_per_step"] =
      benchmark::Counter(static_cast<double>(allocs.Count()) / static_cast<double>(frames ? frames : 1));
  state.counters["kmh"] = mover.GetSpeedKmh();
  BikeLinks::ResetToDefaults();
}
BENCHMARK(BM_BikeStep)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
