// Render targets through the GLES backend: a camera's view drawn into a texture at once or
// every frame, and read back pixel by pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "e2e/screenshot.h"

#include "engine/core/engine.h"
#include "engine/render/gles_renderer.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sdl_window.h"

namespace ls::engine {
namespace {

struct Rgba {
  int r, g, b, a;
};
Rgba PixelAt(const Image& image, int x, int y) {
  const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

class GlesTargets : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    window_ = &engine_.AddSystem(std::make_unique<SdlWindow>(engine_, WindowDesc{.width = 320, .height = 180, .hidden = true}));
    ASSERT_TRUE(window_->isOpen());
    renderer_ = &engine_.AddSystem(std::make_unique<GlesRenderer>(window_));
    ASSERT_TRUE(renderer_->isReady());
    box_ = renderer_->CreateMesh(meshes::Box({1, 1, 1}));
  }
  void Add(glm::vec3 pos, Color color, int32_t layer) {
    GameObject& o = engine_.CreateObject("box");
    o.layer = layer;
    o.transform().localPosition = pos;
    o.AddComponent<MeshRenderer>(box_, MakeMaterial("m", ShaderKind::Unlit, color));
  }
  Camera& AddCamera(uint32_t mask) {
    auto& cam = engine_.CreateObject("cam").AddComponent<Camera>();
    cam.cullingMask = mask;
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = Color(0, 0, 1, 0);  // transparent blue
    return cam;
  }
  Engine engine_{1};
  SdlWindow* window_ = nullptr;
  GlesRenderer* renderer_ = nullptr;
  MeshId box_;
};

TEST_F(GlesTargets, DrawsTheMaskedObjectsOverATransparentClearAndReadsThemBack) {
  Add({0, 0, 3}, Color(1, 0, 0, 1), 9);        // the studio's red box, in the middle
  Add({1.2f, 0, 3}, Color(0, 1, 0, 1), 0);     // a green one beside it, not in the studio
  Camera& cam = AddCamera(1u << 9);
  cam.SetEnabled(false);
  const RenderTargetId target = renderer_->CreateRenderTarget(64, 32, /*mipmaps=*/true);
  ASSERT_TRUE(renderer_->RenderCameraNow(cam, target));
  Image image;
  ASSERT_TRUE(renderer_->ReadRenderTarget(target, image));
  ASSERT_EQ(image.width, 64);
  ASSERT_EQ(image.height, 32);
  const Rgba centre = PixelAt(image, 32, 16);
  EXPECT_GT(centre.r, 200);
  EXPECT_LT(centre.g, 40);
  EXPECT_EQ(centre.a, 255);
  // Where the green box would be, and the corner: the clear colour, alpha kept.
  const Rgba right = PixelAt(image, 60, 16), corner = PixelAt(image, 1, 1);
  EXPECT_LT(right.g, 40);
  EXPECT_GT(corner.b, 200);
  EXPECT_EQ(corner.a, 0);
}

TEST_F(GlesTargets, AnEnabledTargetCameraRefillsItsTargetEachFrame) {
  Add({0, 0, 3}, Color(1, 1, 0, 1), 9);
  Camera& mirror = AddCamera(1u << 9);
  mirror.targetTexture = renderer_->CreateRenderTarget(32, 32);
  Camera& screen = AddCamera(0);  // clears the screen, draws no object
  screen.backgroundColor = Color(0, 0, 0, 1);
  engine_.Frame(1.f / 60);
  Image image;
  ASSERT_TRUE(renderer_->ReadRenderTarget(mirror.targetTexture, image));
  EXPECT_GT(PixelAt(image, 16, 16).r, 200);
  EXPECT_GT(PixelAt(image, 16, 16).g, 200);
  // Moved away: the next frame draws the clear colour there.
  engine_.Find("box")->transform().localPosition = {0, 50, 3};
  engine_.Frame(1.f / 60);
  ASSERT_TRUE(renderer_->ReadRenderTarget(mirror.targetTexture, image));
  EXPECT_EQ(PixelAt(image, 16, 16).a, 0);
}

// Multisampled edges: a tilted white box on black shows stair steps at one sample, and grey
// pixels blended along its outline at four.
TEST_F(GlesTargets, SmoothedEdgesBlendAlongTheOutlineOfATiltedBox) {
  GameObject& o = engine_.CreateObject("box");
  o.transform().localPosition = {0, 0, 3};
  o.transform().localRotation = QuatFromEuler({0, 0, 20});
  o.AddComponent<MeshRenderer>(box_, MakeMaterial("m", ShaderKind::Unlit, Color::White()));
  Camera& screen = AddCamera(~0u);
  screen.backgroundColor = Color(0, 0, 0, 1);
  const std::string dir = std::string(LS_BINARY_DIR) + "/e2e_out";
  std::filesystem::create_directories(dir);
  const auto greyShare = [&](bool smooth, const std::string& file) {
    renderer_->options().edgeSamples = smooth ? 4 : 1;
    const std::string path = dir + "/" + file;
    std::filesystem::remove(path);
    EXPECT_TRUE(renderer_->RequestScreenshot(path));
    engine_.Frame(1.f / 60);
    const test::Picture pic = test::LoadPicture(path);
    EXPECT_EQ(pic.width, 320);
    return pic.BrightShare(0, 0, 1, 1, 30) - pic.BrightShare(0, 0, 1, 1, 225);
  };
  const double hard = greyShare(false, "edges_hard.png");
  const double smoothed = greyShare(true, "edges_smoothed.png");
  EXPECT_LT(hard, 0.0005);
  EXPECT_GT(smoothed, 0.0015);  // about half the outline's pixels
  EXPECT_GT(smoothed, 5 * hard);
}

}  // namespace
}  // namespace ls::engine
