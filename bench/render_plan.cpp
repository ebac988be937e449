// CPU side of a frame: culling, sorting and batching the demo scene with the null backend
// (what every backend pays before it issues a draw). allocs must read 0 per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/render/null_renderer.h"
#include "engine/render/render_demo.h"
#include "support/alloc_counter.h"

namespace {

using namespace ls::engine;

template <bool kReference>
static void BM_BuildPlan(benchmark::State& state) {
  Engine engine(1);
  auto& renderer = engine.AddSystem(std::make_unique<NullRenderer>());
  if (kReference)
    BuildReferenceScene(engine);
  else
    BuildRenderDemoScene(engine);
  for (int i = 0; i < 5; ++i) engine.Frame(1.0 / 60.0);
  ls::test::AllocCounter allocs;
  for (auto _ : state) engine.Frame(1.0 / 60.0);
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs.Count()), benchmark::Counter::kAvgIterations);
  state.counters["draws"] = renderer.stats().drawCalls;
  state.counters["culled"] = renderer.stats().culledRenderers;
}
BENCHMARK(BM_BuildPlan<false>)->Name("BM_DemoScenePlan")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildPlan<true>)->Name("BM_ReferenceScenePlan")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
