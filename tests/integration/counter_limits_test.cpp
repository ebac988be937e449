// Counters near the 32-bit limit: a restored backup holding a fortune, then a ride whose
// results screen credits on top of it. The balance must stop at the limit, be saved, and
// load back as the same value (a wrapped, negative balance would load as 0).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <unistd.h>

#include "hud/hud_fixture.h"
#include "persistence/profile_backup.h"
#include "persistence/save_manager.h"

namespace ls::test {
namespace {

constexpr int32_t kMax = Utility::kCounterMax;

TEST(SaturatingCounters, StopAtTheLimitInsteadOfWrapping) {
  struct Case {
    int32_t counter;
    int64_t amount;
    int32_t expected;
  };
  const Case cases[] = {
      {kMax - 626, 625, kMax - 1},  // just below
      {kMax - 625, 625, kMax},      // exactly onto the limit
      {kMax - 624, 625, kMax},      // one past: stops
      {kMax, 1, kMax},
      {kMax, kMax, kMax},
      {0, int64_t{1} << 40, kMax},  // an amount beyond 32 bits
      {kMax, -1, kMax - 1},         // spending from the limit still works
      {5, -5, 0},
      {Utility::kCounterMin, -1, Utility::kCounterMin},
  };
  for (const Case& c : cases) {
    int32_t v = c.counter;
    Utility::AddSaturating(v, c.amount);
    EXPECT_EQ(v, c.expected) << c.counter << " + " << c.amount;
  }
  float far = std::numeric_limits<float>::max();
  Utility::AddSaturating(far, far);
  EXPECT_EQ(far, std::numeric_limits<float>::max());
  float distance = 12.5f;
  Utility::AddSaturating(distance, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(distance, 12.5f);
}

TEST(SaturatingCounters, EconomyFormulasOfAnImportedLevelStayInRange) {
  EXPECT_EQ(Utility::CalculateExpToNextLevel(1), 5330);
  EXPECT_EQ(Utility::CalculateExpToNextLevel(10), 64100);
  EXPECT_EQ(Utility::CalculateExpToNextLevel(kMax), kMax);
  EXPECT_EQ(Utility::CalculateExpToNextLevel(2114), kMax);  // the first level past the limit
  EXPECT_EQ(Utility::CalculateExpToNextLevel(2113), 2145733970);
  EXPECT_EQ(Utility::CalculateLevelAwardCash(kMax), kMax);
  EXPECT_EQ(Utility::CalculateExpRewardForMission(0, kMax), kMax);
}

// A ride scene whose store starts from an imported backup.
class CountersAtTheLimit : public HudRide {
 protected:
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove(backup_, ec);
    HudRide::TearDown();
  }

  // Imports `json` through the real import into the ride's store and loads it.
  void ImportAndLoad(const std::string& json) {
    {
      std::ofstream f(backup_);
      f << json;
    }
    auto* store = engine->GetSystem<engine::KeyValueStore>();
    ASSERT_NE(store, nullptr);
    auto imported = ImportProfile(*store, backup_);
    ASSERT_TRUE(imported) << imported.error().message;
    PlayerStats::ResetToDefaults();
    SaveManager::LoadPlayerStats();
  }

  void RideOnce(float meters, float score) {
    GameStateManager::lifeCount = 0;
    PassCountdown();
    FreezeRide();
    gm->distanceInMeters = meters;
    gm->score = score;
    hud->ShowGameOverScreen();
  }

  // What the next launch would load.
  static void Reload() {
    PlayerStats::ResetToDefaults();
    SaveManager::LoadPlayerStats();
  }

  std::filesystem::path backup_ =
      std::filesystem::temp_directory_path() / ("ls_counters_" + std::to_string(::getpid()) + ".json");
};

struct LimitCase {
  const char* name;
  int32_t cashBefore;
  int32_t cashAfter;  // a noon Endless ride of 8333.4 m pays 625
};

class CashAtTheLimit : public CountersAtTheLimit, public testing::WithParamInterface<LimitCase> {};

TEST_P(CashAtTheLimit, TheRideCreditStopsAtTheLimitAndLoadsBack) {
  const LimitCase& c = GetParam();
  Start({.mode = GameMode::Endless, .direction = DifficultyMode::OneWay});
  ImportAndLoad("{\"totalCash\": " + std::to_string(c.cashBefore) + ", \"lifetimeCash\": " +
                std::to_string(c.cashBefore) + ", \"lifetimePlayCount\": 2147483647}");
  ASSERT_EQ(PlayerStats::totalCash, c.cashBefore);
  RideOnce(8333.4f, 0);
  EXPECT_EQ(hud->cash.targetGameOverTotalMoneyFinal, 625);
  EXPECT_EQ(PlayerStats::totalCash, c.cashAfter);
  Reload();
  EXPECT_EQ(PlayerStats::totalCash, c.cashAfter);
  EXPECT_EQ(PlayerStats::lifetimeCash, c.cashAfter);
  EXPECT_EQ(PlayerStats::lifetimePlayCount, kMax);
}

INSTANTIATE_TEST_SUITE_P(AroundTheLimit, CashAtTheLimit,
                         testing::Values(LimitCase{"Below", kMax - 626, kMax - 1},
                                         LimitCase{"Onto", kMax - 625, kMax},
                                         LimitCase{"OnePast", kMax - 624, kMax},
                                         LimitCase{"TheIssuesFortune", 2'147'483'585, kMax},
                                         LimitCase{"AtTheLimit", kMax, kMax}),
                         [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

TEST_F(CountersAtTheLimit, LevelUpAwardsAndExperienceSaturateToo) {
  Start({.mode = GameMode::Endless, .direction = DifficultyMode::OneWay});
  // One experience short of the next level, with gold and cash at the limit.
  const int32_t need = Utility::CalculateExpToNextLevel(40);
  ImportAndLoad("{\"level\": 40, \"experience\": " + std::to_string(need - 1) +
                ", \"totalCash\": 2147483000, \"totalGold\": 2147483647, \"lifetimeGold\": 2147483645}");
  RideOnce(0, 10);  // 4 experience: a level-up worth 4100 cash and 5 gold
  EXPECT_EQ(PlayerStats::level, 41);
  EXPECT_EQ(PlayerStats::totalCash, kMax);
  EXPECT_EQ(PlayerStats::totalGold, kMax);
  EXPECT_EQ(PlayerStats::lifetimeGold, kMax);
  Reload();
  EXPECT_EQ(PlayerStats::totalCash, kMax);
  EXPECT_EQ(PlayerStats::totalGold, kMax);
  EXPECT_EQ(PlayerStats::level, 41);
}

}  // namespace
}  // namespace ls::test
