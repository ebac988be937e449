// What the rider reads off the bike: the dash's digital texts and the mirror's refresh.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bike/dash_text.h"
#include "bike/mirror_view.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/null_renderer.h"

namespace ls::test {
namespace {

// One reading: what names the object and labels a failure, set drives a new text, and shown is the
// exact string expected.
struct DashCase {
  const char* what;
  std::function<void(DashText&)> set;
  std::string shown;
};

TEST(DashText, ShowsNumbersAsTheyAreAndNeutralAsN) {
  const std::vector<DashCase> cases = {
      {"speed 0", [](DashText& t) { t.SetNumber(0); }, "0"},
      {"speed 128", [](DashText& t) { t.SetNumber(128); }, "128"},
      {"revs", [](DashText& t) { t.SetNumber(11250); }, "11250"},
      {"first gear", [](DashText& t) { t.SetGear(1); }, "1"},
      {"top gear", [](DashText& t) { t.SetGear(6); }, "6"},
      {"neutral", [](DashText& t) { t.SetGear(0); }, "N"},
      {"below neutral", [](DashText& t) { t.SetGear(-1); }, "N"},
      // The same value read as a number after a gear is a new text.
      {"zero after neutral", [](DashText& t) { t.SetGear(0); t.SetNumber(0); }, "0"},
  };
  engine::Engine engine(1);
  // Every case gets its own DashText, so no earlier value can leak into the next one; the last
  // case alone checks a change from gear to number.
  for (const DashCase& c : cases) {
    DashText& text = engine.CreateObject(c.what).AddComponent<DashText>();
    c.set(text);
    EXPECT_EQ(text.text(), c.shown) << c.what;
  }
}

// The revision follows the shown string, not the value passed in. Gears 0 and -3 differ but both
// read "N", so the two calls add one step between them.
TEST(DashText, ChangesItsRevisionOnlyWhenTheTextChanges) {
  engine::Engine engine(1);
  DashText& text = engine.CreateObject("Gear").AddComponent<DashText>();
  text.SetGear(2);
  const uint32_t first = text.revision();
  text.SetGear(2);
  EXPECT_EQ(text.revision(), first);
  text.SetGear(0);
  text.SetGear(-3);  // still "N"
  EXPECT_EQ(text.revision(), first + 1);
  EXPECT_EQ(text.text(), "N");
}

// With refreshEvery at 3, frames 0, 3 and 6 of the seven draw, which gives "D..D..D".
TEST(MirrorView, RedrawsOnItsFirstFrameAndThenEveryNthKeepingThePictureBetween) {
  engine::Engine engine(1);
  engine::Renderer& renderer = engine.AddSystem(std::make_unique<engine::NullRenderer>());
  engine::GameObject& o = engine.CreateObject("MirrorCamera");
  auto& camera = o.AddComponent<engine::Camera>();
  auto& view = o.AddComponent<MirrorView>();
  view.camera = &camera;
  // Any nonzero mask would do, since the loop below takes a zero camera mask as the sign of a
  // skipped frame.
  view.cullingMask = ~(1u << 8);
  view.refreshEvery = 3;
  view.target = renderer.CreateRenderTarget(256, 128);
  camera.targetTexture = view.target;
  std::string drawn;
  for (int i = 0; i < 7; ++i) {
    engine.Frame(1.0 / 60);
    const bool draws = camera.cullingMask != 0;
    drawn += draws ? 'D' : '.';
    if (draws) {
      EXPECT_EQ(camera.cullingMask, view.cullingMask);
      EXPECT_EQ(camera.clearFlags, engine::CameraClearFlags::Skybox);
    } else {
      EXPECT_EQ(camera.clearFlags, engine::CameraClearFlags::Nothing) << "a skipped frame keeps the last picture";
    }
  }
  EXPECT_EQ(drawn, "D..D..D");
  EXPECT_TRUE(MirrorView::IsRefreshFrame(5, 1));
  // An interval of 0 counts as refreshing on every frame, like 1, so it must never be used as a
  // divisor.
  EXPECT_TRUE(MirrorView::IsRefreshFrame(5, 0));

  // The target goes with the mirror.
  const engine::RenderTargetId target = view.target;
  // The id was copied beforehand because view goes away with its object. A frame runs before the
  // renderer is asked, and a size of zero then means the target has been released.
  engine.Destroy(o);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(renderer.RenderTargetSize(target), glm::ivec2(0));
}

}  // namespace
}  // namespace ls::test
