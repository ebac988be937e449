/*
 * Poses the bike's hand in code from animator-style parameters. SetBool and SetTrigger only record
 * the throttle state and a squeeze countdown; Update turns these into rotations applied on top of
 * the rest poses taken in Awake and SetLever.
 */
#include "bike/hand_animator.h"

#include <cmath>

#include "bike/bike_math.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace ls {

HandAnimator::Parameter HandAnimator::FindParameter(std::string_view name) {
  if (name == "activateClutch") return Parameter::ActivateClutch;
  if (name == "throttle") return Parameter::Throttle;
  if (name == "brake") return Parameter::Brake;
  return Parameter::None;
}

void HandAnimator::SetTrigger(Parameter p) {
  if (p == Parameter::ActivateClutch || p == Parameter::Brake) squeezeLeft_ = kSqueezeSeconds;
}

void HandAnimator::SetBool(Parameter p, bool value) {
  if (p == Parameter::Throttle) isThrottleOn_ = value;
}

void HandAnimator::Awake() { rest_ = transform().localRotation; }

void HandAnimator::SetLever(engine::Transform* lever, float pullDeg) {
  lever_ = lever;
  leverPullDeg_ = pullDeg;
  // The current rotation becomes the rest pose, so the lever must be unpulled when it is passed
  // in.
  if (lever) leverRest_ = lever->localRotation;
}

void HandAnimator::Update() {
  const float dt = engine::Time::deltaTime();
  // At 1/60 s a frame closes a fifth of the remaining twist.
  twistDeg_ = bike_math::Lerp(twistDeg_, isThrottleOn_ ? kThrottleTwistDeg : 0.f, dt * 12);
  // Stopping at 0 makes the sine below 0 as well, which returns hand and lever to rest.
  squeezeLeft_ = std::fmax(0.f, squeezeLeft_ - dt);
  // The squeeze rises and falls over its length.
  const float pull = std::sin(squeezeLeft_ / kSqueezeSeconds * 3.14159265f);
  transform().localRotation = rest_ * glm::quat(glm::radians(glm::vec3(-twistDeg_, 0.f, pull * kSqueezeDeg)));
  if (lever_) lever_->localRotation = leverRest_ * glm::quat(glm::radians(glm::vec3(0.f, pull * leverPullDeg_, 0.f)));
}

}  // namespace ls
