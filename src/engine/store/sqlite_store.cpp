// The profile on disk: one SQLite table of text pairs in WAL mode with synchronous=FULL,
// so a committed Flush survives a crash or a power loss. A file that is not one of our
// stores is never repaired or overwritten in place: it is renamed aside (with its
// sidecars) and a fresh store starts, so the player's bytes stay for inspection.
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/buffered_store.h"

namespace ls::engine {
namespace {

namespace fs = std::filesystem;

// "LSPL": marks the file as ours, so a foreign SQLite file is not taken for a profile.
constexpr int32_t kApplicationId = 0x4C53504C;
constexpr int32_t kSchemaVersion = 1;

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Why an open failed: a damaged file is set aside, anything else (permissions, disk,
// a lock held by another process) is reported and the file left alone.
enum class OpenFailure { kNone, kDamaged, kNewer, kFailed };

struct OpenOutcome {
  OpenFailure failure = OpenFailure::kNone;
  int code = SQLITE_OK;  // of a kFailed
  std::string reason;
  DbHandle db;
  detail::TextMap rows;
};

bool IsDamageCode(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string ErrorText(sqlite3* db, int code) {
  const char* msg = db ? sqlite3_errmsg(db) : nullptr;
  return msg && *msg ? std::string(msg) : std::string(sqlite3_errstr(code));
}

OpenOutcome Fail(sqlite3* db, int code, const char* what) {
  OpenOutcome out;
  out.failure = IsDamageCode(code) ? OpenFailure::kDamaged : OpenFailure::kFailed;
  out.code = code;
  out.reason = std::string(what) + ": " + ErrorText(db, code);
  return out;
}

OpenOutcome Damaged(std::string reason) {
  OpenOutcome out;
  out.failure = OpenFailure::kDamaged;
  out.reason = std::move(reason);
  return out;
}

int Prepare(sqlite3* db, const char* sql, Statement& out) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  out.reset(s);
  return rc;
}

// Runs a statement that yields at most one integer or text column; `text` gets the first
// row's first column when given.
int QueryOne(sqlite3* db, const char* sql, std::string* text, int64_t* number) {
  Statement s;
  int rc = Prepare(db, sql, s);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(s.get());
  if (rc == SQLITE_ROW) {
    if (text) {
      auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
      *text = t ? t : "";
    }
    if (number) *number = sqlite3_column_int64(s.get(), 0);
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    }
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// A table "kv" with exactly the columns key and value, key the primary key.
bool HasOurTable(sqlite3* db, std::string& why) {
  Statement s;
  if (Prepare(db, "PRAGMA table_info(kv)", s) != SQLITE_OK) {
    why = "no table info";
    return false;
  }
  std::vector<std::pair<std::string, int>> columns;  // name, primary-key position
  while (sqlite3_step(s.get()) == SQLITE_ROW) {
    auto* name = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1));
    columns.emplace_back(name ? name : "", sqlite3_column_int(s.get(), 5));
  }
  if (columns.size() != 2 || columns[0] != std::pair<std::string, int>{"key", 1} ||
      columns[1] != std::pair<std::string, int>{"value", 0}) {
    why = "wrong schema: table kv missing or has other columns";
    return false;
  }
  return true;
}

// Reads only: the integrity check and our schema marks. `isNew` is set for an empty file.
OpenOutcome Inspect(sqlite3* db, bool& isNew) {
  std::string check;
  int rc = QueryOne(db, "PRAGMA quick_check", &check, nullptr);
  if (rc != SQLITE_OK) return Fail(db, rc, "quick check");
  if (check != "ok") return Damaged("quick check: " + check);

  int64_t appId = 0, version = 0, tables = 0;
  if ((rc = QueryOne(db, "PRAGMA application_id", nullptr, &appId)) != SQLITE_OK ||
      (rc = QueryOne(db, "PRAGMA user_version", nullptr, &version)) != SQLITE_OK ||
      (rc = QueryOne(db, "SELECT count(*) FROM sqlite_master", nullptr, &tables)) != SQLITE_OK)
    return Fail(db, rc, "schema");
  isNew = appId == 0 && version == 0 && tables == 0;
  if (!isNew) {
    if (appId != kApplicationId) return Damaged("wrong schema: not a Lanesplit store");
    if (version > kSchemaVersion) {
      // Written by a newer game: not damage, and not ours to touch.
      OpenOutcome out;
      out.failure = OpenFailure::kNewer;
      out.reason = "written by a newer version of the game (store version " + std::to_string(version) + ")";
      return out;
    }
    if (version != kSchemaVersion) return Damaged("wrong schema: version " + std::to_string(version));
    std::string why;
    if (!HasOurTable(db, why)) return Damaged(why);
  }
  return {};
}

DbHandle OpenConnection(const fs::path& file, int flags, int busyTimeoutMs, const std::string& vfs, int& rc) {
  sqlite3* raw = nullptr;
  rc = sqlite3_open_v2(file.c_str(), &raw, flags, vfs.empty() ? nullptr : vfs.c_str());
  DbHandle db(raw);
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, busyTimeoutMs);
  }
  return db;
}

// A read-only look at an existing file before anything writes to it: a read-write
// connection would checkpoint a damaged file's log into it, or delete the log, on close.
// Only a verdict of damage counts; other failures are left to the read-write open.
OpenFailure LooksDamaged(const fs::path& file, int busyTimeoutMs, const std::string& vfs, std::string& reason) {
  int rc = SQLITE_OK;
  DbHandle db = OpenConnection(file, SQLITE_OPEN_READONLY, busyTimeoutMs, vfs, rc);
  if (rc != SQLITE_OK) return OpenFailure::kNone;
  bool isNew = false;
  OpenOutcome out = Inspect(db.get(), isNew);
  if (out.failure == OpenFailure::kNone) {
    Statement s;
    rc = Prepare(db.get(), "SELECT key, value FROM kv", s);
    while (rc == SQLITE_OK && (rc = sqlite3_step(s.get())) == SQLITE_ROW) rc = SQLITE_OK;
    if (rc != SQLITE_DONE && !isNew) out = Fail(db.get(), rc, "read");
  }
  reason = out.reason;
  return out.failure == OpenFailure::kDamaged || out.failure == OpenFailure::kNewer ? out.failure : OpenFailure::kNone;
}

// The saved values through a read-only connection, for a store that cannot be written now.
OpenOutcome ReadOnlyRows(const fs::path& file, int busyTimeoutMs, const std::string& vfs) {
  int rc = SQLITE_OK;
  DbHandle db = OpenConnection(file, SQLITE_OPEN_READONLY, busyTimeoutMs, vfs, rc);
  if (rc != SQLITE_OK) return Fail(db.get(), rc, "open read-only");
  bool isNew = false;
  if (OpenOutcome bad = Inspect(db.get(), isNew); bad.failure != OpenFailure::kNone) return bad;
  OpenOutcome out;
  if (isNew) return out;
  Statement s;
  if ((rc = Prepare(db.get(), "SELECT key, value FROM kv", s)) != SQLITE_OK) return Fail(db.get(), rc, "read");
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
    auto* v = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1));
    out.rows.insert_or_assign(std::string(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(s.get(), 0))),
                              std::string(v ? v : "", static_cast<size_t>(sqlite3_column_bytes(s.get(), 1))));
  }
  if (rc != SQLITE_DONE) return Fail(db.get(), rc, "read");
  return out;
}

OpenOutcome OpenAndValidate(const fs::path& file, int busyTimeoutMs, const std::string& vfs) {
  int rc = SQLITE_OK;
  DbHandle db = OpenConnection(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, busyTimeoutMs, vfs, rc);
  sqlite3* raw = db.get();
  if (rc != SQLITE_OK) return Fail(raw, rc, "open");
  // The file itself may be write-protected: SQLite then quietly opens it read-only.
  if (sqlite3_db_readonly(raw, "main") == 1) return Fail(raw, SQLITE_READONLY, "open");
  bool isNew = false;
  if (OpenOutcome bad = Inspect(raw, isNew); bad.failure != OpenFailure::kNone) return bad;

  // Only now touch the file: switching the journal rewrites the header, and a file that
  // is not ours must be set aside unchanged.
  std::string mode;
  if ((rc = QueryOne(raw, "PRAGMA journal_mode=WAL", &mode, nullptr)) != SQLITE_OK)
    return Fail(raw, rc, "journal mode");
  if (mode != "wal") {
    OpenOutcome out;
    out.failure = OpenFailure::kFailed;
    out.reason = "cannot use WAL journal (got " + mode + ")";
    return out;
  }
  if ((rc = Exec(raw, "PRAGMA synchronous=FULL")) != SQLITE_OK) return Fail(raw, rc, "synchronous");

  if (isNew) {
    // A new (or empty) file: lay out the schema in one transaction.
    rc = Exec(raw,
              "BEGIN IMMEDIATE;"
              "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
              "PRAGMA application_id=1280528460;"
              "PRAGMA user_version=1;"
              "COMMIT;");
    static_assert(kApplicationId == 1280528460 && kSchemaVersion == 1);
    if (rc != SQLITE_OK) {
      Exec(raw, "ROLLBACK");
      return Fail(raw, rc, "create schema");
    }
  }

  OpenOutcome out;
  Statement s;
  if ((rc = Prepare(raw, "SELECT key, value FROM kv", s)) != SQLITE_OK) return Fail(raw, rc, "read");
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
    int kn = sqlite3_column_bytes(s.get(), 0);
    auto* v = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1));
    int vn = sqlite3_column_bytes(s.get(), 1);
    out.rows.insert_or_assign(std::string(k ? k : "", static_cast<size_t>(kn)),
                              std::string(v ? v : "", static_cast<size_t>(vn)));
  }
  if (rc != SQLITE_DONE) return Fail(raw, rc, "read");
  s.reset();
  out.db = std::move(db);
  return out;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path p = file;
  p += std::string(suffix);
  return p;
}

// "<file>.corrupt-20261222T221500Z", with "-2", "-3"... when that name is taken.
fs::path AsideName(const fs::path& file) {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  fs::path base = WithSuffix(file, std::string(".corrupt-") + stamp);
  fs::path candidate = base;
  std::error_code ec;
  for (int n = 2; fs::exists(candidate, ec) || fs::exists(WithSuffix(candidate, "-wal"), ec); ++n)
    candidate = WithSuffix(base, std::string("-").append(std::to_string(n)));
  return candidate;
}

// Moves `file` and its write-ahead log aside; the shared-memory index only mirrors the
// log, so it is removed.
Result<fs::path> SetAside(const fs::path& file) {
  fs::path aside = AsideName(file);
  std::error_code ec;
  if (fs::exists(file, ec)) {
    fs::rename(file, aside, ec);
    if (ec) return Error{"cannot set " + file.string() + " aside: " + ec.message()};
  }
  for (const char* sidecar : {"-wal", "-journal"}) {
    fs::path from = WithSuffix(file, sidecar);
    if (fs::exists(from, ec)) {
      fs::rename(from, WithSuffix(aside, sidecar), ec);
      if (ec) return Error{"cannot set " + from.string() + " aside: " + ec.message()};
    }
  }
  fs::remove(WithSuffix(file, "-shm"), ec);
  return aside;
}

StoreFault FaultOf(int code) {
  switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
      return StoreFault::ReadOnly;
    case SQLITE_FULL:
      return StoreFault::DiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return StoreFault::Locked;
    default:
      return StoreFault::Other;
  }
}

// Writes through one read-write connection. Without one (the file could only be read at
// open, or a write found it read-only) every Commit first tries to open it again, so the
// pending writes land as soon as the cause is gone.
class SqliteStore final : public detail::BufferedStore {
 public:
  SqliteStore(DbHandle db, detail::TextMap rows, fs::path file, SqliteStoreOptions options)
      : BufferedStore(std::move(rows)), db_(std::move(db)), file_(std::move(file)), options_(std::move(options)) {}
  ~SqliteStore() override { CloseConnection(); }

 protected:
  Result<void> Commit(const detail::ChangeSet& changes) override {
    if (!db_) {
      OpenOutcome reopened = OpenAndValidate(file_, options_.busyTimeoutMs, options_.vfs);
      if (reopened.failure != OpenFailure::kNone) {
        commitFault = reopened.failure == OpenFailure::kFailed ? FaultOf(reopened.code) : StoreFault::Other;
        return Error{"store: cannot open " + file_.string() + " for writing: " + reopened.reason};
      }
      db_ = std::move(reopened.db);
    }
    sqlite3* db = db_.get();
    if (!upsert_ && Prepare(db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", upsert_) != SQLITE_OK)
      return Failed("prepare", sqlite3_errcode(db));
    if (!erase_ && Prepare(db, "DELETE FROM kv WHERE key = ?1", erase_) != SQLITE_OK)
      return Failed("prepare", sqlite3_errcode(db));

    int rc = Exec(db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return Failed("begin", rc);
    if (changes.eraseAll && (rc = Exec(db, "DELETE FROM kv")) != SQLITE_OK) return Abort("erase all", rc);
    for (auto& [key, value] : changes.writes) {
      sqlite3_stmt* s = value ? upsert_.get() : erase_.get();
      sqlite3_reset(s);
      sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (value) sqlite3_bind_text(s, 2, value->data(), static_cast<int>(value->size()), SQLITE_STATIC);
      rc = sqlite3_step(s);
      sqlite3_reset(s);
      sqlite3_clear_bindings(s);
      if (rc != SQLITE_DONE) return Abort("write", rc);
    }
    if ((rc = Exec(db, "COMMIT")) != SQLITE_OK) return Abort("commit", rc);
    return Ok();
  }

 private:
  Result<void> Failed(const char* what, int rc) {
    std::string msg = std::string("store: ") + what + ": " + ErrorText(db_.get(), rc);
    commitFault = FaultOf(rc);
    // A connection that found the file read-only stays so: open a fresh one next time.
    if (commitFault == StoreFault::ReadOnly || (rc & 0xff) == SQLITE_IOERR) CloseConnection();
    return Error{std::move(msg)};
  }
  Result<void> Abort(const char* what, int rc) {
    if (db_) Exec(db_.get(), "ROLLBACK");
    return Failed(what, rc);
  }
  void CloseConnection() {
    upsert_.reset();
    erase_.reset();
    db_.reset();
  }

  DbHandle db_;
  fs::path file_;
  SqliteStoreOptions options_;
  Statement upsert_;
  Statement erase_;
};

}  // namespace

Result<std::unique_ptr<KeyValueStore>> OpenSqliteStore(const fs::path& file, const SqliteStoreOptions& options) {
  const int busyMs = options.busyTimeoutMs;
  SqliteOpenReport ignored;
  SqliteOpenReport& report = options.report ? *options.report : ignored;
  report = {};
  std::error_code ec;
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), ec);
    if (ec) return Error{"store: cannot create " + file.parent_path().string() + ": " + ec.message()};
  }

  // A log without its database would be replayed onto the new empty file: keep it aside.
  bool hasMain = fs::exists(file, ec) && fs::file_size(file, ec) > 0 && !ec;
  if (!hasMain && fs::exists(WithSuffix(file, "-wal"), ec)) {
    auto aside = SetAside(file);
    if (!aside) return Error{"store: " + aside.error().message};
    Logf("store: %s-wal has no database; set aside as %s-wal", file.c_str(), aside->c_str());
  }

  std::string reason;
  OpenOutcome opened;
  if (const OpenFailure verdict = hasMain ? LooksDamaged(file, busyMs, options.vfs, reason) : OpenFailure::kNone;
      verdict != OpenFailure::kNone) {
    opened.failure = verdict;
  } else {
    opened = OpenAndValidate(file, busyMs, options.vfs);
    reason = opened.reason;
  }
  if (opened.failure == OpenFailure::kNewer) {
    report.isNewerVersion = true;
    Logf("store: %s was %s; left untouched", file.c_str(), reason.c_str());
    return Error{"store: " + file.string() + " was " + reason};
  }
  if (opened.failure == OpenFailure::kDamaged) {
    opened.db.reset();  // close before moving the files
    auto aside = SetAside(file);
    if (!aside) return Error{"store: " + aside.error().message};
    Logf("store: %s is not a readable store (%s); set aside as %s, starting empty", file.c_str(),
         reason.c_str(), aside->c_str());
    report.setAsideAs = *aside;
    opened = OpenAndValidate(file, busyMs, options.vfs);
  }
  if (opened.failure == OpenFailure::kFailed && hasMain) {
    // Readable but not writable now: play on with the saved values and retry the writes.
    OpenOutcome readable = ReadOnlyRows(file, busyMs, options.vfs);
    if (readable.failure == OpenFailure::kNone) {
      report.writeFault = FaultOf(opened.code);
      Logf("store: %s cannot be written (%s); its values are loaded and every save will retry", file.c_str(),
           opened.reason.c_str());
      return std::unique_ptr<KeyValueStore>(
          std::make_unique<SqliteStore>(DbHandle{}, std::move(readable.rows), file, options));
    }
    opened.reason += "; read-only: " + readable.reason;
  }
  if (opened.failure != OpenFailure::kNone)
    return Error{"store: cannot open " + file.string() + ": " + opened.reason};
  return std::unique_ptr<KeyValueStore>(
      std::make_unique<SqliteStore>(std::move(opened.db), std::move(opened.rows), file, options));
}

}  // namespace ls::engine
