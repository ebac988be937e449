#include "rewards/ad_facades.h"

#include <algorithm>

#include "core/records.h"
#include "core/service_hooks.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "localization/language_helper.h"
#include "menus/menu_message_manager.h"

namespace ls {

// The start-up objects reach these services through the core's hooks, the message box
// reaches the shortage offers through its own.
void InstallRewardHooks() {
  GameServicesHooks::init = &TPGameServicesManager::Init;
  GameServicesHooks::markAvatarAsGuest = &TPGameServicesManager::MarkAvatarAsGuest;
  GameServicesHooks::isGameServiceAvailable = &TPGameServicesManager::IsGameServiceAvailable;
  AdHooks::initFacades = &PopupAddManager::Init;
  MessageBoxHooks::onPopupSellRequestClicked = &PopupIAPManager::OnPopupSellRequestClicked;
  MessageBoxHooks::onPopupSellResultClicked = &PopupIAPManager::OnPopupSellResultClicked;
  MessageBoxHooks::onPopupSellRequestDeclined = &PopupIAPManager::OnPopupSellRequestDeclined;
  MessageBoxHooks::clearBonusKeyFlags = [] {
    TPIAPManager::giveBonusKeyAfterCashPurchase = TPIAPManager::giveBonusKeyAfterGoldPurchase = false;
  };
}

[[maybe_unused]] const bool kHooksInstalled = (InstallRewardHooks(), true);

// ---------------------------------------------------------------------------------------
// Device, videos, banners, interstitials

void MenuDevice::ResetToDefaults() {
  hasAdService = kIsPhone;
  hasAppStore = kIsPhone;
}

void TPVideoManager::DisplayAd() {
  ++displayCount;
  videoCompleted.Raise();
}

void TPVideoManager::ResetToDefaults() {
  videoCompleted.Clear();
  adAvailable = false;
  watchedCompletely = false;
  displayCount = 0;
}

void PopupAddManager::ShowPopupAd(PopupAddType adType) {
  ++requestCount;
  if (Globals::isCriticallyLowDevice || PlayerStats::hasPermanentRemoveAds) return;
  // No ride yet: nothing is due, and the menu's timer keeps counting.
  if (Globals::gamesPlayed <= 0) return;
  const bool due = adType == PopupAddType::InGameAd
                       ? PlayerStats::gamesPlayedAfterLastAd > numGamesToBePlayedToShowAd
                       : PlayerStats::gamesPlayedAfterLastAd > 0 &&
                             Globals::timeElapsedSinceLastMenuAd > kMenuAdIntervalSeconds;
  if (!due) return;
  // No interstitial service is attached: the ad that was due is not shown.
  Globals::timeElapsedSinceLastMenuAd = 0;
}

void PopupAddManager::ResetToDefaults() { requestCount = cacheCount = 0; }

// ---------------------------------------------------------------------------------------
// Game services

bool TPGameServicesManager::IsGameServiceAvailable() { return serviceAttached && !isAvatarGuest; }

void TPGameServicesManager::ClearAllEvents() {
  gpgsAuthSuccess.Clear();
  gpgsAuthFail.Clear();
  avatarInfoChanged.Clear();
}

void TPGameServicesManager::MarkAvatarAsGuest() {
  isAvatarGuest = true;
  avatarTexture = {};
  avatarName = LanguageHelper::GetGuestText();
}

namespace {
void Authenticate() {
  using S = TPGameServicesManager;
  if (S::serviceAttached) {
    S::isAvatarGuest = false;
    S::avatarName = "Rider";
    S::gpgsAuthSuccess.Raise();
    S::avatarInfoChanged.Raise();
  } else {
    S::gpgsAuthFail.Raise(S::kNotAttachedReason);
  }
}
}  // namespace

void TPGameServicesManager::AuthenticateGooglePlay() {
  ++authenticateCount;
  Log("Game services: signing in..");
  Authenticate();
}

void TPGameServicesManager::AuthenticateGooglePlaySilently() {
  ++silentAuthenticateCount;
  Log("Game services: signing in silently..");
  Authenticate();
}

void TPGameServicesManager::SignOutGooglePlay() {
  ++signOutCount;
  MarkAvatarAsGuest();
  avatarInfoChanged.Raise();
}

void TPGameServicesManager::FetchAvatarInfoForAndroid() { avatarInfoChanged.Raise(); }

void TPGameServicesManager::ShowLeaderboards(bool /*isMenu*/) { ++leaderboardsShownCount; }

void TPGameServicesManager::ResetToDefaults() {
  ClearAllEvents();
  avatarName.clear();
  avatarTexture = {};
  isAvatarGuest = true;
  serviceAttached = false;
  authenticateCount = silentAuthenticateCount = signOutCount = 0;
  achievementsShownCount = leaderboardsShownCount = 0;
}

}  // namespace ls
