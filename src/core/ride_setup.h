#pragma once
// Choosing and starting a ride without the menus (command line, autopilot, tests): the
// choices go into GameStateManager as the menus would write them.
#include <cstdint>
#include <string_view>

#include "core/records.h"

namespace ls {

struct RideChoice {
  GameMode mode = GameMode::Endless;
  DifficultyMode direction = DifficultyMode::OneWay;
  Location location = Location::Highway;
  TimeOfDay timeOfDay = TimeOfDay::Noon;
  int32_t bikeIndex = 0;  // catalogue index
  // Career: the mission to ride (world, index in the table), whatever its lock; -1 rides
  // the furthest playable one. Its place, time and traffic replace the three above.
  int32_t missionWorld = -1;
  int32_t missionIndex = -1;
};

enum class RideLoad : int32_t {
  ThroughLoadingScene = 0,  // as the menus do (Utility::StartGame)
  Direct = 1,               // straight into the ride scene
};

void ApplyRideChoice(const RideChoice& choice);
// A Career ride takes place where, when and in the traffic its selected mission says:
// copies them into GameStateManager (nothing in other modes).
void ApplyCareerMissionPlace();
// Applies the choice and loads its ride scene; returns the scene's name.
std::string_view StartRide(const RideChoice& choice, RideLoad load = RideLoad::Direct);

}  // namespace ls
