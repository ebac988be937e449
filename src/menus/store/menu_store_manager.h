#pragma once
// The store screen. Its contents arrive with the screen; for now the main menu initializes
// it and the back key closes its offer panels.
#include "engine/core/single_component.h"

namespace ls {

class MenuStoreManager : public engine::SingleComponent<MenuStoreManager> {
 public:
  int initializeCount = 0;
  void Initialize() { ++initializeCount; }
  void OnStarterKitCloseClicked();
  void OnCashPromCloseClicked();
  void OnGoldPromCloseClicked();
  void OnBikePromCloseClicked();
};

}  // namespace ls
