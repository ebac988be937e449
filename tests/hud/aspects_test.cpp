// The ride HUD on every screen shape from 4:3 to 21:9, in every control scheme, with every
// ride button a seasoned player has: no two controls share a spot, none runs off the screen,
// and no text clips or lands on another.
#include <string>
#include <vector>

#include "bike/controller_gui_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_root.h"
#include "hud_fixture.h"
#include "localization/localization.h"
#include "menus/menu_item_shower.h"
#include "support/layout_audit.h"

namespace ls::test {
namespace {

struct Scheme {
  const char* name;
  SteeringType steering;
  ThrottleType throttle;
  bool detachBrakes;
};

constexpr Scheme kSchemes[] = {
    {"ButtonsAuto", SteeringType::Buttons, ThrottleType::Auto, false},
    {"ButtonsManual", SteeringType::Buttons, ThrottleType::Manual, false},
    {"TiltAuto", SteeringType::Tilt, ThrottleType::Auto, false},
    {"TiltManual", SteeringType::Tilt, ThrottleType::Manual, false},
    {"TiltManualDetached", SteeringType::Tilt, ThrottleType::Manual, true},
    {"HandlebarAuto", SteeringType::Handlebar, ThrottleType::Auto, false},
    {"HandlebarManual", SteeringType::Handlebar, ThrottleType::Manual, false},
    {"Gamepad", SteeringType::Gamepad, ThrottleType::Manual, false},
};

struct Screen {
  const char* name;
  int width, height;
};

constexpr Screen kScreens[] = {
    {"4:3", 1024, 768}, {"16:9", 1280, 720}, {"19.5:9", 2340, 1080}, {"21:9", 2520, 1080}};

class HudAspects : public HudRide, public testing::WithParamInterface<Scheme> {};

TEST_P(HudAspects, ControlsAndReadoutsKeepApartOnEveryScreen) {
  const Scheme s = GetParam();
  PlayerStats::level = 60;  // wheelie, horn and look buttons
  ControllerStates::gearType = GearType::Manual;
  ControllerStates::steeringType = s.steering;
  ControllerStates::throttleType = s.throttle;
  ControllerStates::detachBrakes = s.detachBrakes;
  ASSERT_TRUE(Localization::SetLanguage("English"));
  std::vector<std::string> problems;
  for (bool invert : {false, true}) {
    ControllerStates::invertControls = invert;
    Start({.mode = GameMode::Career, .missionWorld = 0, .missionIndex = 0});
    bike->hasRevLimiter = true;  // the gear buttons too
    ui::UiRoot* root = ui::UiRoot::Of(hud->btnPause->gameObject());
    ASSERT_NE(root, nullptr);
    hud->controllerGUIManager->AdjustControllerGUI();
    hud->ActivateButtons();
    PassCountdown();
    FreezeRide();
    gm->combo = 9;
    hud->SetComboText("x9");
    SetSpeed(180, true);
    Seconds(9);  // the mission panel's intro has come and gone: its read-out stays
    for (const Screen& screen : kScreens) {
      root->SetScreenSize(screen.width, screen.height);
      Frames(1);
      LayoutAudit audit(*root);
      const std::string where = std::string(screen.name) + (invert ? " inverted" : "") + ": ";
      for (const std::string& p : audit.ControlProblems()) problems.push_back(where + p);
      for (const std::string& p : audit.PicturesOverControls()) problems.push_back(where + p);
      for (const std::string& p : audit.TextProblems()) problems.push_back(where + p);
    }
  }
  std::string all;
  for (const std::string& p : problems) all += "\n  " + p;
  EXPECT_TRUE(problems.empty()) << all;
}

INSTANTIATE_TEST_SUITE_P(Schemes, HudAspects, testing::ValuesIn(kSchemes),
                         [](const testing::TestParamInfo<Scheme>& info) { return std::string(info.param.name); });

// A new player's first ride: the throttle hint points at the pedal and leaves the buttons
// above it (the gear buttons of manual gears) in view.
TEST_P(HudAspects, FirstRideThrottleHintLeavesTheButtonsFree) {
  const Scheme s = GetParam();
  ASSERT_TRUE(Localization::SetLanguage("English"));
  PlayerStats::level = 1;
  PlayerStats::everShownTutorialThrottle = false;
  InGameHUDManager::tutorialsNeedScreen = false;
  ControllerStates::gearType = GearType::Manual;
  ControllerStates::steeringType = s.steering;
  ControllerStates::throttleType = s.throttle;
  ControllerStates::detachBrakes = s.detachBrakes;
  ControllerStates::invertControls = false;
  Start();
  bike->hasRevLimiter = true;
  hud->controllerGUIManager->AdjustControllerGUI();
  hud->ActivateButtons();
  PassCountdown();
  Seconds(1.5);
  if (!hud->panelTutorialThrottle->gameObject().activeSelf()) GTEST_SKIP() << "this scheme shows no throttle hint";
  ui::UiRoot* root = ui::UiRoot::Of(hud->btnPause->gameObject());
  std::string all;
  for (const Screen& screen : kScreens) {
    root->SetScreenSize(screen.width, screen.height);
    Frames(1);
    LayoutAudit audit(*root);
    for (const std::string& p : audit.PicturesOverControls()) all += "\n  " + std::string(screen.name) + ": " + p;
    for (const std::string& p : audit.TextProblems()) all += "\n  " + std::string(screen.name) + ": " + p;
  }
  EXPECT_TRUE(all.empty()) << all;
}

}  // namespace
}  // namespace ls::test
