#include "menus/settings/menu_settings_manager.h"

#include "core/records.h"
#include "menus/menu_panel.h"
#include "menus/menu_manager.h"

namespace ls {

MenuBackEntries MenuSettingsManager::BackEntries() {
  static constexpr MenuBackEntry kEntries[] = {
      {&MenuGlobals::isCalibrationActive, [] { Instance().OnCalibrationCloseClicked(); }},
      {&MenuGlobals::isControlsActive, [] { Instance().OnControlsCloseClicked(); }},
      {&MenuGlobals::isAdvancedActive, [] { Instance().OnAdvancedCloseClicked(); }},
      {&MenuGlobals::isSettingsActive, [] { MenuManager::Instance().OnSettingsCloseButtonClicked(); }},
  };
  return kEntries;
}

void MenuSettingsManager::OnCalibrationCloseClicked() { CloseFlag(MenuGlobals::isCalibrationActive, 3); }
void MenuSettingsManager::OnControlsCloseClicked() { CloseFlag(MenuGlobals::isControlsActive, 2); }
void MenuSettingsManager::OnAdvancedCloseClicked() { CloseFlag(MenuGlobals::isAdvancedActive, 2); }

}  // namespace ls
