#pragma once
// The publisher's services as the game sees them, the one facade the ride's screens and the
// menus both call: rewarded videos, interstitials and banners, the product store and its
// shortage offers, game services. Nothing is attached on this build: no video is ever
// available and no interstitial shows; the product facade grants at once, as the publisher's
// service does after a watched video; game services report a signed-out guest and every
// sign-in fails at once; a shortage shows the not-enough message with the handler that would
// be called again once the player has the currency. The calls are counted for tests.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/render/texture.h"
#include "rewards/popup_iap_manager.h"
#include "rewards/sdk.h"
#include "rewards/tp_iap_manager.h"

namespace ls {

namespace engine {
class GameObject;
class GameService;
}

enum class PopupAddType : int32_t { MenuAd = 0, InGameAd = 1 };

// Fills the core's and the message box's hooks with these facades (done at start-up; tests
// that reset the hooks call it again).
void InstallRewardHooks();

// What the device offers beyond the game itself. A phone build has the publisher's ad
// service (more games, privacy page) and an app store for the links to the maker's other
// games; the desktop has neither. Buttons that need one are hidden without it.
struct MenuDevice {
#if defined(__ANDROID__)
  static constexpr bool kIsPhone = true;
#else
  static constexpr bool kIsPhone = false;
#endif
  static inline bool hasAdService = kIsPhone;
  static inline bool hasAppStore = kIsPhone;
  static void ResetToDefaults();
};

// Rewarded videos.
struct TPVideoManager {
  // Raised on the main thread when a video closes (watched or not).
  static inline engine::Event<> videoCompleted;
  // Tests and a future ad service set these.
  static inline bool adAvailable = false;
  static inline bool watchedCompletely = false;
  static inline int32_t displayCount = 0;

  static bool IsAdAvailable() { return adAvailable; }
  // Shows the video; with nothing attached it closes at once, unwatched.
  static void DisplayAd();
  static bool HasWatchedCompletely() { return watchedCompletely; }
  static void ResetToDefaults();
};

// Interstitials: between rides, and on entering the menu. No interstitial service is
// attached, so only the menu-ad timer is kept.
struct PopupAddManager {
  static constexpr int32_t numGamesToBePlayedToShowAd = 2;
  static constexpr float kMenuAdIntervalSeconds = 240;
  static inline int32_t requestCount = 0;
  static inline int32_t cacheCount = 0;
  // The start-up of the product, video and interstitial facades (nothing to prepare here).
  static void Init() {}
  static void ShowPopupAd(PopupAddType type);
  static void CacheNetwork1Interstitial() { ++cacheCount; }
  static void ResetToDefaults();
};

// Game services: the platform's service when one is attached (the desktop's local one, or
// none), else a signed-out guest whose every sign-in fails.
struct TPGameServicesManager {
  static inline engine::Event<> gpgsAuthSuccess;
  static inline engine::Event<std::string_view> gpgsAuthFail;
  static inline engine::Event<> avatarInfoChanged;

  static inline std::string avatarName;
  static inline engine::TextureId avatarTexture;  // none: the menu shows its guest picture
  static inline bool isAvatarGuest = true;
  // A game service is attached to this build (none yet; tests set it to check both
  // outcomes). Without one the menu offers no sign-in and never tries one.
  static inline bool serviceAttached = false;
  static inline engine::GameService* service = nullptr;
  static inline int32_t authenticateCount = 0;
  static inline int32_t silentAuthenticateCount = 0;
  static inline int32_t signOutCount = 0;
  static inline int32_t achievementsShownCount = 0;
  static inline int32_t leaderboardsShownCount = 0;

  static constexpr std::string_view kNotAttachedReason = "Game services are not available on this device";

  static void Init() {}
  // Attaches the platform's service (not owned; nullptr detaches).
  static void AttachService(engine::GameService* gameService);
  // What the buttons call the attached service; empty without one.
  static std::string ServiceName();
  static bool IsGameServiceAvailable();
  static void ClearAllEvents();
  // Guest avatar with the localized guest name.
  static void MarkAvatarAsGuest();
  static void AuthenticateGooglePlay();
  static void AuthenticateGooglePlaySilently();
  static void SignOutGooglePlay();
  static void FetchAvatarInfoForAndroid();
  // Best scores of the four ride modes to their boards.
  static void PostScores();
  // The milestones a ride can reach, after its results are credited.
  static void PostInGameAchievements();
  // Every milestone, bikes and career included (the garage, the achievements panel).
  static void PostMenuAchievements();
  static void ShowLeaderboards(bool isMenu);
  // Signs in when needed and brings the service's list up to date; false when there is no
  // signed-in service to show them from.
  static bool ShowAchievements();
  static void ResetToDefaults();
};

}  // namespace ls
