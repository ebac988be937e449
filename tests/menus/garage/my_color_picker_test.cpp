// The colour picker's thumb stays on the spectrum and reads the colour under it, edge to
// edge; its listeners hear a change only when the colour differs.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_root.h"
#include "menus/garage/my_color_picker.h"

namespace ls {
namespace {

// A 3 x 2 picture: bottom row red, green, blue; top row white, grey, black.
engine::Image TinySpectrum() {
  engine::Image im = engine::Image::Solid(3, 2, 0, 0, 0);
  im.SetPixel(0, 0, 255, 0, 0);
  im.SetPixel(1, 0, 0, 255, 0);
  im.SetPixel(2, 0, 0, 0, 255);
  im.SetPixel(0, 1, 255, 255, 255);
  im.SetPixel(1, 1, 128, 128, 128);
  im.SetPixel(2, 1, 0, 0, 0);
  return im;
}

void ExpectColor(engine::Color got, engine::Color want) {
  EXPECT_NEAR(got.r, want.r, 0.01f);
  EXPECT_NEAR(got.g, want.g, 0.01f);
  EXPECT_NEAR(got.b, want.b, 0.01f);
}

TEST(MyColorPicker, ThumbBeyondAnEdgeStaysOnItAndKeepsTheEdgeColour) {
  const engine::Image im = TinySpectrum();
  const glm::vec2 size{200, 100};
  struct Case {
    const char* what;
    glm::vec3 asked, placed;
    engine::Color color;
  };
  const Case cases[] = {
      {"bottom-left corner", {-100, -50, 0}, {-100, -50, 0}, {1, 0, 0}},
      {"far past the bottom-left", {-900, -400, 0}, {-100, -50, 0}, {1, 0, 0}},
      {"past the right, on the bottom", {350, -80, 0}, {100, -50, 0}, {0, 0, 1}},
      {"past the top, in the middle", {0, 999, 0}, {0, 50, 0}, {0.5f, 0.5f, 0.5f}},
      {"centre: half way between the rows", {0, 0, 0}, {0, 0, 0}, {0.25f, 0.75f, 0.25f}},
      {"half way along the bottom row", {-50, -50, 0}, {-50, -50, 0}, {0.5f, 0.5f, 0}},
      {"a damaged position", {NAN, NAN, 7}, {0, 0, 0}, {0.25f, 0.75f, 0.25f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const glm::vec3 placed = MyColorPicker::ClampToSpectrum(c.asked, size);
    EXPECT_EQ(placed, c.placed);
    ExpectColor(MyColorPicker::SampleAt(im, size, c.asked), c.color);
  }
}

TEST(MyColorPicker, DraggingOffTheSpectrumKeepsTheThumbOnItsEdge) {
  engine::Engine e;
  auto& rootObject = e.CreateObject("Root");
  auto& root = rootObject.AddComponent<ui::UiRoot>();
  root.SetScreenSize(1280, 720);
  auto& spectrumObject = e.CreateObject("Spectrum", &rootObject.transform());
  auto& spectrum = spectrumObject.AddComponent<ui::UiTexture>();
  spectrum.size = {200, 100};
  auto& picker = spectrumObject.AddComponent<MyColorPicker>();
  picker.colorSpectrum = &spectrum;
  const engine::Image im = TinySpectrum();
  picker.spectrum = &im;
  picker.thumb = &e.CreateObject("Thumb", &spectrumObject.transform()).transform();
  int changes = 0;
  picker.onChange.Subscribe([&] { ++changes; });
  root.Layout();
  // The spectrum sits in the middle of the screen: 540..740 by 310..410 pixels.
  ui::PointerEvent drag;
  drag.screenPosition = {1200, 20};  // far right, far below
  picker.OnPointerDrag(drag);
  EXPECT_EQ(picker.GetThumbPosition(), glm::vec3(100, -50, 0));
  ExpectColor(picker.Value(), {0, 0, 1});
  EXPECT_EQ(changes, 1);
  drag.screenPosition = {1270, 0};  // further off the same corner: same colour, no news
  picker.OnPointerDrag(drag);
  EXPECT_EQ(changes, 1);
  ui::PointerEvent press;
  press.screenPosition = {540, 410};  // the top-left corner
  picker.OnPointerDown(press);
  EXPECT_EQ(picker.GetThumbPosition(), glm::vec3(-100, 50, 0));
  ExpectColor(picker.Value(), {1, 1, 1});
  EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace ls
