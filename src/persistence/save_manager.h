#pragma once
// Moves the profile between the in-memory records and the scrambled store, one group at a
// time. Loads never fail: a missing, damaged or out-of-range value takes its default (the
// first-run state) and the rest of the group loads. Saves only buffer their writes; the
// store commits everything since the last flush in one transaction at SaveAllGameData, so
// each checkpoint reaches the disk whole or not at all.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/date_time.h"

namespace ls {

struct SaveManager {
  // --- device facts the loads need (replaceable; tests set them)
  // The device's language, as an English name ("German", "Chinese (Simplified)") or a
  // locale ("de_DE.UTF-8"). Default: LC_ALL, LC_MESSAGES or LANG.
  static inline std::string (*systemLanguageSource)() = nullptr;
  // Screen height in pixels for the first graphics choice. Default: 720.
  static inline int32_t (*screenHeightSource)() = nullptr;

  static void LoadLanguage();
  static void SaveLanguage();
  static void LoadSelections();
  static void SaveSelections();
  static void LoadMissions();
  static void SaveMissions();
  static void LoadControllerStates();
  static void SaveControllerStates();
  static void LoadSettings();
  static void SaveSettings();
  static void LoadAdStats();
  static void SaveAdStats();
  static void LoadPlayerStats();
  static void SavePlayerStats();
  static void LoadPlayerTerms();
  static void SavePlayerTerms();
  static void LoadPlayerActions();
  static void SavePlayerActions();
  static void LoadTutorials();
  static void SaveTutorials();
  static void LoadMotorStats();
  static void SaveMotorStatsByIndex(int32_t selectionIndex);
  static void SaveCurrentMotorStats();
  static void SaveAllMotorStats();
  static void LoadSelectedMotorIndex();
  static void SaveSelectedMotorIndex();
  static void LoadGloves();
  static void SaveGloves();
  static void LoadLockInfo();
  static void SaveLockInfo();
  static void LoadNotificationIds();
  static void SaveNotificationIds();
  static void LoadStarterKitTime();
  static void SaveStarterKitTime();
  static void LoadCashPromTime();
  static void SaveCashPromTime();
  static void LoadGoldPromTime();
  static void SaveGoldPromTime();
  static void LoadBikePromTime();
  static void SaveBikePromTime();
  static bool GetConsumablePurchaseRestored(std::string_view productId);
  static void SetConsumablePurchaseRestored(std::string_view productId);
  // The checkpoint: commits every buffered write in one transaction.
  static void SaveAllGameData();
  // Erases the whole store (no screen calls it).
  static void ResetGameData();

  // System language to the game's language name ("English" for anything unmapped).
  static std::string_view MapSystemLanguage(std::string_view systemLanguage);
  // Graphics quality (as int) for a screen height.
  static int32_t DefaultGraphicsForScreenHeight(int32_t heightPixels);
  // 03:00 of the day of `now`.
  static DateTime ThreeOClockOf(DateTime now);

  // Points the core's save hooks at these operations.
  static void InstallHooks();
};

}  // namespace ls
