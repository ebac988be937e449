// The social panel and the game-services hook-up: sign in and out, leaderboards, the
// avatar, resuming the app.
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
#include "menus/cloud/menu_achievements_panel.h"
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
// Social panel and game services

void MenuManager::SetSignInShown(bool signInShown) {
  // The two buttons are opposites, so one call keeps exactly one of them switched on, where both
  // exist.
  SetActive(btnGooglePlaySignIn, signInShown);
  SetActive(btnGooglePlaySignOut, !signInShown);
}

void MenuManager::OnMainSocialButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  // The garage is closed before the social panel opens, so the two are not left open together.
  if (MenuGlobals::isGarageActive) CloseGarage();
  // Asked again at each opening, since the sign-in state can change while the panel is closed.
  SetSignInShown(!TPGameServicesManager::IsGameServiceAvailable());
  MenuPanel{panelSocialTweener, &MenuGlobals::isSocialActive, 1}.Open(MenuGlobals::animationDelay);
}

void MenuManager::OnSocialCloseButtonClicked() {
  MenuPanel{panelSocialTweener, &MenuGlobals::isSocialActive, 1}.Close();
}

void MenuManager::OnGooglePlayLeaderboardsClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  TPGameServicesManager::ShowLeaderboards(true);
}

void MenuManager::OnGooglePlayAchievementsClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  // The panel is opened only if the service agrees first, and the handler is done only if both
  // succeed. Otherwise the message below appears, but only with a service attached.
  if (TPGameServicesManager::ShowAchievements() && MenuAchievementsPanel::Instance().Open()) return;
  // The service would not let the player in: say so rather than do nothing.
  if (TPGameServicesManager::serviceAttached)
    MenuMessageManager::Instance().Show(MessageBoxType::Info, LanguageHelper::GetCloudSignInFailText(),
                                        LanguageHelper::GetOkText(), true, false, MessageBoxImage::None);
}

void MenuManager::OnGooglePlaySignInClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  // Marks the attempt as the player's own, which makes OnGPGSAuthFail show the full error box. It
  // is set before the request so that it is in place whenever the answer arrives.
  MenuGlobals::showGooglePlayServicesPopup = true;
  MenuGlobals::BlockButtons();
  // Remembers the wish to be signed in, which HookUpGameServices reads; a failed attempt clears it
  // again.
  PlayerStats::tryToConnectGPGSAtStart = true;
  SaveManager::SavePlayerActions();
  TPGameServicesManager::AuthenticateGooglePlay();
}

void MenuManager::OnGooglePlaySignOutClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  MenuGlobals::showGooglePlayServicesPopup = false;
  MenuGlobals::BlockButtons();
  // Saved so that HookUpGameServices does not sign the player back in at a later start.
  PlayerStats::tryToConnectGPGSAtStart = false;
  SaveManager::SavePlayerActions();
  TPGameServicesManager::SignOutGooglePlay();
  SetSignInShown(true);
}

void MenuManager::OnGooglePlayGameServicesInspectClicked() { engine::Device::OpenLink(gameServicesAppLink); }

void MenuManager::HookUpGameServices() {
  // Old subscriptions are cleared before the new ones are made, so a repeated hook-up does not
  // answer an event twice. Done afterwards, it would remove the handlers just added.
  TPGameServicesManager::ClearAllEvents();
  // The callbacks capture this manager, so they must not be called once it is gone.
  authSuccessSub_ = TPGameServicesManager::gpgsAuthSuccess.Subscribe([this] { OnGPGSAuthSuccess(); });
  authFailSub_ = TPGameServicesManager::gpgsAuthFail.Subscribe([this](std::string_view reason) { OnGPGSAuthFail(reason); });
  avatarSub_ = TPGameServicesManager::avatarInfoChanged.Subscribe([this] { OnAvatarInfoChanged(); });
  // Captures nothing and looks the manager up when called, so the static hook holds no pointer to
  // this one.
  MessageBoxHooks::onGooglePlayGameServicesInspectClicked = [] {
    MenuManager::Instance().OnGooglePlayGameServicesInspectClicked();
  };
  const bool available = TPGameServicesManager::IsGameServiceAvailable();
  SetSignInShown(!available);
  // With no service attached a sign-in can only fail, and its failure would drop the
  // player's wish to be signed in for when one exists.
  if (!TPGameServicesManager::serviceAttached) return;
  if (!available && PlayerStats::tryToConnectGPGSAtStart) {
    // A player with no plays yet gets the ordinary sign-in; later starts use the silent one.
    // Neither raises showGooglePlayServicesPopup, so a failure here does not by itself bring up
    // the full error box.
    if (PlayerStats::lifetimePlayCount <= 0)
      TPGameServicesManager::AuthenticateGooglePlay();
    else
      TPGameServicesManager::AuthenticateGooglePlaySilently();
  }
}

void MenuManager::OnGPGSAuthSuccess() {
  Log("Game services: signed in");
  // Also records sign-ins the player did not start from the button, so the next start tries again.
  PlayerStats::tryToConnectGPGSAtStart = true;
  SaveManager::SavePlayerActions();
  SetSignInShown(false);
  MenuGlobals::showGooglePlayServicesPopup = false;
}

void MenuManager::OnGPGSAuthFail(std::string_view reason) {
  // One failure ends the automatic attempts until a later sign-in sets the wish again.
  PlayerStats::tryToConnectGPGSAtStart = false;
  SaveManager::SavePlayerActions();
  SetSignInShown(true);
  Log("Game services: sign-in failed... Reason: " + std::string(reason));
  // A failure the player asked for gets the error box with the inspect button. The flag is then
  // dropped so a later background failure does not show it too.
  if (MenuGlobals::showGooglePlayServicesPopup) {
    MenuMessageManager::Instance().Show(MessageBoxType::GPGS, LanguageHelper::GetMessage_GGS_ErrorText(),
                                        LanguageHelper::GetInspectText(), true, true, MessageBoxImage::None);
    MenuGlobals::showGooglePlayServicesPopup = false;
    return;
  }
  std::string lowered(reason);
  // The character is taken as unsigned because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const size_t first = lowered.find_first_not_of(" \t\r\n");
  const size_t last = lowered.find_last_not_of(" \t\r\n");
  // A blank or empty reason has no first character to cut from, so it becomes an empty string and
  // shows nothing. " Canceled\n" becomes "canceled", which contains "cancel" and brings up the
  // short message.
  const std::string trimmed = first == std::string::npos ? std::string() : lowered.substr(first, last - first + 1);
  if (trimmed.find("cancel") != std::string::npos)
    MenuMessageManager::Instance().Show(MessageBoxType::Info, LanguageHelper::GetMessage_GGS_Error_ShortText(),
                                        LanguageHelper::GetOkText(), true, false, MessageBoxImage::None);
}

// A new name or picture arrives after the strip was drawn, so the whole strip is redrawn.
void MenuManager::OnAvatarInfoChanged() { UpdateLevelUI(); }

void MenuManager::OnApplicationPause(bool paused) {
  // Only the return to the app matters, as the sign-in state may have changed while it was away.
  if (paused) return;
  if (TPGameServicesManager::IsGameServiceAvailable()) {
    // Fetched only while the player still counts as a guest, so a known avatar is not requested on
    // every return.
    if (TPGameServicesManager::isAvatarGuest) TPGameServicesManager::FetchAvatarInfoForAndroid();
    SetSignInShown(false);
  } else {
    // Brings the manager and buttons in line with the lost service. The saved wish to connect is
    // not changed here, unlike in OnGooglePlaySignOutClicked.
    TPGameServicesManager::SignOutGooglePlay();
    SetSignInShown(true);
  }
}

}  // namespace ls
