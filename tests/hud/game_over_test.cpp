/*
 * Ends rides by calling the HUD's game-over handling directly and follows what comes next: the
 * bike put back, an offer to continue, or the results. StartRiding brings a ride to the running
 * state with a chosen mode and number of lives; the tests then set time, gold or video state and
 * let game time pass. Delays are checked from both sides, shortly before and shortly after they
 * are due. Prices and lives carry over from one crash to the next within a ride, so the order of
 * steps matters.
 */
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_root.h"
#include "hud_fixture.h"
#include "menus/menu_message_manager.h"

namespace ls::test {
namespace {

class HudGameOver : public HudRide {
 protected:
  // The lives are set after Start, so the test's number is the one in force at the crash. Passing
  // the count-down matters because the tests expect to crash out of a running ride.
  void StartRiding(GameMode mode, int32_t lives) {
    Start({.mode = mode});
    GameStateManager::lifeCount = lives;
    PassCountdown();
  }
  // The offer's countdown runs in physics steps; runs of frames give game time.
  void Crash() { hud->HandleGameOver(); }
};

// Each round crashes, waits for the offer, pays and rides on. Gold goes from 100 to 99, 96 and 91.
TEST_F(HudGameOver, ContinuePricesRiseOneThreeFive) {
  StartRiding(GameMode::Endless, 3);
  PlayerStats::totalGold = 100;
  const char* prices[] = {"1", "3", "5"};
  int32_t gold = 100;
  for (int i = 0; i < 3; ++i) {
    Crash();
    Seconds(1.9);
    EXPECT_FALSE(hud->isContinueActive) << i;  // Endless waits 2 s first
    Seconds(0.2);
    ASSERT_TRUE(hud->isContinueActive) << i;
    EXPECT_EQ(Text(hud->lblContinuePrice), prices[i]);
    EXPECT_EQ(Text(hud->lblContinueReason), "Crashed!");
    Seconds(0.4);  // the panel's slide blocks clicks for a moment
    hud->btnContinueYes->Click();
    // The price by round: 1 + 2 * 0 = 1, then 3, then 5, the same as the labels in prices.
    gold -= 1 + 2 * i;
    EXPECT_EQ(PlayerStats::totalGold, gold);
    EXPECT_EQ(GameStateManager::gameState, GameState::Running);  // Endless restarts at once
    EXPECT_FALSE(hud->isContinueActive);
    Seconds(0.5);
  }
  // The three continues have used up the three lives, so the next crash must skip the offer.
  EXPECT_EQ(GameStateManager::lifeCount, 0);
  EXPECT_EQ(GameStateManager::usedLifeCount, 3);
  EXPECT_EQ(PlayerStats::lifetimeContinued, 3);
  // No lives left: the results open 2 s after the crash.
  Crash();
  Seconds(1.9);
  EXPECT_FALSE(hud->isPanelGameOverActive);
  Seconds(0.2);
  EXPECT_TRUE(hud->isPanelGameOverActive);
  EXPECT_FALSE(hud->isContinueActive);
}

// One row: how the ride ends and what must follow. A waitSeconds of 0 means that the outcome comes
// at once, without a pending wait.
struct EndCase {
  const char* name;
  GameMode mode;
  float timeLeft;
  bool missionCompleted;
  double waitSeconds;  // until the outcome
  enum Outcome { PutBack, Offer, Results } outcome;
};

class HudEndOfRiding : public HudGameOver, public testing::WithParamInterface<EndCase> {};

// Rides with two lives in all rows, so a row that ends in the results does so for a reason other
// than a lack of lives.
TEST_P(HudEndOfRiding, OutcomeAndWaitByModeAndCause) {
  const EndCase c = GetParam();
  StartRiding(c.mode, 2);
  FreezeRide();
  gm->timeLeft = c.timeLeft;
  gm->isMissionCompleted = c.missionCompleted;
  Crash();
  EXPECT_EQ(GameStateManager::gameState, GameState::Finished);
  Crash();  // a second report while the first is handled changes nothing
  EXPECT_FALSE(hud->isGameOverAvailable);
  // The counter stands at 1 while a delayed outcome is pending, even after the second report, and
  // at 0 where there was nothing to wait for.
  EXPECT_EQ(hud->handleGameOverCount, c.waitSeconds > 0 ? 1 : 0);
  if (c.waitSeconds > 0) {
    // Stops 0.1 s early to show that nothing has opened yet; the 0.2 s below then passes the mark.
    // A 3 s wait is looked at after 2.9 s and 3.1 s.
    Seconds(c.waitSeconds - 0.1);
    EXPECT_EQ(GameStateManager::gameState, GameState::Finished);
    EXPECT_FALSE(hud->isContinueActive || hud->isPanelGameOverActive);
  }
  Seconds(0.2);
  switch (c.outcome) {
    case EndCase::PutBack:
      EXPECT_EQ(GameStateManager::gameState, GameState::Running);
      EXPECT_TRUE(hud->isGameOverAvailable);
      EXPECT_TRUE(In(hud->speedGroupMover));
      break;
    case EndCase::Offer:
      EXPECT_TRUE(hud->isContinueActive);
      EXPECT_FALSE(hud->isPanelGameOverActive);
      break;
    case EndCase::Results:
      EXPECT_FALSE(hud->isContinueActive);
      EXPECT_TRUE(hud->isPanelGameOverActive);
      break;
  }
}

// In the timed modes the time left decides: 30 s puts the bike back, while 0.05 s is already
// treated as time up and brings the offer. A completed mission goes straight to the results
// although lives remain.
INSTANTIATE_TEST_SUITE_P(
    Table, HudEndOfRiding,
    testing::Values(EndCase{"CareerCrashWithTimeLeft", GameMode::Career, 30, false, 3, EndCase::PutBack},
                    EndCase{"CareerTimeUp", GameMode::Career, 0, false, 0, EndCase::Offer},
                    EndCase{"CareerMissionCompleted", GameMode::Career, -1, true, 0, EndCase::Results},
                    EndCase{"TimeTrialCrashWithTimeLeft", GameMode::TimeTrial, 30, false, 3, EndCase::PutBack},
                    EndCase{"TimeTrialCrashAtTheLastMoment", GameMode::TimeTrial, 0.05f, false, 0, EndCase::Offer},
                    EndCase{"EndlessCrash", GameMode::Endless, 0, false, 2, EndCase::Offer},
                    EndCase{"FreeRideCrash", GameMode::Relax, 0, false, 3, EndCase::PutBack}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// One gold piece just covers the first price. The clock stood at 0, so the bonus for this mode
// leaves exactly 22 s.
TEST_F(HudGameOver, TimeUpReasonAndContinueSeconds) {
  StartRiding(GameMode::TimeTrial, 1);
  FreezeRide();
  gm->timeLeft = 0;
  Crash();
  Frames(1);
  EXPECT_EQ(Text(hud->lblContinueReason), "Time's up!");
  PlayerStats::totalGold = 1;
  Seconds(0.4);
  hud->btnContinueYes->Click();
  EXPECT_FLOAT_EQ(gm->timeLeft, 22);
  // Every mode but Endless goes back through a full count-down that blinks the bike.
  EXPECT_EQ(GameStateManager::gameState, GameState::Finished);
  EXPECT_TRUE(hud->blinkMotorAfterCountdown);
  // Long enough for the new count-down to finish; it is the second of this ride, after the opening
  // one.
  Seconds(1.6);
  EXPECT_EQ(GameStateManager::gameState, GameState::Running);
  EXPECT_FALSE(hud->blinkMotorAfterCountdown);
  EXPECT_EQ(hud->countdownRunCount, 2);
}

// Calls the static function without a ride. The mission matters in Career, where overtakes get 17
// s and the combo mission 22 s; the other modes are asked with a null mission, and Endless and
// Relax add nothing.
TEST(HudContinueSeconds, ByModeAndMission) {
  Mission combo, overtakes;
  combo.missionType = MissionType::Y_MaxCombo_in_X_Secs;
  overtakes.missionType = MissionType::Y_Overtakes_in_X_Secs;
  EXPECT_EQ(InGameHUDManager::ContinueTimeBonus(GameMode::Career, &combo), 22);
  EXPECT_EQ(InGameHUDManager::ContinueTimeBonus(GameMode::Career, &overtakes), 17);
  EXPECT_EQ(InGameHUDManager::ContinueTimeBonus(GameMode::TimeTrial, nullptr), 22);
  EXPECT_EQ(InGameHUDManager::ContinueTimeBonus(GameMode::Endless, nullptr), 0);
  EXPECT_EQ(InGameHUDManager::ContinueTimeBonus(GameMode::Relax, nullptr), 0);
}

// The offer's timer must stop while the message box is open and carry on from the same value once
// it is closed, not start afresh.
TEST_F(HudGameOver, OfferStandsStillUnderAMessageBoxAndRunsOutIntoTheResults) {
  StartRiding(GameMode::Endless, 1);
  Crash();
  Seconds(2.1);
  ASSERT_TRUE(hud->isContinueActive);
  // Not enough gold: the shortage pop-up opens its box and the countdown stops.
  PlayerStats::totalGold = 0;
  Seconds(0.4);
  hud->btnContinueYes->Click();
  EXPECT_EQ(PopupIAPManager::lastCallbackMethod, "OnContinueYesClicked");
  ASSERT_TRUE(MenuMessageManager::Instance().IsActive());
  // Both the timer and the bar drawn from it are kept, so a bar that moved on alone would be
  // noticed too.
  const float frozen = hud->continueTimer;
  const float bar = hud->sldContinue->fillAmount;
  Seconds(2);
  EXPECT_FLOAT_EQ(hud->continueTimer, frozen);
  EXPECT_FLOAT_EQ(hud->sldContinue->fillAmount, bar);
  MenuMessageManager::Instance().OnCloseButtonClicked();
  Seconds(1);
  Frames(5);
  // After a second the timer must have lost more than 0.9; the margin allows for the frames around
  // the closing of the box.
  EXPECT_LT(hud->continueTimer, frozen - 0.9f);
  EXPECT_FALSE(hud->isPanelGameOverActive);
  // Together with the second above this is more than the 4 s a whole offer lasts, so the rest must
  // have run out.
  Seconds(3.2);
  EXPECT_FALSE(hud->isContinueActive);
  EXPECT_TRUE(hud->isPanelGameOverActive);
  EXPECT_TRUE(hud->hasCreditedResults);
  EXPECT_EQ(GameStateManager::lifeCount, 1);  // the life was not spent
}

// The free part slides in later than the offer itself: not yet there at 2.1 s, there at 2.6 s.
// Taking it uses up a life but no gold.
TEST_F(HudGameOver, FreeContinueOnlyForTheFirstContinueWithAVideo) {
  TPVideoManager::adAvailable = true;
  TPVideoManager::watchedCompletely = true;
  StartRiding(GameMode::Endless, 2);
  Crash();
  Seconds(2.1);
  EXPECT_FALSE(hud->panelContinueFreeMover->isInside);
  Seconds(0.5);
  EXPECT_TRUE(hud->panelContinueFreeMover->isInside);
  hud->btnContinueFree->Click();
  EXPECT_EQ(TPVideoManager::displayCount, 1);
  EXPECT_EQ(GameStateManager::usedLifeCount, 1);
  EXPECT_EQ(PlayerStats::totalGold, 0);
  EXPECT_FALSE(hud->isVideoAwardPermitted);
  Seconds(0.5);
  Crash();
  // Waits longer than the 2.6 s after which the free part was in place the first time, so its
  // absence can't be mere lateness.
  Seconds(2.7);
  ASSERT_TRUE(hud->isContinueActive);
  EXPECT_FALSE(hud->panelContinueFreeMover->isInside);  // the second continue costs gold
  // The price follows the number of continues, free ones included: the second costs 3 although the
  // first cost nothing.
  EXPECT_EQ(Text(hud->lblContinuePrice), "3");
}

// An unfinished video spends no life. The offer stays open with a full timer, and the gold button
// remains usable while the free one is switched off.
TEST_F(HudGameOver, UnwatchedVideoWithdrawsTheFreeOption) {
  TPVideoManager::adAvailable = true;
  StartRiding(GameMode::Endless, 1);
  Crash();
  Seconds(2.7);
  // Lowered by hand so that the refill to maxContinueTime can be told from a timer that had barely
  // moved.
  hud->continueTimer = 1;
  hud->btnContinueFree->Click();
  EXPECT_EQ(GameStateManager::usedLifeCount, 0);
  EXPECT_FLOAT_EQ(hud->continueTimer, hud->maxContinueTime);
  EXPECT_FALSE(hud->panelContinueFreeMover->isInside);
  EXPECT_FALSE(hud->btnContinueFree->isInteractable());
  EXPECT_TRUE(hud->btnContinueYes->isInteractable());
  EXPECT_TRUE(hud->isContinueActive);
}

// Names of the widgets on screen whose slide-in group is parked outside: a parked group
// showing means something flashes across the screen (its parent's slide carrying it).
std::vector<std::string> ParkedButShown(const ui::UiRoot& root) {
  std::vector<std::string> shown;
  const glm::vec2 screen = glm::vec2(root.screenSize());
  for (ui::Widget* w : root.drawOrder()) {
    // The typeid test matches the exact type, so classes derived from Widget are still examined.
    if (w->worldAlpha() <= 0.01f || typeid(*w) == typeid(ui::Widget)) continue;  // plain holders draw nothing
    const ui::Rect r = w->screenBounds();
    // Bounds that merely touch an edge count as off screen: a right edge at x = 0 or a left edge
    // at the screen's width shows nothing.
    if (r.max.x <= 0 || r.max.y <= 0 || r.min.x >= screen.x || r.min.y >= screen.y) continue;
    // Climbs from the widget itself through its parents. Movers in other states are passed over,
    // and the nearest parked one ends the climb, so a widget is listed at most once.
    for (const engine::Transform* t = &w->transform(); t; t = t->parent())
      if (auto* m = t->gameObject().GetComponent<MenuItemMover>(); m && m->state == MenuItemMoveState::Outside) {
        // A mover of another object switches that one off outside: this branch is not its.
        if (auto* o = dynamic_cast<MenuItemMoverOptimized*>(m); o && o->targetObj && o->targetObj != &o->gameObject())
          break;
        shown.push_back(t->gameObject().name + "/" + w->gameObject().name);
        break;
      }
  }
  return shown;
}

TEST_F(HudGameOver, NothingParkedFlashesWhileTheOfferGivesWayToTheResults) {
  TPVideoManager::adAvailable = true;  // the free part too
  StartRiding(GameMode::Endless, 1);
  ui::UiRoot* root = ui::UiRoot::Of(hud->btnContinueYes->gameObject());
  ASSERT_NE(root, nullptr);
  Crash();
  // Offer (2 s), its 4 s countdown, then the results' panels sliding in.
  bool sawOffer = false;
  // Looks after each single frame, since a flash may last just one and a longer step would miss
  // it.
  for (int frame = 0; frame < 450; ++frame) {
    Frames(1);
    sawOffer = sawOffer || hud->isContinueActive;
    const std::vector<std::string> shown = ParkedButShown(*root);
    ASSERT_TRUE(shown.empty()) << "frame " << frame << ": " << shown.front();
  }
  // Without this the loop could pass on a ride where the offer never opened and there was nothing
  // to give way.
  EXPECT_TRUE(sawOffer);
  EXPECT_TRUE(hud->isPanelGameOverActive);
}

}  // namespace
}  // namespace ls::test
