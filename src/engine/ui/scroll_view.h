#pragma once
// A clipped view over a larger content widget (its `content` child). Dragging moves the
// content; past the edges it follows at half the finger's speed and springs back on release;
// a flick keeps gliding and slows down. Runs in real time so it works while paused.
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

  bool isDragging() const { return dragging_; }
  glm::vec2 velocity() const { return velocity_; }
  // How far the content must move to sit inside the view again (0 when it does).
  glm::vec2 Overshoot() const;
  // Puts the content at its start (top or left edge aligned).
  void ResetPosition();

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent&) override;
  bool KeepsDrag() const override { return true; }
  void Update() override;

 private:
  glm::vec2 Mask(glm::vec2 v) const { return {horizontal ? v.x : 0.f, vertical ? v.y : 0.f}; }
  bool dragging_ = false;
  glm::vec2 velocity_{0};
  glm::vec2 dragAccum_{0};
  float dragTime_ = 0;
};

}  // namespace ls::ui
