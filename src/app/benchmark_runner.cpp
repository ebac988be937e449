#include "app/benchmark_runner.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "app/quick_ride.h"
#include "content/content.h"
#include "core/logo_manager.h"
#include "core/records.h"
#include "core/ride_setup.h"
#include "core/utility.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/desktop_platform.h"
#include "engine/platform/game_services.h"
#include "engine/render/gles_renderer.h"
#include "engine/render/render_demo.h"
#include "engine/render/sdl_window.h"
#include "engine/store/key_value_store.h"
#include "localization/localization.h"
#include "menus/menu_manager.h"
#include "rewards/ad_facades.h"
#include "menus/menu_screen_openers.h"

namespace ls::app {
namespace {

using namespace ls::engine;
using Clock = std::chrono::steady_clock;

constexpr double kStep = 1.0 / 60.0;
constexpr int kWarmupFrames = 30;

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The graphics quality the options name (a new profile's when none), applied to the game
// and the renderer.
void ApplyQuality(const AppOptions& options, Renderer& renderer) {
  if (options.quality == "high") Globals::graphicsQuality = GraphicsQuality::High;
  if (options.quality == "medium") Globals::graphicsQuality = GraphicsQuality::Medium;
  if (options.quality == "low") Globals::graphicsQuality = GraphicsQuality::Low;
  ApplyQualityLevel(renderer.options(), Globals::EngineQualityLevelOf(Globals::graphicsQuality));
}

void Pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
}

// The game's systems on a memory store (never the player's profile) and a window with vsync
// off whose every frame is drawn and timed; nulls when no window or GL context can be had.
struct BenchmarkGame {
  SdlWindow* window = nullptr;
  GlesRenderer* renderer = nullptr;
};
BenchmarkGame OpenBenchmarkGame(Engine& engine, const AppOptions& o) {
  engine.AddSystem(std::make_unique<InputSystem>());
  engine.AddSystem(std::make_unique<DesktopPlatform>());
  engine.AddSystem(CreateMemoryStore());
  content::RegisterContent(engine);
  Localization::InstallLookup();
  auto& window = engine.AddSystem(std::make_unique<SdlWindow>(
      engine, WindowDesc{.title = "Lanesplit benchmark", .width = o.width, .height = o.height, .vsync = false, .resizable = false}));
  if (!window.isOpen()) return {};
  window.SetVsync(false);
  auto& renderer = engine.AddSystem(std::make_unique<GlesRenderer>(&window));
  if (!renderer.isReady()) {
    engine.RemoveSystem<GlesRenderer>();
    return {};
  }
  renderer.SetRenderScale(o.renderScale);
  renderer.skipUnchangedFrames = false;
  return {&window, &renderer};
}

}  // namespace

RideBenchmarkResult RunRideBenchmark(const AppOptions& options, double seconds, const std::function<void()>& interlude,
                                     int stretches) {
  RideBenchmarkResult result;
  AppOptions o = options;
  if (o.mode.empty()) o.mode = "endless";
  if (o.traffic.empty()) o.traffic = "twoway";
  if (o.location.empty()) o.location = "desert";
  if (o.time.empty()) o.time = "night";
  std::string error;
  const std::optional<RideChoice> ride = ParseRideChoice(o, error);
  if (!ride) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return result;
  }

  Engine engine(o.seed);
  const BenchmarkGame game = OpenBenchmarkGame(engine, o);
  if (!game.renderer) return result;
  SdlWindow& window = *game.window;
  GlesRenderer& renderer = *game.renderer;
  ApplyQuality(o, renderer);

  SkipRideHints();
  ApplyRideChoice(*ride);
  engine.AddSystem(std::make_unique<Autopilot>(engine));
  engine.LoadScene(Utility::RideSceneName(ride->location, ride->timeOfDay));

  for (int i = 0; i < kWarmupFrames; ++i) {
    Pump();
    engine.Frame(kStep);
  }
  const int frames = static_cast<int>(std::lround(seconds / kStep));
  const int parts = std::max(stretches, 1);
  const int stretch = std::max(1, (frames + parts - 1) / parts);
  std::vector<double> ms;
  ms.reserve(static_cast<size_t>(frames));
  double draws = 0, tris = 0;
  double cpu = 0;
  auto last = Clock::now();
  double cpuStart = CpuSeconds();
  // Another window draws meanwhile: its time is neither a ride frame nor ride CPU.
  auto pause = [&] {
    if (!interlude) return;
    cpu += CpuSeconds() - cpuStart;
    interlude();
    window.MakeCurrent();
    cpuStart = CpuSeconds();
    last = Clock::now();
  };
  pause();
  for (int i = 0; i < frames && !engine.quitRequested(); ++i) {
    if (i > 0 && i % stretch == 0) pause();
    Pump();
    engine.Frame(kStep);
    const auto now = Clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
    const FrameStats& st = renderer.stats();
    draws += st.drawCalls;
    tris += static_cast<double>(st.triangles);
    result.maxDrawCalls = std::max(result.maxDrawCalls, st.drawCalls);
    result.maxTriangles = std::max(result.maxTriangles, static_cast<long long>(st.triangles));
  }
  pause();
  cpu += CpuSeconds() - cpuStart;
  const int edgeSamples = renderer.options().edgeSamples;
  engine.RemoveSystem<GlesRenderer>();
  engine.RemoveSystem<SdlWindow>();
  const FrameTimeSummary times = SummarizeFrameTimes(ms);
  result.frames = times.frames;
  result.minMs = times.minMs;
  result.medianMs = times.medianMs;
  result.p99Ms = times.p99Ms;
  result.ok = times.frames > 0;
  if (result.frames > 0) result.cpuMsPerFrame = cpu * 1000.0 / result.frames;
  if (result.frames > 0) {
    result.drawCalls = draws / result.frames;
    result.triangles = tris / result.frames;
  }
  if (result.ok)
    std::printf("ride %s %s %dx%d, vsync off, %s, %d frames: min %.2f ms, median %.2f ms, p99 %.2f ms; "
                "%.0f draw calls (max %d), %.0f triangles (max %lld) per frame; %.1f ms of CPU (all threads) per frame\n",
                o.location.c_str(), o.time.c_str(), o.width, o.height, edgeSamples > 1 ? "multisampled edges" : "hard edges", result.frames, result.minMs, result.medianMs,
                result.p99Ms, result.drawCalls, result.maxDrawCalls, result.triangles, result.maxTriangles, result.cpuMsPerFrame);
  return result;
}

MenuBenchmarkResult RunMenuBenchmark(const AppOptions& options, double seconds, std::string_view screen) {
  MenuBenchmarkResult result;
  // Each screen starts from a first launch, whatever the run before it left in the records.
  MenuGlobals::ResetToDefaults();
  GameStateManager::ResetToDefaults();
  if (!screen.empty() && !RequestMenuScreen(screen)) {
    std::fprintf(stderr, "benchmark: no menu screen named %.*s\n", static_cast<int>(screen.size()), screen.data());
    return result;
  }
  // The cloud screen opens for a signed-in player: a local service in a folder of its own,
  // gone after the run.
  std::unique_ptr<GameService> service;
  std::filesystem::path serviceFolder;
  if (screen == "cloud") {
    std::error_code ec;
    serviceFolder = std::filesystem::temp_directory_path(ec) / ("lanesplit-benchmark-" + std::to_string(getpid()));
    service = CreateLocalGameService(serviceFolder, "local");
    TPGameServicesManager::AttachService(service.get());
  }
  struct DetachService {
    const std::filesystem::path& folder;
    ~DetachService() {
      TPGameServicesManager::AttachService(nullptr);
      std::error_code ec;
      if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
  } detach{serviceFolder};
  Engine engine(options.seed);
  // A first launch; the idle screen is drawn every frame here, to weigh it.
  const BenchmarkGame game = OpenBenchmarkGame(engine, options);
  if (!game.renderer) return result;
  GlesRenderer& renderer = *game.renderer;

  // From the logo scene to the start screen as a new player gets there: accept the terms on
  // the first frame they show, then wait until the menu takes clicks.
  engine.LoadScene(content::kStartScene);
  const auto interactive = [&] {
    if (engine.activeSceneName() != "menuScene") return false;
    auto* menu = engine.FindObjectOfType<MenuManager>();
    return menu && !menu->firstUpdate && MenuGlobals::IsButtonsReady() && !MenuScreenRequestWaits();
  };
  bool accepted = false;
  for (int i = 0; i < 3000 && !interactive() && !engine.quitRequested(); ++i) {
    Pump();
    engine.Frame(kStep);
    if (!accepted)
      if (auto* logo = engine.FindObjectOfType<LogoManager>()) {
        logo->OnStartButtonClicked();
        accepted = true;
      }
  }
  if (!interactive()) {
    std::fprintf(stderr, "benchmark: the menu never became interactive\n");
    engine.RemoveSystem<GlesRenderer>();
    return result;
  }
  // The profile just loaded chose a quality by the screen's height; the run's holds over it.
  ApplyQuality(options, renderer);
  // Let the opening animations end: the idle screen is what is measured.
  for (int i = 0; i < 90; ++i) {
    Pump();
    engine.Frame(kStep);
  }
  const int frames = std::max(30, static_cast<int>(std::lround(seconds / kStep)));
  // Parts of the frame alone, to tell where the time goes: the 3D showroom without the
  // panels, the panels without the showroom, and the whole frame.
  const auto measure = [&](bool world, bool canvas, int count, double& draws, double& cpuMs) {
    renderer.drawWorld = world;
    renderer.drawCanvas = canvas;
    for (int i = 0; i < 10; ++i) {
      Pump();
      engine.Frame(kStep);
    }
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(count));
    double drawSum = 0;
    const double cpuStart = CpuSeconds();
    auto last = Clock::now();
    for (int i = 0; i < count; ++i) {
      Pump();
      engine.Frame(kStep);
      const auto now = Clock::now();
      ms.push_back(std::chrono::duration<double, std::milli>(now - last).count());
      last = now;
      drawSum += renderer.stats().drawCalls;
    }
    draws = drawSum / count;
    cpuMs = (CpuSeconds() - cpuStart) * 1000.0 / count;
    return SummarizeFrameTimes(ms);
  };
  double draws = 0, unused = 0, cpu = 0, unusedCpu = 0;
  const FrameTimeSummary whole = measure(true, true, frames, draws, cpu);
  // The showroom alone is drawn every frame, even standing still: its own cost.
  renderer.keepStillWorld = false;
  const FrameTimeSummary showroom = measure(true, false, frames / 2, unused, unusedCpu);
  renderer.keepStillWorld = true;
  const FrameTimeSummary panels = measure(false, true, frames / 2, unused, unusedCpu);
  renderer.drawWorld = renderer.drawCanvas = true;
  engine.RemoveSystem<GlesRenderer>();
  engine.RemoveSystem<SdlWindow>();
  result.frames = whole.frames;
  result.minMs = whole.minMs;
  result.medianMs = whole.medianMs;
  result.p99Ms = whole.p99Ms;
  result.showroomMedianMs = showroom.medianMs;
  result.panelsMedianMs = panels.medianMs;
  result.drawCalls = draws;
  result.cpuMsPerFrame = cpu;
  result.ok = whole.frames > 0;
  const std::string name = screen.empty() ? std::string("menu start screen") : "menu-" + std::string(screen);
  if (result.ok)
    std::printf("%s %dx%d, vsync off, %d frames: min %.2f ms, median %.2f ms, p99 %.2f ms; "
                "%.0f draw calls per frame; showroom alone median %.2f ms, panels alone median %.2f ms; "
                "%.1f ms of CPU (all threads) per frame\n",
                name.c_str(), options.width, options.height, result.frames, result.minMs, result.medianMs, result.p99Ms,
                result.drawCalls, result.showroomMedianMs, result.panelsMedianMs, result.cpuMsPerFrame);
  return result;
}

int RunBenchmark(const AppOptions& options) {
  const double rideSeconds = options.seconds > 0 ? options.seconds : 30.0;
  // The reference is drawn in short spells before, between and after stretches of the
  // ride, so a shared machine that slows down or speeds up during the run moves both
  // figures alike.
  constexpr int kStretches = 6;
  constexpr double kReferenceSeconds = 5.0;
  // The clear-only frame too: each spell draws a little of both.
  constexpr double kClearSeconds = 3.0;
  ReferenceSamples refSamples, clearSamples;
  bool refOk = true, clearOk = true;
  const auto interlude = [&] {
    refOk = refOk && MeasureReferenceFrames(kReferenceSeconds / (kStretches + 1), options.width, options.height, refSamples);
    clearOk = clearOk && MeasureClearFrames(kClearSeconds / (kStretches + 1), options.width, options.height, clearSamples);
  };
  const RideBenchmarkResult ride = RunRideBenchmark(options, rideSeconds, interlude, kStretches);
  const MenuBenchmarkResult menu = RunMenuBenchmark(options, std::min(rideSeconds, 4.0));
  // One more clear spell after each menu screen, so the menu has a floor measured near it too.
  const auto clearSpell = [&] {
    clearOk = clearOk && MeasureClearFrames(kClearSeconds / (kStretches + 1), options.width, options.height, clearSamples);
  };
  clearSpell();
  std::vector<std::pair<std::string_view, MenuBenchmarkResult>> screens;
  for (const MenuScreenOpener& opener : MenuScreenOpeners()) {
    screens.emplace_back(opener.name, RunMenuBenchmark(options, std::min(rideSeconds, 2.0), opener.name));
    clearSpell();
  }
  const ReferenceBenchmarkResult clear =
      clearOk ? SummarizeClear(clearSamples, options.width, options.height) : ReferenceBenchmarkResult{};
  const ReferenceBenchmarkResult ref =
      refOk ? SummarizeReference(refSamples, options.width, options.height) : ReferenceBenchmarkResult{};
  std::fflush(stdout);
  bool screensOk = true;
  for (const auto& [name, result] : screens) screensOk = screensOk && result.ok;
  if (!ride.ok || !ref.ok || !clear.ok || !menu.ok || !screensOk) return 1;
  std::printf("ride / reference median: %.2f; ride p99 / median: %.2f\n", ride.medianMs / ref.medianMs,
              ride.p99Ms / ride.medianMs);
  std::printf("ride / clear median: %.2f; menu / clear median: %.2f; draw calls: ride %.0f (max %d), reference %d, menu %.0f\n",
              ride.medianMs / clear.medianMs, menu.medianMs / clear.medianMs, ride.drawCalls, ride.maxDrawCalls,
              ref.drawCalls, menu.drawCalls);
  std::string ratios;
  for (const auto& [name, result] : screens) {
    char one[64];
    std::snprintf(one, sizeof one, "%s%.*s %.2f", ratios.empty() ? "" : ", ", static_cast<int>(name.size()), name.data(),
                  result.medianMs / clear.medianMs);
    ratios += one;
  }
  std::printf("menu screens / clear median: %s\n", ratios.c_str());
  return 0;
}

}  // namespace ls::app
