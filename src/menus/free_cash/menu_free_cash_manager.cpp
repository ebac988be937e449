#include "menus/free_cash/menu_free_cash_manager.h"

#include "core/records.h"
#include "engine/platform/device.h"
#include "menus/menu_panel.h"

namespace ls {

MenuBackEntries MenuFreeCashManager::BackEntries() {
  static constexpr MenuBackEntry kEntries[] = {
      {&MenuGlobals::isRateMeActive, [] { Instance().OnRateMeLaterClicked(); }},
      {&MenuGlobals::isDailyBonusActive, [] { Instance().OnDailyBonusCloseClicked(); }},
      {&MenuGlobals::isFreeCashPanelActive, [] { Instance().OnFreeCashCloseClicked(); }},
  };
  return kEntries;
}

void MenuFreeCashManager::CheckForInternet() { hasInternet = engine::Device::IsNetworkReachable(); }
void MenuFreeCashManager::OnFreeCashCloseClicked() { CloseFlag(MenuGlobals::isFreeCashPanelActive, 1); }
void MenuFreeCashManager::OnDailyBonusCloseClicked() { CloseFlag(MenuGlobals::isDailyBonusActive, 1); }
void MenuFreeCashManager::OnRateMeLaterClicked() { CloseFlag(MenuGlobals::isRateMeActive, 1); }

}  // namespace ls
