/*
 * Checks the career missions from the written table to the result of a ride. The manager holds two
 * worlds of missions and a selected world and index; bike power moves a mission between easy,
 * normal and hard, while completing or skipping the selected one opens its successor. Mission
 * itself decides objectives, stars, cash and gold, and the manager adds selection, unlocking and
 * descriptions. Player stats, game state, globals and localization are static and outlive a test,
 * so they have to be put back to defaults around the tests that change them.
 */
#include <gtest/gtest.h>

#include "bike/motor_manager.h"
#include "career/mission_manager.h"
#include "career/mission_table.h"
#include "core/records.h"
#include "engine/core/engine.h"
#include "localization/localization.h"

namespace ls {
namespace {

// gtest builds a new fixture for every test, and the engine member exists before SetUp asks for
// the manager. The manager pointer is borrowed and is never deleted here.
class MissionFixture : public testing::Test {
 protected:
  // Defaults are restored before the manager is fetched, so leftovers from an earlier test cannot
  // colour what it reads.
  void SetUp() override {
    PlayerStats::ResetToDefaults();
    GameStateManager::ResetToDefaults();
    Globals::ResetToDefaults();
    manager = &MissionManager::Instance();
  }
  void TearDown() override { PlayerStats::ResetToDefaults(); }
  // World first, then index. Nothing is checked here: world 0 takes 0 to 41 and world 1 takes 0 to
  // 35.
  Mission& At(int w, int i) { return manager->missionList[static_cast<size_t>(w)][static_cast<size_t>(i)]; }
  // Writes the states directly, bypassing ApplyCompletion, so no gold is paid and no following
  // mission is unlocked.
  void CompleteWorld(int w) {
    for (Mission& m : manager->missionList[static_cast<size_t>(w)]) m.missionState = MissionState::Completed;
  }

  engine::Engine engine{1};
  MissionManager* manager = nullptr;
};

TEST_F(MissionFixture, TableIsBuiltAsWritten) {
  ASSERT_EQ(manager->missionList.size(), 2u);
  EXPECT_EQ(manager->missionList[0].size(), 42u);
  EXPECT_EQ(manager->missionList[1].size(), 36u);

  const Mission& first = At(0, 0);
  EXPECT_EQ(first.missionType, MissionType::Finish_in_Time);
  EXPECT_EQ(first.location, Location::City);
  EXPECT_EQ(first.timeOfDay, TimeOfDay::Noon);
  EXPECT_EQ(first.difficultyMode, DifficultyMode::OneWay);
  EXPECT_EQ(first.totalDistanceInKm, 3);
  EXPECT_EQ(first.totalDistanceInMeters, 3000.f);
  EXPECT_EQ(first.cpCount, 2);
  EXPECT_EQ(first.cpTimeIncrement, 30);
  EXPECT_EQ(first.duration, 40);
  EXPECT_EQ(first.timeForGold, 20);
  EXPECT_EQ(first.goldReward, 1);
  EXPECT_EQ(first.cashReward, 500);
  EXPECT_EQ(first.missionDifficulty, 15.f);
  // Two checkpoints cut the 3000 m into three equal legs, so they stand at 1000 and 2000 m and the
  // finish itself is not counted as one.
  EXPECT_EQ(first.CheckpointDistance(1), 1000.f);
  EXPECT_EQ(first.CheckpointDistance(2), 2000.f);

  const Mission& last = At(1, 35);
  EXPECT_EQ(last.missionType, MissionType::Finish_in_Time);
  EXPECT_EQ(last.location, Location::City);
  EXPECT_EQ(last.totalDistanceInKm, 31);
  EXPECT_EQ(last.cpCount, 6);
  EXPECT_EQ(last.duration, 40);
  EXPECT_EQ(last.timeForGold, 25);
  EXPECT_EQ(last.goldReward, 100);
  EXPECT_EQ(last.cashReward, 150000);
  EXPECT_EQ(last.missionDifficulty, 320.f);

  const Mission& combo = At(0, 29);
  EXPECT_EQ(combo.missionType, MissionType::Y_MaxCombo_in_X_Secs);
  EXPECT_EQ(combo.targetCount, 30);
  EXPECT_EQ(combo.duration, 70);
  EXPECT_EQ(At(1, 13).cpTimeIncrement, 100);
  EXPECT_EQ(At(1, 22).difficultyMode, DifficultyMode::TwoWay);

  // Rows are in play order with no gaps.
  int expected[2] = {0, 0};
  // Each world has its own counter, so rows of the two worlds could be interleaved, but within a
  // world the indices must run 0, 1, 2 and so on. A skipped or repeated index fails at once and
  // shifts the comparisons after it.
  for (const MissionRow& row : MissionTable()) EXPECT_EQ(row.index, expected[row.world]++);
}

TEST_F(MissionFixture, FreshCatalogueOpensOnlyTheFirstMission) {
  for (size_t w = 0; w < 2; ++w)
    for (size_t i = 0; i < manager->missionList[w].size(); ++i)
      EXPECT_EQ(manager->missionList[w][i].missionState,
                w == 0 && i == 0 ? MissionState::ReadyEasy : MissionState::LockedHard);
  // The selection starts on the first mission, which is a Finish_in_Time one; index 4 is the
  // overtaking mission meant here.
  EXPECT_TRUE(manager->IsSelectedMissionFirstOvertakeMission() == false);
  manager->selectedMissionIndex = 4;
  EXPECT_TRUE(manager->IsSelectedMissionFirstOvertakeMission());
  EXPECT_EQ(manager->GetSelectedMission().missionType, MissionType::Y_Overtakes_in_X_Secs);
  // A selection outside the table reads as the nearest mission instead of past the list.
  manager->selectedWorldIndex = 5;
  // World 5 is pulled back to 1 and index -3 up to 0. Below, 99 comes down to 35, and as that is
  // the final mission, its next one is itself.
  manager->selectedMissionIndex = -3;
  EXPECT_EQ(&manager->GetSelectedMission(), &At(1, 0));
  manager->selectedMissionIndex = 99;
  EXPECT_EQ(&manager->GetNextMission(), &At(1, 35));
}

// The expected answer of every predicate for one state. Locked and ready states carry exactly one
// of the three difficulties; the two completed states carry none, so code that asks for a
// difficulty must allow for all three being false.
struct StateCase {
  MissionState state;
  bool completed, locked, ready, easy, normal, hard;
};
class MissionStatePredicates : public testing::TestWithParam<StateCase> {};
TEST_P(MissionStatePredicates, FollowTheStateName) {
  Mission m;
  m.missionState = GetParam().state;
  EXPECT_EQ(m.IsCompleted(), GetParam().completed);
  EXPECT_EQ(m.IsLocked(), GetParam().locked);
  EXPECT_EQ(m.IsReady(), GetParam().ready);
  EXPECT_EQ(m.IsEasy(), GetParam().easy);
  EXPECT_EQ(m.IsNormal(), GetParam().normal);
  EXPECT_EQ(m.IsHard(), GetParam().hard);
}
INSTANTIATE_TEST_SUITE_P(
    AllStates, MissionStatePredicates,
    testing::Values(StateCase{MissionState::LockedEasy, false, true, false, true, false, false},
                    StateCase{MissionState::LockedNormal, false, true, false, false, true, false},
                    StateCase{MissionState::LockedHard, false, true, false, false, false, true},
                    StateCase{MissionState::Completed, true, false, false, false, false, false},
                    StateCase{MissionState::CompletedWithStar, true, false, false, false, false, false},
                    StateCase{MissionState::ReadyEasy, false, false, true, true, false, false},
                    StateCase{MissionState::ReadyNormal, false, false, true, false, true, false},
                    StateCase{MissionState::ReadyHard, false, false, true, false, false, true}));

// One payout: the table's reward, whether the mission was completed before, whether double cash is
// owned, and the amount due.
struct CashCase {
  int32_t cashReward;
  bool completed;
  bool doubleCash;
  int32_t expected;
};
class CashReward : public testing::TestWithParam<CashCase> {};
// A replay pays a twentieth, held between 50 and 1000, and doubling comes last. For 500 the
// twentieth is 25, raised to 50 and doubled to 100; for 150000 it is 7500, cut to 1000 and doubled
// to 2000. Doubling before the bounds would give 50 and 1000 instead.
TEST_P(CashReward, PaysInFullOnceThenATwentiethWithinBounds) {
  PlayerStats::hasPermanentDoubleCash = GetParam().doubleCash;
  Mission m;
  m.cashReward = GetParam().cashReward;
  m.missionState = GetParam().completed ? MissionState::Completed : MissionState::ReadyEasy;
  EXPECT_EQ(m.GetCashReward(), GetParam().expected);
  // This suite does not use MissionFixture, so it must clear the static flag itself or later tests
  // would be paid double.
  PlayerStats::hasPermanentDoubleCash = false;
}
INSTANTIATE_TEST_SUITE_P(Table, CashReward,
                         testing::Values(CashCase{500, false, false, 500}, CashCase{500, false, true, 1000},
                                         CashCase{500, true, false, 50}, CashCase{500, true, true, 100},
                                         CashCase{150000, true, false, 1000}, CashCase{150000, true, true, 2000},
                                         CashCase{10000, true, false, 500}, CashCase{1000, true, false, 50},
                                         CashCase{1020, true, false, 51}));

// A mission's difficulty rating with the bike power advised for it and the lower power that it
// needs.
struct PowerCase {
  float difficulty;
  int32_t recommended;
  int32_t needed;
};
class DifficultyPowers : public testing::TestWithParam<PowerCase> {};
// Results are multiples of five. For 140 the needed value is 126, which goes up to 130; if float
// error turned it into 125 first, it would already be a multiple and stay there. Very low ratings
// can give a needed power of zero or less, as 5 gives -5, so callers must not assume a positive
// number.
TEST_P(DifficultyPowers, RoundUpToFives) {
  EXPECT_EQ(MissionManager::GetRecommendedPowerFromDifficulty(GetParam().difficulty), GetParam().recommended);
  EXPECT_EQ(MissionManager::GetNeededPowerFromDifficulty(GetParam().difficulty), GetParam().needed);
}
// 140 and 210 land exactly on whole numbers (126, 189) that truncation must not drop below.
INSTANTIATE_TEST_SUITE_P(Ratings, DifficultyPowers,
                         testing::Values(PowerCase{15, 20, 5}, PowerCase{100, 105, 90}, PowerCase{101, 110, 90},
                                         PowerCase{230, 245, 210}, PowerCase{320, 340, 290},
                                         PowerCase{140, 150, 130}, PowerCase{210, 220, 190},
                                         PowerCase{5, 10, -5}, PowerCase{7, 15, -0}));

// Both limits are inclusive: 105 and above is easy, 90 to 104 is normal, and anything below 90 is
// hard. Strength changes the difficulty half of a state, so a locked mission stays locked even at
// 200, and completed ones are left alone.
TEST_F(MissionFixture, BandsMoveOnlyWithinAvailability) {
  Mission m;
  m.missionDifficulty = 100;  // recommended 105, needed 90
  struct Step {
    MissionState from;
    float strength;
    MissionState to;
  };
  for (Step s : {Step{MissionState::ReadyHard, 105, MissionState::ReadyEasy},
                 Step{MissionState::ReadyEasy, 104, MissionState::ReadyNormal},
                 Step{MissionState::ReadyEasy, 90, MissionState::ReadyNormal},
                 Step{MissionState::ReadyNormal, 89, MissionState::ReadyHard},
                 Step{MissionState::LockedHard, 200, MissionState::LockedEasy},
                 Step{MissionState::LockedEasy, 95, MissionState::LockedNormal},
                 Step{MissionState::LockedEasy, 10, MissionState::LockedHard},
                 Step{MissionState::Completed, 10, MissionState::Completed},
                 Step{MissionState::CompletedWithStar, 500, MissionState::CompletedWithStar}}) {
    // The one mission is reused, so its state is set anew before each step and the steps do not
    // depend on their order.
    m.missionState = s.from;
    MissionManager::CalculateDifficultyForMission(s.strength, m);
    EXPECT_EQ(m.missionState, s.to) << static_cast<int>(s.from) << " at " << s.strength;
  }
}

TEST_F(MissionFixture, DifficultiesUseTheChosenBikesUpgradedPower) {
  auto& bikeObject = engine.CreateObject("bike");
  auto& bike = bikeObject.AddComponent<MotorProperties>();
  bike.powerBase = 95;
  // Two upgrades add 10 to the base of 95. The expectations below hold for a strength of exactly
  // 105.
  bike.powerUpgradeCur = 2;  // 105
  // The list is replaced by this single bike, so index 0 must be the selected one.
  MotorManager::Instance().motorProperties = {&bike};
  GameStateManager::selectedMotorIndex = 0;
  // Made ready by hand, as only the first mission starts that way; otherwise the result would be
  // LockedEasy.
  At(0, 1).missionState = MissionState::ReadyHard;
  manager->CalculateDifficulties();
  EXPECT_EQ(At(0, 0).missionState, MissionState::ReadyEasy);   // 15
  EXPECT_EQ(At(0, 1).missionState, MissionState::ReadyEasy);   // 20
  EXPECT_EQ(At(0, 18).missionState, MissionState::LockedEasy);   // 100: recommended 105
  // Just one table row after the easy one: 105 falls short of the recommended 115 but still covers
  // the needed power.
  EXPECT_EQ(At(0, 19).missionState, MissionState::LockedNormal);  // 105: recommended 115
  EXPECT_EQ(At(1, 35).missionState, MissionState::LockedHard);    // 320: needed 290
}

// Index 41 is the end of world 0, so the next mission is the first of world 1. Only the end of
// world 1 counts as the last mission, and there selecting the next changes nothing, so callers
// need no check of their own.
TEST_F(MissionFixture, NextMissionCrossesIntoTheNextWorld) {
  manager->selectedWorldIndex = 0;
  manager->selectedMissionIndex = 41;
  EXPECT_EQ(&manager->GetNextMission(), &At(1, 0));
  EXPECT_FALSE(manager->IsSelectedMissionLastMission());
  manager->selectedMissionIndex = 3;
  EXPECT_EQ(&manager->GetNextMission(), &At(0, 4));
  manager->selectedWorldIndex = 1;
  manager->selectedMissionIndex = 34;
  EXPECT_EQ(&manager->GetNextMission(), &At(1, 35));
  manager->selectedMissionIndex = 35;
  EXPECT_TRUE(manager->IsSelectedMissionLastMission());
  manager->SelectNextMission();  // stays on the last one
  EXPECT_EQ(manager->selectedMissionIndex, 35);
  manager->selectedWorldIndex = 0;
  manager->selectedMissionIndex = 41;
  manager->SelectNextMission();
  EXPECT_EQ(manager->selectedWorldIndex, 1);
  EXPECT_EQ(manager->selectedMissionIndex, 0);
}

// The active indices are computed on demand: changing a state has no effect on them until
// CalculateActiveIndex runs again. They are separate from the selected indices.
TEST_F(MissionFixture, ActiveIndexIsTheFirstReadyMissionOfTheFurthestWorld) {
  manager->CalculateActiveIndex();
  EXPECT_EQ(manager->activeWorldIndex, 0);
  EXPECT_EQ(manager->activeMissionIndex, 0);

  At(0, 0).missionState = MissionState::CompletedWithStar;
  At(0, 1).missionState = MissionState::ReadyNormal;
  manager->CalculateActiveIndex();
  EXPECT_EQ(manager->activeMissionIndex, 1);
  EXPECT_EQ(manager->GetLastAvailableMissionForWorld(0), 1);

  // Nothing ready: the world's last index.
  At(0, 1).missionState = MissionState::LockedHard;
  // The fallback is index 41 although mission 0 is the only completed one, so an active index may
  // point at a locked mission.
  manager->CalculateActiveIndex();
  EXPECT_EQ(manager->activeWorldIndex, 0);
  EXPECT_EQ(manager->activeMissionIndex, 41);

  // World 1 takes over once world 0 is finished and its own second mission is ready; its completed
  // first mission is passed over. World 0, with nothing ready any more, reports its last index.
  CompleteWorld(0);
  At(1, 0).missionState = MissionState::Completed;
  At(1, 1).missionState = MissionState::ReadyHard;
  manager->CalculateActiveIndex();
  EXPECT_EQ(manager->activeWorldIndex, 1);
  EXPECT_EQ(manager->activeMissionIndex, 1);
  EXPECT_EQ(manager->GetLastAvailableMissionForWorld(0), 41);
  EXPECT_FALSE(manager->AreAllMissionsCompleted());
  CompleteWorld(1);
  EXPECT_TRUE(manager->AreAllMissionsCompleted());
}

// The argument says whether the star was earned, and the return value is the gold to pay. Gold
// comes with the step to CompletedWithStar: completing plainly pays 0, the later star pays the
// mission's 1, and repeats pay 0. A plain completion afterwards does not take the star away.
TEST_F(MissionFixture, ResultsKeepTheStarAndPayGoldOnce) {
  Mission& m = At(0, 0);
  EXPECT_EQ(m.ApplyCompletion(false), 0);
  EXPECT_EQ(m.missionState, MissionState::Completed);
  EXPECT_EQ(m.ApplyCompletion(true), 1);
  EXPECT_EQ(m.missionState, MissionState::CompletedWithStar);
  EXPECT_EQ(m.ApplyCompletion(true), 0);
  EXPECT_EQ(m.ApplyCompletion(false), 0);
  EXPECT_EQ(m.missionState, MissionState::CompletedWithStar);
  m.Unlock();  // completed missions are not reopened
  EXPECT_EQ(m.missionState, MissionState::CompletedWithStar);
  // Unlocking always lands on normal here, even from LockedHard; the real difficulty comes from a
  // later comparison with the bike's power.
  At(0, 1).Unlock();
  EXPECT_EQ(At(0, 1).missionState, MissionState::ReadyNormal);
  // The best score is kept, so the lower 200 leaves 500 standing.
  m.RecordScore(500);
  m.RecordScore(200);
  EXPECT_EQ(m.highestScore, 500);
}

// The arguments are success, star and score. Only the mission index is set, as the selection
// already starts in world 0. Success returns the gold due and unlocks the next mission, here
// across the border into world 1.
TEST_F(MissionFixture, RideResultsOpenTheNextMission) {
  manager->selectedMissionIndex = 41;
  At(0, 41).missionState = MissionState::ReadyHard;
  EXPECT_EQ(manager->RecordSelectedMissionResult(true, true, 900), 18);
  EXPECT_EQ(At(0, 41).missionState, MissionState::CompletedWithStar);
  EXPECT_EQ(At(1, 0).missionState, MissionState::ReadyNormal);
  // Replaying without a star must not lower anything: the score of 100 stays behind the 900
  // already recorded.
  EXPECT_EQ(manager->RecordSelectedMissionResult(true, false, 100), 0);  // star kept, no gold
  EXPECT_EQ(At(0, 41).missionState, MissionState::CompletedWithStar);
  EXPECT_EQ(At(0, 41).highestScore, 900);
  // A failure only records the score.
  manager->selectedMissionIndex = 10;
  EXPECT_EQ(manager->RecordSelectedMissionResult(false, false, 50), 0);
  EXPECT_EQ(At(0, 10).missionState, MissionState::LockedHard);
  EXPECT_EQ(At(0, 11).missionState, MissionState::LockedHard);
  // Skipping completes the mission without a star and opens the next one. Its score goes through
  // the same best-of rule, so 30 does not replace 50.
  manager->SkipSelectedMission(30);  // a worse ride than the recorded best
  EXPECT_EQ(At(0, 10).missionState, MissionState::Completed);
  EXPECT_EQ(At(0, 11).missionState, MissionState::ReadyNormal);
  EXPECT_EQ(At(0, 10).highestScore, 50);
  // The last mission has no next one to open.
  manager->selectedWorldIndex = 1;
  manager->selectedMissionIndex = 35;
  EXPECT_EQ(manager->RecordSelectedMissionResult(true, false, 1), 0);
  // The rest of world 1 is still unfinished at this point, so a true answer does not prove that
  // each mission was completed.
  EXPECT_TRUE(manager->AreAllMissionsCompleted());  // decided by the very last mission alone
  EXPECT_TRUE(At(1, 35).IsCompleted());
}

// The arguments are overtakes, combo and metres ridden, and the mission type picks which one
// counts. The huge values in the other places show that they are ignored. Reaching the target
// exactly is enough.
TEST_F(MissionFixture, ObjectivesUseTheRidesCounters) {
  const Mission& finish = At(0, 0);
  EXPECT_FALSE(finish.IsObjectiveReached(0, 0, 2999.f));
  EXPECT_TRUE(finish.IsObjectiveReached(0, 0, 3000.f));
  // EarnsStar takes the seconds left on the clock, not those used; the required 20 is itself
  // sufficient.
  EXPECT_TRUE(finish.EarnsStar(20.f));
  EXPECT_FALSE(finish.EarnsStar(19.99f));
  const Mission& combo = At(0, 15);  // combo of 8
  EXPECT_FALSE(combo.IsObjectiveReached(100, 7, 1e9f));
  EXPECT_TRUE(combo.IsObjectiveReached(0, 8, 0));
  const Mission& overtakes = At(0, 4);  // 10 overtakes
  EXPECT_TRUE(overtakes.IsObjectiveReached(10, 0, 0));
  EXPECT_FALSE(overtakes.IsObjectiveReached(9, 50, 1e9f));
}

// Loads real scenes, so it builds its own engine instead of using the fixture. The manager made in
// the menu carries the player's choice into the ride, and a second manager in the ride scene must
// not replace it.
TEST(MissionManagerLifetime, SelectionSurvivesTheRideSceneLoad) {
  engine::Engine engine(1);
  engine.RegisterScene("menuScene", [](engine::Engine& e) { e.CreateObject("menu"); });
  // A ride scene that authors its own manager: the persistent one must win.
  engine.RegisterScene("gameCityNoon", [](engine::Engine& e) {
    e.CreateObject("scene manager").AddComponent<MissionManager>();
  });
  engine.LoadScene("menuScene");
  MissionManager& menuManager = MissionManager::Instance();
  menuManager.selectedWorldIndex = 1;
  menuManager.selectedMissionIndex = 5;
  engine.LoadScene("gameCityNoon");
  // Checked after a frame as well as the load, so a late takeover by the scene's own manager would
  // show. Its removal must not mark the shared instance as destroyed either.
  engine.Frame(0.02);
  EXPECT_FALSE(MissionManager::IsDestroyed());
  EXPECT_EQ(&MissionManager::Instance(), &menuManager);
  EXPECT_EQ(MissionManager::Instance().selectedWorldIndex, 1);
  EXPECT_EQ(MissionManager::Instance().selectedMissionIndex, 5);

  const Mission& ride = MissionManager::Instance().GetSelectedMission();
  EXPECT_EQ(ride.missionType, MissionType::Y_Overtakes_in_X_Secs);  // world 1 index 5
  EXPECT_EQ(ride.targetCount, 70);
  EXPECT_EQ(ride.duration, 100);
  EXPECT_EQ(ride.timeForGold, 15);
}

// The mission type's name is the text key; %1 takes the seconds and %2 the target. Placeholders
// are numbered, so a translation may use them in either order, as "Pass %2 cars in %1 s" does
// here.
TEST_F(MissionFixture, DescriptionsComeFromTheTextsInForce) {
  auto entry = [](const char* key, const char* text) { return PoEntry{key, text, text, 0}; };
  const PoEntry entries[] = {entry("Y_Overtakes_in_X_Secs", "Pass %2 cars in %1 s"),
                             entry("Y_Distance_in_X_Secs", "Ride %2 km in %1 s"),
                             entry("Y_Distance_in_X_Secs_Miles", "Ride %2 mi in %1 s"),
                             entry("Finish_in_Time", "Reach the finish"),
                             entry("Complete_Early", "Finish with %1 s left")};
  Localization::InstallTable("English", TextTable::FromEntries(entries));
  Localization::SetLanguage("English");
  EXPECT_EQ(MissionManager::GetMissionDescription(At(0, 4)), "Pass 10 cars in 40 s");
  EXPECT_EQ(MissionManager::GetMissionDescription(At(0, 0)), "Reach the finish");
  EXPECT_EQ(MissionManager::GetMissionDescription(At(0, 6)), "Ride 2 km in 50 s");
  // Miles use a separate key ending in _Miles, and the distance is converted to one decimal: 2 km
  // is 1.24 miles and reads 1.2.
  Globals::speedUnit = SpeedUnit::Mph;
  EXPECT_EQ(MissionManager::GetMissionDescription(At(0, 6)), "Ride 1.2 mi in 50 s");
  Globals::speedUnit = SpeedUnit::Kmh;
  // The bonus text has a key of its own, and its %1 is timeForGold, not the mission's duration.
  EXPECT_EQ(MissionManager::GetMissionBonusDescription(At(0, 0)), "Finish with 20 s left");
  Mission odd;
  // A type number without a description yields an empty string, so a bad value shows nothing
  // instead of failing.
  odd.missionType = static_cast<MissionType>(9);
  EXPECT_EQ(MissionManager::GetMissionDescription(odd), "");
  // The fixture does not reset the localization, so the installed table has to be removed here
  // before other tests read texts.
  Localization::ResetToDefaults();
}

}  // namespace
}  // namespace ls
