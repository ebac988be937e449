/*
 * Turns the figures of a finished ride into coins and applies experience to a level. The cash side
 * builds five lines, sums them, then layers the time-of-day bonus and the doubling on that sum, so
 * their order decides the payout. The experience side is separate and yields both the bar's
 * stopping point and the values to keep.
 */
#include "hud/ride_results.h"

#include <algorithm>

#include "core/utility.h"

namespace ls {

namespace {
// Whole coins of a rate times an amount, as a player would work them out (in double, so
// 4.4 km at 75 pays 330, not 329).
int32_t Coins(double amount, double rate) { return Utility::Saturate(static_cast<int64_t>(amount * rate)); }

// `total` plus `percent` per cent, in integers: 90 with 30 % pays 117.
int32_t WithBonus(int32_t total, int32_t percent) {
  // The product is taken in 64 bits before dividing, and the division drops the fraction: 525 with
  // 15 % is 60375 / 100, so 603.
  return Utility::Saturate(static_cast<int64_t>(total) * (100 + percent) / 100);
}
}  // namespace

RideCash ComputeRideCash(const RideFigures& f) {
  RideCash c;
  c.lines[0] = Coins(f.distanceInMeters / 1000.0, RideCash::moneyEarnedPerMiles);
  c.lines[1] = Coins(f.overtakeCount, RideCash::moneyEarnedPerOvetake);
  c.lines[2] = Coins(f.totalHighSpeedTimer, RideCash::moneyEarnedPerSpeed);
  c.lines[3] = f.direction == DifficultyMode::TwoWay ? Coins(f.totalOpposingLaneTimer, RideCash::moneyEarnedPerOpposite)
                                                     : 0;
  // Halving truncates line by line, so 25 becomes 12; the mission cash is added whole, and stays 0
  // in other modes.
  if (f.mode == GameMode::Career) {
    for (int i = 0; i < 4; ++i) c.lines[i] /= 2;
    c.lines[4] = f.missionCash;
  }
  int32_t total = 0;
  for (int32_t line : c.lines) Utility::AddSaturating(total, line);
  c.targetGameOverTotalMoney = c.targetGameOverTotalMoneyFinal = total;
  if (f.mode == GameMode::Endless || f.mode == GameMode::TimeTrial) {
    if (f.timeOfDay == TimeOfDay::Evening) {
      c.hasEveningBonusMoney = true;
      c.targetGameOverTotalMoneyFinal = c.targetGameOverTotalMoneyWithEvening =
          WithBonus(total, RideCash::eveningBonusPercent);
    } else if (f.timeOfDay == TimeOfDay::Night) {
      c.hasNightBonusMoney = true;
      c.targetGameOverTotalMoneyFinal = c.targetGameOverTotalMoneyWithNight =
          WithBonus(total, RideCash::nightBonusPercent);
    }
  }
  // Doubles the amount after any time-of-day bonus: 525 in the evening becomes 603, then 1206.
  if (f.hasPermanentDoubleCash) {
    c.hasDoubleMoney = true;
    c.targetGameOverTotalMoneyFinal = c.targetGameOverTotalMoneyWithDouble =
        Utility::SaturatingSum(c.targetGameOverTotalMoneyFinal, c.targetGameOverTotalMoneyFinal);
  }
  return c;
}

ExperienceGain ComputeExperience(int32_t level, int32_t experience, int32_t gain) {
  ExperienceGain e;
  e.levelBefore = level;
  e.expBefore = experience;
  e.gain = gain;
  e.expToNextLevel = Utility::CalculateExpToNextLevel(level);
  // Summed in 64 bits so a large gain cannot wrap before the comparison.
  const int64_t sum = static_cast<int64_t>(experience) + gain;
  e.isLevelUp = sum >= e.expToNextLevel;
  e.expAnimateTo = static_cast<int32_t>(std::min<int64_t>(sum, e.expToNextLevel));
  e.levelAfter = e.isLevelUp ? Utility::SaturatingSum(level, 1) : level;
  if (e.isLevelUp) {
    e.expToNextNextLevel = Utility::CalculateExpToNextLevel(e.levelAfter);
    const int64_t cap = static_cast<int64_t>(e.expToNextNextLevel) * 8 / 10;
    // With requirements of 1000 and then 1500, a sum of 2400 leaves 1400, cut to the cap of 1200.
    e.expAfter = static_cast<int32_t>(std::clamp<int64_t>(sum - e.expToNextLevel, 0, cap));
  } else {
    e.expAfter = e.expAnimateTo;
  }
  return e;
}

}  // namespace ls
