#include "menus/career/menu_career_manager.h"

#include "career/mission_manager.h"
#include "core/records.h"
#include "engine/ui/label.h"
#include "localization/language_helper.h"
#include "menus/menu_message_manager.h"
#include "menus/menu_panel.h"
#include "menus/menu_tutorial_manager.h"

namespace ls {

MenuBackEntries MenuCareerManager::BackEntries() {
  static constexpr MenuBackEntry kEntries[] = {
      {&MenuGlobals::isCareerHelpActive, [] { Instance().OnCareerHelpCloseClicked(); }},
  };
  return kEntries;
}

void MenuCareerManager::InitializeCareerMenu() {}

void MenuCareerManager::OnCareerPanelActivated() {
  isCareerPanelActive = true;
  MissionManager& missions = MissionManager::Instance();
  if (missions.missionList.empty()) return;
  missions.CalculateActiveIndex();
  missions.CalculateDifficulties();
  // The furthest playable mission: a completed one hands over to the one it opened.
  missions.selectedWorldIndex = missions.activeWorldIndex;
  missions.selectedMissionIndex = missions.activeMissionIndex;
  AdjustSelectedMissionGUI();
  OfferOneTimeNotice();
}

void MenuCareerManager::OfferOneTimeNotice() {
  static constexpr MenuTutorial kOffers[] = {MenuTutorial::Career, MenuTutorial::ImpossibleMission,
                                             MenuTutorial::StarterKit, MenuTutorial::CashProm};
  // A tutorial that is not built yet does not take the turn of the ones after it.
  MenuTutorialManager& tutorials = MenuTutorialManager::Instance();
  for (MenuTutorial offer : kOffers)
    if (MenuTutorialManager::IsDue(offer) && tutorials.IsBuilt(offer)) {
      StartRoutine(ShowTutorialAfterOpening(offer));
      return;
    }
  MissionManager& missions = MissionManager::Instance();
  if (missions.AreAllMissionsCompleted() && !MenuGlobals::hasShownMissionsFinishedMessage) {
    MenuMessageManager::Instance().Show(MessageBoxType::Info, LanguageHelper::GetMessageMissionsCompletedText(),
                                        LanguageHelper::GetOkText(), true, false, MessageBoxImage::None);
    MenuGlobals::hasShownMissionsFinishedMessage = true;
  }
}

engine::Routine MenuCareerManager::ShowTutorialAfterOpening(MenuTutorial tutorial) {
  MenuGlobals::BlockButtons();
  co_await engine::WaitSeconds(0.5f);
  MenuTutorialManager::Instance().ShowTutorial(tutorial);
}

void MenuCareerManager::AdjustSelectedMissionGUI() {
  MissionManager& missions = MissionManager::Instance();
  if (missions.missionList.empty()) return;
  const Mission& mission = missions.GetSelectedMission();
  GameStateManager::location = mission.location;
  GameStateManager::difficultyMode = mission.difficultyMode;
  GameStateManager::timeOfDay = mission.timeOfDay;
  if (!lblSelectedMission) return;
  // Numbered through the whole career: world 1 goes on after world 0's missions.
  int32_t number = missions.selectedMissionIndex + 1;
  for (int32_t w = 0; w < missions.selectedWorldIndex && w < static_cast<int32_t>(missions.missionList.size()); ++w)
    number += static_cast<int32_t>(missions.missionList[static_cast<size_t>(w)].size());
  lblSelectedMission->SetText(LanguageHelper::GetMissionXText(number) + "\n" +
                              MissionManager::GetMissionDescription(mission));
}

void MenuCareerManager::OnCareerPanelDeactivated() { isCareerPanelActive = false; }

void MenuCareerManager::OnCareerHelpCloseClicked() {
  SetModalBackground(1, false);
  MenuGlobals::isCareerHelpActive = false;
}

}  // namespace ls
