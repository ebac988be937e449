#pragma once
// The rider's hand poses: a twist of the throttle grip while "throttle" is on, a short
// squeeze of the levers on the "brake" and "activateClutch" triggers. Poses are small
// rotations of the hand object on top of its authored rest pose.
#include <cstdint>
#include <string_view>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace ls {

class HandAnimator : public engine::Component {
 public:
  enum class Parameter : int32_t { None = -1, ActivateClutch = 0, Throttle = 1, Brake = 2 };

  // Parameter by its animation name ("activateClutch", "throttle", "brake").
  static Parameter FindParameter(std::string_view name);

  void SetTrigger(Parameter p);
  void SetBool(Parameter p, bool value);
  bool GetBool(Parameter p) const { return p == Parameter::Throttle && isThrottleOn_; }
  // Seconds left of the last lever squeeze.
  float squeezeTimeLeft() const { return squeezeLeft_; }
  // The lever this hand pulls: on a squeeze it swings `pullDeg` about its own y axis
  // (signed: the way towards the grip) from the rotation it has now.
  void SetLever(engine::Transform* lever, float pullDeg);

  void Awake() override;
  void Update() override;

  static constexpr float kSqueezeSeconds = 0.25f;
  static constexpr float kThrottleTwistDeg = 14;
  static constexpr float kSqueezeDeg = 10;

 private:
  glm::quat rest_{1, 0, 0, 0};
  engine::Transform* lever_ = nullptr;
  glm::quat leverRest_{1, 0, 0, 0};
  float leverPullDeg_ = 0;
  bool isThrottleOn_ = false;
  float twistDeg_ = 0;
  float squeezeLeft_ = 0;
};

}  // namespace ls
