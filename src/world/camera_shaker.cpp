/*
 * Shakes the camera, slides the menu camera between three positions and circles a camera around a
 * target. The shaker eases its strength toward target values, turns a running phase into a small
 * offset and rotation, and puts them into the view matrix alone, so the camera's transform stays
 * clean for the code that moves it. The bike drives it through hooks in BikeLinks. The tweener
 * holds back requests made before its first Update, and the circling camera works out its pose
 * anew in each LateUpdate.
 */
#include "world/camera_shaker.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "bike/bike_links.h"
#include "core/records.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "world/camera_mover.h"

namespace ls {
namespace {
// The bike reaches the ride's one shaker through its links.
CameraShaker* gShaker = nullptr;
}  // namespace

void CameraShaker::OnEnable() {
  gShaker = this;
  BikeLinks::shakeWithSpeed = [](float v) { gShaker->ShakeWithSpeed(v); };
  BikeLinks::crashWithSpeed = [](float v) { gShaker->CrashWithSpeed(v); };
  BikeLinks::fallShake = [](float v) { gShaker->FallShake(v); };
}

void CameraShaker::OnDisable() {
  // A shaker enabled later owns the hooks by now, so they are left alone.
  if (gShaker != this) return;
  gShaker = nullptr;
  BikeLinks::shakeWithSpeed = BikeLinks::crashWithSpeed = BikeLinks::fallShake = nullptr;
}

// Sets targets only, so the steady riding shake fades in. At speed 100 the offset settles at
// 0.0005.
void CameraShaker::ShakeWithSpeed(float speed) {
  targetRotationAmount = 0.02f;
  targetShakeAmount = speed * 0.000005f;
  targetSpeed = speed + 20;
}

// Writes the current values instead of the targets, so the jolt is immediate and then decays to
// the riding shake. At speed 100 the offset starts at 0.05, a hundred times the riding value.
void CameraShaker::CrashWithSpeed(float speed) {
  curRotationAmount = 0.2f;
  curShakeAmount = speed * 0.0005f;
  curSpeed = speed + 20;
}

void CameraShaker::FallShake(float fallStrength) {
  curRotationAmount = 0.1f;
  curShakeAmount = fallStrength * 0.0005f;
  curSpeed = fallStrength * 0.001f;
}

void CameraShaker::Start() {
  cam = gameObject().GetComponent<engine::Camera>();
  if (cam) camTrans = &cam->transform();
  if (skyCamera) skyCamTrans = &skyCamera->transform();
}

// Can run more than once in a frame, since the matrix is rebuilt from the transform and the stored
// shake and nothing accumulates. CameraMover calls it again after moving the camera, so the view
// does not lag behind.
void CameraShaker::ApplyToCamera() {
  if (!cam) return;
  if (skyCamera && skyCamTrans) {
    skyCamTrans->SetRotation(camTrans->rotation());
    skyCamera->fieldOfView = cam->fieldOfView;
  }
  // Read from right to left: world to camera space, z flipped because the view looks along
  // negative z, then the shake rotation and offset.
  const glm::mat4 view = glm::translate(glm::mat4(1.f), -shakePosition) * glm::mat4_cast(shakeRotation) *
                         glm::scale(glm::mat4(1.f), glm::vec3(1, 1, -1)) * camTrans->WorldToLocal();
  cam->SetWorldToCameraMatrix(view);
}

void CameraShaker::LateUpdate() {
  if (!cam) return;
  const float dt = engine::Time::deltaTime();
  // With zero targets the shake dies away after the finish instead of stopping dead.
  if (GameStateManager::gameState == GameState::Finished) targetShakeAmount = targetRotationAmount = 0;
  curShakeAmount = CameraMover::Towards(curShakeAmount, targetShakeAmount, damping * dt);
  curRotationAmount = CameraMover::Towards(curRotationAmount, targetRotationAmount, damping * dt);
  curSpeed = CameraMover::Towards(curSpeed, targetSpeed, damping * dt);
  timer += dt * curSpeed;
  const float t = timer;
  shakePosition = glm::vec3(mod1 * std::sin(t), mod2 * std::cos(t), mod3 * std::sin(t)) * curShakeAmount;
  shakeRotation = glm::normalize(
      engine::QuatFromEuler(glm::vec3(mod1 * std::cos(t), mod2 * std::sin(t), mod3 * std::cos(t)) * curRotationAmount));
  ApplyToCamera();
  // After each full turn of the phase the signs are drawn again to vary the path. A sign is
  // positive only when its component exceeds 0.5, which happens about one time in six.
  if (timer > 6.2831853f) {
    timer = 0;
    seed = engine().random().InsideUnitSphere();
    mod1 = seed.x > 0.5f ? 1.f : -1.f;
    mod2 = seed.y > 0.5f ? 1.f : -1.f;
    mod3 = seed.z > 0.5f ? 1.f : -1.f;
  }
}

// Before the first Update trans is not set, so the request is stored and Update starts it. The
// delay and block values are shared by all three moves, so the last early request decides them.
void CameraTweener::MoveToClose(float delay, bool block) {
  if (!isInitialied) {
    toBeMovedToClose = true;
    toBeDelay = delay;
    toBeBlockButtons = block;
    return;
  }
  MoveTo(closePosition, delay, block);
}
void CameraTweener::MoveToNormal(float delay, bool block) {
  if (!isInitialied) {
    toBeMovedToNormal = true;
    toBeDelay = delay;
    toBeBlockButtons = block;
    return;
  }
  MoveTo(normalPosition, delay, block);
}
void CameraTweener::MoveToFar(float delay, bool block) {
  if (!isInitialied) {
    toBeMovedToFar = true;
    toBeDelay = delay;
    toBeBlockButtons = block;
    return;
  }
  MoveTo(farPosition, delay, block);
}

void CameraTweener::MoveTo(const glm::vec3& to, float delay, bool block) {
  if (block) MenuGlobals::BlockButtons();
  // An older move is ended first, or two tweens would pull the same transform to different places.
  engine().tweens().KillAllOf(&gameObject());
  engine::TweenOptions o;
  o.delaySeconds = delay;
  o.ease = engine::Ease::InOutQuad;
  // In slowed or paused game time the move runs on real time, so it still finishes.
  o.realTime = engine::Time::timeScale() <= 0.9f;
  engine().tweens().MoveLocal(*trans, to, MenuGlobals::animationDuration, o);
}

void CameraTweener::Update() {
  if (isInitialied) return;
  trans = &transform();
  trans->localPosition = farPosition;
  isInitialied = true;
  // If several moves were requested early, close wins over normal and normal over far.
  if (toBeMovedToClose)
    MoveTo(closePosition, toBeDelay, toBeBlockButtons);
  else if (toBeMovedToNormal)
    MoveTo(normalPosition, toBeDelay, toBeBlockButtons);
  else if (toBeMovedToFar)
    MoveTo(farPosition, toBeDelay, toBeBlockButtons);
  toBeMovedToClose = toBeMovedToNormal = toBeMovedToFar = false;
}

void CarCamAround::LateUpdate() {
  if (!target) return;
  const float dt = engine::Time::deltaTime();
  rot += dt;
  // Starts at -45 degrees and turns 30 degrees per second, a full circle in 12 seconds.
  wantedRotationAngle = -30 * rot - 45;
  glm::vec3 pos = transform().position();
  const float height = CameraMover::Towards(pos.y, 1.25f, heightDamping * dt);
  const glm::vec3 fwd = engine::QuatFromEuler({0, wantedRotationAngle, 0}) * glm::vec3(0, 0, 1);
  glm::vec3 goal = target->position() - fwd * distance;
  // Height is eased on its own and does not follow the target's height.
  goal.y = height;
  pos += (goal - pos) * std::min(10 * dt, 1.f);
  transform().SetPosition(pos);
  lastPos = pos;
  glm::vec3 look = target->position();
  // The camera aims at ground level below the target, so from above d.y is negative and the pitch
  // comes out positive.
  look.y = 0;
  const glm::vec3 d = look - pos;
  // Too close to the aim point there is no usable direction, so the last rotation stays.
  if (glm::length(d) > 1e-4f) {
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    const float pitch = -glm::degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
    transform().SetRotation(engine::QuatFromEuler({pitch, yaw, 0}));
  }
}

}  // namespace ls
