#pragma once
// Scenes that exercise the renderer before the game's own scenes exist, and the reference
// scene the benchmark draws.
#include <cstdint>
#include <string>
#include <vector>

namespace ls::engine {

class Engine;

enum class DemoHeadlight : int32_t { On, Off };

// A dusk road with lane marks, buildings, cars, sun, fog, a bike headlight pointing down
// the road, street lamps and rain. Registered as "render-demo", and without the headlight
// as "render-demo-dark" (the screenshot test compares the two).
void BuildRenderDemoScene(Engine& engine, DemoHeadlight headlight = DemoHeadlight::On);
void RegisterRenderDemoScenes(Engine& engine);

// Fixed content for frame-time measurements: about 41,000 triangles in 125 draws (ground 4,
// road and lane marks 20, 140 buildings in 40, 60 cars drawn one by one), per-vertex sun and
// ambient, linear fog, a sky quad. The cars move each frame.
void BuildReferenceScene(Engine& engine);
void RegisterReferenceScene(Engine& engine);  // as "render-reference"

// Frame-time figures of a benchmark run; sorts `ms`. Zero frames when `ms` is empty.
struct FrameTimeSummary {
  int frames = 0;
  double minMs = 0, medianMs = 0, p99Ms = 0;
};
FrameTimeSummary SummarizeFrameTimes(std::vector<double>& ms);

struct ReferenceBenchmarkResult {
  int frames = 0;
  double minMs = 0, medianMs = 0, p99Ms = 0;
  int drawCalls = 0;
  long long triangles = 0;
  bool ok = false;
};

// Opens a 1280x720 window with vsync off, draws the reference scene for `seconds` after a
// short warm-up and prints frame time min / median / p99, draw calls and triangles per frame.
ReferenceBenchmarkResult RunReferenceBenchmark(double seconds = 5.0, int width = 1280, int height = 720);

// The same in parts: each Measure call opens its own window and appends its frame times,
// so a caller can spread the measurement over time (before and after another one) and
// summarize (and print) them together.
struct ReferenceSamples {
  std::vector<double> ms;
  int drawCalls = 0;
  long long triangles = 0;
};
bool MeasureReferenceFrames(double seconds, int width, int height, ReferenceSamples& out);
ReferenceBenchmarkResult SummarizeReference(ReferenceSamples& samples, int width, int height);
// The same for a frame that only clears the screen (the floor every other figure stands on);
// its summary line begins with "clear".
bool MeasureClearFrames(double seconds, int width, int height, ReferenceSamples& out);
ReferenceBenchmarkResult SummarizeClear(ReferenceSamples& samples, int width, int height);

}  // namespace ls::engine
