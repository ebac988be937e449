#pragma once
// What the player must be told about their profile, beyond the log: how it was opened
// (fresh after a damaged file was set aside, or left alone because a newer game wrote
// it), whether the last checkpoint reached the disk, and how many entries could not be
// read back. The menu and the results screen show NoticeText; the checkpoint that
// succeeds clears the save problem.
#include <cstdint>
#include <string>

#include "engine/core/result.h"
#include "engine/store/key_value_store.h"

namespace ls {

enum class ProfileOpenNotice : int32_t { None, DamagedSetAside, NewerVersion, CannotOpen };

struct SaveStatus {
  // --- set once when the store is opened
  static inline ProfileOpenNotice openNotice = ProfileOpenNotice::None;
  static inline std::string asidePath;  // where the damaged file was kept
  // The open notice has been shown to the player (once per run).
  static inline bool isOpenNoticeShown = false;

  // --- the last checkpoint
  static inline engine::StoreFault lastFault = engine::StoreFault::None;
  static inline int32_t failedCheckpoints = 0;  // in a row

  // --- loading
  static inline int32_t unreadableEntries = 0;

  static void ResetToDefaults();
  // What opening the profile found; `opened` false means the game plays without saving.
  static void RecordOpen(const engine::SqliteOpenReport& report, bool opened);
  // Called by every checkpoint with the store's verdict.
  static void RecordCheckpoint(const Result<void>& result, engine::StoreFault fault);
  static bool LastSaveFailed() { return lastFault != engine::StoreFault::None; }
  // An entry that exists but cannot be read back (garbled, copies disagreeing, not a value
  // of its kind or out of its range): logged with its key and counted.
  static void RecordUnreadableEntry(std::string_view field, std::string_view storageKey);

  // The player's texts, in the language in force; empty when there is nothing to say.
  static std::string OpenNoticeText();
  static std::string SaveProblemText();
};

}  // namespace ls
