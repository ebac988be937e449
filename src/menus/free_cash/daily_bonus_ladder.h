#pragma once
// The daily bonus ladder: a five-day streak on the game clock's local time. L counts the
// days taken in the streak, N is the moment from which the next day can be taken. Taking a
// ready day pays slot min(L + 1, 5), moves L up by one and N on by exactly one day, so the
// ready moment keeps its time of day; letting a whole day pass after N restarts the streak
// at slot 1 with N at 03:00 of the next day.
//
// Everything is local wall-clock time, so a summer-time change moves nothing: a ready
// moment at 03:00 stays at 03:00. A clock set back (or a flight west) can leave N further
// ahead than any taken day could put it; N is then pulled back to the next day's 03:00,
// so the streak is neither stuck for days nor paid twice for one day.
#include <cstdint>

#include "core/date_time.h"

namespace ls {

struct DailyBonusReward {
  int32_t cash = 0;
  int32_t gold = 0;
  bool operator==(const DailyBonusReward&) const = default;
};

struct DailyBonusLadder {
  static constexpr int32_t kSlots = 5;
  static constexpr double kDaySeconds = 86'400;

  // The reward of slot 1..5.
  static DailyBonusReward RewardOfSlot(int32_t slot);
  // The slot the next take pays: min(L + 1, 5).
  static int32_t CurrentSlot(int32_t lastTakenDay);
  // 03:00 of the day after `now`'s date.
  static DateTime NextRestart(DateTime now);
  static bool IsReady(DateTime next, DateTime now) { return now > next; }
  // Restarts the streak: L = 0, N = NextRestart(now).
  static void Restart(int32_t& lastTakenDay, DateTime& next, DateTime now);
  // Brings (L, N) up to date with now: a missed day restarts the streak, an N beyond reach
  // is pulled in. True when something changed (the caller saves).
  static bool Refresh(int32_t& lastTakenDay, DateTime& next, DateTime now);
  // Takes the ready day. False, and nothing changes, when the day is not ready.
  static bool Take(int32_t& lastTakenDay, DateTime& next, DateTime now, DailyBonusReward& paid);
};

}  // namespace ls
