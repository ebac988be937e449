/*
 * Forwards each ad request to a static Java method through the current engine's bridge, and
 * carries numbered results back to the game's listener. Every operation goes through Call, which
 * logs and drops the request, callback included, when there is no bridge. The banner flag and the
 * counters record what was asked for, so they change even then.
 */
#include "rewards/sdk.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace ls {

namespace {
void Call(std::string_view method, std::shared_ptr<NativeCallback> callback) {
  engine::JavaBridge* bridge = Sdk::jc();
  if (!bridge) {
    Log(std::string("Sdk ") + std::string(method) + ": no ad service attached");
    return;
  }
  bridge->CallStatic(Sdk::kJavaClass, method, std::move(callback));
}

// An empty listener still yields a callback object: its results are logged and go no further.
std::shared_ptr<NativeCallback> CallbackWith(AdListener listener) {
  auto cb = std::make_shared<NativeCallback>();
  cb->setListener(std::move(listener));
  return cb;
}
}  // namespace

void NativeCallback::onResult(int32_t state) {
  Log(">>>>>>>>>>>>>>>>>>" + std::to_string(state));
  if (!callbackAction) return;
  // Relies on AdState running without gaps from 0 to 4; a 5 or -1 is logged and dropped, so the
  // cast below always gives a named state.
  if (state < static_cast<int32_t>(AdState::ERROR) || state > static_cast<int32_t>(AdState::CLICK)) return;
  // A copy: the listener may replace itself.
  AdListener listener = callbackAction;
  listener(static_cast<AdState>(state));
}

// Looked up on every call, so no bridge pointer outlives its engine.
engine::JavaBridge* Sdk::jc() {
  if (!engine::Engine::HasCurrent()) return nullptr;
  return engine::Engine::Current().GetSystem<engine::JavaBridge>();
}

void Sdk::showVideo(AdListener listener) { Call("showVideo", CallbackWith(std::move(listener))); }
void Sdk::showBanner() {
  isBannerShown = true;
  Call("showBanner", CallbackWith(nullptr));
}
void Sdk::hideBanner() {
  isBannerShown = false;
  Call("hideBanner", nullptr);
}
void Sdk::showInter() { showInter(nullptr); }
void Sdk::showInter(AdListener listener) { Call("showInter", CallbackWith(std::move(listener))); }
void Sdk::hideInter() { Call("hideInter", nullptr); }
void Sdk::showInterVideo() { showInterVideo(nullptr); }
void Sdk::showInterVideo(AdListener listener) { Call("showInterVideo", CallbackWith(std::move(listener))); }
void Sdk::showPrivacy() {
  ++privacyCount;
  Call("showPrivacy", nullptr);
}
void Sdk::showMoreGame() {
  ++moreGamesCount;
  Call("jumpLeisureSubject", nullptr);
}

void Sdk::ResetToDefaults() {
  isBannerShown = false;
  moreGamesCount = privacyCount = 0;
}

}  // namespace ls
