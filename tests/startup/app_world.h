/*
 * Builds a complete game around one engine, so that a test can play it from the start scene. The
 * constructor resets the static records, adds input, platform and store, then registers the
 * content; Start loads the first scene, and the test moves on with Seconds or StepUntilScene. The
 * records are shared by the whole process, so a second world built while one is alive would wipe
 * its state, and they are reset again when a world ends.
 */
#pragma once
// The whole game headless from its first scene: the registered content, an in-memory (or
// given) store, a fake platform and fresh records, stepped at 60 frames a second.
#include <memory>
#include <string>
#include <string_view>

#include "bike/controller_states.h"
#include "content/content.h"
#include "bike/key_bindings.h"
#include "core/display_settings.h"
#include "core/lock_info.h"
#include "core/main_manager.h"
#include "core/records.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/fake_platform.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/localization.h"
#include "localization/localization.h"
#include "menus/menu_message_manager.h"
#include "persistence/save_manager.h"
#include "rewards/ad_facades.h"

namespace ls::test {

inline void ResetAppRecords() {
  PlayerStats::ResetToDefaults();
  Globals::ResetToDefaults();
  MenuGlobals::ResetToDefaults();
  GameStateManager::ResetToDefaults();
  ControllerStates::ResetToDefaults();
  LockInfo::ResetToDefaults();
  DisplaySettings::ResetToDefaults();
  KeyBindings::ResetToDefaults();
  Localization::ResetToDefaults();
  TPGameServicesManager::ResetToDefaults();
  Sdk::ResetToDefaults();
  PopupAddManager::ResetToDefaults();
  MenuDevice::ResetToDefaults();
  PopupIAPManager::ResetToDefaults();
  TPIAPManager::ResetToDefaults();
  MessageBoxHooks::ResetToDefaults();
  // Put in after the resets above, so none of them can undo the hooks.
  InstallRewardHooks();
  MainManager::realtime = 0;
}

class AppWorld {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  // Without a store: a fresh in-memory profile.
  explicit AppWorld(std::unique_ptr<engine::KeyValueStore> store = nullptr, uint64_t seed = 5) : engine(seed) {
    ResetAppRecords();
    SaveManager::systemLanguageSource = [] { return std::string("en_US.UTF-8"); };
    input = &engine.AddSystem(std::make_unique<engine::InputSystem>());
    platform = &engine.AddSystem(std::make_unique<engine::FakePlatform>());
    // this-> is needed because the parameter hides the member. The engine holds the store as a
    // system; the member only points to it.
    this->store = &engine.AddSystem(store ? std::move(store) : engine::CreateMemoryStore());
    content::RegisterContent(engine);
    Localization::InstallLookup();
  }
  ~AppWorld() {
    // The engine member is destroyed after this body, so its objects go down with the records
    // already reset.
    SaveManager::systemLanguageSource = nullptr;
    ResetAppRecords();
  }

  void Start() { engine.LoadScene(content::kStartScene); }
  void Seconds(double s) {
    // Rounds to the nearest frame: 0.25 s is 15 frames, even if the division lands just under 15.
    for (long i = 0, n = static_cast<long>(s / kFrame + 0.5); i < n; ++i) engine.Frame(kFrame);
  }
  bool StepUntilScene(std::string_view scene, double maxSeconds) {
    // Looks before each frame, so a scene already active costs none; the check after the loop
    // covers the last frame.
    for (double t = 0; t < maxSeconds; t += kFrame) {
      if (engine.activeSceneName() == scene) return true;
      engine.Frame(kFrame);
    }
    return engine.activeSceneName() == scene;
  }
  const std::string& scene() const { return engine.activeSceneName(); }

  engine::Engine engine;
  engine::InputSystem* input = nullptr;
  engine::FakePlatform* platform = nullptr;
  engine::KeyValueStore* store = nullptr;
};

}  // namespace ls::test
