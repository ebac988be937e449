#pragma once
// The packed 64-bit form of a saved date: the low 62 bits are 100-ns ticks since
// 0001-01-01 00:00, the top two bits the kind (0 unspecified, 1 UTC, 2 local). The game's
// dates are local, so they are written as the ticks of the same instant in UTC with kind 2
// (a negative number) and read back in the time-zone offset in force at that instant.
#include <cstdint>
#include <optional>

#include "core/date_time.h"

namespace ls {

inline constexpr int64_t kMaxDateTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

int64_t PackLocalDate(DateTime local);
// nullopt when the packed value is outside the calendar range.
std::optional<DateTime> UnpackDate(int64_t packed);

// Conversions with the process's time zone (TZ is re-read on every call).
std::optional<int64_t> LocalTicksToUtcTicks(int64_t localTicks);
std::optional<int64_t> UtcTicksToLocalTicks(int64_t utcTicks);

// Civil fields of a tick count (no time zone involved).
struct CivilTime {
  int64_t year;
  int month, day, hour, minute, second;
  int64_t subsecondTicks;
};
CivilTime CivilFromTicks(int64_t ticks);
int64_t TicksFromCivil(const CivilTime& civil);

}  // namespace ls
