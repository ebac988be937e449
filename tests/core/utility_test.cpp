// Economy formulas, number formats, unlock rules and pause control.
#include <gtest/gtest.h>

#include <string>

#include "core/lock_info.h"
#include "core/utility.h"
#include "engine/core/engine.h"
#include "ride_fixture.h"

namespace ls::test {
namespace {

// Pins the helpers of Utility and LockInfo to fixed figures: awards, prices, text formats, scene
// names and what is unlocked. Many of them read shared static records rather than arguments, so
// the fixture resets those records before and after each test, and a test sets just the fields its
// case depends on. The pause and start tests also build an Engine, which the helpers reach without
// being handed it, and put recorders into AudioHooks that they set back to null at the end.
class UtilityTest : public testing::Test {
 protected:
  void SetUp() override { ResetAllRecords(); }
  void TearDown() override { ResetAllRecords(); }
};

TEST_F(UtilityTest, ExperienceAndLevelAwards) {
  EXPECT_EQ(Utility::CalculateExpToNextLevel(1), 5330);
  EXPECT_EQ(Utility::CalculateExpToNextLevel(2), 8020);
  EXPECT_EQ(Utility::CalculateExpToNextLevel(10), 64100);
  EXPECT_EQ(Utility::CalculateLevelAwardCash(5), 500);
  // The flag doubles the cash award, so level 5 goes from 500 to 1000.
  PlayerStats::hasPermanentDoubleCash = true;
  EXPECT_EQ(Utility::CalculateLevelAwardCash(5), 1000);
  // Both ends of each band are checked. The figures fit 1 + lvl / 10 in whole numbers: 9 gives 1,
  // 10 gives 2, 29 gives 3.
  for (int lvl : {1, 9}) EXPECT_EQ(Utility::CalculateLevelAwardGold(lvl), 1);
  for (int lvl : {10, 19}) EXPECT_EQ(Utility::CalculateLevelAwardGold(lvl), 2);
  for (int lvl : {20, 29}) EXPECT_EQ(Utility::CalculateLevelAwardGold(lvl), 3);
}

TEST_F(UtilityTest, MissionExperienceCountsWorldOneOnFrom43) {
  EXPECT_EQ(Utility::CalculateExpRewardForMission(0, 0), 5650);
  // Missions are numbered from 1 across worlds, and number n earns (n * 100 + 1050) * n + 4500.
  // World 0, index 0 is n = 1: 1150 + 4500 = 5650. World 1, index 0 is n = 43: 5350 * 43 + 4500 =
  // 234550.
  EXPECT_EQ(Utility::CalculateExpRewardForMission(1, 0), 234550);
  EXPECT_EQ(Utility::CalculateExpRewardForMission(0, 41), (42 * 100 + 1050) * 42 + 4500);
}

TEST_F(UtilityTest, ContinuePriceRisesByTwoGold) {
  for (auto [used, price] : {std::pair{0, 1}, {1, 3}, {2, 5}}) {
    GameStateManager::usedLifeCount = used;
    EXPECT_EQ(Utility::GetContinuePrice(), price);
  }
}

TEST_F(UtilityTest, GraphicsContentByQuality) {
  Globals::graphicsQuality = GraphicsQuality::Medium;
  // A smaller number asks for better graphics: Medium refuses 0 but takes 1, and Low refuses 1 as
  // well.
  EXPECT_FALSE(Utility::IsGfxQualityAllowed(0));
  EXPECT_TRUE(Utility::IsGfxQualityAllowed(1));
  EXPECT_TRUE(Utility::IsGfxQualityAllowed(2));
  Globals::graphicsQuality = GraphicsQuality::Low;
  EXPECT_FALSE(Utility::IsGfxQualityAllowed(1));
}

TEST_F(UtilityTest, NumberAndTimeFormats) {
  struct Case {
    int32_t value;
    const char* text;
  };
  // INT32_MIN has no positive counterpart in 32 bits, so its digits cannot be had by simply
  // negating the value.
  for (const Case c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{1234567, "1,234,567"},
                       Case{-45000, "-45,000"}, Case{INT32_MIN, "-2,147,483,648"}})
    EXPECT_EQ(Utility::IntToStr(c.value), c.text);
  // Hours run on past a day: 90000 s is 25:00:00, not 01:00:00.
  for (const Case c : {Case{3725, "01:02:05"}, Case{90000, "25:00:00"}, Case{0, "00:00:00"},
                       Case{59, "00:00:59"}})
    EXPECT_EQ(Utility::SecondsToStr(c.value), c.text);
  // A short buffer truncates and stays terminated.
  char small[4];
  // The result counts the characters that fit, three plus the terminator, not the seven of
  // "123,456".
  EXPECT_EQ(Utility::IntToStr(123456, small), 3u);
  EXPECT_STREQ(small, "123");
}

TEST_F(UtilityTest, UnitConversions) {
  EXPECT_NEAR(Utility::KmhToMph(100), 62.1371f, 1e-4);
  EXPECT_NEAR(Utility::KmToMiles(10), 6.21371f, 1e-5);
}

TEST_F(UtilityTest, ColourEqualityIsApproximate) {
  const glm::vec4 a{1, 0.702f, 0, 1};
  EXPECT_TRUE(Utility::CompareColorEquality(a, a + glm::vec4(0, 1e-8f, 0, 0)));
  // Alpha counts too: a difference of 0.01 there alone makes the colours unequal.
  EXPECT_FALSE(Utility::CompareColorEquality(a, a + glm::vec4(0, 0, 0, -0.01f)));
}

TEST_F(UtilityTest, RideSceneNames) {
  EXPECT_EQ(Utility::RideSceneName(Location::City, TimeOfDay::Night), "gameCityNight");
  EXPECT_EQ(Utility::RideSceneName(Location::Winter, TimeOfDay::Evening), "gameWinterDay");
  EXPECT_EQ(Utility::RideSceneName(Location::Desert, TimeOfDay::Noon), "gameDesertDay");
  // Values outside the enums fall back to the highway by day instead of failing.
  EXPECT_EQ(Utility::RideSceneName(static_cast<Location>(7), static_cast<TimeOfDay>(9)), "gameHighwayDay");
}

TEST_F(UtilityTest, PauseKeepsATinyTimeScaleAndFadesByRequest) {
  engine::Engine engine(1);
  // Static, so the lambdas below can use it without a capture; it is cleared because it outlives
  // one run of the test.
  static std::string calls;
  calls.clear();
  AudioHooks::fadeOut = [] { calls += "out "; };
  AudioHooks::fadeOutOnlySfx = [] { calls += "outSfx "; };
  AudioHooks::fadeIn = [] { calls += "in "; };
  AudioHooks::fadeInOnlySfx = [] { calls += "inSfx "; };
  Utility::PauseGame(true);
  EXPECT_TRUE(Utility::IsGamePaused());
  // A paused game still has a time scale above zero, so code must ask IsGamePaused() rather than
  // compare the scale with 0.
  EXPECT_GT(engine.clock().timeScale, 0);
  Utility::ResumeGame();
  EXPECT_FALSE(Utility::IsGamePaused());
  EXPECT_EQ(engine.clock().timeScale, 1);
  Utility::PauseGame(false);
  Utility::ResumeGame();
  // ResumeGame takes no argument, so it has to match the last pause: after PauseGame(true)
  // everything fades back in, after PauseGame(false) only the effects do.
  EXPECT_EQ(calls, "out in outSfx inSfx ");
  AudioHooks::fadeOut = AudioHooks::fadeOutOnlySfx = AudioHooks::fadeIn = AudioHooks::fadeInOnlySfx = nullptr;
}

TEST_F(UtilityTest, StartGameGoesThroughTheLoadingScene) {
  engine::Engine engine(1);
  static int stopped = 0;
  stopped = 0;
  // Adds one only when music and effects are stopped in the same call.
  AudioHooks::stopAll = [](bool music, bool sfx) { stopped += music && sfx; };
  engine.RegisterScene("loadingScene", [](engine::Engine& e) { e.CreateObject("Loader"); });
  engine.RegisterScene("gameCityNight", [](engine::Engine& e) { e.CreateObject("Ride"); });
  GameStateManager::location = Location::City;
  GameStateManager::timeOfDay = TimeOfDay::Night;
  Utility::StartGame();
  EXPECT_EQ(stopped, 1);
  // The switch to the loading scene is done when StartGame returns, with no frame run; the ride's
  // scene is only noted by name for the loader.
  EXPECT_EQ(engine.activeSceneName(), "loadingScene");
  EXPECT_EQ(Globals::sceneToBeLoaded, "gameCityNight");
  AudioHooks::stopAll = nullptr;
}

TEST_F(UtilityTest, TrafficDirectionsOpenByLevelOrKey) {
  PlayerStats::level = 19;
  EXPECT_FALSE(LockInfo::IsDifficultyModeAvailable(GameMode::Endless, DifficultyMode::TwoWay));
  EXPECT_TRUE(LockInfo::IsDifficultyModeAvailable(GameMode::Career, DifficultyMode::TwoWay));
  LockInfo::endlessTwoWayLevelOwned = true;
  EXPECT_TRUE(LockInfo::IsDifficultyModeAvailable(GameMode::Endless, DifficultyMode::TwoWay));
  // The key is taken away again so that level 20 is tested alone.
  LockInfo::endlessTwoWayLevelOwned = false;
  PlayerStats::level = 20;
  EXPECT_TRUE(LockInfo::IsDifficultyModeAvailable(GameMode::Endless, DifficultyMode::TwoWay));
  // Level 20 opens two-way traffic for Endless, not for Time Trial or Relax.
  EXPECT_FALSE(LockInfo::IsDifficultyModeAvailable(GameMode::TimeTrial, DifficultyMode::TwoWay));
  EXPECT_TRUE(LockInfo::IsDifficultyModeAvailable(GameMode::Relax, DifficultyMode::OneWay));
  EXPECT_FALSE(LockInfo::IsDifficultyModeAvailable(GameMode::Relax, DifficultyMode::TwoWay));
}

TEST_F(UtilityTest, LocationsOpenOnlyOnceOwned) {
  EXPECT_TRUE(LockInfo::IsTimeOfDayAvailable(Location::Highway, TimeOfDay::Noon));
  PlayerStats::level = 12;
  // Level 12 meets the requirement, yet the place stays shut until its owned flag is set.
  EXPECT_FALSE(LockInfo::IsTimeOfDayAvailable(Location::Desert, TimeOfDay::Noon));
  EXPECT_EQ(LockInfo::TimeOfDayPrice(Location::Desert, TimeOfDay::Noon), 5000);
  EXPECT_EQ(LockInfo::TimeOfDayLevelRequirement(Location::Desert, TimeOfDay::Noon), 12);
  *LockInfo::TimeOfDayOwnedFlag(Location::Desert, TimeOfDay::Noon) = true;
  EXPECT_TRUE(LockInfo::IsTimeOfDayAvailable(Location::Desert, TimeOfDay::Noon));
  // Ownership is held per time of day: buying the desert at noon leaves its night locked.
  EXPECT_FALSE(LockInfo::IsTimeOfDayAvailable(Location::Desert, TimeOfDay::Night));
  // The highway at noon is open from the start and has no flag, so check for null before writing
  // through the pointer.
  EXPECT_EQ(LockInfo::TimeOfDayOwnedFlag(Location::Highway, TimeOfDay::Noon), nullptr);
  EXPECT_EQ(LockInfo::TimeOfDayPrice(Location::Winter, TimeOfDay::Night), 80000);
}

}  // namespace
}  // namespace ls::test
