#pragma once
// A persistent key-value store of texts. Writes are kept in memory until Flush, which
// commits them all at once: a crash leaves the last flushed state whole. Reads see the
// pending writes; the whole committed map is read once at open, so reads never touch disk.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine_system.h"
#include "engine/core/result.h"

namespace ls::engine {

// Why the last Flush did not reach the disk. The pending writes stay either way, so a
// later Flush can still land them once the cause is gone.
enum class StoreFault : int32_t { None, ReadOnly, DiskFull, Locked, Other };

class KeyValueStore : public EngineSystem {
 public:
  virtual void Set(std::string_view key, std::string_view value) = 0;
  virtual std::optional<std::string> Get(std::string_view key) const = 0;
  virtual bool Has(std::string_view key) const = 0;
  virtual void Erase(std::string_view key) = 0;
  // Drops every key (committed at the next Flush).
  virtual void EraseAll() = 0;
  // Commits every write since the last flush in one transaction.
  virtual Result<void> Flush() = 0;
  // The fault of the last Flush (None after one that succeeded).
  virtual StoreFault lastFault() const { return StoreFault::None; }
};

// Keeps everything in memory; Flush only marks the state as committed. For tests.
std::unique_ptr<KeyValueStore> CreateMemoryStore();

// Opens (or creates, with its folders) the SQLite profile at `file`. A file that is not a
// readable store (fails the integrity check, or is not our schema) is renamed aside to
// "<file>.corrupt-<UTC timestamp>" with its -wal log beside it, one log line says so, and
// a fresh store is created in its place. A store written by a newer version of the game
// is left exactly as it is and the open fails. A store that can be read but not written
// (read-only file or folder, locked by another process) opens with its saved values and
// retries the write at every Flush, keeping the pending writes until one lands. Fails
// when nothing can be read at all; the file is then left as it is.
struct SqliteOpenReport {
  std::filesystem::path setAsideAs;  // non-empty when a damaged file was set aside
  bool isNewerVersion = false;       // the open failed: a newer game wrote it
  StoreFault writeFault = StoreFault::None;  // opened, but cannot write yet
};
struct SqliteStoreOptions {
  // How long opening or a Flush waits for a lock held by another process.
  int busyTimeoutMs = 2000;
  // A registered SQLite VFS to open the file through (tests inject faults); empty: default.
  std::string vfs = {};
  SqliteOpenReport* report = nullptr;
};
Result<std::unique_ptr<KeyValueStore>> OpenSqliteStore(const std::filesystem::path& file,
                                                       const SqliteStoreOptions& options = {});

// $XDG_DATA_HOME/lanesplit/profile.db (an absolute XDG_DATA_HOME only), else
// $HOME/.local/share/lanesplit/profile.db, else lanesplit/profile.db in the current folder.
std::filesystem::path DefaultProfilePath();

}  // namespace ls::engine
