/*
 * Checks how raw device state and on-screen presses become the tilt and the pedal flags, and which
 * on-screen controls each settings layout shows. Most tests write the simulated device or call a
 * press handler, step the engine, then read the controller, because tilt, gas and brake are worked
 * out in the frame update. The settings are statics that outlive a test: the fixture resets them
 * before its own tests, and a suite without it puts back what it changed. The layout table is
 * checked as a plain function, the GUI manager and the handlebar through scene objects.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "bike/controller_gui_manager.h"
#include "bike/ui_handlebar.h"
#include "bike_fixture.h"
#include "core/ride_controller.h"
#include "engine/render/camera.h"
#include "engine/ui/event_trigger.h"

namespace ls::test {
namespace {

// Frames of 0.05 s let the smoothing (30 x dt > 1) pass the scheme's value through.
constexpr double kLongFrame = 0.05;

// Creates the controller without a bike, so a frame updates the input with no motor in the scene.
// It must exist before the first step, or there would be nothing to read.
class Input : public BikeFixture {
 protected:
  Input() { input = &InputController::Instance(); }
};

// Button steering moves at 6 per second. Two frames of 0.05 s give 0.1 x 6 = 0.6 to the left, and
// ten more run into the limit of -1. With both buttons held the target is 0, reached from -1 in 1
// / 6 s, so four frames (0.2 s) are enough. Releasing the left one leaves the right, and one frame
// gives 0.05 x 6 = 0.3.
TEST_F(Input, ButtonsReachMinusPointSixInATenthAndReturnWithinASixth) {
  ControllerStates::steeringType = SteeringType::Buttons;
  input->OnLeftButtonPressed();
  Step(2, kLongFrame);
  EXPECT_NEAR(input->tilt, -0.6f, 1e-5);
  Step(10, kLongFrame);
  EXPECT_FLOAT_EQ(input->tilt, -1);
  input->OnRightButtonPressed();  // both: back to the centre
  Step(4, kLongFrame);
  EXPECT_FLOAT_EQ(input->tilt, 0) << "1 / 6 s is enough and it never overshoots";
  input->OnLeftButtonReleased();
  Step(1, kLongFrame);
  EXPECT_NEAR(input->tilt, 0.3f, 1e-5);
}

// Each frame closes 30 x dt of the gap to the raw tilt. At 0.02 s that is 0.6: from 0 to 0.6, then
// 0.6 + 0.6 x 0.4 = 0.84. The raw tilt is 1 because the default gain of 5 multiplies an
// acceleration of 0.2.
TEST_F(Input, SmoothingFollowsThirtyPerSecond) {
  ControllerStates::steeringType = SteeringType::Tilt;
  device().acceleration.x = 0.2f;  // raw tilt 1
  Step(1, 0.02);
  EXPECT_NEAR(input->tilt, 0.6f, 1e-5);
  Step(1, 0.02);
  EXPECT_NEAR(input->tilt, 0.84f, 1e-5);
}

struct TiltCase {
  float sensitivity;
  float calibration;
  float accelerationX;
  float tilt;
};
// GoogleTest prints a failing parameter with this operator; without it the case would appear as
// raw bytes.
inline std::ostream& operator<<(std::ostream& os, const TiltCase& c) {
  return os << "sensitivity " << c.sensitivity << " calibration " << c.calibration << " accel " << c.accelerationX;
}
class TiltGain : public Input, public testing::WithParamInterface<TiltCase> {};

// The gain is 3 + 4 x sensitivity, applied to the acceleration less the calibration offset, then
// clamped to -1 .. 1. With sensitivity 0.5, offset 0.3 and acceleration 0.4 the tilt is (0.4 -
// 0.3) x 5 = 0.5. The last case gives -0.5 x 3 = -1.5 and stops at -1. One long frame is enough,
// since smoothing then passes the value whole.
TEST_P(TiltGain, GainRunsFromThreeToSeven) {
  ControllerStates::sensitivity = GetParam().sensitivity;
  ControllerStates::calibrationOffset = GetParam().calibration;
  device().acceleration.x = GetParam().accelerationX;
  Step(1, kLongFrame);
  EXPECT_NEAR(input->tilt, GetParam().tilt, 1e-5);
}
INSTANTIATE_TEST_SUITE_P(Cases, TiltGain,
                         testing::Values(TiltCase{0, 0, 0.2f, 0.6f}, TiltCase{1, 0, 0.2f, 1},  // clamped from 1.4
                                         TiltCase{0.5f, 0, -0.1f, -0.5f},
                                         TiltCase{0.5f, 0.3f, 0.4f, 0.5f},  // calibrated straight ahead
                                         TiltCase{0, 0, -0.5f, -1}));

// The answer follows the device at the time of the call, so no frame is stepped between setting
// the accelerometer flag and asking again.
TEST_F(Input, NewProfilesTiltOnlyWhereTheDeviceSensesTilt) {
  EXPECT_EQ(ControllerStates::NewProfileSteering(), SteeringType::Buttons);
  device().hasAccelerometer = true;  // known before the first frame
  EXPECT_EQ(ControllerStates::NewProfileSteering(), SteeringType::Tilt);
}

// The flag follows the controller count frame by frame, in both directions. The axis is cleared
// along with the count, and the acceleration is 0, so the tilt scheme has to bring the steering
// back to the centre.
TEST_F(Input, PluggingAPadInAndOutSetsTheConnectedFlag) {
  ControllerStates::steeringType = SteeringType::Tilt;
  device().controllerCount = 1;
  device().SetAxis("HorizontalDpad_Android", 1);
  Step(1, kLongFrame);
  EXPECT_TRUE(Globals::isIOSControllerConnected);
  EXPECT_FLOAT_EQ(input->tilt, 1) << "the pad steers whatever the scheme";
  device().controllerCount = 0;
  device().SetAxis("HorizontalDpad_Android", 0);
  Step(1, kLongFrame);
  EXPECT_FALSE(Globals::isIOSControllerConnected);
  EXPECT_FLOAT_EQ(input->tilt, 0);
}

// The arrow must win even in the handlebar scheme and with a pad connected. Eight long frames are
// 0.4 s, longer than the 1 / 3 s a full swing from 1 to -1 takes at 6 per second, so the tilt has
// reached its limit when it is read.
TEST_F(Input, AHeldArrowBeatsADriftingStick) {
  ControllerStates::steeringType = SteeringType::Handlebar;
  device().controllerCount = 1;
  device().SetAxis("HorizontalStick_Android", 0.3f);  // a worn stick off centre
  Step(1, kLongFrame);
  EXPECT_GT(input->tilt, 0) << "alone, the stick steers";
  input->OnLeftButtonPressed();
  Step(8, kLongFrame);
  EXPECT_FLOAT_EQ(input->tilt, -1);
  input->OnLeftButtonReleased();
  Step(2, kLongFrame);
  EXPECT_GT(input->tilt, 0) << "let go: the stick again";
}

// Runs without the fixture, so the closing reset also keeps the offset from leaking into later
// tests. The offset is limited to 0.5 either way: 0.8 is stored as 0.5, while 0.3 is kept as it
// is.
TEST(Calibration, ClampsToHalfEachWay) {
  ControllerStates::Calibrate(0.8f);
  EXPECT_FLOAT_EQ(ControllerStates::calibrationOffset, 0.5f);
  ControllerStates::Calibrate(-0.7f);
  EXPECT_FLOAT_EQ(ControllerStates::calibrationOffset, -0.5f);
  ControllerStates::Calibrate(0.3f);
  EXPECT_FLOAT_EQ(ControllerStates::calibrationOffset, 0.3f);
  ControllerStates::ResetCalibration();
  EXPECT_FLOAT_EQ(ControllerStates::calibrationOffset, 0);
}

// A D-pad beyond its dead zone decides alone. At 0.05 it counts as released and the stick takes
// over, scaled by 5 x 0.175 = 0.875, so 0.8 gives a tilt of 0.7. The throttle button must set gas
// without touching the brake.
TEST_F(Input, DpadWinsOverTheStick) {
  ControllerStates::steeringType = SteeringType::Gamepad;
  device().SetAxis("HorizontalDpad_Android", -1);
  device().SetAxis("HorizontalStick_Android", 0);
  Step(1, kLongFrame);
  EXPECT_FLOAT_EQ(input->tilt, -1);
  device().SetAxis("HorizontalDpad_Android", 0.05f);  // inside the dead zone: the stick steers
  device().SetAxis("HorizontalStick_Android", 0.8f);
  Step(1, kLongFrame);
  EXPECT_NEAR(input->tilt, 0.8f * 5 * 0.175f, 1e-5);
  device().SetButton("Throttle_Android", true);
  Step(1, kLongFrame);
  EXPECT_TRUE(input->gasPressed);
  EXPECT_FALSE(input->brakePressed);
}

// Braking takes the gas away even though no throttle was released. The brake also leaves a lasting
// mark in everBrakePressedInGame.
TEST_F(Input, AutomaticThrottleHoldsGasUnlessBraking) {
  ControllerStates::throttleType = ThrottleType::Auto;
  Step();
  EXPECT_TRUE(input->gasPressed);
  input->OnRightBrakePressed();
  Step();
  EXPECT_FALSE(input->gasPressed);
  EXPECT_TRUE(input->brakePressed);
  EXPECT_TRUE(input->everBrakePressedInGame);
}

// While the countdown flag is set, neither the automatic gas nor a held brake gets through. The
// brake is released before the flag is cleared; still held, it would suppress the gas the last
// check expects.
TEST_F(Input, OpeningCountdownHoldsBothPedals) {
  ControllerStates::throttleType = ThrottleType::Auto;
  GameManager& ride = engine.CreateObject("GameManager").AddComponent<GameManager>();
  ride.isOnFirstCountdown = true;
  input->OnLeftBrakePressed();
  Step();
  EXPECT_FALSE(input->gasPressed);
  EXPECT_FALSE(input->brakePressed);
  input->OnLeftBrakeReleased();
  ride.isOnFirstCountdown = false;
  Step();
  EXPECT_TRUE(input->gasPressed);
}

// The default throttle is manual, so an untouched controller gives no gas. Using the throttle must
// not count as having braked.
TEST_F(Input, ManualThrottleNeedsAThrottlePad) {
  Step();
  EXPECT_FALSE(input->gasPressed);
  input->OnLeftThrottlePressed();
  Step();
  EXPECT_TRUE(input->gasPressed);
  EXPECT_FALSE(input->everBrakePressedInGame);
}

// The throttle is released only after the ride has finished. Gas still reading true shows that the
// pedals are no longer worked out from the pads, while the tilt goes to 0 despite the acceleration
// still set.
TEST_F(Input, AfterTheRideTiltCentresAndPedalsKeepTheirState) {
  input->OnLeftThrottlePressed();
  device().acceleration.x = 0.2f;
  Step(1, kLongFrame);
  ASSERT_TRUE(input->gasPressed);
  GameStateManager::gameState = GameState::Finished;
  input->OnLeftThrottleReleased();
  Step(1, kLongFrame);
  EXPECT_FLOAT_EQ(input->tilt, 0);
  EXPECT_TRUE(input->gasPressed);
}

// The pointer maps from -1 at the left edge to 1 at the right: 0.75 of the width gives (0.75 -
// 0.5) x 2 = 0.5. Gas and brake are expected together here, unlike in automatic throttle, where
// the brake drops the gas.
TEST_F(Input, MouseModeSteersAcrossTheScreen) {
  input->useMouse = true;
  device().mousePosition = {engine::Screen::width() * 0.75f, 10};
  device().mouseButtons[0] = true;
  Step(1, kLongFrame);
  EXPECT_NEAR(input->tilt, 0.5f, 1e-5);
  EXPECT_TRUE(input->brakePressed);
  EXPECT_TRUE(input->gasPressed);
}

struct DefaultCase {
  SteeringType steering;
  ThrottleType throttle;
  bool detach, invert;
  GearType gear;
  bool isDefault;
};
inline std::ostream& operator<<(std::ostream& os, const DefaultCase& c) {
  return os << "steering " << static_cast<int>(c.steering) << " throttle " << static_cast<int>(c.throttle) << " detach " << c.detach << " invert " << c.invert << " gear " << static_cast<int>(c.gear);
}
class DefaultState : public testing::TestWithParam<DefaultCase> {};
// The gearbox does not count: the first two cases differ only in gear and both are the default
// state. Each later case changes one other setting, which alone must make the answer false.
TEST_P(DefaultState, OnlyTiltManualDetachedUninverted) {
  const DefaultCase c = GetParam();
  ControllerStates::steeringType = c.steering;
  ControllerStates::throttleType = c.throttle;
  ControllerStates::detachBrakes = c.detach;
  ControllerStates::invertControls = c.invert;
  ControllerStates::gearType = c.gear;
  EXPECT_EQ(ControllerStates::IsDefaultState(), c.isDefault);
  // This suite has no fixture to reset the shared settings, so it does it here.
  ControllerStates::ResetToDefaults();
}
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultState,
    testing::Values(DefaultCase{SteeringType::Tilt, ThrottleType::Manual, true, false, GearType::Auto, true},
                    DefaultCase{SteeringType::Tilt, ThrottleType::Manual, true, false, GearType::Manual, true},
                    DefaultCase{SteeringType::Buttons, ThrottleType::Manual, true, false, GearType::Auto, false},
                    DefaultCase{SteeringType::Tilt, ThrottleType::Auto, true, false, GearType::Auto, false},
                    DefaultCase{SteeringType::Tilt, ThrottleType::Manual, false, false, GearType::Auto, false},
                    DefaultCase{SteeringType::Tilt, ThrottleType::Manual, true, true, GearType::Auto, false}));

// ---- on-screen control groups

using G = ControlGroup;
struct GroupCase {
  SteeringType steering;
  ThrottleType throttle;
  bool detach, invert;
  std::vector<G> shown;
};
inline std::ostream& operator<<(std::ostream& os, const GroupCase& c) {
  return os << "steering " << static_cast<int>(c.steering) << " throttle " << static_cast<int>(c.throttle) << " detach " << c.detach << " invert " << c.invert;
}
class ControlGroups : public testing::TestWithParam<GroupCase> {};

// The mask depends only on the four settings passed in. The loop compares every group, so one
// shown by mistake fails just as a missing one does.
TEST_P(ControlGroups, ShowExactlyTheGroupsOfTheLayout) {
  const GroupCase c = GetParam();
  const ControlGroupMask mask = ShownControlGroups({c.steering, c.throttle, c.detach, c.invert});
  ControlGroupMask expected{};
  for (G g : c.shown) expected[static_cast<size_t>(g)] = true;
  for (size_t g = 0; g < kControlGroupCount; ++g)
    EXPECT_EQ(mask[g], expected[g]) << kControlGroupListNames[g];
}
constexpr auto S_Tilt = SteeringType::Tilt, S_Buttons = SteeringType::Buttons,
               S_Handle = SteeringType::Handlebar, S_Pad = SteeringType::Gamepad;
constexpr auto Man = ThrottleType::Manual, Aut = ThrottleType::Auto;
// Inverting swaps the sides of steering and pedals for buttons and handlebar; with tilt it swaps
// brake and throttle. Buttons with automatic throttle split the arrows over both sides and leave a
// single brake at the bottom. The gamepad layout shows no touch pedals at all.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ControlGroups,
    testing::Values(
        // Default: big brake left, big throttle right.
        GroupCase{S_Tilt, Man, true, false, {G::Tilt, G::LeftThrottleBrake, G::LeftBigBrake, G::RightThrottleBrake, G::RightBigThrottle}},
        GroupCase{S_Tilt, Man, true, true, {G::Tilt, G::LeftThrottleBrake, G::LeftBigThrottle, G::RightThrottleBrake, G::RightBigBrake}},
        // Not detached: a brake and a throttle together on the right (left when inverted).
        GroupCase{S_Tilt, Man, false, false, {G::Tilt, G::RightThrottleBrake, G::RightBrake, G::RightThrottle}},
        GroupCase{S_Tilt, Man, false, true, {G::Tilt, G::LeftThrottleBrake, G::LeftBrake, G::LeftThrottle}},
        // Automatic throttle: only big brakes.
        GroupCase{S_Tilt, Aut, true, false, {G::Tilt, G::LeftThrottleBrake, G::LeftBigBrake, G::RightThrottleBrake, G::RightBigBrake}},
        GroupCase{S_Buttons, Man, true, false, {G::LeftArrowLeft, G::LeftArrowRight, G::RightThrottleBrake, G::RightBrake, G::RightThrottle}},
        GroupCase{S_Buttons, Man, true, true, {G::RightArrowLeft, G::RightArrowRight, G::LeftThrottleBrake, G::LeftBrake, G::LeftThrottle}},
        GroupCase{S_Buttons, Aut, true, false, {G::LeftArrowLeft, G::RightArrowRight, G::BottomBrake}},
        GroupCase{S_Handle, Man, true, true, {G::RightHandle, G::LeftThrottleBrake, G::LeftBrake, G::LeftThrottle}},
        GroupCase{S_Handle, Aut, false, false, {G::LeftHandle, G::RightThrottleBrake, G::RightBigBrake}},
        GroupCase{S_Pad, Man, true, false, {G::Gamepad}}));

// The manager switches the listed objects on or off when AdjustControllerGUI() is called, so a
// changed setting shows only after another call. Tilt is the default scheme, hence the hint is
// visible first.
TEST_F(Input, AdjustControllerGuiShowsAndHidesTheAuthoredLists) {
  ControllerGUIManager& gui = ControllerGUIManager::Instance();
  engine::GameObject& tiltHint = engine.CreateObject("TiltHint");
  engine::GameObject& arrows = engine.CreateObject("Arrows");
  gui.List(G::Tilt).push_back(&tiltHint);
  gui.List(G::LeftArrowLeft).push_back(&arrows);
  gui.AdjustControllerGUI();
  EXPECT_TRUE(tiltHint.activeSelf());
  EXPECT_FALSE(arrows.activeSelf());
  ControllerStates::steeringType = SteeringType::Buttons;
  gui.AdjustControllerGUI();
  EXPECT_FALSE(tiltHint.activeSelf());
  EXPECT_TRUE(arrows.activeSelf());
}

// Buttons with manual throttle use the smaller right throttle, so the big one is hidden under the
// finger. No pointer-up follows; hiding the object has to raise onRelease itself, or
// rightThrottlePressed would stay true.
TEST_F(Input, APadHiddenWhileHeldLetsGo) {
  ControllerGUIManager& gui = ControllerGUIManager::Instance();
  engine::GameObject& pedal = engine.CreateObject("RightBigThrottle");
  auto& pad = pedal.AddComponent<ui::EventTrigger>();
  pad.onPress.Subscribe([&] { input->OnRightThrottlePressed(); });
  pad.onRelease.Subscribe([&] { input->OnRightThrottleReleased(); });
  gui.List(G::RightBigThrottle).push_back(&pedal);
  gui.AdjustControllerGUI();
  pad.OnPointerDown({});
  ASSERT_TRUE(input->rightThrottlePressed);
  ControllerStates::steeringType = SteeringType::Buttons;  // changed in the ride's settings
  gui.AdjustControllerGUI();
  EXPECT_FALSE(pedal.activeSelf());
  EXPECT_FALSE(input->rightThrottlePressed) << "the throttle does not stay open";
}

// ---- handlebar

TEST_F(Input, HandlebarFullSteeringAtAQuarterOfItsWidth) {
  // The offset is measured from the widget's own position, x = 300, and full steering needs 400 /
  // 4 = 100 units. A press 50 to the right gives 0.5 and a drag 100 to the left gives -1. The far
  // drag stops at 0.4 x 400 = 160, still beyond full steering, so handlebarTilt reads 1.
  ControllerStates::steeringType = SteeringType::Handlebar;
  engine::GameObject& widget = engine.CreateObject("Handlebar");
  widget.transform().localPosition = {300, 100, 0};
  engine::GameObject& graphic = engine.CreateObject("Graphic", &widget.transform());
  UIHandlebar& bar = widget.AddComponent<UIHandlebar>();
  bar.width = 400;
  bar.handlebarGraphic = &graphic.transform();
  bar.OnPress(true, {300 + 50, 120});
  Step(1, kLongFrame);
  EXPECT_NEAR(input->tilt, 0.5f, 1e-5);
  bar.OnDrag({300 - 100, 90});
  Step(2, kLongFrame);  // the graphic turns at the step after the tilt changed
  EXPECT_NEAR(input->tilt, -1, 1e-5);
  EXPECT_NEAR(graphic.transform().localEulerAngles().z, 15, 1e-3) << "turned -15 x tilt";
  bar.OnDrag({300 + 1000, 90});  // the thumb stops at 0.4 of the width
  EXPECT_FLOAT_EQ(input->handlebarTilt, 1);
  bar.OnPress(false, {300 + 1000, 90});
  Step(1, kLongFrame);
  EXPECT_FLOAT_EQ(input->tilt, 0) << "released: straight ahead";
}

}  // namespace
}  // namespace ls::test
