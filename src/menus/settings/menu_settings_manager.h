#pragma once
// The settings screen. Its contents arrive with the screen; for now the main menu refreshes
// its texts and the back key closes its panels.
#include "engine/core/single_component.h"
#include "menus/menu_panel.h"

namespace ls {

class MenuSettingsManager : public engine::SingleComponent<MenuSettingsManager> {
 public:
  // The panels of this screen the back key closes, in closing order.
  static MenuBackEntries BackEntries();
  int refreshCount = 0;
  void RefreshComboTexts() { ++refreshCount; }
  void OnCalibrationCloseClicked();
  void OnControlsCloseClicked();
  void OnAdvancedCloseClicked();
};

}  // namespace ls
