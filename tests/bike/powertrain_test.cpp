/*
 * Runs a motorbike through simulated seconds and compares its speed, gear, revs and engine sound
 * with worked-out figures. Tests build a bike through the fixture, write curSpeed directly with
 * Internal converting from km/h, press throttle or brake through the shared input, then step
 * frames and read GetSpeedKmh. Many tests switch the static gearType to manual before MakeBike,
 * because an automatic change would suspend drag and spoil the sums. The limiter test also puts a
 * recording voice in place of the synthesizer.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "bike_fixture.h"

namespace ls::test {
namespace {

class Powertrain : public BikeFixture {};

class TopSpeed : public BikeFixture, public testing::WithParamInterface<int> {};

// Ninety seconds is ample time to reach the cap. The formula gives 129, 133.5 and 142.5 km/h for
// 0, 1 and 3 upgrades. GetMaxSpeed is in internal units, each worth 2.5 km/h.
TEST_P(TopSpeed, ThrottleHeldSettlesAtTheModelsTopSpeed) {
  const int upgrades = GetParam();
  MotorMover& bike = MakeBike(50, upgrades);
  input->OnRightThrottlePressed();
  StepSeconds(90);
  const float expected = 129 + 4.5f * upgrades;
  EXPECT_NEAR(bike.GetMaxSpeed() * 2.5f, expected, 1e-3);
  // Capped each frame, then one frame of drag.
  EXPECT_NEAR(bike.GetSpeedKmh(), expected, 0.1);
  EXPECT_LE(bike.GetSpeedKmh(), expected + 1e-3);
}
INSTANTIATE_TEST_SUITE_P(Upgrades, TopSpeed, testing::Values(0, 1, 3));

TEST_F(Powertrain, BrakingSlowsByBrakeAndDragButNeverBelowTheFloor) {
  ControllerStates::gearType = GearType::Manual;  // no gear changes to pause the drag
  MotorMover& bike = MakeBike();
  bike.curSpeed = Internal(100);
  input->OnLeftBrakePressed();
  StepSeconds(1);
  // braking (50 x 0.55 + 12 = 39.5 km/h/s) plus 3 km/h/s of drag.
  EXPECT_NEAR(bike.GetSpeedKmh(), 100 - 42.5f, 0.05);
  EXPECT_EQ(bike.GetVertical(), -1);
  // From 57.5 km/h the floor is under a second away (37.5 / 42.5), so most of these five seconds
  // are spent resting on it with the brake still held.
  StepSeconds(5);
  EXPECT_FLOAT_EQ(bike.GetSpeedKmh(), 20);
  EXPECT_EQ(bike.GetVertical(), 0) << "no braking below the floor";
}

TEST_F(Powertrain, BrakingWhileWheelingIsATenthAsStrong) {
  ControllerStates::gearType = GearType::Manual;
  MotorMover& bike = MakeBike();
  bike.curSpeed = Internal(100);
  bike.wheelieState = WheelieState::Wheeling;
  bike.curWheelieCharge = 1;
  input->OnLeftBrakePressed();
  StepSeconds(1);
  EXPECT_NEAR(bike.GetSpeedKmh(), 100 - 3.95f - 3, 0.05);
}

TEST_F(Powertrain, DragCostsThreeKmhPerSecondDownToTheFloor) {
  ControllerStates::gearType = GearType::Manual;
  MotorMover& bike = MakeBike();
  bike.curSpeed = Internal(60);
  StepSeconds(2);
  EXPECT_NEAR(bike.GetSpeedKmh(), 54, 0.02);
  // A full second of drag would lead to 18, so the exact 20 shows the clamp.
  bike.curSpeed = Internal(21);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(bike.GetSpeedKmh(), 20);
}

struct GearCase {
  float kmh;
  int gearIndex;
};
inline std::ostream& operator<<(std::ostream& os, const GearCase& c) {
  return os << c.kmh << " km/h";
}
class AutoGear : public BikeFixture, public testing::WithParamInterface<GearCase> {};

// With the default box (13, 9.5, 7.6, 6.3, 5.4, 4.7) each gear tops out at
// 11900 / (16.5 x ratio) km/h: 55.5, 75.9, 94.9, 114.5, 133.6, 153.4.
TEST_P(AutoGear, PicksTheLowestGearBelowTheRevCeiling) {
  MotorMover& bike = MakeBike();
  bike.curSpeed = Internal(GetParam().kmh);
  Step();
  EXPECT_EQ(bike.curGear, GetParam().gearIndex);
}
// The first drivable gear has index 2 and the sixth index 7. 55 stays under the 55.5 limit while
// 56.5 has passed it, and 200 is beyond each gear's limit, so the top one is kept.
INSTANTIATE_TEST_SUITE_P(Speeds, AutoGear,
                         testing::Values(GearCase{20, 2}, GearCase{55, 2}, GearCase{56.5f, 3}, GearCase{80, 4},
                                         GearCase{100, 5}, GearCase{120, 6}, GearCase{140, 7},
                                         GearCase{200, 7}));

TEST_F(Powertrain, ManualGearsStayPutAndAChangeCutsTheThrottleBriefly) {
  ControllerStates::gearType = GearType::Manual;
  MotorMover& bike = MakeBike();
  bike.curSpeed = Internal(100);
  Step();
  EXPECT_EQ(bike.curGear, 2) << "manual box does not follow the speed";
  bike.GearUp();
  EXPECT_EQ(bike.curGear, 3);
  EXPECT_TRUE(bike.changingGear);
  // Taken after GearUp, so the next frame is compared with the speed at which the change began.
  const float before = bike.curSpeed;
  input->OnRightThrottlePressed();
  Step();
  EXPECT_FLOAT_EQ(bike.curSpeed, before) << "no drive and no drag during the change";
  Step(3);
  EXPECT_FALSE(bike.changingGear);
  bike.curGear = static_cast<int>(bike.GearRatio.size()) - 1;
  bike.GearUp();
  EXPECT_EQ(bike.curGear, static_cast<int>(bike.GearRatio.size()) - 1) << "no gear above the top";
}

// Records what the bike feeds the synthesizer.
struct RecordingVoice final : EngineSoundVoice {
  void Start() override { started = true; }
  // Volumes are kept in call order because the pulse is judged by its rhythm; for the other values
  // the latest is enough.
  void SetVolume(float v) override { volumes.push_back(v); }
  void SetRpm(float r) override { rpm = r; }
  void SetLoad(float l) override { load = l; }
  void SetPitch(float p) override { pitch = p; }
  bool started = false;
  std::vector<float> volumes;
  float rpm = 0, load = 0, pitch = 0;
};
RecordingVoice* gVoice = nullptr;

TEST_F(Powertrain, RevLimiterPulsesTheVolumeAndDropsThePitch) {
  RecordingVoice voice;
  gVoice = &voice;
  // The hook must be in place before MakeBike, since the voice has to be started by the time that
  // returns. The lambda captures nothing and reaches the local voice through gVoice.
  BikeLinks::openEngineVoice = [](std::string_view name) -> EngineSoundVoice* {
    return name == "Engine_Single_A" ? gVoice : nullptr;
  };
  ControllerStates::gearType = GearType::Manual;
  MotorMover& bike = MakeBike();
  ASSERT_TRUE(voice.started);
  // Just below first gear's 55.5 km/h limit, so the held throttle soon reaches the ceiling.
  bike.curSpeed = Internal(54);
  input->OnRightThrottlePressed();
  StepSeconds(3);  // first gear runs into the limiter
  ASSERT_TRUE(bike.isRevLimiterActive);
  EXPECT_FLOAT_EQ(voice.pitch, 0.95f);
  // The cut throttle and the inertia term bounce the revs just under the ceiling.
  EXPECT_GT(bike.curRpm, bike.MaxEngineRPM - 1000);

  // Forget the earlier volumes, so that only the 4 ms frames are measured. The 0.48 s that follow
  // hold about five cycles of 24 frames.
  voice.volumes.clear();
  Step(120, 0.004);
  // Runs of low (x0.385) and high (x0.7) volume: 0.036 s and 0.06 s at 4 ms frames.
  std::vector<std::pair<bool, int>> runs;
  for (float v : voice.volumes) {
    ASSERT_TRUE(std::abs(v - 0.385f) < 1e-4 || std::abs(v - 0.7f) < 1e-4) << v;
    const bool low = v < 0.5f;
    if (runs.empty() || runs.back().first != low) runs.push_back({low, 0});
    ++runs.back().second;
  }
  ASSERT_GE(runs.size(), 5u);
  // The first and last runs may be cut short by the window, so they are left out; one frame of
  // tolerance covers rounding.
  for (size_t i = 1; i + 1 < runs.size(); ++i)
    EXPECT_NEAR(runs[i].second, runs[i].first ? 9 : 15, 1) << "run " << i;

  input->OnRightThrottleReleased();
  Step();
  EXPECT_FALSE(bike.isRevLimiterActive);
  EXPECT_FLOAT_EQ(voice.pitch, 1);
}

TEST_F(Powertrain, TopGearHasNoLimiter) {
  ControllerStates::gearType = GearType::Manual;
  MotorMover& bike = MakeBike(330);
  bike.curGear = static_cast<int>(bike.GearRatio.size()) - 1;
  bike.curSpeed = Internal(300);
  input->OnRightThrottlePressed();
  StepSeconds(1);
  EXPECT_FALSE(bike.isRevLimiterActive);
  // The revs are pinned 100 below the maximum, and holding them there does not switch the limiter
  // on.
  EXPECT_FLOAT_EQ(bike.curRpm, bike.MaxEngineRPM - 100);
}

}  // namespace
}  // namespace ls::test
