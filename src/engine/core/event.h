#pragma once
// Multicast events. A screen subscribes when created and unsubscribes when destroyed;
// handlers may unsubscribe (themselves or others) while the event is being raised.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace ls::engine {

using SubscriptionId = uint64_t;

template <typename... Args>
class Event {
 public:
  SubscriptionId Subscribe(std::function<void(Args...)> handler) {
    SubscriptionId id = ++lastId_;
    handlers_.push_back({id, std::move(handler)});
    return id;
  }
  void Unsubscribe(SubscriptionId id) {
    for (auto& h : handlers_)
      if (h.id == id) h.id = 0;
    if (raising_ == 0) Compact();
  }
  void Raise(Args... args) {
    ++raising_;
    // Index loop: handlers added while raising run from the next raise on.
    const size_t n = handlers_.size();
    for (size_t i = 0; i < n; ++i)
      if (handlers_[i].id != 0) handlers_[i].fn(args...);
    if (--raising_ == 0) Compact();
  }
  void Clear() {
    for (auto& h : handlers_) h.id = 0;
    if (raising_ == 0) Compact();
  }
  size_t SubscriberCount() const {
    size_t n = 0;
    for (auto& h : handlers_) n += h.id != 0;
    return n;
  }

 private:
  struct Handler {
    SubscriptionId id;
    std::function<void(Args...)> fn;
  };
  void Compact() { std::erase_if(handlers_, [](const Handler& h) { return h.id == 0; }); }
  std::vector<Handler> handlers_;
  SubscriptionId lastId_ = 0;
  int raising_ = 0;
};

}  // namespace ls::engine
