#pragma once
// What a finished ride pays: the cash lines and their bonuses, and the experience with at
// most one level gained. Pure arithmetic on the ride's figures, so the results screen and
// its tests share it.
#include <array>
#include <cstdint>

#include "core/records.h"

namespace ls {

struct RideFigures {
  GameMode mode = GameMode::Endless;
  DifficultyMode direction = DifficultyMode::OneWay;
  TimeOfDay timeOfDay = TimeOfDay::Noon;
  float distanceInMeters = 0;
  int32_t overtakeCount = 0;
  float totalHighSpeedTimer = 0;
  float totalOpposingLaneTimer = 0;
  int32_t missionCash = 0;  // Career: the mission's cash when completed
  bool hasPermanentDoubleCash = false;
};

struct RideCash {
  static constexpr float moneyEarnedPerMiles = 75;  // per kilometre, whatever the display unit
  static constexpr float moneyEarnedPerOvetake = 10;
  static constexpr float moneyEarnedPerSpeed = 5;
  static constexpr float moneyEarnedPerOpposite = 8.5f;
  static constexpr int32_t eveningBonusPercent = 15;
  static constexpr int32_t nightBonusPercent = 30;

  // distance, overtake, high speed, opposite, mission
  std::array<int32_t, 5> lines{};
  int32_t targetGameOverTotalMoney = 0;
  bool hasEveningBonusMoney = false, hasNightBonusMoney = false, hasDoubleMoney = false;
  int32_t targetGameOverTotalMoneyWithEvening = 0, targetGameOverTotalMoneyWithNight = 0,
          targetGameOverTotalMoneyWithDouble = 0;
  int32_t targetGameOverTotalMoneyFinal = 0;  // credited
};

// Career halves the four ride lines; the time-of-day bonus is for Endless and Time Trial only;
// double cash doubles whatever the mode.
RideCash ComputeRideCash(const RideFigures& f);

struct ExperienceGain {
  int32_t levelBefore = 1, expBefore = 0, expAnimateTo = 0, expToNextLevel = 0, expToNextNextLevel = 0,
          levelAfter = 1, expAfter = 0, gain = 0;
  bool isLevelUp = false;
};

// `gain` experience on top of `experience` at `level`; the overflow carried into the new level
// is capped at 80 % of its requirement.
ExperienceGain ComputeExperience(int32_t level, int32_t experience, int32_t gain);

}  // namespace ls
