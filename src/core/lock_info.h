#pragma once
// Unlock table of features, traffic directions per mode and location/time-of-day
// combinations. Requirements and prices are constants; the ...Owned flags are the
// player's unlocks and are saved with the profile.
#include <cstdint>

#include "core/records.h"

namespace ls {

struct LockInfo {
  // Player level from which the ride offers the control.
  static inline int32_t hornLevelRequirement = 4;
  static inline int32_t wheelieLevelRequirement = 8;
  static inline int32_t lookLevelRequirement = 26;
  // Every input path (keys, pad, on-screen buttons) asks these.
  static bool IsHornUnlocked() { return PlayerStats::level >= hornLevelRequirement; }
  static bool IsWheelieUnlocked() { return PlayerStats::level >= wheelieLevelRequirement; }

  static inline bool endlessOneWayLevelOwned = false;
  static inline int32_t endlessOneWayLevelRequirement = 2;
  static inline bool endlessTwoWayLevelOwned = false;
  static inline int32_t endlessTwoWayLevelRequirement = 20;
  static inline bool timeTrialOneWayLevelOwned = false;
  static inline int32_t timeTrialOneWayLevelRequirement = 6;
  static inline bool timeTrialTwoWayLevelOwned = false;
  static inline int32_t timeTrialTwoWayLevelRequirement = 24;
  static inline bool relaxOneWayLevelOwned = false;
  static inline int32_t relaxOneWayLevelRequirement = 14;
  static inline bool relaxTwoWayLevelOwned = false;
  static inline int32_t relaxTwoWayLevelRequirement = 32;

  static inline bool highwayEveningOwned = false;
  static inline int32_t highwayEveningPrice = 3000;
  static inline int32_t highwayEveningLevelRequirement = 10;
  static inline bool highwayNightOwned = false;
  static inline int32_t highwayNightPrice = 10000;
  static inline int32_t highwayNightLevelRequirement = 16;
  static inline bool desertNoonOwned = false;
  static inline int32_t desertNoonPrice = 5000;
  static inline int32_t desertNoonLevelRequirement = 12;
  static inline bool desertEveningOwned = false;
  static inline int32_t desertEveningPrice = 10000;
  static inline int32_t desertEveningLevelRequirement = 18;
  static inline bool desertNightOwned = false;
  static inline int32_t desertNightPrice = 20000;
  static inline int32_t desertNightLevelRequirement = 28;
  static inline bool cityNoonOwned = false;
  static inline int32_t cityNoonPrice = 12000;
  static inline int32_t cityNoonLevelRequirement = 22;
  static inline bool cityEveningOwned = false;
  static inline int32_t cityEveningPrice = 25000;
  static inline int32_t cityEveningLevelRequirement = 30;
  static inline bool cityNightOwned = false;
  static inline int32_t cityNightPrice = 50000;
  static inline int32_t cityNightLevelRequirement = 36;
  static inline bool winterNoonOwned = false;
  static inline int32_t winterNoonPrice = 20000;
  static inline int32_t winterNoonLevelRequirement = 34;
  static inline bool winterEveningOwned = false;
  static inline int32_t winterEveningPrice = 40000;
  static inline int32_t winterEveningLevelRequirement = 38;
  static inline bool winterNightOwned = false;
  static inline int32_t winterNightPrice = 80000;
  static inline int32_t winterNightLevelRequirement = 40;

  // --- the availability rules
  // Career is never locked; other modes open at the row's level or with its owned flag.
  static bool IsDifficultyModeAvailable(GameMode mode, DifficultyMode direction);
  // Highway at Noon always; every other combination only once owned.
  static bool IsTimeOfDayAvailable(Location location, TimeOfDay timeOfDay);
  // The row of a mode and direction (nullptr for Career).
  static bool* DifficultyModeOwnedFlag(GameMode mode, DifficultyMode direction);
  static int32_t DifficultyModeLevelRequirement(GameMode mode, DifficultyMode direction);
  // The row of a location and time (nullptr for Highway at Noon).
  static bool* TimeOfDayOwnedFlag(Location location, TimeOfDay timeOfDay);
  static int32_t TimeOfDayLevelRequirement(Location location, TimeOfDay timeOfDay);
  static int32_t TimeOfDayPrice(Location location, TimeOfDay timeOfDay);

  static void ResetToDefaults();
};

}  // namespace ls
