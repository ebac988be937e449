/*
 * Places the main camera for the ride and hands it to a loose head body in a crash. Start collects
 * the camera, the anchor, the head and the shaker; LateUpdate then either follows the anchor or,
 * once Push has thrown the head, keeps that head out of the traffic. The bike reaches Push and
 * Reset through the hooks in BikeLinks. The shaker comes last in each frame because it builds the
 * view matrix from the transform set here.
 */
#include "world/camera_mover.h"

#include <algorithm>
#include <cmath>

#include "bike/bike_links.h"
#include "bike/input_controller.h"
#include "bike/motor_mover.h"
#include "core/records.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "traffic/traffic_manager.h"
#include "world/camera_shaker.h"

namespace ls {
namespace {
// The hooks capture nothing and find the mover through this pointer, so the two must be set and
// cleared together.
CameraMover* gMover = nullptr;
}  // namespace

void CameraMover::OnEnable() {
  gMover = this;
  BikeLinks::cameraPush = [] { gMover->Push(); };
  BikeLinks::cameraReset = [] { gMover->Reset(); };
}

void CameraMover::OnDisable() {
  // If another mover has been enabled since, the hooks belong to it and must stay.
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
    shaker_ = c->gameObject().GetComponent<CameraShaker>();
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
    // Detached, so the bike's movement no longer carries the head along.
    headTrans->SetParent(nullptr);
    headRigid = headObj->GetComponent<engine::RigidBody>();
    if (!headRigid) {
      headRigid = &headObj->AddComponent<engine::RigidBody>();
      headRigid->mass = 80;
      headRigid->radius = 0.15f;
      headRigid->drag = 0.3f;
      headRigid->angularDrag = 0.8f;
    }
    // Kinematic until Push, so that the parked head does not fall.
    headRigid->isKinematic = true;
    headTrans->SetPosition({0, 5, -1000});
    headTrans->localRotation = glm::quat(1, 0, 0, 0);
  }
  input_ = engine().FindObjectOfType<InputController>();
}

void CameraMover::LateUpdate() {
  if (!cameraTrans || !camera_ || !motorMover) return;
  const float dt = engine::Time::deltaTime();
  if (GameStateManager::IsRidingOn(motorMover->isCrashed)) {
    Follow(dt);
  } else {
    // Off the ride the view eases back to 60 degrees, undoing the widening that came with speed.
    camera_->fieldOfView = Towards(camera_->fieldOfView, 60, 10 * dt);
    if (isPushed_) KeepHeadOutOfVehicles();
  }
  if (shaker_) shaker_->ApplyToCamera();
}

// Treats the head as a point and each vehicle as an oriented box grown by the margin. The point is
// inside only if it is within the box on all three axes, and it leaves along the axis with the
// least depth. Corrections build up in p, so later vehicles are tested against the moved point.
void CameraMover::KeepHeadOutOfVehicles() {
  if (!headTrans || TrafficManager::IsDestroyed()) return;
  // The view rides on the head: keep the whole near plane out of every vehicle body.
  const float margin = std::max(headRigid ? headRigid->radius : 0.f, camera_->nearClipPlane * 1.6f);
  glm::vec3 p = headTrans->position();
  bool moved = false;
  for (const TrafficVehicle& v : TrafficManager::Instance().trafficVehicles) {
    if (!v.collider || !v.obj || !v.obj->activeInHierarchy() || v.collider->isTrigger) continue;
    const engine::Collider::WorldBox box = v.collider->ComputeWorldBox();
    glm::vec3 local;
    float least = 0;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
      local[i] = glm::dot(p - box.center, box.axis[i]);
      // With a half size of 1, a margin of 0.2 and local = 0.9 the depth is 0.3, and the push
      // below moves the point to 1.2.
      const float depth = box.half[i] + margin - std::fabs(local[i]);
      if (depth <= 0) {
        axis = -1;
        break;
      }
      // Out through the nearest face; the roof wins a tie, so the head settles on top.
      if (axis < 0 || depth < least || (i == 1 && depth <= least + 1e-4f)) {
        least = depth;
        axis = i;
      }
    }
    if (axis < 0) continue;
    // On the vertical axis the way out is up even from below the centre, so the head is not
    // pressed into the road.
    const float side = local[axis] >= 0 || axis == 1 ? 1.f : -1.f;
    p += box.axis[axis] * (side * (box.half[axis] + margin) - local[axis]);
    if (headRigid) {
      // A negative value means moving into the box. Only that part of the velocity is removed, so
      // the head can still slide along the face.
      const float into = glm::dot(headRigid->velocity, box.axis[axis]) * side;
      if (into < 0) headRigid->velocity -= box.axis[axis] * (into * side);
    }
    moved = true;
  }
  if (moved) headTrans->SetPosition(p);
}

void CameraMover::Follow(float dt) {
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
  // The wider view also moves the camera forward, by up to 10 / 120 = 0.083 at 70 degrees.
  const float f = forwardDistance + (camera_->fieldOfView - 60) / 120;

  float s = std::clamp(motorMover->curStrafe, -0.18f, 0.18f);
  if (motorMover->wheelieState == WheelieState::Wheeling) {
    const float w = motorMover->curWheelieValue * wheelieStrafeCoeff;
    // The wheelie sets a least sideways offset toward its side; a stronger strafe the same way is
    // kept.
    s = motorMover->isWheelingRight ? std::max(s, w) : std::min(s, -w);
  }
  if (motorMover->wheelieState != WheelieState::Preparing) {
    const float rate = motorMover->wheelieState == WheelieState::Wheeling ? 6 : 2;
    wheelieHeightTarget = Towards(wheelieHeightTarget, motorMover->curWheelieValue * wheelieHeightCoeff, rate * dt);
  } else {
    wheelieHeightTarget = Towards(wheelieHeightTarget, -0.1f, 3 * dt);
  }
  // Looking aside also shifts the camera: 45 degrees add 0.18, as much as the largest strafe. The
  // value is relative to the anchor and carried over in oldStrafeX, so the easing does not lag
  // behind the bike's own movement.
  const float x = Towards(oldStrafeX, s + currentLookAngle * 0.004f, strafeDamping * dt);

  const engine::Transform& anchor = parentTrans ? *parentTrans : transform();
  const glm::quat blended =
      glm::normalize(glm::lerp(cameraTrans->rotation(), anchor.rotation(), std::min(strafeDamping * dt, 1.f)));
  currentLookAngle = Towards(currentLookAngle, targetLookAngle, 4 * dt);
  glm::vec3 euler = engine::EulerFromQuat(blended);
  // Pitch and roll come from the blend toward the anchor, but yaw is replaced by the look angle,
  // so the bike's own yaw does not turn the view.
  euler.y = currentLookAngle;
  cameraTrans->SetRotation(engine::QuatFromEuler(euler));
  const glm::vec3 a = anchor.position();
  // The offsets are added along the world axes, whatever the lean of the anchor.
  cameraTrans->SetPosition({a.x + x, a.y + wheelieHeightTarget, a.z + f});
  oldStrafeX = x;
  if (audioManagerTrans && GameStateManager::gameState == GameState::Running)
    audioManagerTrans->localPosition = cameraTrans->localPosition;
}

void CameraMover::Push() {
  isPushed_ = true;
  if (!cameraTrans || !headTrans || !headRigid || !motorMover) return;
  // The head takes the camera's pose before the camera becomes its child, so both start the throw
  // from the same place.
  headTrans->SetPosition(cameraTrans->position());
  headTrans->SetRotation(cameraTrans->rotation());
  // Must come before the force below, which a kinematic body would not respond to.
  headRigid->isKinematic = false;
  headRigid->velocity = glm::vec3(0);
  headRigid->angularVelocity = glm::vec3(0);
  cameraTrans->SetParent(headTrans);
  const float h = motorMover->GetHorizontal();
  // The force grows with speed within limits: 10000 up to 50 km/h, 20000 at 100, and 25000 from
  // 125.
  const float m = std::clamp(motorMover->GetSpeedKmh() * 200, 10000.f, 25000.f);
  const glm::vec3 dir = glm::normalize(glm::vec3(h * 0.2f, 0.8f, 1));
  // The force acts behind and below the camera with some random scatter, so the head tumbles as
  // well as flies.
  const glm::vec3 at = cameraTrans->position() - glm::vec3(-h, 0.5f, 2) - engine().random().InsideUnitSphere() * 0.5f;
  headRigid->AddForceAtPosition(dir * m, at);
}

void CameraMover::Reset() {
  isPushed_ = false;
  if (!cameraTrans) return;
  // The camera is released before the head is parked, otherwise it would be carried away with it.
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
