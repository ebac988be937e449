// The widget gallery through the real window and GLES backend: the message box sits over a
// dimmed screen, and its Chinese text and the gallery's labels are drawn as glyphs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>


#include "app/window_runner.h"
#include "e2e/screenshot.h"
#include "content/ui_gallery.h"
#include "engine/core/engine.h"

namespace {

using ls::test::LoadPicture;
using ls::test::Picture;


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
  options.fixedDeltaSeconds = 1.0 / 30.0;  // game time, however slow or busy the machine
  std::filesystem::remove(options.screenshotPath);
  ASSERT_EQ(ls::app::RunWindow(engine, options), 0);

  const Picture pic = LoadPicture(options.screenshotPath);
  ASSERT_FALSE(pic.rgb.empty());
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
