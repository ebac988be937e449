/*
 * Answers whether a traffic direction or a time of day is open to the player, and what it costs or
 * requires. Two RowOf lookups turn an enum pair into pointers to LockInfo's static fields, and the
 * public methods read through those pointers. A combination without a row gives null pointers,
 * which each caller turns into its own answer: available, no flag, or 0. The two rules differ: a
 * level can open a direction, but only ownership opens a time of day.
 */
#include "core/lock_info.h"

namespace ls {
namespace {

// Points into LockInfo's static fields rather than copying them, so a row always shows current
// values and a write through `owned` changes the real flag. The three pointers are either all set
// or all null, so testing one is enough.
struct TimeRow {
  bool* owned;
  int32_t* price;
  int32_t* level;
};

TimeRow RowOf(Location location, TimeOfDay timeOfDay) {
  using L = LockInfo;
  // The comparisons below rely on the enum values Noon 0, Evening 1 and Night 2; reordering
  // TimeOfDay would silently pick the wrong rows.
  const int t = static_cast<int>(timeOfDay);
  switch (location) {
    case Location::Highway:
      if (t == 1) return {&L::highwayEveningOwned, &L::highwayEveningPrice, &L::highwayEveningLevelRequirement};
      if (t == 2) return {&L::highwayNightOwned, &L::highwayNightPrice, &L::highwayNightLevelRequirement};
      // Highway at Noon has no fields of its own and leaves the switch here, ending at the null
      // row.
      break;
    case Location::Desert:
      if (t == 0) return {&L::desertNoonOwned, &L::desertNoonPrice, &L::desertNoonLevelRequirement};
      if (t == 1) return {&L::desertEveningOwned, &L::desertEveningPrice, &L::desertEveningLevelRequirement};
      if (t == 2) return {&L::desertNightOwned, &L::desertNightPrice, &L::desertNightLevelRequirement};
      break;
    case Location::City:
      if (t == 0) return {&L::cityNoonOwned, &L::cityNoonPrice, &L::cityNoonLevelRequirement};
      if (t == 1) return {&L::cityEveningOwned, &L::cityEveningPrice, &L::cityEveningLevelRequirement};
      if (t == 2) return {&L::cityNightOwned, &L::cityNightPrice, &L::cityNightLevelRequirement};
      break;
    case Location::Winter:
      if (t == 0) return {&L::winterNoonOwned, &L::winterNoonPrice, &L::winterNoonLevelRequirement};
      if (t == 1) return {&L::winterEveningOwned, &L::winterEveningPrice, &L::winterEveningLevelRequirement};
      if (t == 2) return {&L::winterNightOwned, &L::winterNightPrice, &L::winterNightLevelRequirement};
      break;
  }
  return {nullptr, nullptr, nullptr};
}

struct DirectionRow {
  bool* owned;
  int32_t* level;
};

// Any direction other than TwoWay takes the one-way row of the mode.
DirectionRow RowOf(GameMode mode, DifficultyMode direction) {
  using L = LockInfo;
  const bool twoWay = direction == DifficultyMode::TwoWay;
  switch (mode) {
    case GameMode::Endless:
      return twoWay ? DirectionRow{&L::endlessTwoWayLevelOwned, &L::endlessTwoWayLevelRequirement}
                    : DirectionRow{&L::endlessOneWayLevelOwned, &L::endlessOneWayLevelRequirement};
    case GameMode::TimeTrial:
      return twoWay ? DirectionRow{&L::timeTrialTwoWayLevelOwned, &L::timeTrialTwoWayLevelRequirement}
                    : DirectionRow{&L::timeTrialOneWayLevelOwned, &L::timeTrialOneWayLevelRequirement};
    case GameMode::Relax:
      return twoWay ? DirectionRow{&L::relaxTwoWayLevelOwned, &L::relaxTwoWayLevelRequirement}
                    : DirectionRow{&L::relaxOneWayLevelOwned, &L::relaxOneWayLevelRequirement};
    case GameMode::Career:
    default:
      return {nullptr, nullptr};
  }
}

}  // namespace

bool LockInfo::IsDifficultyModeAvailable(GameMode mode, DifficultyMode direction) {
  const DirectionRow row = RowOf(mode, direction);
  // No row means nothing to unlock, so Career passes here before the pointers are read.
  if (!row.owned) return true;
  // Either condition is enough. Two-way Endless needs level 20: a level 20 player gets it with the
  // flag still false, a level 5 player only with the flag set.
  return PlayerStats::level >= *row.level || *row.owned;
}

bool LockInfo::IsTimeOfDayAvailable(Location location, TimeOfDay timeOfDay) {
  // Has to be answered before the lookup: its row is null, which the last line would report as
  // locked.
  if (location == Location::Highway && timeOfDay == TimeOfDay::Noon) return true;
  const TimeRow row = RowOf(location, timeOfDay);
  // The level plays no part here: Highway in the Evening stays locked at level 10, its
  // requirement, until its flag is set.
  return row.owned && *row.owned;
}

// Returns the live flag, so a caller can unlock by writing true through it, after checking for
// nullptr.
bool* LockInfo::DifficultyModeOwnedFlag(GameMode mode, DifficultyMode direction) {
  return RowOf(mode, direction).owned;
}

int32_t LockInfo::DifficultyModeLevelRequirement(GameMode mode, DifficultyMode direction) {
  const DirectionRow row = RowOf(mode, direction);
  return row.level ? *row.level : 0;
}

bool* LockInfo::TimeOfDayOwnedFlag(Location location, TimeOfDay timeOfDay) {
  return RowOf(location, timeOfDay).owned;
}

int32_t LockInfo::TimeOfDayLevelRequirement(Location location, TimeOfDay timeOfDay) {
  const TimeRow row = RowOf(location, timeOfDay);
  return row.level ? *row.level : 0;
}

int32_t LockInfo::TimeOfDayPrice(Location location, TimeOfDay timeOfDay) {
  const TimeRow row = RowOf(location, timeOfDay);
  // 0 stands for a combination with no row, not for a price in the table.
  return row.price ? *row.price : 0;
}

// Repeats the initial values in the header, so a changed price or requirement must be edited in
// both places. It clears every unlock along with them.
void LockInfo::ResetToDefaults() {
  hornLevelRequirement = 4;
  wheelieLevelRequirement = 8;
  lookLevelRequirement = 26;
  endlessOneWayLevelOwned = false;
  endlessOneWayLevelRequirement = 2;
  endlessTwoWayLevelOwned = false;
  endlessTwoWayLevelRequirement = 20;
  timeTrialOneWayLevelOwned = false;
  timeTrialOneWayLevelRequirement = 6;
  timeTrialTwoWayLevelOwned = false;
  timeTrialTwoWayLevelRequirement = 24;
  relaxOneWayLevelOwned = false;
  relaxOneWayLevelRequirement = 14;
  relaxTwoWayLevelOwned = false;
  relaxTwoWayLevelRequirement = 32;
  highwayEveningOwned = false;
  highwayEveningPrice = 3000;
  highwayEveningLevelRequirement = 10;
  highwayNightOwned = false;
  highwayNightPrice = 10000;
  highwayNightLevelRequirement = 16;
  desertNoonOwned = false;
  desertNoonPrice = 5000;
  desertNoonLevelRequirement = 12;
  desertEveningOwned = false;
  desertEveningPrice = 10000;
  desertEveningLevelRequirement = 18;
  desertNightOwned = false;
  desertNightPrice = 20000;
  desertNightLevelRequirement = 28;
  cityNoonOwned = false;
  cityNoonPrice = 12000;
  cityNoonLevelRequirement = 22;
  cityEveningOwned = false;
  cityEveningPrice = 25000;
  cityEveningLevelRequirement = 30;
  cityNightOwned = false;
  cityNightPrice = 50000;
  cityNightLevelRequirement = 36;
  winterNoonOwned = false;
  winterNoonPrice = 20000;
  winterNoonLevelRequirement = 34;
  winterEveningOwned = false;
  winterEveningPrice = 40000;
  winterEveningLevelRequirement = 38;
  winterNightOwned = false;
  winterNightPrice = 80000;
  winterNightLevelRequirement = 40;
}

}  // namespace ls
