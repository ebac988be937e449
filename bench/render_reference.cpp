// Frame time of the reference scene through the real window and GLES backend (1280x720,
// vsync off). Needs a display: run under xvfb-run; without one it reports an error and
// measures nothing. `lanesplit --benchmark` prints min / median / p99 of the same scene.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>

#include "engine/core/engine.h"
#include "engine/render/gles_renderer.h"
#include "engine/render/render_demo.h"
#include "engine/render/sdl_window.h"

namespace {

using namespace ls::engine;

static void BM_ReferenceSceneFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display");
    return;
  }
  Engine engine(1);
  auto& window = engine.AddSystem(std::make_unique<SdlWindow>(
      engine, WindowDesc{.title = "bench", .width = 1280, .height = 720, .vsync = false, .resizable = false}));
  if (!window.isOpen()) {
    state.SkipWithError("no window");
    return;
  }
  auto& renderer = engine.AddSystem(std::make_unique<GlesRenderer>(&window));
  renderer.skipUnchangedFrames = false;
  RegisterReferenceScene(engine);
  engine.LoadScene("render-reference");
  for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60.0);
  for (auto _ : state) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    engine.Frame(1.0 / 60.0);
  }
  state.counters["draws"] = renderer.stats().drawCalls;
  state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
  engine.RemoveSystem<GlesRenderer>();
}
BENCHMARK(BM_ReferenceSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
