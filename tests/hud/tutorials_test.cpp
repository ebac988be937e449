/*
 * Rides a headless HUD through its countdown and checks which tutorial hint appears, when, and
 * whether it is recorded as shown. The hints depend on static state, so the tests set flags,
 * controls and level before Start, pass the countdown, then advance time or set a speed. Panel
 * visibility and the "ever shown" flags are checked separately, because a hint can be recorded
 * without having been visible.
 */
#include "engine/ui/button.h"
#include "hud_fixture.h"
#include "menus/menu_item_shower.h"

namespace ls::test {
namespace {

class HudTutorials : public HudRide {
 protected:
  void SetUp() override {
    HudRide::SetUp();
    // Without this no hint would appear in these headless rides; NoScreenNoHints turns it back on.
    InGameHUDManager::tutorialsNeedScreen = false;
    // These flags are static and would carry over between tests. The high-speed and overtake flags
    // are not cleared here, so a test that relies on one sets it itself.
    PlayerStats::everShownTutorialThrottle = PlayerStats::everShownTutorialBrake = false;
    PlayerStats::everShownTutorialTimeLeft = PlayerStats::everShownTutorialWheelie = false;
  }
  bool Shown(MenuItemShower* panel) { return panel->gameObject().activeSelf(); }
};

TEST_F(HudTutorials, ThrottleHintOneSecondAfterGoForFiveSeconds) {
  Start();
  PassCountdown();  // "Go" at 1.5 s
  Seconds(0.8);
  EXPECT_FALSE(Shown(hud->panelTutorialThrottle));
  Seconds(0.2);
  EXPECT_TRUE(Shown(hud->panelTutorialThrottle));
  // The flag is still false while the panel is up; it turns true by the time the hint has run its
  // course.
  EXPECT_FALSE(PlayerStats::everShownTutorialThrottle);
  Seconds(5.5);
  EXPECT_TRUE(PlayerStats::everShownTutorialThrottle);
  EXPECT_FALSE(Shown(hud->panelTutorialThrottle));
}

// One row holds the state before a ride and the single flag that the ride may set. The wheelie
// flag has no field because SetUp leaves it false for every row.
struct OrderCase {
  const char* name;
  bool throttle, brake, timeLeft;  // already shown
  bool needBrake, needTimeLeft;
  int32_t level;
  GameMode mode;
  bool* expected;  // the flag that the ride sets, nullptr for none
};

class HudTutorialOrder : public HudTutorials, public testing::WithParamInterface<OrderCase> {};

TEST_P(HudTutorialOrder, FirstHintNotShownAndEligible) {
  const OrderCase c = GetParam();
  PlayerStats::everShownTutorialThrottle = c.throttle;
  PlayerStats::everShownTutorialBrake = c.brake;
  PlayerStats::everShownTutorialTimeLeft = c.timeLeft;
  Globals::needToShowTutorialBrake = c.needBrake;
  Globals::needToShowTutorialTimeLeft = c.needTimeLeft;
  PlayerStats::level = c.level;
  bool* flags[] = {&PlayerStats::everShownTutorialThrottle, &PlayerStats::everShownTutorialBrake,
                   &PlayerStats::everShownTutorialTimeLeft, &PlayerStats::everShownTutorialWheelie};
  // The snapshot must be taken before Start, since a flag that is already true has to stay true.
  bool before[4];
  for (int i = 0; i < 4; ++i) before[i] = *flags[i];
  Start({.mode = c.mode});
  PassCountdown();
  // Long enough for one hint to start after a second, run five seconds and be recorded, but not
  // for a second one to be recorded too.
  Seconds(7);
  // Flags are matched by address. For TimeLeftInTimeTrial the snapshot is true, true, false, false
  // and the result must be true, true, true, false. With nullptr nothing matches, so all four must
  // be unchanged.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(*flags[i], before[i] || flags[i] == c.expected) << "hint " << i;
}

// A pending hint holds back the later ones. In BrakeWaitsForACrashWithoutBraking the time-left
// hint is needed in a timed mode, yet nothing is set because the brake hint is still unshown.
// Likewise TimeLeftOnlyInTimedModes gives no wheelie hint, even at level 10.
INSTANTIATE_TEST_SUITE_P(
    Order, HudTutorialOrder,
    testing::Values(
        OrderCase{"ThrottleFirst", false, false, false, true, true, 10, GameMode::Endless,
                  &PlayerStats::everShownTutorialThrottle},
        OrderCase{"BrakeWaitsForACrashWithoutBraking", true, false, false, false, true, 10, GameMode::TimeTrial, nullptr},
        OrderCase{"BrakeAfterSuchACrash", true, false, false, true, false, 1, GameMode::Endless,
                  &PlayerStats::everShownTutorialBrake},
        OrderCase{"TimeLeftOnlyInTimedModes", true, true, false, true, true, 10, GameMode::Endless, nullptr},
        OrderCase{"TimeLeftInTimeTrial", true, true, false, true, true, 10, GameMode::TimeTrial,
                  &PlayerStats::everShownTutorialTimeLeft},
        OrderCase{"WheelieNeedsItsLevel", true, true, true, true, true, 7, GameMode::Endless, nullptr},
        OrderCase{"WheelieAtItsLevel", true, true, true, true, true, 8, GameMode::Endless,
                  &PlayerStats::everShownTutorialWheelie}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST_F(HudTutorials, OtherControlsMarkTheHintShownWithoutShowingIt) {
  ControllerStates::invertControls = true;
  Start();
  PassCountdown();
  // Just past the one-second delay. A visible hint would still have its flag false here, so a true
  // flag means the hint was skipped.
  Seconds(1.1);
  EXPECT_TRUE(PlayerStats::everShownTutorialThrottle);
  EXPECT_FALSE(Shown(hud->panelTutorialThrottle));
}

struct LayoutCase {
  const char* name;
  SteeringType steering;
  ThrottleType throttle;
  bool brakeHint;  // the brake hint is due (the throttle hint was shown)
  bool shown;      // else marked as shown without showing
};
class HudTutorialLayouts : public HudTutorials, public testing::WithParamInterface<LayoutCase> {};

// The desktop's first layout keeps its throttle pad where the hint points; the brake is elsewhere.
TEST_P(HudTutorialLayouts, HintsShowWhereTheyPointAtThePad) {
  const LayoutCase c = GetParam();
  ControllerStates::steeringType = c.steering;
  ControllerStates::throttleType = c.throttle;
  // One switch picks the hint under test: marking the throttle hint as shown and requesting the
  // brake hint makes the brake hint the next one due.
  PlayerStats::everShownTutorialThrottle = c.brakeHint;
  Globals::needToShowTutorialBrake = c.brakeHint;
  Start();
  PassCountdown();
  Seconds(1.1);
  MenuItemShower* hint = c.brakeHint ? hud->panelTutorialBrake : hud->panelTutorialThrottle;
  EXPECT_EQ(Shown(hint), c.shown);
  // The chosen hint's flag starts false, so right after the delay exactly one of the two holds:
  // the panel is visible or the flag is set.
  EXPECT_EQ(c.brakeHint ? PlayerStats::everShownTutorialBrake : PlayerStats::everShownTutorialThrottle, !c.shown)
      << "a hint that cannot point at its pad is marked as shown at once";
}
INSTANTIATE_TEST_SUITE_P(
    Layouts, HudTutorialLayouts,
    testing::Values(LayoutCase{"TiltThrottle", SteeringType::Tilt, ThrottleType::Manual, false, true},
                    LayoutCase{"ButtonsThrottle", SteeringType::Buttons, ThrottleType::Manual, false, true},
                    LayoutCase{"ButtonsBrake", SteeringType::Buttons, ThrottleType::Manual, true, false},
                    LayoutCase{"ButtonsAutoThrottle", SteeringType::Buttons, ThrottleType::Auto, false, false},
                    LayoutCase{"HandlebarThrottle", SteeringType::Handlebar, ThrottleType::Manual, false, false}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(HudTutorials, NoScreenNoHints) {
  InGameHUDManager::tutorialsNeedScreen = true;  // headless: no renderer in this engine
  PlayerStats::everShownTutorialHighSpeed = false;
  Start();
  PassCountdown();
  // Above the 100 at which the high-speed hint opens, so only the missing screen can hold it back.
  SetSpeed(120);
  Seconds(7);
  EXPECT_FALSE(PlayerStats::everShownTutorialThrottle);
  EXPECT_FALSE(PlayerStats::everShownTutorialHighSpeed);
  EXPECT_FALSE(hud->isPanelTutorialHighSpeedActive);
}

TEST_F(HudTutorials, HighSpeedHintStopsTheRideUntilOkAndACountdown) {
  PlayerStats::everShownTutorialThrottle = true;
  PlayerStats::everShownTutorialHighSpeed = false;
  Start();
  PassCountdown();
  // Brackets the threshold: 99.9 does not open the hint, exactly 100 does.
  SetSpeed(99.9f);
  Frames(2);
  EXPECT_FALSE(hud->isPanelTutorialHighSpeedActive);
  SetSpeed(100);
  Frames(2);
  ASSERT_TRUE(hud->isPanelTutorialHighSpeedActive);
  // Unlike the throttle hint, this one is recorded as soon as its panel opens.
  EXPECT_TRUE(PlayerStats::everShownTutorialHighSpeed);
  EXPECT_TRUE(Utility::IsGamePaused());
  Seconds(0.4);
  hud->btnTutorialHighSpeedOK->Click();
  EXPECT_FALSE(hud->isPanelTutorialHighSpeedActive);
  Seconds(1.0);
  EXPECT_TRUE(Utility::IsGamePaused());  // 0.3 s, then "3", "2"...
  Seconds(1.0);
  EXPECT_FALSE(Utility::IsGamePaused());
  // One countdown at the start of the ride and one after OK.
  EXPECT_EQ(hud->countdownRunCount, 2);
  EXPECT_FALSE(hud->isPanelTutorialOvertakeActive);  // not in the first overtaking mission
}

TEST_F(HudTutorials, OvertakeHintOnlyInTheFirstOvertakingMission) {
  PlayerStats::everShownTutorialThrottle = true;
  PlayerStats::everShownTutorialOvertake = false;
  // Neighbouring missions of the same world, ridden at the same speed, so the mission index alone
  // decides: 3 expects no panel, 4 expects it.
  for (int missionIndex : {3, 4}) {
    Start({.mode = GameMode::Career});
    MissionManager::Instance().selectedWorldIndex = 0;
    MissionManager::Instance().selectedMissionIndex = missionIndex;
    PassCountdown();
    SetSpeed(110);
    Frames(2);
    EXPECT_EQ(hud->isPanelTutorialOvertakeActive, missionIndex == 4);
  }
}

}  // namespace
}  // namespace ls::test
