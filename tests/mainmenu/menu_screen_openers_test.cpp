// Starting a run on a menu screen (--scene garage): the menu skips the start screen and
// opens the screen once its click gate first opens, as the screen's own button would.
#include <gtest/gtest.h>

#include "core/records.h"
#include "mainmenu/menu_world.h"
#include "menus/menu_screen_openers.h"

namespace ls {
namespace {

TEST(MenuScreenOpeners, EachNamedScreenOpensOnceTheMenuIsUp) {
  struct Case {
    const char* name;
    bool (*isOpen)();
  };
  const Case cases[] = {
      {"home", [] { return MenuGlobals::menuMode == MenuMode::Garage && !MenuGlobals::isGarageActive; }},
      {"mode", [] { return MenuGlobals::menuMode == MenuMode::GameMode; }},
      {"garage", [] { return MenuGlobals::isGarageActive && MenuGlobals::menuMode == MenuMode::Garage; }},
      {"career", [] { return MenuGlobals::menuMode == MenuMode::Career; }},
      {"settings", [] { return MenuGlobals::isSettingsActive; }},
      {"store", [] { return MenuGlobals::isStoreActive; }},
      {"freecash", [] { return MenuGlobals::isFreeCashPanelActive; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::MenuWorld w([&] { ASSERT_TRUE(RequestMenuScreen(c.name)); }, /*touchStart=*/false);
    w.Seconds(1);
    EXPECT_TRUE(c.isOpen());
    EXPECT_FALSE(MenuGlobals::isOnStartingScreen);
  }
}

TEST(MenuScreenOpeners, AnUnknownNameIsRefusedAndLeavesTheStartScreen) {
  EXPECT_FALSE(RequestMenuScreen("garag"));
  EXPECT_FALSE(RequestMenuScreen(""));
  test::MenuWorld w(/*touchStart=*/false);
  EXPECT_TRUE(MenuGlobals::isOnStartingScreen);
  EXPECT_FALSE(MenuGlobals::isGarageActive);
}

}  // namespace
}  // namespace ls
