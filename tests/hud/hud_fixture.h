#pragma once
// A whole ride scene with the real HUD layout, headless at 50 frames a second. The bike's
// own stepping is off so that tests set its speed and lane; the ride controller runs unless
// a test freezes it to dictate the figures the HUD shows.
#include <gtest/gtest.h>

#include <memory>

#include "support/game_records.h"
#include "app/headless_runner.h"
#include "bike/bike_links.h"
#include "bike/controller_states.h"
#include "bike/motor_mover.h"
#include "career/mission_manager.h"
#include "content/content.h"
#include "core/lock_info.h"
#include "core/records.h"
#include "core/ride_controller.h"
#include "core/ride_setup.h"
#include "core/utility.h"
#include "engine/core/engine.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/label.h"
#include "hud/in_game_hud_manager.h"
#include "menus/menu_item_mover.h"
#include "rewards/ad_facades.h"

namespace ls::test {

inline void ResetHudRecords() {
  ResetGameRecords();
  TPVideoManager::ResetToDefaults();
  TPGameServicesManager::ResetToDefaults();
  TPIAPManager::ClearAllEvents();
  // Tests click the panels themselves.
  InGameHUDManager::autoConfirmPanels = InGameHUDManager::PanelConfirm::Never;
  InGameHUDManager::tutorialsNeedScreen = true;
}

class HudRide : public testing::Test {
 protected:
  static constexpr double kFrame = 0.02;

  void SetUp() override {
    ResetHudRecords();
    // Most tests are not about the tutorials; the ones that are clear these.
    PlayerStats::everShownTutorialThrottle = PlayerStats::everShownTutorialBrake = true;
    PlayerStats::everShownTutorialTimeLeft = PlayerStats::everShownTutorialWheelie = true;
    PlayerStats::everShownTutorialHighSpeed = PlayerStats::everShownTutorialOvertake = true;
  }
  void TearDown() override {
    runner.reset();
    engine.reset();
    ResetHudRecords();
  }

  void Start(RideChoice choice = {}) {
    runner.reset();
    engine.reset();  // one engine at a time: the engine in force is the last one made
    engine = std::make_unique<engine::Engine>(5);
    engine->AddSystem(engine::CreateMemoryStore());
    runner = std::make_unique<app::HeadlessRunner>(*engine, kFrame);
    content::RegisterContent(*engine);
    StartRide(choice);
    runner->StepFrames(1);
    hud = &InGameHUDManager::Instance();
    gm = &GameManager::Instance();
    bike = gm->motorMover;
    ASSERT_NE(bike, nullptr);
    bike->SetEnabled(false);
  }
  // Runs the 3-2-1-Go count-down (1.5 s of real time) and a little more.
  void PassCountdown() { Seconds(1.6); }
  void Seconds(double s) { runner->StepSeconds(s); }
  void Frames(int n) { runner->StepFrames(n); }
  // The ride controller stops stepping: the test writes the figures.
  void FreezeRide() { gm->SetEnabled(false); }
  void SetSpeed(float kmh, bool opposite = false) {
    bike->curSpeed = kmh / GameStateManager::msToKmhFactor;
    bike->isOnOppositeLane = opposite;
  }
  static bool In(const MenuItemMover* m) { return m && m->isInside; }
  static std::string Text(const ui::Label* l) { return l ? l->text() : std::string("<none>"); }

  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<app::HeadlessRunner> runner;
  InGameHUDManager* hud = nullptr;
  GameManager* gm = nullptr;
  MotorMover* bike = nullptr;
};

}  // namespace ls::test
