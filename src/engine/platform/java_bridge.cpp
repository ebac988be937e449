#include "engine/platform/java_bridge.h"

namespace ls::engine {

void JavaBridge::PostResult(std::shared_ptr<JavaCallback> callback, int32_t state) {
  if (!callback) return;
  std::lock_guard lock(mutex_);
  queue_.push_back({std::move(callback), state});
}

void JavaBridge::DeliverResults() {
  std::vector<Pending> batch;
  {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return;
    batch.swap(queue_);
  }
  // Outside the lock: a callback may call the bridge again (its answers wait a frame).
  for (Pending& p : batch) p.callback->onResult(p.state);
}

size_t JavaBridge::queuedResults() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

}  // namespace ls::engine
