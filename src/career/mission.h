#pragma once
// One career mission: where and when it is ridden, its objective, clock, star threshold and
// rewards, and the player's state and best score in it (the two saved fields).
#include <cstdint>
#include <string_view>

#include "core/records.h"

namespace ls {

// The state's name as written ("LockedEasy" .. "ReadyHard"); the career map's pin sprites
// carry these names.
std::string_view MissionStateName(MissionState state);

struct Mission {
  MissionType missionType = MissionType::Finish_in_Time;
  MissionState missionState = MissionState::LockedHard;
  int32_t highestScore = 0;
  float totalDistanceInMeters = 0;
  int32_t totalDistanceInKm = 0;
  int32_t cpCount = 0;
  int32_t cpTimeIncrement = 0;  // seconds added at each checkpoint
  int32_t duration = 0;         // seconds on the clock at the start
  int32_t targetCount = 0;      // overtakes or combo length
  int32_t goldReward = 0;
  int32_t cashReward = 0;
  int32_t timeForGold = 0;  // seconds still on the clock at completion for the star
  Location location = Location::Highway;
  DifficultyMode difficultyMode = DifficultyMode::OneWay;
  TimeOfDay timeOfDay = TimeOfDay::Noon;
  float missionDifficulty = 0;

  // The state's name: availability first (Locked, Ready, Completed...), band last.
  bool IsCompleted() const {
    return missionState == MissionState::Completed ||
           missionState == MissionState::CompletedWithStar;
  }
  bool IsLocked() const {
    return missionState == MissionState::LockedEasy ||
           missionState == MissionState::LockedNormal || missionState == MissionState::LockedHard;
  }
  bool IsReady() const {
    return missionState == MissionState::ReadyEasy || missionState == MissionState::ReadyNormal ||
           missionState == MissionState::ReadyHard;
  }
  bool IsEasy() const {
    return missionState == MissionState::LockedEasy || missionState == MissionState::ReadyEasy;
  }
  bool IsNormal() const {
    return missionState == MissionState::LockedNormal ||
           missionState == MissionState::ReadyNormal;
  }
  bool IsHard() const {
    return missionState == MissionState::LockedHard || missionState == MissionState::ReadyHard;
  }

  // Full reward the first time, then a twentieth of it kept within 50..1000; doubled with
  // permanent double cash. Asked before the mission is marked completed.
  int32_t GetCashReward() const;
  int32_t GetGoldReward() const { return goldReward; }

  // --- what the ride's career checks need
  // Distance of checkpoint i (1..cpCount): the route split into cpCount + 1 equal parts.
  float CheckpointDistance(int32_t i) const {
    return totalDistanceInMeters / static_cast<float>(cpCount + 1) * static_cast<float>(i);
  }
  // The objective with the ride's counters; `combo` is the running chain, not its best.
  bool IsObjectiveReached(int32_t overtakeCount, int32_t combo, float distanceInMeters) const;
  // `timeLeft` after the completing step's decrement.
  bool EarnsStar(float timeLeft) const { return timeLeft >= static_cast<float>(timeForGold); }

  // --- result rules (applied by the results screen)
  // Completed, or CompletedWithStar when `withStar`; an earned star is kept. Returns the
  // gold to credit: goldReward the first time the star is earned, else 0.
  int32_t ApplyCompletion(bool withStar);
  // Opens a mission that follows a completed one; completed ones stay as they are.
  void Unlock() {
    if (!IsCompleted()) missionState = MissionState::ReadyNormal;
  }
  void RecordScore(int32_t score) {
    if (score > highestScore) highestScore = score;
  }
};

}  // namespace ls
