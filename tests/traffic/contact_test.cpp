// The bike meeting traffic: light hits, crashes, vehicles that catch it, stalls.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "support/scene_ride.h"

namespace ls::test {
namespace {

class Contact : public SceneRide {
 protected:
  // Start() must come first, as it fills in `bike` and `traffic`. Clearing the warmed-up pool then
  // leaves the vehicle each test places by hand as the only one active.
  void SetUp() override {
    SceneRide::SetUp();
    Start({.direction = DifficultyMode::TwoWay});
    WarmUp();
    ClearTraffic();
    bike->SetEnabled(false);  // the test sets speed and place
  }
  // Calls the bike's trigger handler directly, so a test decides when contact happens and how
  // often.
  void Touch(TrafficMover& tm) {
    bike->OnTriggerEnter(*tm.gameObject().GetComponent<engine::Collider>());
  }
};

// The bike is 150 - 110 = 40 km/h faster and starts 0.2 into the car's back. It leaves at 97, 13
// below the car, and is set back to a gap of 0.1.
TEST_F(Contact, RearEndWithinFiftyIsALightHitBehindTheVehicle) {
  TrafficMover& car = Vehicle(0, 0, 20, 110);
  PlaceBike(car.GetPosX(), 20 - car.frontLength - bike->GetFrontLength() + 0.2f);
  SetBikeSpeedKmh(150);
  Touch(car);
  EXPECT_NEAR(bike->GetSpeedKmh(), 97, 1e-3);
  EXPECT_EQ(bike->vehicleHitLocation, HitLocation::Back);
  EXPECT_NEAR(bike->GetPosZ(), 20 - car.frontLength - bike->GetFrontLength() - 0.1f, 1e-4);
  EXPECT_TRUE(car.hasBeenHit);
  EXPECT_TRUE(bike->hasHitVehicle);
  EXPECT_EQ(GameStateManager::gameState, GameState::Running);
}

TEST_F(Contact, MoreThanFiftyFasterIsACrash) {
  TrafficMover& car = Vehicle(0, 0, 20, 110);
  PlaceBike(car.GetPosX(), 20 - car.frontLength - 0.5f);
  // 161 - 110 = 51, just past the limit of fifty.
  SetBikeSpeedKmh(161);
  Touch(car);
  EXPECT_TRUE(bike->isCrashed);
  EXPECT_EQ(GameStateManager::gameState, GameState::Finished);
  EXPECT_EQ(PlayerStats::lifetimeCrashes, 1);
  Touch(car);
  bike->Crash();
  EXPECT_EQ(PlayerStats::lifetimeCrashes, 1) << "a crash counts once";
}

TEST_F(Contact, OncomingIsAlwaysACrash) {
  TrafficMover& car = Vehicle(0, 0, 20, 20, /*oncoming=*/true);
  PlaceBike(car.GetPosX(), 15);
  // The closing speed is only 25 + 20 = 45 km/h, under fifty, so it is the direction that makes
  // this a crash.
  SetBikeSpeedKmh(25);
  Touch(car);
  EXPECT_TRUE(bike->isCrashed);
}

TEST_F(Contact, IgnoredWhileBlinking) {
  TrafficMover& car = Vehicle(0, 0, 20, 20, true);
  GameStateManager::motorState = MotorState::Blinking;
  Touch(car);
  EXPECT_FALSE(bike->isCrashed);
}

TEST_F(Contact, VehicleCatchingTheBikeFromBehindDisappears) {
  TrafficMover& car = Vehicle(0, 0, 10, 120);
  PlaceBike(car.GetPosX(), 10 + car.frontLength + 0.3f);
  SetBikeSpeedKmh(60);
  // Read after Vehicle() has activated the car, so the car is part of the count and its removal
  // shows as one less.
  const int before = traffic->activeTrafficVehicleCount;
  Touch(car);
  EXPECT_FALSE(car.isActive);
  EXPECT_EQ(traffic->activeTrafficVehicleCount, before - 1);
  EXPECT_FALSE(bike->isCrashed);
  EXPECT_NEAR(bike->GetSpeedKmh(), 60, 1e-3);
}

TEST_F(Contact, SideSwipeMostlyAheadCostsFourBelowTheVehicle) {
  TrafficMover& car = Vehicle(0, 0, 20, 100);
  // The bike's centre is 0.2 outside the car's flank and 0.2 short of its front end. The hit
  // leaves it at 100 - 4 = 96 km/h and pushes it sideways until 0.1 separates the two.
  PlaceBike(car.GetPosX() + car.halfWidth + 0.2f, 20 + car.frontLength - 0.2f);
  SetBikeSpeedKmh(120);
  Touch(car);
  EXPECT_NEAR(bike->GetSpeedKmh(), 96, 1e-3);
  EXPECT_EQ(bike->vehicleHitLocation, HitLocation::Right);
  EXPECT_NEAR(bike->GetPosX(), car.GetPosX() + car.halfWidth + bike->GetHalfWidth() + 0.1f, 1e-4);
}

TEST_F(Contact, StallAgainstAStoppedVehicleResetsWithABlink) {
  TrafficMover& car = Vehicle(0, 0, 20, 0);
  car.curSpeed = car.targetSpeed = 0;
  PlaceBike(car.GetPosX(), 20 - car.frontLength - bike->GetFrontLength() + 0.2f);
  SetBikeSpeedKmh(40);
  Touch(car);
  EXPECT_LT(bike->GetSpeedKmh(), 3);
  // The contact itself only takes the speed away. The blink is expected once the bike runs its own
  // updates again, hence the enabling and the two frames.
  bike->SetEnabled(true);
  runner->StepFrames(2);
  EXPECT_EQ(GameStateManager::motorState, MotorState::Blinking);
  EXPECT_EQ(GameStateManager::gameState, GameState::Running);
  EXPECT_FALSE(bike->isCrashed);
  runner->StepSeconds(1.9);
  EXPECT_EQ(GameStateManager::motorState, MotorState::Going) << "protection lasts 1.8 s";
}

TEST_F(Contact, CrashWithoutBrakingAsksForTheBrakeTutorial) {
  // An oncoming car makes the crash certain, and nothing in the test brakes beforehand.
  TrafficMover& car = Vehicle(0, 0, 20, 20, true);
  Touch(car);
  EXPECT_TRUE(Globals::needToShowTutorialBrake);
}

}  // namespace
}  // namespace ls::test
