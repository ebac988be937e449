/*
 * Turns pointer events and the interactable flag into a widget's colour and sprite, and passes
 * accepted clicks to an overridable hook. Each change of the pressed or interactable flag ends in
 * RefreshLook, which works out the whole look from both. Toggle overrides the hook to flip its own
 * state first.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/ui/sprite.h"

namespace ls::ui {

void Button::Awake() {
  if (!target) target = gameObject().GetComponent<Widget>();
  // A button given no normal sprite adopts the widget's current one, so RefreshLook can restore it
  // after a pressed or disabled sprite.
  if (auto* s = dynamic_cast<Sprite*>(target); s && normalSprite.empty()) normalSprite = s->spriteName();
  RefreshLook();
}

void Button::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  // Dropping the press here keeps the button from looking pressed when it is enabled again.
  if (!interactable) pressed_ = false;
  RefreshLook();
}

void Button::RefreshLook() {
  if (!target) target = gameObject().GetComponent<Widget>();  // the widget may come after us
  if (!target) return;
  const bool disabled = !interactable_;
  target->color = disabled ? disabledColor : pressed_ ? pressedColor : normalColor;
  if (auto* s = dynamic_cast<Sprite*>(target)) {
    const std::string& name = disabled && !disabledSprite.empty() ? disabledSprite
                              : pressed_ && !pressedSprite.empty() ? pressedSprite
                                                                   : normalSprite;
    if (!name.empty()) s->SetSprite(name);
  }
}

void Button::Click() {
  if (interactable_) OnClicked();
}

void Button::OnDisable() {
  pressed_ = false;
  RefreshLook();
}

void Button::OnPointerDown(const PointerEvent&) {
  if (!interactable_) return;
  pressed_ = true;
  RefreshLook();
}

void Button::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
  RefreshLook();
}

void Button::OnPointerCancel() {
  pressed_ = false;
  RefreshLook();
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

void Toggle::Awake() {
  Button::Awake();
  if (checkmark) checkmark->SetActive(isOn_);
}

void Toggle::SetOn(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  if (checkmark) checkmark->SetActive(on);
  if (notify) onChange.Raise(on);
}

void Toggle::OnClicked() {
  // SetOn notifies by default, so onChange is raised before onClick and click handlers already see
  // the new state.
  SetOn(!isOn_);
  Button::OnClicked();
}

}  // namespace ls::ui
