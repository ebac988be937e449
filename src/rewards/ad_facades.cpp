/*
 * Connects the game to the signed-in game service and holds the ad, video and device state that
 * goes with it. Sign-in, silent or not, runs through Authenticate, which ends in OnSignedIn or in
 * the failure event; signing out returns the player to guest. Scores and achievements are posted
 * from the current records while the service is signed in. The state is static, so a service has
 * to be attached before these calls can reach it.
 */
#include "rewards/ad_facades.h"

#include <algorithm>
#include <climits>

#include "bike/motor_manager.h"
#include "career/mission_manager.h"
#include "core/records.h"
#include "core/service_hooks.h"
#include "core/utility.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/game_services.h"
#include "localization/language_helper.h"
#include "menus/menu_message_manager.h"
#include "rewards/achievements.h"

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

// The comma expression runs InstallRewardHooks and yields true, so the hooks are set by this
// unit's static initialization, without an explicit call. The attribute silences the warning about
// a constant that is not read.
[[maybe_unused]] const bool kHooksInstalled = (InstallRewardHooks(), true);

// ---------------------------------------------------------------------------------------
// Device, videos, banners, interstitials

void MenuDevice::ResetToDefaults() {
  hasAdService = kIsPhone;
  hasAppStore = kIsPhone;
}

// Completion is raised in the same call as the request, so what listens to videoCompleted needs no
// further step.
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

// The request is counted before the tests, so requestCount includes the ones turned down below.
void PopupAddManager::ShowPopupAd(PopupAddType adType) {
  ++requestCount;
  if (Globals::isCriticallyLowDevice || PlayerStats::hasPermanentRemoveAds) return;
  // No ride yet: nothing is due, and the menu's timer keeps counting.
  if (Globals::gamesPlayed <= 0) return;
  // In a game, the rides since the last ad must exceed the threshold: with a threshold of 3, the
  // fourth ride makes one due. In the menu, at least one ride and more than the interval in
  // seconds must have passed; exactly the interval is not enough.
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

// Does not raise avatarInfoChanged; a caller whose listeners must redraw raises it afterwards, as
// SignOutGooglePlay does.
void TPGameServicesManager::MarkAvatarAsGuest() {
  isAvatarGuest = true;
  avatarTexture = {};
  avatarName = LanguageHelper::GetGuestText();
}

// The service is borrowed and not deleted here, so it must outlive its use; passing null detaches
// it. The separate flag lets Authenticate tell an attached service without an object from none at
// all.
void TPGameServicesManager::AttachService(engine::GameService* gameService) {
  service = gameService;
  serviceAttached = gameService != nullptr;
}

std::string TPGameServicesManager::ServiceName() {
  if (!serviceAttached) return {};
  // The desktop's own service is named in the player's language.
  if (!service || !MenuDevice::kIsPhone) return LanguageHelper::GetLocalGameServiceText();
  return service->DisplayName();
}

namespace {
// Guest flag and name are set before the events are raised, so that listeners read the new player.
// A service that gives no name falls back to the local player's name.
void OnSignedIn() {
  using S = TPGameServicesManager;
  S::isAvatarGuest = false;
  const std::string name = S::service ? S::service->PlayerName() : std::string();
  S::avatarName = name.empty() ? engine::LocalPlayerName() : name;
  S::gpgsAuthSuccess.Raise();
  S::avatarInfoChanged.Raise();
}

// With a service object the outcome arrives through the callback. With just the attached flag set
// there is nobody to ask, so the player counts as signed in at once; with neither, the failure
// event carries the fixed reason.
void Authenticate(bool silent) {
  using S = TPGameServicesManager;
  if (S::service) {
    S::service->SignIn(silent, [](Result<void> r) {
      if (r) {
        OnSignedIn();
      } else {
        Log("Game services: sign-in failed: " + r.error().message);
        S::gpgsAuthFail.Raise(r.error().message);
      }
    });
  } else if (S::serviceAttached) {
    OnSignedIn();
  } else {
    S::gpgsAuthFail.Raise(S::kNotAttachedReason);
  }
}
}  // namespace

void TPGameServicesManager::AuthenticateGooglePlay() {
  ++authenticateCount;
  Log("Game services: signing in..");
  Authenticate(false);
}

void TPGameServicesManager::AuthenticateGooglePlaySilently() {
  ++silentAuthenticateCount;
  Log("Game services: signing in silently..");
  Authenticate(true);
}

void TPGameServicesManager::SignOutGooglePlay() {
  ++signOutCount;
  if (service) service->SignOut();
  MarkAvatarAsGuest();
  // Raised last, so that listeners already see the guest's name and picture.
  avatarInfoChanged.Raise();
}

void TPGameServicesManager::FetchAvatarInfoForAndroid() { avatarInfoChanged.Raise(); }

void TPGameServicesManager::ShowLeaderboards(bool /*isMenu*/) {
  ++leaderboardsShownCount;
  if (!service) return;
  // A signed-out player gets one sign-in attempt. If it has not succeeded by the time the call
  // returns, the next test ends the request without a message box.
  if (!service->IsSignedIn()) AuthenticateGooglePlay();
  if (!service->IsSignedIn()) return;
  // Posting comes before the boards are read, so that the bests shown can include the current
  // records.
  PostScores();
  // The boards of the attached service, one-way / two-way per mode.
  auto best = [](const char* board) {
    auto score = service->BestScore(board);
    // The score is clamped before it is narrowed to 32 bits: 3000000000 shows as 2147483647 and a
    // negative score as 0. A board without a score shows dashes.
    return score ? Utility::IntToStr(static_cast<int32_t>(std::clamp<int64_t>(*score, 0, INT32_MAX))) : std::string("---");
  };
  const std::string text = LanguageHelper::GetTextFromKey("BestScore") + "\n" + LanguageHelper::GetEndlessText() + ": " +
                           best("endless_one_way") + " / " + best("endless_two_way") + "\n" +
                           LanguageHelper::GetTimeTrialText() + ": " + best("time_trial_one_way") + " / " +
                           best("time_trial_two_way");
  MenuMessageManager::Instance().Show(MessageBoxType::Info, text, LanguageHelper::GetOkText(), true, false,
                                      MessageBoxImage::None);
}

void TPGameServicesManager::PostScores() {
  if (!service || !service->IsSignedIn()) return;
  const std::pair<const char*, int32_t> boards[] = {
      {"endless_one_way", PlayerStats::localMaxScoreEndlessOneWay},
      {"endless_two_way", PlayerStats::localMaxScoreEndlessTwoWay},
      {"time_trial_one_way", PlayerStats::localMaxScoreTimeTrialOneWay},
      {"time_trial_two_way", PlayerStats::localMaxScoreTimeTrialTwoWay},
  };
  // A mode without a score is skipped, and a failed post is logged without holding back the other
  // boards.
  for (const auto& [board, score] : boards)
    if (score > 0)
      if (auto r = service->PostScore(board, score); !r) Log("Game services: score not posted: " + r.error().message);
}

namespace {
// Unlocks what the figures reach and the service does not hold yet.
void PostAchievements(bool rideOnly) {
  using S = TPGameServicesManager;
  if (!S::service || !S::service->IsSignedIn()) return;
  std::span<MotorProperties* const> bikes;
  const std::vector<std::vector<Mission>>* missions = nullptr;
  // After a ride both lists stay empty and their milestones are filtered out below. In the menu
  // each manager is asked whether it is destroyed before its instance is used; a missing one
  // leaves its figures at 0.
  if (!rideOnly) {
    if (!MotorManager::IsDestroyed()) bikes = MotorManager::Instance().motorProperties;
    if (!MissionManager::IsDestroyed()) missions = &MissionManager::Instance().missionList;
  }
  const AchievementFigures figures = FiguresFromRecords(bikes, missions);
  // When the list of held achievements cannot be had, the skip below does not apply and each
  // reached one is sent again.
  auto held = S::service->Achievements();
  for (const Achievement& a : AllAchievements()) {
    if ((rideOnly && !IsRideAchievement(a)) || !IsReached(a, figures)) continue;
    if (held && std::find(held->begin(), held->end(), a.id) != held->end()) continue;
    if (auto r = S::service->UnlockAchievement(a.id); !r)
      Log("Game services: achievement not unlocked: " + r.error().message);
  }
}
}  // namespace

void TPGameServicesManager::PostInGameAchievements() { PostAchievements(true); }

void TPGameServicesManager::PostMenuAchievements() { PostAchievements(false); }

// True means the player is signed in and the achievements were brought up to date; showing them is
// left to the caller.
bool TPGameServicesManager::ShowAchievements() {
  ++achievementsShownCount;
  if (!service) return false;
  if (!service->IsSignedIn()) AuthenticateGooglePlay();
  if (!service->IsSignedIn()) return false;
  PostMenuAchievements();
  return true;
}

// Listeners are dropped too, so they have to subscribe again, and a service has to be attached
// again before sign-in can succeed.
void TPGameServicesManager::ResetToDefaults() {
  ClearAllEvents();
  avatarName.clear();
  avatarTexture = {};
  isAvatarGuest = true;
  serviceAttached = false;
  service = nullptr;
  authenticateCount = silentAuthenticateCount = signOutCount = 0;
  achievementsShownCount = leaderboardsShownCount = 0;
}

}  // namespace ls
