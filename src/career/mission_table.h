#pragma once
// The career's 78 missions in two worlds (42 + 36), in play order. Authored content:
// changing a row changes the game.
#include <cstdint>
#include <span>

#include "core/records.h"

namespace ls {

struct MissionRow {
  int32_t world;
  int32_t index;
  MissionType type;
  Location location;
  TimeOfDay timeOfDay;
  DifficultyMode traffic;
  int32_t km;
  int32_t cpCount;
  int32_t cpTimeIncrement;
  int32_t duration;
  int32_t targetCount;
  int32_t timeForGold;
  int32_t goldReward;
  int32_t cashReward;
  float difficulty;
};

std::span<const MissionRow> MissionTable();

}  // namespace ls
