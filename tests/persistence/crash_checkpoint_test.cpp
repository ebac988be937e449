// A checkpoint killed at a random moment must leave the old profile or the new one on disk,
// never a mix: the child saves a whole profile and flushes; the parent kills it with SIGKILL
// after a random delay and reads the file back.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "persistence/profile_backup.h"
#include "profile_fixture.h"

namespace ls {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class CrashCheckpointTest : public testing::Test {
 protected:
  void SetUp() override {
    // A process kill loses nothing the kernel already has, so a memory file system tests
    // the same thing without paying for disk syncs.
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::path(testing::TempDir());
    dir = base / ("ls_crash_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    db = dir / "profile.db";
  }
  void TearDown() override { fs::remove_all(dir); }

  // The export of generation g's profile, as any store holding exactly it exports.
  const std::string& Expected(int32_t g) {
    auto it = expected.find(g);
    if (it != expected.end()) return it->second;
    auto memory = engine::CreateMemoryStore();
    SaveHelper::ScopedStore scope(*memory);
    test::FillProfile(world, g);
    world.SaveEverything();
    EXPECT_TRUE(ExportProfile(*memory, dir / "expected.json"));
    return expected[g] = Slurp(dir / "expected.json");
  }

  std::string ExportOnDisk() {
    auto opened = engine::OpenSqliteStore(db);
    EXPECT_TRUE(opened.ok());
    if (!opened.ok()) return {};
    EXPECT_TRUE(ExportProfile(*opened.value(), dir / "disk.json"));
    return Slurp(dir / "disk.json");
  }

  // Writes generation g in a child process; returns its pid.
  pid_t StartCheckpoint(int32_t g) {
    const pid_t pid = fork();
    if (pid == 0) {
      auto opened = engine::OpenSqliteStore(db);
      if (!opened.ok()) _exit(2);
      SaveHelper::ScopedStore scope(*opened.value());
      test::FillProfile(world, g);
      world.SaveEverything();
      _exit(0);
    }
    return pid;
  }

  fs::path dir, db;
  test::ProfileWorld world;
  std::map<int32_t, std::string> expected;
};

TEST_F(CrashCheckpointTest, KilledCheckpointLeavesOldOrNewProfileWhole) {
  // Generation 0 on disk, and how long one whole checkpoint takes here.
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = StartCheckpoint(0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const auto checkpointMicros = std::max<int64_t>(
      200, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
  ASSERT_EQ(ExportOnDisk(), Expected(0));

  std::mt19937 rng(20261222);
  std::uniform_int_distribution<int64_t> delay(0, checkpointMicros * 5 / 4);
  int32_t committed = 0;
  int killedEarly = 0, finished = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(25);
  int runs = 0;
  for (int32_t g = 1; g <= 200 && std::chrono::steady_clock::now() < deadline; ++g, ++runs) {
    pid = StartCheckpoint(g);
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
    kill(pid, SIGKILL);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    const std::string onDisk = ExportOnDisk();
    if (onDisk == Expected(g)) {
      committed = g;
      ++finished;
    } else {
      ASSERT_EQ(onDisk, Expected(committed)) << "run " << g << " left a mixed profile";
      ++killedEarly;
    }
  }
  std::printf("checkpoint %lld us; %d runs: %d kept the old profile, %d the new one\n",
              static_cast<long long>(checkpointMicros), runs, killedEarly, finished);
  EXPECT_GE(runs, 100);
}

}  // namespace
}  // namespace ls
