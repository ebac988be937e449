/*
 * Turns the key table into checking rules and then into the full list of profile entries.
 * BuildRules gives each table row a kind and a default range, then lays kOverrides over it;
 * BuildMembers expands every rule into one member per bike, vector component, glove, mission,
 * group or product. Both results are function-local statics built on first use, and members and
 * lookups hand out pointers into them, so neither may be copied to a shorter-lived place or
 * changed afterwards. The Accepted functions apply a rule's range to a value that has already been
 * parsed.
 */
#include "persistence/profile_schema.h"

#include <array>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "career/mission_table.h"
#include "core/records.h"
#include "engine/input/input.h"
#include "localization/localization.h"
#include "persistence/save_constants.h"

namespace ls {
namespace {

using K = ProfileValueKind;
using F = ProfileFamily;
// The bounds are doubles so that one pair of fields serves both ints and floats; a double holds
// every int32 and every float exactly, so no limit is rounded.
constexpr double kIntMin = std::numeric_limits<int32_t>::min();
constexpr double kIntMax = std::numeric_limits<int32_t>::max();
constexpr double kFloatMax = std::numeric_limits<float>::max();
// The last of the engine's keys (the bound keys' range).
constexpr double kLastKey = static_cast<int32_t>(engine::Key::Count) - 1;

// BuildRules pastes the table's type column onto LS_KIND_, so a new type word in the table needs a
// line here. vec3 maps to Float because its three components are stored as separate floats.
#define LS_KIND_bool K::Bool
#define LS_KIND_int K::Int
#define LS_KIND_float K::Float
#define LS_KIND_text K::Text
#define LS_KIND_date K::Date
#define LS_KIND_vec3 K::Float

// One row replaces both bounds of a field, not just one. For kinds other than Int and Float only
// the family is used, so the 0, 0 of motorIsOwned is a filler and not a range.
struct Override {
  // Must match the table's field name exactly; a row that matches nothing has no effect and raises
  // no error.
  std::string_view field;
  F family;
  double min;
  double max;
};

// Everything not listed takes the kind's full range (ints) or any finite value (floats).
constexpr Override kOverrides[] = {
    {"musicVolume", F::None, 0, 1},
    {"sfxVolume", F::None, 0, 1},
    {"graphics", F::None, 0, 2},
    {"trafficDensityForRelaxMode", F::None, 0, 100},
    {"speedUnit", F::None, 0, 1},
    {"steeringType", F::None, 0, 3},
    {"throttleType", F::None, 0, 1},
    {"gearType", F::None, 0, 1},
    {"sensitivity", F::None, 0, 1},
    {"calibrationOffset", F::None, -0.5, 0.5},
    {"keySteerLeft", F::None, 1, kLastKey},
    {"keySteerRight", F::None, 1, kLastKey},
    {"keyThrottle", F::None, 1, kLastKey},
    {"keyBrake", F::None, 1, kLastKey},
    {"keyHorn", F::None, 1, kLastKey},
    {"keyWheelie", F::None, 1, kLastKey},
    {"keyGearUp", F::None, 1, kLastKey},
    {"keyGearDown", F::None, 1, kLastKey},
    {"windowWidth", F::None, 320, 7680},
    {"windowHeight", F::None, 240, 4320},
    {"renderScale", F::None, 0.5, 1},
    {"totalCash", F::None, 0, kIntMax},
    {"totalGold", F::None, 0, kIntMax},
    {"totalKeys", F::None, 0, kIntMax},
    {"extraLifeCount", F::None, 0, kIntMax},
    {"experience", F::None, 0, kIntMax},
    {"level", F::None, 1, kIntMax},
    {"localMaxScoreEndlessOneWay", F::None, 0, kIntMax},
    {"localMaxScoreEndlessTwoWay", F::None, 0, kIntMax},
    {"localMaxScoreTimeTrialOneWay", F::None, 0, kIntMax},
    {"localMaxScoreTimeTrialTwoWay", F::None, 0, kIntMax},
    {"lifetimeCash", F::None, 0, kIntMax},
    {"lifetimeGold", F::None, 0, kIntMax},
    {"lifetimePlayCount", F::None, 0, kIntMax},
    {"lifetimePlayTime", F::None, 0, kIntMax},
    {"lifetimeContinued", F::None, 0, kIntMax},
    {"lifetimeDistanceTraveled", F::None, 0, kFloatMax},
    {"lifetimeOpposingLaneTimer", F::None, 0, kFloatMax},
    {"lifetimeWheelieTimer", F::None, 0, kFloatMax},
    {"lifetimeMaxSpeed", F::None, 0, kFloatMax},
    {"lifetimeCrashes", F::None, 0, kIntMax},
    {"lifetimeOvertakes", F::None, 0, kIntMax},
    {"lifetimePlayCountAboveNomadTourer", F::None, 0, kIntMax},
    {"motorIsOwned", F::Bike, 0, 0},
    {"motorPowerUpgradeCur", F::Bike, 0, kMaxUpgradeSteps},
    {"motorHandlingUpgradeCur", F::Bike, 0, kMaxUpgradeSteps},
    {"motorBrakingUpgradeCur", F::Bike, 0, kMaxUpgradeSteps},
    {"motorSelectedColorThumbPosition", F::BikeVector, -1e6, 1e6},
    {"motorDecal1", F::Bike, 0, 255},
    {"motorDecal2", F::Bike, 0, 255},
    {"motorDecal3", F::Bike, 0, 255},
    {"motorDecal4", F::Bike, 0, 255},
    {"gloveIsOwned", F::Glove, 0, 0},
    {"selectedGloveId", F::None, 0, 9},
    {"lastTakenDailyBonusDay", F::None, 0, kIntMax},
    {"starterKitTime", F::None, -kFloatMax, 10800},
    {"cashPromTime", F::None, -kFloatMax, 10800},
    {"goldPromTime", F::None, -kFloatMax, 10800},
    {"bikePromTime", F::None, -kFloatMax, 10800},
    {"lifetimeWatchedVideoCount", F::None, 0, kIntMax},
    {"gamesPlayedAfterLastAd", F::None, 0, kIntMax},
    {"lastPlayCountWhenMoreAppsClicked", F::None, 0, kIntMax},
    {"mission", F::Mission, 0, 7},
    {"missionScore", F::Mission, 0, kIntMax},
    {"missionsEverSaved", F::Group, 0, 0},
    {"lastSelectedGameMode", F::None, 0, 3},
    {"lastSelectedDifficultyMode", F::None, 0, 1},
    {"lastSelectedLocation", F::None, 0, 3},
    {"lastSelectedTimeOfDay", F::None, 0, 2},
    {"isConsumablePurchaseRestored", F::Product, 0, 0},
};

// The array size and the rows come from the same macro table, so i ends exactly at rules.size().
std::array<ProfileRule, kSaveConstantEntries.size()> BuildRules() {
  std::array<ProfileRule, kSaveConstantEntries.size()> rules{};
  size_t i = 0;
// Every rule starts with family None and the widest range of its kind. For totalGold that is
// kIntMin to kIntMax, which the override pass then narrows to 0 to kIntMax.
#define LS_RULE(name, key, type)                                                      \
  rules[i++] = ProfileRule{#name, key, LS_KIND_##type, F::None,                       \
                           LS_KIND_##type == K::Float ? -kFloatMax : kIntMin,         \
                           LS_KIND_##type == K::Float ? kFloatMax : kIntMax};
  LS_SAVE_CONSTANTS(LS_RULE)
#undef LS_RULE
  for (ProfileRule& rule : rules)
    for (const Override& o : kOverrides)
      if (o.field == rule.field) {
        // Set for every kind, since bool families such as gloveIsOwned need their suffixes too.
        rule.family = o.family;
        if (rule.kind == K::Int || rule.kind == K::Float) {
          rule.min = o.min;
          rule.max = o.max;
        }
      }
  return rules;
}

// The single rule array. ProfileMember::rule and the lookups point into it, which works because it
// is built once and lives until the program ends.
const std::array<ProfileRule, kSaveConstantEntries.size()>& Rules() {
  static const auto rules = BuildRules();
  return rules;
}

// Each id is appended to the field name and to the storage key, so changing one makes the entry
// stored under the old id unreachable.
constexpr std::string_view kProductIds[] = {
    "cash1x",     "cash2x",    "cash3x",     "cash4x",     "cash5x",     "gold1x",
    "gold2x",     "gold3x",    "gold4x",     "gold5x",     "key",        "cashprom",
    "goldprom",   "doublecash", "removeads", "extralife",  "starterkit", "holidaykit",
    "premiumkit", "bestofkit", "bike1",      "bike2",      "bike3",      "bikeprom"};

// Adds the same suffix to the field name and to the storage key. For bike 7, motorIsOwned gives
// the name "motorIsOwned7" and the key "hhbneewq407".
std::vector<ProfileMember> BuildMembers() {
  std::vector<ProfileMember> members;
  auto add = [&](const ProfileRule& rule, const std::string& suffix) {
    members.push_back({std::string(rule.field) + suffix, std::string(rule.key) + suffix, &rule});
  };
  // The loop variable has to stay a reference: add stores its address, and a copy would be gone
  // after the iteration.
  for (const ProfileRule& rule : Rules()) {
    switch (rule.family) {
      case F::None:
        add(rule, "");
        break;
      case F::Bike:
        for (int32_t id = 0; id <= kMaxProfileBikeId; ++id) add(rule, std::to_string(id));
        break;
      case F::BikeVector:
        // The component digit comes last, as SaveHelper::SaveVec3 writes it. Bike 7 gives "70",
        // "71", "72" and bike 72 gives "720", "721", "722", so the two cannot be mixed up.
        for (int32_t id = 0; id <= kMaxProfileBikeId; ++id)
          for (char c : {'0', '1', '2'}) add(rule, std::to_string(id) + c);
        break;
      case F::Glove:
        for (int32_t g = 0; g < Globals::gloveCount; ++g) add(rule, std::to_string(g));
        break;
      case F::Mission:
        for (const MissionRow& row : MissionTable())
          add(rule, std::string("_").append(std::to_string(row.world)).append("_").append(std::to_string(row.index)));
        break;
      case F::Group:
        // The group suffixes are 0 and 1; a further group needs this limit raised or its entry is
        // not a known member.
        for (int32_t w = 0; w < 2; ++w) add(rule, std::to_string(w));
        break;
      case F::Product:
        for (std::string_view id : kProductIds) add(rule, std::string(id));
        break;
    }
  }
  return members;
}

}  // namespace

std::span<const ProfileRule> ProfileRules() { return Rules(); }

// Compares the base key only: "hhbneewq40" finds motorIsOwned, while "hhbneewq407" with its bike
// suffix gives nullptr.
const ProfileRule* ProfileRuleForKey(std::string_view storageKey) {
  for (const ProfileRule& rule : Rules())
    if (rule.key == storageKey) return &rule;
  return nullptr;
}

// Takes the field without a suffix; full names such as "motorIsOwned7" go through
// FindProfileMember.
const ProfileRule* ProfileRuleForField(std::string_view field) {
  for (const ProfileRule& rule : Rules())
    if (rule.field == field) return &rule;
  return nullptr;
}

std::span<const std::string_view> ProfileProductIds() { return kProductIds; }

// Takes 64 bits so that a number too large for an int32 can be refused before it is narrowed:
// 2147483648 is above kIntMax and fails.
bool ProfileIntAccepted(const ProfileRule& rule, int64_t value) {
  return static_cast<double>(value) >= rule.min && static_cast<double>(value) <= rule.max;
}

// Checks the double before any narrowing: 1e39 is finite here but above kFloatMax, so it fails.
bool ProfileFloatAccepted(const ProfileRule& rule, double value) {
  return std::isfinite(value) && value >= rule.min && value <= rule.max;
}

bool ProfileTextAccepted(const ProfileRule&, std::string_view value) {
  // The only text entry is the language name.
  return Localization::IsKnownLanguage(value);
}

const std::vector<ProfileMember>& ProfileMembers() {
  static const std::vector<ProfileMember> members = BuildMembers();
  return members;
}

// The map's keys are views of the names inside ProfileMembers, not copies, and rely on that vector
// never changing. If two members ever had the same name, emplace would keep the first.
const ProfileMember* FindProfileMember(std::string_view name) {
  static const auto index = [] {
    std::unordered_map<std::string_view, const ProfileMember*> map;
    for (const ProfileMember& m : ProfileMembers()) map.emplace(m.name, &m);
    return map;
  }();
  auto it = index.find(name);
  return it == index.end() ? nullptr : it->second;
}

}  // namespace ls
