#pragma once
// A menu overlay panel: slides in over a modal backdrop level with its open flag set, and
// out again. The shared shape of the menu's smaller screens.
#include <cstdint>
#include <span>

namespace ls {

class MenuItemTweener;

struct MenuPanel {
  MenuItemTweener* tweener = nullptr;
  bool* flag = nullptr;        // the MenuGlobals open flag
  int32_t backdropLevel = 1;   // 1..3, 0: none

  void Open(float delay) const;
  void Close() const;
  bool IsOpen() const { return flag && *flag; }
};

// A panel the back key closes: its MenuGlobals open flag and its screen's close handler.
// Each screen lists its own rows in closing order (what opens over another comes first);
// MenuManager walks the screens' lists.
struct MenuBackEntry {
  bool* open = nullptr;
  void (*close)() = nullptr;
};
using MenuBackEntries = std::span<const MenuBackEntry>;

// Requests or releases a modal backdrop level (1..3).
void SetModalBackground(int32_t level, bool active);
// Closes a panel that has no slide of its own: clears its open flag and releases its backdrop.
void CloseFlag(bool& flag, int32_t backdropLevel);

}  // namespace ls
