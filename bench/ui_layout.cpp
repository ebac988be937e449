// Layout and draw-list build of a 300-widget screen, as the renderer asks for it each frame:
// 180 sliced and filled sprites, 100 labels (10 of them counters rewritten every frame) and
// 20 plain groups. Allocations must read 0 after warm-up.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "content/ui_gallery.h"
#include "engine/core/engine.h"
#include "engine/render/canvas.h"
#include "engine/render/null_renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_root.h"
#include "support/alloc_counter.h"

namespace {
using namespace ls;

// Builds one widget tree under a UiRoot and replays the per-frame work on it. The constructor
// creates every object once; Frame() then rewrites the counter labels and rebuilds the draw list
// into the same canvas. The layout benchmark times Frame() alone, while the gallery benchmark
// below leaves Screen aside and steps a whole engine with a loaded scene. Both warm up before they
// start counting allocations.
struct Screen {
  engine::Engine engine{1};
  // Points, like the entries of counters, at a component created through engine, so it must not be
  // used after engine is gone.
  ui::UiRoot* root = nullptr;
  std::vector<ui::Label*> counters;
  engine::Canvas canvas;
  int frame = 0;

  Screen() {
    auto& rootObject = engine.CreateObject("UiRoot");
    root = &rootObject.AddComponent<ui::UiRoot>();
    for (int g = 0; g < 20; ++g) {
      auto& group = engine.CreateObject("group", &rootObject.transform());
      group.AddComponent<ui::Widget>().size = {300, 140};
      // Four columns by five rows: g = 7 is column 3, row 1, which gives x = 480 and y = 140.
      group.transform().localPosition = {-480.f + (g % 4) * 320.f, 280.f - (g / 4) * 140.f, 0};
      for (int i = 0; i < 9; ++i) {
        auto& o = engine.CreateObject("sprite", &group.transform());
        auto& s = o.AddComponent<ui::Sprite>();
        s.SetSprite(i % 3 == 0 ? "panel" : i % 3 == 1 ? "bar" : "circle");
        s.type = i % 3 == 0 ? ui::SpriteType::Sliced : i % 3 == 1 ? ui::SpriteType::FilledHorizontal : ui::SpriteType::FilledRadial;
        s.fillAmount = 0.6f;
        s.size = {60, 30};
        // Five sprites fill the first row and four the second: i = 7 lands at x = 0, y = 10.
        o.transform().localPosition = {-120.f + (i % 5) * 60.f, -30.f + (i / 5) * 40.f, 0};
      }
      for (int i = 0; i < 5; ++i) {
        auto& o = engine.CreateObject("label", &group.transform());
        auto& l = o.AddComponent<ui::Label>();
        l.size = {140, 24};
        l.SetFontSize(18);
        l.effect = i == 0 ? ui::TextEffect::Outline : ui::TextEffect::None;
        l.SetText(i % 2 ? "Distance 12.4 km" : "最高速度 214 km/h");
        o.transform().localPosition = {-80.f + (i % 2) * 150.f, 50.f - i * 20.f, 0};
        if (i == 0) counters.push_back(&l);
      }
    }
  }
  void Frame() {
    char text[32];
    for (size_t i = 0; i < counters.size(); ++i) {
      // Steps of 37 give each counter a new text every frame, and 101 sets neighbours apart: frame
      // 2, counter 1 shows 175. The modulo keeps it to five digits.
      std::snprintf(text, sizeof text, "%d", (frame * 37 + static_cast<int>(i) * 101) % 100000);
      counters[i]->SetText(text);
    }
    ++frame;
    canvas.Clear();
    root->BuildDrawList(canvas, 1920, 1080);
  }
};

void BM_UiLayoutAndDrawList(benchmark::State& state) {
  // The library may call this function several times with different iteration counts, so each call
  // builds and warms its own screen outside the timed loop.
  Screen screen;
  for (int i = 0; i < 300; ++i) screen.Frame();  // glyphs, buffers and caches warm up
  ls::test::AllocCounter allocs;
  int64_t frames = 0;
  for (auto _ : state) {
    screen.Frame();
    ++frames;
  }
  // The fallback to 1 avoids dividing by zero if the loop never ran.
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocs.Count()) / static_cast<double>(frames ? frames : 1));
  state.counters["widgets"] = static_cast<double>(screen.root->drawOrder().size());
  // Each quad takes six vertices, two triangles that share none.
  state.counters["quads"] = static_cast<double>(screen.canvas.vertices().size() / 6);
}
BENCHMARK(BM_UiLayoutAndDrawList)->Unit(benchmark::kMicrosecond);

// Whole engine frames of the widget gallery: input routing, animators and their tweens, the
// message box, layout and the renderer's canvas pass (null backend).
void BM_UiGalleryFrame(benchmark::State& state) {
  engine::Engine engine(1);
  engine.AddSystem(std::make_unique<engine::NullRenderer>()).SetScreenSize(1920, 1080);
  content::RegisterUiGallery(engine);
  engine.LoadScene(content::kUiGalleryScene);
  // 600 steps of 1/60 s are ten seconds of game time.
  for (int i = 0; i < 600; ++i) engine.Frame(1.0 / 60);  // a few animation rounds
  ls::test::AllocCounter allocs;
  int64_t frames = 0;
  for (auto _ : state) {
    // The fixed step advances the animations equally per iteration, however fast the machine runs.
    engine.Frame(1.0 / 60);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocs.Count()) / static_cast<double>(frames ? frames : 1));
}
BENCHMARK(BM_UiGalleryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
