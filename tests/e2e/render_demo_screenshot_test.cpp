// The demo scene through the real window, GLES backend and screenshot path: the picture
// must show a lit world, and the headlight must light the road where it points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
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
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"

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

// A lit surface under the headlight alone takes a shortcut (the beam's terms worked out per
// vertex); on flat faces it must light every pixel as the general per-pixel path does, which
// a mirror material without rim emission takes.
TEST(GlesShaders, LoneHeadlightShortcutLightsFlatFacesAsThePerPixelPathDoes) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  using namespace ls::engine;
  Engine engine(1);
  auto& window = engine.AddSystem(std::make_unique<SdlWindow>(
      engine, WindowDesc{.title = "headlight", .width = 320, .height = 240, .vsync = false, .hidden = true}));
  ASSERT_TRUE(window.isOpen());
  auto& renderer = engine.AddSystem(std::make_unique<GlesRenderer>(&window));
  ASSERT_TRUE(renderer.isReady());
  renderer.settings().ambientLight = Color(0.08f, 0.08f, 0.1f);
  renderer.settings().fog = false;

  // Big triangles on purpose: a ground of two and a wall of boxes beside the road.
  Mesh mesh;
  meshes::AddQuad(mesh, {-20, 0, -2}, {-20, 0, 60}, {20, 0, 60}, {20, 0, -2}, Color(0.7f, 0.7f, 0.7f));
  meshes::AddBox(mesh, {-4.f, 1.5f, 14.f}, {1.f, 3.f, 12.f}, Color(0.8f, 0.6f, 0.5f));
  meshes::AddBox(mesh, {3.f, 1.f, 9.f}, {2.f, 2.f, 2.f}, Color(0.5f, 0.7f, 0.8f));
  meshes::Finish(mesh);
  auto lit = std::make_shared<Material>("Lit", ShaderKind::Lit);
  auto mirror = std::make_shared<Material>("Mirror", ShaderKind::Mirror);
  mirror->SetFloat("_EmissionFactor", 0.f);
  auto& mr = engine.CreateObject("Ground").AddComponent<MeshRenderer>(renderer.CreateMesh(std::move(mesh)),
                                                                         std::vector<MaterialRef>{lit});
  GameObject& camObj = engine.CreateObject("Main Camera");
  camObj.tag = "MainCamera";
  camObj.transform().localPosition = {0, 1.4f, 0};
  camObj.transform().SetLocalEulerAngles({8.f, 0, 0});
  auto& cam = camObj.AddComponent<Camera>();
  cam.clearFlags = CameraClearFlags::SolidColor;
  cam.backgroundColor = Color(0, 0, 0);
  GameObject& head = engine.CreateObject("Headlight");
  head.transform().localPosition = {0.2f, 1.f, 0.5f};
  head.transform().SetLocalEulerAngles({9.f, 4.f, 0});
  auto& spot = head.AddComponent<Light>(LightType::Spot);
  spot.spotAngle = 65.f;
  spot.range = 40.f;
  spot.intensity = 3.f;

  auto shoot = [&](const MaterialRef& m, const std::string& file) {
    mr.materials = {m};
    const std::string path = OutDir() + "/" + file;
    std::filesystem::remove(path);
    renderer.RequestScreenshot(path);
    engine.Frame(1.0 / 60);
    return LoadPicture(path);
  };
  const Picture fast = shoot(lit, "headlight_shortcut.png");
  const Picture general = shoot(mirror, "headlight_per_pixel.png");
  ASSERT_EQ(fast.width, 320);
  ASSERT_EQ(general.rgb.size(), fast.rgb.size());
  // The beam is there: the road ahead is far brighter than the unlit corner.
  EXPECT_GT(fast.Luma(0.4, 0.6, 0.6, 0.8), fast.Luma(0.0, 0.9, 0.05, 1.0) * 3 + 20);
  int worst = 0;
  size_t off = 0;
  for (size_t i = 0; i < fast.rgb.size(); ++i) {
    const int d = std::abs(int(fast.rgb[i]) - int(general.rgb[i]));
    worst = std::max(worst, d);
    off += d > 2;
  }
  EXPECT_LE(worst, 4);
  EXPECT_LT(off, fast.rgb.size() / 1000);
}

INSTANTIATE_TEST_SUITE_P(RenderScales, DemoScreenshot, testing::Values(1.f, 0.5f),
                         [](const testing::TestParamInfo<float>& i) { return i.param < 1.f ? "HalfScale" : "FullScale"; });

}  // namespace
