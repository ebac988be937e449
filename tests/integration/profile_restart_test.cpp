// A profile changed in one run of the game is there in the next: the game starts, the
// player's cash, a bought bike, a finished mission and a setting change and are saved,
// the engine shuts down, and a new engine on the same file reads every one back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "app/headless_runner.h"
#include "bike/motor_manager.h"
#include "bike/motor_properties.h"
#include "career/mission_manager.h"
#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/store/key_value_store.h"
#include "localization/localization.h"
#include "persistence/save_manager.h"
#include "support/game_records.h"

namespace ls::test {
namespace {

class ProfileRestart : public testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("lanesplit_restart_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    file = dir / "profile.db";
    ResetGameRecords();
  }
  void TearDown() override {
    ResetGameRecords();
    Localization::ResetToDefaults();
    std::filesystem::remove_all(dir);
  }
  // One launch of the game on the profile file, through the start-up scenes to the menu.
  template <typename Body>
  void Launch(Body body) {
    ResetGameRecords();
    engine::Engine engine(3);
    auto store = engine::OpenSqliteStore(file);
    ASSERT_TRUE(store.ok()) << store.error().message;
    engine.AddSystem(std::move(store.value()));
    app::HeadlessRunner runner(engine);
    content::RegisterContent(engine);
    Localization::InstallLookup();
    engine.LoadScene("mainScene");  // the start-up object loads the whole profile once
    runner.StepSeconds(1);
    body(engine);
  }

  std::filesystem::path dir, file;
};

TEST_F(ProfileRestart, EveryChangedValueComesBack) {
  Launch([](engine::Engine&) {
    PlayerStats::totalCash = 12345;
    MotorManager::Instance().GetMotor(3)->isOwned = true;
    MissionManager::Instance().missionList.at(0).at(0).missionState = MissionState::CompletedWithStar;
    Globals::speedUnit = SpeedUnit::Mph;
    SaveManager::SavePlayerStats();
    SaveManager::SaveAllMotorStats();
    SaveManager::SaveMissions();
    SaveManager::SaveSettings();
    SaveManager::SaveAllGameData();
  });
  // Nothing survives in memory between the two launches.
  ResetGameRecords();
  EXPECT_EQ(PlayerStats::totalCash, 0);
  Launch([](engine::Engine&) {
    SaveManager::LoadMissions();  // as the career screen does
    EXPECT_EQ(PlayerStats::totalCash, 12345);
    ASSERT_NE(MotorManager::Instance().GetMotor(3), nullptr);
    EXPECT_TRUE(MotorManager::Instance().GetMotor(3)->isOwned);
    EXPECT_EQ(MissionManager::Instance().missionList.at(0).at(0).missionState, MissionState::CompletedWithStar);
    EXPECT_EQ(Globals::speedUnit, SpeedUnit::Mph);
  });
}

}  // namespace
}  // namespace ls::test
