#include "menus/settings/menu_settings_manager.h"

#include "core/records.h"
#include "menus/menu_panel.h"

namespace ls {

void MenuSettingsManager::OnCalibrationCloseClicked() { CloseFlag(MenuGlobals::isCalibrationActive, 3); }
void MenuSettingsManager::OnControlsCloseClicked() { CloseFlag(MenuGlobals::isControlsActive, 2); }
void MenuSettingsManager::OnAdvancedCloseClicked() { CloseFlag(MenuGlobals::isAdvancedActive, 2); }

}  // namespace ls
