// The SDL event pump's translation into the engine's input state: coordinates flipped to a
// bottom-left origin in drawable pixels, keys and the back key, touches, mouse as a touch.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input_source.h"

namespace ls::engine {
namespace {

// Feeds hand-built SDL events straight into the input source and checks what the input system
// reports, with no window or real device. The helpers pass each event to HandleEvent at once, and
// the tests read the result after the next engine frame. Every test gets a fresh engine, so no key
// or touch carries over from one to another.
class SdlInput : public testing::Test {
 protected:
  void SetUp() override {
    input_ = &engine_.AddSystem(std::make_unique<InputSystem>());
    source_ = std::make_unique<SdlInputSource>(*input_);
    // A 640x360 window on a 2x high-DPI screen.
    source_->SetSurface(1280, 720, 2.f);
  }
  void Key(SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    source_->HandleEvent(e);
  }
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // Motion and button events keep their position in different members of the SDL_Event union, so
    // the type decides which one to fill.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = SDL_BUTTON_LEFT;
    }
    source_->HandleEvent(e);
  }
  // Takes x and y as fractions of the window with y down, as SDL reports fingers, unlike Mouse,
  // which takes window points.
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    source_->HandleEvent(e);
  }
  Engine engine_{1};
  InputSystem* input_ = nullptr;
  // Declared after engine_ and so destroyed first, while the input system it was given is still
  // alive inside the engine.
  std::unique_ptr<SdlInputSource> source_;
};

TEST_F(SdlInput, KeysAndEscapeAsTheBackKeyGiveOneFrameEdges) {
  Key(SDLK_w, true);
  Key(SDLK_LEFT, true);
  Key(SDLK_F3, true);
  Key(SDLK_ESCAPE, true);
  engine_.Frame(0.016);
  EXPECT_TRUE(input_->GetKeyDown(Key::W));
  EXPECT_TRUE(input_->GetKey(Key::LeftArrow));
  EXPECT_TRUE(input_->GetKeyDown(Key::F3));
  EXPECT_TRUE(input_->GetBackKeyDown());
  Key(SDLK_ESCAPE, false);
  engine_.Frame(0.016);
  EXPECT_FALSE(input_->GetBackKeyDown());
  // W was never released, so it still counts as held, but its down edge lasted a single frame.
  EXPECT_FALSE(input_->GetKeyDown(Key::W));
  EXPECT_TRUE(input_->GetKey(Key::W));
}

TEST_F(SdlInput, MouseIsInDrawablePixelsFromTheBottomLeftAndActsAsATouch) {
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 60);  // window points, y down
  engine_.Frame(0.016);
  // Scaled by 2, point (100, 60) is pixel (200, 120) from the top, which is 600 from the bottom.
  EXPECT_EQ(input_->mousePosition(), glm::vec2(200, 720 - 120));
  EXPECT_TRUE(input_->GetMouseButtonDown(0));
  ASSERT_EQ(input_->touchCount(), 1);
  EXPECT_EQ(input_->GetTouch(0).phase, TouchPhase::Began);
  Mouse(SDL_MOUSEMOTION, 110, 60);
  engine_.Frame(0.016);
  ASSERT_EQ(input_->touchCount(), 1);
  EXPECT_EQ(input_->GetTouch(0).phase, TouchPhase::Moved);
  // Ten points to the right are 20 pixels.
  EXPECT_EQ(input_->GetTouch(0).deltaPosition, glm::vec2(20, 0));
  Mouse(SDL_MOUSEBUTTONUP, 110, 60);
  engine_.Frame(0.016);
  ASSERT_EQ(input_->touchCount(), 1);
  EXPECT_EQ(input_->GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlInput, PressAndReleaseInOneFrameAreSeenOnTwoFrames) {
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 60);
  Mouse(SDL_MOUSEBUTTONUP, 100, 60);
  Key(SDLK_r, true);
  Key(SDLK_r, false);
  Finger(SDL_FINGERDOWN, 21, 0.5f, 0.5f);
  Finger(SDL_FINGERUP, 21, 0.5f, 0.5f);
  // Both halves of each tap arrived before this frame. Showing the press now and the release on
  // the next keeps a quick tap from being lost.
  engine_.Frame(0.016);
  EXPECT_TRUE(input_->GetMouseButtonDown(0));
  EXPECT_TRUE(input_->GetKeyDown(Key::R));
  ASSERT_EQ(input_->touchCount(), 2);  // the mouse's and the finger's
  for (int i = 0; i < 2; ++i) EXPECT_EQ(input_->GetTouch(i).phase, TouchPhase::Began);
  engine_.Frame(0.016);
  EXPECT_TRUE(input_->GetMouseButtonUp(0));
  EXPECT_TRUE(input_->GetKeyUp(Key::R));
  ASSERT_EQ(input_->touchCount(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(input_->GetTouch(i).phase, TouchPhase::Ended);
}

TEST_F(SdlInput, FingersMapFromNormalisedToPixelsAndLiftIndependently) {
  Finger(SDL_FINGERDOWN, 11, 0.25f, 0.1f);
  Finger(SDL_FINGERDOWN, 12, 0.75f, 0.9f);
  engine_.Frame(0.016);
  ASSERT_EQ(input_->touchCount(), 2);
  // 0.25 * 1280 = 320, and y flips to (1 - 0.1) * 720 = 648. The tolerance covers fractions that a
  // float can't hold exactly.
  EXPECT_NEAR(input_->GetTouch(0).position.x, 320.f, 1e-3f);
  EXPECT_NEAR(input_->GetTouch(0).position.y, 648.f, 1e-3f);
  EXPECT_NEAR(input_->GetTouch(1).position.x, 960.f, 1e-3f);
  EXPECT_NEAR(input_->GetTouch(1).position.y, 72.f, 1e-3f);
  Finger(SDL_FINGERUP, 11, 0.25f, 0.1f);
  engine_.Frame(0.016);
  int ended = 0, held = 0;
  // Counts phases instead of indexing, so the order of touches after a lift doesn't matter.
  for (int i = 0; i < input_->touchCount(); ++i)
    (input_->GetTouch(i).phase == TouchPhase::Ended ? ended : held)++;
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(held, 1);
}

TEST_F(SdlInput, ControllerNamesExistBeforeAnyPadConnects) {
  engine_.Frame(0.016);
  EXPECT_FALSE(source_->controllerConnected());
  EXPECT_FALSE(source_->TakeControllerConnectedFlag());
  EXPECT_EQ(input_->GetAxis("HorizontalStick_Android"), 0.f);
  EXPECT_FALSE(input_->GetButton("Throttle_Android"));
  bool found = false;
  // Looks for the entry itself, since a false from GetButton says no more than that the button
  // isn't pressed.
  for (auto& [name, value] : input_->state().buttons) found |= name == "LookRight_Android";
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace ls::engine
