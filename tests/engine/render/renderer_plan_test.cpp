// What the null backend's plans show about any backend: which draws happen, in what order,
// merged how.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/engine.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/null_renderer.h"
#include "engine/render/renderer.h"

namespace ls::engine {
namespace {

// A fresh engine, null renderer and tagged camera serve each test. Tests add boxes, build a plan
// and read the draws it lists, so no graphics device is needed.
class RendererPlan : public testing::Test {
 protected:
  void SetUp() override {
    renderer_ = &engine_.AddSystem(std::make_unique<NullRenderer>());
    renderer_->SetScreenSize(1280, 720);
    GameObject& c = engine_.CreateObject("cam");
    c.tag = "MainCamera";
    camera_ = &c.AddComponent<Camera>();
    // The cull test relies on this value: its box at z 400 lies beyond the plane.
    camera_->farClipPlane = 300.f;
    box_ = renderer_->CreateMesh(meshes::Box({1, 1, 1}));
  }
  // Boxes share one mesh, so draws differ only by position, material and flags. The returned
  // reference is what tests compare with DrawItem::renderer.
  MeshRenderer& Add(glm::vec3 pos, MaterialRef m, bool isStatic = false) {
    GameObject& o = engine_.CreateObject("box");
    o.transform().localPosition = pos;
    auto& r = o.AddComponent<MeshRenderer>(box_, std::move(m));
    r.isStatic = isStatic;
    return r;
  }
  // Rebuilds the plan first, so a scene change shows only after another call. at(0) throws if no
  // camera produced a pass, rather than reading past the end.
  const CameraPass& Pass() {
    renderer_->BuildPlan();
    return renderer_->plan().passes.at(0);
  }
  // Owns the renderer and the camera's object; renderer_ and camera_ below are plain pointers into
  // it.
  Engine engine_{1};
  NullRenderer* renderer_ = nullptr;
  Camera* camera_ = nullptr;
  MeshId box_;
};

TEST_F(RendererPlan, TransparentDrawsGoFarToNearAfterTheirQueue) {
  auto glass = MakeMaterial("glass", ShaderKind::Lit);
  glass->MakeTransparent();
  auto overlay = MakeMaterial("overlay", ShaderKind::Unlit);
  overlay->MakeTransparent();
  // Queue outranks distance: by distance alone the overlay at z 80 would be drawn before the glass
  // at z 50.
  overlay->renderQueue = RenderQueue::kTransparent + 100;
  // Added as near, far, mid, so neither insertion order nor its reverse gives the expected result.
  const MeshRenderer& near = Add({0, 0, 10}, glass);
  const MeshRenderer& far = Add({0, 0, 50}, glass);
  const MeshRenderer& mid = Add({0.5f, 0, 30}, glass);
  const MeshRenderer& top = Add({0, 0, 80}, overlay);  // farthest, but a later queue
  Add({0, 0, 20}, MakeMaterial("solid"));
  const CameraPass& pass = Pass();
  ASSERT_EQ(pass.transparent.size(), 4u);
  EXPECT_EQ(pass.transparent[0].renderer, &far);
  EXPECT_EQ(pass.transparent[1].renderer, &mid);
  EXPECT_EQ(pass.transparent[2].renderer, &near);
  EXPECT_EQ(pass.transparent[3].renderer, &top);
  EXPECT_EQ(pass.opaque.size(), 1u);
}

TEST_F(RendererPlan, OpaqueDrawsGroupByMaterialNearFirst) {
  // held appears only at the eye, so the draws left after the first three use just a and b.
  auto a = MakeMaterial("a"), b = MakeMaterial("b"), held = MakeMaterial("held");
  Add({0, 0, 40}, a);
  Add({0, 0, 12}, b);
  Add({0, 0, 20}, a);
  Add({0, 0, 60}, b);
  // Whatever sits at the eye comes first, ahead of every material's group.
  for (const MaterialRef& m : {a, b, held}) Add({0, 0, 1.5f}, m);
  const CameraPass& pass = Pass();
  ASSERT_EQ(pass.opaque.size(), 7u);
  for (size_t i = 0; i < 3; ++i) EXPECT_LT(pass.opaque[i].viewDistance, 2.f);
  // Leaves four draws: a at z 20 and 40, b at z 12 and 60.
  const std::vector<DrawItem> rest(pass.opaque.begin() + 3, pass.opaque.end());
  // Each material's draws are contiguous and, within it, nearest first.
  for (size_t i = 1; i < rest.size(); ++i) {
    if (rest[i].material == rest[i - 1].material) {
      EXPECT_LT(rest[i - 1].viewDistance, rest[i].viewDistance);
    }
  }
  // Two materials with a single change between neighbours means each forms one run. Sorting purely
  // by distance would give b, a, a, b, which is two changes.
  int switches = 0;
  for (size_t i = 1; i < rest.size(); ++i) switches += rest[i].material != rest[i - 1].material;
  EXPECT_EQ(switches, 1);
}

TEST_F(RendererPlan, StaticRenderersSharingAMaterialMergeIntoOneDrawPerArea) {
  auto brick = MakeMaterial("brick"), glass = MakeMaterial("glass");
  for (int i = 0; i < 5; ++i) Add({static_cast<float>(i) * 2.f, 0, 20}, brick, true);
  // This glass is never made transparent, so its batch lands in the opaque list and counts among
  // the three draws below.
  for (int i = 0; i < 3; ++i) Add({static_cast<float>(i) * 2.f, 3, 22}, glass, true);
  Add({0, 0, 30}, brick, false);  // moving objects stay on their own
  const CameraPass& pass = Pass();
  EXPECT_EQ(renderer_->stats().staticBatches, 2);
  // One brick batch, one glass batch and the moving brick.
  ASSERT_EQ(pass.opaque.size(), 3u);
  int64_t batchedTriangles = 0;
  // A merged draw stands for several renderers and so has a null renderer pointer; its geometry is
  // found through its mesh handle.
  for (const DrawItem& d : pass.opaque)
    if (!d.renderer) batchedTriangles += renderer_->GetMesh(d.mesh)->triangleCount();
  // Five bricks and three glass boxes at 12 triangles each give 96.
  EXPECT_EQ(batchedTriangles, 8 * 12) << "every static box's triangles end up in a batch";

  // The merged vertices sit where the boxes were: the brick batch spans x -0.5 .. 8.5.
  for (const DrawItem& d : pass.opaque)
    if (!d.renderer && d.material == brick.get()) {
      const Bounds& b = renderer_->GetMesh(d.mesh)->bounds;
      EXPECT_NEAR(b.min.x, -0.5f, 1e-4f);
      EXPECT_NEAR(b.max.x, 8.5f, 1e-4f);
      // The moving brick at z 30 would pull this centre to 25 if it had been merged too.
      EXPECT_NEAR(b.center().z, 20.f, 1e-4f);
    }
}

TEST_F(RendererPlan, StaticBatchesSplitByAreaAndFollowDisabledRenderers) {
  auto brick = MakeMaterial("brick");
  Add({0, 0, 20}, brick, true);
  // The gap is longer than a cell, so the two boxes cannot share one, and it scales with the
  // option. Each box then forms a batch of its own, even though it is alone there.
  MeshRenderer& farBox = Add({0, 0, 20 + renderer_->options().batchCellSize * 1.5f}, brick, true);
  Pass();
  EXPECT_EQ(renderer_->stats().staticBatches, 2) << "far apart: culled separately";
  farBox.gameObject().SetActive(false);
  // The plan must be rebuilt here; the batch made for the first plan still included farBox.
  const CameraPass& pass = Pass();
  EXPECT_EQ(renderer_->stats().staticBatches, 1) << "a hidden static renderer leaves its batch";
  EXPECT_EQ(pass.opaque.size(), 1u);
}

TEST_F(RendererPlan, CullsBehindBeyondFarAndOutsideTheMask) {
  auto m = MakeMaterial("m");
  const MeshRenderer& visible = Add({0, 0, 30}, m);
  Add({0, 0, -30}, m);              // behind
  Add({0, 0, 400}, m);              // beyond the far plane
  Add({200, 0, 30}, m);             // far outside the view cone
  MeshRenderer& hud = Add({0, 0, 40}, m);
  hud.gameObject().layer = 5;
  // Clears bit 5 alone, so layer 5 is hidden from this camera and the other layers stay visible.
  camera_->cullingMask = ~(1u << 5);
  MeshRenderer& shortRange = Add({0, 0, 60}, m);
  // The box is at z 60, inside the far plane but past its own limit of 50.
  shortRange.maxDrawDistance = 50.f;
  const CameraPass& pass = Pass();
  ASSERT_EQ(pass.opaque.size(), 1u);
  EXPECT_EQ(pass.opaque[0].renderer, &visible);
  // Behind, beyond far, outside the cone and past its own limit make four. The box hidden by the
  // layer mask is not counted as culled.
  EXPECT_EQ(renderer_->stats().culledRenderers, 4);

  renderer_->options().culling = false;
  // Six boxes were added and only hud is missing, so the culling option also switches off the
  // maxDrawDistance check.
  EXPECT_EQ(Pass().opaque.size(), 5u) << "with culling off only the layer mask drops draws";
}

TEST_F(RendererPlan, CamerasDrawInDepthOrderAndLightsFollowTheirSwitch) {
  GameObject& skyObj = engine_.CreateObject("sky cam");
  auto& sky = skyObj.AddComponent<Camera>();
  // This camera is created after the fixture's, so the expected order can come only from depth,
  // not from creation.
  sky.depth = -1;
  camera_->clearFlags = CameraClearFlags::Depth;
  GameObject& sunObj = engine_.CreateObject("sun");
  auto& dim = sunObj.AddComponent<Light>(LightType::Directional);
  // The weaker light is created first, so picking the first directional light as the sun would
  // fail the check below.
  dim.intensity = 0.2f;
  auto& bright = engine_.CreateObject("sun2").AddComponent<Light>(LightType::Directional);
  bright.intensity = 1.2f;
  auto& headlight = engine_.CreateObject("head").AddComponent<Light>(LightType::Spot);

  renderer_->BuildPlan();
  ASSERT_EQ(renderer_->plan().passes.size(), 2u);
  EXPECT_EQ(renderer_->plan().passes[0].camera, &sky);
  EXPECT_EQ(renderer_->plan().passes[1].camera, camera_);
  EXPECT_EQ(renderer_->plan().sun, &bright);
  EXPECT_EQ(renderer_->plan().spots.size(), 1u);

  // Two different switches are tried: disabling a single component, and deactivating the whole
  // object that holds one. Both must take effect at the next BuildPlan.
  headlight.SetEnabled(false);
  sky.gameObject().SetActive(false);
  renderer_->BuildPlan();
  EXPECT_TRUE(renderer_->plan().spots.empty());
  EXPECT_EQ(renderer_->plan().passes.size(), 1u);
}

// Each draw carries the lights that reach it, so a building near one street lamp is not
// shaded for all eight.
TEST_F(RendererPlan, EachDrawNamesOnlyTheLightsThatReachIt) {
  GameObject& bike = engine_.CreateObject("bike");
  auto& head = engine_.CreateObject("head", &bike.transform()).AddComponent<Light>(LightType::Spot);
  head.transform().localPosition = {0, 1, 0};
  head.range = 20;
  head.lightsItsParent = false;
  // The lamps reach 6 units. The one at (-10, 3, 30) is about 3.2 from the box at (-9, 0, 30),
  // while the other lamp is over 30 away.
  auto lamp = [&](glm::vec3 at) -> Light& {
    auto& l = engine_.CreateObject("lamp").AddComponent<Light>(LightType::Point);
    l.transform().localPosition = at;
    l.range = 6;
    return l;
  };
  lamp({-10, 3, 30});  // nearer the camera: points[0]
  lamp({10, 3, 60});   // points[1]
  auto m = MakeMaterial("lit");
  const MeshRenderer& inBeam = Add({0, 0, 8}, m);
  const MeshRenderer& byFirst = Add({-9, 0, 30}, m);
  const MeshRenderer& bySecond = Add({9, 0, 60}, m);
  const MeshRenderer& dark = Add({0, 0, 120}, m);
  // Within reach of the first lamp, so its zero mask must come from the shader kind and not from
  // distance.
  const MeshRenderer& unlit = Add({-9.5f, 0, 31}, MakeMaterial("sign", ShaderKind::Unlit));
  // The unit box spans y 0.3 to 1.3 and z -0.3 to 0.7, so the headlight at (0, 1, 0) sits inside
  // it. Only lightsItsParent can keep the light off.
  MeshRenderer& tank = Add({0, 0.8f, 0.2f}, m);  // the lamp's own vehicle, reaching past it
  tank.transform().SetParent(&bike.transform());
  const CameraPass& pass = Pass();
  ASSERT_EQ(renderer_->plan().points.size(), 2u);
  // Returns -1 when the renderer has no draw, so a box that was culled is not mistaken for one
  // with no lights.
  auto maskOf = [&](const MeshRenderer& r) -> int {
    for (const DrawItem& d : pass.opaque)
      if (d.renderer == &r) return d.lightMask;
    return -1;
  };
  EXPECT_EQ(maskOf(inBeam), 1) << "the spot only";
  // The spot took bit 0 and point lights start at bit 4: points[0] gives 16 and points[1] gives
  // 32.
  EXPECT_EQ(maskOf(byFirst), 1 << 4);
  EXPECT_EQ(maskOf(bySecond), 1 << 5);
  EXPECT_EQ(maskOf(dark), 0) << "no light reaches it: the cheap program";
  EXPECT_EQ(maskOf(unlit), 0) << "unlit materials ignore lights";
  EXPECT_EQ(maskOf(tank), 0) << "a lamp that does not light its parent skips its vehicle";
  head.lightsItsParent = true;
  // The flag is read while the plan is built, so the mask changes only after this second build.
  const CameraPass& again = Pass();
  int tankMask = -1;
  for (const DrawItem& d : again.opaque)
    if (d.renderer == &tank) tankMask = d.lightMask;
  EXPECT_EQ(tankMask, 1) << "by default a lamp lights what its parent holds";
}

TEST_F(RendererPlan, HandlesStayValidAcrossReuseAndAdoption) {
  const MeshId a = renderer_->CreateMesh(meshes::Box({2, 2, 2}));
  renderer_->DestroyMesh(a);
  EXPECT_EQ(renderer_->GetMesh(a), nullptr);
  const MeshId b = renderer_->CreateMesh(meshes::Cylinder(1, 2, 6));
  // The handles compare equal, so a stale copy of a now finds the cylinder. Drop handles once
  // their mesh is destroyed.
  EXPECT_EQ(b, a) << "freed slots are reused";
  const TextureId t = renderer_->CreateTexture(Image::Solid(4, 4, 10, 20, 30));
  renderer_->settings().fogColor = Color(0.1f, 0.2f, 0.3f);

  NullRenderer next;
  // Handles issued by the first renderer must find the same mesh and image in the second, and the
  // settings must come along.
  next.AdoptResources(*renderer_);
  ASSERT_NE(next.GetMesh(b), nullptr);
  EXPECT_EQ(next.GetMesh(b)->name, "cylinder");
  ASSERT_NE(next.GetImage(t), nullptr);
  EXPECT_EQ(next.GetImage(t)->width, 4);
  EXPECT_EQ(next.settings().fogColor, Color(0.1f, 0.2f, 0.3f));
}

TEST(RendererFrameTimes, PercentilesCoverTheLastFramesOnly) {
  NullRenderer r;
  for (int i = 0; i < 1000; ++i) r.RecordFrameTime(100.f);  // an old stall, pushed out of the window
  // The 40 ms frame is 150th from the end. To see it and none of the 100 ms frames, the window
  // must hold between 150 and 300 frames.
  for (int i = 0; i < 300; ++i) r.RecordFrameTime(i == 150 ? 40.f : 16.f);
  EXPECT_FLOAT_EQ(r.LastFrameTimeMs(), 16.f);
  EXPECT_FLOAT_EQ(r.FrameTimePercentile(50.f), 16.f);
  EXPECT_FLOAT_EQ(r.FrameTimePercentile(100.f), 40.f);
  // With all 300 frames in the window, 299 of them, about 99.7 percent, took 16 ms.
  EXPECT_FLOAT_EQ(r.FrameTimePercentile(99.f), 16.f) << "one slow frame in 300 is above the 99th percentile";
}

TEST(CanvasBatches, ConsecutiveQuadsShareADrawUntilTextureOrClipChanges) {
  Canvas c;
  // Just a number to the canvas, which has no renderer here to look it up in.
  const TextureId atlas{3};
  c.AddRect({0, 0}, {10, 10}, Color::White(), atlas);
  c.AddRect({10, 0}, {20, 10}, Color::White(), atlas);
  c.AddRect({0, 0}, {5, 5}, Color::White(), atlas, {0, 0}, {1, 1}, ClipRect{0, 0, 50, 50});
  c.AddRect({0, 0}, {5, 5}, Color::White());
  // A quad takes six vertices. The first two quads share a batch of 12; the third brings a clip,
  // and the fourth drops both clip and texture, so each starts its own.
  ASSERT_EQ(c.batches().size(), 3u);
  EXPECT_EQ(c.batches()[0].vertexCount, 12u);
  EXPECT_EQ(c.batches()[1].firstVertex, 12u);
  EXPECT_EQ(c.vertices().size(), 24u);
}

TEST(CanvasBounds, QuadsWhollyOffScreenOrOutsideTheirClipAreDropped) {
  Canvas c;
  // Y grows upwards: the cases call negative y below the screen and y over 50 above it.
  c.SetBounds(100, 50);
  struct Case {
    glm::vec2 min, max;
    // A default ClipRect means no clip at all, not an empty area: the first case uses one and is
    // kept.
    ClipRect clip;
    bool kept;
  };
  const Case cases[] = {
      {{10, 10}, {20, 20}, {}, true},
      {{-30, 10}, {5, 20}, {}, true},      // partly on screen
      {{-30, 10}, {0, 20}, {}, false},     // touches the left edge only
      {{90, 45}, {130, 80}, {}, true},     // over the top right corner
      {{100, 10}, {130, 20}, {}, false},   // right of the screen
      {{10, -40}, {20, -1}, {}, false},    // below
      {{10, 60}, {20, 70}, {}, false},     // above
      {{10, 10}, {20, 20}, {30, 0, 20, 50}, false},  // left of its clip
      {{25, 10}, {35, 20}, {30, 0, 20, 50}, true},   // into its clip
  };
  for (const Case& k : cases) {
    // Clear empties the vertices but keeps the bounds, or the off-screen cases after it would not
    // be dropped.
    c.Clear();
    c.AddRect(k.min, k.max, Color::White(), {}, {0, 0}, {1, 1}, k.clip);
    EXPECT_EQ(c.vertices().size(), k.kept ? 6u : 0u) << k.min.x << "," << k.min.y << " - " << k.max.x << "," << k.max.y;
  }
  // A rotated quad is judged by its corners' box: a diamond poking into the screen stays.
  c.Clear();
  // The corners' box runs from (-10, 10) to (20, 40), which overlaps the 100 by 50 screen although
  // the left corner is outside.
  const glm::vec2 diamond[4] = {{-10, 25}, {5, 10}, {20, 25}, {5, 40}};
  const glm::vec2 uv[4] = {};
  c.AddQuad(diamond, uv, Color::White());
  EXPECT_EQ(c.vertices().size(), 6u);
}

}  // namespace
}  // namespace ls::engine

namespace ls::engine {
namespace {

// Registers itself with the renderer when enabled and counts how often it is asked to draw.
class CountingSource : public Component, public CanvasSource {
 public:
  // The counter belongs to the test, so it can still be read after the component is destroyed.
  explicit CountingSource(int& calls) : calls_(calls) {}
  void OnEnable() override {
    if (Renderer* r = engine().GetSystem<Renderer>()) r->AddCanvasSource(this);
  }
  void DrawCanvas(Canvas& canvas, int w, int h) override {
    ++calls_;
    canvas.AddRect({0, 0}, {static_cast<float>(w), static_cast<float>(h)}, Color::Black());
  }

 private:
  int& calls_;
};

TEST(CanvasSources, SurviveARendererSwapAndLeaveWithTheirObject) {
  Engine engine(1);
  engine.AddSystem(std::make_unique<NullRenderer>());
  int calls = 0;
  GameObject& hud = engine.CreateObject("hud");
  auto& source = hud.AddComponent<CountingSource>(calls);
  // The window replaces the null renderer; the source registered with the old one.
  auto next = std::make_unique<NullRenderer>();
  // The caller now owns the old renderer and must keep it alive until AdoptResources has read from
  // it.
  std::unique_ptr<Renderer> old = engine.RemoveSystem<Renderer>();
  next->AdoptResources(*old);
  old.reset();
  engine.AddSystem(std::move(next));
  // The source is not enabled again after the swap, so this call can reach it only through the
  // registration that was adopted.
  engine.Frame(0.016);
  EXPECT_EQ(calls, 1);
  source.SetEnabled(false);
  engine.Frame(0.016);
  EXPECT_EQ(calls, 1) << "disabled sources draw nothing";
  // The source reference must not be used from here on; the frames that follow run with its object
  // gone.
  engine.Destroy(hud);
  engine.Frame(0.016);
  engine.Frame(0.016);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace ls::engine
