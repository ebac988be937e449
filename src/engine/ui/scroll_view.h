#pragma once
// A clipped view over a larger content widget (its `content` child). Dragging moves the
// content; past the edges it follows at half the finger's speed and springs back on release;
// a flick keeps gliding and slows down; SpringTo glides to a chosen place; the mouse wheel
// scrolls it by wheelStep (content units per notch) while the pointer is over it. Runs in
// real time so it works while paused.
#include <glm/vec2.hpp>

#include "engine/ui/widget.h"

namespace ls::ui {

class ScrollView : public Widget, public PointerHandler {
 public:
  ScrollView() {
    clipsChildren = true;
    raycastTarget = true;
  }
  Widget* content = nullptr;
  bool horizontal = false;
  bool vertical = true;
  float springStrength = 12;    // 1/s: how fast an overshoot closes
  float deceleration = 4;       // 1/s: how fast a flick slows
  float overscrollFactor = 0.5f;
  // Content movement per wheel notch (wheel down moves the content by minus this); zero:
  // the wheel does nothing here.
  glm::vec2 wheelStep{0};

  bool isDragging() const { return dragging_; }
  glm::vec2 velocity() const { return velocity_; }
  // How far the content must move to sit inside the view again (0 when it does).
  glm::vec2 Overshoot() const;
  // Puts the content at its start (top or left edge aligned).
  void ResetPosition();
  // Glides the content's local position to `target` (strength in 1/s); a drag or the wheel
  // takes over.
  void SpringTo(glm::vec2 target, float strength);
  bool isSpringing() const { return springing_; }
  // Moves the content by `delta` and keeps it inside the view at once (no bounce).
  void ScrollBy(glm::vec2 delta);

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent&) override;
  bool KeepsDrag() const override { return true; }
  void Update() override;

 private:
  glm::vec2 Mask(glm::vec2 v) const { return {horizontal ? v.x : 0.f, vertical ? v.y : 0.f}; }
  void ApplyWheel();
  bool dragging_ = false;
  bool springing_ = false;
  glm::vec2 springTarget_{0};
  float springToStrength_ = 6;
  glm::vec2 velocity_{0};
  glm::vec2 dragAccum_{0};
  float dragTime_ = 0;
};

}  // namespace ls::ui
