#include "menus/store/menu_store_manager.h"

#include "core/records.h"
#include "menus/menu_panel.h"

namespace ls {

void MenuStoreManager::OnStarterKitCloseClicked() { CloseFlag(MenuGlobals::isStartingKitPanelActive, 1); }
void MenuStoreManager::OnCashPromCloseClicked() { CloseFlag(MenuGlobals::isCashPromPanelActive, 1); }
void MenuStoreManager::OnGoldPromCloseClicked() { CloseFlag(MenuGlobals::isGoldPromPanelActive, 1); }
void MenuStoreManager::OnBikePromCloseClicked() { CloseFlag(MenuGlobals::isBikePromPanelActive, 1); }

}  // namespace ls
