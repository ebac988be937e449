/*
 * Rides a bike built from the parts table and checks what its steps do: barriers, crash and
 * revival, steering, wheelies, headlight, dash, hands and engine sound. A test sets up global
 * state and the BikeLinks hooks, calls MakeBike(), which also steps one frame so that Start has
 * run, then changes the bike or the device and steps on. Time of day and graphics quality are set
 * before MakeBike(), speed and position after it. Hooks answer from file-level flags, which a test
 * can flip between steps.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "bike/key_bindings.h"
#include "bike/dash_text.h"
#include "bike_fixture.h"
#include "core/lock_info.h"
#include "engine/render/render_settings.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace ls::test {
namespace {

// Outlives each test, so the Motion constructor sets it back to 0 before installing the hook that
// counts.
int gImpacts = 0;

// The base constructor resets BikeLinks before this one installs the impact counter, and the base
// destructor resets it again, so the hook does not reach other tests.
class Motion : public BikeFixture {
 protected:
  Motion() {
    gImpacts = 0;
    BikeLinks::playCarImpact = [] { ++gImpacts; };
  }
  // Puts the bike just past the right barrier (x = 9 - quarter width).
  void PushAgainstRightBarrier(MotorMover& bike) {
    // The next step works from lastLocalPos, so a position written here takes effect there. 0.3 is
    // how far the bike then stands beyond its limit.
    bike.lastLocalPos.x = GameStateManager::terrainRightBorder - bike.quarterWidth + 0.3f;
  }
};

// Internal speed times 2.5 is km/h, so 40 stands for 100 km/h.
struct BarrierCase {
  float internalSpeed;
  MotorState state;
  bool crashes;
};
inline std::ostream& operator<<(std::ostream& os, const BarrierCase& c) {
  return os << "speed " << c.internalSpeed * 2.5f << " km/h, state " << static_cast<int>(c.state);
}
class Barrier : public Motion, public testing::WithParamInterface<BarrierCase> {};

// A crash also finishes the ride. Otherwise the bike is put back exactly on the limit and the
// impact sounds once. The threshold itself does not crash: 40 is 100 km/h and survives, 40.01 is
// 100.025 km/h and does not. A blinking bike survives even at 150 km/h.
TEST_P(Barrier, CrashesOnlyAboveOvertakeSpeedWhileGoing) {
  MotorMover& bike = MakeBike();
  GameStateManager::motorState = GetParam().state;
  bike.curSpeed = GetParam().internalSpeed;
  PushAgainstRightBarrier(bike);
  Step();
  EXPECT_EQ(bike.isCrashed, GetParam().crashes);
  EXPECT_EQ(GameStateManager::gameState == GameState::Finished, GetParam().crashes);
  if (!GetParam().crashes) {
    EXPECT_FLOAT_EQ(bike.GetPosX(), GameStateManager::terrainRightBorder - bike.quarterWidth);
    EXPECT_EQ(gImpacts, 1);
  }
}
INSTANTIATE_TEST_SUITE_P(Speeds, Barrier,
                         testing::Values(BarrierCase{40, MotorState::Going, false},  // exactly 100 km/h
                                         BarrierCase{40.01f, MotorState::Going, true},
                                         BarrierCase{60, MotorState::Blinking, false}));

// The first touch takes 13 km/h, and the same step loses a further 0.06 with no throttle held: 80
// becomes 66.94. canPlayHit then stays false while the bike is held against the barrier, so 20
// more steps add no second impact. Steering away must both end the scraping and arm the next hit.
TEST_F(Motion, FirstBarrierTouchCostsThirteenOnceUntilBackInside) {
  ControllerStates::gearType = GearType::Manual;
  MotorMover& bike = MakeBike();
  bike.curSpeed = Internal(80);
  device().acceleration.x = 0.3f;  // steer into the barrier
  PushAgainstRightBarrier(bike);
  Step();
  EXPECT_NEAR(bike.GetSpeedKmh(), 80 - 13 - 0.06f, 0.01);
  EXPECT_FALSE(bike.canPlayHit);
  EXPECT_TRUE(bike.isScrapingRight);
  Step(20);
  EXPECT_EQ(gImpacts, 1) << "grinding along the barrier is charged once";
  EXPECT_TRUE(bike.isScrapingRight);

  device().acceleration.x = -0.3f;
  StepSeconds(1.5);
  EXPECT_TRUE(bike.canPlayHit) << "re-armed more than two half widths inside";
  EXPECT_FALSE(bike.isScrapingRight);
}

// 25 - 13 would be 12 km/h, but the loss stops at the floor of 20. The crossroad flag suppresses
// scraping although the bike is steered into the barrier.
TEST_F(Motion, BarrierHitNeverDropsBelowTheFloorAndCrossroadsDoNotGrind) {
  MotorMover& bike = MakeBike();
  GameStateManager::isInCrossroad = true;
  bike.curSpeed = Internal(25);
  device().acceleration.x = 0.3f;
  PushAgainstRightBarrier(bike);
  Step();
  EXPECT_FLOAT_EQ(bike.GetSpeedKmh(), 20);
  EXPECT_FALSE(bike.isScrapingRight);
}

// No throttle is held, so the bike moves at the floor of 20 km/h, which is 8 internal units per
// second, or 4 in half a second. Angles read back from 0 to 360, so a roll of -5 shows as 355.
TEST_F(Motion, SteeringRightLeansAndStrafesRight) {
  MotorMover& bike = MakeBike();
  const float x0 = bike.GetPosX();
  const float z0 = bike.GetPosZ();
  device().acceleration.x = 0.2f;  // full right at the default gain of 5
  StepSeconds(0.5);
  EXPECT_GT(bike.curMotorRotation, 0);
  EXPECT_GT(bike.GetPosX(), x0);
  EXPECT_NEAR(bike.GetPosZ() - z0, Internal(20) * 0.5f, 0.05) << "forward at the floor speed";
  // Roll is -0.8 x lean: leaning right is a negative roll.
  EXPECT_LT(bike.transform().localEulerAngles().z, 360 - 1);
}

// Charge grows by 1 / 20 per second and drains by 0.12 per second while wheeling, which gives 1 /
// 0.12 = 8.33 s. The times on either side of each change (19.9 and 20.1 s, 0.58 s and a few frames
// more) pin down when the state moves on. A start request before the full charge is ignored.
TEST_F(Motion, WheelieChargesInTwentySecondsAndLastsAboutEightAndAThird) {
  MotorMover& bike = MakeBike();
  bike.StartWheelie();
  EXPECT_EQ(bike.wheelieState, WheelieState::Charging) << "only a full charge starts a wheelie";
  StepSeconds(19.9);
  EXPECT_EQ(bike.wheelieState, WheelieState::Charging);
  StepSeconds(0.2);
  ASSERT_EQ(bike.wheelieState, WheelieState::Charged);
  EXPECT_FLOAT_EQ(bike.curWheelieCharge, 1);

  bike.StartWheelie();
  EXPECT_EQ(bike.wheelieState, WheelieState::Preparing);
  StepSeconds(0.58);
  EXPECT_EQ(bike.wheelieState, WheelieState::Preparing);
  // Allows up to five frames, 0.1 s, for the lift, because the exact frame depends on how the time
  // steps add up.
  for (int i = 0; i < 5 && bike.wheelieState == WheelieState::Preparing; ++i) Step();
  ASSERT_EQ(bike.wheelieState, WheelieState::Wheeling);

  double wheeling = 0;
  // The limit of 20 s ends the loop if the wheelie never does. The height is checked only after 2
  // s, since the front wheel needs time to rise.
  while (bike.wheelieState == WheelieState::Wheeling && wheeling < 20) {
    Step();
    wheeling += 0.02;
    if (wheeling > 2) {
      EXPECT_GT(bike.curWheelieValue, 30);
    }
  }
  EXPECT_NEAR(wheeling, 1 / 0.12, 0.05);
  EXPECT_EQ(bike.wheelieState, WheelieState::Charging);
  EXPECT_FLOAT_EQ(bike.curWheelieCharge, 0);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(bike.curWheelieValue, 0) << "the front wheel has come down";
}

// Setting the state and charge directly skips the twenty seconds of charging. Holding W starts the
// preparation and letting go ends it, with the charge untouched. The final second is longer than
// the preparation of about 0.6 s, so a timer left running would show as a lift.
TEST_F(Motion, EndingDuringPreparationKeepsTheCharge) {
  PlayerStats::level = LockInfo::wheelieLevelRequirement;
  MotorMover& bike = MakeBike();
  bike.wheelieState = WheelieState::Charged;
  bike.curWheelieCharge = 1;
  device().SetKey(engine::Key::W, true);
  Step();
  EXPECT_EQ(bike.wheelieState, WheelieState::Preparing);
  device().SetKey(engine::Key::W, false);
  Step();
  EXPECT_EQ(bike.wheelieState, WheelieState::Charged);
  EXPECT_FLOAT_EQ(bike.curWheelieCharge, 1);
  StepSeconds(1);
  EXPECT_EQ(bike.wheelieState, WheelieState::Charged) << "the stopped preparation never lifts";
}

// Keys are rebound before the bike is made. The old key is tried alone first, then released, so
// that leftButtonPressed can only come from J afterwards.
TEST_F(Motion, ReboundKeysTakeTheArrowsPlace) {
  ControllerStates::steeringType = SteeringType::Buttons;
  ASSERT_TRUE(KeyBindings::Bind(KeyAction::SteerLeft, engine::Key::J));
  ASSERT_TRUE(KeyBindings::Bind(KeyAction::Throttle, engine::Key::I));
  MakeBike();
  device().SetKey(engine::Key::LeftArrow, true);
  Step(2);
  EXPECT_FALSE(input->leftButtonPressed) << "the arrow no longer steers";
  device().SetKey(engine::Key::LeftArrow, false);
  device().SetKey(engine::Key::J, true);
  device().SetKey(engine::Key::I, true);
  Step(2);
  EXPECT_TRUE(input->leftButtonPressed);
  EXPECT_TRUE(input->gasPressed);
  // The fixture does not reset the bindings, so they are put back here for the tests that use the
  // arrows.
  KeyBindings::ResetToDefaults();
}

// The keys go through the same pressed flags as the on-screen buttons. Ten steps are 0.2 s, enough
// for button steering to pass -0.5. One step after the keys change, the left press must be gone
// and the brake noted.
TEST_F(Motion, ArrowKeysPressTheOnScreenControls) {
  ControllerStates::steeringType = SteeringType::Buttons;
  MotorMover& bike = MakeBike();
  device().SetKey(engine::Key::LeftArrow, true);
  device().SetKey(engine::Key::UpArrow, true);
  Step(10);
  EXPECT_TRUE(input->leftButtonPressed);
  EXPECT_TRUE(input->gasPressed);
  EXPECT_LT(bike.GetHorizontal(), -0.5f);
  device().SetKey(engine::Key::LeftArrow, false);
  device().SetKey(engine::Key::UpArrow, false);
  device().SetKey(engine::Key::DownArrow, true);
  Step();
  EXPECT_FALSE(input->leftButtonPressed);
  EXPECT_TRUE(input->everBrakePressedInGame);
}

struct LightCase {
  TimeOfDay time;
  bool inTunnel;
  bool horn;
  SpotLightState expected;
};
inline std::ostream& operator<<(std::ostream& os, const LightCase& c) {
  return os << "time " << static_cast<int>(c.time) << (c.inTunnel ? ", tunnel" : "") << (c.horn ? ", horn" : "");
}
class Headlight : public Motion, public testing::WithParamInterface<LightCase> {};
bool gInTunnel = false;

// The horn selects the long beam and its absence the short one, or no beam in daylight outside a
// tunnel. Darkness outranks the tunnel: at night, inside one and with the horn on, the state is
// LongInDark. The tunnel flag is written for each case because it keeps its value between tests.
TEST_P(Headlight, BeamFollowsTimeTunnelAndHorn) {
  const LightCase c = GetParam();
  GameStateManager::timeOfDay = c.time;
  gInTunnel = c.inTunnel;
  BikeLinks::isMotorInTunnel = [] { return gInTunnel; };
  MotorMover& bike = MakeBike();
  if (c.horn) bike.HornPressed();
  Step();
  EXPECT_EQ(bike.oldSpotLightState, c.expected);
  ASSERT_NE(bike.spotLight, nullptr);
  EXPECT_EQ(bike.spotLight->enabled(), c.expected != SpotLightState::Closed);
  if (c.expected == SpotLightState::LongInDark) {
    EXPECT_FLOAT_EQ(bike.spotLight->range, 85);
  }
}
INSTANTIATE_TEST_SUITE_P(
    States, Headlight,
    testing::Values(LightCase{TimeOfDay::Noon, false, false, SpotLightState::Closed},
                    LightCase{TimeOfDay::Noon, false, true, SpotLightState::LongInLight},
                    LightCase{TimeOfDay::Noon, true, false, SpotLightState::ShortInTunnel},
                    LightCase{TimeOfDay::Noon, true, true, SpotLightState::LongInTunnel},
                    LightCase{TimeOfDay::Evening, false, false, SpotLightState::ShortInDark},
                    LightCase{TimeOfDay::Night, true, true, SpotLightState::LongInDark}));

// Night and horn together would otherwise give the long beam, so a light that stays off shows that
// low quality skips it.
TEST_F(Motion, LowGraphicsNeverTouchesTheHeadlight) {
  Globals::graphicsQuality = GraphicsQuality::Low;
  GameStateManager::timeOfDay = TimeOfDay::Night;
  MotorMover& bike = MakeBike();
  bike.HornPressed();
  Step(3);
  EXPECT_FALSE(bike.spotLight->enabled());
}

// The time of day is left at its daytime default. One step is enough for the swap in either
// direction, and leaving the tunnel must bring the day material back.
TEST_F(Motion, TunnelSwapsDashMaterialsByDayOnly) {
  gInTunnel = false;
  BikeLinks::isMotorInTunnel = [] { return gInTunnel; };
  MotorMover& bike = MakeBike();
  ASSERT_FALSE(bike.materialsToBeChanged.empty());
  engine::MeshRenderer* dash = bike.materialsToBeChanged[0].objToBeChanged;
  EXPECT_EQ(dash->materials[0]->name, "Dash_Day");
  gInTunnel = true;
  Step();
  EXPECT_EQ(dash->materials[0]->name, "Dash_Lit");
  gInTunnel = false;
  Step();
  EXPECT_EQ(dash->materials[0]->name, "Dash_Day");
}

// The step inside MakeBike() has already run Start, so the swapped materials can be read at once.
// The mirror's original Fresnel power must be kept as 2, the value it returns to after a tunnel
// shadow.
TEST_F(Motion, NightSwapsAtStartAndFindsTheMirror) {
  GameStateManager::timeOfDay = TimeOfDay::Night;
  MotorMover& bike = MakeBike();
  EXPECT_EQ(bike.materialsToBeChanged[0].objToBeChanged->materials[0]->name, "Dash_Lit");
  EXPECT_EQ(bike.materialsToBeChangedOnlyAtNight[0].objToBeChanged->materials[0]->name, "Lamp_On");
  ASSERT_TRUE(bike.hasMirror);
  EXPECT_FLOAT_EQ(bike.orjMirrorFresnelPower, 2);
}

// The shadow has its own hook, separate from the tunnel's. Ambient light falls to 0.2 of its
// original value and returns gradually, so each direction gets three seconds to settle. The mirror
// changes to its night power and back with it.
TEST_F(Motion, TunnelShadowDarkensThenBrightens) {
  gInTunnel = false;
  BikeLinks::isMotorInTunnelShadow = [] { return gInTunnel; };
  MotorMover& bike = MakeBike();
  bike.curSpeed = Internal(100);
  const engine::Color ambient = bike.orjAmbientColor;
  gInTunnel = true;
  StepSeconds(3);
  EXPECT_NEAR(engine::RenderSettings::Current().ambientLight.r, ambient.r * 0.2f, 1e-4);
  ASSERT_TRUE(bike.hasMirror);
  EXPECT_FLOAT_EQ(bike.mirrorMat->GetFloat("_FresnelPower"), bike.nightMirrorFresnelPower);
  gInTunnel = false;
  StepSeconds(3);
  EXPECT_NEAR(engine::RenderSettings::Current().ambientLight.r, ambient.r, 1e-4);
  EXPECT_FLOAT_EQ(bike.mirrorMat->GetFloat("_FresnelPower"), 2);
}

// A second Crash() on a crashed bike must not raise the lifetime count.
TEST_F(Motion, CrashHidesTheBikeAndAStallRevivesIt) {
  MotorMover& bike = MakeBike();
  bike.Crash();
  EXPECT_TRUE(bike.isCrashed);
  EXPECT_EQ(PlayerStats::lifetimeCrashes, 1);
  EXPECT_TRUE(Globals::needToShowTutorialBrake);
  for (engine::MeshRenderer* r : bike.allRenderers) EXPECT_FALSE(r->enabled());
  bike.Crash();
  EXPECT_EQ(PlayerStats::lifetimeCrashes, 1) << "counted once";

  // A crash finishes the ride, so the state is set back to Running before the bike can revive. At
  // 2 km/h the next step takes it as stalled: it returns to the x it was placed at and blinks, and
  // within two seconds it is Going again and visible.
  GameStateManager::gameState = GameState::Running;
  bike.curSpeed = Internal(2);
  Step();
  EXPECT_FALSE(bike.isCrashed);
  EXPECT_FLOAT_EQ(bike.GetPosX(), 1.48092f);
  EXPECT_EQ(GameStateManager::motorState, MotorState::Blinking);
  StepSeconds(2);
  EXPECT_EQ(GameStateManager::motorState, MotorState::Going);
  for (engine::MeshRenderer* r : bike.allRenderers) EXPECT_TRUE(r->enabled());
}

// The right hand works throttle and brake, the left one the clutch. GearUp() squeezes the clutch
// at once, so no step is needed before that check.
TEST_F(Motion, HandsFollowThePedalsAndTheClutch) {
  ControllerStates::gearType = GearType::Manual;
  MotorMover& bike = MakeBike();
  ASSERT_NE(bike.rightHandAnimator, nullptr);
  // The pedals are read in the frame update; the hands follow at the next physics step.
  input->OnLeftThrottlePressed();
  Step(2);
  EXPECT_TRUE(bike.rightHandAnimator->GetBool(HandAnimator::Parameter::Throttle));
  input->OnLeftThrottleReleased();
  input->OnLeftBrakePressed();
  Step(2);
  EXPECT_FALSE(bike.rightHandAnimator->GetBool(HandAnimator::Parameter::Throttle));
  EXPECT_GT(bike.rightHandAnimator->squeezeTimeLeft(), 0) << "brake lever squeezed";
  EXPECT_FLOAT_EQ(bike.leftHandAnimator->squeezeTimeLeft(), 0);
  bike.GearUp();
  EXPECT_GT(bike.leftHandAnimator->squeezeTimeLeft(), 0) << "clutch pulled on a gear change";
}

bool gMuted = false;

// The cast is unchecked: it relies on the bike's voice being a SilentEngineSoundVoice, which
// records what it is given. The throttle stays pressed throughout, so the mute lowers only the
// volume and the engine still has revs to lose in the crash.
TEST_F(Motion, EngineSoundRisesToTheCeilingAndWindsDownAfterACrash) {
  MotorMover& bike = MakeBike();
  auto& voice = static_cast<SilentEngineSoundVoice&>(bike.engineVoice());
  EXPECT_TRUE(voice.isStarted);
  input->OnLeftThrottlePressed();
  StepSeconds(3);
  EXPECT_NEAR(voice.volume, 1, 0.01) << "full effects volume x maxEngineVolume";
  EXPECT_GT(voice.load, MotorMover::minLoad);
  EXPECT_FLOAT_EQ(voice.rpm, bike.curRpm) << "sound rpm range equals the engine's";

  gMuted = true;
  BikeLinks::isSfxMuted = [] { return gMuted; };
  StepSeconds(2);
  EXPECT_FLOAT_EQ(bike.curMaxEngineVolume, 0);
  EXPECT_LT(voice.volume, 0.01);
  gMuted = false;
  StepSeconds(3);

  const float rpm = bike.curRpm;
  ASSERT_GT(rpm, 3000);
  bike.Crash();
  // Ten steps are 0.2 s, in which the engine loses 2000 rpm, or 10000 per second, but never goes
  // below MinEngineRPM. From 6000 it would be at 4000. The load drops to its minimum although the
  // throttle is still held.
  Step(10);
  EXPECT_NEAR(bike.curRpm, std::max(bike.MinEngineRPM, rpm - 2000), 1);
  EXPECT_FLOAT_EQ(voice.load, MotorMover::minLoad);
  EXPECT_LT(voice.volume, 0.7f);
  StepSeconds(3);
  EXPECT_FLOAT_EQ(bike.curRpm, bike.MinEngineRPM);
  EXPECT_LT(voice.volume, 0.001f);
}

TEST_F(Motion, DigitalDashShowsWholeSpeedInTheChosenUnit) {
  Globals::speedUnit = SpeedUnit::Mph;
  engine::GameObject& root = engine.CreateObject("MotorCatalogue");
  engine.CreateObject("Falcon600", &root.transform()).AddComponent<MotorProperties>();
  engine::GameObject& go = engine.CreateObject("Bike");
  MotorMover& bike = content::AddBikeParts(engine, go, "Falcon600", {});
  Step();
  bike.curSpeed = Internal(100);
  Step(2);  // the gear follows in the first frame, the dash at the next step
  ASSERT_NE(bike.digitalSpeedIndicatorText, nullptr);
  const int mph = static_cast<int>(bike.GetSpeedKmh() * 0.621371f);
  EXPECT_EQ(bike.digitalSpeedIndicatorText->text(), std::to_string(mph));
  EXPECT_EQ(bike.digitalGearIndicatorText->text(), std::to_string(bike.GetGear()));
}

}  // namespace
}  // namespace ls::test
