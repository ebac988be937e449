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
  // A pad unplugged between rides must not leave the last ride's flag behind.
  wasPadPlugged_ = Input::controllerConnected();
  if (Input::System()) Globals::isIOSControllerConnected = wasPadPlugged_;
}

void InputController::Update() {
  const float dt = engine::Time::deltaTime();
  const bool rideEnded = GameStateManager::gameState == GameState::Finished;

  // A pad plugged in or pulled out shows in the device state; the record follows it so
  // that the HUD reads the pad's buttons too.
  const bool padPlugged = Input::controllerConnected();
  if (padPlugged != wasPadPlugged_) {
    Globals::isIOSControllerConnected = padPlugged;
    wasPadPlugged_ = padPlugged;
  }

  const bool padActive = ControllerStates::steeringType == SteeringType::Gamepad || Globals::isIOSControllerConnected;
  if (useMouse && !padActive)
    ReadMouse();
  else
    ReadControls(dt, rideEnded, padActive);

  // No pedals during the opening countdown (a scene without a ride controller has none).
  if (!ride_ || ride_->IsBeingDestroyed()) ride_ = engine().FindObjectOfType<GameManager>();
  if (ride_ && ride_->isOnFirstCountdown) gasPressed = brakePressed = false;

  tilt = bike_math::Lerp(oldTilt, tilt, tiltDamping * dt);
  oldTilt = tilt;
}

float InputController::PadTilt() const {
  const float dpad = Input::GetAxis(dpadAxis_);
  if (std::fabs(dpad) > kDpadDeadZone) return dpad;
  return std::clamp(Input::GetAxis(stickAxis_) * ControllerStates::SteeringGain() * kStickScale, -1.f, 1.f);
}

void InputController::ReadMouse() {
  if (ControllerStates::steeringType == SteeringType::Tilt) {
    const float width = static_cast<float>(std::max(1, engine::Screen::width()));
    tilt = std::clamp(Input::mousePosition().x / width * 2 - 1, -1.f, 1.f);
  }
  brakePressed = Input::GetMouseButton(0);
  gasPressed = !Input::GetMouseButton(1);
}

void InputController::ReadControls(float dt, bool rideEnded, bool padActive) {
  // Whatever the scheme, a held steering button (the arrow keys press them too) steers
  // first, as a deliberate press beats a stick that drifts; then a deflected pad; then the
  // scheme's own control.
  const float padTilt = padActive ? PadTilt() : 0.f;
  const bool steeringButtonHeld = leftButtonPressed || rightButtonPressed;
  const bool buttonsScheme = ControllerStates::steeringType == SteeringType::Buttons;
  if (steeringButtonHeld || (buttonsScheme && padTilt == 0)) {
    float target = 0;
    if (leftButtonPressed && !rightButtonPressed) target = -1;
    if (rightButtonPressed && !leftButtonPressed) target = 1;
    tilt = bike_math::MoveTowards(tilt, target, kButtonTiltRate * dt);
  } else if (padTilt != 0) {
    tilt = padTilt;
  } else {
    switch (ControllerStates::steeringType) {
      case SteeringType::Tilt:
        tilt = std::clamp((Input::acceleration().x - ControllerStates::calibrationOffset) *
                              ControllerStates::SteeringGain(),
                          -1.f, 1.f);
        break;
      case SteeringType::Handlebar:
        tilt = isHandlebarPressed ? handlebarTilt : 0;
        break;
      case SteeringType::Buttons:
      case SteeringType::Gamepad:
        tilt = 0;  // the pad is centred
        break;
    }
  }
  if (rideEnded) {
    tilt = 0;
    return;
  }
  const bool padBrake = padActive && Input::GetButton(brakeButton_);
  const bool padGas = padActive && Input::GetButton(throttleButton_);
  brakePressed = leftBrakePressed || rightBrakePressed || padBrake;
  if (padBrake) everBrakePressedInGame = true;
  gasPressed = ControllerStates::throttleType == ThrottleType::Manual
                   ? (leftThrottlePressed || rightThrottlePressed || padGas)
                   : !brakePressed;
}

}  // namespace ls
