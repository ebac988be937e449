#pragma once
// Profile backup as JSON: one member per logical entry (the key table's field name with
// its family suffix: "totalCash", "motorIsOwned7", "motorSelectedColorThumbPosition72" for
// bike 7's z, "mission_1_4", "missionsEverSaved0", "gloveIsOwned3",
// "isConsumablePurchaseRestoredcash1x"), values typed: booleans, integers, numbers,
// the language name as a string, dates as UTC ISO-8601 strings. Both work on a store alone;
// nothing of the game needs to run.
#include <filesystem>
#include <string_view>

#include "engine/core/result.h"
#include "engine/store/key_value_store.h"

namespace ls {

// Writes every entry the loader would accept; damaged or absent entries are left out.
// The file is written beside the target and renamed over it.
Result<void> ExportProfile(const engine::KeyValueStore& store, const std::filesystem::path& jsonPath);

// Replace: the backup becomes the whole profile (entries it does not hold go back to their
// defaults). Merge: its members are written over the profile, the rest stays.
enum class ImportMode { Replace, Merge };

// Checks every member (known name, given once, type, the range the loader accepts) and only
// then writes them all and flushes once, as one checkpoint. A file that fails changes
// nothing and the error names the first bad member.
Result<void> ImportProfile(engine::KeyValueStore& store, const std::filesystem::path& jsonPath,
                           ImportMode mode = ImportMode::Replace);
// The same over the file's text.
Result<void> ImportProfileText(engine::KeyValueStore& store, std::string_view json,
                               ImportMode mode = ImportMode::Replace);

}  // namespace ls
