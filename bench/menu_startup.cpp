// From launch to the first interactive menu frame: the engine, systems and content set up,
// the logo scene, the player accepting the terms on the first frame they can, mainScene
// loading the profile, the loading screen and the menu scene built, until the menu's first
// physics step has run and the click gate is open. Headless, and in a real window (GLES
// under whatever display is there, e.g. Xvfb; skipped without one).
//
// The studio logo of a returning player plays for a fixed 2.5 s by design; the figures here
// are the first-launch path, which never shows it. "sim_s" is the engine time the path took,
// the benchmark's time is the wall time.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "content/content.h"
#include "core/logo_manager.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/fake_platform.h"
#include "engine/render/camera.h"
#include "engine/render/gles_renderer.h"
#include "engine/render/sdl_window.h"
#include "engine/store/key_value_store.h"
#include "localization/localization.h"
#include "menus/menu_manager.h"
#include "startup/app_world.h"

namespace {
using namespace ls;

bool MenuIsInteractive(engine::Engine& e) {
  if (e.activeSceneName() != "menuScene") return false;
  auto* menu = e.FindObjectOfType<MenuManager>();
  return menu && !menu->firstUpdate && MenuGlobals::IsButtonsReady();
}

// Runs frames until the menu takes clicks; `frame` advances one frame and returns its dt.
template <typename FrameFn>
double RunToMenu(engine::Engine& e, FrameFn frame) {
  e.LoadScene(content::kStartScene);
  bool accepted = false;
  for (int i = 0; i < 2000 && !MenuIsInteractive(e); ++i) {
    frame();
    if (!accepted)
      if (auto* logo = e.FindObjectOfType<LogoManager>()) {
        logo->OnStartButtonClicked();
        accepted = true;
      }
  }
  return e.clock().realTime;
}

void BM_LaunchToMenuHeadless(benchmark::State& state) {
  double sim = 0;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  for (auto _ : state) {
    test::ResetAppRecords();
    const uint64_t begin = SDL_GetPerformanceCounter();
    engine::Engine e(1);
    e.AddSystem(std::make_unique<engine::InputSystem>());
    e.AddSystem(std::make_unique<engine::FakePlatform>());
    e.AddSystem(engine::CreateMemoryStore());
    content::RegisterContent(e);
    Localization::InstallLookup();
    sim = RunToMenu(e, [&] { e.Frame(1.0 / 60.0); });
    state.SetIterationTime(static_cast<double>(SDL_GetPerformanceCounter() - begin) / frequency);
    if (!MenuIsInteractive(e)) state.SkipWithError("the menu never became interactive");
  }
  state.counters["sim_s"] = sim;
}
// Manual times: from before the engine exists to the interactive frame, without teardown.
BENCHMARK(BM_LaunchToMenuHeadless)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// The platform, a memory profile, a 1280x720 window without vsync and its GLES renderer;
// false (and the benchmark skipped) where there is no display.
bool AddWindowSystems(engine::Engine& e, benchmark::State& state) {
  e.AddSystem(std::make_unique<engine::FakePlatform>());
  e.AddSystem(engine::CreateMemoryStore());
  auto& window = e.AddSystem(std::make_unique<engine::SdlWindow>(
      e, engine::WindowDesc{.width = 1280, .height = 720, .vsync = false}));
  if (!window.isOpen()) {
    state.SkipWithError("no display for a window");
    return false;
  }
  auto renderer = std::make_unique<engine::GlesRenderer>(&window);
  renderer->skipUnchangedFrames = false;  // frames are timed as drawn
  if (!renderer->isReady()) {
    state.SkipWithError("no GLES context");
    return false;
  }
  e.AddSystem(std::move(renderer));
  return true;
}

void BM_LaunchToMenuWindow(benchmark::State& state) {
  double sim = 0, windowMs = 0, firstFrameMs = 0;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  for (auto _ : state) {
    const uint64_t begin = SDL_GetPerformanceCounter();
    test::ResetAppRecords();
    engine::Engine e(1);
    auto& input = e.AddSystem(std::make_unique<engine::InputSystem>());
    if (!AddWindowSystems(e, state)) return;
    windowMs = static_cast<double>(SDL_GetPerformanceCounter() - begin) / frequency * 1000;
    content::RegisterContent(e);
    Localization::InstallLookup();
    (void)input;
    uint64_t last = SDL_GetPerformanceCounter();
    firstFrameMs = 0;
    sim = RunToMenu(e, [&] {
      SDL_PumpEvents();
      const uint64_t now = SDL_GetPerformanceCounter();
      e.Frame(static_cast<double>(now - last) / frequency);
      last = now;
      if (firstFrameMs == 0)
        firstFrameMs = static_cast<double>(SDL_GetPerformanceCounter() - begin) / frequency * 1000;
    });
    state.SetIterationTime(static_cast<double>(SDL_GetPerformanceCounter() - begin) / frequency);
    if (!MenuIsInteractive(e)) state.SkipWithError("the menu never became interactive");
  }
  state.counters["sim_s"] = sim;
  state.counters["window_ms"] = windowMs;          // window and GL context up
  state.counters["first_frame_ms"] = firstFrameMs;  // the terms panel on screen
}
BENCHMARK(BM_LaunchToMenuWindow)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// The menu's frame against a frame that only clears the screen, both in the window: what
// the menu costs on top of presenting a frame at all (medians of 120 frames each).
void BM_MenuFrameAgainstClearOnly(benchmark::State& state) {
  double menuMs = 0, clearMs = 0;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  for (auto _ : state) {
    test::ResetAppRecords();
    engine::Engine e(1);
    e.AddSystem(std::make_unique<engine::InputSystem>());
    if (!AddWindowSystems(e, state)) return;
    content::RegisterContent(e);
    e.RegisterScene("bench-clear-only", [](engine::Engine& en) {
      engine::GameObject& cam = en.CreateObject("Main Camera");
      cam.tag = "MainCamera";
      cam.AddComponent<engine::Camera>().clearFlags = engine::CameraClearFlags::SolidColor;
    });
    Localization::InstallLookup();
    RunToMenu(e, [&] {
      SDL_PumpEvents();
      e.Frame(1.0 / 60.0);
    });
    auto median = [&](int frames) {
      std::vector<double> ms;
      for (int i = 0; i < frames; ++i) {
        SDL_PumpEvents();
        const uint64_t begin = SDL_GetPerformanceCounter();
        e.Frame(1.0 / 60.0);
        ms.push_back(static_cast<double>(SDL_GetPerformanceCounter() - begin) / frequency * 1000);
      }
      std::sort(ms.begin(), ms.end());
      return ms[ms.size() / 2];
    };
    median(20);  // settle
    menuMs = median(120);
    e.LoadScene("bench-clear-only");
    median(20);
    clearMs = median(120);
    state.SetIterationTime((menuMs + clearMs) / 1000);
  }
  state.counters["menu_ms"] = menuMs;
  state.counters["clear_only_ms"] = clearMs;
  state.counters["menu_over_clear"] = clearMs > 0 ? menuMs / clearMs : 0;
}
BENCHMARK(BM_MenuFrameAgainstClearOnly)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
