#include "menus/menu_screen_openers.h"

#include "core/records.h"
#include "menus/cloud/menu_cloud_manager.h"
#include "menus/free_cash/menu_free_cash_manager.h"
#include "menus/menu_manager.h"
#include "menus/menu_widgets.h"

namespace ls {

namespace {

constexpr MenuScreenOpener kOpeners[] = {
    {"home", nullptr},
    // The ride's first choice, as the home screen's Next button opens it.
    {"mode", [](MenuManager& m) { m.OnStartButtonClicked(); }},
    {"garage", [](MenuManager& m) { m.OnMainGarageButtonClicked(); }},
    {"career",
     [](MenuManager& m) {
       menus::Out(m.panelMainBottomButtonsTweener);
       // As a career ride leaves it: back goes to the mode choice with Career chosen.
       GameStateManager::gameMode = GameMode::Career;
       MenuGlobals::willOpenCareerMenu = true;
     }},
    {"settings", [](MenuManager& m) { m.OnMainSettingsButtonClicked(); }},
    {"store", [](MenuManager& m) { m.OnMainStoreButtonClicked(); }},
    {"freecash", [](MenuManager&) { MenuFreeCashManager::Instance().OnFreeCashButtonClicked(); }},
    {"cloud", [](MenuManager&) { MenuCloudManager::Instance().OnSettingsCloudButtonClicked(); }},
};

const MenuScreenOpener* gPending = nullptr;

}  // namespace

std::span<const MenuScreenOpener> MenuScreenOpeners() { return kOpeners; }

const MenuScreenOpener* FindMenuScreenOpener(std::string_view name) {
  for (const MenuScreenOpener& o : kOpeners)
    if (o.name == name) return &o;
  return nullptr;
}

bool RequestMenuScreen(std::string_view name) {
  const MenuScreenOpener* opener = FindMenuScreenOpener(name);
  if (!opener) return false;
  gPending = opener;
  // Straight to the home screen, as a player back from a ride sees it.
  MenuGlobals::hasShownStartScreen = true;
  MenuGlobals::isOnStartingScreen = false;
  return true;
}

bool ServeMenuScreenRequest(MenuManager& menu) {
  if (!gPending) return false;
  if (!MenuGlobals::IsButtonsReady()) return true;
  const MenuScreenOpener* opener = gPending;
  gPending = nullptr;
  if (opener->open) opener->open(menu);
  return false;
}

bool MenuScreenRequestWaits() { return gPending != nullptr; }

}  // namespace ls
