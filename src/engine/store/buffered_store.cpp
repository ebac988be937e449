/*
 * Keeps at most one pending entry per key, so the last Set or Erase before a Flush wins.
 */
#include "engine/store/buffered_store.h"

namespace ls::engine::detail {

void BufferedStore::Set(std::string_view key, std::string_view value) {
  auto it = pending_.find(key);
  if (it == pending_.end())
    pending_.emplace(std::string(key), std::string(value));
  else
    it->second = std::string(value);
}

const std::optional<std::string>* BufferedStore::Pending(std::string_view key) const {
  auto it = pending_.find(key);
  return it == pending_.end() ? nullptr : &it->second;
}

std::optional<std::string> BufferedStore::Get(std::string_view key) const {
  if (auto* p = Pending(key)) return *p;
  // Checked after the pending entries, so a Set made after EraseAll is still seen while older
  // committed values are hidden.
  if (pendingEraseAll_) return std::nullopt;
  auto it = committed_.find(key);
  if (it == committed_.end()) return std::nullopt;
  return it->second;
}

bool BufferedStore::Has(std::string_view key) const {
  if (auto* p = Pending(key)) return p->has_value();
  return !pendingEraseAll_ && committed_.find(key) != committed_.end();
}

void BufferedStore::Erase(std::string_view key) {
  auto it = pending_.find(key);
  // The erase is recorded even for a key with no committed value; folding it in later is then a
  // no-op.
  if (it == pending_.end())
    pending_.emplace(std::string(key), std::nullopt);
  else
    it->second.reset();
}

void BufferedStore::EraseAll() {
  // Commit applies the erase before the writes, so earlier writes left here would survive it.
  pending_.clear();
  pendingEraseAll_ = true;
}

Result<void> BufferedStore::Flush() {
  if (!pendingEraseAll_ && pending_.empty()) {
    fault_ = StoreFault::None;
    return Ok();
  }
  // Reset each time so that a reason from an earlier failure can't be reported for this one.
  commitFault = StoreFault::Other;
  if (auto r = Commit(ChangeSet{pendingEraseAll_, pending_}); !r) {
    fault_ = commitFault == StoreFault::None ? StoreFault::Other : commitFault;
    return r;
  }
  fault_ = StoreFault::None;
  // Same order as in the change set: erase first, then the writes.
  if (pendingEraseAll_) committed_.clear();
  for (auto& [key, value] : pending_) {
    if (value)
      committed_.insert_or_assign(key, std::move(*value));
    else if (auto it = committed_.find(key); it != committed_.end())
      committed_.erase(it);
  }
  pending_.clear();
  pendingEraseAll_ = false;
  return Ok();
}

}  // namespace ls::engine::detail
