/*
 * Slides a panel between an inside and an outside position with tweens. Both positions are worked
 * out once, on Start or on the first move call if that comes earlier. A new move kills the running
 * tween, so the latest call wins.
 */
#include "menus/menu_item_tweener.h"

#include "core/records.h"
#include "engine/core/engine.h"

namespace ls {

void MenuItemTweener::Start() { Initialize(); }

// Running once also protects a panel shown before its Start: a later second pass would move it
// outside or deactivate it again.
void MenuItemTweener::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  engine::Transform& t = transform();
  if (useGenericPositions) {
    inPosition = inPos;
    outPosition = outPos;
    t.localPosition = startOutside ? outPos : inPos;
  } else {
    // The authored place is the inside one and must be read before startOutside moves the panel.
    // For Right, an inside x of 200 and a moveRightVec of 1000 give an outside x of 1200.
    inPosition = t.localPosition;
    switch (screenOrientation) {
      case ScreenOrientation::Left: outPosition = inPosition - moveRightVec; break;
      case ScreenOrientation::Right: outPosition = inPosition + moveRightVec; break;
      case ScreenOrientation::Top: outPosition = inPosition + moveUpVec; break;
      case ScreenOrientation::Bottom: outPosition = inPosition - moveUpVec; break;
    }
    if (startOutside) t.localPosition = outPosition;
  }
  if (startDeactive) gameObject().SetActive(false);
}

void MenuItemTweener::MoveIn(float delay, bool activateFirst, bool blockButtons) {
  Initialize();
  // Comes after Initialize, which may itself have deactivated the object.
  if (activateFirst) gameObject().SetActive(true);
  if (blockButtons) MenuGlobals::BlockButtons();
  engine::TweenManager& tweens = engine().tweens();
  tweens.Kill(tween_);
  tween_ = tweens.MoveLocal(transform(), inPosition, MenuGlobals::animationDuration,
                            MenuTweenOptions(delay, engine::Ease::InOutQuad));
}

void MenuItemTweener::MoveOut(float delay, bool deactivate) {
  Initialize();
  deactivateLater = deactivate;
  engine::TweenManager& tweens = engine().tweens();
  // Killing the old tween also drops its completion step, so it cannot act on this call's
  // deactivateLater.
  tweens.Kill(tween_);
  tween_ = tweens.MoveLocal(transform(), outPosition, MenuGlobals::animationDuration,
                            MenuTweenOptions(delay, engine::Ease::InOutQuad), [this] {
                              if (deactivateLater) gameObject().SetActive(false);
                            });
}

void MenuItemTweener::MoveInImmediately(bool activateFirst) {
  Initialize();
  engine().tweens().Kill(tween_);
  if (activateFirst) gameObject().SetActive(true);
  transform().localPosition = inPosition;
}

// Leaves the object active, unlike MoveOut with deactivate set.
void MenuItemTweener::MoveOutImmediately() {
  Initialize();
  engine().tweens().Kill(tween_);
  transform().localPosition = outPosition;
}

}  // namespace ls
