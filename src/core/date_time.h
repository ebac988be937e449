#pragma once
// A calendar point in local time, kept as 100-nanosecond ticks since 0001-01-01 00:00
// (the packed form the profile stores). "Now" comes from the engine's game clock (the
// platform system, which tests replace with a fake).
#include <compare>
#include <cstdint>

namespace ls {

struct DateTime {
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

  int64_t ticks = 0;

  // Local date-time from the game clock.
  static DateTime Now();
  // Replaces the game clock (nullptr restores the engine's game clock).
  static void SetNowSource(DateTime (*source)());

  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0);

  DateTime AddSeconds(double seconds) const {
    return DateTime{ticks + static_cast<int64_t>(seconds * kTicksPerSecond)};
  }
  double SecondsSince(DateTime earlier) const {
    return static_cast<double>(ticks - earlier.ticks) / kTicksPerSecond;
  }
  auto operator<=>(const DateTime&) const = default;
};

}  // namespace ls
