// The results screen tells the player when the ride's progress did not reach the disk, and
// stops saying so once a checkpoint lands.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "hud/hud_fixture.h"
#include "menus/save_notice_banner.h"
#include "persistence/save_manager.h"
#include "persistence/save_status.h"

namespace ls::test {
namespace {

// A store whose flushes fail with a disk-full fault while `isFull`.
class FullDisk final : public engine::KeyValueStore {
 public:
  bool isFull = true;
  void Set(std::string_view k, std::string_view v) override { inner_->Set(k, v); }
  std::optional<std::string> Get(std::string_view k) const override { return inner_->Get(k); }
  bool Has(std::string_view k) const override { return inner_->Has(k); }
  void Erase(std::string_view k) override { inner_->Erase(k); }
  void EraseAll() override { inner_->EraseAll(); }
  Result<void> Flush() override {
    last_ = isFull ? engine::StoreFault::DiskFull : engine::StoreFault::None;
    if (isFull) return Error{"store: disk full"};
    return inner_->Flush();
  }
  engine::StoreFault lastFault() const override { return last_; }

 private:
  std::unique_ptr<engine::KeyValueStore> inner_ = engine::CreateMemoryStore();
  engine::StoreFault last_ = engine::StoreFault::None;
};

class ResultsNotice : public HudRide {
 protected:
  void SetUp() override {
    HudRide::SetUp();
    SaveStatus::ResetToDefaults();
  }
  void TearDown() override {
    HudRide::TearDown();
    SaveStatus::ResetToDefaults();
  }
  SaveNoticeBanner* Banner() {
    std::vector<SaveNoticeBanner*> found;
    engine->FindObjectsOfType(found);
    for (SaveNoticeBanner* b : found)
      if (!b->isMenu) return b;
    return nullptr;
  }
};

TEST_F(ResultsNotice, AFailedSaveIsShownOnTheResultsUntilACheckpointLands) {
  Start({.mode = GameMode::Endless});
  engine->RemoveSystem<engine::KeyValueStore>();
  FullDisk& disk = engine->AddSystem(std::make_unique<FullDisk>());
  SaveNoticeBanner* banner = Banner();
  ASSERT_NE(banner, nullptr);
  GameStateManager::lifeCount = 0;
  PassCountdown();
  FreezeRide();
  Frames(2);
  EXPECT_FALSE(banner->strip->activeSelf());  // riding: nothing to say, nothing shown
  gm->distanceInMeters = 3000;
  hud->ShowGameOverScreen();  // credits the ride and saves: the disk is full
  Frames(2);
  ASSERT_TRUE(SaveStatus::LastSaveFailed());
  EXPECT_TRUE(banner->strip->activeSelf());
  EXPECT_EQ(Text(banner->lblSaveNotice), "Progress not saved: the disk is full. Retrying at the next save.");
  // Room made: the next checkpoint lands the pending writes and the strip goes.
  disk.isFull = false;
  SaveManager::SaveAllGameData();
  Frames(2);
  EXPECT_FALSE(banner->strip->activeSelf());
  PlayerStats::ResetToDefaults();
  SaveManager::LoadPlayerStats();
  EXPECT_EQ(PlayerStats::lifetimePlayCount, 1);
}

}  // namespace
}  // namespace ls::test
