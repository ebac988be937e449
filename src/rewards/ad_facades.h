#pragma once
// The ride's side of the publisher's ad service and of the store: what the HUD calls. Nothing
// is attached on this build, so no video is ever available and no interstitial shows; the
// product facade grants at once, as the publisher's service does after a watched video.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace ls {

namespace engine {
class GameObject;
}

enum class PopupAddType : int32_t { MenuAd = 0, InGameAd = 1 };
enum class IAPRequestState : int32_t { NotRequested = 0, Requesting = 1, RequestSuccess = 2, RequestFail = 3 };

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

// Banner calls of the ad bridge.
struct Sdk {
  static inline bool isBannerShown = false;
  static void showBanner() { isBannerShown = true; }
  static void hideBanner() { isBannerShown = false; }
};

// Interstitials between rides.
struct PopupAddManager {
  static inline int32_t requestCount = 0;
  static void ShowPopupAd(PopupAddType type);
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

// The shortage pop-up of the store: it needs product data that nothing supplies, so it shows
// its not-enough message; the call-back names are kept for when it can sell.
struct PopupIAPManager {
  static inline int32_t lastShortfallValue = 0;
  static inline std::string lastCallbackClass, lastCallbackMethod;
  static void HandleGoldPopup(int32_t value, engine::GameObject* tObj, std::string_view tClass,
                              std::string_view tMethod);
};

// Game services with nothing attached: a signed-out guest.
struct TPGameServicesManager {
  static void PostScores() {}
  static void PostInGameAchievements() {}
  static void ShowLeaderboards(bool /*isMenu*/) {}
};

}  // namespace ls
