#pragma once
// The menu scene reached the way the game reaches it (logo done, mainScene, loading
// screen), with the click gate open and the start screen touched.
#include <functional>
#include <memory>
#include <string>

#include "bike/motor_manager.h"
#include "core/records.h"
#include "core/utility.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/widget.h"
#include "menus/menu_manager.h"
#include "persistence/save_manager.h"
#include "startup/app_world.h"

namespace ls::test {

class MenuWorld : public AppWorld {
 public:
  explicit MenuWorld(bool touchStart = true) { Enter(touchStart); }
  // `beforeLaunch` sets what this launch's device offers, after the records are fresh.
  MenuWorld(const std::function<void()>& beforeLaunch, bool touchStart) {
    beforeLaunch();
    Enter(touchStart);
  }
  // A launch on a profile that an earlier launch (or SavedProfile) left in the store.
  MenuWorld(std::unique_ptr<engine::KeyValueStore> profile, bool touchStart) : AppWorld(std::move(profile)) {
    Enter(touchStart);
  }
  // A store holding the profile `setup` writes into the records (every group saved).
  static std::unique_ptr<engine::KeyValueStore> SavedProfile(const std::function<void()>& setup) {
    AppWorld w;
    setup();
    SaveManager::SavePlayerStats();
    SaveManager::SavePlayerActions();
    SaveManager::SaveTutorials();
    SaveManager::SaveAllGameData();
    return w.engine.RemoveSystem<engine::KeyValueStore>();
  }
  // The store as the last flush left it, for the next launch (the app was closed here).
  std::unique_ptr<engine::KeyValueStore> Close() { return engine.RemoveSystem<engine::KeyValueStore>(); }
  MenuManager& menu() { return MenuManager::Instance(); }
  // Clicks and lets the gate reopen.
  void Press(void (MenuManager::*handler)()) {
    (menu().*handler)();
    Seconds(0.4);
  }
  // Presses where a player would, at the widget's place; fails when something covers it.
  bool Tap(engine::GameObject& target) {
    ui::UiRoot* root = ui::UiRoot::Of(target);
    if (!root) return false;
    root->Layout();
    const glm::vec2 at = target.GetComponent<ui::Widget>()->screenBounds().center();
    if (root->HitTest(at) != &target) return false;
    root->PointerDown(1, at);
    root->PointerUp(1, at);
    Seconds(0.4);
    return true;
  }
  void BackKey() {
    input->state().backKey = true;
    engine.Frame(kFrame);
    input->state().backKey = false;
    Seconds(0.4);
  }
  void Enter(bool touchStart) {
    PlayerStats::hasAgreedTerms = true;
    engine.LoadScene("mainScene");
    StepUntilScene("menuScene", 3);
    Seconds(0.5);
    if (touchStart) {
      menu().OnTouchToStartButtonClicked();
      Seconds(1);
    }
  }
  // Back to the menu as a finished ride would go.
  void ReloadMenu() {
    Utility::LoadScene("menuScene");
    StepUntilScene("loadingScene", 1);
    StepUntilScene("menuScene", 3);
  }
};

}  // namespace ls::test
