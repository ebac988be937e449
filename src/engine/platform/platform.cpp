/*
 * Converts between instants and calendar readings by integer arithmetic on day counts, with no
 * time zone lookup: the caller supplies the offset. It also holds the shared quit request.
 */
#include "engine/platform/platform.h"

#include "engine/core/engine.h"

namespace ls::engine {
namespace {

// Days since 1970-01-01 for a proleptic Gregorian date, and back (H. Hinnant's algorithms).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years are counted from March, which puts the leap day last. 1970-01-01 becomes year 1969, day
  // 306, and the sum comes to 719468 - 719468 = 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int32_t& year, int32_t& month, int32_t& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int32_t>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int32_t>(yoe + era * 400 + (month <= 2));
}

// Plain division rounds toward zero, which would put times before 1970 on the wrong day.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

LocalDateTime ToLocalDateTime(Instant at, int32_t utcOffsetSeconds) {
  using namespace std::chrono;
  const int64_t utcSeconds = floor<seconds>(at.time_since_epoch()).count();
  const int64_t local = utcSeconds + utcOffsetSeconds;
  const int64_t days = FloorDiv(local, 86400);
  // Always 0 to 86399: instant 0 at offset -3600 gives local -3600, day -1 and second 82800, so
  // 23:00 on 1969-12-31.
  const int64_t secondOfDay = local - days * 86400;
  LocalDateTime out;
  CivilFromDays(days, out.year, out.month, out.day);
  out.hour = static_cast<int32_t>(secondOfDay / 3600);
  out.minute = static_cast<int32_t>(secondOfDay / 60 % 60);
  out.second = static_cast<int32_t>(secondOfDay % 60);
  out.utcOffsetSeconds = utcOffsetSeconds;
  return out;
}

// Fields are not range-checked; hour 24 carries into the next day.
Instant ToInstant(const LocalDateTime& t) {
  const int64_t local = DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
  return Instant(std::chrono::seconds(local - t.utcOffsetSeconds));
}

void Platform::Quit() {
  // Set first, so the request is kept even with no current engine.
  quitRequested_ = true;
  if (Engine::HasCurrent()) Engine::Current().RequestQuit();
}

}  // namespace ls::engine
