#pragma once
// The ride's single input component. Each frame it turns the chosen control scheme
// (ControllerStates) into the three values the bike reads: tilt (-1 full left .. 1 full
// right), gasPressed and brakePressed. The on-screen controls, the arrow keys and the
// handlebar widget only set the pad flags below. The scheme picks what steers when nothing
// else does: a connected game controller and the arrow keys work in every scheme.
#include <string>

#include "engine/core/single_component.h"

namespace ls {

class GameManager;

class InputController : public engine::SingleComponent<InputController> {
 public:
  float tilt = 0;
  bool brakePressed = false;
  bool gasPressed = false;
  bool everBrakePressedInGame = false;

  bool leftBrakePressed = false;
  bool rightBrakePressed = false;
  bool leftThrottlePressed = false;
  bool rightThrottlePressed = false;
  bool leftButtonPressed = false;
  bool rightButtonPressed = false;

  float oldTilt = 0;
  float tiltDamping = 30;
  // Desktop test mode: mouse x steers, left button brakes, right button lifts the throttle.
  bool useMouse = false;
  bool isHandlebarPressed = false;
  float handlebarTilt = 0;
  std::string extentionStr = "_Android";

  // The steering buttons move the tilt at this rate (per second).
  static constexpr float kButtonTiltRate = 6;
  // The d-pad wins over the stick beyond this deflection.
  static constexpr float kDpadDeadZone = 0.1f;
  // Stick deflection is scaled down against tilt, which swings less.
  static constexpr float kStickScale = 0.175f;

  void OnLeftButtonPressed() { leftButtonPressed = true; }
  void OnLeftButtonReleased() { leftButtonPressed = false; }
  void OnRightButtonPressed() { rightButtonPressed = true; }
  void OnRightButtonReleased() { rightButtonPressed = false; }
  void OnLeftThrottlePressed() { leftThrottlePressed = true; }
  void OnLeftThrottleReleased() { leftThrottlePressed = false; }
  void OnRightThrottlePressed() { rightThrottlePressed = true; }
  void OnRightThrottleReleased() { rightThrottlePressed = false; }
  void OnLeftBrakePressed() {
    leftBrakePressed = true;
    everBrakePressedInGame = true;
  }
  void OnLeftBrakeReleased() { leftBrakePressed = false; }
  void OnRightBrakePressed() {
    rightBrakePressed = true;
    everBrakePressedInGame = true;
  }
  void OnRightBrakeReleased() { rightBrakePressed = false; }

  void Awake() override;
  void Start() override;
  void Update() override;

  // Name of a game-controller axis or button with the platform suffix.
  const std::string& dpadAxisName() const { return dpadAxis_; }

 private:
  float PadTilt() const;
  void ReadMouse();
  void ReadControls(float dt, bool rideEnded, bool padActive);

  // Built once so the frame reads allocate nothing.
  std::string dpadAxis_, stickAxis_, brakeButton_, throttleButton_;
  GameManager* ride_ = nullptr;  // found on first use
  bool wasPadPlugged_ = false;
};

}  // namespace ls
