/*
 * Checks the read-outs a player sees during a ride: which groups slide in for each mode, what the
 * texts, colours and scales say, and how pop-ups, lightning, crash glass and the mission label
 * change over time. Most tests start a scene, pass the count-down, freeze the ride controller,
 * write figures into it or raise its events, and then read the HUD's widgets. The freeze comes
 * before the figures, because a running controller goes on changing them.
 */
#include <cmath>

#include "engine/render/render_settings.h"
#include "engine/ui/sprite.h"
#include "hud_fixture.h"

namespace ls::test {
namespace {

struct GroupCase {
  GameMode mode;
  bool time, score;
};

class HudGroups : public HudRide, public testing::WithParamInterface<GroupCase> {};

// Picks the name by the enum's number, so the strings must stand in GameMode's own order, and a
// mode numbered past 3 would read beyond the array.
std::string ModeName(const testing::TestParamInfo<GroupCase>& info) {
  static const char* const kNames[] = {"Career", "Endless", "TimeTrial", "FreeRide"};
  return kNames[static_cast<int>(info.param.mode)];
}

TEST_P(HudGroups, SlideInWhenTheFirstCountdownEnds) {
  const GroupCase c = GetParam();
  Start({.mode = c.mode});
  Seconds(1.0);  // "3", "2": nothing of the HUD shows yet
  for (MenuItemMover* m : {hud->timeLeftMover, hud->scoreGroupMover, hud->speedGroupMover, hud->distanceGroupMover,
                           hud->btnPauseMover})
    EXPECT_FALSE(In(m));
  // With the first 1.0 s this makes the same 1.6 s as PassCountdown, split so that the groups can
  // be seen still outside while the count runs.
  Seconds(0.6);
  EXPECT_EQ(GameStateManager::gameState, GameState::Running);
  EXPECT_FALSE(gm->isOnFirstCountdown);
  EXPECT_EQ(In(hud->timeLeftMover), c.time);
  EXPECT_EQ(In(hud->scoreGroupMover), c.score);
  EXPECT_TRUE(In(hud->speedGroupMover));
  EXPECT_TRUE(In(hud->distanceGroupMover));
  EXPECT_TRUE(In(hud->btnPauseMover));
  EXPECT_EQ(hud->countdownRunCount, 1);

  // A long combo at speed in the opposite lane: Free Ride still shows only speed and distance.
  FreezeRide();
  gm->combo = 5;
  SetSpeed(150, true);
  Frames(2);
  // Relax is the one mode where the same combo, speed and lane must bring in none of the three.
  const bool scored = c.mode != GameMode::Relax;
  EXPECT_EQ(In(hud->comboMover), scored);
  EXPECT_EQ(In(hud->highSpeedMover), scored);
  EXPECT_EQ(In(hud->opposingLaneMover), scored);
}

INSTANTIATE_TEST_SUITE_P(Modes, HudGroups,
                         testing::Values(GroupCase{GameMode::Endless, false, true},
                                         GroupCase{GameMode::TimeTrial, true, true},
                                         GroupCase{GameMode::Career, true, true},
                                         GroupCase{GameMode::Relax, false, false}),
                         ModeName);

struct UnitCase {
  SpeedUnit unit;
  float kmh;
  float meters;
  const char* speed;
  const char* distance;
  const char* speedUnit;
  const char* distanceUnit;
};

class HudUnits : public HudRide, public testing::WithParamInterface<UnitCase> {};

TEST_P(HudUnits, SpeedAndDistanceTexts) {
  const UnitCase c = GetParam();
  Globals::speedUnit = c.unit;
  Start();
  PassCountdown();
  FreezeRide();
  SetSpeed(c.kmh);
  gm->distanceInMeters = c.meters;
  Frames(2);
  EXPECT_EQ(Text(hud->lblSpeedValue), c.speed);
  EXPECT_EQ(Text(hud->lblDistanceValue), c.distance);
  EXPECT_EQ(Text(hud->lblSpeedUnit), c.speedUnit);
  EXPECT_EQ(Text(hud->lblDistanceUnit), c.distanceUnit);
}

// Speed is cut to a whole number while distance is rounded to two decimals: 99.9 km/h shows 99,
// 100 km/h is 62.1 mph and shows 62, and 1234 m is 0.767 miles and shows 0.77.
INSTANTIATE_TEST_SUITE_P(Both, HudUnits,
                         testing::Values(UnitCase{SpeedUnit::Kmh, 99.9f, 1234, "99", "1.23", "KMH", "KM"},
                                         UnitCase{SpeedUnit::Mph, 100, 1234, "62", "0.77", "MPH", "MI."},
                                         UnitCase{SpeedUnit::Kmh, 0, 0, "0", "0.00", "KMH", "KM"}));

// The controller stays running here, because it counts the combo window down. The waits fit a
// window of about 3.5 s: half is expected 1.78 s after the second pass, nearly empty at 3.48 s,
// and by 3.58 s the combo must be gone.
TEST_F(HudRide, ComboBarIsFullAfterAPassAndEmptyAtTheEndOfTheWindow) {
  Start();
  PassCountdown();
  SetSpeed(120);
  gm->CloseCall(true);
  Frames(1);
  EXPECT_FALSE(In(hud->comboMover));  // a combo of 1 stays out
  gm->CloseCall(false);
  Frames(1);
  EXPECT_TRUE(In(hud->comboMover));
  EXPECT_EQ(Text(hud->lblComboValue), "2");
  EXPECT_NEAR(hud->sldComboProgress->fillAmount, 1.f, 0.02f);
  Seconds(1.76);
  EXPECT_NEAR(hud->sldComboProgress->fillAmount, 0.5f, 0.02f);
  Seconds(1.70);
  EXPECT_LT(hud->sldComboProgress->fillAmount, 0.03f);
  Seconds(0.1);
  EXPECT_EQ(gm->combo, 0);
  EXPECT_FALSE(In(hud->comboMover));
}

// The limit itself counts as fast enough: 29.9 km/h keeps the group out and 30 brings it in. The
// lane flag is set in both steps, so the speed alone makes the difference.
TEST_F(HudRide, OppositeLaneGroupNeedsThirtyKmh) {
  Start();
  PassCountdown();
  FreezeRide();
  SetSpeed(29.9f, true);
  Frames(1);
  EXPECT_FALSE(In(hud->opposingLaneMover));
  SetSpeed(30, true);
  Frames(1);
  EXPECT_TRUE(In(hud->opposingLaneMover));
  EXPECT_FALSE(In(hud->highSpeedMover));  // below the overtaking speed
}

TEST_F(HudRide, BoostBandsShowTheirBadgeAndColourTheScore) {
  Start();
  PassCountdown();
  FreezeRide();
  struct Band {
    ScoreBoostState state;
    engine::GameObject* badge;
    glm::vec4 color;
  };
  // Built after Start because it holds pointers and colours of the live HUD. None comes last, so
  // it also proves that the wheelie badge goes out again and the score returns to orange.
  const Band bands[] = {{ScoreBoostState::One, hud->scoreOneBoost, hud->textGreenColor},
                        {ScoreBoostState::Two, hud->scoreTwoBoost, hud->textGreenColor},
                        {ScoreBoostState::Wheelie, hud->scoreWheelieBoost, hud->textWheelieColor},
                        {ScoreBoostState::None, nullptr, hud->textOrangeColor}};
  for (const Band& b : bands) {
    gm->scoreBoostState = b.state;
    Frames(1);
    // All three badges are compared with the expected one, so a badge left on from the band before
    // fails too. For None the expected pointer is null, which matches no badge, and all must be
    // off.
    for (engine::GameObject* badge : {hud->scoreOneBoost, hud->scoreTwoBoost, hud->scoreWheelieBoost})
      EXPECT_EQ(badge->activeSelf(), badge == b.badge) << static_cast<int>(b.state);
    const engine::Color c = hud->lblScoreValue->color;
    EXPECT_EQ(glm::vec4(c.r, c.g, c.b, c.a), b.color);
  }
}

// The factor is 0 at even seconds and 1 at odd ones. For 7.3 the remainder by 2 is 1.3, past the
// top, so the result is 2 - 1.3 = 0.7; for 6.3 the remainder 0.3 is the result itself.
TEST(HudTimePulse, SweepsBackAndForthEveryTwoSeconds) {
  EXPECT_NEAR(InGameHUDManager::TimePulseFactor(7.3f), 0.7f, 1e-4f);
  EXPECT_NEAR(InGameHUDManager::TimePulseFactor(6.3f), 0.3f, 1e-4f);
  EXPECT_NEAR(InGameHUDManager::TimePulseFactor(6.0f), 0.f, 1e-4f);
  EXPECT_NEAR(InGameHUDManager::TimePulseFactor(5.0f), 1.f, 1e-4f);
}

TEST_F(HudRide, LowTimeWarningStartsBelowTenSeconds) {
  Start({.mode = GameMode::TimeTrial});
  PassCountdown();
  FreezeRide();
  gm->timeLeft = 10.0f;
  Frames(1);
  EXPECT_FALSE(hud->isTimerAtCriticValue);
  EXPECT_EQ(hud->lblTimeValue->transform().localScale, glm::vec3(1));
  gm->timeLeft = 9.99f;
  Frames(1);
  EXPECT_TRUE(hud->isTimerAtCriticValue);
  gm->timeLeft = 7.5f;  // pulse half way: scale half way to the largest
  Frames(1);
  // 7.5 leaves 1.5 by 2, a pulse factor of 0.5, so a scale of 1.1 here puts the largest at 1.2.
  EXPECT_NEAR(hud->lblTimeValue->transform().localScale.x, 1.1f, 1e-3f);
  gm->timeLeft = 30;  // a continue's seconds: calm again, colours and scale back
  Frames(1);
  EXPECT_FALSE(hud->isTimerAtCriticValue);
  EXPECT_EQ(hud->lblTimeValue->transform().localScale, glm::vec3(1));
  const engine::Color c = hud->lblTimeValue->color;
  EXPECT_EQ(glm::vec4(c.r, c.g, c.b, c.a), hud->textOrangeColor);
}

TEST_F(HudRide, SixthPopupReusesTheFirstSlot) {
  Start();
  PassCountdown();
  const char* texts[] = {"+100", "+200", "+300", "+400", "+500", "+600"};
  for (const char* t : texts) hud->AnimateCloseCall(hud->textOrangeColor, t, CloseCallLocation::Left, false, false);
  // Slots rotate from 1: the first pop-up took slot 1, the sixth takes it again.
  EXPECT_EQ(hud->curCloseCallTextNo, 1);
  // There are five slots, so the fifth pop-up wrapped round to slot 0 and the sixth overwrote slot
  // 1. No frame passes between the calls: a pop-up still on show gives up its slot without
  // waiting.
  EXPECT_EQ(Text(hud->closeCallTexts[1]), "+600");
  EXPECT_EQ(Text(hud->closeCallTexts[0]), "+500");
  EXPECT_FLOAT_EQ(hud->closeCallTransforms[1]->localPosition.x, -215);
  // A wheelie pass rises from 280 lower; a checkpoint bonus is centred with its seconds letter.
  hud->AnimateCloseCall(hud->textWheelieColor, "+800", CloseCallLocation::Right, true, false);
  EXPECT_NEAR(hud->closeCallTransforms[2]->localPosition.y, -280, 4);  // the rise has begun
  EXPECT_FLOAT_EQ(hud->closeCallTransforms[2]->localPosition.x, 215);
  hud->AnimateCloseCall(hud->textGreenColor, "+10", CloseCallLocation::Center, false, true);
  EXPECT_FLOAT_EQ(hud->closeCallTransforms[3]->localPosition.x, 0);
  EXPECT_GT(hud->lblSecondsTransforms[3]->localPosition.x, 3);
  EXPECT_NEAR(hud->lblSecondsTransforms[3]->localPosition.y, -8, 4);
  // Each rises 140 units, fades and parks out of sight.
  Seconds(0.2);
  EXPECT_GT(hud->closeCallTransforms[3]->localPosition.y, 10);
  EXPECT_LT(hud->closeCallTexts[3]->alpha, 1);
  Seconds(3);
  for (auto* t : hud->closeCallTransforms) EXPECT_FLOAT_EQ(t->localPosition.y, 5000);
  for (auto* t : hud->lblSecondsTransforms) EXPECT_FLOAT_EQ(t->localPosition.y, 5000);
}

// The colour is a pointer to member because the cases are made before a HUD exists; the test reads
// the real colour from the running one with hud->*c.color.
struct ReportCase {
  const char* name;
  CloseCallReport report;
  const char* text;
  glm::vec4 InGameHUDManager::*color;
  bool atBottom, seconds;
};

class HudPassReports : public HudRide, public testing::WithParamInterface<ReportCase> {};

// The ride reports a pass; the HUD picks its text, colour and place.
TEST_P(HudPassReports, PopUpFollowsTheReport) {
  const ReportCase& c = GetParam();
  Start({.mode = c.report.secondsAdded > 0 ? GameMode::Career : GameMode::Endless});
  PassCountdown();
  gm->events.closeCall.Raise(c.report);
  // Raise runs the HUD's handler before it returns, and the handler moves on to another slot, so
  // the slot number has to be read after it.
  const size_t s = static_cast<size_t>(hud->curCloseCallTextNo);
  EXPECT_EQ(Text(hud->closeCallTexts[s]), c.text);
  const engine::Color got = hud->closeCallTexts[s]->color;
  EXPECT_EQ(glm::vec4(got.r, got.g, got.b, got.a), hud->*c.color);
  const float x = c.report.where == CloseCallLocation::Left ? -215.f : 215.f;
  EXPECT_FLOAT_EQ(hud->closeCallTransforms[s]->localPosition.x, x);
  EXPECT_NEAR(hud->closeCallTransforms[s]->localPosition.y, c.atBottom ? -280 : 0, 4);
  // A letter not in use is parked at 5000 and one in use stays near its number, so 1000 tells the
  // two apart.
  EXPECT_EQ(hud->lblSecondsTransforms[s]->localPosition.y < 1000, c.seconds);
}

// Wheeling wins over the rest: it sets the wheelie colour and the low start for score and seconds
// alike. Otherwise seconds are green, and a score is green in band Two but orange in band One,
// although the score read-out itself turns green in both.
INSTANTIATE_TEST_SUITE_P(
    Bands, HudPassReports,
    testing::Values(
        ReportCase{"NoBand", {.bonus = 100, .where = CloseCallLocation::Left}, "+100",
                   &InGameHUDManager::textOrangeColor, false, false},
        ReportCase{"BandOne", {.bonus = 300, .where = CloseCallLocation::Right, .band = ScoreBoostState::One},
                   "+300", &InGameHUDManager::textOrangeColor, false, false},
        ReportCase{"BandTwo", {.bonus = 1800, .where = CloseCallLocation::Right, .band = ScoreBoostState::Two},
                   "+1800", &InGameHUDManager::textGreenColor, false, false},
        ReportCase{"Wheelie",
                   {.bonus = 4200, .where = CloseCallLocation::Left, .band = ScoreBoostState::Wheelie,
                    .isWheeling = true},
                   "+4200", &InGameHUDManager::textWheelieColor, true, false},
        ReportCase{"CareerTime", {.secondsAdded = 0.1f, .where = CloseCallLocation::Right}, "+0.1",
                   &InGameHUDManager::textGreenColor, false, true},
        ReportCase{"CareerWheelieTime",
                   {.secondsAdded = 0.3f, .where = CloseCallLocation::Left, .isWheeling = true}, "+0.3",
                   &InGameHUDManager::textWheelieColor, true, true}),
    [](const testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

// No frame is stepped after any of the three events, so each read-out has to change inside Raise
// itself. The ride-over report also moves the shared game state to Finished.
TEST_F(HudRide, ComboCheckpointAndEndReportsReachTheirReadOuts) {
  Start({.mode = GameMode::Career});
  PassCountdown();
  gm->events.comboChanged.Raise(7);
  EXPECT_EQ(Text(hud->lblComboValue), "7");
  gm->events.checkpointPassed.Raise(25);
  const size_t s = static_cast<size_t>(hud->curCloseCallTextNo);
  EXPECT_EQ(Text(hud->closeCallTexts[s]), "+25");
  EXPECT_FLOAT_EQ(hud->closeCallTransforms[s]->localPosition.x, 0);
  EXPECT_LT(hud->lblSecondsTransforms[s]->localPosition.y, 1000);
  gm->events.rideOver.Raise(RideEnd::TimeOut);
  EXPECT_TRUE(hud->isGameOver);
  EXPECT_EQ(GameStateManager::gameState, GameState::Finished);
}

// Lightning: the overlay and the ambient light rise fast, fall at an eighth of that, once
// or twice, and the light comes back exactly.
TEST_F(HudRide, ThunderFlashesOnceOrTwiceAndGivesTheLightBack) {
  Start();
  PassCountdown();
  ASSERT_NE(hud->thunderFlash, nullptr);
  engine::RenderSettings& scene = engine::RenderSettings::Current();
  const engine::Color start = scene.ambientLight;
  bool sawSingle = false, sawDouble = false;
  // The number of peaks differs from flash to flash, so up to eight are tried, ending early once
  // both kinds have been seen.
  for (int flash = 0; flash < 8 && !(sawSingle && sawDouble); ++flash) {
    hud->AnimateThunder();
    float peakAlpha = 0, peakLight = 0, last = 0;
    int peaks = 0;
    bool rising = true;
    // 300 frames are 6 s. A flash that never switched its overlay off would leave the loop here
    // and fail the check below instead of hanging the test.
    for (int frame = 0; frame < 300 && hud->thunderFlash->gameObject().activeSelf(); ++frame) {
      Frames(1);
      const float a = hud->thunderFlash->alpha;
      // A peak is counted on the first falling frame after a rise. Equal values count as rising,
      // so a flat top gives one peak: 0.2, 0.4, 0.4, 0.3 counts once, at 0.3.
      if (rising && a < last) ++peaks;
      rising = a >= last;
      last = a;
      peakAlpha = std::max(peakAlpha, a);
      peakLight = std::max(peakLight, scene.ambientLight.r);
      EXPECT_GE(scene.ambientLight.r, start.r - 1e-6f);
    }
    EXPECT_FALSE(hud->thunderFlash->gameObject().activeSelf());
    EXPECT_GT(peakAlpha, 0.25f);
    EXPECT_LT(peakAlpha, 0.5f + 0.3f);  // the strength plus one frame's rise
    EXPECT_GT(peakLight, start.r + 0.1f);
    EXPECT_EQ(scene.ambientLight, start);
    EXPECT_TRUE(peaks == 1 || peaks == 2) << peaks;
    sawSingle |= peaks == 1;
    sawDouble |= peaks == 2;
  }
  EXPECT_TRUE(sawSingle);
  EXPECT_TRUE(sawDouble);
}

TEST_F(HudRide, CrashShowsGlassAndBloodOnlyWhenEnabled) {
  for (bool blood : {false, true}) {
    Globals::showBloodEffects = blood;
    Start();
    PassCountdown();
    hud->StartCrashEffect();
    EXPECT_GE(hud->activeGlassBreakerIndex, 0);
    EXPECT_EQ(hud->activeBloodSplatterIndex >= 0, blood);
    ui::Widget* glass = hud->glassBreakers[static_cast<size_t>(hud->activeGlassBreakerIndex)];
    EXPECT_FLOAT_EQ(glass->alpha, 0.8f);
    Seconds(2.5);  // half of the glass's 5 s
    // The fade is linear from 0.8, so half the time leaves 0.4; the 3 s that follow run past its
    // end.
    EXPECT_NEAR(glass->alpha, 0.4f, 0.02f);
    Seconds(3);
    EXPECT_FLOAT_EQ(glass->alpha, 0);
    EXPECT_TRUE(glass->gameObject().activeSelf());  // faded, still shown until the ride goes on
  }
}

TEST_F(HudRide, MaxComboReadoutRisesAgainWhenTheChainBreaks) {
  Start({.mode = GameMode::Career});
  Mission m;
  m.missionType = MissionType::Y_MaxCombo_in_X_Secs;
  m.targetCount = 5;
  // Put in place before the count-down runs, so that the mission label is set up from this
  // mission.
  hud->currentMission = &m;
  PassCountdown();
  FreezeRide();
  Seconds(2.5 + 4.3 + 1.3 + 0.1);
  ASSERT_TRUE(hud->isMissionValueLabelReady);
  EXPECT_EQ(Text(hud->missionLabel), "Combo left");
  gm->combo = 2;
  Frames(1);
  EXPECT_EQ(Text(hud->missionValueLabel), "3");
  // The figure is the target less the current combo, 5 - 2 = 3, not less the best one so far, so a
  // broken chain takes it back to 5.
  gm->combo = 0;
  Frames(1);
  EXPECT_EQ(Text(hud->missionValueLabel), "5");
  EXPECT_TRUE(In(hud->missionGroupMover));
}

}  // namespace
}  // namespace ls::test
