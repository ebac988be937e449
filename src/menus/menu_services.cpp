/*
 * Answers the menus' calls for sign-in, adverts and currency shortages locally, mostly by updating
 * static counters and state. During static initialisation it puts some of its functions into the
 * core's hook pointers, through which the start-up objects reach them. A sign-in raises its
 * success or failure event within the call itself, so listeners must subscribe first. The shortage
 * handlers record the request, then show a message if the scene has a message box.
 */
#include "menus/menu_services.h"

#include <algorithm>

#include "core/records.h"
#include "core/service_hooks.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "localization/language_helper.h"
#include "menus/menu_message_manager.h"
#include "rewards/ad_facades.h"

namespace ls {

namespace {
// The message box of the loaded scene, when it has one.
MenuMessageManager* SceneMessageBox() {
  // Without a current engine there is no scene to search; null tells the shortage handlers to skip
  // the message.
  if (!engine::Engine::HasCurrent()) return nullptr;
  if (MenuMessageManager::IsDestroyed() && !engine::Engine::Current().FindObjectOfType<MenuMessageManager>())
    return nullptr;
  return &MenuMessageManager::Instance();
}
}  // namespace

// The start-up objects reach these services through the core's hooks.
[[maybe_unused]] const bool kHooksInstalled = [] {
  GameServicesHooks::init = &MenuGameServices::Init;
  GameServicesHooks::markAvatarAsGuest = &MenuGameServices::MarkAvatarAsGuest;
  GameServicesHooks::isGameServiceAvailable = &MenuGameServices::IsGameServiceAvailable;
  AdHooks::initFacades = &MenuAds::InitFacades;
  return true;
}();

void MenuGameServices::Init() {}

// Both conditions count: an attached service is still unavailable while the player is a guest,
// until a sign-in clears isAvatarGuest.
bool MenuGameServices::IsGameServiceAvailable() { return serviceAttached && !isAvatarGuest; }

void MenuGameServices::ClearAllEvents() {
  gpgsAuthSuccess.Clear();
  gpgsAuthFail.Clear();
  avatarInfoChanged.Clear();
}

void MenuGameServices::MarkAvatarAsGuest() {
  // Raises no event itself, so a caller that wants listeners to notice raises avatarInfoChanged
  // afterwards, as SignOutGooglePlay does.
  isAvatarGuest = true;
  avatarTexture = {};
  avatarName = LanguageHelper::GetGuestText();
}

namespace {
void Authenticate() {
  using S = MenuGameServices;
  if (S::serviceAttached) {
    // The guest flag and the name are set before the events are raised, so a listener that reads
    // them sees the signed-in state.
    S::isAvatarGuest = false;
    S::avatarName = "Rider";
    S::gpgsAuthSuccess.Raise();
    S::avatarInfoChanged.Raise();
  } else {
    // A failed sign-in leaves the avatar fields as they were and does not raise avatarInfoChanged.
    S::gpgsAuthFail.Raise(S::kNotAttachedReason);
  }
}
}  // namespace

void MenuGameServices::AuthenticateGooglePlay() {
  ++authenticateCount;
  Log("Game services: signing in..");
  Authenticate();
}

void MenuGameServices::AuthenticateGooglePlaySilently() {
  ++silentAuthenticateCount;
  Log("Game services: signing in silently..");
  Authenticate();
}

void MenuGameServices::SignOutGooglePlay() {
  ++signOutCount;
  MarkAvatarAsGuest();
  avatarInfoChanged.Raise();
}

void MenuGameServices::FetchAvatarInfoForAndroid() { avatarInfoChanged.Raise(); }
void MenuGameServices::ShowLeaderboards(bool isMenu) {
  ++leaderboardsShownCount;
  TPGameServicesManager::ShowLeaderboards(isMenu);
}
void MenuGameServices::ShowAchievements() { ++achievementsShownCount; }

void MenuGameServices::ResetToDefaults() {
  ClearAllEvents();
  avatarName.clear();
  avatarTexture = {};
  isAvatarGuest = true;
  serviceAttached = false;
  authenticateCount = silentAuthenticateCount = signOutCount = 0;
  achievementsShownCount = leaderboardsShownCount = 0;
}

void MenuDevice::ResetToDefaults() {
  // Back to the platform's own answer, true on Android and false elsewhere, which undoes any
  // override.
  hasAdService = kIsPhone;
  hasAppStore = kIsPhone;
}

void MenuAds::InitFacades() {}

void MenuAds::ShowPopupAd(MenuAdKind kind) {
  ++popupAdCount;
  PopupAddManager::ShowPopupAd(kind == MenuAdKind::MenuAd ? PopupAddType::MenuAd : PopupAddType::InGameAd);
  // No interstitial service is attached, so no advert appears.
  Globals::timeElapsedSinceLastMenuAd = 0;
}

void MenuAds::CacheNetwork1Interstitial() { ++cacheCount; }

void MenuAds::ShowMoreGame() {
  ++moreGamesCount;
  Log("Sdk showMoreGame: no ad service attached");
}

void MenuAds::ShowPrivacy() {
  ++privacyCount;
  Log("Sdk showPrivacy: no ad service attached");
}

void MenuAds::ShowBanner() {
  isBannerShown = true;
  Sdk::showBanner();
}

void MenuAds::ResetToDefaults() {
  popupAdCount = cacheCount = moreGamesCount = privacyCount = 0;
  isBannerShown = false;
}

void MenuOffers::HandleCashPopup(int32_t amount, engine::GameObject*, std::string_view tClass,
                                 std::string_view tMethod) {
  // Recorded before the message box is looked up, so the count, amount and callback names are kept
  // even when nothing can be shown.
  ++cashPopupCount;
  lastAmount = amount;
  // Copied into owned strings, because the text behind the views may not outlive this call.
  lastCallbackClass = std::string(tClass);
  lastCallbackMethod = std::string(tMethod);
  if (MenuMessageManager* box = SceneMessageBox())
    box->Show(MessageBoxType::Info,
              LanguageHelper::GetMessageUnlockNeedCashText(std::max(0, amount - PlayerStats::totalCash)),
              LanguageHelper::GetOkText(), true, false);
}

void MenuOffers::HandleUnlockCashPopup(int32_t amount, engine::GameObject*, std::string_view tClass,
                                       std::string_view tMethod) {
  ++unlockPopupCount;
  lastAmount = amount;
  lastCallbackClass = std::string(tClass);
  lastCallbackMethod = std::string(tMethod);
  MenuMessageManager* box = SceneMessageBox();
  if (!box) return;
  // Clamped so that spare cash never reads as a negative shortage: for an amount of 500, totalCash
  // 300 gives 200 and totalCash 800 gives 0.
  const int32_t shortfall = std::max(0, amount - PlayerStats::totalCash);
  std::string text;
  // Holding any key leaves cash as the only thing to report. Without a key, a shortfall of 200
  // asks for both, and a shortfall of 0 asks for a key alone.
  if (PlayerStats::totalKeys > 0)
    text = LanguageHelper::GetMessageUnlockNeedCashText(shortfall);
  else if (shortfall > 0)
    text = LanguageHelper::GetMessageUnlockNeedKeyAndCashText(shortfall);
  else
    text = LanguageHelper::GetMessageUnlockNeedKeyText();
  box->Show(MessageBoxType::Info, text, LanguageHelper::GetOkText(), true, false);
}

void MenuOffers::ResetToDefaults() {
  lastAmount = cashPopupCount = unlockPopupCount = 0;
  lastCallbackClass.clear();
  lastCallbackMethod.clear();
}

}  // namespace ls
