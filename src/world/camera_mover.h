#pragma once
// The rider's view. CameraMover, on the bike, places the main camera at the bike's
// anchor after all updates: it follows strafe and lean, dips under braking, rises with a
// wheelie, widens the view with speed, turns the head on request and, on a crash, hands
// the camera to a loose "Head" body that is thrown forward.
#include "engine/core/component.h"

namespace ls {

class CameraShaker;
class MotorMover;
class InputController;
namespace engine {
class Camera;
class RigidBody;
}  // namespace engine

class CameraMover : public engine::Component {
 public:
  float strafeDamping = 3.5f;
  float currentFollowDistance = -1;
  MotorMover* motorMover = nullptr;
  float oldStrafeX = 0;
  float oldStrafeZ = 0;
  float forwardDistance = 0;
  engine::Transform* cameraTrans = nullptr;
  engine::Transform* parentTrans = nullptr;  // the camera anchor on the bike
  engine::GameObject* headObj = nullptr;
  engine::Transform* headTrans = nullptr;
  engine::RigidBody* headRigid = nullptr;
  float wheelieHeightCoeff = 1, wheelieStrafeCoeff = 1;
  float wheelieHeightTarget = 0;
  float maxLookAngle = 45;
  float currentLookAngle = 0, targetLookAngle = 0;
  engine::Transform* audioManagerTrans = nullptr;

  void LookLeft() { targetLookAngle = -maxLookAngle; }
  void LookRight() { targetLookAngle = maxLookAngle; }
  void LookForward() { targetLookAngle = 0; }
  void Push();
  void Reset();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void LateUpdate() override;

  bool isPushed() const { return isPushed_; }
  // Moves `value` towards `target` by the fraction min(rate, 1) of the gap.
  static float Towards(float value, float target, float rate);

 private:
  void Follow(float dt);
  void KeepHeadOutOfVehicles();

  engine::Camera* camera_ = nullptr;
  CameraShaker* shaker_ = nullptr;  // on the camera
  InputController* input_ = nullptr;
  bool isPushed_ = false;
};

}  // namespace ls
