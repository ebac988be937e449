/*
 * Runs SaveManager through whole launches: the game's records are filled, saved, dropped by a
 * simulated relaunch and loaded again. Most of the records are static members, as in PlayerStats
 * and Globals, while missions and bikes are reached through ProfileWorld, so a test changes them
 * in place and compares them later with literals or copies. Relaunch comes before the second
 * LoadEverything, so that the checked values have come from the store. Other tests pin the
 * first-run state, the defaults for damaged entries, the choice of language and graphics from the
 * system, and the schema's list of profile members.
 */
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "persistence/profile_schema.h"
#include "persistence/save_constants.h"
#include "persistence/string_encryptor.h"
#include "profile_fixture.h"

namespace ls {
namespace {

using test::FixedNow;
using test::ProfileWorld;
using SC = SaveConstants;

class SaveManagerTest : public testing::Test {
 protected:
  // The fakes live outside the fixture, so a value set by one test would reach the next. Each test
  // starts from an English system and a screen height of 720, which selects medium graphics; a
  // test needing something else sets it before its first load.
  void SetUp() override {
    test::FakeSystemLanguage() = "en_US.UTF-8";
    test::FakeScreenHeight() = 720;
  }
  ProfileWorld world;
};

TEST_F(SaveManagerTest, EmptyStoreLoadsTheFirstRunState) {
  test::FakeSystemLanguage() = "ru_RU.UTF-8";
  world.LoadEverything();
  EXPECT_EQ(PlayerStats::level, 1);
  EXPECT_EQ(PlayerStats::totalCash, 0);
  EXPECT_EQ(PlayerStats::totalGold, 0);
  EXPECT_EQ(PlayerStats::totalKeys, 0);
  EXPECT_TRUE(PlayerStats::tryToConnectGPGSAtStart);
  EXPECT_TRUE(PlayerStats::isDailyVideoAwardActive);
  EXPECT_FALSE(PlayerStats::hasPermanentDoubleCash);
  EXPECT_FALSE(PlayerStats::everShownTutorialCareer);
  EXPECT_TRUE(ControllerStates::detachBrakes);
  EXPECT_EQ(ControllerStates::steeringType, SteeringType::Buttons) << "a device that cannot sense tilt";
  EXPECT_EQ(ControllerStates::throttleType, ThrottleType::Manual);
  EXPECT_EQ(ControllerStates::sensitivity, 0.5f);
  EXPECT_EQ(GameStateManager::trafficDensityForRelaxMode, 30);
  EXPECT_EQ(AudioManager::Instance().MusicVolume(), 0.7f);
  EXPECT_EQ(AudioManager::Instance().SfxVolume(), 0.7f);
  EXPECT_FALSE(AudioManager::Instance().MusicMute());
  for (float t : {PlayerStats::starterKitTime, PlayerStats::cashPromTime, PlayerStats::goldPromTime,
                  PlayerStats::bikePromTime})
    EXPECT_EQ(t, 10800.f);
  ASSERT_EQ(Globals::gloveOwningList.size(), 10u);
  EXPECT_TRUE(Globals::gloveOwningList[0]);
  EXPECT_EQ(std::count(Globals::gloveOwningList.begin(), Globals::gloveOwningList.end(), true), 1);
  EXPECT_EQ(Globals::selectedGloveIndex, 0);
  // The index is a position in the catalogue, not a bike id. The two match for this bike but not
  // in general: position 2 holds the bike with id 7.
  EXPECT_EQ(GameStateManager::selectedMotorIndex, 1);  // the bike with id 1
  EXPECT_TRUE(world.bike(1).isOwned);
  EXPECT_FALSE(world.bike(0).isOwned);
  EXPECT_EQ(world.bike(2).selectedColorThumbPosition, glm::vec3(0, 1, 0));
  EXPECT_EQ(GameStateManager::gameMode, GameMode::Career);
  EXPECT_FALSE(LockInfo::cityNightOwned);
  EXPECT_EQ(Globals::notificationDailyBonusId, -9999);
  EXPECT_EQ(Globals::graphicsQuality, GraphicsQuality::Medium);
  EXPECT_TRUE(Globals::showWeatherEffects);  // at every quality, until the player turns them off
  EXPECT_EQ(world.missions().missionList[0][0].missionState, MissionState::ReadyEasy);

  // The language comes from the system and is saved at once.
  EXPECT_EQ(Localization::CurrentLanguage(), "Russian");
  EXPECT_EQ(SaveHelper::LoadString(SC::language, ""), "Russian");
  // The first opening is the launch time, saved at once; the bonus times are 03:00 today
  // and not written until their groups are saved.
  EXPECT_EQ(PlayerStats::firstTimeTheGameOpened, FixedNow());
  EXPECT_EQ(SaveHelper::LoadDateTime(SC::firstTimeTheGameOpened, {}), FixedNow());
  EXPECT_EQ(PlayerStats::nextDailyBonusTime, DateTime::FromCivil(2026, 5, 17, 3, 0, 0));
  EXPECT_EQ(PlayerStats::timeForNextDailyVideoAward, DateTime::FromCivil(2026, 5, 17, 3, 0, 0));
  EXPECT_FALSE(SaveHelper::HasKey(SC::nextDailyBonusTime));
  EXPECT_FALSE(SaveHelper::HasKey(SC::timeForNextDailyVideoAward));
}

TEST_F(SaveManagerTest, FullProfileRoundTrips) {
  world.LoadEverything();
  test::FillProfile(world, 5);
  Globals::graphicsQuality = GraphicsQuality::High;  // keeps the weather flag as saved
  Localization::SetLanguage("Polish");
  SaveManager::SetConsumablePurchaseRestored("cash2x");
  world.SaveEverything();

  // What the records hold now, to compare after a relaunch.
  const int32_t cash = PlayerStats::totalCash, level = PlayerStats::level;
  const float distance = PlayerStats::lifetimeDistanceTraveled, sensitivity = ControllerStates::sensitivity;
  const float bikeProm = PlayerStats::bikePromTime, calibration = ControllerStates::calibrationOffset;
  const DateTime bonus = PlayerStats::nextDailyBonusTime, video = PlayerStats::timeForNextDailyVideoAward;
  const auto gloves = Globals::gloveOwningList;
  std::vector<std::pair<MissionState, int32_t>> missions;
  for (auto& w : world.missions().missionList)
    for (auto& m : w) missions.emplace_back(m.missionState, m.highestScore);
  struct BikeSnapshot {
    bool isOwned;
    int32_t powerUpgradeCur, handlingUpgradeCur, brakingUpgradeCur;
    glm::vec3 selectedColorThumbPosition;
    int32_t decal1Index, decal4Index;
  };
  std::vector<BikeSnapshot> bikes;
  for (size_t p = 0; p < 4; ++p) {
    const MotorProperties& b = world.bike(p);
    bikes.push_back({b.isOwned, b.powerUpgradeCur, b.handlingUpgradeCur, b.brakingUpgradeCur,
                     b.selectedColorThumbPosition, b.decal1Index, b.decal4Index});
  }
  const float musicVolume = AudioManager::Instance().MusicVolume();

  // German differs from the saved Polish, so a loader that preferred the system language would be
  // caught.
  test::FakeSystemLanguage() = "de_DE";
  world.Relaunch();
  world.LoadEverything();
  EXPECT_EQ(Localization::CurrentLanguage(), "Polish");  // saved language wins
  EXPECT_EQ(PlayerStats::totalCash, cash);
  EXPECT_EQ(PlayerStats::level, level);
  EXPECT_EQ(PlayerStats::lifetimeDistanceTraveled, distance);
  EXPECT_EQ(PlayerStats::bikePromTime, bikeProm);
  // Literals such as this 10 or the glove index 5 belong to the profile that FillProfile builds
  // from the argument 5; changing that argument means changing them.
  EXPECT_EQ(PlayerStats::lifetimeCrashes, 10);
  EXPECT_EQ(PlayerStats::lifetimePlayCountAboveNomadTourer, 2);
  EXPECT_TRUE(PlayerStats::hasPermanentDoubleCash);
  EXPECT_FALSE(PlayerStats::tryToConnectGPGSAtStart);
  EXPECT_TRUE(PlayerStats::hasAgreedTerms);
  EXPECT_TRUE(PlayerStats::everShownTutorialWheelie);
  EXPECT_EQ(PlayerStats::nextDailyBonusTime, bonus);
  EXPECT_EQ(PlayerStats::timeForNextDailyVideoAward, video);
  EXPECT_EQ(PlayerStats::lastTakenDailyBonusDay, 5);
  EXPECT_EQ(PlayerStats::gamesPlayedAfterLastAd, 2);
  EXPECT_EQ(ControllerStates::sensitivity, sensitivity);
  EXPECT_EQ(ControllerStates::calibrationOffset, calibration);
  EXPECT_EQ(ControllerStates::steeringType, SteeringType::Buttons);
  EXPECT_TRUE(ControllerStates::detachBrakes);
  EXPECT_EQ(GameStateManager::trafficDensityForRelaxMode, 5);
  EXPECT_EQ(GameStateManager::gameMode, GameMode::Endless);
  EXPECT_EQ(GameStateManager::location, Location::City);
  EXPECT_EQ(Globals::speedUnit, SpeedUnit::Mph);
  EXPECT_TRUE(Globals::driveOnLeft);
  EXPECT_FALSE(Globals::showWeatherEffects);
  EXPECT_EQ(Globals::selectedGloveIndex, 5);
  EXPECT_EQ(Globals::gloveOwningList, gloves);
  EXPECT_EQ(Globals::notificationMissedYouId, 305);
  EXPECT_TRUE(LockInfo::endlessTwoWayLevelOwned);
  EXPECT_FALSE(LockInfo::winterNightOwned);
  EXPECT_EQ(AudioManager::Instance().MusicVolume(), musicVolume);
  EXPECT_TRUE(AudioManager::Instance().MusicMute());
  EXPECT_TRUE(SaveManager::GetConsumablePurchaseRestored("cash2x"));
  EXPECT_FALSE(SaveManager::GetConsumablePurchaseRestored("gold1x"));
  // The copies were taken world by world, so k lines up with them only while the missions are
  // walked in the same nested order.
  size_t k = 0;
  for (auto& w : world.missions().missionList)
    for (auto& m : w) {
      EXPECT_EQ(m.missionState, missions[k].first);
      EXPECT_EQ(m.highestScore, missions[k].second);
      ++k;
    }
  for (size_t p = 0; p < 4; ++p) {
    const MotorProperties& b = world.bike(p);
    EXPECT_EQ(b.isOwned, bikes[p].isOwned) << p;
    EXPECT_EQ(b.powerUpgradeCur, bikes[p].powerUpgradeCur);
    EXPECT_EQ(b.handlingUpgradeCur, bikes[p].handlingUpgradeCur);
    EXPECT_EQ(b.brakingUpgradeCur, bikes[p].brakingUpgradeCur);
    EXPECT_EQ(b.selectedColorThumbPosition, bikes[p].selectedColorThumbPosition);
    EXPECT_EQ(b.decal1Index, bikes[p].decal1Index);
    EXPECT_EQ(b.decal4Index, bikes[p].decal4Index);
  }
}

TEST_F(SaveManagerTest, DamagedValuesTakeTheirDefaultsAndTheRestLoads) {
  world.LoadEverything();
  test::FillProfile(world, 3);
  world.SaveEverything();
  auto& store = world.store();
  // The typed saves write two agreeing copies, so these values pass the comparison of copies and
  // are stopped only by the checks made on loading. The two raw store.Set calls further down do
  // the opposite: they change one copy and leave the other as it was.
  SaveHelper::SaveString(store, SC::level, "0");                 // below the accepted range
  SaveHelper::SaveString(store, SC::totalGold, "lots");          // does not parse
  SaveHelper::SaveFloat(store, SC::musicVolume, 5.f);            // above 1
  SaveHelper::SaveString(store, SC::sensitivity, "nan");         // not finite
  SaveHelper::SaveInt(store, SC::steeringType, 9);               // no such scheme
  SaveHelper::SaveInt(store, std::string(SC::mission) + "_0_2", 12);  // no such state
  // The suffix is the bike id. Bike 7 sits at position 2, hence the checks on world.bike(2) below.
  SaveHelper::SaveInt(store, std::string(SC::motorPowerUpgradeCur) + "7", 4);  // max is 3
  SaveHelper::SaveString(store, SC::language, "Klingon");
  store.Set(StringEncryptor::EncryptStrControl(SC::totalKeys), "garbage");  // copies disagree
  store.Set(StringEncryptor::EncryptStr(SC::lifetimeCash), "");
  ASSERT_TRUE(store.Flush());

  // The saved Klingon is not a known language, so the loader has to ask the system again. The
  // system's answer may be a full name, as here, or a locale code.
  test::FakeSystemLanguage() = "Japanese";
  world.Relaunch();
  world.LoadEverything();
  EXPECT_EQ(PlayerStats::level, 1);
  EXPECT_EQ(PlayerStats::totalGold, 0);
  EXPECT_EQ(PlayerStats::totalKeys, 0);
  EXPECT_EQ(PlayerStats::lifetimeCash, 0);
  EXPECT_EQ(AudioManager::Instance().MusicVolume(), 0.7f);
  EXPECT_EQ(ControllerStates::sensitivity, 0.5f);
  // No accelerometer here: a damaged scheme falls back to the buttons, as a new desktop profile.
  EXPECT_EQ(ControllerStates::steeringType, SteeringType::Buttons);
  EXPECT_EQ(world.missions().missionList[0][2].missionState, MissionState::LockedHard);
  EXPECT_EQ(world.bike(2).powerUpgradeCur, 0);
  EXPECT_EQ(Localization::CurrentLanguage(), "Japanese");
  // Untouched neighbours keep their saved values.
  EXPECT_EQ(PlayerStats::totalCash, 1003);
  EXPECT_EQ(PlayerStats::experience, 369);
  // This mission follows the damaged one in the same world, so a bad entry resets only itself and
  // not its group.
  EXPECT_EQ(world.missions().missionList[0][3].missionState, static_cast<MissionState>(6));
  EXPECT_EQ(world.bike(2).handlingUpgradeCur, 3);
  EXPECT_EQ(ControllerStates::throttleType, ThrottleType::Manual);
}

// A world's missions are read only if its missionsEverSaved flag is true. World 1 has an entry
// saying Completed but no flag, so it keeps the state the catalogue gave it. World 0 has the flag,
// so its mission 1 loads as ReadyNormal with a score of 777.
TEST_F(SaveManagerTest, MissionGroupsLoadOnlyOnceSaved) {
  // Entries for world 1 without its saved mark are ignored.
  SaveHelper::SaveInt(std::string(SC::mission) + "_1_0", static_cast<int32_t>(MissionState::Completed));
  SaveHelper::SaveInt(std::string(SC::mission) + "_0_1", static_cast<int32_t>(MissionState::ReadyNormal));
  SaveHelper::SaveInt(std::string(SC::missionScore) + "_0_1", 777);
  SaveHelper::SaveBool(std::string(SC::missionsEverSaved) + "0", true);
  // LoadMissions fills in missions that are already listed, so the catalogue has to be built
  // first; this test does not go through LoadEverything.
  world.missions().BuildCatalogue();
  SaveManager::LoadMissions();
  const auto& list = world.missions().missionList;
  EXPECT_EQ(list[1][0].missionState, MissionState::LockedHard);
  EXPECT_EQ(list[0][1].missionState, MissionState::ReadyNormal);
  EXPECT_EQ(list[0][1].highestScore, 777);
  // A saved group without an entry takes state 2: even the first mission.
  EXPECT_EQ(list[0][0].missionState, MissionState::LockedHard);
}

// The store holds the bike's id, not its position. The first save writes the id found at position
// 2; the second writes nothing because the bike at position 3 is not owned, so the relaunch
// returns to position 2. On loading, the id is looked up in the catalogue, and position 0 is used
// when nothing matches, as with 99.
TEST_F(SaveManagerTest, UnownedSelectionKeepsTheLastOwnedBike) {
  world.LoadEverything();
  world.bike(2).isOwned = true;
  GameStateManager::selectedMotorIndex = 2;
  SaveManager::SaveSelectedMotorIndex();
  GameStateManager::selectedMotorIndex = 3;  // not owned: nothing written
  SaveManager::SaveSelectedMotorIndex();
  world.Relaunch();
  world.LoadEverything();
  EXPECT_EQ(GameStateManager::selectedMotorIndex, 2);
  // An id that is no longer in the catalogue selects position 0.
  SaveHelper::SaveInt(SC::lastSelectedMotorId, 99);
  SaveManager::LoadSelectedMotorIndex();
  EXPECT_EQ(GameStateManager::selectedMotorIndex, 0);
}

// While the saved play count is 0, a launch still counts as the first, so the second load moves
// the date from FixedNow to 2 June. Once a count of 1 is saved, the launch on 2 July leaves 2 June
// in place.
TEST_F(SaveManagerTest, FirstOpeningMovesUntilTheFirstRideIsCounted) {
  world.LoadEverything();
  // Static, so the lambda can read it without a capture and sees the later assignment. It also
  // stays valid if the time source is called after this test returns.
  static DateTime later = DateTime::FromCivil(2026, 6, 2, 9, 0, 0);
  DateTime::SetNowSource([] { return later; });
  world.Relaunch();
  world.LoadEverything();
  EXPECT_EQ(PlayerStats::firstTimeTheGameOpened, later);
  PlayerStats::lifetimePlayCount = 1;
  SaveManager::SavePlayerStats();
  later = DateTime::FromCivil(2026, 7, 2, 9, 0, 0);
  world.Relaunch();
  world.LoadEverything();
  EXPECT_EQ(PlayerStats::firstTimeTheGameOpened, DateTime::FromCivil(2026, 6, 2, 9, 0, 0));
}

// The input may be a language name or a locale code with either separator and an optional
// encoding. Traditional Chinese is kept apart from simplified: zh_CN gives Chinese, but zh_TW and
// zh-Hant give English, as do an unsupported language such as hi_IN and an empty text.
TEST(SaveManagerMappings, SystemLanguages) {
  struct Case {
    const char* system;
    const char* language;
  };
  for (Case c : {Case{"Chinese", "Chinese"}, Case{"Chinese (Simplified)", "Chinese"},
                 Case{"ChineseSimplified", "Chinese"}, Case{"Chinese (Traditional)", "English"},
                 Case{"zh_CN.UTF-8", "Chinese"}, Case{"zh_TW.UTF-8", "English"}, Case{"zh-Hant", "English"},
                 Case{"de_DE.UTF-8", "German"}, Case{"pt_BR", "Portuguese"}, Case{"Swedish", "Swedish"},
                 Case{"tr", "Turkish"}, Case{"id_ID", "Indonesian"}, Case{"hi_IN", "English"},
                 Case{"C", "English"}, Case{"", "English"}, Case{"English", "English"}}) {
    EXPECT_EQ(SaveManager::MapSystemLanguage(c.system), c.language) << c.system;
  }
}

// The limits belong to the better level: 1080 and above gives 0, 500 to 1079 gives 1, and anything
// lower gives 2. A smaller number means higher quality.
TEST(SaveManagerMappings, GraphicsByScreenHeight) {
  EXPECT_EQ(SaveManager::DefaultGraphicsForScreenHeight(1079), 1);
  EXPECT_EQ(SaveManager::DefaultGraphicsForScreenHeight(1080), 0);
  EXPECT_EQ(SaveManager::DefaultGraphicsForScreenHeight(499), 2);
  EXPECT_EQ(SaveManager::DefaultGraphicsForScreenHeight(500), 1);
}

// The screen counts only while no quality is saved. The first load finds an empty store and
// derives High from 1440; after SaveSettings the stored Low wins on the same screen.
TEST_F(SaveManagerTest, SavedGraphicsIgnoresTheScreen) {
  test::FakeScreenHeight() = 1440;
  SaveManager::LoadSettings();
  EXPECT_EQ(Globals::graphicsQuality, GraphicsQuality::High);
  Globals::graphicsQuality = GraphicsQuality::Low;
  SaveManager::SaveSettings();
  SaveManager::LoadSettings();
  EXPECT_EQ(Globals::graphicsQuality, GraphicsQuality::Low);
}

// The save after the reset must not put the earlier records back into the emptied store. Walking
// the schema instead of a fixed list means a new member is checked without a change here.
TEST_F(SaveManagerTest, ResetErasesEverything) {
  world.LoadEverything();
  test::FillProfile(world, 2);
  world.SaveEverything();
  SaveManager::ResetGameData();
  SaveManager::SaveAllGameData();
  for (const ProfileMember& m : ProfileMembers()) ASSERT_FALSE(SaveHelper::HasKey(m.storageKey)) << m.name;
}

// The schema expands 140 field rules into one member per bike, mission, product and so on. Numbers
// are appended without a separator, so decal 1 of bike 12 and a decal 11 of bike 2 would share the
// name motorDecal112; comparing the set sizes with the member count rules out such clashes.
TEST(ProfileSchema, MembersAreUniqueAndCoverEveryKey) {
  std::set<std::string> names, keys;
  std::set<std::string_view> fields;
  for (const ProfileMember& m : ProfileMembers()) {
    names.insert(m.name);
    keys.insert(m.storageKey);
    fields.insert(m.rule->field);
  }
  EXPECT_EQ(names.size(), ProfileMembers().size());
  EXPECT_EQ(keys.size(), ProfileMembers().size());
  EXPECT_EQ(fields.size(), 140u);
  EXPECT_NE(FindProfileMember("motorDecal112"), nullptr);  // decal 1 of bike 12
  EXPECT_NE(FindProfileMember("motorSelectedColorThumbPosition72"), nullptr);
  EXPECT_NE(FindProfileMember("mission_1_35"), nullptr);
  // Missions are numbered from 0, so 35 is the last of 36 in world 1.
  EXPECT_EQ(FindProfileMember("mission_1_36"), nullptr);
  EXPECT_NE(FindProfileMember("isConsumablePurchaseRestoredbikeprom"), nullptr);
}

}  // namespace
}  // namespace ls
