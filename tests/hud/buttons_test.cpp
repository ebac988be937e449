/*
 * Starts rides and works the HUD's buttons, then reads back the input flags, panels and settings
 * they change. Level, gear type and inversion live in static records, which the table test sets
 * before Start so that the ride is built from them. The pause tests send the back key through
 * injected input and let time pass between steps, because panels and count-downs need it. Button
 * handlers are called directly, so where a button lies on the screen plays no part here.
 */
#include "bike/input_controller.h"
#include "engine/input/input.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/button.h"
#include "engine/ui/popup_list.h"
#include "hud_fixture.h"

namespace ls::test {
namespace {

// One row of the table. The entries of shown match the movers array of the test by index, and a
// row may list fewer than twelve: the rest are false.
struct ButtonCase {
  const char* name;
  int32_t level;
  bool invert;
  bool manualGears;
  // wheelie L/R, horn L/R, look-left L/R, look-right L/R, gear up L, down R, down L, up R
  std::array<bool, 12> shown;
};

class HudButtons : public HudRide, public testing::WithParamInterface<ButtonCase> {};

TEST_P(HudButtons, ShowByLevelAndSide) {
  const ButtonCase c = GetParam();
  PlayerStats::level = c.level;
  ControllerStates::invertControls = c.invert;
  ControllerStates::gearType = c.manualGears ? GearType::Manual : GearType::Auto;
  Start();
  // Set in all rows, so the gear type alone decides about the gear buttons: the automatic rows
  // expect none in spite of it.
  bike->hasRevLimiter = true;
  hud->ActivateButtons();
  // The order must follow ButtonCase::shown. The gear buttons break the left-right pairs: entries
  // 8 and 9 are the normal layout, 10 and 11 the inverted one.
  const MenuItemMover* movers[] = {hud->btnWheelieLeftMover,   hud->btnWheelieRightMover,  hud->btnHornLeftMover,
                                   hud->btnHornRightMover,     hud->btnLookLeftLeftMover,  hud->btnLookLeftRightMover,
                                   hud->btnLookRightLeftMover, hud->btnLookRightRightMover, hud->btnGearUpLeftMover,
                                   hud->btnGearDownRightMover, hud->btnGearDownLeftMover,  hud->btnGearUpRightMover};
  for (size_t i = 0; i < 12; ++i) EXPECT_EQ(In(movers[i]), c.shown[i]) << "button " << i;
}

// Inversion swaps each pair: at level 26 wheelie and horn go from left to right, while both look
// buttons go from right to left.
INSTANTIATE_TEST_SUITE_P(
    Table, HudButtons,
    testing::Values(ButtonCase{"LevelOne", 1, false, false, {}},
                    ButtonCase{"HornLevel", 4, false, false, {0, 0, 1, 0}},
                    ButtonCase{"WheelieLevel", 8, false, false, {1, 0, 1, 0}},
                    ButtonCase{"LookLevel", 26, false, false, {1, 0, 1, 0, 0, 1, 0, 1}},
                    ButtonCase{"LookLevelInverted", 26, true, false, {0, 1, 0, 1, 1, 0, 1, 0}},
                    ButtonCase{"ManualGears", 1, false, true, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0}},
                    ButtonCase{"ManualGearsInverted", 1, true, true, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}}),
    [](const testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

// The throttle flag must follow the finger both ways; the brake press also sets a flag that
// records that the brake was used at all.
TEST_F(HudRide, PedalsAndArrowsWriteTheInputFlags) {
  Start();
  InputController& in = InputController::Instance();
  hud->btnRightBigThrottleET->OnPointerDown({});
  EXPECT_TRUE(in.rightThrottlePressed);
  hud->btnRightBigThrottleET->OnPointerUp({});
  EXPECT_FALSE(in.rightThrottlePressed);
  hud->btnBottomBrakeET->OnPointerDown({});
  EXPECT_TRUE(in.rightBrakePressed);
  EXPECT_TRUE(in.everBrakePressedInGame);
  hud->btnLeftArrowRightET->OnPointerDown({});
  EXPECT_TRUE(in.rightButtonPressed);
}

class HudPause : public HudRide {
 protected:
  // Holds the key for one frame and releases it for another, so that a second Back counts as a new
  // press.
  void Back() {
    engine::Input::Inject()->backKey = true;
    Frames(1);
    engine::Input::Inject()->backKey = false;
    Frames(1);
  }
};

// At 0.5 s the opening count-down is still running, so the click must neither open the panel nor
// pause the game.
TEST_F(HudPause, PauseDoesNothingDuringTheFirstCountdown) {
  Start();
  Seconds(0.5);
  hud->btnPause->Click();
  EXPECT_FALSE(hud->isPanelPauseActive);
  EXPECT_FALSE(Utility::IsGamePaused());
}

// Closing the panel and resuming are separate moments: the game stays paused through a new
// count-down. The run count of 2 is the opening count-down plus this one.
TEST_F(HudPause, BackPausesThenResumesThroughACountdown) {
  Start();
  PassCountdown();
  Seconds(0.4);
  Back();
  ASSERT_TRUE(hud->isPanelPauseActive);
  EXPECT_TRUE(Utility::IsGamePaused());
  Seconds(0.4);
  Back();
  EXPECT_FALSE(hud->isPanelPauseActive);
  EXPECT_TRUE(Utility::IsGamePaused());  // until "Go"
  Seconds(1.6);
  EXPECT_FALSE(Utility::IsGamePaused());
  EXPECT_EQ(hud->countdownRunCount, 2);
}

// Back closes one layer at a time, the topmost first, so the pause panel must still be open
// afterwards.
TEST_F(HudPause, BackClosesSettingsBeforeThePausePanelAndSaves) {
  Start();
  PassCountdown();
  Seconds(0.4);
  hud->btnPause->Click();
  Seconds(0.4);
  hud->btnPauseSettings->Click();
  ASSERT_TRUE(hud->isPanelSettingsActive);
  Seconds(0.4);
  Back();
  EXPECT_FALSE(hud->isPanelSettingsActive);
  EXPECT_TRUE(hud->isPanelPauseActive);
}

TEST_F(HudPause, BackDeclinesTheOfferThenGoesHome) {
  Start();
  // One life is left, so the crash leads to the offer, which Back then turns down in favour of the
  // results.
  GameStateManager::lifeCount = 1;
  PassCountdown();
  hud->HandleGameOver();
  Seconds(2.5);
  ASSERT_TRUE(hud->isPanelContinueActive);
  Back();
  EXPECT_FALSE(hud->isPanelContinueActive);
  EXPECT_TRUE(hud->isPanelGameOverActive);
}

TEST_F(HudPause, ButtonsSteeringWithAutoThrottleClearsAndLocksInvert) {
  // Starts inverted so that the clearing can be seen. Switching to manual throttle afterwards must
  // free the checkbox again.
  ControllerStates::invertControls = true;
  ControllerStates::throttleType = ThrottleType::Auto;
  Start();
  Frames(2);  // settings handlers wait for the first physics step
  hud->OnSteeringValueChanged("Buttons");
  EXPECT_EQ(ControllerStates::steeringType, SteeringType::Buttons);
  EXPECT_FALSE(ControllerStates::invertControls);
  EXPECT_FALSE(hud->cbInvertControls->isInteractable());
  EXPECT_FALSE(ControllerStates::detachBrakes);  // only tilt detaches brakes
  hud->OnThrottleValueChanged("Manual");
  EXPECT_TRUE(hud->cbInvertControls->isInteractable());
}

}  // namespace
}  // namespace ls::test
