// A profile that cannot be written right now (full disk, write-protected, locked by another
// program) keeps every pending write and lands them at the first Flush after the cause is
// gone; a profile from a newer game is left byte for byte as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/store/key_value_store.h"
#include "faulty_vfs.h"
#include "store_test_dir.h"

namespace ls::engine::test {
namespace {

// What a fresh store on the file reads back, or "<none>".
std::string ReadBack(const std::filesystem::path& file, std::string_view key) {
  auto store = OpenSqliteStore(file);
  if (!store) return "<cannot open: " + store.error().message + ">";
  return (*store)->Get(key).value_or("<none>");
}

void Seed(const std::filesystem::path& file) {
  auto store = OpenSqliteStore(file);
  ASSERT_TRUE(store);
  (*store)->Set("cash", "100");
  ASSERT_TRUE((*store)->Flush());
}

struct FaultCase {
  const char* name;
  StoreFault fault;
  // Brings the fault about before the write, and takes it away again.
  std::function<void(const std::filesystem::path&)> begin, end;
};

sqlite3* holder = nullptr;  // the other program's connection of the lock case

const FaultCase kFaults[] = {
    {"DiskFull", StoreFault::DiskFull, [](const auto&) { FaultyVfs::diskFull = true; },
     [](const auto&) { FaultyVfs::diskFull = false; }},
    {"ReadOnly", StoreFault::ReadOnly, [](const auto&) { FaultyVfs::readOnly = true; },
     [](const auto&) { FaultyVfs::readOnly = false; }},
    {"Locked", StoreFault::Locked,
     [](const std::filesystem::path& file) {
       ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
       ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
     },
     [](const auto&) {
       sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
       sqlite3_close(holder);
       holder = nullptr;
     }},
};

class StoreFaults : public testing::TestWithParam<FaultCase> {
 protected:
  void SetUp() override { FaultyVfs::Register(); }
  void TearDown() override { FaultyVfs::diskFull = FaultyVfs::readOnly = false; }
  TempFolder dir_;
};

TEST_P(StoreFaults, AFailedFlushKeepsThePendingWritesUntilOneLands) {
  const FaultCase& c = GetParam();
  const auto file = dir_.path() / "profile.db";
  Seed(file);
  SqliteStoreOptions options;
  options.vfs = FaultyVfs::kName;
  options.busyTimeoutMs = 50;
  auto store = OpenSqliteStore(file, options);
  ASSERT_TRUE(store) << store.error().message;
  EXPECT_EQ((*store)->Get("cash"), "100");

  c.begin(file);
  (*store)->Set("cash", "625");
  EXPECT_FALSE((*store)->Flush());
  EXPECT_NE((*store)->lastFault(), StoreFault::None);
  EXPECT_EQ((*store)->Get("cash"), "625");  // the game goes on with its own values
  // A second checkpoint while the cause lasts fails, says why, and loses nothing.
  (*store)->Set("gold", "3");
  EXPECT_FALSE((*store)->Flush());
  EXPECT_EQ((*store)->lastFault(), c.fault);
  c.end(file);
  EXPECT_EQ(ReadBack(file, "cash"), "100");

  ASSERT_TRUE((*store)->Flush());
  EXPECT_EQ((*store)->lastFault(), StoreFault::None);
  EXPECT_EQ(ReadBack(file, "cash"), "625");
  EXPECT_EQ(ReadBack(file, "gold"), "3");
}

INSTANTIATE_TEST_SUITE_P(Causes, StoreFaults, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(StoreFaults, AWriteProtectedProfileOpensWithItsValuesAndSavesOnceWritable) {
  FaultyVfs::Register();
  TempFolder dir;
  const auto file = dir.path() / "profile.db";
  Seed(file);
  FaultyVfs::readOnly = true;
  struct Restore {
    ~Restore() { FaultyVfs::readOnly = false; }
  } restore;
  SqliteOpenReport report;
  SqliteStoreOptions options;
  options.vfs = FaultyVfs::kName;
  options.report = &report;
  auto store = OpenSqliteStore(file, options);
  ASSERT_TRUE(store) << store.error().message;
  EXPECT_EQ(report.writeFault, StoreFault::ReadOnly);
  EXPECT_EQ((*store)->Get("cash"), "100");  // the player's progress, not a blank profile
  (*store)->Set("cash", "700");
  EXPECT_FALSE((*store)->Flush());
  EXPECT_EQ((*store)->lastFault(), StoreFault::ReadOnly);
  FaultyVfs::readOnly = false;
  ASSERT_TRUE((*store)->Flush());
  EXPECT_EQ(ReadBack(file, "cash"), "700");
}

TEST(NewerProfile, IsLeftByteForByteAndNotSetAside) {
  TempFolder dir;
  const auto file = dir.path() / "profile.db";
  Seed(file);
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA user_version=7;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  const std::string before = ReadBytes(file);
  SqliteOpenReport report;
  SqliteStoreOptions options;
  options.report = &report;
  auto store = OpenSqliteStore(file, options);
  EXPECT_FALSE(store);
  EXPECT_TRUE(report.isNewerVersion);
  EXPECT_TRUE(report.setAsideAs.empty());
  EXPECT_EQ(ReadBytes(file), before);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    if (entry.path().filename().string().find("corrupt") != std::string::npos) ++files;
  EXPECT_EQ(files, 0);
}

TEST(DamagedProfileReport, SaysWhereTheCopyIsKept) {
  TempFolder dir;
  const auto file = dir.path() / "profile.db";
  WriteBytes(file, std::string(4096, 'x'));
  SqliteOpenReport report;
  SqliteStoreOptions options;
  options.report = &report;
  auto store = OpenSqliteStore(file, options);
  ASSERT_TRUE(store);
  ASSERT_FALSE(report.setAsideAs.empty());
  EXPECT_EQ(ReadBytes(report.setAsideAs), std::string(4096, 'x'));
  EXPECT_FALSE(report.isNewerVersion);
}

}  // namespace
}  // namespace ls::engine::test
