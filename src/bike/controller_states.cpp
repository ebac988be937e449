/*
 * Checks, resets and calibrates the control settings, which are static and so shared by all
 * readers.
 */
#include "bike/controller_states.h"

#include <algorithm>

#include "engine/input/input.h"

namespace ls {

bool ControllerStates::IsDefaultState() {
  return detachBrakes && !invertControls && steeringType == SteeringType::Tilt &&
         throttleType == ThrottleType::Manual;
}

SteeringType ControllerStates::NewProfileSteering() {
  return engine::Input::hasAccelerometer() ? SteeringType::Tilt : SteeringType::Buttons;
}

void ControllerStates::Calibrate(float accelerationX) {
  // A reading of 0.7 is stored as 0.5, and -0.2 is kept as it is.
  calibrationOffset = std::clamp(accelerationX, -kMaxCalibration, kMaxCalibration);
}

void ControllerStates::ResetToDefaults() {
  // Tilt is set even without an accelerometer; only NewProfileSteering looks at the device.
  steeringType = SteeringType::Tilt;
  throttleType = ThrottleType::Manual;
  gearType = GearType::Auto;
  detachBrakes = true;
  invertControls = false;
  sensitivity = 0.5f;
  calibrationOffset = 0;
}

}  // namespace ls
