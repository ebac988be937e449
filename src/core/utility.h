#pragma once
// Static helpers shared by the ride, the HUD and the menus: starting, pausing and resuming
// rides, scene changes, the economy formulas, unit conversions and number formats.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "core/records.h"

namespace ls {

struct Utility {
  // The last pause also faded the music out.
  static inline bool hasFadeOutMusic = false;
  // Group separator of the current culture, for IntToStr.
  static inline char groupSeparator = ',';

  // --- rides and scenes
  // "game" + location word + time word; out-of-range values fall back to Highway and Day.
  static std::string_view RideSceneName(Location location, TimeOfDay timeOfDay);
  // Stops all sound and loads the ride scene of the current choices.
  static void StartGame();
  // Goes to `scene` through the loading scene (directly when no loading scene exists).
  static void LoadScene(std::string_view scene);
  // Pausing keeps a tiny time scale so game-time waits stop while real-time ones go on.
  static constexpr float kPausedTimeScale = 0.0000001f;
  static void PauseGame(bool fadeOutMusic);
  static void ResumeGame();
  static bool IsGamePaused();

  // --- counters
  // Cash, gold, keys, experience and the lifetime figures stop at the 32-bit limit instead
  // of wrapping: a wrapped, negative balance is refused by the next load and the whole
  // fortune falls back to its default.
  static constexpr int32_t kCounterMax = std::numeric_limits<int32_t>::max();
  static constexpr int32_t kCounterMin = std::numeric_limits<int32_t>::min();
  static constexpr int32_t Saturate(int64_t value) {
    return value > kCounterMax ? kCounterMax : value < kCounterMin ? kCounterMin : static_cast<int32_t>(value);
  }
  static constexpr int32_t SaturatingSum(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return a > 0 ? kCounterMax : kCounterMin;
    return Saturate(sum);
  }
  static constexpr void AddSaturating(int32_t& counter, int64_t amount) { counter = SaturatingSum(counter, amount); }
  // Float figures (distance, timers) stay finite: the loader refuses infinity, and a NaN
  // amount changes nothing.
  static void AddSaturating(float& counter, float amount);

  // --- economy (in 64 bits and saturated: an imported level can be far beyond play)
  // Squares of anything past a million are past the limit anyway; this keeps them in 64 bits.
  static constexpr int64_t ClampFactor(int64_t v) { return v > 1000000 ? 1000000 : v < -1000000 ? -1000000 : v; }
  static constexpr int32_t CalculateExpToNextLevel(int32_t level) {
    const int64_t l = ClampFactor(level);
    return SaturatingSum((l * 480 + 1250) * l, 3600);
  }
  static int32_t CalculateLevelAwardCash(int32_t lvl) {
    return SaturatingSum(static_cast<int64_t>(lvl) * 100 * (PlayerStats::hasPermanentDoubleCash ? 2 : 1), 0);
  }
  static int32_t CalculateLevelAwardGold(int32_t lvl) { return lvl / 10 + 1; }
  // Missions of world 1 count on from 43.
  static int32_t CalculateExpRewardForMission(int32_t worldIndex, int32_t missionIndex) {
    const int64_t m = ClampFactor(static_cast<int64_t>(missionIndex) + (worldIndex == 1 ? 43 : 1));
    return SaturatingSum((m * 100 + 1050) * m, 4500);
  }
  // Gold for the next continue of this ride: 1, 3, 5, ...
  static int32_t GetContinuePrice() { return SaturatingSum(static_cast<int64_t>(GameStateManager::usedLifeCount) * 2, 1); }
  // Content marked for quality q is used when q is the chosen quality or a lower one.
  static bool IsGfxQualityAllowed(int32_t gfxQuality) {
    return gfxQuality >= static_cast<int32_t>(Globals::graphicsQuality);
  }

  // --- units and formats
  static float KmhToMph(float val) { return val * 0.621371f; }
  static float KmToMiles(float val) { return val * 0.621371f; }
  // Whole number with thousands groups ("1,234,567"); writes into `out` without
  // allocating and returns the length (truncated to fit, always terminated).
  static size_t IntToStr(int32_t val, std::span<char> out);
  static std::string IntToStr(int32_t val);
  // "hh:mm:ss", hours not capped at 24.
  static size_t SecondsToStr(int32_t totalSeconds, std::span<char> out);
  static std::string SecondsToStr(int32_t totalSeconds);
  static bool CompareColorEquality(const glm::vec4& color1, const glm::vec4& color2);
};

}  // namespace ls
