#pragma once
// The write buffer both stores share: reads answer from the pending writes first, then
// from the committed map; Flush hands the whole change set to Commit in one piece and
// folds it into the committed map only when Commit succeeds.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/key_value_store.h"

namespace ls::engine::detail {

using TextMap = std::map<std::string, std::string, std::less<>>;
// nullopt marks an erase.
using PendingMap = std::map<std::string, std::optional<std::string>, std::less<>>;

struct ChangeSet {
  bool eraseAll = false;  // applied before `writes`
  const PendingMap& writes;
};

class BufferedStore : public KeyValueStore {
 public:
  void Set(std::string_view key, std::string_view value) override;
  std::optional<std::string> Get(std::string_view key) const override;
  bool Has(std::string_view key) const override;
  void Erase(std::string_view key) override;
  void EraseAll() override;
  Result<void> Flush() override;
  StoreFault lastFault() const override { return fault_; }

 protected:
  explicit BufferedStore(TextMap committed = {}) : committed_(std::move(committed)) {}
  // Makes the change set durable; on failure the pending writes stay for a later Flush.
  // Sets `commitFault` to say why when it fails (Other when it does not).
  virtual Result<void> Commit(const ChangeSet& changes) = 0;
  StoreFault commitFault = StoreFault::Other;

 private:
  // The pending entry for `key`, or nullptr when the committed state answers.
  const std::optional<std::string>* Pending(std::string_view key) const;

  TextMap committed_;
  PendingMap pending_;
  bool pendingEraseAll_ = false;
  StoreFault fault_ = StoreFault::None;
};

}  // namespace ls::engine::detail
