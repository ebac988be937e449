// The nine menu tutorials: when each is due, the order in which a moment offers them, that
// each shows once and never again after a restart, that the mask never stays up without its
// bubble, and what the action button does.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "bike/motor_manager.h"
#include "career/mission_manager.h"
#include "engine/ui/sprite.h"
#include "menus/garage/menu_garage_manager.h"
#include "menus/tutorials/tutorial_world.h"
#include "rewards/ad_facades.h"

namespace ls {
namespace {

using test::MenuWorld;
using test::TutorialWorld;

// Every tutorial except None, the value for nothing showing. The suites below loop over this list,
// so a new tutorial is tested by them only once it is added here.
constexpr MenuTutorial kAll[] = {MenuTutorial::PowerUpgradeOnMission, MenuTutorial::ImpossibleMission,
                                 MenuTutorial::Career,   MenuTutorial::StarterKit,
                                 MenuTutorial::CashProm, MenuTutorial::GoldProm,
                                 MenuTutorial::BikeProm, MenuTutorial::Profile,
                                 MenuTutorial::Cloud};

// Readable names for test titles and failure messages. The array is indexed by the enum's value,
// so its order must follow the enum; a value added there without a name here would read past the
// end.
std::string Name(MenuTutorial t) {
  static const char* kNames[] = {"None",     "PowerUpgradeOnMission", "ImpossibleMission", "Career", "StarterKit",
                                 "CashProm", "GoldProm",              "BikeProm",          "Profile", "Cloud"};
  return kNames[static_cast<size_t>(t)];
}

// Puts the selected mission into a given state. The indices are set first because
// GetSelectedMission resolves through them. Call it once the world is built, as the tests here do.
void SelectedMissionIs(MissionState state) {
  MissionManager& missions = MissionManager::Instance();
  missions.selectedWorldIndex = 0;
  missions.selectedMissionIndex = 3;
  missions.GetSelectedMission().missionState = state;
}

// ---------------------------------------------------------------------------------------
// Conditions

struct DueCase {
  // Becomes part of the test's name, so it must be unique in the table and made of letters and
  // digits only.
  const char* name;
  MenuTutorial tutorial;
  // Run inside the test once the world stands. The table itself is built earlier, when tests are
  // registered, so the missions must be touched in here and not while a row is being written.
  std::function<void()> setup;
  bool due;
};

class TutorialCondition : public testing::TestWithParam<DueCase> {};

TEST_P(TutorialCondition, IsDueExactlyWhenItsMomentHasCome) {
  MenuWorld w(/*touchStart=*/false);
  GetParam().setup();
  EXPECT_EQ(MenuTutorialManager::IsDue(GetParam().tutorial), GetParam().due);
  // Seen once is seen for good, whatever else holds.
  *MenuTutorialManager::SeenFlag(GetParam().tutorial) = true;
  EXPECT_FALSE(MenuTutorialManager::IsDue(GetParam().tutorial));
}

using P = PlayerStats;
// The rows mostly come in pairs on either side of a limit, or break one condition while the others
// hold, so a failing row names the rule that moved.
INSTANTIATE_TEST_SUITE_P(
    Table, TutorialCondition,
    testing::Values(
        DueCase{"PowerUpgradeNormalMission", MenuTutorial::PowerUpgradeOnMission,
                [] { SelectedMissionIs(MissionState::ReadyNormal); }, true},
        DueCase{"PowerUpgradeLockedMission", MenuTutorial::PowerUpgradeOnMission,
                [] { SelectedMissionIs(MissionState::LockedNormal); }, false},
        DueCase{"PowerUpgradeHardMission", MenuTutorial::PowerUpgradeOnMission,
                [] { SelectedMissionIs(MissionState::ReadyHard); }, false},
        DueCase{"ImpossibleHardMission", MenuTutorial::ImpossibleMission,
                [] { SelectedMissionIs(MissionState::ReadyHard); }, true},
        DueCase{"ImpossibleLockedHardMission", MenuTutorial::ImpossibleMission,
                [] { SelectedMissionIs(MissionState::LockedHard); }, true},
        DueCase{"ImpossibleNormalMission", MenuTutorial::ImpossibleMission,
                [] { SelectedMissionIs(MissionState::ReadyNormal); }, false},
        DueCase{"CareerAfterFirstRide", MenuTutorial::Career, [] { P::lifetimePlayCount = 1; }, true},
        DueCase{"CareerBeforeAnyRide", MenuTutorial::Career, [] { P::lifetimePlayCount = 0; }, false},
        DueCase{"CareerHelpAlreadyOpened", MenuTutorial::Career,
                [] {
                  P::lifetimePlayCount = 3;
                  // Three rides would be enough, as one already is, so the opened help menu is the
                  // only reason left for not being due.
                  P::everOpenedCareerHelpMenu = true;
                },
                false},
        DueCase{"StarterKitFiveRides", MenuTutorial::StarterKit,
                [] {
                  P::lifetimePlayCount = 5;
                  Globals::starterKitAvailable = true;
                },
                true},
        DueCase{"StarterKitFourRides", MenuTutorial::StarterKit,
                [] {
                  // One ride below the limit with the offer on sale: 5 is due, 4 is not.
                  P::lifetimePlayCount = 4;
                  Globals::starterKitAvailable = true;
                },
                false},
        DueCase{"StarterKitNotOnSale", MenuTutorial::StarterKit, [] { P::lifetimePlayCount = 50; }, false},
        DueCase{"CashProm36Rides", MenuTutorial::CashProm,
                [] {
                  // The first count that is due; the next row, with 35, is not.
                  P::lifetimePlayCount = 36;
                  Globals::cashPromAvailable = true;
                },
                true},
        DueCase{"CashProm35Rides", MenuTutorial::CashProm,
                [] {
                  P::lifetimePlayCount = 35;
                  Globals::cashPromAvailable = true;
                },
                false},
        DueCase{"GoldPromSecondWorldMissionTwoDone", MenuTutorial::GoldProm,
                [] {
                  Globals::goldPromAvailable = true;
                  // Indices count from zero, so [1][1] is the second mission of the second world.
                  MissionManager::Instance().missionList[1][1].missionState = MissionState::Completed;
                },
                true},
        DueCase{"GoldPromSecondWorldMissionTwoOpen", MenuTutorial::GoldProm,
                [] {
                  Globals::goldPromAvailable = true;
                  // Being open to play is not enough; the mission has to be completed.
                  MissionManager::Instance().missionList[1][1].missionState = MissionState::ReadyNormal;
                },
                false},
        DueCase{"BikeProm36RidesOnBigBikes", MenuTutorial::BikeProm,
                [] {
                  P::lifetimePlayCountAboveNomadTourer = 36;
                  Globals::bikePromAvailable = true;
                },
                true},
        DueCase{"BikeProm35RidesOnBigBikes", MenuTutorial::BikeProm,
                [] {
                  // Ninety rides in all, yet not due: only the separate counter for the bigger
                  // bikes decides, and it stands one short of 36.
                  P::lifetimePlayCount = 90;
                  P::lifetimePlayCountAboveNomadTourer = 35;
                  Globals::bikePromAvailable = true;
                },
                false},
        DueCase{"ProfileFiveRides", MenuTutorial::Profile, [] { P::lifetimePlayCount = 5; }, true},
        DueCase{"ProfileFourRides", MenuTutorial::Profile, [] { P::lifetimePlayCount = 4; }, false},
        DueCase{"ProfileAlreadyOpened", MenuTutorial::Profile,
                [] {
                  P::lifetimePlayCount = 9;
                  // Nine rides are past the limit of five, so it is the earlier visit to the
                  // profile that rules the tutorial out.
                  P::everOpenedProfileMenu = true;
                },
                false},
        DueCase{"Cloud13Rides", MenuTutorial::Cloud,
                [] {
                  P::lifetimePlayCount = 13;
                  // The cloud tutorial needs a game service as well as the rides; the last row has
                  // 20 rides but no service and is not due.
                  TPGameServicesManager::serviceAttached = true;
                },
                true},
        DueCase{"Cloud12Rides", MenuTutorial::Cloud,
                [] {
                  P::lifetimePlayCount = 12;
                  TPGameServicesManager::serviceAttached = true;
                },
                false},
        DueCase{"CloudAlreadySaved", MenuTutorial::Cloud,
                [] {
                  P::lifetimePlayCount = 20;
                  // Rides and service both suffice here, so the earlier save alone must hold the
                  // tutorial back.
                  P::everSavedToCloud = true;
                  TPGameServicesManager::serviceAttached = true;
                },
                false},
        DueCase{"CloudWithoutAGameService", MenuTutorial::Cloud, [] { P::lifetimePlayCount = 20; }, false}),
    [](const testing::TestParamInfo<DueCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Each shows once, saved at once, and never again after a restart

class EveryTutorial : public testing::TestWithParam<MenuTutorial> {};

// Runs the whole life of one tutorial over two launches. Two flags are involved: Flag says it is
// up now, SeenFlag that it has been shown, and only the second may survive the restart.
TEST_P(EveryTutorial, ShowsWithMaskAndBubbleOnceAndNotAfterARestart) {
  const MenuTutorial t = GetParam();
  std::unique_ptr<engine::KeyValueStore> profile;
  {
    TutorialWorld w;
    w.Seconds(0.5);
    ASSERT_TRUE(w.tutorials().IsBuilt(t)) << Name(t);
    ASSERT_TRUE(w.tutorials().ShowTutorial(t)) << Name(t);
    // Time for the mask to darken and the bubble to pop up, both of which are checked next.
    w.Seconds(0.6);
    EXPECT_TRUE(*MenuTutorialManager::Flag(t));
    EXPECT_TRUE(w.MaskDarkens());
    EXPECT_TRUE(w.BubbleShown(t));
    EXPECT_EQ(w.tutorials().ActiveTutorial(), t);
    // While it shows no other can join it.
    for (MenuTutorial other : kAll)
      if (other != t) EXPECT_FALSE(w.tutorials().ShowTutorial(other)) << Name(other);
    // The spotlight sits on the widget it explains.
    ui::Widget* target = w.tutorials().FindTarget(t);
    ASSERT_NE(target, nullptr);
    // The centre of the target has to lie in the hole cut into the mask; a hole left at some other
    // widget's place would fail here.
    EXPECT_TRUE(w.tutorials().imgTutorialMaskObj->IsInHole(target->screenBounds().center()));
    // Already set while the tutorial is still up, not when it is closed. That is why closing the
    // app at this point still counts as having seen it.
    EXPECT_TRUE(*MenuTutorialManager::SeenFlag(t));
    // The app is closed with the tutorial up: what was flushed is what the next launch reads.
    profile = w.Close();
  }
  TutorialWorld w(std::move(profile));
  EXPECT_TRUE(*MenuTutorialManager::SeenFlag(t)) << Name(t);
  EXPECT_FALSE(*MenuTutorialManager::Flag(t));
  EXPECT_FALSE(MenuTutorialManager::IsDue(t));
  // ShowTutorial itself has to refuse, not just IsDue, since code may call it directly without
  // asking first.
  EXPECT_FALSE(w.tutorials().ShowTutorial(t));
  EXPECT_FALSE(w.tutorials().IsMaskShown());
}

// Closed by each of the player's ways, the mask goes with its bubble and the menu answers.
enum class CloseWay { Later, BackKey, Action, TapInSpotlight };
struct CloseCase {
  MenuTutorial tutorial;
  CloseWay way;
};

class MaskAndBubble : public testing::TestWithParam<CloseCase> {};

TEST_P(MaskAndBubble, TheMaskNeverStaysWithoutItsBubble) {
  const auto [t, way] = GetParam();
  PlayerStats::totalCash = 100000;
  TutorialWorld w;
  w.Seconds(0.5);
  ASSERT_TRUE(w.tutorials().ShowTutorial(t));
  // The helper steps the second itself, so this is also the wait for the bubble. It counts a frame
  // only after more than 40 bare ones in a row, which leaves the bubble its moment to pop up.
  EXPECT_EQ(w.FramesOfMaskWithoutBubble(1.0), 0);
  ASSERT_TRUE(w.BubbleShown(t));
  switch (way) {
    case CloseWay::Later: {
      engine::Transform* later = w.bubble(t)->transform().Find("btnTutorialLater");
      ASSERT_NE(later, nullptr);
      ASSERT_TRUE(w.Tap(later->gameObject()));
      break;
    }
    case CloseWay::BackKey: w.BackKey(); break;
    case CloseWay::Action:
      ASSERT_TRUE(w.Tap(*w.tutorials().actionButtons[static_cast<size_t>(t)]));
      break;
    case CloseWay::TapInSpotlight: {
      ui::UiRoot* root = ui::UiRoot::Of(w.menu().gameObject());
      const glm::vec2 at = w.tutorials().FindTarget(t)->screenBounds().center();
      engine::GameObject* hit = root->HitTest(at);
      // Even inside the hole the mask panel lies on top and takes the tap, so the spotlit widget
      // is not pressed directly. Were the widget on top, the tap would reach it behind the
      // tutorial's back.
      ASSERT_EQ(hit, w.tutorials().panelTutorialMask) << "the spotlit widget is under " << (hit ? hit->name : "nothing");
      // Down and up with the same pointer at the same point make one tap.
      root->PointerDown(1, at);
      root->PointerUp(1, at);
      break;
    }
  }
  // The tutorial must count as closed before the mask has had its 1.2 seconds to recede; the flag
  // does not wait for the fade.
  EXPECT_FALSE(*MenuTutorialManager::Flag(t));
  EXPECT_EQ(w.FramesOfMaskWithoutBubble(1.2), 0);
  EXPECT_FALSE(w.tutorials().IsMaskShown());
  EXPECT_FALSE(w.AnyBubbleShown());
  // The menu has to take presses again, or the player would be left on a screen that looks normal
  // and does not answer.
  EXPECT_TRUE(MenuGlobals::IsButtonsReady());
}

// Pairs every tutorial with every way of closing it: 9 times 4 is 36, less the one pair that does
// not exist, so 35 cases.
std::vector<CloseCase> AllCloseCases() {
  std::vector<CloseCase> cases;
  for (MenuTutorial t : kAll)
    for (CloseWay way : {CloseWay::Later, CloseWay::BackKey, CloseWay::Action, CloseWay::TapInSpotlight})
      if (way != CloseWay::Later || t != MenuTutorial::ImpossibleMission)  // its only button is its action
        cases.push_back({t, way});
  return cases;
}
// Joins both parts into one title, such as CareerBackKey, which stays unique because each pair
// occurs once.
std::string CloseCaseName(const testing::TestParamInfo<CloseCase>& info) {
  static const char* kWays[] = {"Later", "BackKey", "Action", "TapInSpotlight"};
  return Name(info.param.tutorial) + kWays[static_cast<int>(info.param.way)];
}
INSTANTIATE_TEST_SUITE_P(Table, MaskAndBubble, testing::ValuesIn(AllCloseCases()), CloseCaseName);

INSTANTIATE_TEST_SUITE_P(Table, EveryTutorial, testing::ValuesIn(kAll),
                         [](const testing::TestParamInfo<MenuTutorial>& info) { return Name(info.param); });

TEST(MaskAndBubble, ATutorialWhoseWidgetIsNotOnScreenNeverDimsTheMenu) {
  MenuWorld w(/*touchStart=*/false);
  MenuTutorialManager& tutorials = MenuTutorialManager::Instance();
  // Only the profile button is built today; the others point at widgets still to come.
  for (MenuTutorial t : kAll) {
    if (t == MenuTutorial::Profile) continue;
    EXPECT_FALSE(tutorials.ShowTutorial(t)) << Name(t);
    // A refused tutorial must not be used up: it stays unseen, so it can still show once its
    // widget is there.
    EXPECT_FALSE(*MenuTutorialManager::SeenFlag(t)) << Name(t);
  }
  EXPECT_FALSE(tutorials.IsMaskShown());
}

TEST(MaskAndBubble, LeavingTheMenuWithATutorialUpLeavesNothingBehind) {
  PlayerStats::lifetimePlayCount = 5;
  TutorialWorld w;
  w.Seconds(0.5);
  ASSERT_TRUE(w.tutorials().ShowTutorialProfile());
  w.ReloadMenu();
  w.Seconds(0.5);
  // This flag is a static of MenuGlobals and not part of the scene, so tearing the menu down does
  // not reset it by itself. Left set, it would claim a tutorial that no longer has a bubble.
  EXPECT_FALSE(MenuGlobals::isTutorialProfileActive);
  EXPECT_FALSE(MenuTutorialManager::Instance().IsMaskShown());
  EXPECT_EQ(MenuTutorialManager::Instance().ActiveTutorial(), MenuTutorial::None);
}

// ---------------------------------------------------------------------------------------
// Order: each moment offers the first tutorial that is due, one per launch

// A returning player with the start screen's tutorials due sees them one launch after the
// other, in order, each once. The store's offers run only when the store says so (it has no
// product data here), so the profile's and the cloud's come in turn.
TEST(TutorialOrder, StartScreenOffersOnePerLaunchInOrder) {
  // Forty rides are past both limits that matter here, 5 for the profile and 13 for the cloud.
  auto profile = MenuWorld::SavedProfile([] { PlayerStats::lifetimePlayCount = 40; });
  std::vector<MenuTutorial> seen;
  // Four launches for two tutorials: the last two must show nothing, which proves that neither
  // comes back.
  for (int launch = 0; launch < 4; ++launch) {
    // The profile moves into the world and comes back from Close at the end of each round, so each
    // launch reads what the one before it saved. The start screen is kept, since touching it is
    // the moment under test.
    TutorialWorld w(std::move(profile), /*leaveStartScreen=*/false);
    TPGameServicesManager::serviceAttached = true;
    ASSERT_TRUE(w.Tap(*w.menu().btnTouchToStart));
    w.Seconds(1.5);
    const MenuTutorial shown = w.tutorials().ActiveTutorial();
    if (shown != MenuTutorial::None) {
      seen.push_back(shown);
      // Closes the tutorial as a player would, so the next launch does not start from one that was
      // cut off.
      w.BackKey();
      w.Seconds(0.6);
    }
    profile = w.Close();
  }
  EXPECT_EQ(seen, (std::vector<MenuTutorial>{MenuTutorial::Profile, MenuTutorial::Cloud}));
}

TEST(TutorialOrder, TheActionButtonServesTheFirstActiveTutorialInItsOrder) {
  // The career's opening offers the career tutorial before the impossible mission's.
  TutorialWorld w;
  PlayerStats::lifetimePlayCount = 2;
  // With two rides and a hard mission ready, the career and the impossible mission tutorials are
  // both due, so what shows first is a matter of order alone.
  SelectedMissionIs(MissionState::ReadyHard);
  ASSERT_TRUE(w.tutorials().OfferOnCareerOpening());
  w.Seconds(1);
  EXPECT_EQ(w.tutorials().ActiveTutorial(), MenuTutorial::Career);
  w.BackKey();
  w.Seconds(0.6);
  // The same moment is offered again. The career tutorial has been seen by now, so the next one
  // due takes its place.
  ASSERT_TRUE(w.tutorials().OfferOnCareerOpening());
  w.Seconds(1);
  EXPECT_EQ(w.tutorials().ActiveTutorial(), MenuTutorial::ImpossibleMission);
  w.BackKey();
  w.Seconds(0.6);
  // Both have been seen, so nothing is left to offer and the call says so.
  EXPECT_FALSE(w.tutorials().OfferOnCareerOpening());
}

// ---------------------------------------------------------------------------------------
// Offers of the store

TEST(OfferTutorial, AnOfferThatRanOutIsMarkedWithoutShowing) {
  TutorialWorld w;
  // Ten rides make the profile tutorial due as well, so the mask staying away also shows that it
  // does not step in within this second.
  PlayerStats::lifetimePlayCount = 10;
  // An offer still flagged as available with no time left, as when it runs out just before its
  // tutorial would show.
  PlayerStats::starterKitTime = 0;
  Globals::starterKitAvailable = true;
  // True says only that an offer was taken up. Whether anything appears is settled in the time
  // stepped afterwards.
  ASSERT_TRUE(w.tutorials().OfferAfterStartScreen());
  w.Seconds(1);
  EXPECT_TRUE(PlayerStats::everShownTutorialStarterKit);
  EXPECT_FALSE(w.tutorials().IsMaskShown());
}

TEST(OfferTutorial, AnOfferWhoseButtonNeverComesIsTriedAgainLater) {
  TutorialWorld w;
  PlayerStats::lifetimePlayCount = 10;
  Globals::starterKitAvailable = true;
  w.engine.Find("btnStarterKit")->SetActive(false);  // the store has not slid it in
  ASSERT_TRUE(w.tutorials().OfferAfterStartScreen());
  // Long enough for the wait for the button to be given up.
  w.Seconds(12);
  // Unlike the offer that ran out, this one stays unmarked, so its tutorial can still come when
  // the button does.
  EXPECT_FALSE(PlayerStats::everShownTutorialStarterKit);
  EXPECT_FALSE(w.tutorials().IsMaskShown());
  // The wait must let go of the menu when it ends without a tutorial, or the buttons would stay
  // locked.
  EXPECT_TRUE(MenuGlobals::IsButtonsReady());
}

// ---------------------------------------------------------------------------------------
// The action button

TEST(TutorialAction, EachActionDoesWhatItsBubbleSays) {
  struct Case {
    MenuTutorial tutorial;
    // Tells whether the action had its effect. The impossible mission's has none to look for
    // beyond closing, so it returns true and the mask check below does the work. The power upgrade
    // has a test of its own.
    std::function<bool(TutorialWorld&)> done;
  };
  const Case cases[] = {
      {MenuTutorial::Profile, [](TutorialWorld&) { return MenuGlobals::isProfileActive; }},
      {MenuTutorial::Cloud, [](TutorialWorld&) { return MenuGlobals::isSettingsActive; }},
      {MenuTutorial::Career, [](TutorialWorld& w) { return w.presses["btnCareerHelp"] == 1; }},
      {MenuTutorial::StarterKit, [](TutorialWorld& w) { return w.presses["btnStarterKit"] == 1; }},
      {MenuTutorial::CashProm, [](TutorialWorld& w) { return w.presses["btnCashProm"] == 1; }},
      {MenuTutorial::GoldProm, [](TutorialWorld& w) { return w.presses["btnGoldProm"] == 1; }},
      {MenuTutorial::BikeProm, [](TutorialWorld& w) { return w.presses["btnBikeProm"] == 1; }},
      {MenuTutorial::ImpossibleMission, [](TutorialWorld&) { return true; }},
  };
  for (const Case& c : cases) {
    // A new world for each case, so presses start from zero and no panel opened by the case before
    // is still up.
    TutorialWorld w;
    w.Seconds(0.5);
    ASSERT_TRUE(w.tutorials().ShowTutorial(c.tutorial)) << Name(c.tutorial);
    w.Seconds(0.6);
    // Called without naming a tutorial: the manager has to find out for itself which one is
    // active.
    w.tutorials().ApplyTutorialClicked();
    w.Seconds(1);
    // The press counts are compared with exactly 1, so an action that pressed its button twice
    // would fail too.
    EXPECT_TRUE(c.done(w)) << Name(c.tutorial);
    EXPECT_FALSE(w.tutorials().IsMaskShown()) << Name(c.tutorial);
  }
}

TEST(TutorialAction, PowerUpgradeBuysOneStepWhenCashSuffices) {
  TutorialWorld w;
  MotorManager& motors = MotorManager::Instance();
  // A reference to the selected bike itself, not a copy, so the step bought by the tutorial shows
  // up in it.
  MotorProperties& bike = *motors.motorProperties[static_cast<size_t>(GameStateManager::selectedMotorIndex)];
  bike.isOwned = true;
  // Starting from zero leaves room for a step, and the check for exactly 1 rules out buying
  // several with the ample cash.
  bike.powerUpgradeCur = 0;
  PlayerStats::totalCash = 100000;
  w.Seconds(0.5);
  ASSERT_TRUE(w.tutorials().ShowTutorialPowerUpgradeOnMission());
  w.Seconds(0.6);
  w.tutorials().ApplyTutorialClicked();
  w.Seconds(1);
  EXPECT_EQ(bike.powerUpgradeCur, 1);
  // Only that something was paid is checked, so a change of the upgrade's price does not break the
  // test.
  EXPECT_LT(PlayerStats::totalCash, 100000);
  EXPECT_FALSE(w.tutorials().IsMaskShown());
}

}  // namespace
}  // namespace ls
