// Gold spent on a continue is on disk before the ride goes on: a second connection to the
// profile file sees the new balance right after the click, with no quit or results between.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/ui/button.h"
#include "hud/hud_fixture.h"
#include "persistence/save_constants.h"
#include "persistence/save_helper.h"

namespace ls::test {
namespace {

class ContinueCheckpoint : public HudRide {
 protected:
  void TearDown() override {
    HudRide::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path dir_ = std::filesystem::temp_directory_path() / ("ls_continue_" + std::to_string(::getpid()));
};

TEST_F(ContinueCheckpoint, TheSpentGoldIsOnDiskBeforeTheNextFrame) {
  std::filesystem::remove_all(dir_);
  const auto file = dir_ / "profile.db";
  Start({.mode = GameMode::Endless});
  // The ride's profile is a real file from here on.
  engine->RemoveSystem<engine::KeyValueStore>();
  auto store = engine::OpenSqliteStore(file);
  ASSERT_TRUE(store);
  engine->AddSystem(std::move(store.value()));
  PlayerStats::totalGold = 10;
  GameStateManager::lifeCount = 2;
  PassCountdown();
  hud->HandleGameOver();
  Seconds(2.5);
  ASSERT_TRUE(hud->isContinueActive);
  hud->btnContinueYes->Click();
  ASSERT_EQ(PlayerStats::totalGold, 9);
  auto reader = engine::OpenSqliteStore(file);
  ASSERT_TRUE(reader);
  EXPECT_EQ(SaveHelper::LoadInt(**reader, SaveConstants::totalGold, -1), 9);
  EXPECT_EQ(SaveHelper::LoadInt(**reader, SaveConstants::lifetimeContinued, -1), 1);
}

}  // namespace
}  // namespace ls::test
