// How the app's way out decides what a headless run reports: the loop's last flush must
// have reached the profile file, and the system's going-away notices flush at once.
#include <gtest/gtest.h>

#include <SDL2/SDL_events.h>

#include "app/app_lifecycle.h"
#include "engine/core/engine.h"
#include "engine/store/key_value_store.h"
#include "persistence/save_helper.h"
#include "persistence/save_status.h"

namespace ls::app {
namespace {

TEST(LifecycleEvents, QuitsAndGoingAwayNoticesAreTold) {
  // windowEvent matters only in the SDL_WINDOWEVENT rows, where the same event type gives Quit for
  // a close and None for lost focus; the other rows leave it 0.
  struct Case {
    Uint32 type;
    Uint8 windowEvent;
    LifecycleAction action;
  };
  const Case cases[] = {
      {SDL_QUIT, 0, LifecycleAction::Quit},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE, LifecycleAction::Quit},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, LifecycleAction::None},
      {SDL_APP_TERMINATING, 0, LifecycleAction::FlushNow},
      {SDL_APP_WILLENTERBACKGROUND, 0, LifecycleAction::FlushNow},
      {SDL_APP_DIDENTERFOREGROUND, 0, LifecycleAction::None},
      {SDL_KEYDOWN, 0, LifecycleAction::None},
  };
  for (const Case& c : cases) {
    SDL_Event e{};
    e.type = c.type;
    e.window.event = c.windowEvent;
    EXPECT_EQ(ClassifyLifecycleEvent(e), c.action) << c.type;
  }
}

// SaveStatus is static and outlives a test, so it is reset on both sides to keep one test's notice
// from deciding another's result.
class ExitFlush : public testing::Test {
 protected:
  void SetUp() override { SaveStatus::ResetToDefaults(); }
  void TearDown() override { SaveStatus::ResetToDefaults(); }
};

// A damaged profile that was set aside still counts as saved, because a fresh one took its place;
// only CannotOpen and NewerVersion make the flush answer false.
TEST_F(ExitFlush, SaysWhetherTheRunsProgressReachedTheProfile) {
  struct Case {
    const char* name;
    ProfileOpenNotice notice;
    bool saved;
  };
  const Case cases[] = {
      {"a fine profile", ProfileOpenNotice::None, true},
      {"fresh after a damaged one", ProfileOpenNotice::DamagedSetAside, true},
      {"could not be opened", ProfileOpenNotice::CannotOpen, false},
      {"a newer game's, left alone", ProfileOpenNotice::NewerVersion, false},
  };
  for (const Case& c : cases) {
    // A new engine and memory store for each row, so the 3 read back below cannot be left from the
    // row before.
    engine::Engine engine(1);
    auto& store = engine.AddSystem(engine::CreateMemoryStore());
    // The reset has to come before the notice is set, or it would wipe it.
    SaveStatus::ResetToDefaults();
    SaveStatus::openNotice = c.notice;
    SaveHelper::SaveInt("k", 3);
    EXPECT_EQ(FlushProfileOnExit(), c.saved) << c.name;
    EXPECT_EQ(SaveHelper::LoadInt(store, "k", 0), 3) << c.name;
  }
}

}  // namespace
}  // namespace ls::app
