#include "rewards/ad_facades.h"

#include <algorithm>

#include "core/records.h"
#include "core/service_hooks.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "localization/language_helper.h"
#include "menus/menu_message_manager.h"

namespace ls {

namespace {
// The message box of the loaded scene, when it has one.
MenuMessageManager* SceneMessageBox() {
  if (!engine::Engine::HasCurrent()) return nullptr;
  if (MenuMessageManager::IsDestroyed() && !engine::Engine::Current().FindObjectOfType<MenuMessageManager>())
    return nullptr;
  return &MenuMessageManager::Instance();
}

void RememberCallback(int32_t value, std::string_view tClass, std::string_view tMethod) {
  PopupIAPManager::lastValue = value;
  PopupIAPManager::lastCallbackClass = std::string(tClass);
  PopupIAPManager::lastCallbackMethod = std::string(tMethod);
}
}  // namespace

// The start-up objects reach these services through the core's hooks.
[[maybe_unused]] const bool kHooksInstalled = [] {
  GameServicesHooks::init = &TPGameServicesManager::Init;
  GameServicesHooks::markAvatarAsGuest = &TPGameServicesManager::MarkAvatarAsGuest;
  GameServicesHooks::isGameServiceAvailable = &TPGameServicesManager::IsGameServiceAvailable;
  AdHooks::initFacades = &PopupAddManager::Init;
  return true;
}();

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

void Sdk::showMoreGame() {
  ++moreGamesCount;
  Log("Sdk showMoreGame: no ad service attached");
}

void Sdk::showPrivacy() {
  ++privacyCount;
  Log("Sdk showPrivacy: no ad service attached");
}

void Sdk::ResetToDefaults() {
  isBannerShown = false;
  moreGamesCount = privacyCount = 0;
}

// No interstitial service is attached, so no advert appears.
void PopupAddManager::ShowPopupAd(PopupAddType) { ++requestCount; }

void PopupAddManager::ResetToDefaults() { requestCount = cacheCount = 0; }

// ---------------------------------------------------------------------------------------
// Products and shortage offers

void TPIAPManager::ClearAllListeners() {
  purchaseConsumableSuccess.Clear();
  purchaseConsumableFail.Clear();
  purchaseNonConsumableSuccess.Clear();
  purchaseNonConsumableFail.Clear();
}

void PopupIAPManager::HandleCashPopup(int32_t value, engine::GameObject*, std::string_view tClass,
                                      std::string_view tMethod) {
  ++cashPopupCount;
  RememberCallback(value, tClass, tMethod);
  if (MenuMessageManager* box = SceneMessageBox())
    box->Show(MessageBoxType::Info,
              LanguageHelper::GetMessageUnlockNeedCashText(std::max(0, value - PlayerStats::totalCash)),
              LanguageHelper::GetOkText(), true, false);
}

void PopupIAPManager::HandleUnlockCashPopup(int32_t value, engine::GameObject*, std::string_view tClass,
                                            std::string_view tMethod) {
  ++unlockPopupCount;
  RememberCallback(value, tClass, tMethod);
  MenuMessageManager* box = SceneMessageBox();
  if (!box) return;
  const int32_t shortfall = std::max(0, value - PlayerStats::totalCash);
  std::string text;
  if (PlayerStats::totalKeys > 0)
    text = LanguageHelper::GetMessageUnlockNeedCashText(shortfall);
  else if (shortfall > 0)
    text = LanguageHelper::GetMessageUnlockNeedKeyAndCashText(shortfall);
  else
    text = LanguageHelper::GetMessageUnlockNeedKeyText();
  box->Show(MessageBoxType::Info, text, LanguageHelper::GetOkText(), true, false);
}

void PopupIAPManager::HandleGoldPopup(int32_t value, engine::GameObject*, std::string_view tClass,
                                      std::string_view tMethod) {
  ++goldPopupCount;
  RememberCallback(value, tClass, tMethod);
  if (MenuMessageManager* box = SceneMessageBox())
    box->Show(MessageBoxType::Info, LanguageHelper::GetTextFromKey("MessageSpendGoldFail"),
              LanguageHelper::GetTextFromKey("Ok"), true, true);
}

void PopupIAPManager::HandleUnlockGoldPopup(int32_t value, engine::GameObject*, std::string_view tClass,
                                            std::string_view tMethod) {
  ++unlockPopupCount;
  RememberCallback(value, tClass, tMethod);
  if (MenuMessageManager* box = SceneMessageBox())
    box->Show(MessageBoxType::Info,
              PlayerStats::totalKeys > 0 ? LanguageHelper::GetTextFromKey("MessageSpendGoldFail")
                                         : LanguageHelper::GetMessageUnlockNeedKeyText(),
              LanguageHelper::GetOkText(), true, false);
}

void PopupIAPManager::ResetToDefaults() {
  lastValue = cashPopupCount = unlockPopupCount = goldPopupCount = 0;
  lastCallbackClass.clear();
  lastCallbackMethod.clear();
}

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
