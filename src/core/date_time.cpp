#include "core/date_time.h"

#include "engine/platform/device.h"

namespace ls {
namespace {

DateTime (*nowSource)() = nullptr;

// Days from 0001-01-01 to the given proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int64_t daysSince0000Mar1 = era * 146097 + doe;
  // 0000-03-01 is 306 days before 0001-01-01.
  return daysSince0000Mar1 - 306;
}

// The engine's game clock (the system's local clock when no platform is plugged in).
DateTime GameClockNow() {
  const engine::LocalDateTime local = engine::Device::LocalNow();
  return DateTime::FromCivil(local.year, local.month, local.day, local.hour, local.minute,
                             local.second);
}

}  // namespace

DateTime DateTime::Now() { return nowSource ? nowSource() : GameClockNow(); }

void DateTime::SetNowSource(DateTime (*source)()) { nowSource = source; }

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
  const int64_t days = DaysFromCivil(year, month, day);
  const int64_t seconds = days * 86'400 + hour * 3600 + minute * 60 + second;
  return DateTime{seconds * kTicksPerSecond};
}

}  // namespace ls
