// The widget gallery through the real window and GLES backend: the message box sits over a
// dimmed screen, and its Chinese text and the gallery's labels are drawn as glyphs.
#include <gtest/gtest.h>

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
#include "content/ui_gallery.h"
#include "engine/core/engine.h"

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  // Fractions of the picture, y from the top.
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
  // Share of pixels brighter than `threshold` (text on a dark panel).
  double BrightShare(double x0, double y0, double x1, double y1, int threshold) const {
    int bright = 0, n = 0;
    for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
      for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        bright += (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) > threshold;
        ++n;
      }
    return n ? static_cast<double>(bright) / n : 0;
  }
};

TEST(UiGalleryScreenshot, MessageBoxOverADimmerWithChineseText) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  const std::string dir = std::string(LS_BINARY_DIR) + "/e2e_out";
  std::filesystem::create_directories(dir);
  ls::engine::Engine engine(1);
  ls::content::RegisterUiGallery(engine);
  ls::app::WindowOptions options;
  options.scene = ls::content::kUiGalleryScene;
  options.screenshotPath = dir + "/ui_gallery.png";
  options.screenshotSeconds = 1.5;  // the box has slid in and the dimmer has faded up
  std::filesystem::remove(options.screenshotPath);
  ASSERT_EQ(ls::app::RunWindow(engine, options), 0);

  Picture pic;
  int channels = 0;
  unsigned char* data = stbi_load(options.screenshotPath.c_str(), &pic.width, &pic.height, &channels, 3);
  ASSERT_NE(data, nullptr);
  pic.rgb.assign(data, data + static_cast<size_t>(pic.width) * pic.height * 3);
  stbi_image_free(data);
  ASSERT_EQ(pic.width, 1280);
  ASSERT_EQ(pic.height, 720);

  // The box's text block (Chinese, white on the dark panel) has many bright glyph pixels;
  // the empty panel margin beside it has none.
  const double textShare = pic.BrightShare(0.3, 0.42, 0.7, 0.52, 170);
  const double marginShare = pic.BrightShare(0.26, 0.6, 0.3, 0.7, 170);
  EXPECT_GT(textShare, 0.03) << "no glyphs in the message text";
  EXPECT_LT(marginShare, 0.01);
  // The OK button (green) is on screen under the text.
  const size_t okPixel = (static_cast<size_t>(0.69 * pic.height) * pic.width + pic.width / 2 - 90) * 3;
  EXPECT_GT(pic.rgb[okPixel + 1], pic.rgb[okPixel + 0] + 30) << "no green OK button";
  // Behind the box the gallery is dimmed: the screen's corners are dark but not black-empty
  // everywhere (the header and cards still show through faintly).
  EXPECT_LT(pic.Luma(0, 0.15, 0.2, 0.4), 40.0);
  EXPECT_GT(pic.BrightShare(0.0, 0.0, 1.0, 1.0, 8), 0.2);
}

}  // namespace
