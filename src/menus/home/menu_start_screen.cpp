// The start screen (touch to start) and the share screen.
#include "menus/menu_manager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "audio/audio_manager.h"
#include "bike/motor_manager.h"
#include "career/mission_manager.h"
#include "core/utility.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "localization/language_helper.h"
#include "menus/garage/menu_garage_manager.h"
#include "menus/menu_item_mover.h"
#include "menus/menu_item_tweener.h"
#include "menus/menu_message_manager.h"
#include "menus/menu_panel.h"
#include "menus/menu_tutorial_manager.h"
#include "menus/menu_widgets.h"
#include "persistence/save_manager.h"
#include "rewards/ad_facades.h"
#include "world/camera_shaker.h"

namespace ls {

using namespace menus;

// ---------------------------------------------------------------------------------------
// Start screen

void MenuManager::OnTouchToStartButtonClicked() {
  // Presses are ignored while buttons are blocked or once the start screen has been left. The flag
  // outlives this press by half a second, so the button's own active state is tested too: it goes
  // off below at once, which stops a second tap in that time from starting everything twice.
  if (!MenuGlobals::IsButtonsReady() || !MenuGlobals::isOnStartingScreen) return;
  if (btnTouchToStart && !btnTouchToStart->activeSelf()) return;
  AllOut(startScreenPanels);
  AllIn(topBarPanels, MenuGlobals::animationDelay);
  if (panelMainBottomButtonsTweener) panelMainBottomButtonsTweener->MoveIn(MenuGlobals::animationDelay, true, true);
  if (cameraTweener) cameraTweener->MoveToNormal(0, true);
  // The mover slides by itself in its own Update, so setting the flag is enough here.
  if (btnPlayMover) btnPlayMover->isInside = true;
  SetActive(btnTouchToStart, false);
  StartRoutine(LeaveStartScreen());

  MenuTutorialManager::Instance().OfferAfterStartScreen();
}

// The flag stays set for half a second so that Update keeps pulsing the label while the panels
// slide away. The label goes first and the flag after it, with no wait between them.
engine::Routine MenuManager::LeaveStartScreen() {
  co_await engine::WaitSeconds(0.5f);
  if (lblTouchToStart) lblTouchToStart->gameObject().SetActive(false);
  MenuGlobals::isOnStartingScreen = false;
}

// ---------------------------------------------------------------------------------------
// Share screen

void MenuManager::OnShareScreenButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  GarageToShareScreen();
}

// The back key reaches this handler too, through BackEntries, so the ready check holds for both
// routes.
void MenuManager::OnShareScreenCloseButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  ShareScreenToGarage();
}

// Swaps the garage for the share screen, which reuses the start screen's panels. The
// touch-to-start button and label are switched off for that reason, and the share buttons take
// their place.
void MenuManager::GarageToShareScreen() {
  MenuGarageManager& garage = MenuGarageManager::Instance();
  // If the selected bike is not the last selectable one, the selectable one is loaded first, ahead
  // of the saves at the end.
  if (garage.lastSelectableMotorIndex != GameStateManager::selectedMotorIndex)
    garage.CheckAndLoadMotor(garage.lastSelectableMotorIndex);
  SetActive(btnTouchToStart, false);
  if (lblTouchToStart) lblTouchToStart->gameObject().SetActive(false);
  SetActive(shareScreenButtons, true);
  AllOut(garagePanels);
  AllOut(topBarPanels);
  if (btnPlayMover) btnPlayMover->isInside = false;
  if (cameraTweener) cameraTweener->MoveToFar(0, true);
  AllIn(startScreenPanels, MenuGlobals::animationDelay);
  // The physics step reads isGarageActive to place the back button and the avatar panel, so
  // clearing it sends both out while the menu mode is still Garage.
  MenuGlobals::isGarageActive = false;
  MenuGlobals::isShareScreenActive = true;
  MenuGlobals::isUpgradeActive = MenuGlobals::isPaintActive = MenuGlobals::isGlovesActive =
      MenuGlobals::isDecalsActive = false;
  garage.ExitPaintPreview();
  garage.AdjustGarageLock();
  SaveManager::SavePlayerStats();
  SaveManager::SaveCurrentMotorStats();
}

// Reverses GarageToShareScreen: the shared panels leave at once, and the garage and top bar follow
// after the animation delay.
void MenuManager::ShareScreenToGarage() {
  if (cameraTweener) cameraTweener->MoveToClose(0, true);
  AllOut(startScreenPanels);
  AllIn(garagePanels, MenuGlobals::animationDelay);
  AllIn(topBarPanels, MenuGlobals::animationDelay);
  if (btnPlayMover) btnPlayMover->isInside = true;
  MenuGlobals::isGarageActive = true;
  MenuGlobals::isShareScreenActive = false;
  MenuGlobals::isUpgradeActive = MenuGlobals::isPaintActive = MenuGlobals::isGlovesActive =
      MenuGlobals::isDecalsActive = false;
  MenuGarageManager& garage = MenuGarageManager::Instance();
  garage.ExitPaintPreview();
  garage.AdjustGarageLock();
  // The upgrade panel reopens just for an owned bike with something left to upgrade. With power 3
  // of 3, handling 2 of 3 and braking 3 of 3 it opens; with all three at their maximum it stays
  // closed.
  MotorProperties* bike = MotorManager::Instance().GetMotor(GameStateManager::selectedMotorIndex);
  if (bike && bike->isOwned &&
      (bike->powerUpgradeCur < bike->powerUpgradeMax || bike->handlingUpgradeCur < bike->handlingUpgradeMax ||
       bike->brakingUpgradeCur < bike->brakingUpgradeMax))
    StartRoutine(OpenUpgradeAfterDelay());
}

}  // namespace ls
