/*
 * Slides an item a little each frame toward its inside or outside place, whichever isInside asks
 * for. The first Update records the inside place, and the outside place is derived from it.
 * Virtual hooks let the optimized mover move another object, switching it off on arrival outside
 * and on again before it returns.
 */
#include "menus/menu_item_mover.h"

#include "core/records.h"
#include "engine/core/engine.h"

namespace ls {

namespace {
// Index of the axis a slide runs along and its sign toward the outside.
int Axis(ScreenOrientation o) { return o == ScreenOrientation::Left || o == ScreenOrientation::Right ? 0 : 1; }
// Left and Bottom lie on the negative side, so moving out to the left lowers x and coming back
// raises it.
float OutwardSign(ScreenOrientation o) {
  return o == ScreenOrientation::Right || o == ScreenOrientation::Top ? 1.f : -1.f;
}
}  // namespace

void MenuItemMover::Start() {
  // The shift must land before the first Update records startPosition, or the item would return to
  // its unshifted place.
  if (applyNotch_ && isAffectedByNotch && Globals::hasNotch)
    Moved().localPosition += glm::vec3(Globals::notchShiftValue, 0, 0);
  if (hasCustomMovement) {
    moveUpVec.y = customMoveVertical;
    moveRightVec.x = customMoveHorizontal;
  }
}

glm::vec3 MenuItemMover::OutsidePosition() const {
  switch (screenOrientation) {
    case ScreenOrientation::Left: return startPosition - moveRightVec;
    case ScreenOrientation::Right: return startPosition + moveRightVec;
    case ScreenOrientation::Top: return startPosition + moveUpVec;
    case ScreenOrientation::Bottom: return startPosition - moveUpVec;
  }
  return startPosition;
}

void MenuItemMover::Update() {
  engine::Transform& t = Moved();
  if (!isInitialied) {
    isInitialied = true;
    startPosition = t.localPosition;
    // If isInside is still true, the item is put outside here and begins to slide in during this
    // same call.
    if (startOutside) {
      t.localPosition = OutsidePosition();
      state = MenuItemMoveState::Outside;
      OnArrivedOutside();
    }
  }
  const bool wantsOut = !isInside;
  if (wantsOut && state == MenuItemMoveState::Outside) return;
  if (!wantsOut && state == MenuItemMoveState::Inside) return;
  if (!wantsOut && state == MenuItemMoveState::Outside) OnLeavingOutside();
  state = MenuItemMoveState::Moving;

  const int axis = Axis(screenOrientation);
  const float outward = OutwardSign(screenOrientation);
  const float dir = wantsOut ? outward : -outward;
  // Along the item's own axes, turned by its rotation.
  const glm::vec3 ownAxis = t.localRotation * (axis == 0 ? rightVec : upVec);
  // At speed 5 this is 5 * 360 = 1800 units a second, or 28.8 units in a frame of 0.016 s.
  t.localPosition += ownAxis * (dir * moveSpeed * kMenuUnit * MenuFrameTime());

  const glm::vec3 goal = wantsOut ? OutsidePosition() : startPosition;
  // Multiplying by the direction makes the rest positive until the goal is passed. Going out left
  // to -500 and standing at -510 gives 10 * -1 = -10, so the item snaps back to exactly -500.
  const float remaining = (goal[axis] - t.localPosition[axis]) * dir;
  if (remaining <= 0) {
    t.localPosition = goal;
    state = wantsOut ? MenuItemMoveState::Outside : MenuItemMoveState::Inside;
    if (wantsOut) OnArrivedOutside();
  }
}

engine::Transform& MenuItemMoverOptimized::Moved() { return targetObj ? targetObj->transform() : transform(); }

void MenuItemMoverOptimized::OnArrivedOutside() {
  if (targetObj && targetObj != &gameObject()) targetObj->SetActive(false);
}

void MenuItemMoverOptimized::OnLeavingOutside() {
  if (targetObj) targetObj->SetActive(true);
}

}  // namespace ls
