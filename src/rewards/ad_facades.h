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

namespace ls {

namespace engine {
class GameObject;
}

enum class PopupAddType : int32_t { MenuAd = 0, InGameAd = 1 };
enum class IAPRequestState : int32_t { NotRequested = 0, Requesting = 1, RequestSuccess = 2, RequestFail = 3 };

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

// The ad bridge's calls: banners, the privacy page, the maker's other games.
struct Sdk {
  static inline bool isBannerShown = false;
  static inline int32_t moreGamesCount = 0;
  static inline int32_t privacyCount = 0;
  static void showBanner() { isBannerShown = true; }
  static void hideBanner() { isBannerShown = false; }
  static void showMoreGame();
  static void showPrivacy();
  static void ResetToDefaults();
};

// Interstitials: between rides, and on entering the menu.
struct PopupAddManager {
  static inline int32_t requestCount = 0;
  static inline int32_t cacheCount = 0;
  // The start-up of the product, video and interstitial facades (nothing to prepare here).
  static void Init() {}
  static void ShowPopupAd(PopupAddType type);
  static void CacheNetwork1Interstitial() { ++cacheCount; }
  static void ResetToDefaults();
};

// The product facade: purchases succeed during the call and raise their event.
struct TPIAPManager {
  static inline const std::string cash1xStr = "cash1x", cash2xStr = "cash2x", cash3xStr = "cash3x",
                                   cash4xStr = "cash4x", cash5xStr = "cash5x";
  static inline const std::string gold1xStr = "gold1x", gold2xStr = "gold2x", gold3xStr = "gold3x",
                                   gold4xStr = "gold4x", gold5xStr = "gold5x";
  static inline const std::string doublecashStr = "doublecash", removeadsStr = "removeads";

  // Product data is never requested on this build.
  static inline IAPRequestState requestState = IAPRequestState::NotRequested;

  static inline engine::Event<std::string_view> purchaseConsumableSuccess;
  static inline engine::Event<> purchaseConsumableFail;
  static inline engine::Event<std::string_view> purchaseNonConsumableSuccess;
  static inline engine::Event<> purchaseNonConsumableFail;

  static void PurchaseConsumableProduct(std::string_view productId) { purchaseConsumableSuccess.Raise(productId); }
  static void PurchaseNonconsumableProduct(std::string_view productId) {
    purchaseNonConsumableSuccess.Raise(productId);
  }
  static void ClearAllListeners();
};

// The store's shortage offers. Selling needs product data that nothing supplies, so each
// shows its not-enough message in the scene's message box; the call-back names are kept for
// when it can sell. `value` is what the action costs (not the shortfall).
struct PopupIAPManager {
  static inline int32_t lastValue = 0;
  static inline int32_t cashPopupCount = 0;
  static inline int32_t unlockPopupCount = 0;
  static inline int32_t goldPopupCount = 0;
  static inline std::string lastCallbackClass, lastCallbackMethod;

  // Not enough cash for `value`.
  static void HandleCashPopup(int32_t value, engine::GameObject* tObj, std::string_view tClass,
                              std::string_view tMethod);
  // Not enough keys, or keys plus `value` cash (0: a key alone).
  static void HandleUnlockCashPopup(int32_t value, engine::GameObject* tObj, std::string_view tClass,
                                    std::string_view tMethod);
  // Not enough gold for `value`.
  static void HandleGoldPopup(int32_t value, engine::GameObject* tObj, std::string_view tClass,
                              std::string_view tMethod);
  // Not enough keys, or a key but not `value` gold.
  static void HandleUnlockGoldPopup(int32_t value, engine::GameObject* tObj, std::string_view tClass,
                                    std::string_view tMethod);
  static void ResetToDefaults();
};

// Game services with nothing attached: a signed-out guest.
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
  static inline int32_t authenticateCount = 0;
  static inline int32_t silentAuthenticateCount = 0;
  static inline int32_t signOutCount = 0;
  static inline int32_t achievementsShownCount = 0;
  static inline int32_t leaderboardsShownCount = 0;

  static constexpr std::string_view kNotAttachedReason = "Game services are not available on this device";

  static void Init() {}
  static bool IsGameServiceAvailable();
  static void ClearAllEvents();
  // Guest avatar with the localized guest name.
  static void MarkAvatarAsGuest();
  static void AuthenticateGooglePlay();
  static void AuthenticateGooglePlaySilently();
  static void SignOutGooglePlay();
  static void FetchAvatarInfoForAndroid();
  static void PostScores() {}
  static void PostInGameAchievements() {}
  static void PostMenuAchievements() {}
  static void ShowLeaderboards(bool isMenu);
  static void ShowAchievements() { ++achievementsShownCount; }
  static void ResetToDefaults();
};

}  // namespace ls
