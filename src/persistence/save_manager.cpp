/*
 * Moves the player's progress, settings, controls, bikes and unlocks between in-memory game state
 * and the scrambled key-value store. Apart from the language, a load goes through the checked
 * readers below: the entry's text is fetched, parsed, tested against its key's rule if it is an
 * int or a float, and replaced by a default when any step fails. A save writes the state as it
 * stands in memory, so a group has to be loaded before it is saved or its stored values are
 * overwritten. Writes wait in the store until SaveAllGameData makes a checkpoint, and InstallHooks
 * gives start-up code its way to most of the loads.
 */
#include "persistence/save_manager.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <span>
#include <string>

#include "audio/audio_manager.h"
#include "bike/controller_states.h"
#include "bike/key_bindings.h"
#include "bike/motor_manager.h"
#include "career/mission_manager.h"
#include "core/display_settings.h"
#include "core/lock_info.h"
#include "core/records.h"
#include "core/service_hooks.h"
#include "engine/core/assert.h"
#include "localization/localization.h"
#include "persistence/profile_schema.h"
#include "persistence/save_constants.h"
#include "persistence/date_packing.h"
#include "persistence/save_helper.h"
#include "persistence/save_status.h"
#include "persistence/string_encryptor.h"

namespace ls {
namespace {

using SC = SaveConstants;

// --- checked reads: the value must parse and pass its key's rule, else the default.

const ProfileRule& Rule(std::string_view key) {
  // The lookup takes the bare key, without a mission, bike or product suffix, so all bikes share
  // one rule per field. A key read as an int or a float needs an entry in the profile schema, or
  // the assertion fires as soon as a stored value parses.
  const ProfileRule* rule = ProfileRuleForKey(key);
  LS_ASSERT(rule);
  return *rule;
}

// Joins the two parts with nothing between them, so a caller that wants a separator puts it in the
// suffix: mission 3 of group 0 passes "_0_3", while bike 12 passes just "12". A load and its save
// must build the same suffix, or the saved value is not found again.
std::string Key(std::string_view key, std::string_view suffix) {
  std::string k(key);
  k += suffix;
  return k;
}

// An entry that is there but cannot be read back is logged and counted; an absent one is
// simply a first run's default.
void NoteUnreadable(std::string_view key, const std::string& fullKey) {
  SaveStatus::RecordUnreadableEntry(Rule(key).field, fullKey);
}

// The agreed text of the entry, or nullopt (noting it when it exists but is garbled).
std::optional<std::string> ReadEntry(std::string_view key, const std::string& fullKey) {
  // A store must exist by now: the public loads test HasStore before they reach any reader.
  const SaveHelper::Store& store = *SaveHelper::CurrentStore();
  auto text = SaveHelper::ReadText(store, fullKey);
  // Storage names are scrambled too, so presence is asked for under both scrambled forms of the
  // full key. One copy without the other, or two copies that disagree, counts as unreadable and is
  // recorded; with neither present, nothing is.
  if (!text && (store.Has(StringEncryptor::EncryptStr(fullKey)) || store.Has(StringEncryptor::EncryptStrControl(fullKey))))
    NoteUnreadable(key, fullKey);
  return text;
}

// The keys' storage keys, in KeyAction order.
constexpr std::array<std::string_view, kKeyActionCount> kKeyBindingKeys = {
    SC::keySteerLeft, SC::keySteerRight, SC::keyThrottle, SC::keyBrake,
    SC::keyHorn,      SC::keyWheelie,    SC::keyGearUp,   SC::keyGearDown};

// Fetches the text, parses it, then applies the key's rule. A parse failure and a value outside
// the rule end the same way: the entry is recorded as unreadable and the default is returned,
// while the stored text is left as it is.
int32_t ReadInt(std::string_view key, int32_t defaultValue, std::string_view suffix = {}) {
  const std::string fullKey = Key(key, suffix);
  auto text = ReadEntry(key, fullKey);
  // The default skips the rule, which lets a caller pass a value no valid entry would hold, as
  // LoadSettings does with -1 for the graphics level.
  if (!text) return defaultValue;
  auto v = SaveHelper::ParseInt(*text);
  if (!v || !ProfileIntAccepted(Rule(key), *v)) {
    NoteUnreadable(key, fullKey);
    return defaultValue;
  }
  return *v;
}

// Works like ReadInt, with the key's float rule deciding which parsed values are accepted.
float ReadFloat(std::string_view key, float defaultValue, std::string_view suffix = {}) {
  const std::string fullKey = Key(key, suffix);
  auto text = ReadEntry(key, fullKey);
  if (!text) return defaultValue;
  auto v = SaveHelper::ParseFloat(*text);
  if (!v || !ProfileFloatAccepted(Rule(key), *v)) {
    NoteUnreadable(key, fullKey);
    return defaultValue;
  }
  return *v;
}

// Either parsed value is acceptable, so no rule is consulted; a text that is not a boolean is
// recorded and gives the default.
bool ReadBool(std::string_view key, bool defaultValue, std::string_view suffix = {}) {
  const std::string fullKey = Key(key, suffix);
  auto text = ReadEntry(key, fullKey);
  if (!text) return defaultValue;
  auto v = SaveHelper::ParseBool(*text);
  if (!v) {
    NoteUnreadable(key, fullKey);
    return defaultValue;
  }
  return *v;
}

// Dates are stored as one packed 64-bit integer. The text must parse as that integer and the
// integer must unpack to a date; when either step fails, the entry is recorded once and the
// default is returned.
DateTime ReadDate(std::string_view key, DateTime defaultValue) {
  const std::string fullKey(key);
  auto text = ReadEntry(key, fullKey);
  if (!text) return defaultValue;
  auto packed = SaveHelper::ParseInt64(*text);
  auto date = packed ? UnpackDate(*packed) : std::nullopt;
  if (!date) {
    NoteUnreadable(key, fullKey);
    return defaultValue;
  }
  return *date;
}

// The cast does no range check of its own; the key's rule, applied in ReadInt, is what limits the
// number. When an enumerator is added, that rule has to admit its number, or the saved choice
// reads back as the default.
template <typename E>
E ReadEnum(std::string_view key, E defaultValue) {
  return static_cast<E>(ReadInt(key, static_cast<int32_t>(defaultValue)));
}
// The stored form is the enumerator's number, so renumbering an enum changes what existing saves
// mean.
template <typename E>
void SaveEnum(std::string_view key, E value) {
  SaveHelper::SaveInt(key, static_cast<int32_t>(value));
}

// Loads do nothing without a store; every group checks once here.
bool HasStore() { return SaveHelper::CurrentStore() != nullptr; }

// Returns a view into the caller's text, valid only as long as that text is; a text of blanks
// gives an empty view. The cast to unsigned char is needed because std::isspace is undefined for
// negative char values, which non-ASCII bytes can have.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The names are tried in the usual POSIX order of precedence, and a variable that is set but empty
// is passed over. With LC_ALL empty, LC_MESSAGES unset and LANG "de_DE.UTF-8", the result is
// "de_DE.UTF-8", which MapSystemLanguage turns into German.
std::string EnvironmentLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(name); v && *v) return v;
  return "en";
}

// One row ties a storage key to the static flag it fills and to the value used when nothing
// readable is stored. Loading and saving walk the same rows, so adding a row covers both
// directions.
struct BoolField {
  std::string_view key;
  bool* field;
  bool defaultValue;
};

// Overwrites each listed flag, with its row's default if need be; a value already in memory is not
// kept.
void LoadBools(std::span<const BoolField> fields) {
  for (const BoolField& f : fields) *f.field = ReadBool(f.key, f.defaultValue);
}
// The row's default plays no part here: a flag that still equals its default is written too.
void SaveBools(std::span<const BoolField> fields) {
  for (const BoolField& f : fields) SaveHelper::SaveBool(f.key, *f.field);
}

// Both macros use one name for the storage key constant and the static member, so the two must be
// spelled alike. A flag that starts out true needs LS_PS_BOOL, since LS_LOCK_BOOL fixes the
// default to false.
#define LS_PS_BOOL(name, def) BoolField{SC::name, &PlayerStats::name, def}
#define LS_LOCK_BOOL(name) BoolField{SC::name, &LockInfo::name, false}

// The table is a function-local static, so the returned span stays valid for the rest of the run.
// In this table tryToConnectGPGSAtStart is the one flag that starts out true.
std::span<const BoolField> PlayerActionBools() {
  static const BoolField fields[] = {
      LS_PS_BOOL(hasPermanentDoubleCash, false),      LS_PS_BOOL(hasPermanentRemoveAds, false),
      LS_PS_BOOL(everConnectedToFacebook, false),     LS_PS_BOOL(everLikedFacebook, false),
      LS_PS_BOOL(everFollowedInstagram, false),       LS_PS_BOOL(everSubscribedYoutube, false),
      LS_PS_BOOL(everRatedMe, false),                 LS_PS_BOOL(everClickedRateMeButton, false),
      LS_PS_BOOL(tryToConnectGPGSAtStart, true),      LS_PS_BOOL(everOpenedProfileMenu, false),
      LS_PS_BOOL(everOpenedCareerHelpMenu, false),    LS_PS_BOOL(everSavedToCloud, false),
      LS_PS_BOOL(hasReceivedStarterKitRewards, false), LS_PS_BOOL(hasReceivedHolidayKitRewards, false),
      LS_PS_BOOL(hasReceivedPremiumKitRewards, false), LS_PS_BOOL(hasReceivedBestofKitRewards, false),
      LS_PS_BOOL(hasReceivedCashPromRewards, false),  LS_PS_BOOL(hasReceivedGoldPromRewards, false),
      LS_PS_BOOL(hasReceivedBikePromRewards, false)};
  return fields;
}

// Kept apart from the action flags so that tutorial progress can be saved without rewriting them.
std::span<const BoolField> TutorialBools() {
  static const BoolField fields[] = {
      LS_PS_BOOL(everShownTutorialProfile, false),    LS_PS_BOOL(everShownTutorialCloud, false),
      LS_PS_BOOL(everShownTutorialStarterKit, false), LS_PS_BOOL(everShownTutorialCashProm, false),
      LS_PS_BOOL(everShownTutorialGoldProm, false),   LS_PS_BOOL(everShownTutorialBikeProm, false),
      LS_PS_BOOL(everShownTutorialPowerUpgradeOnMission, false),
      LS_PS_BOOL(everShownTutorialCareer, false),     LS_PS_BOOL(everShownTutorialImpossibleMission, false),
      LS_PS_BOOL(everShownTutorialThrottle, false),
      LS_PS_BOOL(everShownTutorialBrake, false),      LS_PS_BOOL(everShownTutorialTimeLeft, false),
      LS_PS_BOOL(everShownTutorialHighSpeed, false),  LS_PS_BOOL(everShownTutorialWheelie, false),
      LS_PS_BOOL(everShownTutorialOvertake, false)};
  return fields;
}

// A mode or location that is missing from the store, or unreadable there, comes back as not owned.
std::span<const BoolField> LockBools() {
  static const BoolField fields[] = {
      LS_LOCK_BOOL(endlessOneWayLevelOwned),   LS_LOCK_BOOL(endlessTwoWayLevelOwned),
      LS_LOCK_BOOL(timeTrialOneWayLevelOwned), LS_LOCK_BOOL(timeTrialTwoWayLevelOwned),
      LS_LOCK_BOOL(relaxOneWayLevelOwned),     LS_LOCK_BOOL(relaxTwoWayLevelOwned),
      LS_LOCK_BOOL(highwayEveningOwned),       LS_LOCK_BOOL(highwayNightOwned),
      LS_LOCK_BOOL(desertNoonOwned),           LS_LOCK_BOOL(desertEveningOwned),
      LS_LOCK_BOOL(desertNightOwned),          LS_LOCK_BOOL(cityNoonOwned),
      LS_LOCK_BOOL(cityEveningOwned),          LS_LOCK_BOOL(cityNightOwned),
      LS_LOCK_BOOL(winterNoonOwned),           LS_LOCK_BOOL(winterEveningOwned),
      LS_LOCK_BOOL(winterNightOwned)};
  return fields;
}

#undef LS_PS_BOOL
#undef LS_LOCK_BOOL

// The integer counterpart of BoolField, again shared by load and save.
struct IntField {
  std::string_view key;
  int32_t* field;
  int32_t defaultValue;
};
#define LS_PS_INT(name, def) IntField{SC::name, &PlayerStats::name, def}

// LoadPlayerStats depends on lifetimePlayCount being in one of these tables, because it tests that
// counter once the tables are loaded. The level starts at 1, the other counters at 0.
const IntField kPlayerStatInts[] = {
    LS_PS_INT(totalCash, 0),
    LS_PS_INT(totalGold, 0),
    LS_PS_INT(totalKeys, 0),
    LS_PS_INT(extraLifeCount, 0),
    LS_PS_INT(experience, 0),
    LS_PS_INT(level, 1),
    LS_PS_INT(localMaxScoreEndlessOneWay, 0),
    LS_PS_INT(localMaxScoreEndlessTwoWay, 0),
    LS_PS_INT(localMaxScoreTimeTrialOneWay, 0),
    LS_PS_INT(localMaxScoreTimeTrialTwoWay, 0),
    LS_PS_INT(lifetimeCash, 0),
    LS_PS_INT(lifetimeGold, 0),
    LS_PS_INT(lifetimePlayCount, 0),
    LS_PS_INT(lifetimePlayTime, 0),
    LS_PS_INT(lifetimeContinued, 0),
};
// Held apart from the first integer table because both load and save handle the floats between the
// two.
const IntField kPlayerStatIntsAfterFloats[] = {
    LS_PS_INT(lifetimeCrashes, 0),
    LS_PS_INT(lifetimeOvertakes, 0),
    LS_PS_INT(lifetimePlayCountAboveNomadTourer, 0),
};
#undef LS_PS_INT

// Carries no default: LoadPlayerStats uses 0 for each of these.
struct FloatField {
  std::string_view key;
  float* field;
};
const FloatField kPlayerStatFloats[] = {
    {SC::lifetimeDistanceTraveled, &PlayerStats::lifetimeDistanceTraveled},
    {SC::lifetimeOpposingLaneTimer, &PlayerStats::lifetimeOpposingLaneTimer},
    {SC::lifetimeWheelieTimer, &PlayerStats::lifetimeWheelieTimer},
    {SC::lifetimeMaxSpeed, &PlayerStats::lifetimeMaxSpeed},
};

// Three hours (3 * 3600 = 10800), the starting value of all four offer timers when no readable
// time is stored.
constexpr float kOfferSeconds = 10800;

}  // namespace

// --- device mappings

std::string_view SaveManager::MapSystemLanguage(std::string_view systemLanguage) {
  // Two kinds of input arrive here: English language names, and locale strings such as
  // "pt_BR.UTF-8". Names are tried first and must match exactly, including case; whatever is left
  // is treated as a locale, and anything unrecognised ends as English.
  const std::string_view s = Trimmed(systemLanguage);
  struct Name {
    std::string_view english;
    std::string_view code;
    std::string_view language;
  };
  // The three columns are the name to match, the lowercase locale code and the language to return.
  // The codes must stay lowercase, because they are compared with lowered input.
  static constexpr Name kNames[] = {
      {"Chinese", "zh", "Chinese"},        {"Danish", "da", "Danish"},
      {"Dutch", "nl", "Dutch"},            {"French", "fr", "French"},
      {"German", "de", "German"},          {"Hungarian", "hu", "Hungarian"},
      {"Indonesian", "id", "Indonesian"},  {"Italian", "it", "Italian"},
      {"Japanese", "ja", "Japanese"},      {"Korean", "ko", "Korean"},
      {"Polish", "pl", "Polish"},          {"Portuguese", "pt", "Portuguese"},
      {"Romanian", "ro", "Romanian"},      {"Russian", "ru", "Russian"},
      {"Spanish", "es", "Spanish"},        {"Swedish", "sv", "Swedish"},
      {"Turkish", "tr", "Turkish"},
  };
  // English names: "Chinese" and "Chinese (Simplified)" / "ChineseSimplified" are
  // Chinese; "Chinese (Traditional)" is not in the table and falls to English.
  for (const Name& n : kNames) {
    if (s == n.english) return n.language;
  }
  if (s == "Chinese (Simplified)" || s == "ChineseSimplified") return "Chinese";
  // Locales: language code, then an optional territory, script and encoding.
  std::string lower;
  // Lowering the whole text lets "zh_TW" and "zh_tw" match the same patterns below. The unsigned
  // char cast keeps std::tolower defined for non-ASCII bytes.
  for (char c : s) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  const std::string_view l = lower;
  // Without a separator, find_first_of gives npos and substr takes the whole text, so plain "fr"
  // works as well as "fr_CA.UTF-8", which is cut to "fr". The locale "C" becomes "c", matches no
  // row and gives English.
  const size_t cut = l.find_first_of("_-.@");
  const std::string_view code = l.substr(0, cut);
  // Chinese has to be settled before the table loop, which would answer "Chinese" for any "zh"
  // locale. "zh_TW.UTF-8" contains "_tw" and gives English, while "zh-Hans-CN" contains none of
  // the markers and gives Chinese.
  if (code == "zh") {
    // Traditional script or its territories count as "any other".
    const bool traditional = l.find("hant") != std::string_view::npos ||
                             l.find("_tw") != std::string_view::npos ||
                             l.find("-tw") != std::string_view::npos ||
                             l.find("_hk") != std::string_view::npos ||
                             l.find("-hk") != std::string_view::npos ||
                             l.find("_mo") != std::string_view::npos;
    return traditional ? "English" : "Chinese";
  }
  for (const Name& n : kNames)
    if (code == n.code) return n.language;
  return "English";
}

// The limits are 1080 and 500 pixels: 1080 gives High, 1079 and 500 both give Medium, and 499
// gives Low. A height of zero or below also ends as Low.
int32_t SaveManager::DefaultGraphicsForScreenHeight(int32_t heightPixels) {
  if (heightPixels >= 1080) return static_cast<int32_t>(GraphicsQuality::High);
  if (heightPixels < 500) return static_cast<int32_t>(GraphicsQuality::Low);
  return static_cast<int32_t>(GraphicsQuality::Medium);
}

// Gives 03:00 on the calendar day of `now`, which may already have passed: 01:00 yields a time two
// hours ahead, 22:00 one nineteen hours back.
DateTime SaveManager::ThreeOClockOf(DateTime now) {
  int64_t midnight = now.ticks - now.ticks % DateTime::kTicksPerDay;
  // Integer division truncates toward zero, so for negative ticks the line above rounds up to the
  // following midnight. For ticks of -1 it gives 0, and taking one day off yields the midnight
  // that began that day. An exact midnight has no remainder and needs no correction.
  if (now.ticks < 0 && now.ticks % DateTime::kTicksPerDay != 0) midnight -= DateTime::kTicksPerDay;
  return DateTime{midnight + 3 * 3600 * DateTime::kTicksPerSecond};
}

// --- language

void SaveManager::LoadLanguage() {
  if (!HasStore()) return;
  // Read directly rather than through ReadEntry, so a garbled language entry is not recorded as
  // unreadable. A text that is not a known language is handled like an absent one, and the system
  // is asked again.
  if (auto stored = SaveHelper::ReadText(*SaveHelper::CurrentStore(), SC::language);
      stored && Localization::IsKnownLanguage(*stored)) {
    Localization::SetLanguage(*stored);
    return;
  }
  const std::string system = systemLanguageSource ? systemLanguageSource() : EnvironmentLanguage();
  Localization::SetLanguage(MapSystemLanguage(system));
  // Storing the mapped result makes it the player's setting: later runs find it and no longer
  // follow the system language.
  SaveLanguage();
}

void SaveManager::SaveLanguage() { SaveHelper::SaveString(SC::language, Localization::CurrentLanguage()); }

// --- selections

void SaveManager::LoadSelections() {
  // With no store, the selections keep the values they already hold in memory.
  if (!HasStore()) return;
  GameStateManager::gameMode = ReadEnum(SC::lastSelectedGameMode, GameMode::Career);
  GameStateManager::difficultyMode = ReadEnum(SC::lastSelectedDifficultyMode, DifficultyMode::OneWay);
  GameStateManager::location = ReadEnum(SC::lastSelectedLocation, Location::Highway);
  GameStateManager::timeOfDay = ReadEnum(SC::lastSelectedTimeOfDay, TimeOfDay::Noon);
}

void SaveManager::SaveSelections() {
  SaveEnum(SC::lastSelectedGameMode, GameStateManager::gameMode);
  SaveEnum(SC::lastSelectedDifficultyMode, GameStateManager::difficultyMode);
  SaveEnum(SC::lastSelectedLocation, GameStateManager::location);
  SaveEnum(SC::lastSelectedTimeOfDay, GameStateManager::timeOfDay);
}

// --- missions

void SaveManager::LoadMissions() {
  // The destroyed check must come before Instance(), as this can be called while the game is
  // shutting down its managers.
  if (!HasStore() || MissionManager::IsDestroyed()) return;
  auto& list = MissionManager::Instance().missionList;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string group = std::to_string(i);
    // A group whose flag was never stored keeps the states and scores its missions already have.
    // Once the flag is true, each mission is read, and one without an entry becomes LockedHard
    // with a score of 0.
    if (!ReadBool(SC::missionsEverSaved, false, group)) continue;
    for (size_t j = 0; j < list[i].size(); ++j) {
      // Missions are identified by position alone, so reordering groups, or missions within a
      // group, attaches saved results to different missions.
      const std::string suffix = "_" + group + "_" + std::to_string(j);
      Mission& m = list[i][j];
      m.missionState = static_cast<MissionState>(
          ReadInt(SC::mission, static_cast<int32_t>(MissionState::LockedHard), suffix));
      m.highestScore = ReadInt(SC::missionScore, 0, suffix);
    }
  }
}

void SaveManager::SaveMissions() {
  if (MissionManager::IsDestroyed()) return;
  const auto& list = MissionManager::Instance().missionList;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string group = std::to_string(i);
    for (size_t j = 0; j < list[i].size(); ++j) {
      const std::string suffix = "_" + group + "_" + std::to_string(j);
      SaveHelper::SaveInt(Key(SC::mission, suffix), static_cast<int32_t>(list[i][j].missionState));
      SaveHelper::SaveInt(Key(SC::missionScore, suffix), list[i][j].highestScore);
    }
    // LoadMissions skips a group without this flag, so the mission entries written above are of no
    // use unless it is stored with them.
    SaveHelper::SaveBool(Key(SC::missionsEverSaved, group), true);
  }
}

// --- controls

void SaveManager::LoadControllerStates() {
  if (!HasStore()) return;
  ControllerStates::steeringType = ReadEnum(SC::steeringType, ControllerStates::NewProfileSteering());
  ControllerStates::throttleType = ReadEnum(SC::throttleType, ThrottleType::Manual);
  ControllerStates::gearType = ReadEnum(SC::gearType, GearType::Auto);
  ControllerStates::detachBrakes = ReadBool(SC::detachBrakes, true);
  ControllerStates::invertControls = ReadBool(SC::invertControls, false);
  ControllerStates::sensitivity = ReadFloat(SC::sensitivity, 0.5f);
  ControllerStates::calibrationOffset = ReadFloat(SC::calibrationOffset, 0);
  // The keys as a set: one missing, damaged or doubled key puts them all back to the defaults.
  std::array<engine::Key, kKeyActionCount> keys{};
  // Index i picks the storage key, the default and the action together, so kKeyBindingKeys and
  // kDefaults must keep the same order. The set is built in a local array and reaches KeyBindings
  // only after it has been checked as a whole.
  for (size_t i = 0; i < keys.size(); ++i)
    keys[i] = static_cast<engine::Key>(ReadInt(kKeyBindingKeys[i], static_cast<int32_t>(KeyBindings::kDefaults[i])));
  KeyBindings::keys = KeyBindings::IsValid(keys) ? keys : KeyBindings::kDefaults;
}

void SaveManager::SaveControllerStates() {
  SaveEnum(SC::steeringType, ControllerStates::steeringType);
  SaveEnum(SC::throttleType, ControllerStates::throttleType);
  SaveEnum(SC::gearType, ControllerStates::gearType);
  SaveHelper::SaveBool(SC::detachBrakes, ControllerStates::detachBrakes);
  SaveHelper::SaveBool(SC::invertControls, ControllerStates::invertControls);
  SaveHelper::SaveFloat(SC::sensitivity, ControllerStates::sensitivity);
  SaveHelper::SaveFloat(SC::calibrationOffset, ControllerStates::calibrationOffset);
  for (size_t i = 0; i < kKeyActionCount; ++i) SaveHelper::SaveInt(kKeyBindingKeys[i], static_cast<int32_t>(KeyBindings::keys[i]));
}

// --- settings

void SaveManager::LoadSettings() {
  if (!HasStore()) return;
  AudioManager& audio = AudioManager::Instance();
  audio.SetMusicMute(ReadBool(SC::musicMute, false));
  audio.SetSfxMute(ReadBool(SC::sfxMute, false));
  audio.SetMusicVolume(ReadFloat(SC::musicVolume, 0.7f));
  audio.SetSfxVolume(ReadFloat(SC::sfxVolume, 0.7f));
  Globals::driveOnLeft = ReadBool(SC::driveOnLeft, false);
  Globals::showWeatherEffects = ReadBool(SC::showWeatherEffects, true);
  Globals::showBloodEffects = ReadBool(SC::showBloodEffects, false);
  GameStateManager::trafficDensityForRelaxMode = ReadInt(SC::trafficDensityForRelaxMode, 30);
  Globals::speedUnit = ReadEnum(SC::speedUnit, SpeedUnit::Kmh);
  // The screen is asked only on a first run.
  int32_t graphics = ReadInt(SC::graphics, -1);
  // A negative level means that no usable entry was found, either because none exists or because
  // it could not be read. Without a screenHeightSource the height counts as 720, which gives
  // Medium. The chosen level is not written to the store here; SaveSettings does that.
  if (graphics < 0)
    graphics = DefaultGraphicsForScreenHeight(screenHeightSource ? screenHeightSource() : 720);
  Globals::graphicsQuality = static_cast<GraphicsQuality>(graphics);
  Globals::AdjustGraphicsQuality();
  // The desktop window: what the command line holds for this run stays in force.
  DisplaySettings::windowWidth = ReadInt(SC::windowWidth, 1280);
  DisplaySettings::windowHeight = ReadInt(SC::windowHeight, 720);
  DisplaySettings::fullscreen = ReadBool(SC::fullscreen, false);
  DisplaySettings::vsync = ReadBool(SC::vsync, true);
  DisplaySettings::renderScale = ReadFloat(SC::renderScale, 1);
  // Comes last because it acts on the display fields assigned just above.
  DisplaySettings::Apply();
}

// Takes the live values from the audio manager, Globals, GameStateManager and DisplaySettings. A
// setting added here needs its counterpart in LoadSettings, with the same key.
void SaveManager::SaveSettings() {
  const AudioManager& audio = AudioManager::Instance();
  SaveHelper::SaveBool(SC::musicMute, audio.MusicMute());
  SaveHelper::SaveBool(SC::sfxMute, audio.SfxMute());
  SaveHelper::SaveFloat(SC::musicVolume, audio.MusicVolume());
  SaveHelper::SaveFloat(SC::sfxVolume, audio.SfxVolume());
  SaveHelper::SaveBool(SC::driveOnLeft, Globals::driveOnLeft);
  SaveHelper::SaveBool(SC::showWeatherEffects, Globals::showWeatherEffects);
  SaveHelper::SaveBool(SC::showBloodEffects, Globals::showBloodEffects);
  SaveEnum(SC::graphics, Globals::graphicsQuality);
  SaveEnum(SC::speedUnit, Globals::speedUnit);
  SaveHelper::SaveInt(SC::trafficDensityForRelaxMode, GameStateManager::trafficDensityForRelaxMode);
  SaveHelper::SaveInt(SC::windowWidth, DisplaySettings::windowWidth);
  SaveHelper::SaveInt(SC::windowHeight, DisplaySettings::windowHeight);
  SaveHelper::SaveBool(SC::fullscreen, DisplaySettings::fullscreen);
  SaveHelper::SaveBool(SC::vsync, DisplaySettings::vsync);
  SaveHelper::SaveFloat(SC::renderScale, DisplaySettings::renderScale);
}

// --- ad statistics

void SaveManager::LoadAdStats() {
  if (!HasStore()) return;
  PlayerStats::lifetimeWatchedVideoCount = ReadInt(SC::lifetimeWatchedVideoCount, 0);
  PlayerStats::isDailyVideoAwardActive = ReadBool(SC::isDailyVideoAwardActive, true);
  // A profile without a stored time gets 03:00 of the current day, so from that hour on the
  // default already lies in the past.
  PlayerStats::timeForNextDailyVideoAward =
      ReadDate(SC::timeForNextDailyVideoAward, ThreeOClockOf(DateTime::Now()));
  PlayerStats::gamesPlayedAfterLastAd = ReadInt(SC::gamesPlayedAfterLastAd, 0);
  PlayerStats::lastPlayCountWhenMoreAppsClicked = ReadInt(SC::lastPlayCountWhenMoreAppsClicked, 0);
}

void SaveManager::SaveAdStats() {
  SaveHelper::SaveInt(SC::lifetimeWatchedVideoCount, PlayerStats::lifetimeWatchedVideoCount);
  SaveHelper::SaveBool(SC::isDailyVideoAwardActive, PlayerStats::isDailyVideoAwardActive);
  SaveHelper::SaveDateTime(SC::timeForNextDailyVideoAward, PlayerStats::timeForNextDailyVideoAward);
  SaveHelper::SaveInt(SC::gamesPlayedAfterLastAd, PlayerStats::gamesPlayedAfterLastAd);
  SaveHelper::SaveInt(SC::lastPlayCountWhenMoreAppsClicked, PlayerStats::lastPlayCountWhenMoreAppsClicked);
}

// --- player statistics

void SaveManager::LoadPlayerStats() {
  if (!HasStore()) return;
  for (const IntField& f : kPlayerStatInts) *f.field = ReadInt(f.key, f.defaultValue);
  for (const FloatField& f : kPlayerStatFloats) *f.field = ReadFloat(f.key, 0);
  for (const IntField& f : kPlayerStatIntsAfterFloats) *f.field = ReadInt(f.key, f.defaultValue);
  const DateTime now = DateTime::Now();
  // The counter was filled by the loops above, so this test has to follow them. While it is 0,
  // each load moves the first-opened time to now and stores it. Once a play has been counted, the
  // stored date is kept, and a missing one is replaced by now in memory only.
  if (PlayerStats::lifetimePlayCount != 0) {
    PlayerStats::firstTimeTheGameOpened = ReadDate(SC::firstTimeTheGameOpened, now);
  } else {
    PlayerStats::firstTimeTheGameOpened = now;
    SaveHelper::SaveDateTime(SC::firstTimeTheGameOpened, now);
  }
}

// Does not write firstTimeTheGameOpened; LoadPlayerStats is the one that stores it.
void SaveManager::SavePlayerStats() {
  for (const IntField& f : kPlayerStatInts) SaveHelper::SaveInt(f.key, *f.field);
  for (const FloatField& f : kPlayerStatFloats) SaveHelper::SaveFloat(f.key, *f.field);
  for (const IntField& f : kPlayerStatIntsAfterFloats) SaveHelper::SaveInt(f.key, *f.field);
}

void SaveManager::LoadPlayerTerms() {
  if (!HasStore()) return;
  PlayerStats::hasAgreedTerms = ReadBool(SC::hasAgreedTerms, false);
}

void SaveManager::SavePlayerTerms() { SaveHelper::SaveBool(SC::hasAgreedTerms, PlayerStats::hasAgreedTerms); }

void SaveManager::LoadPlayerActions() {
  if (!HasStore()) return;
  LoadBools(PlayerActionBools());
  // Falls back to 03:00 of the current day, like the daily video award.
  PlayerStats::nextDailyBonusTime = ReadDate(SC::nextDailyBonusTime, ThreeOClockOf(DateTime::Now()));
  PlayerStats::lastTakenDailyBonusDay = ReadInt(SC::lastTakenDailyBonusDay, 0);
}

void SaveManager::SavePlayerActions() {
  SaveBools(PlayerActionBools());
  SaveHelper::SaveDateTime(SC::nextDailyBonusTime, PlayerStats::nextDailyBonusTime);
  SaveHelper::SaveInt(SC::lastTakenDailyBonusDay, PlayerStats::lastTakenDailyBonusDay);
}

void SaveManager::LoadTutorials() {
  if (!HasStore()) return;
  LoadBools(TutorialBools());
}

void SaveManager::SaveTutorials() { SaveBools(TutorialBools()); }

// --- bikes

void SaveManager::LoadMotorStats() {
  if (!HasStore()) return;
  MotorManager& manager = MotorManager::Instance();
  const int32_t count = manager.GetMotorCount();
  for (int32_t p = 0; p < count; ++p) {
    MotorProperties* bike = manager.GetMotor(p);
    if (!bike) continue;
    // Entries are keyed by the bike's id rather than its place in the selection list, so changing
    // the list's order does not mix up saved bikes.
    const std::string id = std::to_string(manager.GetMotorIdBySelectionIndex(p));
    // Upgrade steps beyond the bike's own maximum are damaged data.
    auto steps = [&](std::string_view key, int32_t current, int32_t max) {
      // The bike's present value is the fallback both for a missing entry and for one above the
      // maximum. With a maximum of 5 and a current step of 0, a stored 7 gives 0, not 5. This
      // per-bike limit is checked after the key's general rule, and going over it is not recorded
      // as unreadable.
      const int32_t v = ReadInt(key, current, id);
      return v <= max ? v : current;
    };
    bike->isOwned = ReadBool(SC::motorIsOwned, bike->isOwned, id);
    bike->powerUpgradeCur = steps(SC::motorPowerUpgradeCur, bike->powerUpgradeCur, bike->powerUpgradeMax);
    bike->handlingUpgradeCur =
        steps(SC::motorHandlingUpgradeCur, bike->handlingUpgradeCur, bike->handlingUpgradeMax);
    bike->brakingUpgradeCur =
        steps(SC::motorBrakingUpgradeCur, bike->brakingUpgradeCur, bike->brakingUpgradeMax);
    // Each component has its own entry, named by the bike's id and then the digit 0, 1 or 2:
    // component 1 of bike 12 uses the suffix "121". A component that cannot be read falls back to
    // the bike's default colour without affecting the other two.
    for (int c = 0; c < 3; ++c)
      bike->selectedColorThumbPosition[c] = ReadFloat(
          SC::motorSelectedColorThumbPosition, bike->defaultColorThumbPosition[c],
          id + static_cast<char>('0' + c));
    bike->decal1Index = ReadInt(SC::motorDecal1, 0, id);
    bike->decal2Index = ReadInt(SC::motorDecal2, 0, id);
    bike->decal3Index = ReadInt(SC::motorDecal3, 0, id);
    bike->decal4Index = ReadInt(SC::motorDecal4, 0, id);
  }
}

void SaveManager::SaveMotorStatsByIndex(int32_t selectionIndex) {
  MotorManager& manager = MotorManager::Instance();
  // An empty list must leave here: `last` would be -1, and std::clamp is undefined when the upper
  // bound is below the lower one.
  if (manager.GetMotorCount() == 0) return;
  const int32_t last = manager.GetMotorCount() - 1;
  MotorProperties* bike = manager.GetMotor(std::clamp(selectionIndex, 0, last));
  if (!bike) return;
  const std::string id = std::to_string(manager.GetMotorIdBySelectionIndex(selectionIndex));
  SaveHelper::SaveBool(Key(SC::motorIsOwned, id), bike->isOwned);
  SaveHelper::SaveInt(Key(SC::motorPowerUpgradeCur, id), bike->powerUpgradeCur);
  SaveHelper::SaveInt(Key(SC::motorHandlingUpgradeCur, id), bike->handlingUpgradeCur);
  SaveHelper::SaveInt(Key(SC::motorBrakingUpgradeCur, id), bike->brakingUpgradeCur);
  SaveHelper::SaveVec3(Key(SC::motorSelectedColorThumbPosition, id), bike->selectedColorThumbPosition);
  SaveHelper::SaveInt(Key(SC::motorDecal1, id), bike->decal1Index);
  SaveHelper::SaveInt(Key(SC::motorDecal2, id), bike->decal2Index);
  SaveHelper::SaveInt(Key(SC::motorDecal3, id), bike->decal3Index);
  SaveHelper::SaveInt(Key(SC::motorDecal4, id), bike->decal4Index);
}

void SaveManager::SaveCurrentMotorStats() { SaveMotorStatsByIndex(GameStateManager::selectedMotorIndex); }

void SaveManager::SaveAllMotorStats() {
  const int32_t count = MotorManager::Instance().GetMotorCount();
  for (int32_t p = 0; p < count; ++p) SaveMotorStatsByIndex(p);
}

void SaveManager::LoadSelectedMotorIndex() {
  if (!HasStore()) return;
  // The store holds a bike id, while the game works with a selection index, so the id is converted
  // on load and converted back in SaveSelectedMotorIndex. With nothing readable stored, id 1 is
  // looked up.
  const int32_t id = ReadInt(SC::lastSelectedMotorId, 1);
  GameStateManager::selectedMotorIndex = MotorManager::Instance().GetSelectionIndexByMotorId(id);
}

void SaveManager::SaveSelectedMotorIndex() {
  MotorManager& manager = MotorManager::Instance();
  MotorProperties* bike = manager.GetMotor(GameStateManager::selectedMotorIndex);
  if (!bike || !bike->isOwned) return;  // the saved choice stays the last owned bike
  SaveHelper::SaveInt(SC::lastSelectedMotorId, manager.GetMotorIdBySelectionIndex(GameStateManager::selectedMotorIndex));
}

// --- gloves

void SaveManager::LoadGloves() {
  if (!HasStore()) return;
  // A negative glove count is treated as zero, which keeps the conversion to size_t from producing
  // a huge size.
  const auto count = static_cast<size_t>(std::max(Globals::gloveCount, 0));
  if (Globals::gloveOwningList.size() != count) {
    Globals::gloveOwningList.assign(count, false);
    if (count) Globals::gloveOwningList[0] = true;
  }
  const int32_t selected = ReadInt(SC::selectedGloveId, 0);
  // An index past the current range selects glove 0: with 6 gloves, a stored 8 becomes 0 and a
  // stored 5 is kept.
  Globals::selectedGloveIndex = selected < Globals::gloveCount ? selected : 0;
  // Ownership is taken from the store or the default, never from the list's earlier contents.
  // Without an entry only glove 0 counts as owned, so a new profile starts with one glove.
  for (size_t i = 0; i < count; ++i)
    Globals::gloveOwningList[i] = ReadBool(SC::gloveIsOwned, i == 0, std::to_string(i));
}

void SaveManager::SaveGloves() {
  SaveHelper::SaveInt(SC::selectedGloveId, Globals::selectedGloveIndex);
  // Runs over the ownership list rather than gloveCount, so before LoadGloves has sized the list,
  // only the elements it already holds are written.
  for (size_t i = 0; i < Globals::gloveOwningList.size(); ++i)
    SaveHelper::SaveBool(Key(SC::gloveIsOwned, std::to_string(i)), Globals::gloveOwningList[i]);
}

// --- unlocks, notifications, offers, consumables

void SaveManager::LoadLockInfo() {
  if (!HasStore()) return;
  LoadBools(LockBools());
}
void SaveManager::SaveLockInfo() { SaveBools(LockBools()); }

void SaveManager::LoadNotificationIds() {
  if (!HasStore()) return;
  Globals::notificationDailyBonusId = ReadInt(SC::notificationDailyBonusId, -9999);
  Globals::notificationGettingRustyId = ReadInt(SC::notificationGettingRustyId, -9999);
  Globals::notificationMissedYouId = ReadInt(SC::notificationMissedYouId, -9999);
}

void SaveManager::SaveNotificationIds() {
  SaveHelper::SaveInt(SC::notificationDailyBonusId, Globals::notificationDailyBonusId);
  SaveHelper::SaveInt(SC::notificationGettingRustyId, Globals::notificationGettingRustyId);
  SaveHelper::SaveInt(SC::notificationMissedYouId, Globals::notificationMissedYouId);
}

// Without a store the timer keeps its value in memory; with one, a missing or unreadable time
// restarts the full offer. The other three offer timers work the same way.
void SaveManager::LoadStarterKitTime() {
  if (HasStore()) PlayerStats::starterKitTime = ReadFloat(SC::starterKitTime, kOfferSeconds);
}
void SaveManager::SaveStarterKitTime() { SaveHelper::SaveFloat(SC::starterKitTime, PlayerStats::starterKitTime); }
void SaveManager::LoadCashPromTime() {
  if (HasStore()) PlayerStats::cashPromTime = ReadFloat(SC::cashPromTime, kOfferSeconds);
}
void SaveManager::SaveCashPromTime() { SaveHelper::SaveFloat(SC::cashPromTime, PlayerStats::cashPromTime); }
void SaveManager::LoadGoldPromTime() {
  if (HasStore()) PlayerStats::goldPromTime = ReadFloat(SC::goldPromTime, kOfferSeconds);
}
void SaveManager::SaveGoldPromTime() { SaveHelper::SaveFloat(SC::goldPromTime, PlayerStats::goldPromTime); }
void SaveManager::LoadBikePromTime() {
  if (HasStore()) PlayerStats::bikePromTime = ReadFloat(SC::bikePromTime, kOfferSeconds);
}
void SaveManager::SaveBikePromTime() { SaveHelper::SaveFloat(SC::bikePromTime, PlayerStats::bikePromTime); }

// Each product has its own entry, named by the key followed directly by the product id. A missing
// store, a missing entry and an unreadable one all answer false, so false does not prove that
// nothing was restored.
bool SaveManager::GetConsumablePurchaseRestored(std::string_view productId) {
  if (!HasStore()) return false;
  return ReadBool(SC::isConsumablePurchaseRestored, false, productId);
}

// Sets the mark only; clearing it takes ResetGameData, which removes all the other entries as
// well.
void SaveManager::SetConsumablePurchaseRestored(std::string_view productId) {
  SaveHelper::SaveBool(Key(SC::isConsumablePurchaseRestored, productId), true);
}

// Collects nothing from the game: it only flushes what earlier Save calls put into the store. Call
// the saves for the changed groups first, or their changes are not part of this checkpoint.
void SaveManager::SaveAllGameData() {
  SaveHelper::Store* store = SaveHelper::CurrentStore();
  if (!store) return;
  // A failed checkpoint keeps its writes pending in the store; the next one retries them.
  const Result<void> result = SaveHelper::WriteToDisc(*store);
  // Successes and failures are both reported. The store's last fault is read after the write so
  // that it reflects this attempt.
  SaveStatus::RecordCheckpoint(result, store->lastFault());
}

// Clears the stored entries but not the values in memory. Until the loads run again the game goes
// on with the old state, and a save made before then writes that state back.
void SaveManager::ResetGameData() { SaveHelper::DeleteAllKeys(); }

// The core's start-up reaches the loads through its hooks; they are in place as soon as the
// save manager is part of the program.
[[maybe_unused]] const bool kHooksInstalled = (SaveManager::InstallHooks(), true);

// Runs during static initialisation through kHooksInstalled, when other files' globals may not be
// constructed yet, so it should do no more than store function pointers. LoadLanguage,
// LoadMissions, LoadPlayerTerms and LoadNotificationIds get no hook here and have to be called
// directly.
void SaveManager::InstallHooks() {
  SaveHooks::loadSettings = &LoadSettings;
  SaveHooks::loadControllerStates = &LoadControllerStates;
  SaveHooks::loadPlayerStats = &LoadPlayerStats;
  SaveHooks::loadPlayerActions = &LoadPlayerActions;
  SaveHooks::loadSelectedBikeIndex = &LoadSelectedMotorIndex;
  SaveHooks::loadSelections = &LoadSelections;
  SaveHooks::loadLockInfo = &LoadLockInfo;
  SaveHooks::loadGloves = &LoadGloves;
  SaveHooks::loadAdStats = &LoadAdStats;
  SaveHooks::loadTutorials = &LoadTutorials;
  SaveHooks::loadStarterKitTime = &LoadStarterKitTime;
  SaveHooks::loadCashPromTime = &LoadCashPromTime;
  SaveHooks::loadGoldPromTime = &LoadGoldPromTime;
  SaveHooks::loadBikePromTime = &LoadBikePromTime;
  SaveHooks::loadMotorStats = &LoadMotorStats;
  SaveHooks::saveAdStats = &SaveAdStats;
}

}  // namespace ls
