#include "app/benchmark_runner.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "app/quick_ride.h"
#include "content/content.h"
#include "core/ride_setup.h"
#include "core/utility.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/desktop_platform.h"
#include "engine/render/gles_renderer.h"
#include "engine/render/render_demo.h"
#include "engine/render/sdl_window.h"
#include "engine/store/key_value_store.h"
#include "localization/localization.h"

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

void Pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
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
  InputSystem& input = engine.AddSystem(std::make_unique<InputSystem>());
  (void)input;
  engine.AddSystem(std::make_unique<DesktopPlatform>());
  engine.AddSystem(CreateMemoryStore());  // never the player's profile
  content::RegisterContent(engine);
  Localization::InstallLookup();

  auto& window = engine.AddSystem(std::make_unique<SdlWindow>(
      engine, WindowDesc{.title = "Lanesplit benchmark", .width = o.width, .height = o.height, .vsync = false, .resizable = false}));
  if (!window.isOpen()) return result;
  window.SetVsync(false);
  auto& renderer = engine.AddSystem(std::make_unique<GlesRenderer>(&window));
  if (!renderer.isReady()) {
    engine.RemoveSystem<GlesRenderer>();
    return result;
  }
  renderer.SetRenderScale(o.renderScale);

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
    std::printf("ride %s %s %dx%d, vsync off, %d frames: min %.2f ms, median %.2f ms, p99 %.2f ms; "
                "%.0f draw calls (max %d), %.0f triangles (max %lld) per frame; %.1f ms of CPU (all threads) per frame\n",
                o.location.c_str(), o.time.c_str(), o.width, o.height, result.frames, result.minMs, result.medianMs,
                result.p99Ms, result.drawCalls, result.maxDrawCalls, result.triangles, result.maxTriangles, result.cpuMsPerFrame);
  return result;
}

int RunBenchmark(const AppOptions& options) {
  const double rideSeconds = options.seconds > 0 ? options.seconds : 30.0;
  // The reference is drawn in short spells before, between and after stretches of the
  // ride, so a shared machine that slows down or speeds up during the run moves both
  // figures alike.
  constexpr int kStretches = 6;
  constexpr double kReferenceSeconds = 5.0;
  ReferenceSamples refSamples;
  bool refOk = true;
  const auto interlude = [&] {
    refOk = refOk && MeasureReferenceFrames(kReferenceSeconds / (kStretches + 1), options.width, options.height, refSamples);
  };
  const RideBenchmarkResult ride = RunRideBenchmark(options, rideSeconds, interlude, kStretches);
  const ReferenceBenchmarkResult ref =
      refOk ? SummarizeReference(refSamples, options.width, options.height) : ReferenceBenchmarkResult{};
  std::fflush(stdout);
  if (!ride.ok || !ref.ok) return 1;
  std::printf("ride / reference median: %.2f; ride p99 / median: %.2f\n", ride.medianMs / ref.medianMs,
              ride.p99Ms / ride.medianMs);
  return 0;
}

}  // namespace ls::app
