#pragma once
// The menu scene reached the way the game reaches it (logo done, mainScene, loading
// screen), with the click gate open and the start screen touched.
#include <string>

#include "bike/motor_manager.h"
#include "core/records.h"
#include "core/utility.h"
#include "engine/ui/button.h"
#include "menus/menu_manager.h"
#include "persistence/save_manager.h"
#include "startup/app_world.h"

namespace ls::test {

class MenuWorld : public AppWorld {
 public:
  explicit MenuWorld(bool touchStart = true) {
    PlayerStats::hasAgreedTerms = true;
    engine.LoadScene("mainScene");
    StepUntilScene("menuScene", 3);
    Seconds(0.5);
    if (touchStart) {
      menu().OnTouchToStartButtonClicked();
      Seconds(1);
    }
  }
  MenuManager& menu() { return MenuManager::Instance(); }
  // Clicks and lets the gate reopen.
  void Press(void (MenuManager::*handler)()) {
    (menu().*handler)();
    Seconds(0.4);
  }
  void BackKey() {
    input->state().backKey = true;
    engine.Frame(kFrame);
    input->state().backKey = false;
    Seconds(0.4);
  }
  // Back to the menu as a finished ride would go.
  void ReloadMenu() {
    Utility::LoadScene("menuScene");
    StepUntilScene("loadingScene", 1);
    StepUntilScene("menuScene", 3);
  }
};

}  // namespace ls::test
