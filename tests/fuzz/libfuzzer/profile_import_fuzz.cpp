// libFuzzer: a backup file as anyone may hand it to --import-profile. The import must never
// crash; a refused file must leave the profile exactly as it was, and an accepted one must
// read back under every rule the loader applies.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/store/key_value_store.h"
#include "persistence/profile_backup.h"
#include "persistence/save_helper.h"

using namespace ls;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // The first byte picks the mode, so both paths are explored.
  const ImportMode mode = size > 0 && (data[0] & 1) ? ImportMode::Merge : ImportMode::Replace;
  auto store = engine::CreateMemoryStore();
  SaveHelper::SaveInt(*store, "bvbbfgt46c", 1234);  // the cash entry
  if (!store->Flush()) __builtin_trap();
  auto result = ImportProfileText(*store, input.substr(size > 0 ? 1 : 0), mode);
  if (!result) {
    if (SaveHelper::LoadInt(*store, "bvbbfgt46c", -1) != 1234) __builtin_trap();
    return 0;
  }
  const int32_t cash = SaveHelper::LoadInt(*store, "bvbbfgt46c", 0);
  if (cash < 0) __builtin_trap();  // the rules hold cash to 0 and up
  return 0;
}
