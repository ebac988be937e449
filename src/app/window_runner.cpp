#include "app/window_runner.h"

#include "app/scripted_run.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app_lifecycle.h"
#include "app/platform_services.h"
#include "core/display_settings.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input_source.h"
#include "engine/render/gles_renderer.h"
#include "engine/render/null_renderer.h"
#include "engine/render/sdl_window.h"
#include "traffic/traffic_manager.h"

namespace ls::app {

using namespace ls::engine;

namespace {
// The first free "shot-NNN.png" in the folder (made if missing); empty when it cannot be.
std::string NextScreenshotPath(const std::string& folder, int& number) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    Logf("screenshot: cannot make %s: %s", folder.c_str(), ec.message().c_str());
    return {};
  }
  for (;;) {
    char name[32];
    std::snprintf(name, sizeof name, "shot-%03d.png", ++number);
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    if (!std::filesystem::exists(path, ec)) return path.string();
  }
}
// The open window and its renderer, for the display settings' hooks (plain function
// pointers, so these cannot be captures).
SdlWindow* gWindow = nullptr;
GlesRenderer* gRenderer = nullptr;

void ApplyDisplay(const DisplayState& s) {
  if (!gWindow) return;
  if (s.fullscreen != gWindow->isFullscreen()) gWindow->SetFullscreen(s.fullscreen);
  gWindow->SetSize(s.width, s.height);
  if (s.vsync != gWindow->vsync()) gWindow->SetVsync(s.vsync);
  if (gRenderer) gRenderer->SetRenderScale(s.renderScale);
}
bool WindowIsFullscreen() { return gWindow && gWindow->isFullscreen(); }
}  // namespace

int RunWindow(Engine& engine, const WindowOptions& options) {
  SdlWindow& window = engine.AddSystem(std::make_unique<SdlWindow>(
      engine, WindowDesc{.title = options.title,
                         .width = options.width,
                         .height = options.height,
                         .fullscreen = options.fullscreen,
                         .vsync = options.vsync}));
  if (!window.isOpen()) {
    engine.RemoveSystem<SdlWindow>();
    return 1;
  }
  auto glesOwned = std::make_unique<GlesRenderer>(&window);
  if (!glesOwned->isReady()) {
    glesOwned.reset();
    engine.RemoveSystem<SdlWindow>();
    return 1;
  }
  // A renderer plugged in before the window (the null one) hands over its meshes and lighting.
  if (std::unique_ptr<Renderer> previous = engine.RemoveSystem<Renderer>()) glesOwned->AdoptResources(*previous);
  GlesRenderer& renderer = engine.AddSystem(std::move(glesOwned));
  renderer.SetRenderScale(options.renderScale);
  ApplyQualityLevel(renderer.options(), EngineQualityLevel());
  renderer.showFrameOverlay = options.showFrameOverlay;
  renderer.frameOverlayExtra = [] {
    if (TrafficManager::IsDestroyed()) return std::string();
    return "vehicles " + std::to_string(TrafficManager::Instance().activeTrafficVehicleCount);
  };

  // The profile's display settings reach this window when they load and when the player
  // changes them; the options of this run are held over them (DisplaySettings::held).
  gWindow = &window;
  gRenderer = &renderer;
  DisplayHooks::apply = &ApplyDisplay;
  DisplayHooks::isFullscreen = &WindowIsFullscreen;
  // A quick ride loaded the profile before there was a window.
  DisplaySettings::Apply();

  InputSystem* input = engine.GetSystem<InputSystem>();
  if (!input) input = &engine.AddSystem(std::make_unique<InputSystem>());
  SdlInputSource& source = engine.AddSystem(std::make_unique<SdlInputSource>(*input, options.controllerMappingFolder));
  int shotNumber = 0;
  source.eventListener = [&](const SDL_Event& e) {
    if (ClassifyLifecycleEvent(e) == LifecycleAction::FlushNow) FlushProfile();
    window.HandleEvent(e);
    // Exposed, resized, shown again: what the window showed may be gone.
    if (e.type == SDL_WINDOWEVENT) renderer.RequestRedraw();
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && !e.key.repeat) renderer.ToggleFrameOverlay();
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F9 && !e.key.repeat && !options.screenshotFolder.empty()) {
      const std::string path = NextScreenshotPath(options.screenshotFolder, shotNumber);
      if (!path.empty()) renderer.RequestScreenshot(path);
    }
  };

  if (!options.scene.empty()) engine.LoadScene(options.scene);

  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  uint64_t last = SDL_GetPerformanceCounter();
  double elapsed = 0;
  bool screenshotRequested = false;
  int exitCode = 0;
  // Pacing: frames start no closer than the frame period, and the wait sleeps. Runs that
  // step the game by a fixed amount per frame (tests) go as fast as they can.
  uint64_t nextFrame = last;
  // SDL holds the screen saver off from the start; the menus let it come back.
  bool screenAwake = true;
  for (;;) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window.handle(), &ww, &wh);
    const int dw = window.drawableWidth(), dh = window.drawableHeight();
    source.SetSurface(dw, dh, ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.f);
    if (options.run && !options.run->BeforeFrame(engine, elapsed, ScriptSurface{ww, wh, dw, dh},
                                                 [&](const SDL_Event& e) { source.HandleEvent(e); })) {
      exitCode = 1;
      break;
    }
    if (!source.Pump() || window.closeRequested() || engine.quitRequested() || QuitSignalReceived()) break;

    const uint64_t now = SDL_GetPerformanceCounter();
    const double realDt = static_cast<double>(now - last) / frequency;
    last = now;
    const double dt = options.fixedDeltaSeconds > 0 ? options.fixedDeltaSeconds : realDt;
    elapsed += dt;
    if (!options.screenshotPath.empty() && !screenshotRequested && elapsed >= options.screenshotSeconds) {
      screenshotRequested = renderer.RequestScreenshot(options.screenshotPath);
      if (!screenshotRequested) exitCode = 1;
    }
    engine.Frame(dt);
    if (options.run) options.run->AfterFrame(engine, elapsed);
    renderer.RecordFrameTime(static_cast<float>(realDt * 1000.0));
    if (screenshotRequested) break;  // the frame just drawn wrote it
    if (options.seconds > 0 && elapsed >= options.seconds) break;
    // Minimised: nothing to show, so do not spin.
    if (window.isPaused() && (SDL_GetWindowFlags(window.handle()) & SDL_WINDOW_MINIMIZED)) SDL_Delay(50);

    // The screen saver stays off while a ride runs, and may come back in the menus.
    const bool awake = HoldsScreenAwake(engine.activeSceneName(), ScreenNeverSleepAsked());
    if (awake != screenAwake) {
      screenAwake = awake;
      if (awake)
        SDL_DisableScreenSaver();
      else
        SDL_EnableScreenSaver();
    }
    if (options.fixedDeltaSeconds <= 0) {
      SDL_DisplayMode mode{};
      const int display = SDL_GetWindowDisplayIndex(window.handle());
      const int hz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
      const double period = FramePeriodSeconds(TargetFrameRate(), hz);
      const uint64_t periodTicks = static_cast<uint64_t>(period * frequency);
      const uint64_t done = SDL_GetPerformanceCounter();
      // A frame that ran late starts the next period now rather than rushing to catch up.
      nextFrame = std::max(nextFrame + periodTicks, done);
      const double waitMs = static_cast<double>(nextFrame - done) / frequency * 1000.0;
      if (waitMs >= 1.0) SDL_Delay(static_cast<Uint32>(waitMs));
    }
  }
  if (screenAwake) SDL_EnableScreenSaver();

  FlushProfileOnExit();
  DisplayHooks::apply = nullptr;
  DisplayHooks::isFullscreen = nullptr;
  gWindow = nullptr;
  gRenderer = nullptr;
  // GL objects go while the context is alive; the engine keeps working headless after.
  engine.RemoveSystem<SdlInputSource>();
  auto null = std::make_unique<NullRenderer>();
  if (std::unique_ptr<Renderer> gles = engine.RemoveSystem<Renderer>()) null->AdoptResources(*gles);
  engine.AddSystem(std::move(null));
  engine.RemoveSystem<SdlWindow>();
  return exitCode;
}

}  // namespace ls::app
