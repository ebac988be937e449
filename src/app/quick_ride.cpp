/*
 * Translates ride options from the command line into a RideChoice, and a finished ride into one
 * line of text. The name tables serve both directions: Pick reads an option through them and
 * NameOf writes the value back, so the summary uses the words the user types. ParseRideChoice
 * stops at the first option that is wrong or conflicts with another and explains it in error.
 * After the ride, SummarizeRide gathers figures from the game's managers and the RideWatch, and
 * FormatSummary prints them.
 */
#include "app/quick_ride.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "app/autopilot.h"
#include "bike/motor_manager.h"
#include "career/mission_manager.h"
#include "career/mission_table.h"
#include "content/bikes.h"
#include "core/ride_controller.h"
#include "hud/in_game_hud_manager.h"

namespace ls::app {
namespace {
// The match is exact, including case. Without a match out is left alone, so a default already in
// it survives.
template <typename E, size_t N>
bool Pick(const std::string& text, const std::pair<const char*, E> (&table)[N], E& out) {
  for (auto& [name, value] : table)
    if (text == name) {
      out = value;
      return true;
    }
  return false;
}

// A new mode needs a row here to be accepted as an option and to have a name in the summary; the
// error texts in ParseRideChoice list the names separately and must be kept in step.
constexpr std::pair<const char*, GameMode> kModes[] = {
    {"career", GameMode::Career}, {"endless", GameMode::Endless}, {"timetrial", GameMode::TimeTrial},
    {"freeride", GameMode::Relax}};
constexpr std::pair<const char*, DifficultyMode> kTraffic[] = {{"oneway", DifficultyMode::OneWay},
                                                               {"twoway", DifficultyMode::TwoWay}};
constexpr std::pair<const char*, Location> kLocations[] = {
    {"highway", Location::Highway}, {"desert", Location::Desert}, {"city", Location::City}, {"winter", Location::Winter}};
constexpr std::pair<const char*, TimeOfDay> kTimes[] = {
    {"noon", TimeOfDay::Noon}, {"evening", TimeOfDay::Evening}, {"night", TimeOfDay::Night}};

// The view points at a string literal from the table, so it stays valid for the whole run. A value
// with no row gives "?".
template <typename E, size_t N>
std::string_view NameOf(const std::pair<const char*, E> (&table)[N], E value) {
  for (auto& [name, v] : table)
    if (v == value) return name;
  return "?";
}

// Missions per world in the table.
int32_t MissionCount(int32_t world) {
  int32_t n = 0;
  for (const MissionRow& row : MissionTable()) n += row.world == world ? 1 : 0;
  return n;
}

// "W:I" as two whole numbers.
bool ParseMission(const std::string& text, int32_t& world, int32_t& index) {
  // With the colon at position p, the left side has p characters and the right side size - p - 1,
  // and both must be 1 to 4. "1:12" passes with p = 1 and size 4; "0:12345" fails because 7 - 1 is
  // more than 5.
  const size_t colon = text.find(':');
  // A few digits each side: anything longer is no mission (and would overflow stoi).
  if (colon == std::string::npos || colon == 0 || colon > 4 || colon + 1 >= text.size() || text.size() - colon > 5)
    return false;
  // Digits only, so a sign, a space or a second colon is refused. The results are therefore never
  // negative, and the caller checks only their upper ends.
  for (size_t i = 0; i < text.size(); ++i)
    if (i != colon && !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  world = std::stoi(text.substr(0, colon));
  index = std::stoi(text.substr(colon + 1));
  return true;
}
}  // namespace

std::string_view OptionName(GameMode v) { return NameOf(kModes, v); }
std::string_view OptionName(DifficultyMode v) { return NameOf(kTraffic, v); }
std::string_view OptionName(Location v) { return NameOf(kLocations, v); }
std::string_view OptionName(TimeOfDay v) { return NameOf(kTimes, v); }

std::optional<RideChoice> ParseRideChoice(const AppOptions& o, std::string& error) {
  RideChoice c;
  auto fail = [&](std::string what) {
    error = std::move(what);
    return std::nullopt;
  };
  // An option that was not given is skipped and leaves the RideChoice default in place.
  if (!o.mode.empty() && !Pick(o.mode, kModes, c.mode))
    return fail("--mode: \"" + o.mode + "\" is not a mode (career, endless, timetrial or freeride)");
  if (!o.traffic.empty() && !Pick(o.traffic, kTraffic, c.direction))
    return fail("--traffic: \"" + o.traffic + "\" is not a traffic (oneway or twoway)");
  if (!o.location.empty() && !Pick(o.location, kLocations, c.location))
    return fail("--location: \"" + o.location + "\" is not a location (highway, desert, city or winter)");
  if (!o.time.empty() && !Pick(o.time, kTimes, c.timeOfDay))
    return fail("--time: \"" + o.time + "\" is not a time of day (noon, evening or night)");
  if (!o.mission.empty()) {
    const int32_t worlds = MissionManager::kWorldCount;
    std::string allowed = "WORLD:INDEX";
    // Builds the list of valid ranges for the error text. Three worlds of 10, 20 and 30 missions
    // would read ", world 0 has 0..9, world 1 has 0..19 and world 2 has 0..29".
    for (int32_t w = 0; w < worlds; ++w)
      allowed += (w == 0 ? ", world 0 has 0.." : w + 1 == worlds ? " and world " : ", world ") +
                 (w == 0 ? "" : std::to_string(w) + " has 0..") + std::to_string(MissionCount(w) - 1);
    int32_t world = -1, index = -1;
    if (!ParseMission(o.mission, world, index) || world >= worlds || index >= MissionCount(world))
      return fail("--mission: \"" + o.mission + "\" is not a Career mission (" + allowed + ")");
    // Only a mode the user typed can conflict. Without --mode, giving a mission is enough to
    // choose Career.
    if (!o.mode.empty() && c.mode != GameMode::Career)
      return fail("--mission rides a Career mission: drop --mode " + o.mode + " or use --mode career");
    c.mode = GameMode::Career;
    c.missionWorld = world;
    c.missionIndex = index;
  }
  // Must come after the mission block, which may have just set the mode to Career. If several of
  // these options were given, the message names one: location first, then time, then traffic.
  if (c.mode == GameMode::Career && (!o.traffic.empty() || !o.location.empty() || !o.time.empty()))
    return fail(std::string(!o.location.empty() ? "--location" : !o.time.empty() ? "--time" : "--traffic") +
                ": a Career ride takes its mission's place, time and traffic (choose the mission with --mission "
                "WORLD:INDEX)");
  const auto bikes = static_cast<int>(content::BikeModels().size());
  // kNoBike means the option was not given, so it is tested before the range check and leaves the
  // default bike.
  if (o.bike != AppOptions::kNoBike) {
    if (o.bike < 0 || o.bike >= bikes)
      return fail("--bike: no bike " + std::to_string(o.bike) + " in the catalogue (0.." + std::to_string(bikes - 1) + ")");
    c.bikeIndex = o.bike;
  }
  return c;
}

RideSummary SummarizeRide(const RideChoice& choice, double seconds) {
  RideSummary s;
  s.mode = std::string(OptionName(choice.mode));
  s.seconds = seconds;
  // The managers may already be gone when the summary is made, so each is checked before
  // Instance() is called. The fields of a missing one keep their RideSummary defaults.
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

// Adds the counts that only the watch has; the shorter overload leaves these three fields at their
// defaults.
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
    // The length is measured again because snprintf returns the length it wanted, which can exceed
    // the buffer after a cut. strlen gives at most 255, so at least one byte remains for the
    // terminator and an overlong line is cut short.
    const size_t n = std::strlen(line);
    std::snprintf(line + n, sizeof line - n, ", results cash +%d, experience +%d", static_cast<int>(s.resultsCash),
                  static_cast<int>(s.resultsExperience));
  }
  return line;
}

}  // namespace ls::app
