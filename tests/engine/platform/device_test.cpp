// The Device facade reads whichever platform the current engine carries; the desktop
// opener gets the link as one argument, never through a shell.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/desktop_platform.h"
#include "engine/platform/device.h"
#include "engine/platform/fake_platform.h"

namespace ls::engine {
namespace {

namespace fs = std::filesystem;

// Collects log lines in memory while it lives. The sink captures this, so the destructor swaps in
// an empty sink before the member lines is destroyed.
class CapturedLog {
 public:
  CapturedLog() {
    SetLogSink([this](std::string_view l) { lines.emplace_back(l); });
  }
  ~CapturedLog() { SetLogSink({}); }
  std::vector<std::string> lines;
};

// Sets an environment variable for one scope, or unsets it when value is null, and puts the
// earlier state back at the end. The optional keeps a variable that was unset (nullopt, so
// unsetenv) apart from one that was set to an empty string.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv runs, because the pointer from getenv may go stale
    // once the environment changes.
    if (const char* v = getenv(name)) saved_ = v;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { saved_ ? setenv(name_, saved_->c_str(), 1) : unsetenv(name_); }

 private:
  // Kept as a bare pointer and read again in the destructor, so the name must outlive this object.
  // The tests pass string literals.
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(DeviceFacade, AnswersFromTheCurrentEnginesPlatform) {
  Engine engine(1);
  auto& fake = engine.AddSystem(std::make_unique<FakePlatform>());
  fake.SetLocalNow({2027, 6, 30, 23, 15, 0, 7200});
  fake.SetSystemLanguage("Korean");
  fake.SetNetworkReachable(false);

  EXPECT_EQ(Device::platform(), &fake);
  EXPECT_EQ(Device::LocalNow(), (LocalDateTime{2027, 6, 30, 23, 15, 0, 7200}));
  EXPECT_EQ(Device::SystemLanguage(), "Korean");
  EXPECT_FALSE(Device::IsNetworkReachable());
  fake.SetNetworkReachable(true);
  EXPECT_TRUE(Device::IsNetworkReachable());

  CapturedLog log;
  EXPECT_TRUE(Device::OpenLink("market://details?id=com.tarnwick.lanesplit"));
  EXPECT_FALSE(Device::OpenLink("file:///etc/passwd"));
  // The list holds just the market link, so a refused link is not recorded as opened.
  EXPECT_EQ(fake.openedLinks(), std::vector<std::string>{"market://details?id=com.tarnwick.lanesplit"});
  EXPECT_EQ(log.lines.size(), 1u) << "a refused link is logged";

  EXPECT_FALSE(engine.quitRequested());
  // One call has to show in three places: the engine, the platform and the facade. The engine's
  // flag is checked beforehand to prove that this call is what raised it.
  Device::Quit();
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_TRUE(fake.quitRequested());
  EXPECT_TRUE(Device::quitRequested());
}

TEST(DeviceFacade, FallsBackToSafeDefaultsWithoutAPlatform) {
  {
    // LANGUAGE is a priority list split by colons. Its first entry, de_AT, already gives German,
    // so fr does not count.
    ScopedEnv language("LANGUAGE", "de_AT:fr");
    // POSIX zone strings count hours west of UTC as positive, so XYZ-3 lies three hours east: 3 *
    // 3600 = 10800 seconds.
    ScopedEnv tz("TZ", "XYZ-3");
    // setenv alone leaves the zone cached by the C library as it was; tzset reads TZ again.
    tzset();
    Engine engine(1);  // an engine without a platform system
    EXPECT_EQ(Device::platform(), nullptr);
    EXPECT_EQ(Device::SystemLanguage(), "German");
    EXPECT_FALSE(Device::IsNetworkReachable());
    EXPECT_EQ(Device::LocalNow().utcOffsetSeconds, 3 * 3600);
    // The two clocks are read one after the other, so they are compared within a tolerance and not
    // for equality.
    EXPECT_LE(std::chrono::abs(Device::Now() - std::chrono::system_clock::now()), std::chrono::seconds(5));
    {
      // The sink is in place just around this call, so the count of one covers OpenLink and
      // nothing before it.
      CapturedLog log;
      EXPECT_FALSE(Device::OpenLink("https://example.com"));
      EXPECT_EQ(log.lines.size(), 1u);
    }
    Device::Quit();
    EXPECT_TRUE(engine.quitRequested());
  }
  // Must stay outside the block. The destructor of tz restores the variable at the closing brace;
  // called any earlier, this would read XYZ-3 again.
  tzset();  // back to the zone of the environment
}

// The desktop platform with a stand-in opener that writes down what it was given.
class DesktopLinks : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so the template has to be a writable
    // string. The result is then the test's own folder.
    std::string tmpl = (fs::temp_directory_path() / "ls_platform_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    opener_ = dir_ / "opener";
    // The script writes its record beside itself and renames it last, so the .out file appears
    // only when whole and a polling reader cannot catch half of it. The temporary stream closes at
    // the end of this statement, before anything runs the script.
    std::ofstream(opener_) << "#!/bin/sh\n"
                              "printf '%s\\n' \"$#\" > \"$0.tmp\"\n"
                              "printf '%s' \"$1\" >> \"$0.tmp\"\n"
                              "mv \"$0.tmp\" \"$0.out\"\n";
    // A file made by ofstream has no execute bit, and without one the opener could not be started.
    chmod(opener_.c_str(), 0700);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The opener's record: argument count, newline, first argument; nullopt on time-out.
  std::optional<std::string> WaitForRecord() const {
    const fs::path out = opener_.string() + ".out";
    // The opener runs as a process of its own, so its record is polled for: 500 tries 10 ms apart,
    // about five seconds.
    for (int i = 0; i < 500; ++i) {
      if (fs::exists(out)) {
        std::ifstream in(out, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
  }

  fs::path dir_, opener_;
};

TEST_F(DesktopLinks, PassesTheLinkAsOneUnparsedArgument) {
  DesktopPlatform desktop(DesktopPlatformOptions{.linkOpener = opener_.string()});
  // Legal URL characters that a shell would act on.
  const std::string link = "https://example.com/?q=a;b&c=$(id)'x'#`";
  CapturedLog log;
  EXPECT_FALSE(desktop.OpenLink(link)) << "a backquote is not a URL character";
  EXPECT_EQ(log.lines.size(), 1u);
  // Cutting the last character drops the backquote and keeps ; & $( ) and the quotes. Had a shell
  // seen them, the argument count or the text in the record would differ from 1 and the link.
  const std::string opened = link.substr(0, link.size() - 1);
  ASSERT_TRUE(desktop.OpenLink(opened));
  auto record = WaitForRecord();
  ASSERT_TRUE(record.has_value()) << "the opener never ran";
  EXPECT_EQ(*record, "1\n" + opened);
}

TEST_F(DesktopLinks, RefusedLinksStartNothingAndAMissingOpenerIsReported) {
  DesktopPlatform desktop(DesktopPlatformOptions{.linkOpener = opener_.string()});
  CapturedLog log;
  for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "; rm -rf ~", ""})
    EXPECT_FALSE(desktop.OpenLink(bad)) << bad;
  EXPECT_EQ(log.lines.size(), 4u);
  // A process started by mistake would need a moment to leave its record; checking at once could
  // miss it.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(fs::exists(opener_.string() + ".out"));

  DesktopPlatform missing(DesktopPlatformOptions{.linkOpener = (dir_ / "no-such-opener").string()});
  EXPECT_FALSE(missing.OpenLink("https://example.com"));
  // This link is acceptable in itself, so the fifth line, on top of the four refusals, comes from
  // the opener that could not be started.
  EXPECT_EQ(log.lines.size(), 5u);
}

}  // namespace
}  // namespace ls::engine
