// What every store promises (buffered reads, erase-all ordering) and what only the
// SQLite one can show: the flushed state is the state a reopen sees.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "store_test_dir.h"

namespace ls::engine {
namespace {

using test::TempFolder;

// Runs the same read, erase and flush checks against a memory store and a SQLite store, then
// checks on SQLite alone what survives a reopen, how a locked file behaves and where the default
// profile path lands. StoreKind picks the backend, and its onDisk flag also gates the reopen half
// of a shared test. The reopen tests destroy one store before opening the next on the same path,
// so what the second one reads came from the file. LockedProfile builds on that fixture and adds a
// raw sqlite3 connection as the competing writer.
struct StoreKind {
  const char* name;
  bool onDisk;
};

class AnyStore : public testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    if (GetParam().onDisk) {
      auto opened = OpenSqliteStore(file());
      // A fatal failure in SetUp makes GoogleTest skip the test body, so no test dereferences a
      // null store.
      ASSERT_TRUE(opened.ok()) << opened.error().message;
      store = std::move(opened.value());
    } else {
      store = CreateMemoryStore();
    }
  }
  std::filesystem::path file() const { return folder.path() / "profile.db"; }

  // Declared before the store because members are destroyed in reverse order: the store closes its
  // file before the folder is removed.
  TempFolder folder;
  std::unique_ptr<KeyValueStore> store;
};

TEST_P(AnyStore, ReadsSeePendingWritesAndErasesBeforeAndAfterFlush) {
  KeyValueStore& s = *store;
  s.Set("a", "1");
  s.Set("b", "2");
  EXPECT_EQ(s.Get("a"), "1");
  ASSERT_TRUE(s.Flush().ok());

  s.Set("a", "3");
  s.Erase("b");
  s.Erase("never-set");
  EXPECT_EQ(s.Get("a"), "3");
  EXPECT_FALSE(s.Has("b"));
  EXPECT_EQ(s.Get("b"), std::nullopt);
  ASSERT_TRUE(s.Flush().ok());
  EXPECT_EQ(s.Get("a"), "3");
  EXPECT_FALSE(s.Has("b"));

  // An erase followed by a set in the same batch keeps the set.
  s.Erase("a");
  s.Set("a", "4");
  ASSERT_TRUE(s.Flush().ok());
  EXPECT_EQ(s.Get("a"), "4");
  EXPECT_EQ(s.Get("missing"), std::nullopt);
  EXPECT_TRUE(s.Flush().ok()) << "an empty flush is fine";
}

TEST_P(AnyStore, EraseAllDropsCommittedAndEarlierPendingButKeepsLaterWrites) {
  KeyValueStore& s = *store;
  s.Set("old", "x");
  s.Set("kept", "x");
  ASSERT_TRUE(s.Flush().ok());
  s.Set("pending", "y");
  // At this point "old" and "kept" are committed and "pending" is only buffered. All three must
  // go, while the later Set of "kept" must survive, so the store has to remember which writes came
  // after the erase.
  s.EraseAll();
  EXPECT_FALSE(s.Has("old"));
  EXPECT_FALSE(s.Has("pending"));
  s.Set("kept", "z");
  EXPECT_EQ(s.Get("kept"), "z");
  ASSERT_TRUE(s.Flush().ok());
  EXPECT_FALSE(s.Has("old"));
  EXPECT_FALSE(s.Has("pending"));
  EXPECT_EQ(s.Get("kept"), "z");
}

TEST_P(AnyStore, KeysAndValuesAreDataNotSql) {
  const std::string nasty = "'); DROP TABLE kv; --";
  // The explicit length of 5 keeps the bytes after the embedded zero; built from the literal
  // alone, the string would end at "a".
  const std::string binary("a\0b\x01\xff", 5);
  store->Set(nasty, nasty);
  store->Set("unicode", "骑手 Ünïcödé");
  store->Set(binary, binary);
  store->Set("", "empty key");
  store->Set("empty value", "");
  ASSERT_TRUE(store->Flush().ok());
  EXPECT_EQ(store->Get(nasty), nasty);
  EXPECT_EQ(store->Get("unicode"), "骑手 Ünïcödé");
  EXPECT_EQ(store->Get(binary), binary);
  EXPECT_EQ(store->Get(""), "empty key");
  // An empty value has to come back as a present, empty string, distinct from the nullopt of a
  // missing key.
  EXPECT_EQ(store->Get("empty value"), "");
  EXPECT_TRUE(store->Has("empty value"));
  if (!GetParam().onDisk) return;
  store.reset();
  auto reopened = OpenSqliteStore(file());
  ASSERT_TRUE(reopened.ok());
  EXPECT_EQ(reopened.value()->Get(nasty), nasty);
  EXPECT_EQ(reopened.value()->Get(binary), binary);
  EXPECT_EQ(reopened.value()->Get("empty value"), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, AnyStore,
                         testing::Values(StoreKind{"Memory", false}, StoreKind{"Sqlite", true}),
                         [](const auto& info) { return std::string(info.param.name); });

class SqliteReopen : public testing::Test {
 protected:
  // A failed open is recorded as a test failure, yet the caller still gets an empty memory store,
  // so tests can use the result without a null check.
  std::unique_ptr<KeyValueStore> Open() {
    auto opened = OpenSqliteStore(file);
    EXPECT_TRUE(opened.ok()) << (opened.ok() ? "" : opened.error().message);
    return opened.ok() ? std::move(opened.value()) : CreateMemoryStore();
  }
  TempFolder folder;
  // Neither subfolder exists yet, so the first open has to create them. The initializer reads
  // folder, which must therefore stay declared above.
  std::filesystem::path file = folder.path() / "nested" / "deeper" / "profile.db";
};

TEST_F(SqliteReopen, SeesTheFlushedStateAndLosesUnflushedWrites) {
  {
    auto s = Open();
    s->Set("cash", "100");
    s->Set("gold", "5");
    ASSERT_TRUE(s->Flush().ok());
    // An overwrite, an erase and a new key cover each kind of pending change. The scope ends
    // without a Flush, so destroying the store must not write them.
    s->Set("cash", "999");  // never flushed
    s->Erase("gold");
    s->Set("ghost", "1");
  }
  auto s = Open();
  EXPECT_EQ(s->Get("cash"), "100");
  EXPECT_EQ(s->Get("gold"), "5");
  EXPECT_FALSE(s->Has("ghost"));
}

TEST_F(SqliteReopen, EraseAllReachesDiskOnlyWithTheNextFlush) {
  {
    auto s = Open();
    s->Set("a", "1");
    s->Set("b", "2");
    ASSERT_TRUE(s->Flush().ok());
    s->EraseAll();
  }
  {
    auto s = Open();
    EXPECT_EQ(s->Get("a"), "1") << "an unflushed erase-all must not reach disk";
    s->EraseAll();
    s->Set("b", "3");
    ASSERT_TRUE(s->Flush().ok());
  }
  auto s = Open();
  EXPECT_FALSE(s->Has("a"));
  EXPECT_EQ(s->Get("b"), "3");
}

// Another process holding the profile's write lock: the flush fails, keeps its writes,
// and goes through once the lock is gone. The open of an exclusively locked file fails
// without setting a good profile aside.
class LockedProfile : public SqliteReopen {
 protected:
  // Stays null until LockBy runs. Closing a null handle is a harmless no-op in SQLite, so TearDown
  // also works after a test has closed the connection itself.
  sqlite3* other = nullptr;
  void TearDown() override { sqlite3_close(other); }
  void LockBy(const char* sql) {
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
  }
  // Rolling back also discards whatever the LockBy statement inserted, so the profile's contents
  // are unchanged.
  void Unlock() { ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK); }
};

TEST_F(LockedProfile, AFailedFlushKeepsItsWritesForTheNextOne) {
  auto opened = OpenSqliteStore(file, SqliteStoreOptions{.busyTimeoutMs = 20});
  ASSERT_TRUE(opened.ok());
  KeyValueStore& s = *opened.value();
  s.Set("a", "1");
  ASSERT_TRUE(s.Flush().ok());
  // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write statement.
  LockBy("BEGIN IMMEDIATE");
  s.Set("a", "2");
  // The order inside the failed batch matters: "a" is set before the erase and "b" after it. Both
  // the reads after the failure and the file after the retry must show "a" gone and "b" as 3.
  s.EraseAll();
  s.Set("b", "3");
  auto failed = s.Flush();
  ASSERT_FALSE(failed.ok());
  EXPECT_NE(failed.error().message.find("store:"), std::string::npos);
  EXPECT_FALSE(s.Has("a"));
  EXPECT_EQ(s.Get("b"), "3");
  Unlock();
  ASSERT_TRUE(s.Flush().ok());
  // Closes the first connection before the file is reopened; the reference s must not be used from
  // here on.
  opened.value().reset();
  auto again = Open();
  EXPECT_FALSE(again->Has("a"));
  EXPECT_EQ(again->Get("b"), "3");
}

TEST_F(LockedProfile, AnExclusivelyLockedProfileIsReportedAndLeftAlone) {
  {
    auto s = Open();
    s->Set("cash", "100");
    ASSERT_TRUE(s->Flush().ok());
  }
  // In WAL mode BEGIN EXCLUSIVE alone still lets other connections read; the exclusive locking
  // mode shuts readers out too.
  LockBy("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO kv VALUES('x', 'y');");
  std::vector<std::string> lines;
  SetLogSink([&](std::string_view l) { lines.emplace_back(l); });
  auto blocked = OpenSqliteStore(file, SqliteStoreOptions{.busyTimeoutMs = 20});
  // The sink refers to the local vector, so it is cleared before that vector goes out of scope.
  SetLogSink({});
  EXPECT_FALSE(blocked.ok());
  EXPECT_TRUE(lines.empty()) << lines.front();
  Unlock();
  // Under the exclusive locking mode SQLite keeps its file locks after the transaction ends, so
  // the rollback is not enough and the connection has to close. Nulling the pointer stops TearDown
  // from closing it twice.
  sqlite3_close(other);
  other = nullptr;
  for (auto& e : std::filesystem::directory_iterator(file.parent_path()))
    EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();
  EXPECT_EQ(Open()->Get("cash"), "100");
}

struct PathCase {
  const char* xdg;   // nullptr: unset
  const char* home;  // nullptr: unset
  const char* expected;  // relative results are taken under the current folder
};

class DefaultPath : public testing::TestWithParam<PathCase> {
 protected:
  void SetUp() override {
    Save("XDG_DATA_HOME", savedXdg_);
    Save("HOME", savedHome_);
  }
  void TearDown() override {
    Restore("XDG_DATA_HOME", savedXdg_);
    Restore("HOME", savedHome_);
  }

 private:
  // Copies the value, since a later setenv may invalidate getenv's pointer. An unset variable
  // stays nullopt, which lets Restore unset it again instead of leaving it empty.
  static void Save(const char* name, std::optional<std::string>& out) {
    if (const char* v = getenv(name)) out = v;
  }
  static void Restore(const char* name, const std::optional<std::string>& v) {
    if (v)
      setenv(name, v->c_str(), 1);
    else
      unsetenv(name);
  }
  std::optional<std::string> savedXdg_, savedHome_;
};

TEST_P(DefaultPath, FollowsXdgThenHomeThenTheCurrentFolder) {
  auto set = [](const char* name, const char* v) { v ? setenv(name, v, 1) : unsetenv(name); };
  set("XDG_DATA_HOME", GetParam().xdg);
  set("HOME", GetParam().home);
  std::filesystem::path expected = GetParam().expected;
  if (expected.is_relative()) expected = std::filesystem::current_path() / expected;
  EXPECT_EQ(DefaultProfilePath(), expected);
}

// Only an absolute XDG_DATA_HOME counts: unset, empty and relative values all fall back to
// .local/share under HOME. With HOME unset or empty as well, the path lands under the current
// folder.
INSTANTIATE_TEST_SUITE_P(
    Env, DefaultPath,
    testing::Values(PathCase{"/data", "/home/rider", "/data/lanesplit/profile.db"},
                    PathCase{nullptr, "/home/rider", "/home/rider/.local/share/lanesplit/profile.db"},
                    PathCase{"", "/home/rider", "/home/rider/.local/share/lanesplit/profile.db"},
                    PathCase{"relative/dir", "/home/rider", "/home/rider/.local/share/lanesplit/profile.db"},
                    PathCase{nullptr, nullptr, "lanesplit/profile.db"},
                    PathCase{nullptr, "", "lanesplit/profile.db"}));

}  // namespace
}  // namespace ls::engine
