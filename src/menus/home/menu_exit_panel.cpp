// The exit panel, and the bar's links out of the game: more games, privacy,
// cross-promotion, the menu-entry advert; buttons shown only where the device serves them.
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
// Buttons that need a service of the device

void MenuManager::SetSocialLabel() {
  // Named after the service only where there is one; the button is hidden otherwise.
  if (lblSocial) lblSocial->SetText(TPGameServicesManager::ServiceName());
}

void MenuManager::ShowOnlyButtonsTheDeviceServes() {
  SetActive(btnSocial, TPGameServicesManager::serviceAttached);
  SetActive(btnPrivacy, MenuDevice::hasAdService);
  SetActive(btnMoreGames, MenuDevice::hasAdService);
  for (engine::GameObject* link : {btnDownloadKestrun, btnDownloadMorvalo}) SetActive(link, MenuDevice::hasAppStore);
}

// ---------------------------------------------------------------------------------------
// More games, privacy, exit, cross-promotion, advert

void MenuManager::OnMainMoreGamesButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  MenuGlobals::BlockButtons();
  Sdk::showMoreGame();
}

void MenuManager::OnMainPrivacyButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  Sdk::showPrivacy();
}

void MenuManager::showPrivacy() {
  Click();
  Sdk::showPrivacy();
}

void MenuManager::OnExitPanelYesClicked() { engine::Device::Quit(); }

void MenuManager::OnExitPanelNoClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  MenuGlobals::isModalBackgroundLevel1Active = false;
  MenuGlobals::isExitPanelActive = false;
  if (panelExitTopTweener) panelExitTopTweener->MoveOut(0, true);
  if (panelExitBottomTweener) panelExitBottomTweener->MoveOut(0, true);
}

engine::Routine MenuManager::OpenExitPanel() {
  if (!MenuGlobals::IsButtonsReady()) co_return;
  MenuGlobals::isModalBackgroundLevel1Active = true;
  MenuGlobals::isExitPanelActive = true;
  if (panelExitTopTweener) panelExitTopTweener->MoveIn(0, true, false);
  co_await engine::WaitSeconds(0.3f);
  MenuGlobals::BlockButtons();
  if (panelExitBottomTweener) panelExitBottomTweener->MoveIn(0, true, false);
  SavePromTimes();
}

void MenuManager::OnDownloadKestrun() { engine::Device::OpenLink(Globals::googlePlayLinkKestrun); }
void MenuManager::OnDownloadMorvalo() { engine::Device::OpenLink(Globals::googlePlayLinkMorvalo); }

engine::Routine MenuManager::ShowMenuAdvert() {
  co_await engine::WaitSeconds(0.3f);
  co_await engine::WaitSeconds(1.7f);
  // The facade restarts the menu-ad timer only when an ad was due.
  PopupAddManager::ShowPopupAd(PopupAddType::MenuAd);
  co_await engine::WaitSeconds(4);
  PopupAddManager::CacheNetwork1Interstitial();
}

}  // namespace ls
