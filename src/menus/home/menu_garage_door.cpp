// Opening and closing the garage, going there from the career screen for an upgrade or a
// new bike, and the play button's colour with the career mission's power hint.
#include "menus/menu_manager.h"

#include <algorithm>
#include <string>

#include "audio/audio_manager.h"
#include "bike/motor_manager.h"
#include "career/mission_manager.h"
#include "core/lock_info.h"
#include "core/main_manager.h"
#include "core/utility.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_root.h"
#include "localization/language_helper.h"
#include "menus/career/menu_career_manager.h"
#include "menus/cloud/menu_cloud_manager.h"
#include "menus/free_cash/menu_free_cash_manager.h"
#include "menus/garage/menu_garage_manager.h"
#include "menus/garage/menu_right_info_panel_manager.h"
#include "menus/garage/menu_thumbnail_manager.h"
#include "menus/menu_item_alpha.h"
#include "menus/menu_item_mover.h"
#include "menus/menu_item_tweener.h"
#include "menus/menu_message_manager.h"
#include "menus/menu_panel.h"
#include "menus/menu_tutorial_manager.h"
#include "menus/menu_widgets.h"
#include "menus/settings/menu_settings_manager.h"
#include "menus/store/menu_store_manager.h"
#include "persistence/save_manager.h"
#include "rewards/ad_facades.h"
#include "world/camera_shaker.h"

namespace ls {

using namespace menus;

namespace {

// Finds the career's active mission and rates it against the selected bike before returning it, so
// IsEasy and IsNormal answer for the bike's present power. Returns null when there are no missions
// or the active world is empty. The pointer leads into missionList itself and must not be kept
// across a change to that list.
Mission* ActiveMission() {
  MissionManager& missions = MissionManager::Instance();
  if (missions.missionList.empty()) return nullptr;
  missions.CalculateActiveIndex();
  auto& world = missions.missionList[static_cast<size_t>(missions.activeWorldIndex)];
  if (world.empty()) return nullptr;
  Mission& mission = world[static_cast<size_t>(missions.activeMissionIndex)];
  // Power is the bike's base plus perUpgradeIncrement for each upgrade bought, so three upgrades
  // add three increments. Without a bike it stays 0.
  float power = 0;
  if (MotorProperties* bike = MotorManager::Instance().GetMotor(GameStateManager::selectedMotorIndex))
    power = bike->powerBase + static_cast<float>(bike->powerUpgradeCur * MotorProperties::perUpgradeIncrement);
  MissionManager::CalculateDifficultyForMission(power, mission);
  return &mission;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Garage

engine::Routine MenuManager::OpenUpgradeAfterDelay() {
  // The wait is a multiple of animationDelay, so it scales with the menu's animation timing.
  co_await engine::WaitSeconds(MenuGlobals::animationDelay * 2.8f);
  MenuGlobals::isUpgradeActive = true;
}

void MenuManager::OpenGarage() {
  // Called on every opening, but it takes effect only while the size helper is still active, which
  // is on the first one.
  MenuThumbnailManager::Instance().InitializeScrollView();
  if (cameraTweener) cameraTweener->MoveToClose(0, true);
  AllIn(garagePanels);
  SetInside(btnPlayMover, true);
  MenuGlobals::isGarageActive = true;
  MenuGarageManager::CloseSubPanels();
  MenuGarageManager& garage = MenuGarageManager::Instance();
  garage.ExitPaintPreview();
  garage.AdjustGarageLock();
  MotorProperties* bike = SelectedBike();
  // Upgrades are offered only for an owned bike with something left to improve: power and handling
  // at their maximum with braking one step short is enough. The flag is set after the routine's
  // wait, so it comes later than the CloseSubPanels call above.
  if (bike && bike->isOwned &&
      (bike->powerUpgradeCur < bike->powerUpgradeMax || bike->handlingUpgradeCur < bike->handlingUpgradeMax ||
       bike->brakingUpgradeCur < bike->brakingUpgradeMax))
    StartRoutine(OpenUpgradeAfterDelay());
}

void MenuManager::CloseGarage() {
  MenuGarageManager& garage = MenuGarageManager::Instance();
  // Leaving while another bike is on show goes back to lastSelectableMotorIndex. Keep this ahead
  // of the two saves at the end, so that they follow the change of bike.
  if (garage.lastSelectableMotorIndex != GameStateManager::selectedMotorIndex)
    garage.CheckAndLoadMotor(garage.lastSelectableMotorIndex);
  AllOut(garagePanels);
  if (cameraTweener) cameraTweener->MoveToNormal(0, true);
  In(panelMainBottomButtonsTweener);
  SetInside(btnPlayMover, true);
  MenuGlobals::isGarageActive = false;
  MenuGarageManager::CloseSubPanels();
  garage.ExitPaintPreview();
  garage.AdjustGarageLock();
  SaveManager::SavePlayerStats();
  SaveManager::SaveCurrentMotorStats();
}

void MenuManager::GoToGarageFromCareerMenu() {
  hasComeToGarageFromCareer = true;
  MenuCareerManager::Instance().OnCareerPanelDeactivated();
  Out(panelCareerTweener);
  // If the garage is already open behind the career screen, only its panels are brought back.
  // Otherwise the full opening runs, including the camera move and the strip's set-up.
  if (MenuGlobals::isGarageActive)
    AllIn(garagePanels);
  else
    OpenGarage();
  if (dashedBackgroundAlpha) dashedBackgroundAlpha->Hide(0);
  AllOut(rightInfoPanels);
  SetInside(btnPlayMover, true);
  SetActive(missionWarning, false);
  MenuGlobals::menuMode = MenuMode::Garage;
  SaveManager::LoadSelections();
  // Upgrade is chosen at once, without OpenGarage's delay, and the other three sections are
  // switched off. This has to follow OpenGarage, which calls CloseSubPanels.
  MenuGlobals::isUpgradeActive = true;
  MenuGlobals::isPaintActive = false;
  MenuGlobals::isGlovesActive = false;
  MenuGlobals::isDecalsActive = false;
  MenuGarageManager& garage = MenuGarageManager::Instance();
  // OpenGarage makes these two calls as well, but it is skipped when the garage was already open,
  // and here they also follow LoadSelections.
  garage.ExitPaintPreview();
  garage.AdjustGarageLock();
}

void MenuManager::GoToGarageFromCareerMenuForUpgrade() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  GoToGarageFromCareerMenu();
  // Once, for a mission that an upgrade can bring within reach.
  MenuTutorialManager::Instance().OfferPowerUpgradeOnMission();
}

// Shows the first bike after the selected one whose base power, without upgrades, reaches what the
// selected mission recommends.
void MenuManager::GoToGarageFromCareerMenuForNewBike() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  GoToGarageFromCareerMenu();
  MotorManager& motors = MotorManager::Instance();
  const int32_t count = motors.GetMotorCount();
  if (count <= 0) return;
  const float recommended = static_cast<float>(
      MissionManager::GetRecommendedPowerFromDifficulty(MissionManager::Instance().GetSelectedMission().missionDifficulty));
  // The last bike is the fallback when no later one is strong enough, or when the last one is
  // already selected.
  int32_t show = count - 1;
  for (int32_t i = GameStateManager::selectedMotorIndex + 1; i < count; ++i) {
    MotorProperties* bike = motors.GetMotor(i);
    if (bike && bike->powerBase >= recommended) {
      // A bike marked isIAP is passed over for the one after it, which is taken without a check of
      // its own. If bike 4 of eight qualifies but is marked, bike 5 is shown; for bike 7 the min
      // keeps the index at 7.
      show = bike->isIAP ? std::min(i + 1, count - 1) : i;
      break;
    }
  }
  MenuGarageManager::Instance().CheckAndLoadMotor(show);
}

// ---------------------------------------------------------------------------------------
// Play-button colour and career power hint

void MenuManager::UpdatePlayButtonColor() {
  // Green is the default and remains for every other mode, and for a mission that is completed or
  // easy. In career mode a normal mission turns the button orange and a harder one red.
  engine::Color normal = playButtonGreenColorDefault, pressed = playButtonGreenColorPressed;
  if (MenuGlobals::menuMode == MenuMode::GameMode && GameStateManager::gameMode == GameMode::Career)
    if (const Mission* mission = ActiveMission(); mission && !mission->IsCompleted() && !mission->IsEasy()) {
      const bool normalBand = mission->IsNormal();
      normal = normalBand ? playButtonOrangeColorDefault : playButtonRedColorDefault;
      pressed = normalBand ? playButtonOrangeColorPressed : playButtonRedColorPressed;
    }
  if (btnPlay) {
    btnPlay->normalColor = normal;
    btnPlay->pressedColor = pressed;
    // A button that cannot be pressed keeps its sprite's present colour, though the new normal and
    // pressed colours are already stored in it.
    if (auto* look = btnPlay->gameObject().GetComponent<ui::Sprite>(); look && btnPlay->isInteractable())
      look->color = normal;
  }
  if (imgInfoBackgroundBorder) imgInfoBackgroundBorder->color = normal;
}

// Hides the label when there is no active mission or the mission is completed or easy. A normal
// mission shows the recommended power, a harder one the needed power.
void MenuManager::UpdateCareerMissionPowerLabel() {
  if (!lblCareerMissionPower) return;
  const Mission* mission = ActiveMission();
  if (!mission || mission->IsCompleted() || mission->IsEasy()) {
    lblCareerMissionPower->gameObject().SetActive(false);
    return;
  }
  // An earlier call may have hidden the label, so it is switched on again before it gets its text.
  lblCareerMissionPower->gameObject().SetActive(true);
  MenuCareerManager& career = MenuCareerManager::Instance();
  if (mission->IsNormal()) {
    lblCareerMissionPower->color = career.pinBgNormalColor;
    lblCareerMissionPower->SetText(LanguageHelper::GetPowerRecommendedText(
        MissionManager::GetRecommendedPowerFromDifficulty(mission->missionDifficulty)));
  } else {
    lblCareerMissionPower->color = career.pinBgHardColor;
    lblCareerMissionPower->SetText(
        LanguageHelper::GetPowerNeededText(MissionManager::GetNeededPowerFromDifficulty(mission->missionDifficulty)));
  }
}

}  // namespace ls
