#pragma once
// Rides started from the command line (quick play, tests, the autopilot): the choices
// come from --mode/--traffic/--location/--time/--bike instead of the menus.
#include <optional>
#include <string>

#include "app/command_line.h"
#include "core/ride_setup.h"

namespace ls::app {

// The ride the options ask for; an error text names the first bad option and what it
// accepts. A Career ride (--mode career or --mission) takes its mission's place.
std::optional<RideChoice> ParseRideChoice(const AppOptions& options, std::string& error);

// The command line's name of a choice ("endless", "twoway", "city", "night").
std::string_view OptionName(GameMode mode);
std::string_view OptionName(DifficultyMode direction);
std::string_view OptionName(Location location);
std::string_view OptionName(TimeOfDay timeOfDay);

struct RideSummary {
  std::string mode;
  double seconds = 0;
  float km = 0;
  float topKmh = 0;
  float score = 0;
  int32_t overtakes = 0;
  int32_t crashes = 0;
  double oppositeKm = 0;
  // What the results screen credited (when the ride ended and its results opened).
  bool hasResults = false;
  int32_t resultsCash = 0;
  int32_t resultsExperience = 0;
};

class RideWatch;
RideSummary SummarizeRide(const RideChoice& choice, double seconds);
// Adds what the watch counted over the ride: overtakes, crashes, km in the opposite lane.
RideSummary SummarizeRide(const RideChoice& choice, double seconds, const RideWatch& watch);
// One line: mode, seconds, km, top km/h, score, overtakes, crashes, opposite-lane km.
std::string FormatSummary(const RideSummary& s);

}  // namespace ls::app
