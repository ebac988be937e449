/*
 * Commit always succeeds, so a Flush just folds the pending writes into the in-memory map.
 */
#include "engine/store/buffered_store.h"

namespace ls::engine {
namespace {

class MemoryStore final : public detail::BufferedStore {
 protected:
  Result<void> Commit(const detail::ChangeSet&) override { return Ok(); }
};

}  // namespace

std::unique_ptr<KeyValueStore> CreateMemoryStore() { return std::make_unique<MemoryStore>(); }

}  // namespace ls::engine
