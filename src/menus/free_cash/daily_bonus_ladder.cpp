/*
 * Works out the daily bonus slots and ready times from a day count and a moment that the caller
 * owns and saves, keeping no state of its own. Taking a day refreshes that pair first, so an
 * overdue streak restarts before readiness is tested.
 */
#include "menus/free_cash/daily_bonus_ladder.h"

#include <algorithm>

namespace ls {

namespace {
constexpr DailyBonusReward kRewards[DailyBonusLadder::kSlots] = {
    {0, 1}, {1000, 1}, {2000, 1}, {2000, 2}, {3000, 2}};
constexpr double kRestartHour = 3;
}  // namespace

DailyBonusReward DailyBonusLadder::RewardOfSlot(int32_t slot) {
  return kRewards[std::clamp(slot, 1, kSlots) - 1];
}

int32_t DailyBonusLadder::CurrentSlot(int32_t lastTakenDay) { return std::clamp(lastTakenDay + 1, 1, kSlots); }

// The double remainder finds midnight for negative ticks too. Adding 24 h + 3 h makes both 01:00
// and 23:00 on Monday give Tuesday 03:00.
DateTime DailyBonusLadder::NextRestart(DateTime now) {
  const int64_t midnight = now.ticks - ((now.ticks % DateTime::kTicksPerDay) + DateTime::kTicksPerDay) %
                                           DateTime::kTicksPerDay;
  return DateTime{midnight}.AddSeconds(kDaySeconds + kRestartHour * 3600);
}

void DailyBonusLadder::Restart(int32_t& lastTakenDay, DateTime& next, DateTime now) {
  lastTakenDay = 0;
  next = NextRestart(now);
}

bool DailyBonusLadder::Refresh(int32_t& lastTakenDay, DateTime& next, DateTime now) {
  // With N at Monday 03:00, the day can still be taken at exactly Tuesday 03:00; one tick later
  // the streak restarts.
  if (now > next.AddSeconds(kDaySeconds)) {
    Restart(lastTakenDay, next, now);
    return true;
  }
  // A taken day never puts N past the next day's 03:00; further means the clock went back.
  if (const DateTime latest = NextRestart(now); next > latest) {
    next = latest;
    return true;
  }
  if (lastTakenDay < 0) {
    lastTakenDay = 0;
    return true;
  }
  return false;
}

bool DailyBonusLadder::Take(int32_t& lastTakenDay, DateTime& next, DateTime now, DailyBonusReward& paid) {
  Refresh(lastTakenDay, next, now);
  if (!IsReady(next, now)) return false;
  paid = RewardOfSlot(CurrentSlot(lastTakenDay));
  lastTakenDay = lastTakenDay < INT32_MAX ? lastTakenDay + 1 : lastTakenDay;
  next = next.AddSeconds(kDaySeconds);
  return true;
}

}  // namespace ls
