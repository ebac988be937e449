#pragma once
// The player's control settings, saved with the profile. The ride's input reads them
// every frame, so a change applies from the next frame on.
#include "core/records.h"

namespace ls {

struct ControllerStates {
  static inline SteeringType steeringType = SteeringType::Tilt;
  static inline ThrottleType throttleType = ThrottleType::Manual;
  static inline GearType gearType = GearType::Auto;
  // With tilt steering, brake and throttle are separate pads on opposite sides.
  static inline bool detachBrakes = true;
  // Swaps the sides of the on-screen controls.
  static inline bool invertControls = false;
  static inline float sensitivity = 0.5f;  // 0 .. 1
  // Device tilt (acceleration x) that counts as straight ahead, -0.5 .. 0.5.
  static inline float calibrationOffset = 0;

  static constexpr float kMaxCalibration = 0.5f;

  // What a new profile steers with: tilting where the device can sense it, else the
  // steering buttons (desktops, which also steer with the arrow keys).
  static SteeringType NewProfileSteering();

  // The layout the ride tutorials are written for; the gear setting does not matter.
  static bool IsDefaultState();
  // Steering gain of tilt and stick: 3 at sensitivity 0, 7 at 1.
  static float SteeringGain() { return sensitivity * 4 + 3; }
  // Takes the device's current tilt as straight ahead (clamped to +-0.5).
  static void Calibrate(float accelerationX);
  static void ResetCalibration() { calibrationOffset = 0; }
  static void ResetToDefaults();
};

}  // namespace ls
