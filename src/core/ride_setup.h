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
};

enum class RideLoad : int32_t {
  ThroughLoadingScene = 0,  // as the menus do (Utility::StartGame)
  Direct = 1,               // straight into the ride scene
};

void ApplyRideChoice(const RideChoice& choice);
// Applies the choice and loads its ride scene; returns the scene's name.
std::string_view StartRide(const RideChoice& choice, RideLoad load = RideLoad::Direct);

}  // namespace ls
