#include "menus/menu_tutorial_manager.h"

#include "core/records.h"
#include "menus/menu_panel.h"

namespace ls {

bool* MenuTutorialManager::Flag(MenuTutorial tutorial) {
  switch (tutorial) {
    case MenuTutorial::PowerUpgradeOnMission: return &MenuGlobals::isTutorialPowerUpgradeOnMissionActive;
    case MenuTutorial::ImpossibleMission: return &MenuGlobals::isTutorialImpossibleMissionActive;
    case MenuTutorial::Career: return &MenuGlobals::isTutorialCareerActive;
    case MenuTutorial::StarterKit: return &MenuGlobals::isTutorialStarterKitActive;
    case MenuTutorial::CashProm: return &MenuGlobals::isTutorialCashPromActive;
    case MenuTutorial::GoldProm: return &MenuGlobals::isTutorialGoldPromActive;
    case MenuTutorial::BikeProm: return &MenuGlobals::isTutorialBikePromActive;
    case MenuTutorial::Profile: return &MenuGlobals::isTutorialProfileActive;
    case MenuTutorial::Cloud: return &MenuGlobals::isTutorialCloudActive;
    case MenuTutorial::None: break;
  }
  return nullptr;
}

void MenuTutorialManager::ShowTutorial(MenuTutorial tutorial) {
  bool* flag = Flag(tutorial);
  if (!flag) return;
  *flag = true;
  SetModalBackground(1, true);
  lastShown = tutorial;
  ++shownCount;
}

void MenuTutorialManager::CloseTutorial(MenuTutorial tutorial) {
  bool* flag = Flag(tutorial);
  if (!flag || !*flag) return;
  *flag = false;
  SetModalBackground(1, false);
}

void MenuTutorialManager::StartTutorialRoutine(MenuTutorial tutorial) { StartRoutine(ShowAfterStartScreen(tutorial)); }

engine::Routine MenuTutorialManager::ShowAfterStartScreen(MenuTutorial tutorial) {
  co_await engine::WaitUntil([] { return !MenuGlobals::isOnStartingScreen; });
  co_await engine::WaitRealSeconds(0.5);
  ShowTutorial(tutorial);
}

}  // namespace ls
