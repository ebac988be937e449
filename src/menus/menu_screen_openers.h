#pragma once
// The menu screens a run can start on (`--scene garage`, for screenshots and tests): one row
// per screen, naming what opens it once the menu is up. A row without an opener leaves the
// menu on its home screen.
//
// RequestMenuScreen is called before the menu scene loads; the menu's first steps serve the
// request (MenuManager::FixedUpdate), once the click gate first opens, the way a player's
// click on the screen's button would.
#include <span>
#include <string_view>

namespace ls {

class MenuManager;

struct MenuScreenOpener {
  std::string_view name;
  void (*open)(MenuManager&) = nullptr;
};

std::span<const MenuScreenOpener> MenuScreenOpeners();
const MenuScreenOpener* FindMenuScreenOpener(std::string_view name);

// Remembers the screen to open and skips the start screen; false for a name no row has.
bool RequestMenuScreen(std::string_view name);
// Opens the requested screen once, when the gate is open; true while a request waits.
bool ServeMenuScreenRequest(MenuManager& menu);
bool MenuScreenRequestWaits();

}  // namespace ls
