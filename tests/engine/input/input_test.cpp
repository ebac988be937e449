/*
 * Checks how raw device state becomes what a game reads frame by frame. The tests write to the
 * InputSystem's state(), run Engine::Frame and then ask the static Input functions, so a change
 * has to be written before the frame meant to pick it up. Down and up edges last one frame, and a
 * press or touch that came and went between two frames is spread over the next two. An engine
 * without the system reads as released.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "support/alloc_counter.h"

namespace ls::engine {
namespace {

class InputTest : public testing::Test {
 protected:
  InputTest() : input(engine.AddSystem(std::make_unique<InputSystem>())) {}
  // Must stay declared before `input`: members are initialised in that order, and input's
  // initialiser calls engine.AddSystem, which takes over the system and returns a reference to it.
  Engine engine;
  InputSystem& input;
};

TEST_F(InputTest, KeyEdgesLastOneFrame) {
  input.state().SetKey(Key::W, true);
  engine.Frame(0.016);
  EXPECT_TRUE(Input::GetKeyDown(Key::W));
  EXPECT_TRUE(Input::GetKey(Key::W));
  engine.Frame(0.016);
  EXPECT_FALSE(Input::GetKeyDown(Key::W));
  EXPECT_TRUE(Input::GetKey(Key::W));
  input.state().SetKey(Key::W, false);
  engine.Frame(0.016);
  EXPECT_TRUE(Input::GetKeyUp(Key::W));
  engine.Frame(0.016);
  EXPECT_FALSE(Input::GetKeyUp(Key::W));
}

// However short, a press seen by no frame still reads as a press on the next frame and a
// release on the one after.
TEST_F(InputTest, PressAndReleaseBetweenTwoFramesStillCount) {
  struct Case {
    const char* what;
    std::function<void(InputState&, bool)> set;
    std::function<bool()> down, held, up;
  };
  // The back key is read through its down edge alone, so its `held` is that same edge and its `up`
  // is the edge being gone.
  const Case cases[] = {
      {"key", [](InputState& s, bool d) { s.SetKey(Key::R, d); }, [] { return Input::GetKeyDown(Key::R); },
       [] { return Input::GetKey(Key::R); }, [] { return Input::GetKeyUp(Key::R); }},
      {"mouse button", [](InputState& s, bool d) { s.SetMouseButton(0, d); },
       [] { return Input::GetMouseButtonDown(0); }, [] { return Input::GetMouseButton(0); },
       [] { return Input::GetMouseButtonUp(0); }},
      {"back key", [](InputState& s, bool d) { s.SetBackKey(d); }, [] { return Input::GetBackKeyDown(); },
       [] { return Input::GetBackKeyDown(); }, [] { return !Input::GetBackKeyDown(); }},
  };
  for (const Case& c : cases) {
    c.set(input.state(), true);
    c.set(input.state(), false);
    engine.Frame(0.016);
    EXPECT_TRUE(c.down()) << c.what;
    EXPECT_TRUE(c.held()) << c.what;
    // The release was written before the first frame but is held back until this one, so down and
    // up never share a frame.
    engine.Frame(0.016);
    EXPECT_TRUE(c.up()) << c.what;
    EXPECT_FALSE(c.down()) << c.what;
    engine.Frame(0.016);
    EXPECT_FALSE(c.held()) << c.what;
  }
}

TEST_F(InputTest, ATouchLiftedBeforeAnyFrameSawItStillBeginsAndEnds) {
  input.state().AddTouch(4, {50, 60});
  input.state().AddTouch(4, {55, 60});  // moved before the frame: one touch, at the end point
  input.state().RemoveTouch(4);
  engine.Frame(0.016);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(55, 60));
  engine.Frame(0.016);
  // A lifted touch is still listed for one frame, so that its Ended phase can be read.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  engine.Frame(0.016);
  EXPECT_EQ(Input::touchCount(), 0);
  // A touch a frame has seen lifts as before.
  input.state().AddTouch(5, {1, 1});
  engine.Frame(0.016);
  // Began was already reported by the frame above, so this lift shows as Ended on the very next
  // frame.
  input.state().RemoveTouch(5);
  engine.Frame(0.016);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, TouchPhasesAreDerivedFromFingerPositions) {
  // Writes the finger list directly and gives no phase: that has to come from comparing each frame
  // with the one before.
  input.state().touches.push_back({.fingerId = 3, .position = {100, 200}});
  engine.Frame(0.016);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  engine.Frame(0.016);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  input.state().touches[0].position = {110, 200};
  engine.Frame(0.016);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // 110 - 100 = 10, the move since the previous frame.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition.x, 10);
  // A finger missing from the list counts as lifted.
  input.state().touches.clear();
  engine.Frame(0.016);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  engine.Frame(0.016);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, NamedAxesButtonsAndBackKey) {
  input.state().SetAxis("HorizontalStick_Android", -0.7f);
  input.state().SetButton("Throttle_Android", true);
  // Set once and never reset by the test, yet it must read as pressed for one frame only, unlike
  // the button, which stays held until it is released.
  input.state().backKey = true;
  engine.Frame(0.016);
  EXPECT_FLOAT_EQ(Input::GetAxis("HorizontalStick_Android"), -0.7f);
  EXPECT_EQ(Input::GetAxis("Unknown"), 0.f);
  EXPECT_TRUE(Input::GetButtonDown("Throttle_Android"));
  EXPECT_TRUE(Input::GetBackKeyDown());
  engine.Frame(0.016);
  EXPECT_FALSE(Input::GetBackKeyDown());
  EXPECT_TRUE(Input::GetButton("Throttle_Android"));
  input.state().SetButton("Throttle_Android", false);
  engine.Frame(0.016);
  EXPECT_TRUE(Input::GetButtonUp("Throttle_Android"));
}

TEST_F(InputTest, SteadyFramesAllocateNothing) {
  input.state().SetAxis("HorizontalStick_Android", 0.1f);
  input.state().touches.push_back({.fingerId = 1, .position = {1, 1}});
  // Warm-up: what these frames allocate is not counted, as the counter is created after them.
  for (int i = 0; i < 5; ++i) engine.Frame(0.016);
  ls::test::AllocCounter allocs;
  for (int i = 0; i < 100; ++i) {
    // Moves the finger on each frame, so that the check covers changing input and not just an idle
    // touch.
    input.state().touches[0].position.x = static_cast<float>(i);
    engine.Frame(0.016);
  }
  EXPECT_EQ(allocs.Count(), 0u);
}

TEST(InputWithoutSystem, ReadsAsReleased) {
  Engine engine;
  EXPECT_FALSE(Input::GetKey(Key::W));
  EXPECT_EQ(Input::touchCount(), 0);
  // With no system there is nothing to write to, so callers must check for null.
  EXPECT_EQ(Input::Inject(), nullptr);
}

}  // namespace
}  // namespace ls::engine
