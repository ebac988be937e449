#include "core/main_manager.h"

#include <algorithm>

#include "core/records.h"
#include "core/service_hooks.h"
#include "core/utility.h"
#include "engine/core/engine.h"

namespace ls {

namespace {
// The live start-up object; SmartRealTime falls back to the clock without one (tests that
// build a menu on its own).
MainManager* gLive = nullptr;
}  // namespace

float MainManager::SmartRealTime() {
  if (Utility::IsGamePaused()) {
    const float frame = gLive ? realtime : engine::Time::unscaledDeltaTime();
    return std::min(0.1f, frame);
  }
  return engine::Time::deltaTime();
}

void MainManager::Awake() {
  gLive = this;
  engine().DontDestroyOnLoad(gameObject());
  CallHook(GameServicesHooks::init);
  CallHook(AdHooks::cacheNetwork1Interstitial);
  // The whole profile, once per run.
  Globals::InitializeSettings();
  lastRealTime = engine::Time::realtimeSinceStartup();
  realtime = 0;
}

void MainManager::Start() { Utility::LoadScene("menuScene"); }

void MainManager::Update() {
  const float now = engine::Time::realtimeSinceStartup();
  realtime = now - lastRealTime;
  lastRealTime = now;
  const float dt = SmartRealTime();
  if (!MenuGlobals::IsButtonsReady()) {
    MenuGlobals::animationTimer -= dt;
    if (MenuGlobals::animationTimer < 0) MenuGlobals::UnblockButtons();
  }
  Globals::timeElapsedSinceLastMenuAd += dt;
}

void MainManager::OnApplicationPause(bool paused) {
  // The ride pauses itself on app pause; here only the services' state is noted.
  if (paused)
    isGooglePlayConnected = GameServicesHooks::isGameServiceAvailable && GameServicesHooks::isGameServiceAvailable();
}

void MainManager::OnDestroy() {
  if (gLive == this) gLive = nullptr;
}

}  // namespace ls
