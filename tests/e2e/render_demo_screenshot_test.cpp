// The demo scene through the real window, GLES backend and screenshot path: the picture
// must show a lit world, and the headlight must light the road where it points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>


#include "app/window_runner.h"
#include "e2e/screenshot.h"
#include "engine/core/engine.h"
#include "engine/render/gles_renderer.h"
#include "engine/render/render_demo.h"
#include "engine/render/sdl_window.h"

namespace {

using ls::test::LoadPicture;
using ls::test::Picture;


std::string OutDir() {
  const std::string dir = std::string(LS_BINARY_DIR) + "/e2e_out";
  std::filesystem::create_directories(dir);
  return dir;
}

Picture Shoot(const std::string& scene, float renderScale, const std::string& file) {
  ls::engine::Engine engine(1);
  ls::engine::RegisterRenderDemoScenes(engine);
  ls::app::WindowOptions options;
  options.scene = scene;
  options.renderScale = renderScale;
  options.screenshotPath = OutDir() + "/" + file;
  options.screenshotSeconds = 0.5;
  options.fixedDeltaSeconds = 1.0 / 60.0;  // the same rain and traffic in both pictures
  std::filesystem::remove(options.screenshotPath);
  EXPECT_EQ(ls::app::RunWindow(engine, options), 0);
  return LoadPicture(options.screenshotPath);
}

class DemoScreenshot : public testing::TestWithParam<float> {};

TEST_P(DemoScreenshot, ShowsALitWorldWithTheHeadlightOnTheRoadAhead) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  const float scale = GetParam();
  const std::string tag = scale < 1.f ? "_half" : "";
  const Picture lit = Shoot("render-demo", scale, "render_demo" + tag + ".png");
  const Picture dark = Shoot("render-demo-dark", scale, "render_demo_dark" + tag + ".png");
  ASSERT_EQ(lit.width, 1280);
  ASSERT_EQ(lit.height, 720);
  ASSERT_EQ(dark.width, lit.width);

  // Neither blank nor one flat colour: sky, buildings, road and lamps differ.
  EXPECT_GT(lit.Luma(0, 0, 1, 1), 20.0);
  EXPECT_GT(lit.LumaStdDev(), 12.0);
  // The sky above the horizon is brighter than the ground at the sides.
  EXPECT_GT(lit.Luma(0.3, 0.05, 0.7, 0.25), lit.Luma(0.0, 0.85, 0.12, 1.0));

  // The beam lands on the road a few metres ahead: the lower middle of the picture is much
  // brighter with the headlight than without it, while the sky between the buildings is the
  // same in both (the beam's top edge does reach the walls).
  const double beamLit = lit.Luma(0.4, 0.62, 0.6, 0.8);
  const double beamDark = dark.Luma(0.4, 0.62, 0.6, 0.8);
  EXPECT_GT(beamLit, beamDark * 1.5 + 10.0) << "lit " << beamLit << " dark " << beamDark;
  EXPECT_NEAR(lit.Luma(0.45, 0.02, 0.55, 0.2), dark.Luma(0.45, 0.02, 0.55, 0.2), 1.0);
  // The beam is centred where the light points, not a global brightening: the road edge
  // far to the side gains much less.
  const double sideGain = lit.Luma(0.0, 0.62, 0.1, 0.8) - dark.Luma(0.0, 0.62, 0.1, 0.8);
  EXPECT_LT(sideGain, (beamLit - beamDark) * 0.5);
}

// Variants are built on first use, so one that fails to compile would only show when some
// rare material (a textured mirror in exp2 fog) first appears in a ride.
TEST(GlesShaders, EveryWorldVariantBuilds) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  ls::engine::Engine engine(1);
  ls::engine::SdlWindow window(engine, {.title = "variants", .width = 320, .height = 240, .hidden = true});
  ASSERT_TRUE(window.isOpen());
  ls::engine::GlesRenderer renderer(&window);
  ASSERT_TRUE(renderer.isReady());
  EXPECT_EQ(renderer.BuildAllShaderVariants(), 0);
}

INSTANTIATE_TEST_SUITE_P(RenderScales, DemoScreenshot, testing::Values(1.f, 0.5f),
                         [](const testing::TestParamInfo<float>& i) { return i.param < 1.f ? "HalfScale" : "FullScale"; });

}  // namespace
