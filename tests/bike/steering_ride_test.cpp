// A player's hands on a whole ride: the arrow keys, and a real SDL game controller (SDL's
// virtual joystick with a mapping, plugged in during the ride), steer across lanes,
// throttle and brake in every control scheme; horn and wheelie wait for their levels on
// every path (keys, pad buttons, on-screen buttons).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "app/headless_runner.h"
#include "bike/controller_states.h"
#include "bike/input_controller.h"
#include "bike/motor_mover.h"
#include "bike/ui_handlebar.h"
#include "content/content.h"
#include "core/lock_info.h"
#include "core/records.h"
#include "core/ride_controller.h"
#include "core/ride_setup.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input_source.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/event_trigger.h"
#include "hud/in_game_hud_manager.h"
#include "support/game_records.h"
#include "traffic/traffic_manager.h"
#include "traffic/traffic_mover.h"

namespace ls::test {
namespace {

using engine::Key;

// A pad as SDL sees one: buttons A, B, X, Y, Back, the shoulders and the d-pad's sides;
// the left stick and both triggers.
enum PadButton { kA, kB, kX, kY, kBack, kShoulderL, kShoulderR, kDpadLeft, kDpadRight, kPadButtons };
enum PadAxis { kStickX, kStickY, kTriggerL, kTriggerR, kPadAxes };
constexpr const char* kPadName = "Lanesplit Test Pad";

// Plugs in and pulls out SDL's virtual joystick. Its mapping is added before it is
// plugged in (SDL forgets mappings when its controller subsystem stops), so SDL sees a game
// controller laid out as above rather than its own guess for a virtual pad.
class VirtualPad {
 public:
  static void AddMapping() {
    const int index = Attach();
    char guid[64];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
    SDL_JoystickDetachVirtual(index);
    const std::string mapping = std::string(guid) + "," + kPadName +
                                ",a:b0,b:b1,x:b2,y:b3,back:b4,leftshoulder:b5,rightshoulder:b6,dpleft:b7,"
                                "dpright:b8,leftx:a0,lefty:a1,lefttrigger:+a2,righttrigger:+a3,platform:Linux,";
    ASSERT_GE(SDL_GameControllerAddMapping(mapping.c_str()), 0) << SDL_GetError();
  }
  void PlugIn() {
    index_ = Attach();
    joystick_ = SDL_JoystickOpen(index_);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index_)) << "the mapping makes it a game controller";
  }
  void PullOut() {
    if (!joystick_) return;
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    SDL_JoystickDetachVirtual(index_);
  }
  ~VirtualPad() { PullOut(); }
  void Button(PadButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
  void Axis(PadAxis a, float value) {
    SDL_JoystickSetVirtualAxis(joystick_, a, static_cast<Sint16>(value * (value < 0 ? 32768 : 32767)));
  }

 private:
  static int Attach() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = kPadAxes;
    desc.nbuttons = kPadButtons;
    desc.vendor_id = 0x1209;
    desc.product_id = 0x4c53;
    desc.name = kPadName;
    return SDL_JoystickAttachVirtualEx(&desc);
  }
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

enum class Hands : int32_t { Keyboard, Pad, OnScreen };

// A whole ride scene, headless, its traffic stopped so that only the player's hands move
// the bike; SDL's events are pumped into the input before every frame.
class PlayerRide : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");  // only the virtual pad, never a real one
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    VirtualPad::AddMapping();
  }
  static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }
  void SetUp() override { ResetGameRecords(); }
  void TearDown() override {
    pad.PullOut();
    source.reset();
    runner.reset();
    engine.reset();
    ResetGameRecords();
  }

  // `withBot`: the autopilot rides from the count-down on.
  void StartRide(SteeringType scheme, int32_t level = 1, bool withBot = false) {
    ControllerStates::steeringType = scheme;
    PlayerStats::level = level;
    app::SkipRideHints();
    engine = std::make_unique<engine::Engine>(3);
    engine->AddSystem(engine::CreateMemoryStore());
    runner = std::make_unique<app::HeadlessRunner>(*engine, 0.02);
    source = std::make_unique<engine::SdlInputSource>(*engine->GetSystem<engine::InputSystem>());
    content::RegisterContent(*engine);
    if (withBot) engine->AddSystem(std::make_unique<app::Autopilot>(*engine));
    ls::StartRide(RideChoice{});
    Frames(1);
    gm = &GameManager::Instance();
    bike = gm->motorMover;
    ASSERT_NE(bike, nullptr);
    traffic = &TrafficManager::Instance();
    Seconds(2);  // through the count-down
    ASSERT_FALSE(gm->isOnFirstCountdown);
    StopTraffic();
  }
  void StopTraffic() {
    traffic->SetEnabled(false);
    for (auto& v : traffic->trafficVehicles)
      if (v.trafficMover->isActive) v.trafficMover->Deactivate(true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      source->Pump();
      runner->StepFrames(1);
    }
  }
  void Seconds(double s) { Frames(static_cast<int>(s / 0.02 + 0.5)); }
  float X() const { return bike->GetPosX(); }
  float Kmh() const { return bike->GetSpeedKmh(); }
  engine::InputState& keys() { return runner->input(); }

  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<app::HeadlessRunner> runner;
  std::unique_ptr<engine::SdlInputSource> source;
  VirtualPad pad;
  GameManager* gm = nullptr;
  MotorMover* bike = nullptr;
  TrafficManager* traffic = nullptr;
};

// ---- steering, throttle and brake: every scheme, keyboard and pad

struct HandsCase {
  SteeringType scheme;
  Hands hands;
};
std::ostream& operator<<(std::ostream& os, const HandsCase& c) {
  return os << "scheme " << static_cast<int>(c.scheme) << (c.hands == Hands::Pad ? " with a pad" : " with keys");
}
class Controls : public PlayerRide, public testing::WithParamInterface<HandsCase> {
 protected:
  void Throttle(bool on) {
    if (GetParam().hands == Hands::Pad) pad.Button(kA, on);
    else keys().SetKey(Key::UpArrow, on);
  }
  void Brake(bool on) {
    if (GetParam().hands == Hands::Pad) pad.Axis(kTriggerL, on ? 1.f : 0.f);
    else keys().SetKey(Key::DownArrow, on);
  }
  // The stick steers left, the d-pad right, so both pad paths are ridden.
  void Steer(int dir) {
    if (GetParam().hands == Hands::Pad) {
      pad.Axis(kStickX, dir < 0 ? -1.f : 0.f);
      pad.Button(kDpadRight, dir > 0);
    } else {
      keys().SetKey(Key::LeftArrow, dir < 0);
      keys().SetKey(Key::RightArrow, dir > 0);
    }
  }
};

TEST_P(Controls, LeftThenRightCrossesALaneAndThePedalsChangeSpeed) {
  StartRide(GetParam().scheme);
  if (GetParam().hands == Hands::Pad) {
    EXPECT_FALSE(Globals::isIOSControllerConnected);
    pad.PlugIn();  // mid-ride, as a player plugs one in
    Frames(2);
    ASSERT_TRUE(Globals::isIOSControllerConnected);
  }
  const float startKmh = Kmh();
  Throttle(true);
  Seconds(4);
  EXPECT_GT(Kmh(), startKmh + 20) << "the throttle speeds the bike up";

  // Left for a second, then right until a lane is crossed (well before the barrier).
  const float laneWidth = traffic->GetTrafficSegment().laneWidth;
  const float x0 = X();
  float xMin = x0, xMax = x0;
  Steer(-1);
  for (int i = 0; i < 50; ++i) {
    Frames(1);
    xMin = std::min(xMin, X());
  }
  EXPECT_LT(xMin, x0 - 1) << "left goes left";
  Steer(1);
  xMax = X();
  for (int i = 0; i < 200 && xMax - xMin < laneWidth + 0.5f; ++i) {
    Frames(1);
    xMax = std::max(xMax, X());
  }
  Steer(0);
  EXPECT_GE(xMax - xMin, laneWidth) << "right comes back across at least one lane";

  Seconds(2);
  const float fastKmh = Kmh();
  Throttle(false);
  Brake(true);
  Seconds(1);
  EXPECT_LT(Kmh(), fastKmh - 20) << "the brake slows the bike, far more than letting go would";
  Brake(false);

  if (GetParam().hands == Hands::Pad) {
    pad.PullOut();
    Frames(2);
    EXPECT_FALSE(Globals::isIOSControllerConnected);
  }
}

using S = SteeringType;
INSTANTIATE_TEST_SUITE_P(EverySchemeBothHands, Controls,
                         testing::Values(HandsCase{S::Tilt, Hands::Keyboard}, HandsCase{S::Tilt, Hands::Pad},
                                         HandsCase{S::Buttons, Hands::Keyboard}, HandsCase{S::Buttons, Hands::Pad},
                                         HandsCase{S::Handlebar, Hands::Keyboard}, HandsCase{S::Handlebar, Hands::Pad},
                                         HandsCase{S::Gamepad, Hands::Keyboard}, HandsCase{S::Gamepad, Hands::Pad}));

// ---- horn and wheelie wait for their levels on every path

struct LockCase {
  Hands hands;
  int32_t level;
  bool horn, wheelie;
};
std::ostream& operator<<(std::ostream& os, const LockCase& c) {
  return os << "hands " << static_cast<int>(c.hands) << " level " << c.level;
}
class FeatureLocks : public PlayerRide, public testing::WithParamInterface<LockCase> {};

TEST_P(FeatureLocks, HornAndWheelieOnlyFromTheirLevels) {
  const LockCase c = GetParam();
  StartRide(SteeringType::Buttons, c.level);
  InGameHUDManager& hud = InGameHUDManager::Instance();
  if (c.hands == Hands::Pad) {
    pad.PlugIn();
    Frames(2);
  }
  bike->wheelieState = WheelieState::Charged;
  bike->curWheelieCharge = 1;
  auto press = [&](bool down) {
    switch (c.hands) {
      case Hands::Keyboard:
        keys().SetKey(Key::R, down);
        keys().SetKey(Key::W, down);
        break;
      case Hands::Pad:
        pad.Button(kX, down);
        pad.Button(kY, down);
        break;
      case Hands::OnScreen:
        // The buttons themselves, even when they are slid out of reach.
        for (ui::EventTrigger* t : {hud.btnHornLeft, hud.btnWheelieLeft}) {
          if (down) t->OnPointerDown({});
          else t->OnPointerUp({});
        }
        break;
    }
  };
  press(true);
  Frames(2);
  EXPECT_EQ(bike->isHorning, c.horn);
  EXPECT_EQ(bike->wheelieState != WheelieState::Charged, c.wheelie);
  press(false);
  Frames(2);
  EXPECT_FALSE(bike->isHorning) << "letting go always ends the horn";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, FeatureLocks,
    testing::Values(LockCase{Hands::Keyboard, 1, false, false}, LockCase{Hands::Keyboard, 4, true, false},
                    LockCase{Hands::Keyboard, 8, true, true}, LockCase{Hands::Pad, 3, false, false},
                    LockCase{Hands::Pad, 4, true, false}, LockCase{Hands::Pad, 8, true, true},
                    LockCase{Hands::OnScreen, 1, false, false}, LockCase{Hands::OnScreen, 7, true, false},
                    LockCase{Hands::OnScreen, 8, true, true}));

// ---- the on-screen handlebar

TEST_F(PlayerRide, TheHandlebarIsDraggedWithAFingerAndLetGo) {
  StartRide(SteeringType::Handlebar);
  std::vector<UIHandlebar*> bars;
  engine->FindObjectsOfType(bars);
  engine::GameObject *left = nullptr, *right = nullptr;
  for (UIHandlebar* b : bars) (b->gameObject().name == "handlebarLeft" ? left : right) = &b->gameObject();
  ASSERT_TRUE(left && right);
  EXPECT_TRUE(left->activeInHierarchy());
  EXPECT_FALSE(right->activeInHierarchy()) << "the right one is for inverted controls";
  UIHandlebar& bar = *left->GetComponent<UIHandlebar>();
  InputController& in = InputController::Instance();
  keys().touches.push_back(engine::Touch{3, bar.ScreenPointForTilt(0), {0, 0}, engine::TouchPhase::Began});
  Frames(1);
  EXPECT_TRUE(in.isHandlebarPressed);
  keys().touches[0].position = bar.ScreenPointForTilt(1);
  Frames(3);
  EXPECT_NEAR(in.handlebarTilt, 1, 1e-3);
  EXPECT_GT(in.tilt, 0.9f);
  keys().touches[0].position = bar.ScreenPointForTilt(-0.5f);
  Frames(3);
  EXPECT_NEAR(in.handlebarTilt, -0.5f, 1e-3);
  keys().touches.clear();
  Frames(10);
  EXPECT_FALSE(in.isHandlebarPressed);
  EXPECT_NEAR(in.tilt, 0, 1e-3) << "let go: straight ahead";
}

TEST_F(PlayerRide, TheAutopilotRidesTheHandlebarAcrossLanes) {
  StartRide(SteeringType::Handlebar, 1, /*withBot=*/true);
  traffic->SetEnabled(true);  // the bot weaves through traffic
  float xMin = X(), xMax = X();
  bool held = false;
  for (int i = 0; i < 30 * 50; ++i) {
    Frames(1);
    xMin = std::min(xMin, X());
    xMax = std::max(xMax, X());
    held |= InputController::Instance().isHandlebarPressed;
    if (GameStateManager::gameState == GameState::Finished) break;
  }
  EXPECT_TRUE(held) << "the bot's finger is on the handlebar";
  EXPECT_GE(xMax - xMin, traffic->GetTrafficSegment().laneWidth);
}

}  // namespace
}  // namespace ls::test
