/*
 * Pops an item up by growing and fading it in, and closes it by the reverse. Show and Close each
 * cancel what the other left running, including a pending deactivation, so the latest call decides
 * the outcome.
 */
#include "menus/menu_item_shower.h"

#include "core/records.h"
#include "engine/core/engine.h"
#include "engine/ui/ui_tweens.h"
#include "menus/menu_item_types.h"

namespace ls {

void MenuItemShower::Start() {
  if (startDeactive) gameObject().SetActive(false);
}

void MenuItemShower::SetPosition(const glm::vec3& worldPosition) { transform().SetPosition(worldPosition); }

// Stopping the routine matters as much as the tweens: otherwise a Show soon after a Close would be
// switched off by the old deactivation.
void MenuItemShower::KillTweens() {
  engine().tweens().Kill(scaleTween_);
  engine().tweens().Kill(alphaTween_);
  scaleTween_ = alphaTween_ = {};
  if (deactivateRoutine_) StopRoutine(deactivateRoutine_);
  deactivateRoutine_ = {};
}

void MenuItemShower::Show(float delay, bool activateFirst, bool blockButtons) {
  if (activateFirst) gameObject().SetActive(true);
  if (blockButtons) MenuGlobals::BlockButtons();
  KillTweens();
  // The scale restarts from its small size even if a Close was half done, while the alpha goes on
  // from its current value.
  transform().localScale = outScale;
  const auto options = MenuTweenOptions(delay, engine::Ease::InOutQuad);
  scaleTween_ = engine().tweens().ScaleTo(transform(), inScale, MenuGlobals::animationDuration, options);
  if (auto* w = gameObject().GetComponent<ui::Widget>())
    alphaTween_ = ui::TweenAlpha(*w, inAlpha, MenuGlobals::animationDuration, options);
}

void MenuItemShower::Close(float delay, bool deactivate) {
  deactivateLater = deactivate;
  KillTweens();
  const auto options = MenuTweenOptions(delay, engine::Ease::InOutQuad);
  scaleTween_ = engine().tweens().ScaleTo(transform(), outScale, MenuGlobals::animationDuration, options);
  // A routine is started just while the object is active in the hierarchy. The flag is read when
  // the tween ends, not when Close is called.
  auto done = [this] {
    if (deactivateLater && gameObject().activeInHierarchy())
      deactivateRoutine_ = StartRoutine(DeactivateAfterCloseRoutine());
  };
  // Without a widget there is nothing to fade, so an empty value tween of the same length carries
  // the completion step.
  if (auto* w = gameObject().GetComponent<ui::Widget>())
    alphaTween_ = ui::TweenAlpha(*w, outAlpha, MenuGlobals::animationDuration, options, done);
  else
    alphaTween_ = engine().tweens().Value(0, 1, MenuGlobals::animationDuration, [](float) {}, done, options,
                                          &gameObject());
}

engine::Routine MenuItemShower::DeactivateAfterCloseRoutine() {
  // An extra 0.1 s passes after the fade before the object goes off.
  co_await WaitMenuSeconds(0.1f);
  gameObject().SetActive(false);
}

}  // namespace ls
