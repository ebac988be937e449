#pragma once
// The game's thin wrapper around the publisher's ad service on the device's Java side: each
// operation calls one static method of the service's bridge class through the engine's Java
// bridge; operations with a result pass a NativeCallback that turns the service's numbers
// into AdState values for the game's listener, on the main thread. Without a bridge plugged
// in every call is a logged no-op and no listener is ever called.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/platform/java_bridge.h"
#include "rewards/ad_state.h"

namespace ls {

using AdListener = std::function<void(AdState)>;

// One per call; the service may report any number of results to it (SHOW, SUCC, CLOSE...).
class NativeCallback final : public engine::JavaCallback {
 public:
  static constexpr std::string_view kJavaInterface = "com.zelkit.Interface.NativeCallback";
  AdListener callbackAction;

  void setListener(AdListener listener) { callbackAction = std::move(listener); }
  // Logs the number; passes it on when it is an AdState and a listener is set.
  void onResult(int32_t state) override;
};

struct Sdk {
  static constexpr std::string_view kJavaClass = "com.zelkit.mini_game.JSBridge";

  static inline bool isBannerShown = false;
  static inline int32_t moreGamesCount = 0;
  static inline int32_t privacyCount = 0;

  static void showVideo(AdListener listener);
  static void showBanner();
  static void hideBanner();
  static void showInter();
  static void showInter(AdListener listener);
  static void hideInter();
  static void showInterVideo();
  static void showInterVideo(AdListener listener);
  static void showPrivacy();
  static void showMoreGame();
  // The current engine's bridge, or nullptr.
  static engine::JavaBridge* jc();
  static void ResetToDefaults();
};

}  // namespace ls
