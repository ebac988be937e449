#include "app/quick_ride.h"

#include <cstdio>
#include <cstring>

#include "app/autopilot.h"
#include "bike/motor_manager.h"
#include "core/ride_controller.h"
#include "hud/in_game_hud_manager.h"

namespace ls::app {
namespace {
template <typename E, size_t N>
bool Pick(const std::string& text, const std::pair<const char*, E> (&table)[N], E& out) {
  for (auto& [name, value] : table)
    if (text == name) {
      out = value;
      return true;
    }
  return false;
}

constexpr std::pair<const char*, GameMode> kModes[] = {
    {"career", GameMode::Career}, {"endless", GameMode::Endless}, {"timetrial", GameMode::TimeTrial},
    {"freeride", GameMode::Relax}};
constexpr std::pair<const char*, DifficultyMode> kTraffic[] = {{"oneway", DifficultyMode::OneWay},
                                                               {"twoway", DifficultyMode::TwoWay}};
constexpr std::pair<const char*, Location> kLocations[] = {
    {"highway", Location::Highway}, {"desert", Location::Desert}, {"city", Location::City}, {"winter", Location::Winter}};
constexpr std::pair<const char*, TimeOfDay> kTimes[] = {
    {"noon", TimeOfDay::Noon}, {"evening", TimeOfDay::Evening}, {"night", TimeOfDay::Night}};

const char* ModeName(GameMode m) {
  for (auto& [name, value] : kModes)
    if (value == m) return name;
  return "?";
}
}  // namespace

std::optional<RideChoice> ParseRideChoice(const AppOptions& o, std::string& error) {
  RideChoice c;
  if (!o.mode.empty() && !Pick(o.mode, kModes, c.mode)) error = "--mode: career, endless, timetrial or freeride";
  if (!o.traffic.empty() && !Pick(o.traffic, kTraffic, c.direction)) error = "--traffic: oneway or twoway";
  if (!o.location.empty() && !Pick(o.location, kLocations, c.location))
    error = "--location: highway, desert, city or winter";
  if (!o.time.empty() && !Pick(o.time, kTimes, c.timeOfDay)) error = "--time: noon, evening or night";
  if (o.bike >= 0) c.bikeIndex = o.bike;
  if (!error.empty()) return std::nullopt;
  return c;
}

RideSummary SummarizeRide(const RideChoice& choice, double seconds) {
  RideSummary s;
  s.mode = ModeName(choice.mode);
  s.seconds = seconds;
  if (!GameManager::IsDestroyed()) {
    GameManager& gm = GameManager::Instance();
    s.km = gm.GetDistanceKm();
    s.topKmh = gm.GetTopSpeedKmh();
    s.score = gm.GetScore();
  }
  if (!InGameHUDManager::IsDestroyed()) {
    const InGameHUDManager& hud = InGameHUDManager::Instance();
    s.hasResults = hud.hasCreditedResults;
    s.resultsCash = hud.cash.targetGameOverTotalMoneyFinal;
    s.resultsExperience = hud.exp.gain;
  }
  return s;
}

RideSummary SummarizeRide(const RideChoice& choice, double seconds, const RideWatch& watch) {
  RideSummary s = SummarizeRide(choice, seconds);
  s.overtakes = watch.overtakes();
  s.crashes = watch.crashes();
  s.oppositeKm = watch.oppositeKm();
  return s;
}

std::string FormatSummary(const RideSummary& s) {
  char line[256];
  std::snprintf(line, sizeof line,
                "ride: mode %s, %.1f s, %.2f km, top %.0f km/h, score %.0f, overtakes %d, crashes %d, opposite %.2f km",
                s.mode.c_str(), s.seconds, s.km, s.topKmh, s.score, static_cast<int>(s.overtakes),
                static_cast<int>(s.crashes), s.oppositeKm);
  if (s.hasResults) {
    const size_t n = std::strlen(line);
    std::snprintf(line + n, sizeof line - n, ", results cash +%d, experience +%d", static_cast<int>(s.resultsCash),
                  static_cast<int>(s.resultsExperience));
  }
  return line;
}

}  // namespace ls::app
