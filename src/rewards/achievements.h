#pragma once
// The game's achievements: milestones of the rider's lifetime figures, checked after every
// ride (the ride's own milestones) and in the garage (all of them, bikes and career too), and
// unlocked on the game service the player is signed in to. Each is reached again from the
// figures alone, so one missed while signed out is unlocked at the next check.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ls {

class MotorProperties;
struct Mission;

enum class AchievementMeasure : int32_t {
  Rides,
  DistanceKm,
  Overtakes,
  TopSpeedKmh,
  WheelieSeconds,
  OppositeSeconds,
  EndlessScore,
  Level,
  BikesOwned,
  MissionsCompleted,
};

struct Achievement {
  std::string_view id;  // the service's name for it: [a-z0-9_]
  AchievementMeasure measure;
  int32_t target;
  std::string_view textKey;  // "%1" is the target, in the player's units
};

// In the order the panel lists them.
std::span<const Achievement> AllAchievements();
const Achievement* FindAchievement(std::string_view id);

// What the records reach on each measure.
struct AchievementFigures {
  int64_t rides = 0, overtakes = 0, endlessScore = 0, level = 0, bikesOwned = 0, missionsCompleted = 0;
  double distanceKm = 0, topSpeedKmh = 0, wheelieSeconds = 0, oppositeSeconds = 0;
};
// From PlayerStats, and the catalogue and career when given (none: those count 0).
AchievementFigures FiguresFromRecords(std::span<MotorProperties* const> bikes,
                                      const std::vector<std::vector<Mission>>* missions);
// Whether a ride can reach it (the ride's results check only these).
bool IsRideAchievement(const Achievement& a);
bool IsReached(const Achievement& a, const AchievementFigures& f);

// "Reach level 10", "Ride 100 km in total" (miles when the speed unit is mph)...
std::string AchievementText(const Achievement& a);

}  // namespace ls
