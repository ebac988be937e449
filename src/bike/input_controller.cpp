#include "bike/input_controller.h"

#include <algorithm>
#include <cmath>

#include "bike/bike_math.h"
#include "bike/controller_states.h"
#include "core/records.h"
#include "core/ride_controller.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace ls {

using engine::Input;

void InputController::Awake() {
  dpadAxis_ = "HorizontalDpad" + extentionStr;
  stickAxis_ = "HorizontalStick" + extentionStr;
  brakeButton_ = "Brake" + extentionStr;
  throttleButton_ = "Throttle" + extentionStr;
}

void InputController::Start() {
  tilt = oldTilt = 0;
  gasPressed = brakePressed = false;
}

void InputController::Update() {
  const float dt = engine::Time::deltaTime();
  const bool rideEnded = GameStateManager::gameState == GameState::Finished;

  if (ControllerStates::steeringType == SteeringType::Gamepad || Globals::isIOSControllerConnected)
    ReadGamepad(rideEnded);
  else if (useMouse)
    ReadMouse();
  else
    ReadScheme(dt, rideEnded);

  // No pedals during the opening countdown (a scene without a ride controller has none).
  if (!ride_ || ride_->IsBeingDestroyed()) ride_ = engine().FindObjectOfType<GameManager>();
  if (ride_ && ride_->isOnFirstCountdown) gasPressed = brakePressed = false;

  tilt = bike_math::Lerp(oldTilt, tilt, tiltDamping * dt);
  oldTilt = tilt;
}

void InputController::ReadGamepad(bool rideEnded) {
  const float dpad = Input::GetAxis(dpadAxis_);
  if (std::fabs(dpad) > kDpadDeadZone)
    tilt = dpad;
  else
    tilt = std::clamp(Input::GetAxis(stickAxis_) * ControllerStates::SteeringGain() * kStickScale,
                      -1.f, 1.f);
  if (rideEnded) {
    tilt = 0;
    return;
  }
  brakePressed = Input::GetButton(brakeButton_);
  if (brakePressed) everBrakePressedInGame = true;
  gasPressed = ControllerStates::throttleType == ThrottleType::Manual
                   ? Input::GetButton(throttleButton_)
                   : !brakePressed;
}

void InputController::ReadMouse() {
  if (ControllerStates::steeringType == SteeringType::Tilt) {
    const float width = static_cast<float>(std::max(1, engine::Screen::width()));
    tilt = std::clamp(Input::mousePosition().x / width * 2 - 1, -1.f, 1.f);
  }
  brakePressed = Input::GetMouseButton(0);
  gasPressed = !Input::GetMouseButton(1);
}

void InputController::ReadScheme(float dt, bool rideEnded) {
  switch (ControllerStates::steeringType) {
    case SteeringType::Tilt:
      tilt = std::clamp((Input::acceleration().x - ControllerStates::calibrationOffset) *
                            ControllerStates::SteeringGain(),
                        -1.f, 1.f);
      break;
    case SteeringType::Buttons: {
      float target = 0;
      if (leftButtonPressed && !rightButtonPressed) target = -1;
      if (rightButtonPressed && !leftButtonPressed) target = 1;
      tilt = bike_math::MoveTowards(tilt, target, kButtonTiltRate * dt);
      break;
    }
    case SteeringType::Handlebar:
      tilt = isHandlebarPressed ? handlebarTilt : 0;
      break;
    case SteeringType::Gamepad:
      break;  // read above
  }
  if (rideEnded) {
    tilt = 0;
    return;
  }
  brakePressed = leftBrakePressed || rightBrakePressed;
  gasPressed = ControllerStates::throttleType == ThrottleType::Manual
                   ? (leftThrottlePressed || rightThrottlePressed)
                   : !brakePressed;
}

}  // namespace ls
