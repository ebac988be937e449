/*
 * Holds the career's missions as constant rows and hands them out as a read-only view.
 * MissionManager::BuildCatalogue walks the rows from top to bottom and appends each to the list of
 * its world, so a mission's place in the game comes from the row order; the index column is not
 * read there and has to be kept in step by hand. The world column is used directly as a subscript,
 * so it must stay below MissionManager::kWorldCount. Distances are given in kilometres and become
 * metres in the catalogue.
 */
#include "career/mission_table.h"

namespace ls {
namespace {

using T = MissionType;
using L = Location;
using D = TimeOfDay;
using W = DifficultyMode;
// Ends at the full distance, with checkpoints that add time. The first row has 3 km and 2
// checkpoints, so they stand at 1000 m and 2000 m. Its clock starts at 40 seconds and gains 30 at
// each, 100 in all, and the star needs 20 of them left at the finish.
constexpr T Fin = T::Finish_in_Time;
// Reached once the overtake count is at least the target, whatever the distance, so km and the
// checkpoint columns stay 0. The row at world 0, index 4 asks for 10 overtakes in 40 seconds, with
// the star for 10 seconds left. MissionManager::IsSelectedMissionFirstOvertakeMission hard-codes
// that position, so adding or moving rows above it means changing that method too.
constexpr T Ovt = T::Y_Overtakes_in_X_Secs;
// Compares the target with the running chain, so the chain must stand at the target at the moment
// of the check. The row at world 0, index 15 asks for a combo of 8 in 45 seconds. The target must
// be above 0, or the objective would be met from the start.
constexpr T Cmb = T::Y_MaxCombo_in_X_Secs;
// Shares the distance test with Fin, but its rows have no checkpoints, so no time is added on the
// way. The row at world 0, index 6 asks for 2 km in 50 seconds, and its star needs 10 seconds
// left, which means covering the 2000 m in 40 seconds. Here km must not be 0, since a ride at
// distance 0 would already have reached it.
constexpr T Dst = T::Y_Distance_in_X_Secs;

// Fields a type never reads are 0.
// world, index, type, location, time, traffic, km, cp, cpSeconds, duration, target,
// timeForGold, gold, cash, difficulty
constexpr MissionRow kRows[] = {
    {0, 0, Fin, L::City, D::Noon, W::OneWay, 3, 2, 30, 40, 0, 20, 1, 500, 15},
    {0, 1, Fin, L::Highway, D::Evening, W::OneWay, 2, 1, 30, 30, 0, 15, 1, 750, 20},
    {0, 2, Fin, L::Highway, D::Noon, W::TwoWay, 2, 1, 25, 30, 0, 10, 1, 1000, 25},
    {0, 3, Fin, L::City, D::Evening, W::OneWay, 5, 4, 22, 35, 0, 20, 1, 1000, 30},
    {0, 4, Ovt, L::Desert, D::Night, W::OneWay, 0, 0, 0, 40, 10, 10, 1, 1000, 30},
    {0, 5, Ovt, L::Highway, D::Evening, W::OneWay, 0, 0, 0, 65, 20, 10, 1, 1000, 35},
    {0, 6, Dst, L::Highway, D::Noon, W::TwoWay, 2, 0, 0, 50, 0, 10, 1, 1200, 40},
    {0, 7, Dst, L::Highway, D::Noon, W::OneWay, 4, 0, 0, 90, 0, 15, 2, 1500, 45},
    {0, 8, Fin, L::Highway, D::Evening, W::TwoWay, 3, 2, 20, 25, 0, 15, 2, 1500, 50},
    {0, 9, Fin, L::Desert, D::Noon, W::OneWay, 4, 1, 40, 45, 0, 20, 2, 1500, 55},
    {0, 10, Fin, L::City, D::Noon, W::OneWay, 6, 5, 18, 30, 0, 20, 2, 2000, 60},
    {0, 11, Fin, L::City, D::Evening, W::OneWay, 7, 2, 40, 50, 0, 20, 2, 2000, 65},
    {0, 12, Dst, L::Desert, D::Night, W::OneWay, 4, 0, 0, 75, 0, 20, 2, 2000, 70},
    {0, 13, Ovt, L::Desert, D::Evening, W::TwoWay, 0, 0, 0, 65, 25, 10, 3, 2500, 75},
    {0, 14, Dst, L::Highway, D::Noon, W::TwoWay, 6, 0, 0, 110, 0, 20, 3, 3000, 80},
    {0, 15, Cmb, L::City, D::Noon, W::OneWay, 0, 0, 0, 45, 8, 10, 3, 3500, 85},
    {0, 16, Dst, L::Highway, D::Evening, W::TwoWay, 2, 0, 0, 40, 0, 10, 3, 4000, 90},
    {0, 17, Fin, L::Desert, D::Evening, W::OneWay, 5, 3, 15, 36, 0, 15, 3, 4500, 95},
    {0, 18, Dst, L::Desert, D::Night, W::OneWay, 8, 0, 0, 130, 0, 25, 4, 5000, 100},
    {0, 19, Ovt, L::Highway, D::Night, W::OneWay, 0, 0, 0, 50, 20, 5, 4, 5500, 105},
    {0, 20, Ovt, L::Highway, D::Noon, W::OneWay, 0, 0, 0, 90, 50, 20, 4, 6000, 110},
    {0, 21, Fin, L::Winter, D::Noon, W::OneWay, 6, 5, 14, 20, 0, 15, 5, 6000, 115},
    {0, 22, Fin, L::Winter, D::Noon, W::TwoWay, 4, 2, 18, 25, 0, 15, 5, 6500, 120},
    {0, 23, Fin, L::Winter, D::Evening, W::TwoWay, 8, 6, 15, 25, 0, 20, 5, 7000, 125},
    {0, 24, Fin, L::Winter, D::Night, W::OneWay, 10, 2, 45, 55, 0, 20, 5, 7000, 130},
    {0, 25, Fin, L::Highway, D::Evening, W::OneWay, 3, 2, 12, 18, 0, 5, 5, 8000, 135},
    {0, 26, Fin, L::Highway, D::Noon, W::OneWay, 10, 6, 15, 40, 0, 20, 6, 8000, 140},
    {0, 27, Dst, L::Desert, D::Noon, W::TwoWay, 6, 0, 0, 80, 0, 10, 6, 10000, 145},
    {0, 28, Cmb, L::Desert, D::Noon, W::TwoWay, 0, 0, 0, 50, 20, 10, 6, 10000, 150},
    {0, 29, Cmb, L::Highway, D::Evening, W::OneWay, 0, 0, 0, 70, 30, 10, 6, 12000, 155},
    {0, 30, Dst, L::Winter, D::Noon, W::OneWay, 8, 0, 0, 100, 0, 20, 8, 12000, 160},
    {0, 31, Ovt, L::Winter, D::Evening, W::OneWay, 0, 0, 0, 100, 60, 20, 8, 12000, 165},
    {0, 32, Fin, L::Winter, D::Evening, W::TwoWay, 5, 2, 18, 25, 0, 15, 8, 15000, 170},
    {0, 33, Cmb, L::Winter, D::Noon, W::OneWay, 0, 0, 0, 75, 40, 10, 10, 15000, 175},
    {0, 34, Dst, L::Highway, D::Night, W::OneWay, 6, 0, 0, 70, 0, 15, 10, 15000, 180},
    {0, 35, Ovt, L::Highway, D::Noon, W::OneWay, 0, 0, 0, 120, 85, 20, 10, 20000, 185},
    {0, 36, Dst, L::Highway, D::Noon, W::OneWay, 10, 0, 0, 100, 0, 15, 12, 20000, 190},
    {0, 37, Ovt, L::Desert, D::Evening, W::TwoWay, 0, 0, 0, 80, 50, 10, 12, 25000, 200},
    {0, 38, Fin, L::City, D::Noon, W::OneWay, 12, 2, 40, 46, 0, 20, 15, 25000, 205},
    {0, 39, Fin, L::Desert, D::Evening, W::OneWay, 15, 5, 25, 35, 0, 20, 15, 30000, 210},
    {0, 40, Fin, L::City, D::Evening, W::TwoWay, 12, 1, 55, 65, 0, 20, 15, 35000, 220},
    {0, 41, Fin, L::Highway, D::Night, W::TwoWay, 18, 6, 28, 30, 0, 20, 18, 40000, 230},
    {1, 0, Fin, L::Winter, D::Noon, W::OneWay, 12, 3, 28, 38, 0, 20, 20, 22000, 235},
    {1, 1, Fin, L::Winter, D::Evening, W::OneWay, 15, 5, 20, 32, 0, 15, 20, 25000, 240},
    {1, 2, Fin, L::Winter, D::Evening, W::TwoWay, 12, 1, 50, 65, 0, 20, 22, 25000, 240},
    {1, 3, Fin, L::Winter, D::Night, W::TwoWay, 12, 6, 18, 30, 0, 15, 22, 28000, 245},
    {1, 4, Ovt, L::Winter, D::Noon, W::OneWay, 0, 0, 0, 85, 60, 10, 25, 30000, 245},
    {1, 5, Ovt, L::Highway, D::Noon, W::OneWay, 0, 0, 0, 100, 70, 15, 25, 30000, 250},
    {1, 6, Dst, L::Highway, D::Evening, W::OneWay, 8, 0, 0, 75, 0, 10, 25, 32000, 250},
    {1, 7, Dst, L::Desert, D::Evening, W::TwoWay, 15, 0, 0, 150, 0, 15, 28, 35000, 255},
    {1, 8, Ovt, L::Desert, D::Noon, W::OneWay, 0, 0, 0, 140, 100, 20, 28, 35000, 255},
    {1, 9, Fin, L::Desert, D::Night, W::OneWay, 14, 2, 40, 50, 0, 20, 28, 38000, 260},
    {1, 10, Cmb, L::Highway, D::Noon, W::OneWay, 0, 0, 0, 100, 50, 15, 30, 40000, 260},
    {1, 11, Fin, L::Highway, D::Evening, W::OneWay, 18, 6, 20, 34, 0, 20, 30, 40000, 260},
    {1, 12, Fin, L::Desert, D::Evening, W::TwoWay, 20, 3, 40, 55, 0, 20, 30, 42000, 265},
    {1, 13, Fin, L::Highway, D::Night, W::TwoWay, 20, 1, 100, 90, 0, 20, 35, 45000, 265},
    {1, 14, Ovt, L::Highway, D::Noon, W::OneWay, 0, 0, 0, 50, 30, 10, 35, 48000, 270},
    {1, 15, Ovt, L::Desert, D::Noon, W::OneWay, 0, 0, 0, 100, 80, 20, 40, 50000, 270},
    {1, 16, Dst, L::Highway, D::Evening, W::OneWay, 18, 0, 0, 150, 0, 25, 40, 50000, 275},
    {1, 17, Fin, L::City, D::Evening, W::TwoWay, 12, 6, 14, 19, 0, 20, 40, 50000, 275},
    {1, 18, Fin, L::City, D::Night, W::TwoWay, 18, 5, 26, 35, 0, 20, 45, 55000, 275},
    {1, 19, Ovt, L::Highway, D::Noon, W::OneWay, 0, 0, 0, 120, 100, 20, 45, 55000, 280},
    {1, 20, Cmb, L::City, D::Noon, W::OneWay, 0, 0, 0, 120, 60, 20, 50, 58000, 280},
    {1, 21, Dst, L::City, D::Evening, W::OneWay, 14, 0, 0, 120, 0, 20, 50, 60000, 280},
    {1, 22, Dst, L::City, D::Evening, W::TwoWay, 22, 0, 0, 210, 0, 25, 50, 65000, 285},
    {1, 23, Fin, L::Highway, D::Night, W::OneWay, 18, 2, 48, 58, 0, 20, 55, 70000, 285},
    {1, 24, Fin, L::City, D::Evening, W::TwoWay, 22, 4, 38, 42, 0, 20, 55, 75000, 290},
    {1, 25, Fin, L::City, D::Noon, W::OneWay, 26, 6, 28, 33, 0, 25, 60, 80000, 290},
    {1, 26, Ovt, L::Highway, D::Noon, W::OneWay, 0, 0, 0, 90, 80, 20, 65, 85000, 295},
    {1, 27, Dst, L::Desert, D::Evening, W::OneWay, 20, 0, 0, 160, 0, 25, 65, 85000, 295},
    {1, 28, Fin, L::Desert, D::Evening, W::TwoWay, 12, 6, 12, 22, 0, 20, 70, 90000, 300},
    {1, 29, Fin, L::Highway, D::Night, W::TwoWay, 18, 5, 24, 34, 0, 20, 75, 90000, 300},
    {1, 30, Ovt, L::Highway, D::Noon, W::OneWay, 0, 0, 0, 120, 120, 20, 75, 100000, 305},
    {1, 31, Dst, L::City, D::Evening, W::OneWay, 15, 0, 0, 120, 0, 20, 80, 100000, 305},
    {1, 32, Dst, L::City, D::Evening, W::TwoWay, 25, 0, 0, 220, 0, 25, 85, 100000, 310},
    {1, 33, Fin, L::City, D::Night, W::OneWay, 18, 2, 45, 55, 0, 20, 85, 110000, 310},
    {1, 34, Fin, L::Desert, D::Evening, W::TwoWay, 22, 4, 35, 40, 0, 20, 90, 120000, 315},
    {1, 35, Fin, L::City, D::Noon, W::OneWay, 31, 6, 30, 40, 0, 25, 100, 150000, 320},
};

}  // namespace

// The view points at an array that lives for the whole run, so it can be kept without a copy. Its
// length comes from the array itself, so a new row needs no count changed elsewhere. Player
// progress never reaches these rows: BuildCatalogue copies their values into separate Mission
// objects, and those are what change.
std::span<const MissionRow> MissionTable() { return kRows; }

}  // namespace ls
