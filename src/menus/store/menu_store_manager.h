#pragma once
// The store screen. Its contents arrive with the screen; for now the main menu initializes
// it and the back key closes its offer panels.
#include "engine/core/single_component.h"
#include "menus/menu_panel.h"

namespace ls {

class MenuStoreManager : public engine::SingleComponent<MenuStoreManager> {
 public:
  // The panels of this screen the back key closes, in closing order.
  static MenuBackEntries BackEntries();
  int initializeCount = 0;
  void Initialize() { ++initializeCount; }
  void OnStarterKitCloseClicked();
  void OnCashPromCloseClicked();
  void OnGoldPromCloseClicked();
  void OnBikePromCloseClicked();
};

}  // namespace ls
