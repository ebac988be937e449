// The free cash screen: the daily bonus ladder across days, a skipped day, summer time, a
// time-zone change and a clock set back; the take buttons; the community pages, the video
// and the free cash button's count.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/fake_platform.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "menus/menu_message_manager.h"
#include "mainmenu/menu_world.h"
#include "menus/free_cash/daily_bonus_ladder.h"
#include "menus/free_cash/menu_free_cash_manager.h"
#include "menus/menu_item_mover.h"
#include "menus/menu_tutorial_manager.h"
#include "rewards/ad_facades.h"

namespace ls {
namespace {

DateTime At(int day, int hour, int minute = 0, int second = 0) { return DateTime::FromCivil(2026, 3, day, hour, minute, second); }

// ---------------------------------------------------------------------------------------
// The ladder on its own

TEST(DailyBonusLadder, AFirstVisitWaitsForThreeOClockTomorrow) {
  int32_t L = 4;
  DateTime N = At(1, 3);
  DailyBonusLadder::Restart(L, N, At(10, 10));
  EXPECT_EQ(L, 0);
  EXPECT_EQ(N, At(11, 3));
  EXPECT_NEAR(N.SecondsSince(At(10, 10)), 17 * 3600, 1e-6);
  EXPECT_FALSE(DailyBonusLadder::IsReady(N, At(10, 10)));
}

// One step of a player's days: at `now` they press take (or only look).
struct Step {
  DateTime now;
  bool take;
  bool paid;          // whether that take paid
  DailyBonusReward reward;
  int32_t lAfter;
  DateTime nAfter;
};
struct LadderCase {
  const char* name;
  int32_t l;
  DateTime n;
  std::vector<Step> steps;
};

class Ladder : public testing::TestWithParam<LadderCase> {};

TEST_P(Ladder, PaysEachReadyDayOnceAndNeverTwice) {
  int32_t L = GetParam().l;
  DateTime N = GetParam().n;
  int i = 0;
  for (const Step& s : GetParam().steps) {
    SCOPED_TRACE(i++);
    if (s.take) {
      DailyBonusReward paid;
      EXPECT_EQ(DailyBonusLadder::Take(L, N, s.now, paid), s.paid);
      if (s.paid) EXPECT_EQ(paid, s.reward);
    } else {
      DailyBonusLadder::Refresh(L, N, s.now);
    }
    EXPECT_EQ(L, s.lAfter);
    EXPECT_EQ(N, s.nAfter);
  }
}

const DailyBonusReward kNone{};
INSTANTIATE_TEST_SUITE_P(
    Days, Ladder,
    testing::Values(
        LadderCase{"ReadyDayPaysOnceAndMovesOnADay", 0, At(10, 3),
                   {{At(10, 10), true, true, {0, 1}, 1, At(11, 3)},
                    {At(10, 10, 0, 1), true, false, kNone, 1, At(11, 3)},  // a second press
                    {At(11, 3), true, false, kNone, 1, At(11, 3)},         // exactly N: not yet
                    {At(11, 3, 0, 1), true, true, {1000, 1}, 2, At(12, 3)}}},
        LadderCase{"FiveDaysThenTheFifthSlotAgain", 0, At(1, 3),
                   {{At(1, 9), true, true, {0, 1}, 1, At(2, 3)},
                    {At(2, 9), true, true, {1000, 1}, 2, At(3, 3)},
                    {At(3, 9), true, true, {2000, 1}, 3, At(4, 3)},
                    {At(4, 9), true, true, {2000, 2}, 4, At(5, 3)},
                    {At(5, 9), true, true, {3000, 2}, 5, At(6, 3)},
                    {At(6, 9), true, true, {3000, 2}, 6, At(7, 3)}}},
        LadderCase{"ASkippedDayRestartsTheStreak", 3, At(9, 3),
                   {{At(10, 3, 0, 1), false, false, kNone, 0, At(11, 3)},
                    {At(10, 20), true, false, kNone, 0, At(11, 3)},
                    {At(11, 4), true, true, {0, 1}, 1, At(12, 3)}}},
        LadderCase{"TheLastMomentOfADayStillCounts", 2, At(9, 3),
                   {{At(10, 3), true, true, {2000, 1}, 3, At(10, 3)},
                    {At(10, 3, 0, 1), true, true, {2000, 2}, 4, At(11, 3)}}},
        // Taken on the 10th, then the clock is set back a day: no second take on the "10th",
        // and the ladder is not stuck until the real date comes round twice.
        LadderCase{"AClockSetBackADayNeitherPaysTwiceNorSticks", 0, At(10, 3),
                   {{At(10, 10), true, true, {0, 1}, 1, At(11, 3)},
                    {At(9, 10), true, false, kNone, 1, At(10, 3)},
                    {At(9, 23), true, false, kNone, 1, At(10, 3)},
                    {At(10, 3, 0, 1), true, true, {1000, 1}, 2, At(11, 3)}}},
        LadderCase{"AClockSetBackWithinTheDayPaysNothing", 0, At(10, 3),
                   {{At(10, 10), true, true, {0, 1}, 1, At(11, 3)},
                    {At(10, 4), true, false, kNone, 1, At(11, 3)},
                    {At(10, 2), true, false, kNone, 1, At(11, 3)}}},
        LadderCase{"AClockSetBackYearsIsPulledIn", 1, DateTime::FromCivil(2031, 1, 1, 3),
                   {{At(10, 10), true, false, kNone, 1, At(11, 3)},
                    {At(11, 3, 0, 1), true, true, {1000, 1}, 2, At(12, 3)}}}),
    [](const testing::TestParamInfo<LadderCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// On the game clock, through the screen

class FreeCashScreen : public testing::Test {
 protected:
  // Local time `local` on the device, `offsetHours` from UTC.
  void SetClock(DateTime local, int offsetHours) {
    const int64_t epoch = DateTime::FromCivil(1970, 1, 1).ticks;
    const int64_t utcSeconds = (local.ticks - epoch) / DateTime::kTicksPerSecond - offsetHours * 3600;
    w->platform->SetUtcOffsetSeconds(offsetHours * 3600);
    w->platform->SetNow(engine::Instant{std::chrono::seconds(utcSeconds)});
  }
  void Launch(std::function<void()> profile) {
    w = std::make_unique<test::MenuWorld>(test::MenuWorld::SavedProfile(profile), /*touchStart=*/true);
  }
  MenuFreeCashManager& fc() { return MenuFreeCashManager::Instance(); }
  // Presses the take button as the player would, however many times; returns the gold paid.
  int32_t Take(int presses = 1) {
    const int32_t gold = PlayerStats::totalGold;
    for (int i = 0; i < presses; ++i) {
      MenuGlobals::UnblockButtons();
      fc().OnDailyBonusTakeClicked();
    }
    return PlayerStats::totalGold - gold;
  }
  std::unique_ptr<test::MenuWorld> w;
};

TEST_F(FreeCashScreen, TakeButtonsPayNothingWhileTheDayIsNotReady) {
  Launch([] { PlayerStats::lifetimePlayCount = 3; });
  SetClock(At(10, 10), 0);
  PlayerStats::lastTakenDailyBonusDay = 2;
  PlayerStats::nextDailyBonusTime = At(11, 3);
  const int32_t cash = PlayerStats::totalCash;
  // Any of the five take buttons, pressed while the panel shows a countdown.
  for (ui::Button* b : fc().btnDailyBonusTake) {
    MenuGlobals::UnblockButtons();
    b->Click();
  }
  EXPECT_EQ(PlayerStats::totalCash, cash);
  EXPECT_EQ(PlayerStats::lastTakenDailyBonusDay, 2);
  EXPECT_EQ(PlayerStats::nextDailyBonusTime, At(11, 3));
  SetClock(At(11, 9), 0);
  EXPECT_EQ(Take(3), 1);  // pressed three times, paid once
  EXPECT_EQ(PlayerStats::totalCash, cash + 2000);
  EXPECT_EQ(PlayerStats::lifetimeCash, cash + 2000);
}

TEST_F(FreeCashScreen, SummerTimeMovesNeitherTheReadyMomentNorTheCount) {
  Launch([] { PlayerStats::lifetimePlayCount = 3; });
  PlayerStats::nextDailyBonusTime = At(29, 3);
  // Spring forward: 01:59 winter time, then the clock jumps to 03:00 summer time.
  SetClock(At(29, 1, 59), 1);
  EXPECT_EQ(Take(), 0);
  SetClock(At(29, 3), 2);
  EXPECT_EQ(Take(), 0);  // exactly 03:00: not yet
  SetClock(At(29, 3, 0, 1), 2);
  EXPECT_EQ(Take(), 1);
  EXPECT_EQ(PlayerStats::nextDailyBonusTime, At(30, 3));
  // Fall back (October): 02:30 summer time, then 02:10 again in winter time: the hour that
  // comes twice pays nothing more.
  PlayerStats::nextDailyBonusTime = DateTime::FromCivil(2026, 10, 25, 2);
  SetClock(DateTime::FromCivil(2026, 10, 25, 2, 30), 2);
  EXPECT_EQ(Take(), 1);
  SetClock(DateTime::FromCivil(2026, 10, 25, 2, 10), 1);
  EXPECT_EQ(Take(), 0);
  SetClock(DateTime::FromCivil(2026, 10, 25, 2, 40), 1);
  EXPECT_EQ(Take(), 0);
}

TEST_F(FreeCashScreen, ATimeZoneChangePaysEachDayOnce) {
  Launch([] { PlayerStats::lifetimePlayCount = 3; });
  PlayerStats::nextDailyBonusTime = At(10, 3);
  SetClock(At(10, 22), 1);
  EXPECT_EQ(Take(), 1);  // next: 03:00 on the 11th
  // West across midnight (the local clock goes back seven hours): still the 10th's day.
  SetClock(At(10, 15), -6);
  EXPECT_EQ(Take(), 0);
  EXPECT_EQ(PlayerStats::nextDailyBonusTime, At(11, 3));
  // East again, into the 11th: that day's reward, once.
  SetClock(At(11, 8), 3);
  EXPECT_EQ(Take(2), 1);
}

TEST_F(FreeCashScreen, TheStreakSurvivesARestartAndASkippedDayRestartsIt) {
  Launch([] { PlayerStats::lifetimePlayCount = 3; });
  SetClock(At(10, 9), 0);
  PlayerStats::lastTakenDailyBonusDay = 3;
  PlayerStats::nextDailyBonusTime = At(10, 3);
  EXPECT_EQ(Take(), 2);  // slot 4
  auto profile = w->Close();
  w.reset();  // the old world's records go before the next launch reads its own
  w = std::make_unique<test::MenuWorld>(std::move(profile), true);
  EXPECT_EQ(PlayerStats::lastTakenDailyBonusDay, 4);  // (this launch's clock starts back in January)
  SetClock(At(12, 4), 0);  // the 11th was skipped
  fc().UpdateDailyBonusGUI();
  EXPECT_EQ(PlayerStats::lastTakenDailyBonusDay, 0);
  EXPECT_EQ(PlayerStats::nextDailyBonusTime, At(13, 3));
  EXPECT_EQ(Take(), 0);
}

TEST_F(FreeCashScreen, ACommunityPagePaysOnceOpensOnlyItsWebPageAndTheButtonLeavesAtZero) {
  Launch([] { PlayerStats::lifetimePlayCount = 3; });
  w->Seconds(1.5);
  ASSERT_EQ(fc().availableItemCount, 3);  // three pages, no video on this build
  EXPECT_EQ(fc().lblFreeCashCount->text(), "3");
  EXPECT_TRUE(fc().btnFreeCashMover->isInside);
  Globals::instagramPageLink = "file:///etc/passwd";  // a damaged setting is never opened
  const int32_t gold = PlayerStats::totalGold;
  for (auto press : {&MenuFreeCashManager::OnFacebookClicked, &MenuFreeCashManager::OnInstagramClicked,
                     &MenuFreeCashManager::OnYoutubeClicked, &MenuFreeCashManager::OnFacebookClicked}) {
    MenuGlobals::UnblockButtons();
    (fc().*press)();
    w->Seconds(1.3);
    MenuMessageManager::Instance().OnOKButtonClicked();
  }
  EXPECT_EQ(PlayerStats::totalGold, gold + 6);
  EXPECT_EQ(PlayerStats::lifetimeGold, gold + 6);
  ASSERT_EQ(w->platform->openedLinks().size(), 2u);
  EXPECT_EQ(w->platform->openedLinks()[0], Globals::facebookPageLink);
  EXPECT_EQ(w->platform->openedLinks()[1], Globals::youtubePageLink);
  w->Seconds(1.5);
  EXPECT_EQ(fc().availableItemCount, 0);
  EXPECT_FALSE(fc().btnFreeCashMover->isInside) << "the free cash button stays out with nothing to give";
  // The next launch remembers every page.
  auto profile = w->Close();
  w.reset();  // the old world's records go before the next launch reads its own
  w = std::make_unique<test::MenuWorld>(std::move(profile), true);
  MenuGlobals::UnblockButtons();
  fc().OnYoutubeClicked();
  w->Seconds(1.5);
  EXPECT_EQ(PlayerStats::totalGold, gold + 6);
}

TEST_F(FreeCashScreen, TheVideoPaysDailyGoldThenCashAndOneVideoPaysOnce) {
  Launch([] { PlayerStats::lifetimePlayCount = 3; });
  TPVideoManager::adAvailable = true;
  TPVideoManager::watchedCompletely = true;
  PlayerStats::isDailyVideoAwardActive = true;
  w->Seconds(1.2);
  ASSERT_TRUE(fc().btnItems[MenuFreeCashManager::Video]->isInteractable());
  const int32_t gold = PlayerStats::totalGold, cash = PlayerStats::totalCash;
  MenuGlobals::UnblockButtons();
  fc().OnVideoClicked();
  TPVideoManager::videoCompleted.Raise();  // the same video reported twice
  EXPECT_EQ(PlayerStats::totalGold, gold + 2);
  EXPECT_FALSE(PlayerStats::isDailyVideoAwardActive);
  MenuMessageManager::Instance().OnOKButtonClicked();
  w->Seconds(1.2);
  MenuGlobals::UnblockButtons();
  fc().OnVideoClicked();
  EXPECT_EQ(PlayerStats::totalCash, cash + 500);
  EXPECT_EQ(PlayerStats::totalGold, gold + 2);
  // One that is not watched to the end pays nothing.
  MenuMessageManager::Instance().OnOKButtonClicked();
  w->Seconds(1.2);
  TPVideoManager::watchedCompletely = false;
  MenuGlobals::UnblockButtons();
  fc().OnVideoClicked();
  EXPECT_EQ(PlayerStats::totalCash, cash + 500);
}

// A ready day opens its panel by itself once the home screen is free; never over the start
// screen or a tutorial, and never for a day that is not ready.
struct AutoOpenCase {
  const char* name;
  double hoursFromNow;  // nextDailyBonusTime, from the launch's clock
  bool opens;
};
class DailyBonusAutoOpen : public FreeCashScreen, public testing::WithParamInterface<AutoOpenCase> {};

TEST_P(DailyBonusAutoOpen, OpensOnceTheHomeScreenIsFree) {
  const double hours = GetParam().hoursFromNow;
  w = std::make_unique<test::MenuWorld>(test::MenuWorld::SavedProfile([hours] {
                                          PlayerStats::lifetimePlayCount = 3;
                                          PlayerStats::nextDailyBonusTime = DateTime::Now().AddSeconds(hours * 3600);
                                          for (size_t t = 1; t < kMenuTutorialCount; ++t)
                                            *MenuTutorialManager::SeenFlag(static_cast<MenuTutorial>(t)) = true;
                                        }),
                                        /*touchStart=*/false);
  w->Seconds(1.5);
  EXPECT_FALSE(MenuGlobals::isDailyBonusActive) << "over the start screen";
  MenuGlobals::isTutorialProfileActive = true;  // a tutorial shows as the start screen leaves
  w->menu().OnTouchToStartButtonClicked();
  w->Seconds(2);
  EXPECT_FALSE(MenuGlobals::isDailyBonusActive) << "over a tutorial";
  MenuGlobals::isTutorialProfileActive = false;
  w->Seconds(1.5);
  EXPECT_EQ(MenuGlobals::isDailyBonusActive, GetParam().opens);
  if (!GetParam().opens) return;
  // Closed by the player, it stays closed for the rest of this menu visit.
  MenuGlobals::UnblockButtons();
  fc().OnDailyBonusCloseClicked();
  w->Seconds(2);
  EXPECT_FALSE(MenuGlobals::isDailyBonusActive);
}

INSTANTIATE_TEST_SUITE_P(FreeCashScreen, DailyBonusAutoOpen,
                         testing::Values(AutoOpenCase{"ADayIsReady", -1, true},
                                         AutoOpenCase{"TheNextDayIsNotReady", 5, false}),
                         [](const testing::TestParamInfo<AutoOpenCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ls
