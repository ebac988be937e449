// The ride camera: field of view, braking dip, look-around, crash push and reset.
#include <gtest/gtest.h>

#include "bike/input_controller.h"
#include "engine/render/camera.h"
#include "support/scene_ride.h"
#include "world/camera_mover.h"
#include "world/camera_shaker.h"
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace ls::test {
namespace {

// Drives the ride camera through a started ride and checks what it shows in numbers: the width of
// the view, the head's offset and angle, the camera's parent, position and view matrix. SetUp
// starts the ride, switches the bike component off and keeps pointers to the camera mover and the
// main camera. A test then writes speed, brake or crash state straight into the bike or the input,
// steps the runner for some frames or seconds, and reads the result. Stepping has to come between
// the two, because the camera follows the bike over frames.
class RideCamera : public SceneRide {
 protected:
  void SetUp() override {
    SceneRide::SetUp();
    Start();
    bike->SetEnabled(false);
    mover = bike->gameObject().GetComponent<CameraMover>();
    cam = engine::Camera::main();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use both pointers
    // without checking them again.
    ASSERT_NE(mover, nullptr);
    ASSERT_NE(cam, nullptr);
  }
  CameraMover* mover = nullptr;
  engine::Camera* cam = nullptr;
};

TEST_F(RideCamera, FieldOfViewWidensWithSpeedBetween60And70) {
  SetBikeSpeedKmh(0);
  runner->StepFrames(2);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 60);
  bike->curSpeed = 120;  // 300 km/h
  runner->StepFrames(2);
  EXPECT_NEAR(cam->fieldOfView, 64, 0.01);
  // At 2.5 km/h to the unit this is 2500 km/h, far beyond the range of the widening, so only a
  // hard limit can give exactly 70.
  bike->curSpeed = 1000;
  runner->StepFrames(2);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 70) << "never wider than 70";
}

TEST_F(RideCamera, BrakingDipsTowardsItsCap) {
  InputController* in = engine->FindObjectOfType<InputController>();
  ASSERT_NE(in, nullptr);
  in->SetEnabled(false);  // hold the brake flag as set
  in->brakePressed = true;
  SetBikeSpeedKmh(100);
  runner->StepSeconds(3);
  EXPECT_NEAR(mover->forwardDistance, 0.1f, 0.005f);
  // The brake is still held, so the dip moves on from 0.1 instead of starting afresh; the cap
  // itself grows with speed, 0.1 at 100 km/h and 0.15 at 200.
  SetBikeSpeedKmh(200);
  runner->StepSeconds(3);
  EXPECT_NEAR(mover->forwardDistance, 0.15f, 0.005f);
}

TEST_F(RideCamera, LookLeftTurnsTheViewAndComesBack) {
  mover->LookLeft();
  runner->StepSeconds(1.2);
  EXPECT_NEAR(mover->currentLookAngle, -45, 1.0);
  EXPECT_NEAR(mover->oldStrafeX, -0.18f, 0.02f);
  mover->LookForward();
  runner->StepSeconds(1.5);
  EXPECT_NEAR(mover->currentLookAngle, 0, 0.5);
}

TEST_F(RideCamera, CrashThrowsTheHeadAndResetPutsTheCameraBack) {
  SetBikeSpeedKmh(120);
  runner->StepFrames(3);
  bike->Crash();
  ASSERT_TRUE(mover->isPushed());
  ASSERT_NE(mover->headTrans, nullptr);
  EXPECT_EQ(cam->transform().parent(), mover->headTrans);
  // Copied by value, since the head moves during the second that follows.
  const glm::vec3 before = mover->headTrans->position();
  runner->StepSeconds(1);
  EXPECT_GT(mover->headTrans->position().z, before.z) << "thrown forward";
  bike->ResetMotor(false);
  EXPECT_EQ(cam->transform().parent(), nullptr);
  EXPECT_EQ(mover->headTrans->position(), glm::vec3(0, 5, -1000));
}

// The view drawn is shaken from where the camera stands in that same frame.
TEST_F(RideCamera, ShakeIsAppliedToTheViewOfTheFrameDrawn) {
  traffic->SetEnabled(false);
  bike->SetEnabled(true);
  SetBikeSpeedKmh(138);
  const CameraShaker* shaker = cam->gameObject().GetComponent<CameraShaker>();
  ASSERT_NE(shaker, nullptr);
  for (int frame = 0; frame < 50; ++frame) {
    runner->StepFrames(1);
    // Read from right to left: the world point goes into the camera's space, z is flipped because
    // the camera looks along +Z while the view looks along -Z, then the shake turns and shifts it.
    // A point 10 ahead thus lands at -10 before the shake. The shaker is read after the frame is
    // stepped, so both sides describe the same frame.
    const glm::mat4 expected = glm::translate(glm::mat4(1.f), -shaker->shakePosition) *
                               glm::mat4_cast(shaker->shakeRotation) *
                               glm::scale(glm::mat4(1.f), glm::vec3(1, 1, -1)) * cam->transform().WorldToLocal();
    const glm::mat4 view = cam->worldToCameraMatrix();
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) ASSERT_NEAR(view[c][r], expected[c][r], 1e-3) << "frame " << frame;
  }
}

// A full wheelie lifts the view a hand's breadth; the road stays in sight.
TEST_F(RideCamera, WheelieLiftsTheViewALittle) {
  traffic->SetEnabled(false);
  bike->SetEnabled(true);
  SetBikeSpeedKmh(120);
  runner->StepFrames(5);
  const float rest = cam->transform().position().y;
  bike->wheelieState = WheelieState::Charged;
  bike->curWheelieCharge = 1;
  bike->StartWheelie();
  // Starting from the resting height and from level, only a rise and an upward look are measured;
  // sinking or looking down leaves both values alone.
  float highest = rest, steepest = 0;
  for (int frame = 0; frame < 250; ++frame) {
    runner->StepFrames(1);
    highest = std::max(highest, cam->transform().position().y);
    const glm::vec3 forward = cam->transform().rotation() * glm::vec3(0, 0, 1);
    // Rounding can push the y of a unit vector just past 1, where asin gives NaN. std::max would
    // then keep the old value and the steepest frame would go unnoticed, hence the clamp.
    steepest = std::max(steepest, glm::degrees(std::asin(std::clamp(forward.y, -1.f, 1.f))));
  }
  // Without this check the two limits below would also pass for a wheelie that never happened.
  EXPECT_GT(bike->maxWheelieValue, 30) << "the wheelie rose";
  EXPECT_LT(highest - rest, 0.35f);
  EXPECT_LT(steepest, 25) << "looking up, not at the sky";
}

// Thrown by a crash into a vehicle ahead, the view never ends inside it or below the road.
TEST_F(RideCamera, ThrownHeadStaysOutsideEveryVehicle) {
  WarmUp();
  ClearTraffic();
  traffic->SetEnabled(false);
  SetBikeSpeedKmh(150);
  runner->StepFrames(3);
  // A bus or a truck standing in the bike's lane, its back a little ahead of the eyes.
  const std::vector<float>& lanes = traffic->GetTrafficSegment().lanes;
  // Linear search for the lane nearest to the bike; on a tie the lower index stays.
  int lane = 0;
  for (int i = 0; i < static_cast<int>(lanes.size()); ++i)
    if (std::fabs(lanes[i] - bike->GetPosX()) < std::fabs(lanes[lane] - bike->GetPosX())) lane = i;
  const float eyeZ = cam->transform().position().z;
  for (int pool = 0; pool < static_cast<int>(traffic->trafficVehicles.size()); ++pool) {
    TrafficMover& tm = Vehicle(pool, lane, eyeZ + 30, 0);
    if (tm.frontLength > 4) {
      // With the eye at z 100 and a frontLength of 5, the origin goes to 106.2, which leaves the
      // near end 1.2 ahead of the eye.
      tm.transform().localPosition.z = eyeZ + 1.2f + tm.frontLength;
      break;
    }
    tm.Deactivate(true);
  }
  bike->Crash();
  ASSERT_TRUE(mover->isPushed());
  for (int frame = 0; frame < 200; ++frame) {
    runner->StepFrames(1);
    const glm::vec3 eye = cam->transform().position();
    ASSERT_GT(eye.y, 0.1f) << "frame " << frame;
    for (const TrafficVehicle& v : traffic->trafficVehicles) {
      if (!v.trafficMover->isActive) continue;
      const engine::Collider::WorldBox box = v.collider->ComputeWorldBox();
      bool inside = true;
      // The offset from the box's centre is projected on its three axes, so a turned box works
      // too. The eye is inside only if it is within the half size on all three; being outside on
      // one is enough, and a point exactly on a face counts as outside.
      for (int i = 0; i < 3; ++i) inside &= std::fabs(glm::dot(eye - box.center, box.axis[i])) < box.half[i];
      ASSERT_FALSE(inside) << "frame " << frame << " inside " << v.obj->name;
    }
  }
}

}  // namespace
}  // namespace ls::test
