/*
 * Checks how a camera converts between world, viewport and screen points and rays, then its view
 * override and the choice of the main camera. The fixture builds an engine with a 1280 by 720
 * NullRenderer and sets up one camera from each case, so three tests run on every setup in the
 * table. They pick points in the camera's own space and send them through its transform, which
 * keeps the expected values the same for any pose. The last two tests build their own engines.
 */
#include <gtest/gtest.h>

#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/null_renderer.h"

namespace ls::engine {
namespace {

struct CameraCase {
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  glm::vec3 position;
  glm::vec3 eulerDeg;
  float fov;
  bool orthographic;
  // Fractions of the screen, counted from the bottom-left. On 1280 by 720, {0.5, 0.25, 0.5, 0.5}
  // starts at pixel 640, 180 and is 640 wide and 360 high.
  ViewRect rect;
};

class CameraConversions : public testing::TestWithParam<CameraCase> {
 protected:
  void SetUp() override {
    renderer_ = &engine_.AddSystem(std::make_unique<NullRenderer>());
    renderer_->SetScreenSize(1280, 720);
    GameObject& o = engine_.CreateObject("cam");
    const CameraCase& c = GetParam();
    o.transform().localPosition = c.position;
    o.transform().SetLocalEulerAngles(c.eulerDeg);
    cam_ = &o.AddComponent<Camera>();
    cam_->fieldOfView = c.fov;
    cam_->orthographic = c.orthographic;
    cam_->orthographicSize = 6.f;
    cam_->rect = c.rect;
    // Well beyond 60, the greatest depth among the round-trip points.
    cam_->farClipPlane = 500.f;
  }
  // Owns the renderer, the object and its camera. The two pointers below are borrowed and valid
  // only as long as the engine lives.
  Engine engine_{1};
  NullRenderer* renderer_ = nullptr;
  Camera* cam_ = nullptr;
};

TEST_P(CameraConversions, WorldToScreenAndBackIsTheSamePoint) {
  const Transform& t = cam_->transform();
  for (glm::vec3 local : {glm::vec3(0, 0, 10), glm::vec3(3, -2, 25), glm::vec3(-7, 4, 60), glm::vec3(0.5f, 0.2f, 1.5f)}) {
    const glm::vec3 world = t.TransformPoint(local);
    const glm::vec3 screen = cam_->WorldToScreenPoint(world);
    EXPECT_NEAR(screen.z, local.z, 1e-3f) << "z is the distance in front of the camera";
    const glm::vec3 back = cam_->ScreenToWorldPoint(screen);
    // The tolerance grows with depth, since an error in screen position or depth moves a far point
    // more: 0.02 units at depth 10, 0.12 at depth 60.
    EXPECT_NEAR(glm::distance(back, world), 0.f, 2e-3f * local.z) << GetParam().name;
    const glm::vec3 viewport = cam_->WorldToViewportPoint(world);
    EXPECT_NEAR(glm::distance(cam_->ViewportToWorldPoint(viewport), world), 0.f, 2e-3f * local.z);
  }
}

TEST_P(CameraConversions, RightAndUpOfTheCameraLandRightAndUpOnScreen) {
  // Handedness: +x is right and +y is up on screen, with the origin at the bottom-left.
  const Transform& t = cam_->transform();
  const glm::vec3 centre = cam_->WorldToViewportPoint(t.TransformPoint({0, 0, 20}));
  EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
  EXPECT_NEAR(centre.y, 0.5f, 1e-4f);
  const glm::vec3 right = cam_->WorldToViewportPoint(t.TransformPoint({2, 0, 20}));
  const glm::vec3 up = cam_->WorldToViewportPoint(t.TransformPoint({0, 2, 20}));
  EXPECT_GT(right.x, 0.5f);
  EXPECT_NEAR(right.y, 0.5f, 1e-4f);
  EXPECT_GT(up.y, 0.5f);
  // x and y are the corner, z and w the width and height. In the sub_viewport case the centre
  // falls at 640 + 320 = 960 and 180 + 180 = 360.
  const glm::vec4 px = cam_->pixelRect();
  const glm::vec3 screenCentre = cam_->ViewportToScreenPoint(centre);
  EXPECT_NEAR(screenCentre.x, px.x + px.z * 0.5f, 1e-2f) << "screen points are offset by the viewport";
  EXPECT_NEAR(screenCentre.y, px.y + px.w * 0.5f, 1e-2f);
}

TEST_P(CameraConversions, RayThroughTheViewportCentreRunsAlongForward) {
  const Ray ray = cam_->ViewportPointToRay({0.5f, 0.5f});
  EXPECT_NEAR(glm::dot(ray.direction, cam_->transform().forward()), 1.f, 1e-4f);
  // An off-centre point goes from viewport to screen to ray, and a point 30 units along that ray
  // must land where it began. An upside-down y would come back as 0.25 instead of 0.75.
  const glm::vec2 pixel = glm::vec2(cam_->ViewportToScreenPoint({0.25f, 0.75f, 0}));
  const Ray off = cam_->ScreenPointToRay(pixel);
  const glm::vec3 hit = cam_->WorldToViewportPoint(off.GetPoint(30.f));
  EXPECT_NEAR(hit.x, 0.25f, 1e-3f);
  EXPECT_NEAR(hit.y, 0.75f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Setups, CameraConversions,
    testing::Values(CameraCase{"ahead", {0, 1.5f, 0}, {0, 0, 0}, 60, false, {}},
                    CameraCase{"pitched_yawed_rolled", {3, 2, -5}, {12, 35, 8}, 75, false, {}},
                    CameraCase{"sub_viewport", {0, 1, 0}, {0, -20, 0}, 45, false, {0.5f, 0.25f, 0.5f, 0.5f}},
                    CameraCase{"orthographic", {0, 0, -10}, {0, 0, 0}, 60, true, {}}),
    [](const testing::TestParamInfo<CameraCase>& i) { return i.param.name; });

TEST(CameraViewOverride, ShakesTheViewWithoutMovingTheTransform) {
  Engine engine(1);
  engine.AddSystem(std::make_unique<NullRenderer>());
  GameObject& o = engine.CreateObject("cam");
  auto& cam = o.AddComponent<Camera>();
  const glm::vec3 target(0, 0, 20);
  const glm::vec3 before = cam.WorldToViewportPoint(target);
  // Like the ride camera's shake: translate by -shake, then the usual flip, then world-to-local.
  const glm::vec3 shake(0.5f, 0, 0);
  // Read from right to left: a world point goes into camera space, has its z negated because view
  // space looks along -z, and is then shifted. With the object at the origin, the target (0, 0,
  // 20) becomes (0, 0, -20) and then (-0.5, 0, -20).
  cam.SetWorldToCameraMatrix(glm::translate(glm::mat4(1.f), -shake) * glm::scale(glm::mat4(1.f), {1, 1, -1}) *
                             o.transform().WorldToLocal());
  const glm::vec3 shaken = cam.WorldToViewportPoint(target);
  EXPECT_LT(shaken.x, before.x) << "the camera moved right, so the world slides left";
  // The override changes the view matrix alone, so the reset below can return to the view given by
  // the transform.
  EXPECT_EQ(o.transform().position(), glm::vec3(0));
  cam.ResetWorldToCameraMatrix();
  EXPECT_NEAR(cam.WorldToViewportPoint(target).x, before.x, 1e-6f);
}

TEST(CameraMain, PrefersTheEnabledCameraTaggedMainCamera) {
  Engine engine(1);
  engine.AddSystem(std::make_unique<NullRenderer>());
  GameObject& sky = engine.CreateObject("sky");
  auto& skyCam = sky.AddComponent<Camera>();
  GameObject& mainObj = engine.CreateObject("main");
  // The sky camera was created first, so it is the tag and not the order of creation that makes
  // the other one win.
  mainObj.tag = "MainCamera";
  auto& mainCam = mainObj.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &mainCam);
  // Disabling the tagged camera takes it out of the choice, and the enabled one without the tag is
  // used in its place.
  mainCam.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &skyCam);
}

}  // namespace
}  // namespace ls::engine
