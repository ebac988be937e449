// The ride camera: field of view, braking dip, look-around, crash push and reset.
#include <gtest/gtest.h>

#include "bike/input_controller.h"
#include "engine/render/camera.h"
#include "support/scene_ride.h"
#include "world/camera_mover.h"

namespace ls::test {
namespace {

class RideCamera : public SceneRide {
 protected:
  void SetUp() override {
    SceneRide::SetUp();
    Start();
    bike->SetEnabled(false);
    mover = bike->gameObject().GetComponent<CameraMover>();
    cam = engine::Camera::main();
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
  const glm::vec3 before = mover->headTrans->position();
  runner->StepSeconds(1);
  EXPECT_GT(mover->headTrans->position().z, before.z) << "thrown forward";
  bike->ResetMotor(false);
  EXPECT_EQ(cam->transform().parent(), nullptr);
  EXPECT_EQ(mover->headTrans->position(), glm::vec3(0, 5, -1000));
}

}  // namespace
}  // namespace ls::test
