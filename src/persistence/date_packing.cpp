/*
 * Converts between tick counts, calendar fields and the process's time zone, and packs a local
 * date into one 64-bit number and back. Tick counts are split by floor division into days and
 * seconds of the day, and the day number goes through the civil-date helpers. The zone conversions
 * pass those fields through the C library and carry the fraction of a second around it. Packing
 * and unpacking share the mask, the kind bits and the wrap rule, so a change to one must be
 * matched in the other.
 */
#include "persistence/date_packing.h"

#include <algorithm>
#include <ctime>

namespace ls {
namespace {

constexpr int64_t kTicksPerSecond = DateTime::kTicksPerSecond;
constexpr int64_t kTicksPerDay = DateTime::kTicksPerDay;
constexpr int64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFF;
// One past the mask, 2^62. It lies above kMaxDateTicks, which lets UnpackDate tell a wrapped
// negative count from a real date.
constexpr int64_t kTicksCeiling = 0x4000'0000'0000'0000;
constexpr uint64_t kKindUtc = 0x4000'0000'0000'0000;
constexpr uint64_t kKindLocal = 0x8000'0000'0000'0000;
// 1970-01-01 00:00 in ticks since 0001-01-01.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// Rounds toward minus infinity for a positive b, where plain division rounds toward zero, so
// remainders stay non-negative before an epoch: -1 over 10'000'000 gives -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Days since 0001-01-01 of a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years start in March here, which puts the leap day last; January and February count to the
  // year before.
  y -= m <= 2;
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // The 306 makes 0001-01-01 day 0: its year becomes 0 and its doy (153 * 10 + 2) / 5 + 1 - 1 =
  // 306.
  return era * 146097 + doe - 306;
}

void CivilFromDays(int64_t days, int64_t& y, int& m, int& d) {
  const int64_t z = days + 306;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2);
}

}  // namespace

CivilTime CivilFromTicks(int64_t ticks) {
  const int64_t seconds = FloorDiv(ticks, kTicksPerSecond);
  const int64_t days = FloorDiv(seconds, 86'400);
  const int64_t secondOfDay = seconds - days * 86'400;
  CivilTime c{};
  CivilFromDays(days, c.year, c.month, c.day);
  c.hour = static_cast<int>(secondOfDay / 3600);
  c.minute = static_cast<int>(secondOfDay / 60 % 60);
  c.second = static_cast<int>(secondOfDay % 60);
  c.subsecondTicks = ticks - seconds * kTicksPerSecond;
  return c;
}

int64_t TicksFromCivil(const CivilTime& c) {
  const int64_t days = DaysFromCivil(c.year, c.month, c.day);
  return (days * 86'400 + c.hour * 3600 + c.minute * 60 + c.second) * kTicksPerSecond +
         c.subsecondTicks;
}

std::optional<int64_t> LocalTicksToUtcTicks(int64_t localTicks) {
  const CivilTime c = CivilFromTicks(localTicks);
  std::tm tm{};
  tm.tm_year = static_cast<int>(c.year - 1900);
  tm.tm_mon = c.month - 1;
  tm.tm_mday = c.day;
  tm.tm_hour = c.hour;
  tm.tm_min = c.minute;
  tm.tm_sec = c.second;
  tm.tm_isdst = -1;  // let the zone rules decide, as for any wall-clock time
  tzset();
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1) && tm.tm_year != 69) return std::nullopt;
  return static_cast<int64_t>(t) * kTicksPerSecond + kUnixEpochTicks + c.subsecondTicks;
}

std::optional<int64_t> UtcTicksToLocalTicks(int64_t utcTicks) {
  const int64_t shifted = utcTicks - kUnixEpochTicks;
  const std::time_t t = static_cast<std::time_t>(FloorDiv(shifted, kTicksPerSecond));
  const int64_t sub = shifted - static_cast<int64_t>(t) * kTicksPerSecond;
  // localtime_r, unlike mktime, need not look at TZ by itself.
  tzset();
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return std::nullopt;
  CivilTime c{};
  c.year = static_cast<int64_t>(tm.tm_year) + 1900;
  c.month = tm.tm_mon + 1;
  c.day = tm.tm_mday;
  c.hour = tm.tm_hour;
  c.minute = tm.tm_min;
  c.second = tm.tm_sec;
  c.subsecondTicks = sub;
  return TicksFromCivil(c);
}

int64_t PackLocalDate(DateTime local) {
  int64_t ticks = LocalTicksToUtcTicks(local.ticks).value_or(local.ticks);
  // Near the calendar's ends the UTC instant can fall outside it; wrap as the runtime does.
  if (ticks < 0) ticks += kTicksCeiling;
  return static_cast<int64_t>((static_cast<uint64_t>(ticks) & kTicksMask) | kKindLocal);
}

std::optional<DateTime> UnpackDate(int64_t packed) {
  const uint64_t bits = static_cast<uint64_t>(packed);
  int64_t ticks = packed & kTicksMask;
  if (bits & kKindLocal) {
    // No date lies this close to 2^62, so the count is a negative one wrapped by PackLocalDate:
    // local 0001-01-01 00:00 one hour ahead of UTC is stored as 2^62 - 36'000'000'000.
    if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
    auto local = UtcTicksToLocalTicks(ticks);
    if (!local) return std::nullopt;
    // The runtime clamps a local reading into the calendar rather than failing.
    ticks = std::clamp<int64_t>(*local, 0, kMaxDateTicks);
    return DateTime{ticks};
  }
  // An oversized count is refused here; only a date pushed over an end by the zone shift below is
  // clamped.
  if (ticks > kMaxDateTicks) return std::nullopt;
  if (bits & kKindUtc) {
    auto local = UtcTicksToLocalTicks(ticks);
    if (!local) return std::nullopt;
    return DateTime{std::clamp<int64_t>(*local, 0, kMaxDateTicks)};
  }
  return DateTime{ticks};
}

}  // namespace ls
