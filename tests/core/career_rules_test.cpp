// Career rides: checkpoints of Finish_in_Time, the other objectives, the star and time-outs.
#include <gtest/gtest.h>

#include <string>

#include "ride_fixture.h"

namespace ls::test {
namespace {

// Starts a career ride from a hand-built mission, puts the bike or the counters where a rule
// should fire, runs one or a few fixed steps, then reads the ride's state and the log of its
// events. The selected mission and the game mode are shared state that the ride reads as it
// starts, so both are set before it begins. The countdown is ended first, so the steps that follow
// count as riding time.
class CareerRide : public RideTest {
 protected:
  void StartMission(const Mission& mission) {
    MissionManager::Instance().GetSelectedMission() = mission;
    GameStateManager::gameMode = GameMode::Career;
    StartRide();
    EndCountdown();
  }
  static Mission FinishInTime() {
    Mission m;
    m.missionType = MissionType::Finish_in_Time;
    m.duration = 60;
    m.cpCount = 3;
    m.cpTimeIncrement = 10;
    m.totalDistanceInMeters = 6000;
    m.timeForGold = 20;
    return m;
  }
};

// Three checkpoints cut the road into four equal legs: 6000 / (3 + 1) = 1500 m, so the finish
// itself is not in the list.
TEST_F(CareerRide, CheckpointsSplitTheDistanceEvenly) {
  StartMission(FinishInTime());
  ASSERT_EQ(gm->checkPointZList.size(), 3u);
  EXPECT_FLOAT_EQ(gm->checkPointZList[0], 1500);
  EXPECT_FLOAT_EQ(gm->checkPointZList[1], 3000);
  EXPECT_FLOAT_EQ(gm->checkPointZList[2], 4500);
  EXPECT_FLOAT_EQ(gm->timeLeft, 60);
}

// At 3100 m the checkpoints at 1500 and 3000 are both behind the bike and the one at 4500 is not.
// Each step credits one, so the second waits for the next step, and the five further steps add
// nothing.
TEST_F(CareerRide, CheckpointsAreCreditedOnePerStep) {
  StartMission(FinishInTime());
  SetBike(150);
  SetBikeZ(3100);  // past two checkpoints at once
  Steps(1);
  EXPECT_TRUE(gm->checkPointPassedList[0]);
  EXPECT_FALSE(gm->checkPointPassedList[1]);
  EXPECT_NEAR(gm->timeLeft, 60 - kDt + 10, 1e-4);
  EXPECT_EQ(log.checkpoints, std::vector<int32_t>{10});
  Steps(1);
  EXPECT_TRUE(gm->checkPointPassedList[1]);
  EXPECT_FALSE(gm->checkPointPassedList[2]);
  Steps(5);
  EXPECT_EQ(log.checkpoints, (std::vector<int32_t>{10, 10}));
  EXPECT_TRUE(log.closeCalls.empty());
  EXPECT_FALSE(gm->isMissionCompleted);
}

// The limit is inclusive: 20 s left with timeForGold 20 earns the star, 19.5 s does not. All three
// checkpoints are behind the bike at 6000 m too, so a 10 s credit counted before the star is
// decided would turn 19.5 into 29.5 and break that case.
TEST_F(CareerRide, StarNeedsTimeForGoldLeftAtTheFinish) {
  struct Case {
    float timeLeft;
    bool star;
  };
  for (const Case c : {Case{20, true}, Case{19.5f, false}, Case{35, true}}) {
    SCOPED_TRACE(c.timeLeft);
    ResetAllRecords();
    engine::Engine local(3);
    MissionManager::Instance().GetSelectedMission() = FinishInTime();
    GameStateManager::gameMode = GameMode::Career;
    content::RegisterBikes(local);
    local.CreateObject("MotorManager").AddComponent<MotorManager>();
    auto& ride = local.CreateObject("GameManager").AddComponent<GameManager>();
    RideLog localLog;
    localLog.Listen(ride.events);
    ride.isOnFirstCountdown = false;
    ride.motorMover->SetEnabled(false);
    ride.motorMover->transform().SetPosition({1.5f, 0, 6000});
    ride.timeLeft = c.timeLeft;
    // Any time taken off here would drop the first case below 20 and lose its star.
    ride.RideStep(0);  // no time passes in this step
    EXPECT_TRUE(ride.isMissionCompleted);
    EXPECT_EQ(ride.isMissionCompletedWithStar, c.star);
    EXPECT_EQ(ride.timeLeft, -1);
    EXPECT_EQ(localLog.ends, std::vector<RideEnd>{RideEnd::MissionCompleted});
  }
}

struct ObjectiveCase {
  // Becomes part of the test's name, so it must be unique and hold no spaces or dashes.
  const char* name;
  MissionType type;
  int overtakes;
  int combo;
  float z;
  bool done;
};

// CareerRide already brings the test base class, so only the parameter interface is added.
class CareerObjective : public CareerRide, public testing::WithParamInterface<ObjectiveCase> {};

TEST_P(CareerObjective, CompletesWhenTheTargetIsReached) {
  const ObjectiveCase& c = GetParam();
  Mission m;
  m.missionType = c.type;
  m.duration = 90;
  m.targetCount = 10;
  m.totalDistanceInMeters = 2000;
  m.timeForGold = 30;
  StartMission(m);
  EXPECT_TRUE(gm->checkPointZList.empty());
  SetBike(150);
  SetBikeZ(c.z);
  gm->overtakeCount = c.overtakes;
  gm->combo = c.combo;
  gm->comboTimer = 3;
  Steps(1);
  EXPECT_EQ(gm->isMissionCompleted, c.done);
  // One step off 90 s leaves far more than the 30 s for gold, so here completion always brings the
  // star.
  EXPECT_EQ(gm->isMissionCompletedWithStar, c.done);
  EXPECT_EQ(log.ends.size(), c.done ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Types, CareerObjective,
    testing::Values(ObjectiveCase{"OvertakesShort", MissionType::Y_Overtakes_in_X_Secs, 9, 0, 0, false},
                    ObjectiveCase{"OvertakesReached", MissionType::Y_Overtakes_in_X_Secs, 10, 0, 0, true},
                    ObjectiveCase{"ComboShort", MissionType::Y_MaxCombo_in_X_Secs, 20, 9, 0, false},
                    ObjectiveCase{"ComboReached", MissionType::Y_MaxCombo_in_X_Secs, 0, 10, 0, true},
                    ObjectiveCase{"DistanceShort", MissionType::Y_Distance_in_X_Secs, 0, 0, 1999, false},
                    ObjectiveCase{"DistanceReached", MissionType::Y_Distance_in_X_Secs, 0, 0, 2000, true},
                    ObjectiveCase{"UnknownTypeOnlyCountsDown", static_cast<MissionType>(9), 99, 99, 9999,
                                  false}),
    [](const testing::TestParamInfo<ObjectiveCase>& info) { return std::string(info.param.name); });

TEST_F(CareerRide, TimeOutEndsTheRideAndAsksForTheHint) {
  StartMission(FinishInTime());
  gm->timeLeft = 0.025f;
  Steps(1);
  EXPECT_EQ(log.ends, std::vector<RideEnd>{RideEnd::TimeOut});
  EXPECT_TRUE(Globals::needToShowTutorialTimeLeft);
  EXPECT_FALSE(gm->isMissionCompleted);
  // A ride that already finished does not ask for the time hint again.
  Globals::needToShowTutorialTimeLeft = false;
  Steps(1);
  EXPECT_FALSE(Globals::needToShowTutorialTimeLeft);
  // The ending is reported again on the second step; only the hint is held back.
  EXPECT_EQ(log.ends.size(), 2u);
}

// The earlier result is picked up as the ride starts, with no step needed.
TEST_F(CareerRide, RemembersAnEarlierCompletion) {
  Mission m = FinishInTime();
  m.missionState = MissionState::CompletedWithStar;
  StartMission(m);
  EXPECT_TRUE(gm->isMissionAlreadyCompletedBefore);
}

}  // namespace
}  // namespace ls::test
