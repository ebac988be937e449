/*
 * Checks what a finished ride pays and what the results screen shows. The first tests feed plain
 * figures to the cash and experience rules; the rest bring a real scene to its end, write the
 * ride's figures into the frozen controller and open the results, which read those figures, credit
 * the player and only then animate. Figures, mission state and completion flags therefore have to
 * be set before the results open; credits can be checked at once, panels and buttons only after
 * some seconds.
 */
#include <string>
#include <vector>

#include "bike/motor_manager.h"
#include "bike/motor_properties.h"
#include "core/utility.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_root.h"
#include "hud/ride_results.h"
#include "hud_fixture.h"
#include "persistence/save_manager.h"

namespace ls::test {
namespace {

RideFigures WorkedExample() {
  RideFigures f;
  f.mode = GameMode::Endless;
  f.direction = DifficultyMode::TwoWay;
  f.timeOfDay = TimeOfDay::Night;
  f.distanceInMeters = 10000;
  f.overtakeCount = 25;
  f.totalHighSpeedTimer = 30;
  f.totalOpposingLaneTimer = 12;
  f.hasPermanentDoubleCash = true;
  return f;
}

// The lines are distance, passes, high speed, opposite lane and mission cash: 10 km at 75 per km
// is 750, 25 passes at 10 are 250, 30 s at 5 are 150 and 12 s at 8.5 are 102. Night adds 30 % of
// the 1252, 375.6 cut to 375, which makes 1627, and the doubling comes after that.
TEST(RideCashRules, WorkedExampleAtNightWithDoubleCash) {
  const RideCash c = ComputeRideCash(WorkedExample());
  EXPECT_EQ(c.lines, (std::array<int32_t, 5>{750, 250, 150, 102, 0}));
  EXPECT_EQ(c.targetGameOverTotalMoney, 1252);
  EXPECT_TRUE(c.hasNightBonusMoney);
  EXPECT_EQ(c.targetGameOverTotalMoneyWithNight, 1627);
  EXPECT_EQ(c.targetGameOverTotalMoneyWithDouble, 3254);
  EXPECT_EQ(c.targetGameOverTotalMoneyFinal, 3254);
}

TEST(RideCashRules, OneWayTrafficEarnsNoOppositeCash) {
  RideFigures f = WorkedExample();
  f.direction = DifficultyMode::OneWay;
  EXPECT_EQ(ComputeRideCash(f).lines[3], 0);
}

// Halving applies to the four ride lines alone: 375 + 125 + 75 + 51 is 626, and the mission's 900
// comes on top in full.
TEST(RideCashRules, CareerHalvesTheRideLinesAndAddsTheMissionCash) {
  RideFigures f = WorkedExample();
  f.mode = GameMode::Career;
  f.hasPermanentDoubleCash = false;
  f.missionCash = 900;
  const RideCash c = ComputeRideCash(f);
  EXPECT_EQ(c.lines, (std::array<int32_t, 5>{375, 125, 75, 51, 900}));
  EXPECT_EQ(c.targetGameOverTotalMoneyFinal, 1526);  // no night bonus in Career
}

struct TimeCase {
  GameMode mode;
  TimeOfDay time;
  int32_t final;
};
class EveningBonus : public testing::TestWithParam<TimeCase> {};
// Evening adds 15 %, which is 225 on 1500. Relax pays the full rate for distance but gets no bonus
// for the time of day, and Career gets neither.
TEST_P(EveningBonus, OnlyInEndlessAndTimeTrial) {
  RideFigures f;
  f.mode = GetParam().mode;
  f.timeOfDay = GetParam().time;
  f.distanceInMeters = 20000;  // 1500 cash (750 in Career)
  EXPECT_EQ(ComputeRideCash(f).targetGameOverTotalMoneyFinal, GetParam().final);
}
INSTANTIATE_TEST_SUITE_P(Modes, EveningBonus,
                         testing::Values(TimeCase{GameMode::Endless, TimeOfDay::Evening, 1725},
                                         TimeCase{GameMode::TimeTrial, TimeOfDay::Evening, 1725},
                                         TimeCase{GameMode::Career, TimeOfDay::Evening, 750},
                                         TimeCase{GameMode::Relax, TimeOfDay::Evening, 1500},
                                         TimeCase{GameMode::Relax, TimeOfDay::Night, 1500},
                                         TimeCase{GameMode::Endless, TimeOfDay::Noon, 1500}));

struct ExactCase {
  const char* name;
  RideFigures figures;
  int32_t final;
};
class ExactCash : public testing::TestWithParam<ExactCase> {};
// Whole coins as a player adds them up, never a coin short from rounding.
TEST_P(ExactCash, PaysTheWholeCoinsAPlayerWouldCount) {
  EXPECT_EQ(ComputeRideCash(GetParam().figures).targetGameOverTotalMoneyFinal, GetParam().final);
}
// Shares such as 0.3 and 0.15 have no exact binary form, so a careless sum can land just under a
// whole coin and be cut one short. The huge ride earns 4,000,000,000 from its passes alone, more
// than an int32_t holds, so the total has to stop at INT32_MAX and not wrap round. Cases that name
// no mode rely on the default one earning the bonus.
INSTANTIATE_TEST_SUITE_P(
    Sums, ExactCash,
    testing::Values(
        // 9 passes make 90; 30 % on top is 27 more.
        ExactCase{"NightOnNinety", {.timeOfDay = TimeOfDay::Night, .overtakeCount = 9}, 117},
        ExactCase{"EveningOnTwenty", {.timeOfDay = TimeOfDay::Evening, .overtakeCount = 2}, 23},
        ExactCase{"EveningOnSixty", {.mode = GameMode::TimeTrial, .timeOfDay = TimeOfDay::Evening, .overtakeCount = 6},
                  69},
        ExactCase{"NightKeepsTheFractionOff", {.timeOfDay = TimeOfDay::Night, .overtakeCount = 1}, 13},
        ExactCase{"DistanceInWholeCoins", {.distanceInMeters = 4400}, 330},
        ExactCase{"NightThenDouble",
                  {.timeOfDay = TimeOfDay::Night, .overtakeCount = 9, .hasPermanentDoubleCash = true}, 234},
        ExactCase{"HugeRideSaturates",
                  {.timeOfDay = TimeOfDay::Night, .overtakeCount = 400'000'000, .hasPermanentDoubleCash = true},
                  INT32_MAX}),
    [](const testing::TestParamInfo<ExactCase>& info) { return std::string(info.param.name); });

// The arguments are level, experience so far and gain. With 100 missing, a gain of 50 stays in
// level 1, while 1100 reaches level 2 with 1000 left over. The bar then animates to the old
// level's requirement, not to the new value.
TEST(ExperienceRules, OverflowIntoTheNewLevelIsCappedAtEightyPercent) {
  const int32_t need1 = Utility::CalculateExpToNextLevel(1), need2 = Utility::CalculateExpToNextLevel(2);
  ExperienceGain e = ComputeExperience(1, need1 - 100, 50);
  EXPECT_FALSE(e.isLevelUp);
  EXPECT_EQ(e.expAfter, need1 - 50);
  e = ComputeExperience(1, need1 - 100, 100 + 1000);
  EXPECT_TRUE(e.isLevelUp);
  EXPECT_EQ(e.levelAfter, 2);
  EXPECT_EQ(e.expAfter, 1000);
  EXPECT_EQ(e.expAnimateTo, need1);
  // A huge score still gains one level, carrying at most 80 % of the next requirement.
  e = ComputeExperience(1, 0, 50'000'000);
  EXPECT_EQ(e.levelAfter, 2);
  EXPECT_EQ(e.expAfter, static_cast<int32_t>(need2 * 0.8f));
}

class HudResults : public HudRide {
 protected:
  // Brings a ride to the state the results need: past the count-down, no lives left and the
  // controller frozen. It does not open the results. Two-way traffic is chosen because one-way
  // traffic pays nothing for the opposite lane.
  void EndRide(GameMode mode, TimeOfDay time = TimeOfDay::Noon) {
    Start({.mode = mode, .direction = DifficultyMode::TwoWay, .timeOfDay = time});
    GameStateManager::lifeCount = 0;
    PassCountdown();
    FreezeRide();
  }
  // Writes straight into the controller, so call it after EndRide or StartMission, each of which
  // builds a new one. Both fast and opposite are in seconds.
  void SetFigures(float meters, int32_t overtakes, float fast, float opposite, float score) {
    gm->distanceInMeters = meters;
    gm->overtakeCount = overtakes;
    gm->totalHighSpeedTimer = fast;
    gm->totalOpposingLaneTimer = opposite;
    gm->score = score;
  }
};

TEST_F(HudResults, CreditsCashStatisticsAndHighScoreThenCountsUp) {
  PlayerStats::hasPermanentDoubleCash = true;
  PlayerStats::totalCash = 1000;
  EndRide(GameMode::Endless, TimeOfDay::Night);
  SetFigures(10000, 25, 30, 12, 2000);
  gm->gamePlayTime = 75.6f;
  hud->HandleGameOver();
  Seconds(2.1);
  ASSERT_TRUE(hud->isPanelGameOverActive);
  // Credited and saved at once, before any animation.
  EXPECT_EQ(PlayerStats::totalCash, 1000 + 3254);
  EXPECT_EQ(PlayerStats::lifetimeCash, 3254);
  // Experience is 40 % of the score, 2000 to 800 here; the play time below is cut to whole
  // seconds, 75.6 to 75.
  EXPECT_EQ(PlayerStats::experience, 800);
  EXPECT_EQ(PlayerStats::lifetimePlayCount, 1);
  EXPECT_EQ(PlayerStats::lifetimePlayTime, 75);
  EXPECT_EQ(PlayerStats::lifetimeOvertakes, 25);
  EXPECT_EQ(PlayerStats::localMaxScoreEndlessTwoWay, 2000);
  EXPECT_TRUE(hud->isNewHighScore);
  EXPECT_EQ(Text(hud->lblGameOverPositiveResult), "New high score!");
  EXPECT_EQ(Text(hud->lblGameOverOppositeValue), "12.0");
  // The lines count up, then the night and double-cash bonuses take the total to the credit.
  Seconds(6);
  EXPECT_EQ(Text(hud->lblGameOverLineMoney[0]), "750");
  EXPECT_EQ(Text(hud->lblGameOverLineMoney[3]), "102");
  EXPECT_EQ(Text(hud->lblGameOverTotalMoney), "3,254");
  // The buttons stay usable without a level-up; Endless hides the mission buttons.
  EXPECT_TRUE(hud->btnGameOverHome->isInteractable());
  EXPECT_FALSE(hud->btnGameOverMissionNext->gameObject().activeSelf());
}

// The board needs a game service: without one (the desktop) Home and Restart share the row.
TEST_F(HudResults, TheBoardShowsOnlyWithAGameService) {
  for (const bool service : {false, true}) {
    SCOPED_TRACE(service ? "with a game service" : "without one");
    // Set before EndRide builds the scene, so the HUD starts with the service already there or
    // absent.
    TPGameServicesManager::serviceAttached = service;
    EndRide(GameMode::Endless);
    SetFigures(500, 0, 0, 0, 10);
    hud->ShowGameOverScreen();
    Seconds(8);
    EXPECT_EQ(hud->btnGameOverLeaderboard->gameObject().activeInHierarchy(), service);
    ui::UiRoot* root = ui::UiRoot::Of(hud->btnGameOverHome->gameObject());
    const ui::Rect home = hud->btnGameOverHome->gameObject().GetComponent<ui::Widget>()->screenBounds();
    const ui::Rect restart = hud->btnGameOverRestart->gameObject().GetComponent<ui::Widget>()->screenBounds();
    // Home must end before Restart begins, and a hit test at each centre must return the button
    // itself, which also catches another widget lying on top. 640 is the middle of the 1280 wide
    // screen.
    EXPECT_LE(home.max.x, restart.min.x);
    EXPECT_EQ(root->HitTest(home.center()), &hud->btnGameOverHome->gameObject());
    EXPECT_EQ(root->HitTest(restart.center()), &hud->btnGameOverRestart->gameObject());
    if (!service) EXPECT_NEAR((home.min.x + restart.max.x) / 2, 640, 1);  // the pair is centred
  }
}

TEST_F(HudResults, FreeRideStoresNoHighScore) {
  EndRide(GameMode::Relax);
  SetFigures(5000, 0, 10, 5, 0);
  hud->ShowGameOverScreen();
  EXPECT_FALSE(hud->isNewHighScore);
  // Full rates and no bonus: 5 km is 375, 10 s at speed are 50, and 5 s in the opposite lane are
  // 42.5, cut to 42.
  EXPECT_EQ(hud->cash.targetGameOverTotalMoneyFinal, 375 + 50 + 42);
  EXPECT_EQ(PlayerStats::localMaxScoreEndlessTwoWay + PlayerStats::localMaxScoreTimeTrialTwoWay, 0);
}

// The player starts 10 short of the next level and gains 40, so 30 carry over. The awards are
// credited at once, but the panels come one at a time: the level reward first, the feature after
// its OK, and the result buttons work again only when the last is closed.
TEST_F(HudResults, LevelUpOpensTheRewardChainAndHoldsTheButtons) {
  PlayerStats::level = 3;  // level 4 brings the horn
  PlayerStats::experience = Utility::CalculateExpToNextLevel(3) - 10;
  EndRide(GameMode::Endless);
  SetFigures(1000, 0, 0, 0, 100);  // 40 experience
  hud->ShowGameOverScreen();
  EXPECT_EQ(PlayerStats::level, 4);
  EXPECT_EQ(PlayerStats::experience, 30);
  EXPECT_TRUE(hud->featureUnlockPanelToBeShown);
  EXPECT_EQ(Text(hud->lblFeature), "Horn");
  EXPECT_EQ(PlayerStats::totalCash, 75 + Utility::CalculateLevelAwardCash(4));
  EXPECT_EQ(PlayerStats::totalGold, Utility::CalculateLevelAwardGold(4));
  Seconds(1.0);
  EXPECT_FALSE(hud->btnGameOverHome->isInteractable());
  Seconds(4);
  ASSERT_TRUE(hud->isPanelLevelRewardActive);
  hud->btnLevelRewardOk->Click();
  Seconds(0.5);
  ASSERT_TRUE(hud->isPanelFeatureUnlockActive);
  hud->btnFeatureUnlockOk->Click();
  Seconds(0.5);
  EXPECT_FALSE(hud->isPanelFeatureUnlockActive);
  EXPECT_TRUE(hud->btnGameOverHome->isInteractable());
  EXPECT_FALSE(hud->isModalBackgroundLevel2Active);
}

TEST_F(HudResults, FeatureAnnouncementsByLevel) {
  EndRide(GameMode::Endless);
  EXPECT_TRUE(hud->AdjustFeatureUnlockPanel(2));
  EXPECT_EQ(Text(hud->lblFeatureUnlockHeader), "Unlocked!");
  LockInfo::endlessOneWayLevelOwned = true;
  EXPECT_FALSE(hud->AdjustFeatureUnlockPanel(2));  // already owned
  EXPECT_FALSE(hud->AdjustFeatureUnlockPanel(60));
  // Odd levels and 41 to 59 announce the bikes of that level that are not owned.
  MotorManager& mm = MotorManager::Instance();
  int32_t level = 0;
  // Takes the first odd level above 1 that a bike requires, so that the test does not depend on
  // particular bikes in the catalogue.
  for (int32_t i = 0; i < mm.GetMotorCount() && !level; ++i)
    if (mm.GetMotor(i)->requiredLevel > 1 && mm.GetMotor(i)->requiredLevel % 2 == 1) level = mm.GetMotor(i)->requiredLevel;
  ASSERT_GT(level, 0);
  ASSERT_TRUE(hud->AdjustFeatureUnlockPanel(level));
  EXPECT_TRUE(hud->btnFeatureUnlockViewToBeShown);
  EXPECT_EQ(MenuGlobals::bikeIdToBeShown, hud->bikeListToBeUnlocked[0]->uniqueId);
  // With the whole list owned nothing remains to announce, so the same level now returns false.
  for (MotorProperties* bike : hud->bikeListToBeUnlocked) bike->isOwned = true;
  EXPECT_FALSE(hud->AdjustFeatureUnlockPanel(level));
  for (int32_t i = 0; i < mm.GetMotorCount(); ++i) mm.GetMotor(i)->isOwned = false;
}

class HudCareerResults : public HudResults {
 protected:
  // Does the work of EndRide for a mission, whose state is forced and which is handed to the HUD
  // before the count-down runs. The reference is to the manager's own mission: the caller can
  // still alter it before the results open, and sees there what they change.
  Mission& StartMission(int32_t index, MissionState state) {
    Start({.mode = GameMode::Career, .missionWorld = 0, .missionIndex = index});
    MissionManager& mm = MissionManager::Instance();
    mm.selectedWorldIndex = 0;
    mm.selectedMissionIndex = index;
    Mission& m = mm.GetSelectedMission();
    m.missionState = state;
    hud->currentMission = &m;
    GameStateManager::lifeCount = 0;
    PassCountdown();
    FreezeRide();
    return m;
  }
};

TEST_F(HudCareerResults, FirstCompletionPaysTheMissionAndItsExperience) {
  // The second round repeats a mission already completed. The cash line is still paid, but the
  // experience then comes from the score, 40 % of 1000, and not from the mission's own reward. The
  // player's records are reset in each round so that nothing earned in the first carries over.
  for (MissionState before : {MissionState::ReadyNormal, MissionState::Completed}) {
    PlayerStats::ResetToDefaults();
    Mission& m = StartMission(2, before);
    const int32_t missionCash = m.GetCashReward();
    SetFigures(2000, 0, 0, 0, 1000);
    gm->isMissionCompleted = true;
    hud->ShowGameOverScreen();
    EXPECT_EQ(hud->cash.lines[0], 75);  // halved
    EXPECT_EQ(hud->cash.lines[4], missionCash);
    const bool first = before == MissionState::ReadyNormal;
    EXPECT_EQ(hud->exp.gain, first ? Utility::CalculateExpRewardForMission(0, 2) : 400);
    EXPECT_TRUE(m.IsCompleted());
    EXPECT_FALSE(MissionManager::Instance().GetNextMission().IsLocked());
    EXPECT_EQ(Text(hud->lblGameOverMissionValue), "Done");
  }
}

// The results judge the mission by the career's own rules: the star's gold comes once, a
// failed ride still keeps a better score, and nothing lowers the best.
TEST_F(HudCareerResults, FailedRideKeepsABetterScore) {
  Mission& m = StartMission(3, MissionState::ReadyNormal);
  SetFigures(500, 0, 0, 0, 700);
  // Nothing has set isMissionCompleted, so the ride counts as failed. Its score is kept even so,
  // while the next mission stays locked.
  hud->ShowGameOverScreen();
  EXPECT_FALSE(m.IsCompleted());
  EXPECT_EQ(m.highestScore, 700);
  EXPECT_TRUE(MissionManager::Instance().GetNextMission().IsLocked());
}

TEST_F(HudCareerResults, StarGoldComesOnceAndTheBestScoreStays) {
  // Both rounds finish with the star and a score of 100 against a best of 900. Only the mission
  // that had no star before gets the reward panel.
  for (const MissionState before : {MissionState::Completed, MissionState::CompletedWithStar}) {
    Mission& m = StartMission(3, before);
    m.highestScore = 900;
    SetFigures(500, 0, 0, 0, 100);
    gm->isMissionCompleted = gm->isMissionCompletedWithStar = true;
    hud->ShowGameOverScreen();
    const bool firstStar = before != MissionState::CompletedWithStar;
    EXPECT_EQ(m.missionState, MissionState::CompletedWithStar);
    EXPECT_EQ(hud->missionRewardPanelToBeShown, firstStar);
    if (firstStar) EXPECT_EQ(Text(hud->lblMissionRewardPriceGold), std::to_string(m.goldReward));
    EXPECT_EQ(m.highestScore, 900);
    EXPECT_FALSE(MissionManager::Instance().GetNextMission().IsLocked());
  }
}

TEST_F(HudCareerResults, SkipMissionCostsTwiceTheGoldReward) {
  PlayerStats::lifetimePlayCount = 20;  // promotions from the 15th ride on
  Mission& m = StartMission(5, MissionState::ReadyNormal);
  Globals::gamesPlayed = 8;  // promotion 1 of 7: skipping in Career
  // The price plus 3, so the 3 left after the click show that exactly twice the reward was taken.
  PlayerStats::totalGold = m.goldReward * 2 + 3;
  SetFigures(500, 0, 0, 0, 10);
  hud->ShowGameOverScreen();
  EXPECT_FALSE(m.IsCompleted());
  Seconds(1.0);  // 0.5 s, then the panel's slide holds clicks back
  ASSERT_TRUE(hud->skipMissionPromotionActivated);
  EXPECT_EQ(hud->skipMissionPrice, m.goldReward * 2);
  // Taken after the results have credited the ride, so that the comparison covers the skip alone.
  const int32_t cashBefore = PlayerStats::totalCash;
  hud->btnPromotionOk->Click();
  EXPECT_EQ(PlayerStats::totalGold, 3);
  EXPECT_EQ(m.missionState, MissionState::Completed);
  EXPECT_EQ(PlayerStats::totalCash, cashBefore);  // skipping grants no cash
  EXPECT_TRUE(hud->btnGameOverMissionNext->isInteractable());
}

// What the player sees on the Career results' button row, by how the mission went.
struct CareerRowCase {
  const char* name;
  bool completedNow;
  int32_t missionIndex;  // 41 is world 0's last, followed by world 1
  bool lastMission;
  bool greenRestart, plainRestart, nextEnabled;
};

class HudCareerRow : public HudCareerResults, public testing::WithParamInterface<CareerRowCase> {};

TEST_P(HudCareerRow, ShowsEveryButtonOnItsOwnAndTheTopOneTakesTheTap) {
  const CareerRowCase c = GetParam();
  InGameHUDManager::autoConfirmPanels = InGameHUDManager::PanelConfirm::Always;  // a first completion levels up
  Mission& m = StartMission(c.missionIndex, MissionState::ReadyNormal);
  (void)m;
  // The career's very last mission is swapped in once the ride has started. Selection and
  // currentMission move together, so that the manager and the HUD name the same mission.
  if (c.lastMission) {
    MissionManager& mm = MissionManager::Instance();
    mm.selectedWorldIndex = static_cast<int32_t>(mm.missionList.size()) - 1;
    mm.selectedMissionIndex = static_cast<int32_t>(mm.missionList.back().size()) - 1;
    hud->currentMission = &mm.GetSelectedMission();
  }
  gm->isMissionCompleted = c.completedNow;
  SetFigures(500, 0, 0, 0, 10);
  hud->ShowGameOverScreen();
  Seconds(8);
  EXPECT_EQ(hud->btnGameOverMissionRestartGreen->gameObject().activeInHierarchy(), c.greenRestart);
  EXPECT_EQ(hud->btnGameOverMissionRestart->gameObject().activeInHierarchy(), c.plainRestart);
  EXPECT_TRUE(hud->btnGameOverMissionNext->gameObject().activeInHierarchy());
  EXPECT_EQ(hud->btnGameOverMissionNext->isInteractable(), c.nextEnabled);
  // The shown buttons sit apart, each on screen, and a tap on each reaches that button.
  ui::UiRoot* root = ui::UiRoot::Of(hud->btnGameOverHome->gameObject());
  std::vector<ui::Button*> shown;
  for (ui::Button* b : {hud->btnGameOverHome, hud->btnGameOverLeaderboard, hud->btnGameOverRestart,
                        hud->btnGameOverMissionRestart, hud->btnGameOverMissionRestartGreen,
                        hud->btnGameOverMissionNext})
    if (b->gameObject().activeInHierarchy()) shown.push_back(b);
  ASSERT_EQ(shown.size(), 3u);
  for (size_t i = 0; i < shown.size(); ++i) {
    const ui::Rect r = shown[i]->gameObject().GetComponent<ui::Widget>()->screenBounds();
    EXPECT_GE(r.min.x, 0);
    EXPECT_LE(r.max.x, 1280);
    EXPECT_EQ(root->HitTest(r.center()), &shown[i]->gameObject()) << shown[i]->gameObject().name;
    // Compares each pair once. The buttons share a row, so x alone decides: one has to end before
    // the other begins.
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const ui::Rect o = shown[j]->gameObject().GetComponent<ui::Widget>()->screenBounds();
      EXPECT_TRUE(r.max.x <= o.min.x || o.max.x <= r.min.x)
          << shown[i]->gameObject().name << " overlaps " << shown[j]->gameObject().name;
    }
  }
}

// Next is visible in each outcome but works only when there is a mission to go on to. After a
// failure, and after the last mission of all, it is disabled and the green restart takes the place
// of the plain one.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, HudCareerRow,
    testing::Values(CareerRowCase{"Failed", false, 5, false, true, false, false},
                    CareerRowCase{"Completed", true, 5, false, false, true, true},
                    CareerRowCase{"LastMissionCompleted", true, 0, true, true, false, false}),
    [](const testing::TestParamInfo<CareerRowCase>& info) { return std::string(info.param.name); });

TEST_F(HudCareerResults, FailedMissionsRestartRidesTheSameMissionAgain) {
  StartMission(5, MissionState::ReadyNormal);
  const std::string rideScene = engine->activeSceneName();
  hud->ShowGameOverScreen();
  Seconds(1.5);
  ui::UiRoot* root = ui::UiRoot::Of(hud->btnGameOverHome->gameObject());
  // The tap goes through the root's pointer events and not through Click, so it also proves that
  // the button can be reached on screen.
  const glm::vec2 at = hud->btnGameOverMissionRestartGreen->gameObject().GetComponent<ui::Widget>()->screenBounds().center();
  root->PointerDown(0, at);
  root->PointerUp(0, at);
  Seconds(1);
  // The ride scene again, fresh, with the same Career mission.
  EXPECT_EQ(engine->activeSceneName(), rideScene);
  // hud was taken from the scene that has been left, so the new HUD is looked up through the
  // engine. Its cleared flags show that the results start afresh.
  InGameHUDManager* next = engine->FindObjectOfType<InGameHUDManager>();
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->hasCreditedResults);
  EXPECT_FALSE(next->isPanelGameOverActive);
  EXPECT_EQ(GameStateManager::gameMode, GameMode::Career);
  EXPECT_EQ(MissionManager::Instance().selectedMissionIndex, 5);
}

TEST_F(HudCareerResults, NoPromotionBeforeTheFifteenthRide) {
  // The results add this ride to the 13 on record, which makes it the 14th, one short of the
  // limit.
  PlayerStats::lifetimePlayCount = 13;
  Mission& m = StartMission(5, MissionState::ReadyNormal);
  (void)m;
  hud->ShowGameOverScreen();
  Seconds(1);
  EXPECT_FALSE(hud->skipMissionPromotionActivated);
  EXPECT_FALSE(hud->btnGameOverMissionNext->isInteractable());  // a failed mission offers a retry
}

}  // namespace
}  // namespace ls::test

namespace ls::test {
namespace {

TEST_F(HudResults, QuickRideAddsToTheSavedProfileInsteadOfReplacingIt) {
  // A saved profile with cash, then a ride started without the start-up object.
  Start();
  PlayerStats::totalCash = 5000;
  PlayerStats::lifetimePlayCount = 7;
  SaveManager::SavePlayerStats();
  SaveManager::SaveAllGameData();
  auto store = engine->GetSystem<engine::KeyValueStore>();
  ASSERT_NE(store, nullptr);
  // Wiping the records in memory means that the 5000 cash and 7 rides seen below can only have
  // come from the store.
  PlayerStats::ResetToDefaults();
  hud->gameObject().SetActive(false);  // keep the first scene's HUD out of the way
  // StartRide is called directly because the fixture's Start would make a new engine with a new
  // memory store and lose the saved profile. The rest of Start's work is done by hand: step a
  // frame, fetch the new HUD and controller, stop the bike.
  StartRide({.mode = GameMode::Endless});
  Frames(1);
  hud = &InGameHUDManager::Instance();
  gm = &GameManager::Instance();
  gm->motorMover->SetEnabled(false);
  EXPECT_EQ(PlayerStats::totalCash, 5000);
  EXPECT_EQ(PlayerStats::lifetimePlayCount, 7);
  PassCountdown();
  FreezeRide();
  gm->distanceInMeters = 2000;
  hud->ShowGameOverScreen();
  // 2 km at 75 per km is 150, added to the 5000 that were loaded.
  EXPECT_EQ(PlayerStats::totalCash, 5150);
  EXPECT_EQ(PlayerStats::lifetimePlayCount, 8);
}

}  // namespace
}  // namespace ls::test
