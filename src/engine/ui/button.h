#pragma once
// Buttons and toggles: behaviours on an object whose widget (usually a Sprite) shows the
// normal, pressed and disabled looks. A click is a press and release over the same object.
#include <string>

#include "engine/core/event.h"
#include "engine/ui/widget.h"

namespace ls::ui {

class Sprite;

class Button : public engine::Component, public PointerHandler {
 public:
  Color normalColor = Color::White();
  Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1);
  Color disabledColor = Color(0.5f, 0.5f, 0.5f, 0.8f);
  // Optional sprites per look (empty: keep the widget's sprite).
  std::string normalSprite, pressedSprite, disabledSprite;
  // The widget that shows the look; the object's own widget when null.
  Widget* target = nullptr;

  engine::Event<> onClick;

  void SetInteractable(bool interactable);
  bool isInteractable() const { return interactable_; }
  bool isPressed() const { return pressed_; }
  // Raises onClick as a press would (keyboard and tests).
  void Click();

  void Awake() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override;
  void OnPointerCancel() override;

 protected:
  virtual void OnClicked() { onClick.Raise(); }
  void RefreshLook();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

class Toggle : public Button {
 public:
  // Shown while on (a check mark); may be null.
  engine::GameObject* checkmark = nullptr;
  engine::Event<bool> onChange;

  bool isOn() const { return isOn_; }
  // Raises onChange only when the value changes and notify is set.
  void SetOn(bool on, bool notify = true);
  void Awake() override;

 protected:
  void OnClicked() override;

 private:
  bool isOn_ = false;
};

}  // namespace ls::ui
