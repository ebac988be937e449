/*
 * Turns the player's profile into a list of text entries and back, and packs that list as a JSON
 * object in Base64 for storage. One table of scalars serves both directions, while bikes, gloves,
 * missions and unlocks have keys built from a number prefix or offset. Going out, BuildPayload
 * reads the game's shared state and EncodePayload makes the text. Coming back, DecodePayload
 * restores the entries without judging them, Summarize reads a few for display, and ApplyPayload
 * checks the whole list into a Staged value before it writes to the profile. A refused entry
 * therefore leaves the profile as it was.
 */
#include "persistence/cloud_payload.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "bike/motor_properties.h"
#include "career/mission.h"
#include "core/lock_info.h"
#include "core/records.h"
#include "persistence/date_packing.h"
#include "persistence/profile_schema.h"

namespace ls::cloud {
namespace {

// The kind also fixes the type behind Scalar::target: int32_t for Int, float for Hundredths, bool
// for Bool and DateTime for Date. BuildPayload and ApplyScalar cast the untyped pointer by it, so
// a table row whose kind does not match its variable reads and writes the wrong memory.
enum class Kind { Int, Hundredths, Bool, Date };

// A scalar entry: its key, how its text reads, the profile field whose range it keeps, and
// where it lives. `applied` is false for the save's own date (shown, never applied).
struct Scalar {
  std::string_view key;
  Kind kind;
  // Empty for Bool and Date, where reading the text is the whole check. For the number kinds the
  // range is checked when ProfileRuleForField knows this name, so a new row needs a name it knows.
  std::string_view field;
  void* target;
  bool applied = true;
};

DateTime gSaveDate;  // the target of key "0" while checking; never read

// Built on the first call and unchanged afterwards, so pointers to its rows stay valid; Staged
// keeps such pointers. StageEntry looks here before it tries the other families, so a new key must
// stay out of "36" to "52", or it would hide an unlock flag.
const std::vector<Scalar>& Scalars() {
  static const std::vector<Scalar> scalars = {
      {"0", Kind::Date, "", &gSaveDate, false},
      {"1", Kind::Int, "totalCash", &PlayerStats::totalCash},
      {"2", Kind::Int, "totalGold", &PlayerStats::totalGold},
      {"3", Kind::Int, "totalKeys", &PlayerStats::totalKeys},
      {"4", Kind::Int, "extraLifeCount", &PlayerStats::extraLifeCount},
      {"5", Kind::Int, "experience", &PlayerStats::experience},
      {"6", Kind::Int, "level", &PlayerStats::level},
      {"7", Kind::Int, "localMaxScoreEndlessOneWay", &PlayerStats::localMaxScoreEndlessOneWay},
      {"8", Kind::Int, "localMaxScoreEndlessTwoWay", &PlayerStats::localMaxScoreEndlessTwoWay},
      {"9", Kind::Int, "localMaxScoreTimeTrialOneWay", &PlayerStats::localMaxScoreTimeTrialOneWay},
      {"10", Kind::Int, "localMaxScoreTimeTrialTwoWay", &PlayerStats::localMaxScoreTimeTrialTwoWay},
      {"11", Kind::Int, "lifetimeCash", &PlayerStats::lifetimeCash},
      {"12", Kind::Int, "lifetimeGold", &PlayerStats::lifetimeGold},
      {"13", Kind::Int, "lifetimePlayCount", &PlayerStats::lifetimePlayCount},
      {"14", Kind::Int, "lifetimePlayTime", &PlayerStats::lifetimePlayTime},
      {"15", Kind::Int, "lifetimeContinued", &PlayerStats::lifetimeContinued},
      {"16", Kind::Hundredths, "lifetimeDistanceTraveled", &PlayerStats::lifetimeDistanceTraveled},
      {"17", Kind::Hundredths, "lifetimeOpposingLaneTimer", &PlayerStats::lifetimeOpposingLaneTimer},
      {"18", Kind::Hundredths, "lifetimeWheelieTimer", &PlayerStats::lifetimeWheelieTimer},
      {"19", Kind::Hundredths, "lifetimeMaxSpeed", &PlayerStats::lifetimeMaxSpeed},
      {"20", Kind::Int, "lifetimeCrashes", &PlayerStats::lifetimeCrashes},
      {"21", Kind::Int, "lifetimeOvertakes", &PlayerStats::lifetimeOvertakes},
      {"22", Kind::Bool, "", &PlayerStats::hasPermanentDoubleCash},
      {"23", Kind::Bool, "", &PlayerStats::hasPermanentRemoveAds},
      {"24", Kind::Bool, "", &PlayerStats::everLikedFacebook},
      {"26", Kind::Bool, "", &PlayerStats::everSubscribedYoutube},
      {"27", Kind::Date, "", &PlayerStats::firstTimeTheGameOpened},
      {"57", Kind::Bool, "", &PlayerStats::everFollowedInstagram},
  };
  return scalars;
}

// The unlock flags "36" to "52", in the save group's order.
constexpr bool* kUnlocks[] = {
    &LockInfo::endlessOneWayLevelOwned,   &LockInfo::endlessTwoWayLevelOwned,
    &LockInfo::timeTrialOneWayLevelOwned, &LockInfo::timeTrialTwoWayLevelOwned,
    &LockInfo::relaxOneWayLevelOwned,     &LockInfo::relaxTwoWayLevelOwned,
    &LockInfo::highwayEveningOwned,       &LockInfo::highwayNightOwned,
    &LockInfo::desertNoonOwned,           &LockInfo::desertEveningOwned,
    &LockInfo::desertNightOwned,          &LockInfo::cityNoonOwned,
    &LockInfo::cityEveningOwned,          &LockInfo::cityNightOwned,
    &LockInfo::winterNoonOwned,           &LockInfo::winterEveningOwned,
    &LockInfo::winterNightOwned};
// An unlock's key is this number plus its place in kUnlocks: place 0 is "36" and place 16 is "52".
// Inserting a flag in the middle would shift the meaning of the keys in stored snapshots.
constexpr int kFirstUnlockKey = 36;

// Per-bike families: the two-digit prefix before the bike's id.
constexpr std::string_view kOwned = "28", kPower = "29", kHandling = "30", kBraking = "31", kColour = "32";
// The place in this array is the decal slot: "53" is decal1Index and "56" is decal4Index.
constexpr std::string_view kDecals[] = {"53", "54", "55", "56"};
constexpr std::string_view kGlove = "33", kMissionState = "34", kMissionScore = "35";

// These spellings have to stay among those ParseBool accepts.
std::string Bool(bool b) { return b ? "True" : "False"; }

// Hundredths of a float, rounded to the nearest and held to the 32-bit range.
int64_t Hundredths(double v) {
  // Converting NaN or an infinity to an integer is undefined, so both become 0 before the scaling.
  // For finite values the clamp comes before the cast for the same reason: 12.346 gives 1235, and
  // 30000000 would give 3000000000 but is held at 2147483647.
  if (!std::isfinite(v)) return 0;
  const double scaled = std::round(v * 100);
  constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  return static_cast<int64_t>(std::clamp(scaled, lo, hi));
}

// Accepts a text only if all of it is one decimal number: "12a", " 12", "+12" and the empty text
// give nothing, as does a value beyond 64 bits. A minus sign and leading zeros are accepted, so
// callers that build an index from the result test for the sign themselves. Twenty characters are
// enough for the longest 64-bit value with its sign.
std::optional<int64_t> ParseInt(std::string_view s) {
  int64_t v = 0;
  if (s.empty() || s.size() > 20) return std::nullopt;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<bool> ParseBool(std::string_view s) {
  if (s == "True" || s == "true") return true;
  if (s == "False" || s == "false") return false;
  return std::nullopt;
}

// The key comes from the snapshot and can be of any length, so the message quotes at most its
// first 24 characters.
Error Bad(std::string_view key, std::string_view why) {
  return Error{"entry \"" + std::string(key.substr(0, 24)) + "\": " + std::string(why)};
}

// Everything a payload says, checked, before any of it is applied.
struct BikeEntries {
  // Stays false when the snapshot has other entries for the bike but no ownership entry;
  // ApplyStaged then treats the bike as not owned and ignores the rest.
  bool owned = false;
  // An empty optional means the snapshot did not name the value, which differs from naming it as
  // 0: a missing upgrade or decal keeps the bike's present value.
  std::optional<int32_t> power, handling, braking;
  std::optional<float> colourX, colourY;
  std::array<std::optional<int32_t>, 4> decals;
};
struct Staged {
  // Holds repeated keys as separate items. They are applied in list order, so the last one wins,
  // just as a later assignment overwrites an earlier one in the maps below.
  std::vector<std::pair<const Scalar*, int64_t>> ints;  // ints, hundredths, bools (0/1), packed dates
  std::map<int32_t, BikeEntries> bikes;                 // by bike id
  std::map<int32_t, bool> gloves;
  // Keyed by world, then by the mission's index in that world. StageMission checks both against
  // the table, so ApplyStaged can index with them directly.
  std::map<std::pair<int32_t, int32_t>, int32_t> missionStates, missionScores;
  std::array<std::optional<bool>, std::size(kUnlocks)> unlocks;
};

const Scalar* FindScalar(std::string_view key) {
  for (const Scalar& s : Scalars())
    if (s.key == key) return &s;
  return nullptr;
}

// Matches by uniqueId and not by position, so reordering the bikes does not change what a stored
// key refers to. Null slots are skipped.
MotorProperties* FindBike(const ProfileRefs& refs, int32_t id) {
  for (MotorProperties* bike : refs.bikes)
    if (bike && bike->uniqueId == id) return bike;
  return nullptr;
}

Result<void> StageScalar(const Scalar& s, std::string_view key, std::string_view text, Staged& out) {
  if (s.kind == Kind::Bool) {
    const auto b = ParseBool(text);
    if (!b) return Bad(key, "not True or False");
    out.ints.emplace_back(&s, *b ? 1 : 0);
    return Ok();
  }
  const auto v = ParseInt(text);
  if (!v) return Bad(key, "not a whole number");
  // ApplyScalar dereferences the unpacked date without a test, so a number that does not unpack
  // has to be refused here.
  if (s.kind == Kind::Date) {
    if (!UnpackDate(*v)) return Bad(key, "not a date");
  } else if (const ProfileRule* rule = ProfileRuleForField(s.field)) {
    // The rule is in the field's own units, so hundredths are scaled back first: "1250" is checked
    // as 12.5. The staged number remains 1250 and is divided again when it is applied.
    const double value = s.kind == Kind::Hundredths ? static_cast<double>(*v) / 100 : static_cast<double>(*v);
    const bool accepted = s.kind == Kind::Int ? ProfileIntAccepted(*rule, *v) : ProfileFloatAccepted(*rule, value);
    if (!accepted) return Bad(key, "out of range");
  }
  out.ints.emplace_back(&s, *v);
  return Ok();
}

// Stages one value of one bike. The caller has split the key and guarantees that `rest` is not
// empty: "297" arrives as prefix "29" and rest "7", the power of bike 7. A colour key has an axis
// letter before the id, so "32x7" arrives as "x7" and leaves axis 'x' and id 7.
Result<void> StageBike(const ProfileRefs& refs, std::string_view prefix, std::string_view rest, std::string_view key,
                       std::string_view text, Staged& out) {
  char axis = 0;
  if (prefix == kColour) {
    if (rest.empty() || (rest[0] != 'x' && rest[0] != 'y')) return Bad(key, "unknown entry");
    axis = rest[0];
    rest.remove_prefix(1);
  }
  const auto id = ParseInt(rest);
  // The order matters: the bare key "32x" leaves `rest` empty, and the failed parse stops the test
  // before front() is called on it. The sign test also refuses "-0", which would parse as bike 0.
  if (!id || rest.front() == '-' || rest.front() == '+') return Bad(key, "unknown entry");
  // The limit is tested before the narrowing cast; otherwise the id 4294967303 would wrap round to
  // bike 7.
  MotorProperties* bike = *id <= std::numeric_limits<int32_t>::max() ? FindBike(refs, static_cast<int32_t>(*id)) : nullptr;
  if (!bike) return Bad(key, "a bike this game does not have");
  // The first entry that names the bike creates its record here, so a bike's entries may come in
  // any order.
  BikeEntries& e = out.bikes[bike->uniqueId];
  if (prefix == kOwned) {
    const auto b = ParseBool(text);
    if (!b) return Bad(key, "not True or False");
    e.owned = *b;
    return Ok();
  }
  const auto v = ParseInt(text);
  if (!v) return Bad(key, "not a whole number");
  if (axis) {
    const ProfileRule* rule = ProfileRuleForField("motorSelectedColorThumbPosition");
    const double pos = static_cast<double>(*v) / 100;
    if (rule && !ProfileFloatAccepted(*rule, pos)) return Bad(key, "out of range");
    (axis == 'x' ? e.colourX : e.colourY) = static_cast<float>(pos);
    return Ok();
  }
  // Pairs each upgrade prefix with its slot in BikeEntries and this bike's own maximum. The bounds
  // are inclusive: with a maximum of 5, "0" to "5" pass and "6" is refused.
  struct Upgrade {
    std::string_view prefix;
    std::optional<int32_t> BikeEntries::*slot;
    int32_t max;
  };
  const Upgrade upgrades[] = {{kPower, &BikeEntries::power, bike->powerUpgradeMax},
                              {kHandling, &BikeEntries::handling, bike->handlingUpgradeMax},
                              {kBraking, &BikeEntries::braking, bike->brakingUpgradeMax}};
  for (const Upgrade& u : upgrades)
    if (prefix == u.prefix) {
      if (*v < 0 || *v > u.max) return Bad(key, "more upgrade steps than the bike has");
      e.*u.slot = static_cast<int32_t>(*v);
      return Ok();
    }
  for (size_t d = 0; d < std::size(kDecals); ++d)
    if (prefix == kDecals[d]) {
      // One rule serves all four decal slots. Negative numbers are refused even if there is no
      // rule.
      const ProfileRule* rule = ProfileRuleForField("motorDecal1");
      if (*v < 0 || (rule && !ProfileIntAccepted(*rule, *v))) return Bad(key, "out of range");
      e.decals[d] = static_cast<int32_t>(*v);
      return Ok();
    }
  // StageEntry passes on just the families handled above, so this is reached only if a family is
  // added there without a branch here.
  return Bad(key, "unknown entry");
}

// "34_<world>_<index>" and "35_...": a mission of the table.
Result<void> StageMission(const ProfileRefs& refs, bool score, std::string_view rest, std::string_view key,
                          std::string_view text, Staged& out) {
  // The shortest valid rest is "_0_0", four characters. For "34_2_5" the rest is "_2_5", which
  // splits into world 2 and index 5; a further underscore stays in the index part and makes it
  // fail to parse.
  if (rest.size() < 4 || rest[0] != '_') return Bad(key, "unknown entry");
  rest.remove_prefix(1);
  const size_t sep = rest.find('_');
  if (sep == std::string_view::npos) return Bad(key, "unknown entry");
  const auto world = ParseInt(rest.substr(0, sep));
  const auto index = ParseInt(rest.substr(sep + 1));
  const auto& table = *refs.missions;
  // The world has to be proved in range before table[*world] is read for the index test, so these
  // conditions cannot be reordered.
  if (!world || !index || *world < 0 || *index < 0 || *world >= static_cast<int64_t>(table.size()) ||
      *index >= static_cast<int64_t>(table[*world].size()))
    return Bad(key, "a mission this game does not have");
  const auto v = ParseInt(text);
  if (!v) return Bad(key, "not a whole number");
  // A missing rule refuses the entry here, while StageScalar accepts a value without one. The
  // state is later cast to MissionState, so the rule is what bounds it.
  const ProfileRule* rule = ProfileRuleForField(score ? "missionScore" : "mission");
  if (!rule || !ProfileIntAccepted(*rule, *v)) return Bad(key, "out of range");
  (score ? out.missionScores : out.missionStates)[{static_cast<int32_t>(*world), static_cast<int32_t>(*index)}] =
      static_cast<int32_t>(*v);
  return Ok();
}

// Sorts an entry by its key: first an exact scalar key, then a two-character unlock key, then a
// two-character prefix with something after it. A key that fits none of these is an error, and it
// makes ApplyPayload refuse the whole snapshot.
Result<void> StageEntry(const ProfileRefs& refs, const Entry& entry, Staged& out) {
  const std::string_view key = entry.key, text = entry.value;
  if (const Scalar* s = FindScalar(key)) return StageScalar(*s, key, text, out);
  // The length test keeps longer spellings such as "036", which also parses as 36, from counting
  // as an unlock key.
  if (const auto n = ParseInt(key); n && key.size() == 2 && *n >= kFirstUnlockKey &&
                                    *n < kFirstUnlockKey + static_cast<int64_t>(std::size(kUnlocks))) {
    const auto b = ParseBool(text);
    if (!b) return Bad(key, "not True or False");
    out.unlocks[*n - kFirstUnlockKey] = *b;
    return Ok();
  }
  // From here on `rest` has at least one character, which the front() calls below and in StageBike
  // rely on.
  if (key.size() <= 2) return Bad(key, "unknown entry");
  const std::string_view prefix = key.substr(0, 2), rest = key.substr(2);
  if (prefix == kGlove) {
    const auto i = ParseInt(rest);
    if (!i || rest.front() == '-' || rest.front() == '+' || *i >= Globals::gloveCount) return Bad(key, "a glove this game does not have");
    const auto b = ParseBool(text);
    if (!b) return Bad(key, "not True or False");
    out.gloves[static_cast<int32_t>(*i)] = *b;
    return Ok();
  }
  if (prefix == kMissionState || prefix == kMissionScore) {
    // StageMission dereferences the table without a test, so a profile without one refuses mission
    // entries here.
    if (!refs.missions) return Bad(key, "unknown entry");
    return StageMission(refs, prefix == kMissionScore, rest, key, text, out);
  }
  for (std::string_view family : {kOwned, kPower, kHandling, kBraking, kColour})
    if (prefix == family) return StageBike(refs, prefix, rest, key, text, out);
  for (std::string_view family : kDecals)
    if (prefix == family) return StageBike(refs, prefix, rest, key, text, out);
  return Bad(key, "unknown entry");
}

// Has no way to report a failure: it relies on StageScalar having accepted the value for this same
// row, both for the narrowing casts and for the date.
void ApplyScalar(const Scalar& s, int64_t v) {
  if (!s.applied) return;
  switch (s.kind) {
    case Kind::Int: *static_cast<int32_t*>(s.target) = static_cast<int32_t>(v); break;
    case Kind::Hundredths: *static_cast<float*>(s.target) = static_cast<float>(static_cast<double>(v) / 100); break;
    case Kind::Bool: *static_cast<bool*>(s.target) = v != 0; break;
    case Kind::Date: *static_cast<DateTime*>(s.target) = *UnpackDate(v); break;
  }
}

// Writes checked entries and does not fail part way. What a missing entry means depends on the
// family: scalars, missions and unlocks keep their present value, while bikes and gloves are taken
// away, apart from the first of each. `refs` must be the one the entries were staged against.
void ApplyStaged(const Staged& staged, const ProfileRefs& refs) {
  for (const auto& [scalar, v] : staged.ints) ApplyScalar(*scalar, v);
  for (size_t i = 0; i < refs.bikes.size(); ++i) {
    MotorProperties* bike = refs.bikes[i];
    if (!bike) continue;
    const auto it = staged.bikes.find(bike->uniqueId);
    const bool listed = it != staged.bikes.end() && it->second.owned;
    // The starter bike stays, whatever the snapshot says: a player always has a bike.
    if (!listed && i == 0) continue;
    bike->isOwned = listed;
    // A bike that is not owned goes back to no upgrades, no decals and its default colour, even if
    // the snapshot has values for it: "287" as "False" with "297" as "3" leaves bike 7 with power
    // 0.
    if (!listed) {
      bike->powerUpgradeCur = bike->handlingUpgradeCur = bike->brakingUpgradeCur = 0;
      bike->decal1Index = bike->decal2Index = bike->decal3Index = bike->decal4Index = 0;
      bike->selectedColorThumbPosition = bike->defaultColorThumbPosition;
      continue;
    }
    const BikeEntries& e = it->second;
    if (e.power) bike->powerUpgradeCur = *e.power;
    if (e.handling) bike->handlingUpgradeCur = *e.handling;
    if (e.braking) bike->brakingUpgradeCur = *e.braking;
    int32_t* decals[] = {&bike->decal1Index, &bike->decal2Index, &bike->decal3Index, &bike->decal4Index};
    for (size_t d = 0; d < 4; ++d)
      if (e.decals[d]) *decals[d] = *e.decals[d];
    // Unlike the upgrades, the colour position is written whole: an axis the snapshot lacks
    // becomes 0, and so does z.
    bike->selectedColorThumbPosition = {e.colourX.value_or(0), e.colourY.value_or(0), 0};
  }
  const auto gloves = static_cast<size_t>(std::max(Globals::gloveCount, 0));
  // The list is brought to the game's glove count first, since the loop writes by index. Each flag
  // is then set afresh, so a glove the snapshot does not name ends as not owned.
  Globals::gloveOwningList.resize(gloves, false);
  for (size_t g = 0; g < gloves; ++g) {
    const auto it = staged.gloves.find(static_cast<int32_t>(g));
    // The first glove is every rider's.
    Globals::gloveOwningList[g] = g == 0 || (it != staged.gloves.end() && it->second);
  }
  // A negative index turns into a very large unsigned number and fails the range test, so one
  // comparison covers both ends. This has to follow the loop above, because it asks whether the
  // worn glove is still owned.
  const auto worn = static_cast<size_t>(Globals::selectedGloveIndex);
  if (worn >= gloves || !Globals::gloveOwningList[worn]) Globals::selectedGloveIndex = 0;
  // Missions the snapshot does not name keep their state: a short payload never locks a career.
  if (refs.missions) {
    for (const auto& [at, state] : staged.missionStates)
      (*refs.missions)[at.first][at.second].missionState = static_cast<MissionState>(state);
    for (const auto& [at, score] : staged.missionScores) (*refs.missions)[at.first][at.second].highestScore = score;
  }
  // A named flag is written either way, so "False" locks the item again; an unnamed one is left
  // alone.
  for (size_t u = 0; u < std::size(kUnlocks); ++u)
    if (staged.unlocks[u]) *kUnlocks[u] = *staged.unlocks[u];
}

// Pads the fields to a fixed width and drops the seconds: 7 March 2024 at 9:05 reads "2024-03-07
// 09:05".
std::string DateText(DateTime d) {
  const CivilTime c = CivilFromTicks(d.ticks);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04lld-%02d-%02d %02d:%02d", static_cast<long long>(c.year), c.month, c.day, c.hour,
                c.minute);
  return buf;
}

}  // namespace

// Lists the present profile without changing it. What it writes has to pass the checks in
// StageEntry, since one refused entry makes the whole snapshot unusable.
Payload BuildPayload(const ProfileRefs& refs, DateTime now) {
  Payload p;
  for (const Scalar& s : Scalars()) {
    std::string text;
    switch (s.kind) {
      case Kind::Int: text = std::to_string(*static_cast<const int32_t*>(s.target)); break;
      case Kind::Hundredths: text = std::to_string(Hundredths(*static_cast<const float*>(s.target))); break;
      case Kind::Bool: text = Bool(*static_cast<const bool*>(s.target)); break;
      case Kind::Date:
        // The save's own date has no variable in the profile, so `now` is packed in its place.
        text = std::to_string(PackLocalDate(s.applied ? *static_cast<const DateTime*>(s.target) : now));
        break;
    }
    p.push_back({std::string(s.key), std::move(text)});
  }
  for (const MotorProperties* bike : refs.bikes) {
    // Bikes the player lacks are left out, and ApplyStaged reads that absence as not owned.
    if (!bike || !bike->isOwned) continue;
    const std::string id = std::to_string(bike->uniqueId);
    p.push_back({std::string(kOwned) + id, Bool(true)});
    p.push_back({std::string(kPower) + id, std::to_string(bike->powerUpgradeCur)});
    p.push_back({std::string(kHandling) + id, std::to_string(bike->handlingUpgradeCur)});
    p.push_back({std::string(kBraking) + id, std::to_string(bike->brakingUpgradeCur)});
    // The position keeps two decimals: 0.734 is stored as "73" and comes back as 0.73.
    p.push_back({std::string(kColour) + "x" + id, std::to_string(Hundredths(bike->selectedColorThumbPosition.x))});
    p.push_back({std::string(kColour) + "y" + id, std::to_string(Hundredths(bike->selectedColorThumbPosition.y))});
    const int32_t decals[] = {bike->decal1Index, bike->decal2Index, bike->decal3Index, bike->decal4Index};
    for (size_t d = 0; d < 4; ++d) p.push_back({std::string(kDecals[d]) + id, std::to_string(decals[d])});
  }
  for (size_t g = 0; g < Globals::gloveOwningList.size(); ++g)
    p.push_back({std::string(kGlove) + std::to_string(g), Bool(Globals::gloveOwningList[g])});
  if (refs.missions)
    for (size_t w = 0; w < refs.missions->size(); ++w)
      for (size_t i = 0; i < (*refs.missions)[w].size(); ++i) {
        const Mission& m = (*refs.missions)[w][i];
        // Missions are named by their place in the table, not by an id, so reordering the table
        // would move stored progress to other missions.
        const std::string at = "_" + std::to_string(w) + "_" + std::to_string(i);
        p.push_back({std::string(kMissionState) + at, std::to_string(static_cast<int32_t>(m.missionState))});
        p.push_back({std::string(kMissionScore) + at, std::to_string(m.highestScore)});
      }
  for (size_t u = 0; u < std::size(kUnlocks); ++u)
    p.push_back({std::to_string(kFirstUnlockKey + static_cast<int>(u)), Bool(*kUnlocks[u])});
  return p;
}

// Keeps the entries in payload order. If a key occurs twice, the later value replaces the earlier
// one. The JSON library throws on text that is not valid UTF-8; the entries from BuildPayload are
// plain ASCII.
std::string EncodePayload(const Payload& payload) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const Entry& e : payload) j[e.key] = e.value;
  return Base64Encode(j.dump());
}

Result<Payload> DecodePayload(std::string_view encoded) {
  // Tested before decoding, so an oversized text costs no memory for its bytes or its JSON.
  if (encoded.size() > kMaxEncodedBytes) return Error{"the snapshot is too large"};
  auto bytes = Base64Decode(encoded);
  if (!bytes) return bytes.error();
  const auto j = nlohmann::ordered_json::parse(bytes.value(), nullptr, /*allow_exceptions=*/false);
  // With exceptions turned off, a syntax error comes back as a discarded value, so it has to be
  // tested before the result is used.
  if (j.is_discarded() || !j.is_object()) return Error{"the snapshot is not a profile"};
  Payload p;
  p.reserve(j.size());
  for (auto it = j.begin(); it != j.end(); ++it) {
    // BuildPayload writes numbers and flags as texts too, so a bare JSON number or boolean is
    // refused.
    if (!it.value().is_string()) return Bad(it.key(), "not a text");
    p.push_back({it.key(), it.value().get<std::string>()});
  }
  return p;
}

// Reads the payload leniently and changes nothing in the profile: an entry that is missing or
// unreadable falls back to a default instead of an error. A summary that looks right therefore
// does not mean that ApplyPayload will accept the payload.
Summary Summarize(const Payload& payload, const ProfileRefs& refs) {
  Summary s;
  auto value = [&](std::string_view key) -> const std::string* {
    for (const Entry& e : payload)
      if (e.key == key) return &e.value;
    return nullptr;
  };
  // An amount outside 0 to 2147483647 is shown as 0 and not clamped: "3000000000" gives 0.
  auto whole = [&](std::string_view key) {
    const std::string* text = value(key);
    const auto v = text ? ParseInt(*text) : std::nullopt;
    return v && *v >= 0 && *v <= std::numeric_limits<int32_t>::max() ? static_cast<int32_t>(*v) : 0;
  };
  s.cash = whole("1");
  s.gold = whole("2");
  if (const std::string* date = value("0"))
    if (const auto packed = ParseInt(*date))
      if (const auto d = UnpackDate(*packed)) s.date = DateText(*d);
  // Goes through the game's bikes and not the entries, so ids this game does not have are not
  // counted.
  for (const MotorProperties* bike : refs.bikes)
    if (bike)
      if (const std::string* owned = value(std::string(kOwned) + std::to_string(bike->uniqueId)))
        if (ParseBool(*owned).value_or(false)) ++s.bikes;
  return s;
}

// All or nothing: the first refused entry returns its error while the results are still in the
// local Staged value, before anything is written.
Result<void> ApplyPayload(const Payload& payload, const ProfileRefs& refs) {
  Staged staged;
  for (const Entry& entry : payload)
    if (auto r = StageEntry(refs, entry, staged); !r) return r.error();
  ApplyStaged(staged, refs);
  return Ok();
}

namespace {
// A character's place here is its six-bit value. Sextet is the inverse and has to agree with it.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  // '=' ends up here as well; Base64Decode handles valid padding before it asks for a value.
  return -1;
}
}  // namespace

// Packs three bytes at a time into 24 bits and writes them as four characters. A short last group
// of n bytes is filled with zero bits and gives n + 1 characters, then '='. The single byte "M"
// (0x4D) becomes 0x4D0000, whose first two values, 19 and 16, give "TQ==".
std::string Base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t v = 0;
    // The cast to unsigned char stops a byte of 0x80 or more from being sign-extended over the
    // bytes already packed.
    for (size_t k = 0; k < 3; ++k) v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0);
    for (size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[(v >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

// Reverses Base64Encode and accepts no line breaks or other stray characters. An empty text gives
// an empty result.
Result<std::string> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return Error{"the snapshot is not Base64"};
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int pad = 0;
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      // Padding counts just in the last two places of the last group; elsewhere '=' falls through
      // to Sextet and is refused. The shift still happens, so the real bits end up where a full
      // group would have them.
      if (c == '=' && last && k >= 2) {
        ++pad;
        v <<= 6;
        continue;
      }
      const int s = Sextet(c);
      // The test of `pad` refuses a character that follows padding, as in "TQ=A".
      if (s < 0 || pad) return Error{"the snapshot is not Base64"};
      v = v << 6 | static_cast<uint32_t>(s);
    }
    // Each '=' stands for one byte fewer: "TQ==" has pad 2 and yields only 0x4D, and a pad of 1
    // yields two bytes.
    out += static_cast<char>(v >> 16 & 0xFF);
    if (pad < 2) out += static_cast<char>(v >> 8 & 0xFF);
    if (pad < 1) out += static_cast<char>(v & 0xFF);
  }
  return out;
}

}  // namespace ls::cloud
