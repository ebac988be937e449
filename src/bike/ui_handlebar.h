#pragma once
// The on-screen handlebar: a widget the thumb (a finger or the mouse) drags sideways.
// Full steering is a quarter of the widget's width from its centre; the graphic turns
// with the resulting tilt. On a toolkit widget the handlebar takes its own pointer events
// and measures in the widget's local units; without one, positions are screen pixels in
// the space of its transform.
#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/ui/widget.h"

namespace ls {

class InputController;

class UIHandlebar : public engine::Component, public ui::PointerHandler {
 public:
  engine::Transform* handlebarGraphic = nullptr;  // turns with the tilt
  engine::Transform* thumbHolder = nullptr;       // placed on the handlebar at the first step
  engine::Transform* thumb = nullptr;             // follows the finger
  float width = 400;                              // widget width (a widget's own size wins)

  static constexpr float kThumbTravel = 0.4f;   // of the width, each side
  static constexpr float kGraphicTurnDeg = 15;  // at full tilt

  // The toolkit's press and drag events on the handlebar widget.
  void OnPress(bool isPressed, glm::vec2 touchScreen);
  void OnDrag(glm::vec2 touchScreen);

  void OnPointerDown(const ui::PointerEvent& e) override { OnPress(true, e.screenPosition); }
  void OnPointerUp(const ui::PointerEvent& e) override { OnPress(false, e.screenPosition); }
  void OnPointerCancel() override { Release(); }
  void OnPointerDrag(const ui::PointerEvent& e) override { OnDrag(e.screenPosition); }
  bool KeepsDrag() const override { return true; }

  void FixedUpdate() override;
  // Hidden while held (the scheme changed): let go, or the bike would keep turning.
  void OnDisable() override { Release(); }

  // Where to touch for a tilt (-1 .. 1), in screen pixels: for bots and tests.
  glm::vec2 ScreenPointForTilt(float tilt) const;

 private:
  void UpdateTilt(glm::vec2 touchScreen);
  void Release();
  float Width() const;
  InputController& input();

  InputController* input_ = nullptr;
  bool hasPlacedThumbHolder_ = false;
  bool isPressed_ = false;
};

}  // namespace ls
