// Calendar conversions, the fake clock tests drive, and the desktop clock's time zone.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/desktop_platform.h"
#include "engine/platform/fake_platform.h"

namespace ls::engine {

// googletest finds this by argument-dependent look-up, so it stands in ls::engine and not in the
// unnamed namespace. Failed comparisons then print a readable date.
void PrintTo(const LocalDateTime& t, std::ostream* os) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d %+ds", t.year, t.month, t.day, t.hour, t.minute,
                t.second, t.utcOffsetSeconds);
  *os << buf;
}

namespace {

using std::chrono::seconds;

Instant At(int64_t unixSeconds) { return Instant(seconds(unixSeconds)); }

// The offset is in seconds, positive east of UTC. `local` carries it again as its last field,
// because ToInstant is given nothing else.
struct CivilCase {
  int64_t unixSeconds;
  int32_t offset;
  LocalDateTime local;
};

class CivilConversion : public testing::TestWithParam<CivilCase> {};

TEST_P(CivilConversion, MapsInstantsToWallClockAndBack) {
  const auto& c = GetParam();
  EXPECT_EQ(ToLocalDateTime(At(c.unixSeconds), c.offset), c.local);
  EXPECT_EQ(ToInstant(c.local), At(c.unixSeconds));
}

// 1767225600 is midnight UTC on 1 January 2026, so five hours west it is still 19:00 on 31
// December. Instants before 1970 are negative and need days rounded down: -1 divided by 86400 and
// cut towards zero would land on 1 January 1970.
INSTANTIATE_TEST_SUITE_P(
    Table, CivilConversion,
    testing::Values(CivilCase{0, 0, {1970, 1, 1, 0, 0, 0, 0}},
                    CivilCase{951782400, 0, {2000, 2, 29, 0, 0, 0, 0}},        // leap century
                    CivilCase{4107542399, 0, {2100, 2, 28, 23, 59, 59, 0}},    // not a leap year
                    CivilCase{4107542400, 0, {2100, 3, 1, 0, 0, 0, 0}},
                    CivilCase{1767225600, -5 * 3600, {2025, 12, 31, 19, 0, 0, -18000}},  // a day back
                    CivilCase{1767222000, 9 * 3600, {2026, 1, 1, 8, 0, 0, 32400}},       // a year on
                    CivilCase{1767225600, 5 * 3600 + 1800, {2026, 1, 1, 5, 30, 0, 19800}},
                    CivilCase{-1, 0, {1969, 12, 31, 23, 59, 59, 0}},
                    CivilCase{-2208988800, 3600, {1900, 1, 1, 1, 0, 0, 3600}}));

TEST(FakeClock, SetsAndAdvancesAcrossDayMonthAndLeapDay) {
  FakePlatform fake;
  fake.SetLocalNow({2028, 2, 28, 23, 59, 30, 3600});
  EXPECT_EQ(fake.LocalNow(), (LocalDateTime{2028, 2, 28, 23, 59, 30, 3600}));
  // 23:59:30 plus 45 s is 00:00:15 on the next day, which in 2028 is 29 February.
  fake.AdvanceSeconds(45);
  EXPECT_EQ(fake.LocalNow(), (LocalDateTime{2028, 2, 29, 0, 0, 15, 3600}));
  fake.Advance(std::chrono::hours(24));
  EXPECT_EQ(fake.LocalNow(), (LocalDateTime{2028, 3, 1, 0, 0, 15, 3600}));
  fake.AdvanceSeconds(0.75);
  EXPECT_EQ(fake.LocalNow().second, 15) << "sub-seconds are dropped, never rounded up";
  // The clock itself keeps the fraction: 0.75 + 0.25 completes a second and the reading goes from
  // 15 to 16.
  fake.AdvanceSeconds(0.25);
  EXPECT_EQ(fake.LocalNow().second, 16);

  // Moving to another zone keeps the instant and changes the reading.
  const Instant before = fake.Now();
  fake.SetUtcOffsetSeconds(-8 * 3600);
  EXPECT_EQ(fake.Now(), before);
  // 00:00:16 on 1 March at +1 h is 23:00:16 UTC on 29 February; eight hours west of UTC that reads
  // 15:00:16.
  EXPECT_EQ(fake.LocalNow(), (LocalDateTime{2028, 2, 29, 15, 0, 16, -28800}));
}

TEST(FakeClock, StandsStillWithFramesUnlessAskedToFollowThem) {
  Engine engine(1);
  auto& fake = engine.AddSystem(std::make_unique<FakePlatform>());
  const Instant start = fake.Now();
  engine.Frame(0.1);
  EXPECT_EQ(fake.Now(), start);
  fake.SetAdvanceWithFrames(true);
  engine.SetTimeScale(0.0000001f);  // the game's pause: the wall clock still runs
  for (int i = 0; i < 10; ++i) engine.Frame(0.1);
  // Ten frames of 0.1 s real time; the tolerance covers rounding.
  EXPECT_NEAR(std::chrono::duration<double>(fake.Now() - start).count(), 1.0, 1e-3);
}

// TZ belongs to the whole process, so it is saved and put back around each test; otherwise later
// tests would run in the zone set here.
class DesktopTimeZone : public testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string, since setenv may invalidate the pointer. An empty optional means TZ
    // was not set, and TearDown then removes it.
    if (const char* tz = getenv("TZ")) saved_ = tz;
  }
  void TearDown() override {
    saved_ ? setenv("TZ", saved_->c_str(), 1) : unsetenv("TZ");
    tzset();
  }
  static void UseZone(const char* posixRule) {
    setenv("TZ", posixRule, 1);
    // Makes the C library read TZ again.
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

TEST_F(DesktopTimeZone, OffsetFollowsTheRulesAtEachInstant) {
  // POSIX rules need no zone database: US-style daylight time from March to November.
  UseZone("EST5EDT,M3.2.0,M11.1.0");
  DesktopPlatform desktop;
  // The last field is an offset of 0, so both instants are noon UTC. In July that is 8:00 at -4 h.
  const Instant january = ToInstant({2026, 1, 15, 12, 0, 0, 0});
  const Instant july = ToInstant({2026, 7, 15, 12, 0, 0, 0});
  EXPECT_EQ(desktop.UtcOffsetSeconds(january), -5 * 3600);
  EXPECT_EQ(desktop.UtcOffsetSeconds(july), -4 * 3600);
  EXPECT_EQ(desktop.ToLocal(july), (LocalDateTime{2026, 7, 15, 8, 0, 0, -4 * 3600}));

  // POSIX counts west as positive, so -5:30 means five and a half hours east of UTC. The same
  // desktop object must follow the change.
  UseZone("IST-5:30");
  EXPECT_EQ(desktop.UtcOffsetSeconds(january), 5 * 3600 + 1800);
  const auto now = desktop.LocalNow();
  EXPECT_EQ(now.utcOffsetSeconds, 5 * 3600 + 1800);
  // The two clock readings are taken at different moments and `now` has whole seconds only, hence
  // the leeway.
  EXPECT_LE(std::chrono::abs(ToInstant(now) - std::chrono::system_clock::now()), seconds(5));
}

}  // namespace
}  // namespace ls::engine
