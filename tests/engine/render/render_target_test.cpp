// Render targets as every backend sees them: handles, sizes, the camera's aspect, and what
// RenderCameraNow hands the backend. The GLES pixels are checked under Xvfb in tests/e2e.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/null_renderer.h"
#include "engine/render/renderer.h"

namespace ls::engine {
namespace {

// Keeps what RenderCameraNow submits.
class RecordingRenderer : public NullRenderer {
 public:
  int submits = 0;
  std::vector<const MeshRenderer*> drawn;
  glm::mat4 projection{1.f};

 protected:
  void SubmitToTargets(const FramePlan& plan) override {
    ++submits;
    drawn.clear();
    for (const CameraPass& pass : plan.passes) {
      projection = pass.projection;
      for (const DrawItem& item : pass.opaque) drawn.push_back(item.renderer);
    }
  }
};

class RenderTargets : public testing::Test {
 protected:
  void SetUp() override {
    renderer_ = &engine_.AddSystem(std::make_unique<RecordingRenderer>());
    renderer_->SetScreenSize(1280, 720);
    box_ = renderer_->CreateMesh(meshes::Box({1, 1, 1}));
  }
  MeshRenderer& Add(glm::vec3 pos, int32_t layer) {
    GameObject& o = engine_.CreateObject("box");
    o.layer = layer;
    o.transform().localPosition = pos;
    return o.AddComponent<MeshRenderer>(box_, MakeMaterial("m"));
  }
  Engine engine_{1};
  RecordingRenderer* renderer_ = nullptr;
  MeshId box_;
};

TEST_F(RenderTargets, HandlesSizesAndTexturesLiveAndDieTogether) {
  const RenderTargetId a = renderer_->CreateRenderTarget(256, 128);
  const RenderTargetId b = renderer_->CreateRenderTarget(0, 99999);  // clamped, never empty
  ASSERT_TRUE(a);
  EXPECT_EQ(renderer_->RenderTargetSize(a), glm::ivec2(256, 128));
  EXPECT_EQ(renderer_->RenderTargetSize(b), glm::ivec2(1, 4096));
  const TextureId texture = renderer_->RenderTargetTexture(a);
  ASSERT_TRUE(texture);
  EXPECT_NE(texture, renderer_->RenderTargetTexture(b));
  ASSERT_NE(renderer_->GetImage(texture), nullptr);
  EXPECT_EQ(renderer_->GetImage(texture)->width, 256);

  renderer_->DestroyRenderTarget(a);
  EXPECT_FALSE(renderer_->RenderTargetTexture(a));
  EXPECT_EQ(renderer_->RenderTargetSize(a), glm::ivec2(0));
  EXPECT_EQ(renderer_->GetImage(texture), nullptr);
  renderer_->DestroyRenderTarget(a);  // twice is harmless
  // A freed slot is reused; the other target is untouched.
  EXPECT_EQ(renderer_->CreateRenderTarget(32, 32), a);
  EXPECT_EQ(renderer_->RenderTargetSize(b), glm::ivec2(1, 4096));
  // The null backend draws and reads nothing.
  Image out;
  EXPECT_FALSE(renderer_->ReadRenderTarget(b, out));
}

TEST_F(RenderTargets, RenderCameraNowDrawsWhatTheMaskSeesWithTheTargetsAspect) {
  const MeshRenderer& inStudio = Add({0, 0, 5}, 9);
  Add({0.5f, 0, 6}, 0);  // the world around it
  GameObject& camObject = engine_.CreateObject("studio camera");
  auto& cam = camObject.AddComponent<Camera>();
  cam.cullingMask = 1u << 9;
  cam.SetEnabled(false);  // never drawn by the frames
  const RenderTargetId wide = renderer_->CreateRenderTarget(400, 100);

  EXPECT_FALSE(renderer_->RenderCameraNow(cam, RenderTargetId{77}));
  EXPECT_EQ(renderer_->submits, 0);
  ASSERT_TRUE(renderer_->RenderCameraNow(cam, wide));
  EXPECT_EQ(renderer_->submits, 1);
  ASSERT_EQ(renderer_->drawn.size(), 1u);
  EXPECT_EQ(renderer_->drawn[0], &inStudio);
  EXPECT_EQ(cam.targetTexture, wide);
  EXPECT_FLOAT_EQ(cam.aspect(), 4.f);
  // x scale / y scale of a perspective projection is 1 / aspect.
  EXPECT_NEAR(renderer_->projection[0][0] / renderer_->projection[1][1], 0.25f, 1e-5f);
  // The disabled camera stays out of the frame's passes.
  renderer_->BuildPlan();
  EXPECT_TRUE(renderer_->plan().passes.empty());
}

TEST_F(RenderTargets, ATargetCameraIsNeverTheMainCameraByDefault) {
  GameObject& mirrorObject = engine_.CreateObject("mirror");
  auto& mirror = mirrorObject.AddComponent<Camera>();
  mirror.targetTexture = renderer_->CreateRenderTarget(64, 32);
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject& screenObject = engine_.CreateObject("screen");
  auto& screen = screenObject.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &screen);
  // An enabled target camera joins the frame's plan like any other.
  renderer_->BuildPlan();
  EXPECT_EQ(renderer_->plan().passes.size(), 2u);
  // Its pixel sizes are the target's, not the screen's.
  EXPECT_EQ(mirror.pixelWidth(), 64);
  EXPECT_EQ(screen.pixelWidth(), 1280);
}

}  // namespace
}  // namespace ls::engine
