#pragma once
// Raw pointer events for an object (ride pedals, hold-to-look buttons), and touch blockers
// that swallow touches behind modal dimmers.
#include <glm/vec2.hpp>

#include "engine/core/event.h"
#include "engine/ui/widget.h"

namespace ls::ui {

class EventTrigger : public engine::Component, public PointerHandler {
 public:
  engine::Event<> onPress;
  engine::Event<> onRelease;
  engine::Event<glm::vec2> onDrag;  // delta in root units
  engine::Event<> onClick;

  bool isHeld() const { return held_ > 0; }

  void OnPointerDown(const PointerEvent&) override {
    ++held_;
    onPress.Raise();
  }
  void OnPointerUp(const PointerEvent&) override {
    if (held_ > 0) --held_;
    onRelease.Raise();
  }
  void OnPointerCancel() override {
    if (held_ > 0) --held_;
    onRelease.Raise();
  }
  void OnPointerDrag(const PointerEvent& e) override { onDrag.Raise(e.delta); }
  void OnPointerClick(const PointerEvent&) override { onClick.Raise(); }
  bool KeepsDrag() const override { return onDrag.SubscriberCount() > 0; }
  void OnDisable() override { held_ = 0; }

 private:
  int held_ = 0;
};

// Takes every touch on its widget and does nothing with it.
class TouchBlocker : public engine::Component, public PointerHandler {
 public:
  int blockedPresses = 0;
  void OnPointerDown(const PointerEvent&) override { ++blockedPresses; }
};

}  // namespace ls::ui
