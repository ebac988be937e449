// The static records: fresh-install values, start-up settings, quality, the click gate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/records.h"
#include "core/service_hooks.h"
#include "engine/core/engine.h"
#include "engine/platform/fake_platform.h"
#include "ride_fixture.h"

namespace ls::test {
namespace {

// Checks the static records without a ride: the values of a fresh install, the start-up settings,
// the platform calls made for a graphics quality, the timed click gate, and dates taken from the
// clock or counted in ticks. Records and hooks are static and shared by the whole test program.
// The fixture therefore resets the records around each test and clears the hooks afterwards, or a
// later test would call an earlier one's lambda.
class RecordsTest : public testing::Test {
 protected:
  void SetUp() override { ResetAllRecords(); }
  void TearDown() override {
    ResetAllRecords();
    SaveHooks::loadSettings = SaveHooks::loadBikePromTime = nullptr;
    GameServicesHooks::markAvatarAsGuest = nullptr;
    PlatformHooks::setQualityLevel = nullptr;
    PlatformHooks::setTargetFrameRate = nullptr;
  }
};

TEST_F(RecordsTest, FreshInstall) {
  // Changes some values first, so the checks prove that the reset writes them and not merely that
  // they started out right.
  PlayerStats::level = 7;
  PlayerStats::totalGold = 40;
  PlayerStats::cashPromTime = 3;
  PlayerStats::everShownTutorialWheelie = true;
  PlayerStats::ResetToDefaults();
  EXPECT_EQ(PlayerStats::level, 1);
  EXPECT_EQ(PlayerStats::totalCash + PlayerStats::totalGold + PlayerStats::totalKeys, 0);
  for (float t : {PlayerStats::starterKitTime, PlayerStats::cashPromTime, PlayerStats::goldPromTime,
                  PlayerStats::bikePromTime})
    EXPECT_EQ(t, 10800);
  EXPECT_FALSE(PlayerStats::everShownTutorialWheelie);
  EXPECT_TRUE(PlayerStats::tryToConnectGPGSAtStart);
  EXPECT_EQ(Globals::selectedGloveIndex, 0);
}

TEST_F(RecordsTest, InitializeSettingsOwnsTheFirstGloveAndLoadsInOrder) {
  // Static so that the hooks' lambdas can use it without a capture, and cleared because it keeps
  // its content if the test is run again in the same process.
  static std::vector<std::string> calls;
  calls.clear();
  SaveHooks::loadSettings = [] { calls.push_back("settings"); };
  SaveHooks::loadBikePromTime = [] { calls.push_back("bikePromTime"); };
  GameServicesHooks::markAvatarAsGuest = [] { calls.push_back("guest"); };
  Globals::InitializeSettings();
  ASSERT_EQ(Globals::gloveOwningList.size(), 10u);
  EXPECT_TRUE(Globals::gloveOwningList[0]);
  for (size_t i = 1; i < 10; ++i) EXPECT_FALSE(Globals::gloveOwningList[i]);
  // Comparing the whole list checks the order too, and that no hook ran twice.
  EXPECT_EQ(calls, (std::vector<std::string>{"settings", "bikePromTime", "guest"}));
}

TEST_F(RecordsTest, QualityChoiceLeavesWeatherEffectsToThePlayer) {
  static int level = -1, fps = -1;
  PlatformHooks::setQualityLevel = [](int32_t l) { level = l; };
  PlatformHooks::setTargetFrameRate = [](int32_t f) { fps = f; };
  for (const GraphicsQuality quality : {GraphicsQuality::High, GraphicsQuality::Medium, GraphicsQuality::Low})
    for (const bool chosen : {true, false}) {
      // Tried with both values, since a quality change that forced the flag one way would pass
      // with the other.
      Globals::showWeatherEffects = chosen;
      Globals::graphicsQuality = quality;
      Globals::AdjustGraphicsQuality();
      EXPECT_EQ(Globals::showWeatherEffects, chosen) << static_cast<int>(quality);
      // Medium and Low ask for the same level; the frame rate target is 60 for all three.
      EXPECT_EQ(level, quality == GraphicsQuality::High ? 2 : 1) << "High alone smooths the edges";
      EXPECT_EQ(fps, 60);
    }
}

TEST_F(RecordsTest, ClickGateReopensAfterTheAnimationTime) {
  MenuGlobals::BlockButtons();
  EXPECT_FALSE(MenuGlobals::IsButtonsReady());
  EXPECT_FLOAT_EQ(MenuGlobals::animationTimer, 0.3f);
  // The gate holds for 0.3 s. After 17 ticks it is still shut, and after 19 (0.317 s) it is open.
  // The 18th lands on 0.3 itself, where float rounding decides, so nothing is checked there.
  for (int i = 0; i < 17; ++i) MenuGlobals::TickButtonGate(1.f / 60);  // 0.283 s
  EXPECT_FALSE(MenuGlobals::IsButtonsReady());
  for (int i = 0; i < 2; ++i) MenuGlobals::TickButtonGate(1.f / 60);
  EXPECT_TRUE(MenuGlobals::IsButtonsReady());
  MenuGlobals::BlockButtons();
  // Opens the gate at once, without any tick.
  MenuGlobals::UnblockButtons();
  EXPECT_TRUE(MenuGlobals::IsButtonsReady());
}

TEST_F(RecordsTest, FreshDatesComeFromTheGameClock) {
  engine::Engine engine(1);
  // The clock has to be in place before ResetToDefaults, which reads the current time from it.
  auto& clock = engine.AddSystem(std::make_unique<engine::FakePlatform>());
  clock.SetLocalNow(engine::LocalDateTime{2031, 7, 14, 9, 30, 5, 7200});
  PlayerStats::ResetToDefaults();
  // Made from the civil fields alone: the 7200 in the clock's value must not shift the result.
  const DateTime expected = DateTime::FromCivil(2031, 7, 14, 9, 30, 5);
  EXPECT_EQ(PlayerStats::firstTimeTheGameOpened, expected);
  EXPECT_EQ(PlayerStats::nextDailyBonusTime, expected);
  EXPECT_EQ(PlayerStats::timeForNextDailyVideoAward, expected);
}

TEST_F(RecordsTest, DatesRoundTripThroughTicks) {
  // 1970-01-01 is 719162 days after 0001-01-01.
  EXPECT_EQ(DateTime::FromCivil(1970, 1, 1).ticks, 719162LL * DateTime::kTicksPerDay);
  const DateTime a = DateTime::FromCivil(2024, 2, 28, 23, 0, 0);
  EXPECT_DOUBLE_EQ(DateTime::FromCivil(2024, 2, 29).SecondsSince(a), 3600);
  // 2024 is a leap year, so two days after 28 February is 1 March, with the 29th in between.
  EXPECT_EQ(a.AddSeconds(86400 * 2), DateTime::FromCivil(2024, 3, 1, 23, 0, 0));
}

}  // namespace
}  // namespace ls::test
