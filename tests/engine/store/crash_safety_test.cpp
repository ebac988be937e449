// A writer process is killed at random moments while it flushes numbered states; every
// reopen must find exactly the last acknowledged state or the one in flight, whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "store_test_dir.h"

namespace ls::engine {
namespace {

constexpr int kDerivedKeys = 50;
constexpr int kRounds = 200;

std::string DerivedKey(int k) { return "k" + std::to_string(k); }
// Values change length with the state so each flush rewrites several pages.
std::string DerivedValue(int64_t n, int k) {
  return std::to_string(n * 31 + k) + std::string(static_cast<size_t>((n * 7 + k) % 240), char('a' + k % 26));
}

int64_t ReadState(const KeyValueStore& s) {
  auto n = s.Get("n");
  return n ? std::stoll(*n) : 0;
}

// Child: flush states n+1, n+2, ... forever, writing each number to `ack` once its Flush
// returned.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int ack) {
  auto opened = OpenSqliteStore(file);
  if (!opened.ok()) _exit(3);
  KeyValueStore& s = *opened.value();
  for (int64_t n = ReadState(s) + 1;; ++n) {
    s.Set("n", std::to_string(n));
    for (int k = 0; k < kDerivedKeys; ++k) s.Set(DerivedKey(k), DerivedValue(n, k));
    if (!s.Flush().ok()) _exit(4);
    if (write(ack, &n, sizeof n) != sizeof n) _exit(5);
  }
}

TEST(CrashSafety, KilledWritersLeaveTheLastOrTheInFlightStateWhole) {
  test::TempFolder folder;
  const auto file = folder.path() / "profile.db";
  std::vector<std::string> logLines;
  SetLogSink([&](std::string_view l) { logLines.emplace_back(l); });

  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> delayUs(0, 20000);
  int64_t state = 0;
  int advanced = 0;
  for (int round = 0; round < kRounds; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      RunWriter(file, fds[1]);
    }
    close(fds[1]);
    int64_t acked = state, n = 0;
    // Every other writer first flushes once: on a loaded machine starting a process and
    // opening the store can outlast the whole delay, and the kills must fall in flushes.
    if (round % 2 && read(fds[0], &n, sizeof n) == sizeof n) acked = n;
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer failed with exit code " << WEXITSTATUS(status);

    while (read(fds[0], &n, sizeof n) == sizeof n) acked = n;
    close(fds[0]);

    auto opened = OpenSqliteStore(file);
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    const KeyValueStore& s = *opened.value();
    const int64_t found = ReadState(s);
    ASSERT_TRUE(found == acked || found == acked + 1)
        << "round " << round << ": found state " << found << ", last acknowledged " << acked;
    for (int k = 0; k < kDerivedKeys && found > 0; ++k)
      ASSERT_EQ(s.Get(DerivedKey(k)), DerivedValue(found, k)) << "round " << round << ": mixed states";
    ASSERT_TRUE(logLines.empty()) << logLines.front();
    advanced += found > state;
    state = found;
  }
  SetLogSink({});
  EXPECT_GT(advanced, kRounds / 4) << "writers were killed before they could flush anything";
}

// After a power cut the log holds the last commits and the shared-memory index beside it
// can hold anything: the index is rebuilt from the log, and nothing is set aside.
TEST(CrashSafety, AStaleIndexBesideAHotLogIsRebuiltNotTakenForDamage) {
  test::TempFolder live, copy;
  std::vector<std::string> logLines;
  SetLogSink([&](std::string_view l) { logLines.emplace_back(l); });
  {
    auto opened = OpenSqliteStore(live.path() / "profile.db");
    ASSERT_TRUE(opened.ok());
    opened.value()->Set("cash", "1");
    ASSERT_TRUE(opened.value()->Flush().ok());
    opened.value()->Set("cash", "2");
    ASSERT_TRUE(opened.value()->Flush().ok());
    // Snapshot the files while the connection is open: the log is not checkpointed yet.
    for (const char* name : {"profile.db", "profile.db-wal"})
      test::WriteBytes(copy.path() / name, test::ReadBytes(live.path() / name));
  }
  ASSERT_GT(test::ReadBytes(copy.path() / "profile.db-wal").size(), 0u);
  for (std::string shm : {std::string(32768, '\xa5'), std::string(32768, '\0'), std::string()}) {
    auto folder = copy.path() / ("run" + std::to_string(shm.size()) + std::to_string(shm.empty() ? 0 : shm[0]));
    std::filesystem::create_directories(folder);
    for (const char* name : {"profile.db", "profile.db-wal"})
      test::WriteBytes(folder / name, test::ReadBytes(copy.path() / name));
    if (!shm.empty()) test::WriteBytes(folder / "profile.db-shm", shm);
    auto opened = OpenSqliteStore(folder / "profile.db");
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    EXPECT_EQ(opened.value()->Get("cash"), "2");
  }
  SetLogSink({});
  EXPECT_TRUE(logLines.empty()) << logLines.front();
}

}  // namespace
}  // namespace ls::engine
