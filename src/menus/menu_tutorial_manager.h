#pragma once
// One-time pointers in the menu: the menu darkens except a spotlight on the widget a
// tutorial explains, and a bubble beside it says what the widget does. The bubble's action
// button performs the pointed-at action; its close button and the menu's back key only
// dismiss it.
//
// Each tutorial points at a widget found by its object name when it is about to show (the
// screens that own those widgets build them; see kTargetNames in the .cpp). A tutorial
// shows only when its bubble is built and its target is on screen: otherwise nothing dims,
// nothing is marked, and it is offered again at a later moment. A tutorial that shows is
// marked as seen and saved at once, and never shows again. Only one shows at a time, and
// the mask never stays up without the bubble that explains it.
//
// Order of a tutorial: its screen offers it (OfferAfterStartScreen, OfferOnCareerOpening,
// OfferPowerUpgradeOnMission) -> a routine waits for the widget -> ShowTutorial opens the
// mask (the spotlight flies in over animationDuration) and pops the bubble up 0.2 s later
// -> CloseTutorial or ApplyTutorialClicked closes the bubble at once and lets the mask
// recede over 0.6 s.
#include <array>
#include <cstdint>
#include <span>

#include <glm/vec3.hpp>

#include "engine/core/single_component.h"
#include "engine/core/tween.h"
#include "menus/menu_panel.h"

namespace ls {

class MenuItemShower;
class TutorialSpotlightMask;
namespace ui {
class Widget;
}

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
  // The offers of each moment, in the order their conditions are tried.
  static std::span<const MenuTutorial> StartScreenOrder();
  static std::span<const MenuTutorial> CareerOpeningOrder();

  // The darkening mask with its spotlight; inactive while no tutorial shows.
  engine::GameObject* panelTutorialMask = nullptr;
  TutorialSpotlightMask* imgTutorialMaskObj = nullptr;
  engine::Transform* imgTutorialMaskTrans = nullptr;
  // Where the spotlight rests, off screen and wide open (mask-local units).
  glm::vec3 tutorialMaskStartPos{3000, 0, 0};
  glm::vec3 tutorialMaskStartScale{10, 10, 10};
  // Per tutorial (by value): its bubble, its action button and the widget it points at
  // (found by name when it shows unless the layout set it).
  std::array<MenuItemShower*, kMenuTutorialCount> bubbles{};
  std::array<engine::GameObject*, kMenuTutorialCount> actionButtons{};
  std::array<engine::Transform*, kMenuTutorialCount> targets{};

  void Start() override;
  void OnDestroy() override;

  // False (and nothing changes) when the tutorial was seen before, has no bubble, its
  // target is not on screen, or another tutorial shows.
  bool ShowTutorial(MenuTutorial tutorial);
  void CloseTutorial(MenuTutorial tutorial);
  // The bubbles' action button: serves the first active tutorial in the action order.
  void ApplyTutorialClicked();
  // Close the tutorial, then open its offer a moment later.
  void InspectTutorialStarterKit() { Inspect(MenuTutorial::StarterKit); }
  void InspectTutorialCashProm() { Inspect(MenuTutorial::CashProm); }
  void InspectTutorialGoldProm() { Inspect(MenuTutorial::GoldProm); }
  void InspectTutorialBikeProm() { Inspect(MenuTutorial::BikeProm); }

  bool IsBuilt(MenuTutorial tutorial) const;
  bool IsMaskShown() const;
  // The tutorial that shows now (None when none does).
  MenuTutorial ActiveTutorial() const;
  // The widget the tutorial points at, when it is on screen now; null otherwise.
  ui::Widget* FindTarget(MenuTutorial tutorial) const;

  bool ShowTutorialPowerUpgradeOnMission() { return ShowTutorial(MenuTutorial::PowerUpgradeOnMission); }
  bool ShowTutorialImpossibleMission() { return ShowTutorial(MenuTutorial::ImpossibleMission); }
  bool ShowTutorialCareer() { return ShowTutorial(MenuTutorial::Career); }
  bool ShowTutorialStarterKit() { return ShowTutorial(MenuTutorial::StarterKit); }
  bool ShowTutorialCashProm() { return ShowTutorial(MenuTutorial::CashProm); }
  bool ShowTutorialGoldProm() { return ShowTutorial(MenuTutorial::GoldProm); }
  bool ShowTutorialBikeProm() { return ShowTutorial(MenuTutorial::BikeProm); }
  bool ShowTutorialProfile() { return ShowTutorial(MenuTutorial::Profile); }
  bool ShowTutorialCloud() { return ShowTutorial(MenuTutorial::Cloud); }
  void CloseTutorialPowerUpgradeOnMission() { CloseTutorial(MenuTutorial::PowerUpgradeOnMission); }
  void CloseTutorialImpossibleMission() { CloseTutorial(MenuTutorial::ImpossibleMission); }
  void CloseTutorialCareer() { CloseTutorial(MenuTutorial::Career); }
  void CloseTutorialStarterKit() { CloseTutorial(MenuTutorial::StarterKit); }
  void CloseTutorialCashProm() { CloseTutorial(MenuTutorial::CashProm); }
  void CloseTutorialGoldProm() { CloseTutorial(MenuTutorial::GoldProm); }
  void CloseTutorialBikeProm() { CloseTutorial(MenuTutorial::BikeProm); }
  void CloseTutorialProfile() { CloseTutorial(MenuTutorial::Profile); }
  void CloseTutorialCloud() { CloseTutorial(MenuTutorial::Cloud); }
  // The close button of whichever tutorial shows.
  void CloseActiveTutorial() { CloseTutorial(ActiveTutorial()); }

  // Whether a screen should offer this tutorial now: not seen before and its moment has come.
  static bool IsDue(MenuTutorial tutorial);
  // The moments: each starts at most one tutorial, the first of its order that is due and
  // built. False when none started (the career then shows its all-done note).
  bool OfferAfterStartScreen();
  bool OfferOnCareerOpening();
  bool OfferPowerUpgradeOnMission();

  // MenuGlobals::isTutorial...Active of a tutorial, and its saved PlayerStats::everShownTutorial....
  static bool* Flag(MenuTutorial tutorial);
  static bool* SeenFlag(MenuTutorial tutorial);

 private:
  bool Offer(std::span<const MenuTutorial> order);
  void Inspect(MenuTutorial tutorial);
  void OpenTutorialMask(const ui::Widget& target);
  void CloseTutorialMask();
  void PlaceBubble(MenuTutorial tutorial, const ui::Widget& target);
  engine::Routine ShowAfterWait(MenuTutorial tutorial);
  engine::Routine ShowWhenOfferIsIn(MenuTutorial tutorial);
  engine::Routine CloseMaskAfterBubble();
  engine::Routine PressAfterClose(void (*action)(), float delaySeconds);
  engine::RoutineId closeMaskRoutine_, offerRoutine_;
  engine::TweenId maskTweens_[3];
};

}  // namespace ls
