#pragma once
// One-time pointers in the menu: a mask that darkens the menu and a bubble beside the
// button it explains. A tutorial shows only when its bubble is built; one without a bubble
// never dims the menu and stays unseen, so it is offered again once it exists. A tutorial
// that shows is marked as seen and saved at once, and never shows again.
//
// While one shows, its MenuGlobals::isTutorial...Active flag is set; the bubble's dismiss
// button and the menu's back key close it.
#include <array>
#include <cstdint>

#include "engine/core/single_component.h"
#include "menus/menu_panel.h"

namespace ls {

class MenuItemShower;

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
inline constexpr size_t kMenuTutorialCount = 10;  // None included

class MenuTutorialManager : public engine::SingleComponent<MenuTutorialManager> {
 public:
  // The panels of this screen the back key closes, in closing order.
  static MenuBackEntries BackEntries();
  // The darkening mask; inactive while no tutorial shows.
  engine::GameObject* panelTutorialMask = nullptr;
  // Per tutorial (by value): its bubble and the object it points at.
  std::array<MenuItemShower*, kMenuTutorialCount> bubbles{};
  std::array<engine::Transform*, kMenuTutorialCount> targets{};

  void Start() override;

  // False (and nothing changes) when the tutorial has no bubble or was seen before.
  bool ShowTutorial(MenuTutorial tutorial);
  void CloseTutorial(MenuTutorial tutorial);
  bool IsBuilt(MenuTutorial tutorial) const;
  bool IsMaskShown() const;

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
  // Whether a screen should offer this tutorial now: not seen before and its moment has come.
  static bool IsDue(MenuTutorial tutorial);
  // The start screen's offer: shown a little after the start screen has left.
  void StartTutorialRoutine(MenuTutorial tutorial);

  // MenuGlobals::isTutorial...Active of a tutorial, and its saved PlayerStats::everShownTutorial....
  static bool* Flag(MenuTutorial tutorial);
  static bool* SeenFlag(MenuTutorial tutorial);

 private:
  engine::Routine ShowAfterStartScreen(MenuTutorial tutorial);
  engine::Routine CloseMaskAfterBubble();
  engine::RoutineId closeMaskRoutine_;
};

}  // namespace ls
