// The demo scene through the real window, GLES backend and screenshot path: the picture
// must show a lit world, and the headlight must light the road where it points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "app/window_runner.h"
#include "engine/core/engine.h"
#include "engine/render/render_demo.h"

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  // Mean luminance (0..255) of a rectangle given in fractions of the picture, y from the top.
  double Luma(double x0, double y0, double x1, double y1) const {
    double sum = 0;
    int n = 0;
    for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
      for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        sum += 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
        ++n;
      }
    return n ? sum / n : 0;
  }
  double LumaStdDev() const {
    const double mean = Luma(0, 0, 1, 1);
    double var = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
      const double l = 0.2126 * rgb[i] + 0.7152 * rgb[i + 1] + 0.0722 * rgb[i + 2] - mean;
      var += l * l;
    }
    return std::sqrt(var / static_cast<double>(rgb.size() / 3));
  }
};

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
  Picture pic;
  int channels = 0;
  unsigned char* data = stbi_load(options.screenshotPath.c_str(), &pic.width, &pic.height, &channels, 3);
  if (!data) return pic;
  pic.rgb.assign(data, data + static_cast<size_t>(pic.width) * pic.height * 3);
  stbi_image_free(data);
  return pic;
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

INSTANTIATE_TEST_SUITE_P(RenderScales, DemoScreenshot, testing::Values(1.f, 0.5f),
                         [](const testing::TestParamInfo<float>& i) { return i.param < 1.f ? "HalfScale" : "FullScale"; });

}  // namespace
