/*
 * Opens and closes menu overlay panels by switching a modal backdrop flag, the panel's own open
 * flag and its slide together, skipping the flag or the slide when its pointer is null.
 */
#include "menus/menu_panel.h"

#include "core/records.h"
#include "menus/menu_item_tweener.h"

namespace ls {

void SetModalBackground(int32_t level, bool active) {
  switch (level) {
    case 1: MenuGlobals::isModalBackgroundLevel1Active = active; break;
    case 2: MenuGlobals::isModalBackgroundLevel2Active = active; break;
    case 3: MenuGlobals::isModalBackgroundLevel3Active = active; break;
    // Level 0, a panel without a backdrop, lands here and changes nothing.
    default: break;
  }
}

void CloseFlag(bool& flag, int32_t backdropLevel) {
  flag = false;
  SetModalBackground(backdropLevel, false);
}

void MenuPanel::Open(float delay) const {
  SetModalBackground(backdropLevel, true);
  if (flag) *flag = true;
  if (tweener) tweener->MoveIn(delay, true, true);
}

void MenuPanel::Close() const {
  SetModalBackground(backdropLevel, false);
  if (flag) *flag = false;
  if (tweener) tweener->MoveOut(0, true);
}

}  // namespace ls
