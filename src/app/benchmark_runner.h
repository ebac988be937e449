#pragma once
// `lanesplit --benchmark`: a fixed night ride on the autopilot, the renderer's reference
// scene and a clear-only frame (both drawn in short spells between stretches of the ride),
// and the idle start screen, all at the same size with vsync off; prints frame time
// min / median / p99 and draw calls for each, one line each beginning with its name.
#include <functional>
#include <string_view>

#include "app/command_line.h"

namespace ls::app {

struct RideBenchmarkResult {
  int frames = 0;
  double minMs = 0, medianMs = 0, p99Ms = 0;
  double drawCalls = 0, triangles = 0;  // per frame, averaged
  int maxDrawCalls = 0;
  long long maxTriangles = 0;
  double cpuMsPerFrame = 0;  // process CPU time (main and render threads) per frame
  bool ok = false;
};

// Rides `seconds` of game time (fixed 1/60 s steps) on the options' seed, location and
// time of day (Desert at night when unset) and measures every frame's real time.
// `interlude`, when set, runs before the first measured frame, after each of `stretches`
// equal stretches of the ride; its time counts as no frame.
RideBenchmarkResult RunRideBenchmark(const AppOptions& options, double seconds = 30.0,
                                     const std::function<void()>& interlude = {}, int stretches = 1);

struct MenuBenchmarkResult {
  int frames = 0;
  double minMs = 0, medianMs = 0, p99Ms = 0;
  double showroomMedianMs = 0, panelsMedianMs = 0;  // the 3D stage alone, the widgets alone
  double drawCalls = 0;
  double cpuMsPerFrame = 0;  // process CPU time (main and render threads) per whole frame
  bool ok = false;
};

// A first launch up to the idle start screen (memory profile, terms accepted), or on to the
// menu screen named `screen` (as `--scene` names it), then about `seconds` of its frames in a
// window with vsync off; prints one line, "menu start screen" or "menu-SCREEN".
MenuBenchmarkResult RunMenuBenchmark(const AppOptions& options, double seconds = 4.0, std::string_view screen = {});

// Every measurement (clear-only, reference, ride, menu) and their ratios; returns the exit
// code (non-zero when no window could be opened).
int RunBenchmark(const AppOptions& options);

}  // namespace ls::app
