/*
 * Prepares the career panel's mission selection and writes the text of the selected mission. The
 * selection lives in MissionManager, so the activation step shows whatever was chosen last unless
 * the initialization has just reset it to the active mission.
 */
#include "menus/menu_career_manager.h"

#include "career/mission_manager.h"
#include "core/records.h"
#include "engine/ui/label.h"
#include "localization/language_helper.h"
#include "menus/menu_panel.h"

namespace ls {

void MenuCareerManager::InitializeCareerMenu() {
  MissionManager& missions = MissionManager::Instance();
  // The active indexes must be computed before they are copied into the selection.
  missions.CalculateActiveIndex();
  missions.selectedWorldIndex = missions.activeWorldIndex;
  missions.selectedMissionIndex = missions.activeMissionIndex;
}

void MenuCareerManager::OnCareerPanelActivated() {
  isCareerPanelActive = true;
  ++activationCount;
  if (!lblSelectedMission) return;
  MissionManager& missions = MissionManager::Instance();
  int32_t number = missions.selectedMissionIndex + 1;
  // Missions are numbered on across worlds. With worlds of 10 and 12 missions, index 3 in the
  // third world gives 4 + 10 + 12 = 26. The size test keeps a world index past the list from
  // reading beyond it.
  for (int32_t w = 0; w < missions.selectedWorldIndex && w < static_cast<int32_t>(missions.missionList.size()); ++w)
    number += static_cast<int32_t>(missions.missionList[static_cast<size_t>(w)].size());
  lblSelectedMission->SetText(LanguageHelper::GetMissionXText(number) + "\n" +
                              MissionManager::GetMissionDescription(missions.GetSelectedMission()));
}

void MenuCareerManager::OnCareerPanelDeactivated() { isCareerPanelActive = false; }

void MenuCareerManager::OnCareerHelpCloseClicked() {
  SetModalBackground(1, false);
  MenuGlobals::isCareerHelpActive = false;
}

}  // namespace ls
