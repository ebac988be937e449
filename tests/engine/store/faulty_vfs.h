#pragma once
// A file layer over SQLite's default one that can make the profile behave like a file on
// a full disk (every write fails with SQLITE_FULL) or a write-protected file (the database
// opens read-only, and writes through a connection opened before fail), the way the
// system itself does.
// Tests open a store with SqliteStoreOptions{.vfs = FaultyVfs::kName} and flip the flags.
#include <sqlite3.h>

#include <cstring>

namespace ls::engine::test {

struct FaultyVfs {
  static constexpr const char* kName = "ls-faulty";
  static inline bool diskFull = false;
  static inline bool readOnly = false;

  static void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
    static sqlite3_vfs vfs = *base;
    vfs.zName = kName;
    vfs.pAppData = base;
    vfs.szOsFile = static_cast<int>(sizeof(File)) + base->szOsFile;
    vfs.xOpen = &Open;
    vfs.pNext = nullptr;
    sqlite3_vfs_register(&vfs, 0);
  }

 private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
  };
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
  static const sqlite3_io_methods* M(sqlite3_file* f) { return Real(f)->pMethods; }

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
    auto* f = reinterpret_cast<File*>(file);
    f->base.pMethods = nullptr;
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    if (readOnly && (flags & SQLITE_OPEN_READWRITE)) {
      if (flags & SQLITE_OPEN_MAIN_DB)
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
      else if (!(flags & SQLITE_OPEN_WAL))
        return SQLITE_CANTOPEN;  // the log beside a write-protected file opens, but takes no writes
    }
    const int rc = base->xOpen(base, name, f->real, flags, outFlags);
    if (rc != SQLITE_OK || !f->real->pMethods) return rc;
    static const sqlite3_io_methods methods = MakeMethods();
    f->base.pMethods = &methods;
    return SQLITE_OK;
  }

  static sqlite3_io_methods MakeMethods() {
    sqlite3_io_methods m{};
    m.iVersion = 3;
    m.xClose = [](sqlite3_file* f) { return M(f)->xClose(Real(f)); };
    m.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return M(f)->xRead(Real(f), p, n, o); };
    m.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
      if (diskFull) return SQLITE_FULL;
      // A file that turned read-only under an open connection fails its writes.
      if (readOnly) return SQLITE_IOERR_WRITE;
      return M(f)->xWrite(Real(f), p, n, o);
    };
    m.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) { return M(f)->xTruncate(Real(f), s); };
    m.xSync = [](sqlite3_file* f, int fl) { return M(f)->xSync(Real(f), fl); };
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return M(f)->xFileSize(Real(f), s); };
    m.xLock = [](sqlite3_file* f, int l) { return M(f)->xLock(Real(f), l); };
    m.xUnlock = [](sqlite3_file* f, int l) { return M(f)->xUnlock(Real(f), l); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* r) { return M(f)->xCheckReservedLock(Real(f), r); };
    m.xFileControl = [](sqlite3_file* f, int op, void* a) { return M(f)->xFileControl(Real(f), op, a); };
    m.xSectorSize = [](sqlite3_file* f) { return M(f)->xSectorSize(Real(f)); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) { return M(f)->xDeviceCharacteristics(Real(f)); };
    m.xShmMap = [](sqlite3_file* f, int r, int sz, int ext, void volatile** p) {
      return M(f)->xShmMap(Real(f), r, sz, ext, p);
    };
    m.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return M(f)->xShmLock(Real(f), o, n, fl); };
    m.xShmBarrier = [](sqlite3_file* f) { M(f)->xShmBarrier(Real(f)); };
    m.xShmUnmap = [](sqlite3_file* f, int d) { return M(f)->xShmUnmap(Real(f), d); };
    m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return M(f)->xFetch(Real(f), o, n, p); };
    m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return M(f)->xUnfetch(Real(f), o, p); };
    return m;
  }
};

}  // namespace ls::engine::test
