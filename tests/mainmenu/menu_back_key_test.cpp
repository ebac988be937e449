// The back key walks each screen's list of panels: every listed panel closes with it, and a
// panel shown over another closes first.
#include <gtest/gtest.h>

#include "mainmenu/menu_world.h"
#include "menus/menu_manager.h"
#include "menus/menu_panel.h"

namespace ls {
namespace {

using test::MenuWorld;

TEST(BackKeyLists, EveryListedPanelClosesWithTheBackKeyAndNothingElseMoves) {
  MenuWorld w;
  ASSERT_EQ(MenuGlobals::menuMode, MenuMode::Garage);
  for (MenuBackEntries screen : MenuManager::BackKeyScreens()) {
    for (const MenuBackEntry& entry : screen) {
      SCOPED_TRACE(testing::Message() << "row " << (&entry - screen.data()));
      ASSERT_NE(entry.open, nullptr);
      *entry.open = true;
      w.BackKey();
      EXPECT_FALSE(*entry.open);
      // The key was spent on the panel: the menu stays where it was and asks nothing.
      EXPECT_EQ(MenuGlobals::menuMode, MenuMode::Garage);
      if (entry.open != &MenuGlobals::isExitPanelActive) {
        EXPECT_FALSE(MenuGlobals::isExitPanelActive);
      }
    }
  }
}

TEST(BackKeyLists, APanelOverAnotherClosesFirst) {
  struct Case {
    const char* what;
    void (MenuManager::*openUnder)();
    bool* under;
    bool* over;
  };
  const Case cases[] = {
      {"cloud over settings", &MenuManager::OnMainSettingsButtonClicked, &MenuGlobals::isSettingsActive,
       &MenuGlobals::isCloudActive},
      {"calibration over settings", &MenuManager::OnMainSettingsButtonClicked, &MenuGlobals::isSettingsActive,
       &MenuGlobals::isCalibrationActive},
      {"tutorial over profile", &MenuManager::OnProfileButtonClicked, &MenuGlobals::isProfileActive,
       &MenuGlobals::isTutorialProfileActive},
      {"offer over store", &MenuManager::OnMainStoreButtonClicked, &MenuGlobals::isStoreActive,
       &MenuGlobals::isCashPromPanelActive},
      {"free cash over store", &MenuManager::OnMainStoreButtonClicked, &MenuGlobals::isStoreActive,
       &MenuGlobals::isFreeCashPanelActive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuWorld w;
    w.Press(c.openUnder);
    ASSERT_TRUE(*c.under);
    *c.over = true;
    w.BackKey();
    EXPECT_FALSE(*c.over);
    EXPECT_TRUE(*c.under);
    w.BackKey();
    EXPECT_FALSE(*c.under);
  }
}

}  // namespace
}  // namespace ls
