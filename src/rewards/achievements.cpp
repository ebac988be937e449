/*
 * Holds the fixed table of milestones, measures the player's records against it and words each
 * milestone for display. FiguresFromRecords takes a snapshot of the records, and IsReached
 * compares one table entry with that snapshot. Nothing here remembers what was reached before, so
 * the same figures give the same answer each time. AchievementText works from the table and the
 * speed unit alone.
 */
#include "rewards/achievements.h"

#include <algorithm>
#include <cmath>

#include "bike/motor_properties.h"
#include "career/mission.h"
#include "core/records.h"
#include "core/utility.h"
#include "localization/language_helper.h"

namespace ls {

namespace {

using M = AchievementMeasure;

// Targets are in the units of the records: kilometres, km/h and seconds, whatever unit the player
// has chosen. Entries that differ just in their target share a text key, since the number is
// filled in later.
constexpr Achievement kAchievements[] = {
    {"first_ride", M::Rides, 1, "AchFirstRide"},
    {"rides_100", M::Rides, 100, "AchRides"},
    {"distance_100", M::DistanceKm, 100, "AchDistance"},
    {"distance_1000", M::DistanceKm, 1000, "AchDistance"},
    {"overtakes_1000", M::Overtakes, 1000, "AchOvertakes"},
    {"top_speed_250", M::TopSpeedKmh, 250, "AchTopSpeed"},
    {"wheelie_300", M::WheelieSeconds, 300, "AchWheelie"},
    {"opposite_600", M::OppositeSeconds, 600, "AchOpposite"},
    {"endless_100000", M::EndlessScore, 100000, "AchEndlessScore"},
    {"level_10", M::Level, 10, "AchLevel"},
    {"level_40", M::Level, 40, "AchLevel"},
    {"bikes_3", M::BikesOwned, 3, "AchBikes"},
    {"bikes_10", M::BikesOwned, 10, "AchBikes"},
    {"missions_10", M::MissionsCompleted, 10, "AchMissions"},
    {"missions_40", M::MissionsCompleted, 40, "AchMissions"},
};

// Whole numbers in the player's units, rounded down so a milestone never reads as more
// than it is.
std::string Whole(double v) { return Utility::IntToStr(static_cast<int32_t>(std::floor(v))); }

}  // namespace

std::span<const Achievement> AllAchievements() { return kAchievements; }

// The pointer leads into the constant table, so it stays valid for the whole run; an unknown id
// gives null.
const Achievement* FindAchievement(std::string_view id) {
  for (const Achievement& a : kAchievements)
    if (a.id == id) return &a;
  return nullptr;
}

AchievementFigures FiguresFromRecords(std::span<MotorProperties* const> bikes,
                                      const std::vector<std::vector<Mission>>* missions) {
  AchievementFigures f;
  f.rides = PlayerStats::lifetimePlayCount;
  f.overtakes = PlayerStats::lifetimeOvertakes;
  // The better of the two endless modes counts, not their sum: 60000 one-way and 70000 two-way
  // give 70000, short of a target of 100000.
  f.endlessScore = std::max(PlayerStats::localMaxScoreEndlessOneWay, PlayerStats::localMaxScoreEndlessTwoWay);
  f.level = PlayerStats::level;
  f.distanceKm = PlayerStats::lifetimeDistanceTraveled;
  f.topSpeedKmh = PlayerStats::lifetimeMaxSpeed;
  f.wheelieSeconds = PlayerStats::lifetimeWheelieTimer;
  f.oppositeSeconds = PlayerStats::lifetimeOpposingLaneTimer;
  // Each owned bike adds 1; a null entry in the list adds 0 instead of being dereferenced.
  for (const MotorProperties* bike : bikes) f.bikesOwned += bike && bike->isOwned;
  if (missions)
    for (const auto& world : *missions)
      for (const Mission& m : world) f.missionsCompleted += m.IsCompleted();
  return f;
}

// Bikes and missions are left out because the check after a ride passes neither list to
// FiguresFromRecords, so both figures are 0 there. A new measure counts as a ride's unless it is
// excluded here.
bool IsRideAchievement(const Achievement& a) {
  return a.measure != M::BikesOwned && a.measure != M::MissionsCompleted;
}

bool IsReached(const Achievement& a, const AchievementFigures& f) {
  // An int32_t fits a double exactly, so a figure equal to the target counts as reached.
  const double target = a.target;
  switch (a.measure) {
    case M::Rides: return static_cast<double>(f.rides) >= target;
    case M::DistanceKm: return f.distanceKm >= target;
    case M::Overtakes: return static_cast<double>(f.overtakes) >= target;
    case M::TopSpeedKmh: return f.topSpeedKmh >= target;
    case M::WheelieSeconds: return f.wheelieSeconds >= target;
    case M::OppositeSeconds: return f.oppositeSeconds >= target;
    case M::EndlessScore: return static_cast<double>(f.endlessScore) >= target;
    case M::Level: return static_cast<double>(f.level) >= target;
    case M::BikesOwned: return static_cast<double>(f.bikesOwned) >= target;
    case M::MissionsCompleted: return static_cast<double>(f.missionsCompleted) >= target;
  }
  return false;
}

std::string AchievementText(const Achievement& a) {
  const bool mph = Globals::speedUnit == SpeedUnit::Mph;
  std::string value;
  switch (a.measure) {
    case M::DistanceKm:
      // Conversion changes the wording alone, as IsReached still compares kilometres: a target of
      // 100 km is about 62.1 miles and reads as 62.
      value = mph ? Whole(Utility::KmToMiles(static_cast<float>(a.target))) + " " + LanguageHelper::GetTextFromKey("Miles")
                  : Whole(a.target) + " " + LanguageHelper::GetTextFromKey("Km");
      break;
    case M::TopSpeedKmh:
      value = mph ? Whole(Utility::KmhToMph(static_cast<float>(a.target))) + " " + LanguageHelper::GetTextFromKey("Mph")
                  : Whole(a.target) + " " + LanguageHelper::GetTextFromKey("Kmh");
      break;
    case M::WheelieSeconds:
    // Targets are kept in seconds: 300 reads as 5 and 600 as 10.
    case M::OppositeSeconds: value = Whole(a.target / 60.0); break;  // the texts say minutes
    default: value = Utility::IntToStr(a.target); break;
  }
  return LanguageHelper::FillPlaceholders(LanguageHelper::GetTextFromKey(a.textKey), value);
}

}  // namespace ls
