#include "menus/store/menu_store_manager.h"

#include "core/records.h"
#include "menus/menu_panel.h"
#include "menus/menu_manager.h"

namespace ls {

MenuBackEntries MenuStoreManager::BackEntries() {
  static constexpr MenuBackEntry kEntries[] = {
      {&MenuGlobals::isStartingKitPanelActive, [] { Instance().OnStarterKitCloseClicked(); }},
      {&MenuGlobals::isCashPromPanelActive, [] { Instance().OnCashPromCloseClicked(); }},
      {&MenuGlobals::isGoldPromPanelActive, [] { Instance().OnGoldPromCloseClicked(); }},
      {&MenuGlobals::isBikePromPanelActive, [] { Instance().OnBikePromCloseClicked(); }},
      {&MenuGlobals::isStoreActive, [] { MenuManager::Instance().OnStoreCloseButtonClicked(); }},
  };
  return kEntries;
}

void MenuStoreManager::OnStarterKitCloseClicked() { CloseFlag(MenuGlobals::isStartingKitPanelActive, 1); }
void MenuStoreManager::OnCashPromCloseClicked() { CloseFlag(MenuGlobals::isCashPromPanelActive, 1); }
void MenuStoreManager::OnGoldPromCloseClicked() { CloseFlag(MenuGlobals::isGoldPromPanelActive, 1); }
void MenuStoreManager::OnBikePromCloseClicked() { CloseFlag(MenuGlobals::isBikePromPanelActive, 1); }

}  // namespace ls
