#pragma once
// Lets the player drag around the bike on show: horizontal drags that start on no widget
// turn the camera rig about the bike, and the rig drifts slowly on its own for a while when
// left alone. The
// menu switches the component off while a backdrop is up or a screen other than home is
// shown. MenuCameraAim keeps the camera looking at the bike as the tweener moves it.
#include <cmath>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace ls {

class OrbitCameraControl : public engine::Component {
 public:
  float degreesPerPixel = 0.3f;
  float idleDegreesPerSecond = 6;
  float idleDelaySeconds = 2.5f;
  // The drift eases to a stop after this long: a menu left alone then draws nothing new
  // and sleeps between frames.
  float idleDriftSeconds = 20;
  float damping = 6;  // how fast a flick slows down
  float yaw = 0;

  void Start() override;
  void Update() override;
  // The start and home screens, where the stage is what the player looks at.
  static bool ShowroomInView();

 private:
  float velocity_ = 0;  // degrees per second left from a flick
  float idle_ = 0;
  bool dragging_ = false;
  glm::vec2 last_{0};
};

class MenuCameraAim : public engine::Component {
 public:
  engine::Transform* target = nullptr;
  glm::vec3 targetOffset{0, 0.6f, 0};
  // While the garage is open its right panel covers the right of the screen: the camera
  // turns right by this much, so the bike stands in the free space between the arrows.
  float garageLookYawDeg = 12;
  float garageLookBlend = 0;  // 0..1, eased toward the garage's state
  void LateUpdate() override;

 private:
  // Aiming again from the same eye at the same point would only wobble the last bits of
  // the rotation, and a still camera lets an idle menu draw nothing new.
  glm::vec3 lastEye_{NAN}, lastLook_{NAN};
};

}  // namespace ls
