#include "world/camera_mover.h"

#include <algorithm>
#include <cmath>

#include "bike/bike_links.h"
#include "bike/input_controller.h"
#include "bike/motor_mover.h"
#include "core/records.h"
#include "engine/core/engine.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "world/camera_shaker.h"

namespace ls {
namespace {
CameraMover* gMover = nullptr;
}  // namespace

void CameraMover::OnEnable() {
  gMover = this;
  BikeLinks::cameraPush = [] { gMover->Push(); };
  BikeLinks::cameraReset = [] { gMover->Reset(); };
}

void CameraMover::OnDisable() {
  if (gMover != this) return;
  gMover = nullptr;
  BikeLinks::cameraPush = BikeLinks::cameraReset = nullptr;
}

float CameraMover::Towards(float value, float target, float rate) { return value + (target - value) * std::min(rate, 1.f); }

void CameraMover::Start() {
  motorMover = gameObject().GetComponent<MotorMover>();
  if (engine::Camera* c = engine::Camera::main()) {
    camera_ = c;
    cameraTrans = &c->transform();
  }
  if (!parentTrans) parentTrans = transform().FindDeep("CameraAnchor");
  if (motorMover) {
    wheelieHeightCoeff = motorMover->wheelieCamHeightCoeff;
    wheelieStrafeCoeff = motorMover->wheelieCamStrafeCoeff;
  }
  // The head is loose: it leaves the bike and waits far behind the start.
  if (engine::Transform* h = transform().FindDeep("Head")) headObj = &h->gameObject();
  if (!headObj) headObj = engine().FindWithTag("Head");
  if (headObj) {
    headTrans = &headObj->transform();
    headTrans->SetParent(nullptr);
    headRigid = headObj->GetComponent<engine::RigidBody>();
    if (!headRigid) {
      headRigid = &headObj->AddComponent<engine::RigidBody>();
      headRigid->mass = 80;
      headRigid->radius = 0.15f;
      headRigid->drag = 0.3f;
      headRigid->angularDrag = 0.8f;
    }
    headRigid->isKinematic = true;
    headTrans->SetPosition({0, 5, -1000});
    headTrans->localRotation = glm::quat(1, 0, 0, 0);
  }
  input_ = engine().FindObjectOfType<InputController>();
}

void CameraMover::LateUpdate() {
  if (!cameraTrans || !camera_ || !motorMover) return;
  const float dt = engine::Time::deltaTime();
  const bool riding = GameStateManager::IsRidingOn(motorMover->isCrashed);
  if (!riding) {
    camera_->fieldOfView = Towards(camera_->fieldOfView, 60, 10 * dt);
    return;
  }
  const float kmh = motorMover->GetSpeedKmh();
  const float dip = std::min(GameStateManager::braking * kmh * 0.00001f, 0.15f);
  const bool brake = input_ && input_->brakePressed;
  if (motorMover->wheelieState == WheelieState::Preparing)
    forwardDistance = Towards(forwardDistance, 0.06f, 3 * dt);
  else if (brake)
    forwardDistance = Towards(forwardDistance, dip, 4.5f * dt);
  else
    forwardDistance = Towards(forwardDistance, 0, 0.5f * dt);

  camera_->fieldOfView = std::clamp(60 + 0.0333f * motorMover->curSpeed, 60.f, 70.f);
  const float f = forwardDistance + (camera_->fieldOfView - 60) / 120;

  float s = std::clamp(motorMover->curStrafe, -0.18f, 0.18f);
  if (motorMover->wheelieState == WheelieState::Wheeling) {
    const float w = motorMover->curWheelieValue * wheelieStrafeCoeff;
    s = motorMover->isWheelingRight ? std::max(s, w) : std::min(s, -w);
  }
  if (motorMover->wheelieState != WheelieState::Preparing) {
    const float rate = motorMover->wheelieState == WheelieState::Wheeling ? 6 : 2;
    wheelieHeightTarget = Towards(wheelieHeightTarget, motorMover->curWheelieValue * wheelieHeightCoeff, rate * dt);
  } else {
    wheelieHeightTarget = Towards(wheelieHeightTarget, -0.1f, 3 * dt);
  }
  const float x = Towards(oldStrafeX, s + currentLookAngle * 0.004f, strafeDamping * dt);

  const engine::Transform& anchor = parentTrans ? *parentTrans : transform();
  const glm::quat blended =
      glm::normalize(glm::lerp(cameraTrans->rotation(), anchor.rotation(), std::min(strafeDamping * dt, 1.f)));
  currentLookAngle = Towards(currentLookAngle, targetLookAngle, 4 * dt);
  glm::vec3 euler = engine::EulerFromQuat(blended);
  euler.y = currentLookAngle;
  cameraTrans->SetRotation(engine::QuatFromEuler(euler));
  const glm::vec3 a = anchor.position();
  cameraTrans->SetPosition({a.x + x, a.y + wheelieHeightTarget, a.z + f});
  oldStrafeX = x;
  if (audioManagerTrans && GameStateManager::gameState == GameState::Running)
    audioManagerTrans->localPosition = cameraTrans->localPosition;
}

void CameraMover::Push() {
  isPushed_ = true;
  if (!cameraTrans || !headTrans || !headRigid || !motorMover) return;
  headTrans->SetPosition(cameraTrans->position());
  headTrans->SetRotation(cameraTrans->rotation());
  headRigid->isKinematic = false;
  headRigid->velocity = glm::vec3(0);
  headRigid->angularVelocity = glm::vec3(0);
  cameraTrans->SetParent(headTrans);
  const float h = motorMover->GetHorizontal();
  const float m = std::clamp(motorMover->GetSpeedKmh() * 200, 10000.f, 25000.f);
  const glm::vec3 dir = glm::normalize(glm::vec3(h * 0.2f, 0.8f, 1));
  const glm::vec3 at = cameraTrans->position() - glm::vec3(-h, 0.5f, 2) - engine().random().InsideUnitSphere() * 0.5f;
  headRigid->AddForceAtPosition(dir * m, at);
}

void CameraMover::Reset() {
  isPushed_ = false;
  if (!cameraTrans) return;
  cameraTrans->SetParent(nullptr);
  const engine::Transform& anchor = parentTrans ? *parentTrans : transform();
  cameraTrans->SetPosition(anchor.position());
  cameraTrans->SetRotation(anchor.rotation());
  if (headTrans) {
    headTrans->SetPosition({0, 5, -1000});
    headTrans->localRotation = glm::quat(1, 0, 0, 0);
  }
  if (headRigid) {
    headRigid->isKinematic = true;
    headRigid->velocity = headRigid->angularVelocity = glm::vec3(0);
  }
}

}  // namespace ls
