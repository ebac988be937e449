#pragma once
// Rides started from the command line (quick play, tests, the autopilot): the choices
// come from --mode/--traffic/--location/--time/--bike instead of the menus.
#include <optional>
#include <string>

#include "app/command_line.h"
#include "core/ride_setup.h"

namespace ls::app {

// The ride the options ask for; an error text names the first bad option.
std::optional<RideChoice> ParseRideChoice(const AppOptions& options, std::string& error);

struct RideSummary {
  std::string mode;
  double seconds = 0;
  float km = 0;
  float topKmh = 0;
  float score = 0;
};

RideSummary SummarizeRide(const RideChoice& choice, double seconds);
// One line: mode, seconds, km, top km/h, score.
std::string FormatSummary(const RideSummary& s);

}  // namespace ls::app
