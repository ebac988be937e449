#pragma once
// Calls from the core into subsystems that build on it (saving, sound, career, ads, game
// services, device). Each owning subsystem fills its hooks at start-up; a hook left empty
// does nothing, which is also what headless tests of the core get.
#include <cstdint>

#include "core/records.h"

namespace ls {

// The profile groups, loaded and saved by the save manager.
struct SaveHooks {
  using Op = void (*)();
  static inline Op loadSettings = nullptr;
  static inline Op loadControllerStates = nullptr;
  static inline Op loadPlayerStats = nullptr;
  static inline Op loadPlayerActions = nullptr;
  static inline Op loadSelectedBikeIndex = nullptr;
  static inline Op loadSelections = nullptr;
  static inline Op loadLockInfo = nullptr;
  static inline Op loadGloves = nullptr;
  static inline Op loadAdStats = nullptr;
  static inline Op loadTutorials = nullptr;
  static inline Op loadStarterKitTime = nullptr;
  static inline Op loadCashPromTime = nullptr;
  static inline Op loadGoldPromTime = nullptr;
  static inline Op loadBikePromTime = nullptr;
  static inline Op loadMotorStats = nullptr;  // the catalogue's player fields
  static inline Op saveAdStats = nullptr;
};

// Music and effects fades of the sound manager.
struct AudioHooks {
  static inline void (*fadeIn)() = nullptr;
  static inline void (*fadeOut)() = nullptr;
  static inline void (*fadeInOnlySfx)() = nullptr;
  static inline void (*fadeOutOnlySfx)() = nullptr;
  static inline void (*stopAll)(bool stopMusic, bool stopSfx) = nullptr;
};

// A copy of the selected career mission for code that cannot see the career catalogue;
// the ride controller reads MissionManager directly.
struct RideMission {
  MissionType missionType = MissionType::Finish_in_Time;
  int32_t duration = 0;  // seconds on the clock at the start
  int32_t cpCount = 0;
  int32_t cpTimeIncrement = 0;
  float totalDistanceInMeters = 0;
  int32_t targetCount = 0;
  int32_t timeForGold = 0;
  bool isCompleted = false;
};

struct CareerHooks {
  // Fills `out` with the mission chosen for the next ride; false when there is none.
  static inline bool (*getSelectedMission)(RideMission& out) = nullptr;
};

struct AdHooks {
  // The product, video and interstitial facades' start-up.
  static inline void (*initFacades)() = nullptr;
  static inline void (*cacheNetwork1Interstitial)() = nullptr;
};

struct GameServicesHooks {
  static inline void (*init)() = nullptr;
  // Marks the signed-in avatar as a guest with the localized guest name.
  static inline void (*markAvatarAsGuest)() = nullptr;
  // A signed-in player with the service attached; empty: false.
  static inline bool (*isGameServiceAvailable)() = nullptr;
};

// Device and engine settings that have no engine service yet.
struct PlatformHooks {
  static inline void (*setScreenNeverSleep)() = nullptr;
  static inline void (*setQualityLevel)(int32_t level) = nullptr;
  static inline void (*setTargetFrameRate)(int32_t framesPerSecond) = nullptr;
};

// Calls an empty-able hook.
template <typename Fn, typename... Args>
inline void CallHook(Fn fn, Args... args) {
  if (fn) fn(args...);
}

}  // namespace ls
