#include "menus/menu_item_alpha.h"

#include "core/records.h"
#include "engine/core/engine.h"
#include "engine/ui/ui_tweens.h"
#include "menus/menu_item_types.h"

namespace ls {

ui::Widget* MenuItemAlpha::widget() { return gameObject().GetComponent<ui::Widget>(); }

void MenuItemAlpha::Start() {
  if (!startInvisible) return;
  // Gone before the first frame is drawn, not a frame later.
  engine().tweens().Kill(tween_);
  tween_ = {};
  if (ui::Widget* w = widget()) w->alpha = 0;
  gameObject().SetActive(false);
}

void MenuItemAlpha::FadeTo(float alpha, float seconds, float delay, bool linear, bool deactivateWhenDone) {
  // A new fade replaces the old one, so a Show right after a Hide is never undone by the
  // Hide's deactivation.
  engine().tweens().Kill(tween_);
  tween_ = {};
  ui::Widget* w = widget();
  if (!w) {
    if (deactivateWhenDone) gameObject().SetActive(false);
    return;
  }
  const engine::Ease ease = linear ? engine::Ease::Linear : engine::Ease::InOutQuad;
  tween_ = ui::TweenAlpha(*w, alpha, seconds, MenuTweenOptions(delay, ease), [this, deactivateWhenDone] {
    if (deactivateWhenDone) gameObject().SetActive(false);
  });
}

void MenuItemAlpha::Show(float delay, bool blockButtons) {
  gameObject().SetActive(true);
  if (blockButtons) MenuGlobals::BlockButtons();
  FadeTo(1, MenuGlobals::animationDuration, delay, false, false);
}

void MenuItemAlpha::Hide(float delay) { FadeTo(0, MenuGlobals::animationDuration, delay, false, true); }

void MenuItemAlpha::ShowImmediately() {
  gameObject().SetActive(true);
  FadeTo(1, 0.01f, 0, true, false);
}

}  // namespace ls
