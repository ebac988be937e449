// Spawner bounds, lane queries, following and close passes.
#include <gtest/gtest.h>

#include "support/scene_ride.h"

namespace ls::test {
namespace {

// One ride and the traffic range it should give. `min` is also the target count expected at the
// start.
struct BoundsCase {
  const char* name;
  RideChoice ride;
  int density;
  int min, max;
};

class TrafficBounds : public SceneRide, public testing::WithParamInterface<BoundsCase> {};

// The ride's own start-up: the bounds must see the chosen bike's top speed, which it knows
// only once it has started.
TEST_P(TrafficBounds, FollowLanesTopSpeedAndFreeRideDensity) {
  const BoundsCase c = GetParam();
  // Must follow SetUp(), which puts the records back to defaults, and precede Start(), which
  // brings up the traffic that reads it.
  GameStateManager::trafficDensityForRelaxMode = c.density;
  Start(c.ride);
  runner->StepFrames(1);
  EXPECT_EQ(traffic->minNumberOfTrafficVehicles, c.min);
  EXPECT_EQ(traffic->maxNumberOfTrafficVehicles, c.max);
  EXPECT_EQ(traffic->targetTrafficVehicleCount, c.min);
}

// Top speeds: bike 0 129 km/h (the slowest), 10 197.4, 18 255, 25 309 (the fastest).
// Highway two-way has 2 + 2 lanes, highway one-way 4, the City one-way 3.
INSTANTIATE_TEST_SUITE_P(
    Bikes, TrafficBounds,
    testing::Values(
        BoundsCase{"SlowestTwoWay", {.direction = DifficultyMode::TwoWay, .bikeIndex = 0}, 30, 7, 15},
        BoundsCase{"SlowestOneWay", {.bikeIndex = 0}, 30, 10, 15},
        BoundsCase{"FastestOneWay", {.bikeIndex = 25}, 30, 6, 11},
        BoundsCase{"FastestCity", {.location = Location::City, .bikeIndex = 25}, 30, 5, 8},
        BoundsCase{"At255", {.bikeIndex = 18}, 30, 7, 12},
        BoundsCase{"Below200", {.bikeIndex = 10}, 30, 9, 14},
        BoundsCase{"FreeRide", {.mode = GameMode::Relax, .location = Location::City, .bikeIndex = 10}, 30, 5, 5},
        BoundsCase{"FreeRideEmpty", {.mode = GameMode::Relax, .bikeIndex = 25}, 0, 0, 0}),
    [](const testing::TestParamInfo<BoundsCase>& info) { return std::string(info.param.name); });

// From 7 to 15 is eight rises, 8 * 20 = 160 s; the extra half second keeps the check clear of the
// boundary. The next rise would pass the maximum, so the target returns to 7.
TEST_F(SceneRide, TargetRisesEveryTwentySecondsThenWraps) {
  Start({.direction = DifficultyMode::TwoWay});
  bike->maxSpeed = 140 / GameStateManager::msToKmhFactor;
  // The bounds were worked out from the real bike at start-up, so they have to be calculated again
  // after its top speed is changed.
  traffic->CalculateTargetTrafficVehicleCount();
  // Set by hand because this test skips WarmUp().
  traffic->isWarmedUpThisRide = true;
  traffic->trafficVehicles.clear();  // no spawning: only the target matters here
  engine->clock().deltaTime = 0.02f;
  auto seconds = [&](float s) {
    // Adding 0.5 rounds to the nearest step count, so a float quotient slightly below a whole
    // number does not lose a step: 20 s gives 1000 steps.
    for (int i = 0; i < static_cast<int>(s / 0.02f + 0.5f); ++i) traffic->FixedUpdate();
  };
  EXPECT_EQ(traffic->targetTrafficVehicleCount, 7);
  seconds(160.5f);
  EXPECT_EQ(traffic->targetTrafficVehicleCount, 15);
  seconds(20);
  EXPECT_EQ(traffic->targetTrafficVehicleCount, 7);
  // The checks come closer together until they run on every step.
  EXPECT_TRUE(traffic->forceRespawn);
}

// The limit itself counts as free: 0.01 inside it the lane is taken, exactly on it the lane is
// available, and the same distance holds behind the car.
TEST_F(SceneRide, LaneIsFreeOnlyBeyondFrontLengthPlusThirty) {
  Start();
  WarmUp();
  ClearTraffic();
  TrafficMover& car = Vehicle(0, 1, 200, 60);
  const float edge = car.frontLength + 30;
  EXPECT_FALSE(traffic->IsLaneAvailableOnPoint(1, false, 200 + edge - 0.01f));
  EXPECT_TRUE(traffic->IsLaneAvailableOnPoint(1, false, 200 + edge));
  EXPECT_TRUE(traffic->IsLaneAvailableOnPoint(1, false, 200 - edge));
  EXPECT_TRUE(traffic->IsLaneAvailableOnPoint(2, false, 200));
  EXPECT_TRUE(traffic->IsLaneAvailableOnPoint(1, true, 200)) << "the other direction's lane 1 is another lane";
  // The same query on lane 2 was true just above. Only the started lane change makes it false.
  car.StartChangingLane(2, traffic->GetTrafficSegment().lanes[2]);
  EXPECT_FALSE(traffic->IsLaneAvailableOnPoint(2, false, 200)) << "a vehicle moving into a lane occupies it";
}

TEST_F(SceneRide, FollowerBrakesByDistanceAndLightsStopLamps) {
  Start();
  WarmUp();
  ClearTraffic();
  PlaceBike(-4.44f, 0);
  bike->SetEnabled(false);
  struct Gap {
    float distance, brake;
  };
  // The brake is already at 1 with a gap of 9.23 and stays there at 5, so closer distances cannot
  // push it higher.
  for (Gap g : {Gap{30, 0.325f}, Gap{9.23f, 1.f}, Gap{5, 1.f}}) {
    // Each round reuses pool vehicles 0 and 1, so those of the round before are taken off the road
    // first.
    ClearTraffic();
    TrafficMover& slow = Vehicle(1, 2, 150, 40);
    TrafficMover& fast = Vehicle(0, 2, 0, 80);
    // Put the follower's front `distance` behind the slower vehicle's back.
    fast.transform().localPosition.z = 150 - slow.frontLength - g.distance - fast.frontLength;
    // FixedUpdate() is called directly, without the runner, so the step length is set here.
    engine->clock().deltaTime = 0.02f;
    fast.FixedUpdate();
    EXPECT_NEAR(fast.brakeVal, g.brake, 1e-3) << "gap " << g.distance;
    EXPECT_TRUE(fast.stopLeft && fast.stopLeft->activeSelf());
    // 0.4 is 1 / 2.5, km/h to the units of curSpeed: 3 km/h is 1.2. The last term allows for float
    // rounding.
    EXPECT_GE(fast.curSpeed, slow.curSpeed - 3 * 0.4f - 1e-4f) << "never slower than 3 km/h under the one ahead";
  }
}

TEST_F(SceneRide, OverlappingFollowerTakesTheSpeedAheadMinusThree) {
  Start();
  WarmUp();
  ClearTraffic();
  TrafficMover& slow = Vehicle(1, 0, 100, 40);
  // The follower's centre is only 1 behind the slower vehicle's back, so its own front half
  // reaches into it. One step must take it from 90 to 40 - 3 = 37 km/h.
  TrafficMover& fast = Vehicle(0, 0, 100 - slow.frontLength - 1, 90);
  engine->clock().deltaTime = 0.02f;
  fast.FixedUpdate();
  EXPECT_NEAR(fast.curSpeed * 2.5f, 37, 1e-3);
}

class ClosePass : public SceneRide {
 protected:
  // The bike passes a vehicle one metre beside it at `kmh`, stepping the vehicle by hand.
  int Pass(float kmh) {
    int calls = 0;
    const float before = gm->GetScore();
    TrafficMover& car = Vehicle(0, 1, 10, 60);
    // Half a metre is left between the two sides, since both half widths are added before the 0.5.
    PlaceBike(car.GetPosX() + car.halfWidth + bike->GetHalfWidth() + 0.5f, 0);
    SetBikeSpeedKmh(kmh);
    engine->clock().deltaTime = 0.02f;
    // The bike is moved 0.5 per step whatever `kmh` is; that value only sets the speed it reports.
    // Passes at 95 and 150 therefore follow the same path and differ in speed alone.
    for (float z = 0; z < 30; z += 0.5f) {
      PlaceBike(bike->GetPosX(), z);
      const int combo = gm->combo;
      car.FixedUpdate();
      // Counts the steps on which the combo changed, not by how much, so one pass scored twice
      // would return 2.
      calls += gm->combo != combo;
    }
    (void)before;
    return calls;
  }
};

TEST_F(ClosePass, CountsOnceAboveOvertakeSpeed) {
  Start();
  WarmUp();
  ClearTraffic();
  bike->SetEnabled(false);
  // The bike stays near the car for many steps, yet the pass may score on only one of them.
  EXPECT_EQ(Pass(150), 1);
  EXPECT_EQ(gm->overtakeCount, 1);
}

TEST_F(ClosePass, NeverSlowNeverBlinkingNeverInFreeRide) {
  Start();
  WarmUp();
  ClearTraffic();
  bike->SetEnabled(false);
  EXPECT_EQ(Pass(95), 0);
  GameStateManager::motorState = MotorState::Blinking;
  ClearTraffic();
  EXPECT_EQ(Pass(150), 0);
  // Back to Going, so that in the last pass free ride is the only thing left to stop the score.
  GameStateManager::motorState = MotorState::Going;
  GameStateManager::gameMode = GameMode::Relax;
  ClearTraffic();
  EXPECT_EQ(Pass(150), 0);
}

}  // namespace
}  // namespace ls::test
