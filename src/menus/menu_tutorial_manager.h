#pragma once
// The menu tutorials the main menu starts and closes. Showing one raises its open flag over
// backdrop 1; the tutorial panels themselves are the tutorial screen's own.
#include <cstdint>

#include "engine/core/single_component.h"

namespace ls {

enum class MenuTutorial : int32_t {
  None = 0,
  PowerUpgradeOnMission,
  ImpossibleMission,
  Career,
  StarterKit,
  CashProm,
  GoldProm,
  BikeProm,
  Profile,
  Cloud,
};

class MenuTutorialManager : public engine::SingleComponent<MenuTutorialManager> {
 public:
  MenuTutorial lastShown = MenuTutorial::None;
  int shownCount = 0;

  void ShowTutorial(MenuTutorial tutorial);
  void CloseTutorial(MenuTutorial tutorial);
  void ShowTutorialPowerUpgradeOnMission() { ShowTutorial(MenuTutorial::PowerUpgradeOnMission); }
  void CloseTutorialPowerUpgradeOnMission() { CloseTutorial(MenuTutorial::PowerUpgradeOnMission); }
  void CloseTutorialImpossibleMission() { CloseTutorial(MenuTutorial::ImpossibleMission); }
  void CloseTutorialCareer() { CloseTutorial(MenuTutorial::Career); }
  void CloseTutorialStarterKit() { CloseTutorial(MenuTutorial::StarterKit); }
  void CloseTutorialCashProm() { CloseTutorial(MenuTutorial::CashProm); }
  void CloseTutorialGoldProm() { CloseTutorial(MenuTutorial::GoldProm); }
  void CloseTutorialBikeProm() { CloseTutorial(MenuTutorial::BikeProm); }
  void CloseTutorialProfile() { CloseTutorial(MenuTutorial::Profile); }
  void CloseTutorialCloud() { CloseTutorial(MenuTutorial::Cloud); }
  // The start-screen offers: each a routine that waits for the start screen to leave.
  void StartTutorialRoutine(MenuTutorial tutorial);

  static bool* Flag(MenuTutorial tutorial);

 private:
  engine::Routine ShowAfterStartScreen(MenuTutorial tutorial);
};

}  // namespace ls
