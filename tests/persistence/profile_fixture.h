/*
 * Sets up the shared game records, the save manager's sources and a store, so that tests can save
 * a profile and load it again without a real launch. The usual path is FillProfile to set values,
 * SaveEverything to write them, Relaunch to forget them in memory and LoadEverything to read them
 * back. The records and managers are static or single instances, so two ProfileWorld objects alive
 * at once would share them. Only the engine, the bikes and the choice of store belong to one
 * object.
 */
#pragma once
// A headless engine with an in-memory store (or a given one), a small bike catalogue, the
// mission manager and a fixed game clock: enough for the save manager's groups.
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "bike/controller_states.h"
#include "bike/motor_manager.h"
#include "career/mission_manager.h"
#include "core/lock_info.h"
#include "core/records.h"
#include "engine/core/engine.h"
#include "engine/store/key_value_store.h"
#include "localization/localization.h"
#include "persistence/save_helper.h"
#include "persistence/save_manager.h"

namespace ls::test {

inline DateTime FixedNow() { return DateTime::FromCivil(2026, 5, 17, 14, 25, 36); }

// Returns a reference so that a test can set another language. The value is shared by the whole
// program and ResetRecords does not restore it, so a test that changes it must put it back.
inline std::string& FakeSystemLanguage() {
  static std::string language = "en_US.UTF-8";
  return language;
}
// Can be changed through the reference, and lasts beyond a test, in the same way as the language.
inline int32_t& FakeScreenHeight() {
  static int32_t height = 720;
  return height;
}

inline void ResetRecords() {
  PlayerStats::ResetToDefaults();
  Globals::ResetToDefaults();
  GameStateManager::ResetToDefaults();
  ControllerStates::ResetToDefaults();
  LockInfo::ResetToDefaults();
  Localization::ResetToDefaults();
  // Sized before index 0 is set, as the element must exist. Glove 0 is the one a new profile owns.
  Globals::gloveOwningList.assign(static_cast<size_t>(Globals::gloveCount), false);
  Globals::gloveOwningList[0] = true;
}

// The catalogue values of one bike, which BuildBikes copies into its component.
struct BikeDef {
  int32_t id;
  bool owned;
  glm::vec3 defaultColor;
};

// Bike ids 3, 1, 7, 12 at positions 0..3; only id 1 owned by the catalogue.
inline const std::vector<BikeDef>& DefaultBikes() {
  // Ids 3, 7 and 12 differ from their positions 0, 2 and 3, so code that mixes up the two gives
  // wrong results here. Only id 1 sits at the position of the same number.
  static const std::vector<BikeDef> bikes = {
      {3, false, {0.1f, 0.2f, 0}}, {1, true, {0.5f, 0.5f, 0}}, {7, false, {0, 1, 0}}, {12, false, {1, 0, 0}}};
  return bikes;
}

class ProfileWorld {
 public:
  // A given store stays the caller's and must outlive this object; the scope makes SaveHelper use
  // it until then. Without one, a memory store is added to the engine as a system.
  explicit ProfileWorld(engine::KeyValueStore* store = nullptr) {
    DateTime::SetNowSource(&FixedNow);
    // The lambdas ask the fake functions at each call, so a value changed after construction is
    // still seen.
    SaveManager::systemLanguageSource = [] { return FakeSystemLanguage(); };
    SaveManager::screenHeightSource = [] { return FakeScreenHeight(); };
    if (store) {
      scope_ = std::make_unique<SaveHelper::ScopedStore>(*store);
      store_ = store;
    } else {
      store_ = &engine_.AddSystem(engine::CreateMemoryStore());
    }
    ResetRecords();
    BuildBikes();
    missions_ = &MissionManager::Instance();
    SaveManager::InstallHooks();
  }
  // The sources are static and would otherwise stay in place for the next test.
  ~ProfileWorld() {
    DateTime::SetNowSource(nullptr);
    SaveManager::systemLanguageSource = nullptr;
    SaveManager::screenHeightSource = nullptr;
  }

  // The catalogue's own values, as a fresh launch has them.
  void BuildBikes() {
    MotorManager& manager = MotorManager::Instance();
    // Objects are created on the first call only. Later calls reset the same components, so
    // pointers and references from bike() stay valid across a relaunch.
    if (bikes_.empty()) {
      for (const BikeDef& def : DefaultBikes()) {
        auto& object = engine_.CreateObject("bike" + std::to_string(def.id));
        bikes_.push_back(&object.AddComponent<MotorProperties>());
      }
    }
    for (size_t i = 0; i < bikes_.size(); ++i) {
      MotorProperties& b = *bikes_[i];
      b.uniqueId = DefaultBikes()[i].id;
      b.isOwned = DefaultBikes()[i].owned;
      b.powerUpgradeCur = b.handlingUpgradeCur = b.brakingUpgradeCur = 0;
      b.defaultColorThumbPosition = DefaultBikes()[i].defaultColor;
      b.selectedColorThumbPosition = b.defaultColorThumbPosition;
      b.decal1Index = b.decal2Index = b.decal3Index = b.decal4Index = 0;
    }
    manager.motorProperties = bikes_;
  }

  // A new launch over the same store: records and catalogue back to their built-in values.
  void Relaunch() {
    // The store is not touched. Anything changed but not saved is lost here, as it would be when
    // the game closes.
    ResetRecords();
    BuildBikes();
    missions_->BuildCatalogue();
  }

  // Everything Globals::InitializeSettings and the managers load, in start-up order.
  void LoadEverything() {
    SaveManager::LoadLanguage();
    SaveManager::LoadPlayerTerms();
    Globals::InitializeSettings();
    SaveManager::LoadMissions();
    SaveManager::LoadMotorStats();
    SaveManager::LoadNotificationIds();
  }

  // A new group of saved values has to be added both here and in FillProfile, or the tests built
  // on them will not notice it.
  void SaveEverything() {
    SaveManager::SaveLanguage();
    SaveManager::SavePlayerTerms();
    SaveManager::SaveSettings();
    SaveManager::SaveControllerStates();
    SaveManager::SavePlayerStats();
    SaveManager::SavePlayerActions();
    SaveManager::SaveSelectedMotorIndex();
    SaveManager::SaveSelections();
    SaveManager::SaveLockInfo();
    SaveManager::SaveGloves();
    SaveManager::SaveAdStats();
    SaveManager::SaveTutorials();
    SaveManager::SaveStarterKitTime();
    SaveManager::SaveCashPromTime();
    SaveManager::SaveGoldPromTime();
    SaveManager::SaveBikePromTime();
    SaveManager::SaveMissions();
    SaveManager::SaveAllMotorStats();
    SaveManager::SaveNotificationIds();
    // Must stay last: the crash test's child process calls _exit straight after this method, which
    // runs no destructors, and then expects the whole profile on disk.
    SaveManager::SaveAllGameData();
  }

  engine::Engine& engine() { return engine_; }
  engine::KeyValueStore& store() { return *store_; }
  MissionManager& missions() { return *missions_; }
  // Takes the position in DefaultBikes, not the id, and does not check it: bike(0) has id 3, and 3
  // is the last valid position.
  MotorProperties& bike(size_t position) { return *bikes_[position]; }

 private:
  engine::Engine engine_{1};
  // Declared after engine_, so it is destroyed first and the engine is still whole when the scope
  // ends.
  std::unique_ptr<SaveHelper::ScopedStore> scope_;
  // Not owned: points to the caller's store or to the one the engine holds.
  engine::KeyValueStore* store_ = nullptr;
  std::vector<MotorProperties*> bikes_;
  MissionManager* missions_ = nullptr;
};

// Sets every saved field to values derived from `g`, different for every g.
inline void FillProfile(ProfileWorld& world, int32_t g) {
  // Values such as cash, gold and level grow with g and tell any two generations apart. Values
  // with a limited range use a remainder instead, because the crash test counts g up to 200; the
  // keys, for example, repeat every five generations.
  PlayerStats::totalCash = 1000 + g;
  PlayerStats::totalGold = 20 + g;
  PlayerStats::totalKeys = g % 5;
  PlayerStats::extraLifeCount = g % 2;
  PlayerStats::experience = 123 * g;
  PlayerStats::level = 1 + g;
  PlayerStats::localMaxScoreEndlessOneWay = 10 * g + 1;
  PlayerStats::localMaxScoreEndlessTwoWay = 10 * g + 2;
  PlayerStats::localMaxScoreTimeTrialOneWay = 10 * g + 3;
  PlayerStats::localMaxScoreTimeTrialTwoWay = 10 * g + 4;
  PlayerStats::lifetimeCash = 5000 + g;
  PlayerStats::lifetimeGold = 50 + g;
  PlayerStats::lifetimePlayCount = 1 + g;
  PlayerStats::lifetimePlayTime = 60 * g;
  PlayerStats::lifetimeContinued = g;
  PlayerStats::lifetimeDistanceTraveled = 0.5f * static_cast<float>(g) + 0.1f;
  PlayerStats::lifetimeOpposingLaneTimer = 1.25f * static_cast<float>(g);
  PlayerStats::lifetimeWheelieTimer = 0.3f + static_cast<float>(g);
  PlayerStats::lifetimeMaxSpeed = 180.5f + static_cast<float>(g);
  PlayerStats::lifetimeCrashes = 2 * g;
  PlayerStats::lifetimeOvertakes = 3 * g;
  PlayerStats::lifetimePlayCountAboveNomadTourer = g / 2;
  PlayerStats::hasAgreedTerms = true;
  // Some flags take odd and others its opposite, so each generation stores both true and false,
  // and going to the next generation flips them.
  const bool odd = g % 2 == 1;
  PlayerStats::hasPermanentDoubleCash = odd;
  PlayerStats::hasPermanentRemoveAds = !odd;
  PlayerStats::everLikedFacebook = odd;
  PlayerStats::tryToConnectGPGSAtStart = !odd;
  PlayerStats::hasReceivedBikePromRewards = odd;
  // The day stays between 1 and 28, valid for any g from 0 up.
  PlayerStats::nextDailyBonusTime = DateTime::FromCivil(2026, 6, 1 + g % 28, 3, 0, 0);
  PlayerStats::lastTakenDailyBonusDay = g % 9;
  PlayerStats::everShownTutorialWheelie = odd;
  PlayerStats::everShownTutorialCareer = !odd;
  PlayerStats::everShownTutorialImpossibleMission = odd;
  PlayerStats::starterKitTime = 10800.f - static_cast<float>(g);
  PlayerStats::cashPromTime = 5000.5f - static_cast<float>(g);
  PlayerStats::goldPromTime = 0.25f * static_cast<float>(g);
  // Below zero for every g from 0 up, so negative times go through the store too.
  PlayerStats::bikePromTime = -1.f - static_cast<float>(g);
  PlayerStats::lifetimeWatchedVideoCount = g;
  PlayerStats::isDailyVideoAwardActive = odd;
  PlayerStats::timeForNextDailyVideoAward = DateTime::FromCivil(2026, 7, 1, g % 24, 30, 0);
  PlayerStats::gamesPlayedAfterLastAd = g % 3;
  PlayerStats::lastPlayCountWhenMoreAppsClicked = g;
  Globals::driveOnLeft = odd;
  Globals::showWeatherEffects = !odd;
  Globals::showBloodEffects = odd;
  Globals::speedUnit = odd ? SpeedUnit::Mph : SpeedUnit::Kmh;
  Globals::graphicsQuality = static_cast<GraphicsQuality>(g % 3);
  // Chosen without regard to ownership. For g = 4 the rider wears glove 4 but owns 0, 2, 5, 8 and
  // so on, so loading must not be expected to match the two.
  Globals::selectedGloveIndex = g % 10;
  for (size_t i = 0; i < Globals::gloveOwningList.size(); ++i)
    Globals::gloveOwningList[i] = i == 0 || (static_cast<int32_t>(i) + g) % 3 == 0;
  Globals::notificationDailyBonusId = 100 + g;
  Globals::notificationGettingRustyId = -9999;
  Globals::notificationMissedYouId = 300 + g;
  GameStateManager::trafficDensityForRelaxMode = g % 101;
  GameStateManager::gameMode = static_cast<GameMode>(g % 4);
  GameStateManager::difficultyMode = static_cast<DifficultyMode>(g % 2);
  // Shifted by one against the game mode, so the two numbers always differ: g = 3 gives mode 3 and
  // location 0.
  GameStateManager::location = static_cast<Location>((g + 1) % 4);
  GameStateManager::timeOfDay = static_cast<TimeOfDay>(g % 3);
  // Position 1 is the bike that is owned in every generation.
  GameStateManager::selectedMotorIndex = 1;
  ControllerStates::steeringType = static_cast<SteeringType>(g % 4);
  ControllerStates::throttleType = static_cast<ThrottleType>(g % 2);
  ControllerStates::gearType = static_cast<GearType>((g + 1) % 2);
  ControllerStates::detachBrakes = odd;
  ControllerStates::invertControls = !odd;
  ControllerStates::sensitivity = static_cast<float>(g % 11) / 10.f;
  // Runs from -0.2 to 0.2 in steps of 0.1, so both signs occur.
  ControllerStates::calibrationOffset = static_cast<float>(g % 5) / 10.f - 0.2f;
  LockInfo::endlessTwoWayLevelOwned = odd;
  LockInfo::winterNightOwned = !odd;
  AudioManager& audio = AudioManager::Instance();
  audio.SetMusicMute(odd);
  audio.SetSfxMute(!odd);
  // Both volumes stay below 1, as an import refuses a music volume above that: music reaches 0.9
  // at most and effects 0.65.
  audio.SetMusicVolume(static_cast<float>(g % 10) / 10.f);
  audio.SetSfxVolume(0.05f + static_cast<float>(g % 7) / 10.f);
  for (size_t w = 0; w < world.missions().missionList.size(); ++w)
    for (size_t i = 0; i < world.missions().missionList[w].size(); ++i) {
      Mission& m = world.missions().missionList[w][i];
      // Neighbouring missions get different states, and so does the same mission in the next world
      // or generation. For g = 4, mission 35 of world 1 gets state 0 and score 4035.
      m.missionState = static_cast<MissionState>((static_cast<int32_t>(i + w) + g) % 8);
      m.highestScore = g * 1000 + static_cast<int32_t>(i);
    }
  for (size_t p = 0; p < DefaultBikes().size(); ++p) {
    MotorProperties& b = world.bike(p);
    // For g = 4 the bikes at positions 0, 1 and 2 are owned and the one at 3 is not.
    b.isOwned = p == 1 || (static_cast<int32_t>(p) + g) % 2 == 0;
    b.powerUpgradeCur = (g + static_cast<int32_t>(p)) % 4;
    b.handlingUpgradeCur = g % 4;
    b.brakingUpgradeCur = (g + 2) % 4;
    // The third component is the bike's position, so colours stored under the wrong bike show up.
    b.selectedColorThumbPosition = {0.01f * static_cast<float>(g), -0.5f, static_cast<float>(p)};
    b.decal1Index = g % 6;
    b.decal4Index = (g + static_cast<int32_t>(p)) % 6;
  }
}

}  // namespace ls::test
