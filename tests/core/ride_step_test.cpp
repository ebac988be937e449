// The ride step: score per step in each multiplier band, combo lapses, and the endings of
// Time Trial and Endless.
#include <gtest/gtest.h>

#include "ride_fixture.h"

namespace ls::test {
namespace {

struct BandCase {
  const char* name;
  GameMode mode;
  float kmh;
  bool opposite;
  bool wheeling;
  ScoreBoostState band;
  float pointsPerStep;
};

class ScorePerStep : public RideTest, public testing::WithParamInterface<BandCase> {};

TEST_P(ScorePerStep, AddsBandMultiplierTimesSpeedCubed) {
  const BandCase& c = GetParam();
  GameStateManager::gameMode = c.mode;
  StartRide();
  SetBike(c.kmh, c.opposite, c.wheeling);
  Steps(1);
  EXPECT_EQ(gm->scoreBoostState, c.band);
  EXPECT_NEAR(gm->score, c.pointsPerStep, c.pointsPerStep * 1e-4 + 1e-6);
  Steps(9);
  EXPECT_NEAR(gm->score, c.pointsPerStep * 10, c.pointsPerStep * 1e-3 + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Bands, ScorePerStep,
    testing::Values(
        // 1.4 x 200^3 x 0.0000004
        BandCase{"EndlessOneAt200", GameMode::Endless, 200, false, false, ScoreBoostState::One, 4.48f},
        BandCase{"EndlessTwoAt200", GameMode::Endless, 200, true, false, ScoreBoostState::Two, 5.76f},
        // The opposite lane alone is band One, also below overtaking speed.
        BandCase{"EndlessOppositeAt80", GameMode::Endless, 80, true, false, ScoreBoostState::One,
                 1.4f * 512000 * 0.0000004f},
        BandCase{"EndlessNoneAt80", GameMode::Endless, 80, false, false, ScoreBoostState::None,
                 512000 * 0.0000004f},
        // Nothing at or below the 40 km/h floor.
        BandCase{"EndlessAtFloor", GameMode::Endless, 40, true, false, ScoreBoostState::One, 0},
        BandCase{"WheelieHighOpposite", GameMode::Endless, 200, true, true, ScoreBoostState::Wheelie,
                 4.0f * 8e6f * 0.0000004f},
        BandCase{"WheelieHighOnly", GameMode::Endless, 200, false, true, ScoreBoostState::Wheelie,
                 2.4f * 8e6f * 0.0000004f},
        BandCase{"WheelieSlow", GameMode::Endless, 60, false, true, ScoreBoostState::Wheelie,
                 1.4f * 216000 * 0.0000004f},
        BandCase{"TimeTrialOneAt200", GameMode::TimeTrial, 200, false, false, ScoreBoostState::One,
                 1.4f * 8e6f * 0.0000007f},
        // Career has no bands at all, wheelie or not.
        BandCase{"CareerOppositeWheelie", GameMode::Career, 200, true, true, ScoreBoostState::None,
                 8e6f * 0.0000007f}),
    [](const testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

TEST_F(RideTest, TimersFollowSpeedAndLane) {
  StartRide();
  SetBike(120, true);
  Steps(50);
  EXPECT_NEAR(gm->curHighSpeedTimer, 1.0f, 1e-4);
  EXPECT_NEAR(gm->curOpposingLaneTimer, 1.0f, 1e-4);
  EXPECT_FLOAT_EQ(gm->maxSpeedAchieved, 120);
  // Below 30 km/h the opposite lane does not count; below 100 the high-speed stretch ends.
  SetBike(25, true);
  Steps(1);
  EXPECT_EQ(gm->curHighSpeedTimer, 0);
  EXPECT_EQ(gm->curOpposingLaneTimer, 0);
  EXPECT_NEAR(gm->totalHighSpeedTimer, 1.0f, 1e-4);
  EXPECT_NEAR(gm->totalOpposingLaneTimer, 1.0f, 1e-4);
  EXPECT_FLOAT_EQ(gm->maxSpeedAchieved, 120);
  SetBikeZ(321.5f);
  Steps(1);
  EXPECT_FLOAT_EQ(gm->distanceInMeters, 321.5f);
  EXPECT_NEAR(gm->gamePlayTime, 52 * kDt, 1e-4);
}

TEST_F(RideTest, FinishedRideKeepsItsFigures) {
  StartRide();
  SetBike(200);
  GameStateManager::gameState = GameState::Finished;
  Steps(10);
  EXPECT_EQ(gm->score, 0);
  EXPECT_EQ(gm->gamePlayTime, 0);
}

TEST_F(RideTest, ComboLapsesAtOnceBelowOvertakingSpeed) {
  StartRide();
  SetBike(150);
  gm->CloseCall(true);
  gm->CloseCall(false);
  ASSERT_EQ(gm->combo, 2);
  SetBike(99);
  Steps(1);
  EXPECT_EQ(gm->combo, 0);
  EXPECT_EQ(gm->overtakeCount, 2);
}

TEST_F(RideTest, ComboLapsesThreeAndAHalfSecondsAfterTheLastPass) {
  StartRide();
  SetBike(150);
  gm->CloseCall(true);
  Steps(100);  // 2 s
  gm->CloseCall(true);
  ASSERT_EQ(gm->combo, 2);
  Steps(170);  // 3.4 s after the second pass
  EXPECT_EQ(gm->combo, 2);
  Steps(10);  // 3.6 s
  EXPECT_EQ(gm->combo, 0);
}

TEST_F(RideTest, TimeTrialEndsHundredSecondsAfterTheCountdown) {
  GameStateManager::gameMode = GameMode::TimeTrial;
  StartRide();
  SetBike(150);
  EXPECT_FLOAT_EQ(gm->timeLeft, 100);
  Steps(500);  // the countdown holds the clock
  EXPECT_FLOAT_EQ(gm->timeLeft, 100);
  EndCountdown();
  Steps(4999);
  EXPECT_TRUE(log.ends.empty());
  EXPECT_GT(gm->timeLeft, 0.01f);
  Steps(1);
  EXPECT_EQ(log.ends, std::vector<RideEnd>{RideEnd::TimeOut});
  EXPECT_TRUE(Globals::needToShowTutorialTimeLeft);
  EXPECT_EQ(GameStateManager::gameState, GameState::Finished);
  // The clock stays at zero and keeps reporting; the listener acts only on the first report.
  Steps(3);
  EXPECT_EQ(gm->timeLeft, 0);
  EXPECT_EQ(log.ends.size(), 4u);
}

TEST_F(RideTest, TimeTrialContinueTimeExtendsTheRide) {
  GameStateManager::gameMode = GameMode::TimeTrial;
  StartRide();
  EndCountdown();
  Steps(4990);
  gm->timeLeft += 10;  // as a continue adds it
  Steps(20);
  EXPECT_TRUE(log.ends.empty());
}

TEST_F(RideTest, EndlessManualThrottleIdleLimit) {
  ControllerStates::throttleType = ThrottleType::Manual;
  StartRide();
  auto& input = engine.CreateObject("Input").AddComponent<InputController>();
  input.SetEnabled(false);
  EndCountdown();
  Steps(5000);  // 100 s idle
  input.gasPressed = true;
  Steps(1);
  EXPECT_EQ(gm->endlessNonThrottleTime, 0);
  input.gasPressed = false;
  Steps(8990);  // 179.8 s
  EXPECT_TRUE(log.ends.empty());
  Steps(20);
  EXPECT_EQ(log.ends, std::vector<RideEnd>{RideEnd::Idle});
  EXPECT_EQ(gm->endlessNonThrottleTime, 200);
  // The ride is over: the idle counter no longer runs.
  Steps(100);
  EXPECT_EQ(gm->endlessNonThrottleTime, 200);
  EXPECT_EQ(log.ends.size(), 1u);
}

TEST_F(RideTest, EndlessAutomaticThrottleNeverIdlesOut) {
  ControllerStates::throttleType = ThrottleType::Auto;
  StartRide();
  EndCountdown();
  Steps(10000);
  EXPECT_TRUE(log.ends.empty());
  EXPECT_EQ(gm->endlessNonThrottleTime, 0);
}

TEST_F(RideTest, RelaxNeverEnds) {
  GameStateManager::gameMode = GameMode::Relax;
  StartRide();
  EndCountdown();
  Steps(6000);
  EXPECT_TRUE(log.ends.empty());
}

TEST_F(RideTest, OfferTimersRunOnlyWhileTheirOfferIsUp) {
  Globals::cashPromAvailable = true;
  PlayerStats::cashPromTime = 1;
  StartRide();
  Steps(100);  // 2 s
  EXPECT_LE(PlayerStats::cashPromTime, 0);
  EXPECT_GT(PlayerStats::cashPromTime, -0.05f);  // stops once it reaches zero
  EXPECT_EQ(PlayerStats::starterKitTime, 10800);
}

}  // namespace
}  // namespace ls::test

namespace ls::test {
namespace {

TEST_F(RideTest, GuardRevertsImpossibleScoreAndIgnoresImpossibleSpeed) {
  StartRide();
  SetBike(200);
  Steps(25);
  gm->score += 5e6f;  // written from outside the ride
  Steps(30);          // past the check at one second, which drops the whole second
  EXPECT_LT(gm->score, 1000);
  const float before = gm->score;
  SetBike(2000);
  Steps(10);
  EXPECT_EQ(gm->score, before);
  EXPECT_FLOAT_EQ(gm->maxSpeedAchieved, 200);
  // Honest riding at the best band keeps what it earns.
  SetBike(300, true, true);
  Steps(100);
  EXPECT_NEAR(gm->score, before + 100 * 4.0f * 2.7e7f * 0.0000004f, 1);
}

}  // namespace
}  // namespace ls::test
