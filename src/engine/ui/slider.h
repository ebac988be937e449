#pragma once
// Progress bars show a value 0..1 through a filled sprite; sliders let a drag set it.
#include "engine/core/event.h"
#include "engine/ui/widget.h"

namespace ls::ui {

class Sprite;

class ProgressBar : public engine::Component {
 public:
  // The filled sprite showing the value (its type should be a filled one).
  Sprite* foreground = nullptr;
  engine::Event<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to 0..1; raises onValueChanged when it changes.
  void SetValue(float value);

 private:
  float value_ = 0;
};

class Slider : public ProgressBar, public PointerHandler {
 public:
  // Moved along the bar to the value (optional).
  Widget* thumb = nullptr;
  // Whole steps (0: continuous), e.g. 11 for 0, 0.1, ... 1.
  int numberOfSteps = 0;

  void OnPointerDown(const PointerEvent& e) override { SetFromPointer(e); }
  void OnPointerDrag(const PointerEvent& e) override { SetFromPointer(e); }
  bool KeepsDrag() const override { return true; }
  void LateUpdate() override;

 private:
  void SetFromPointer(const PointerEvent& e);
};

}  // namespace ls::ui
