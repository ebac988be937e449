/*
 * Holds the outcome of opening the profile and of the latest checkpoint, and turns each into a
 * text for the player. RecordOpen writes the opening state; after it, RecordCheckpoint replaces
 * the save fault and counts failures in a row. The state is static and shared, and the two text
 * functions just read it, looking the words up anew on each call.
 */
#include "persistence/save_status.h"

#include "engine/core/log.h"
#include "localization/language_helper.h"

namespace ls {

void SaveStatus::ResetToDefaults() {
  openNotice = ProfileOpenNotice::None;
  asidePath.clear();
  isOpenNoticeShown = false;
  lastFault = engine::StoreFault::None;
  failedCheckpoints = 0;
  unreadableEntries = 0;
}

// A newer version is tested first, so it is reported even when the open failed; a set-aside file
// gets its notice only when the open succeeded.
void SaveStatus::RecordOpen(const engine::SqliteOpenReport& report, bool opened) {
  asidePath = report.setAsideAs.string();
  if (report.isNewerVersion)
    openNotice = ProfileOpenNotice::NewerVersion;
  else if (!opened)
    openNotice = ProfileOpenNotice::CannotOpen;
  else if (!report.setAsideAs.empty())
    openNotice = ProfileOpenNotice::DamagedSetAside;
  else
    openNotice = ProfileOpenNotice::None;
  // A write fault met while opening already counts as a save problem, before a checkpoint has run,
  // though the failure count starts at 0.
  lastFault = report.writeFault;
  failedCheckpoints = 0;
}

void SaveStatus::RecordCheckpoint(const Result<void>& result, engine::StoreFault fault) {
  if (result) {
    if (failedCheckpoints > 0) Logf("save: checkpoint saved after %d failed", static_cast<int>(failedCheckpoints));
    lastFault = engine::StoreFault::None;
    failedCheckpoints = 0;
    return;
  }
  // A failed result that names no fault becomes Other; stored as None it would make LastSaveFailed
  // return false.
  lastFault = fault == engine::StoreFault::None ? engine::StoreFault::Other : fault;
  ++failedCheckpoints;
}

void SaveStatus::RecordUnreadableEntry(std::string_view field, std::string_view storageKey) {
  ++unreadableEntries;
  Logf("save: entry %.*s (key %.*s) cannot be read back; using its default", static_cast<int>(field.size()),
       field.data(), static_cast<int>(storageKey.size()), storageKey.data());
}

std::string SaveStatus::OpenNoticeText() {
  switch (openNotice) {
    case ProfileOpenNotice::DamagedSetAside: {
      std::string text = LanguageHelper::GetTextFromKey("ProfileDamagedNotice");
      const std::string placeholder = "%1";
      // The search resumes behind the inserted path, so a path that itself contains "%1" is not
      // expanded again and the loop ends.
      for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + asidePath.size()))
        text.replace(at, placeholder.size(), asidePath);
      return text;
    }
    case ProfileOpenNotice::NewerVersion:
      return LanguageHelper::GetTextFromKey("ProfileNewerNotice");
    case ProfileOpenNotice::CannotOpen:
      return LanguageHelper::GetTextFromKey("ProfileCannotOpenNotice");
    case ProfileOpenNotice::None:
      break;
  }
  return {};
}

std::string SaveStatus::SaveProblemText() {
  switch (lastFault) {
    case engine::StoreFault::ReadOnly:
      return LanguageHelper::GetTextFromKey("SaveFailedReadOnly");
    case engine::StoreFault::DiskFull:
      return LanguageHelper::GetTextFromKey("SaveFailedDiskFull");
    case engine::StoreFault::Locked:
      return LanguageHelper::GetTextFromKey("SaveFailedLocked");
    case engine::StoreFault::Other:
      return LanguageHelper::GetTextFromKey("SaveFailedOther");
    case engine::StoreFault::None:
      break;
  }
  return {};
}

}  // namespace ls
