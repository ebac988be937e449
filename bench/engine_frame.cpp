// One engine frame with 1,000 objects, each with an Update and a FixedUpdate component.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "support/alloc_counter.h"

namespace {
using namespace ls::engine;

struct Spinner : Component {
  float angle = 0;
  void Update() override { angle += Time::deltaTime(); }
};
struct Mover : Component {
  float z = 0;
  void FixedUpdate() override { z += 30.f * Time::deltaTime(); }
};

void BM_EngineFrame(benchmark::State& state) {
  Engine engine(1);
  for (int i = 0; i < 1000; ++i) {
    GameObject& o = engine.CreateObject("o");
    o.AddComponent<Spinner>();
    o.AddComponent<Mover>();
  }
  // 60 Hz frames: most frames carry one physics step, some none.
  for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60.0);
  ls::test::AllocCounter allocs;
  int64_t frames = 0;
  for (auto _ : state) {
    engine.Frame(1.0 / 60.0);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocs.Count()) / static_cast<double>(frames ? frames : 1));
  state.counters["objects"] = 1000;
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
