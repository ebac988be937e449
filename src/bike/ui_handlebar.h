#pragma once
// The on-screen handlebar: a widget the thumb drags sideways. Full steering is a quarter
// of the widget's width from its centre; the graphic turns with the resulting tilt.
// Positions are in the HUD's screen space (pixels, origin bottom-left), where the
// widget's transform also lives.
#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace ls {

class InputController;

class UIHandlebar : public engine::Component {
 public:
  engine::Transform* handlebarGraphic = nullptr;  // turns with the tilt
  engine::Transform* thumbHolder = nullptr;       // placed on the handlebar at the first step
  engine::Transform* thumb = nullptr;             // follows the finger
  float width = 400;                              // widget width, pixels

  static constexpr float kThumbTravel = 0.4f;   // of the width, each side
  static constexpr float kGraphicTurnDeg = 15;  // at full tilt

  // The toolkit's press and drag events on the handlebar widget.
  void OnPress(bool isPressed, glm::vec2 touchScreen);
  void OnDrag(glm::vec2 touchScreen);

  void FixedUpdate() override;

 private:
  void UpdateTilt(glm::vec2 touchScreen);
  InputController& input();

  InputController* input_ = nullptr;
  bool hasPlacedThumbHolder_ = false;
};

}  // namespace ls
