#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "support/alloc_counter.h"

namespace ls::engine {
namespace {

class InputTest : public testing::Test {
 protected:
  InputTest() : input(engine.AddSystem(std::make_unique<InputSystem>())) {}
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

TEST_F(InputTest, TouchPhasesAreDerivedFromFingerPositions) {
  input.state().touches.push_back({.fingerId = 3, .position = {100, 200}});
  engine.Frame(0.016);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  engine.Frame(0.016);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  input.state().touches[0].position = {110, 200};
  engine.Frame(0.016);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition.x, 10);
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
  for (int i = 0; i < 5; ++i) engine.Frame(0.016);
  ls::test::AllocCounter allocs;
  for (int i = 0; i < 100; ++i) {
    input.state().touches[0].position.x = static_cast<float>(i);
    engine.Frame(0.016);
  }
  EXPECT_EQ(allocs.Count(), 0u);
}

TEST(InputWithoutSystem, ReadsAsReleased) {
  Engine engine;
  EXPECT_FALSE(Input::GetKey(Key::W));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::Inject(), nullptr);
}

}  // namespace
}  // namespace ls::engine
