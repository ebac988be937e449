#pragma once
// A procedural shake that grows with speed and jolts on hits and wheelie landings. It is
// applied to the camera's view matrix only, so other code never sees it; the sky camera
// follows the main camera's rotation and field of view.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace ls {

namespace engine {
class Camera;
}

class CameraShaker : public engine::Component {
 public:
  engine::Camera* skyCamera = nullptr;
  engine::Transform* skyCamTrans = nullptr;
  float targetShakeAmount = 0.1f, targetRotationAmount = 0.1f, targetSpeed = 10;
  float curShakeAmount = 0, curRotationAmount = 0, curSpeed = 0;
  float damping = 8;
  engine::Camera* cam = nullptr;
  engine::Transform* camTrans = nullptr;
  float mod1 = 0, mod2 = 0, mod3 = 0;
  float timer = 0;
  glm::vec3 seed{0};
  glm::vec3 shakePosition{0};
  glm::quat shakeRotation{1, 0, 0, 0};

  void ShakeWithSpeed(float speedKmh);
  void CrashWithSpeed(float speedKmh);
  void FallShake(float fallStrength);
  // Writes this frame's shake over the camera where it stands now (and aligns the sky
  // camera). The ride camera calls it once it has placed the camera, so the frame drawn
  // is shaken from the frame's own view, whichever of the two runs first.
  void ApplyToCamera();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void LateUpdate() override;
};

// Slides the menu camera between close, normal and far points.
class CameraTweener : public engine::Component {
 public:
  glm::vec3 closePosition{0}, normalPosition{0}, farPosition{0};
  engine::Transform* trans = nullptr;
  bool isInitialied = false;
  bool toBeMovedToClose = false, toBeMovedToNormal = false, toBeMovedToFar = false;
  float toBeDelay = 0;
  bool toBeBlockButtons = false;

  void MoveToClose(float delay, bool blockButtons);
  void MoveToNormal(float delay, bool blockButtons);
  void MoveToFar(float delay, bool blockButtons);
  void Update() override;

 private:
  void MoveTo(const glm::vec3& to, float delay, bool blockButtons);
};

// A slow orbit around a target, for showcase scenes.
class CarCamAround : public engine::Component {
 public:
  engine::Transform* target = nullptr;
  float distance = 5;
  float heightDamping = 2;
  float rotationDamping = 3;
  glm::vec3 lastPos{0}, currentVelocity{0};
  float wantedRotationAngle = 0;
  float rot = 0;

  void LateUpdate() override;
};

}  // namespace ls
