/*
 * Gives the menu's side screens their close handlers and fills the right info panel. Each close
 * handler clears its screen's open flag and releases a modal backdrop level, which has to match
 * the level the screen was opened on. The remaining functions check for a network and store the
 * bike's name and thumbnail name.
 */
#include "menus/menu_side_screens.h"

#include "core/records.h"
#include "engine/platform/device.h"
#include "engine/ui/label.h"
#include "menus/menu_panel.h"

namespace ls {

namespace {
void CloseFlag(bool& flag, int32_t level) {
  flag = false;
  SetModalBackground(level, false);
}
}  // namespace

// Calibration sits on level 3 and the other two on level 2, so closing it leaves a level 2
// backdrop as it was.
void MenuSettingsManager::OnCalibrationCloseClicked() { CloseFlag(MenuGlobals::isCalibrationActive, 3); }
void MenuSettingsManager::OnControlsCloseClicked() { CloseFlag(MenuGlobals::isControlsActive, 2); }
void MenuSettingsManager::OnAdvancedCloseClicked() { CloseFlag(MenuGlobals::isAdvancedActive, 2); }

void MenuStoreManager::OnStarterKitCloseClicked() { CloseFlag(MenuGlobals::isStartingKitPanelActive, 1); }
void MenuStoreManager::OnCashPromCloseClicked() { CloseFlag(MenuGlobals::isCashPromPanelActive, 1); }
void MenuStoreManager::OnGoldPromCloseClicked() { CloseFlag(MenuGlobals::isGoldPromPanelActive, 1); }
void MenuStoreManager::OnBikePromCloseClicked() { CloseFlag(MenuGlobals::isBikePromPanelActive, 1); }

// Takes one reading; hasInternet does not follow later network changes until this is called again.
void MenuFreeCashManager::CheckForInternet() { hasInternet = engine::Device::IsNetworkReachable(); }
void MenuFreeCashManager::OnFreeCashCloseClicked() { CloseFlag(MenuGlobals::isFreeCashPanelActive, 1); }
void MenuFreeCashManager::OnDailyBonusCloseClicked() { CloseFlag(MenuGlobals::isDailyBonusActive, 1); }
void MenuFreeCashManager::OnRateMeLaterClicked() { CloseFlag(MenuGlobals::isRateMeActive, 1); }

void MenuCloudManager::OnCloudCloseClicked() { CloseFlag(MenuGlobals::isCloudActive, 2); }
void MenuCloudManager::OnCloudInfoCloseClicked() { CloseFlag(MenuGlobals::isCloudInfoActive, 2); }

void MenuRightInfoPanelManager::SetBikeImage(std::string_view thumbnailName) {
  bikeImage = std::string(thumbnailName);
  // The name is stored even without a label, but a label attached later stays unfilled until the
  // next call.
  if (lblBikeImage) lblBikeImage->SetText(bikeImage);
}

void MenuRightInfoPanelManager::SetBikeName(std::string_view nickName) {
  bikeName = std::string(nickName);
  if (lblBikeName) lblBikeName->SetText(bikeName);
}

}  // namespace ls
