// A profile that is not a readable store is set aside byte for byte, said once in the
// log, and replaced by an empty store; the game never crashes on it or overwrites it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "store_test_dir.h"

namespace ls::engine {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// A linear congruential generator, so the same size and seed give the same bytes on each run. The
// unsigned product wraps by definition. The top byte is used because the low bits of such a
// generator repeat quickly. Seed 7 gives 1025555898 first, whose top byte is 61.
std::string Garbage(size_t n, uint32_t seed) {
  std::string s(n, '\0');
  for (auto& c : s) {
    seed = seed * 1664525u + 1013904223u;
    c = static_cast<char>(seed >> 24);
  }
  return s;
}

// A valid SQLite file that is somebody else's database.
std::string ForeignDatabase(const fs::path& scratch) {
  sqlite3* db = nullptr;
  sqlite3_open(scratch.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE settings(name TEXT, value INTEGER); INSERT INTO settings VALUES('x', 1);",
               nullptr, nullptr, nullptr);
  // Closed before reading, so the connection has finished with the file when its bytes are taken.
  sqlite3_close(db);
  return ReadBytes(scratch);
}

// Our application id, but the table lost a column.
std::string OurIdWrongTable(const fs::path& scratch) {
  sqlite3* db = nullptr;
  sqlite3_open(scratch.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE kv(key TEXT PRIMARY KEY); PRAGMA application_id=1280528460; PRAGMA user_version=1;",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return ReadBytes(scratch);
}

// The first four are bytes that do not form a sound database; the last two are well-formed SQLite
// files whose contents are not this store's.
enum class Damage { kTruncated, kZeroed, kGarbage, kScribbledPages, kForeignSchema, kWrongTable };

// The name becomes part of the gtest name, so it must be unique and use only letters, digits or
// underscores.
struct DamageCase {
  const char* name;
  Damage damage;
  // Also puts garbage -wal and -shm files beside the damaged database.
  bool withSidecars;
};

class DamagedProfile : public testing::TestWithParam<DamageCase> {
 protected:
  void SetUp() override {
    // The sink captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    SetLogSink([this](std::string_view line) { logLines.emplace_back(line); });
  }
  void TearDown() override { SetLogSink({}); }

  // A real profile big enough to span many pages, closed so its log is checkpointed.
  std::string HealthyProfileBytes() {
    auto s = OpenSqliteStore(file);
    EXPECT_TRUE(s.ok());
    // The values alone come to 60,000 bytes.
    for (int i = 0; i < 300; ++i) s.value()->Set("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    EXPECT_TRUE(s.value()->Flush().ok());
    s.value().reset();
    return ReadBytes(file);
  }

  // Returns the damaged bytes without putting them in place. Building them can leave a real
  // profile or scratch.db in the folder, which the test clears away before writing the result.
  std::string Damaged(Damage d) {
    switch (d) {
      case Damage::kTruncated: {
        std::string b = HealthyProfileBytes();
        // The cut falls inside a page. With 4096-byte pages, a 20-page file of 81920 bytes keeps
        // 49152 + 123 = 49275, which ends 123 bytes into the thirteenth page.
        return b.substr(0, b.size() * 3 / 5 + 123);
      }
      case Damage::kZeroed:
        return std::string(HealthyProfileBytes().size(), '\0');
      case Damage::kGarbage:
        return Garbage(20000, 7);
      case Damage::kScribbledPages: {
        std::string b = HealthyProfileBytes();
        // Needs a profile longer than 4096 bytes, or the subtraction would wrap round; 300 keys
        // ensure that. The file's length stays the same.
        std::string g = Garbage(b.size() - 4096, 11);
        return b.replace(4096, g.size(), g);  // header page intact, every b-tree page trashed
      }
      case Damage::kForeignSchema:
        return ForeignDatabase(folder.path() / "scratch.db");
      case Damage::kWrongTable:
        return OurIdWrongTable(folder.path() / "scratch.db");
    }
    return {};
  }

  // Finds set-aside files by prefix and skips only their logs. A set-aside -shm file would be
  // counted, so a count of one rules that out too.
  std::vector<fs::path> AsideFiles() const {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(folder.path())) {
      std::string name = e.path().filename().string();
      if (name.rfind("profile.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos)
        out.push_back(e.path());
    }
    return out;
  }

  // Must be declared before file, whose initialiser uses it.
  TempFolder folder;
  fs::path file = folder.path() / "profile.db";
  std::vector<std::string> logLines;
};

TEST_P(DamagedProfile, IsSetAsideWithItsBytesAndAFreshStoreStarts) {
  const std::string bytes = Damaged(GetParam().damage);
  fs::remove(folder.path() / "scratch.db");
  // Leftover sidecars from building the bytes would mix with the damage under test. Removing a
  // file that does not exist is not an error.
  fs::remove(fs::path(file.string() + "-wal"));
  fs::remove(fs::path(file.string() + "-shm"));
  WriteBytes(file, bytes);
  const std::string walBytes = Garbage(5000, 3);
  const std::string shmBytes = Garbage(32768, 5);
  if (GetParam().withSidecars) {
    WriteBytes(file.string() + "-wal", walBytes);
    WriteBytes(file.string() + "-shm", shmBytes);
  }
  // Drops anything logged while the damaged bytes were being made, so the count below covers only
  // the open.
  logLines.clear();

  auto opened = OpenSqliteStore(file);
  ASSERT_TRUE(opened.ok()) << opened.error().message;
  KeyValueStore& store = *opened.value();
  // key0 comes from the healthy profile and x from the foreign database; neither may leak into the
  // new store.
  EXPECT_FALSE(store.Has("key0"));
  EXPECT_FALSE(store.Has("x"));

  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_NE(logLines[0].find("set aside"), std::string::npos) << logLines[0];
  auto aside = AsideFiles();
  ASSERT_EQ(aside.size(), 1u);
  // Compared inside EXPECT_TRUE, so a failure does not print the whole binary contents.
  EXPECT_TRUE(ReadBytes(aside[0]) == bytes) << "the damaged file must be kept byte for byte";
  if (GetParam().withSidecars) {
    EXPECT_TRUE(ReadBytes(aside[0].string() + "-wal") == walBytes);
    // The fresh store may have an index file of its own under this name, so the check is on the
    // contents and not on the file's absence.
    EXPECT_FALSE(fs::exists(file.string() + "-shm") && ReadBytes(file.string() + "-shm") == shmBytes)
        << "the old shared-memory index must not be reused";

  }

  // The fresh store is a normal one: it keeps what is flushed, and reopening it is quiet.
  store.Set("cash", "10");
  ASSERT_TRUE(store.Flush().ok());
  // Closes the first connection, so the reopen reads what was stored in the file.
  opened.value().reset();
  logLines.clear();
  auto again = OpenSqliteStore(file);
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(again.value()->Get("cash"), "10");
  EXPECT_TRUE(logLines.empty());
  EXPECT_EQ(AsideFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedProfile,
    testing::Values(DamageCase{"Truncated", Damage::kTruncated, false},
                    DamageCase{"Zeroed", Damage::kZeroed, false},
                    DamageCase{"Garbage", Damage::kGarbage, false},
                    DamageCase{"GarbageWithSidecars", Damage::kGarbage, true},
                    DamageCase{"ScribbledPages", Damage::kScribbledPages, false},
                    DamageCase{"ForeignSchema", Damage::kForeignSchema, false},
                    DamageCase{"WrongTable", Damage::kWrongTable, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedProfileNames, ASecondDamageInTheSameSecondGetsItsOwnName) {
  TempFolder folder;
  fs::path file = folder.path() / "profile.db";
  SetLogSink([](std::string_view) {});
  // The store closes at the end of each pass, before the next one writes new garbage over the
  // file.
  for (int i = 0; i < 2; ++i) {
    WriteBytes(file, Garbage(3000, 20 + i));
    auto s = OpenSqliteStore(file);
    ASSERT_TRUE(s.ok());
  }
  SetLogSink({});
  int asides = 0;
  for (auto& e : fs::directory_iterator(folder.path()))
    asides += e.path().filename().string().rfind("profile.db.corrupt-", 0) == 0;
  // If both had been given the same name, only one file would be found.
  EXPECT_EQ(asides, 2);
}

TEST(OrphanLog, ALogWithoutItsDatabaseIsNotReplayedIntoTheNewStore) {
  TempFolder folder;
  fs::path file = folder.path() / "profile.db";
  {
    auto s = OpenSqliteStore(file);
    ASSERT_TRUE(s.ok());
    s.value()->Set("a", "1");
    ASSERT_TRUE(s.value()->Flush().ok());
    // Keep the log: copy it out while the connection still holds it.
    WriteBytes(folder.path() / "saved-wal", ReadBytes(file.string() + "-wal"));
  }
  // The closed store is deleted and its saved log put back, leaving a log that holds a real commit
  // but has no database.
  fs::remove(file);
  WriteBytes(file.string() + "-wal", ReadBytes(folder.path() / "saved-wal"));
  std::vector<std::string> lines;
  SetLogSink([&](std::string_view l) { lines.emplace_back(l); });
  auto s = OpenSqliteStore(file);
  // Removed before the assertions, since the sink refers to the local lines and a failed ASSERT
  // returns at once.
  SetLogSink({});
  ASSERT_TRUE(s.ok()) << s.error().message;
  EXPECT_FALSE(s.value()->Has("a"));
  EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
}  // namespace ls::engine
