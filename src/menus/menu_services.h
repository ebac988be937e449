#pragma once
// The menus' side of the publisher's services, with nothing attached on this build: game
// services report a signed-out guest and every sign-in fails at once; the ad calls are
// counted and logged (and passed to the ride's facades where those have the operation); a
// shortage of cash or keys shows the not-enough message with the handler that would be
// called again once the player has the currency.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/render/texture.h"

namespace ls {

namespace engine {
class GameObject;
}

enum class MenuAdKind : int32_t { MenuAd = 0, InGameAd = 1 };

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

struct MenuGameServices {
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

  static void Init();
  static bool IsGameServiceAvailable();
  static void ClearAllEvents();
  // Guest avatar with the localized guest name.
  static void MarkAvatarAsGuest();
  static void AuthenticateGooglePlay();
  static void AuthenticateGooglePlaySilently();
  static void SignOutGooglePlay();
  static void FetchAvatarInfoForAndroid();
  static void ShowLeaderboards(bool isMenu);
  static void ShowAchievements();
  static void ResetToDefaults();
};

struct MenuAds {
  static inline int32_t popupAdCount = 0;
  static inline int32_t cacheCount = 0;
  static inline int32_t moreGamesCount = 0;
  static inline int32_t privacyCount = 0;
  static inline bool isBannerShown = false;

  // The product, video and interstitial facades' start-up (nothing to prepare here).
  static void InitFacades();
  static void ShowPopupAd(MenuAdKind kind);
  static void CacheNetwork1Interstitial();
  static void ShowMoreGame();
  static void ShowPrivacy();
  static void ShowBanner();
  static void ResetToDefaults();
};

// The shortage offers of the menus.
struct MenuOffers {
  static inline int32_t lastAmount = 0;
  static inline int32_t cashPopupCount = 0;
  static inline int32_t unlockPopupCount = 0;
  static inline std::string lastCallbackClass, lastCallbackMethod;

  // Not enough cash for `amount`.
  static void HandleCashPopup(int32_t amount, engine::GameObject* tObj, std::string_view tClass,
                              std::string_view tMethod);
  // Not enough keys, or keys plus `amount` cash (0: a key alone).
  static void HandleUnlockCashPopup(int32_t amount, engine::GameObject* tObj, std::string_view tClass,
                                    std::string_view tMethod);
  static void ResetToDefaults();
};

}  // namespace ls
