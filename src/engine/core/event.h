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
  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  // A handler may destroy the event's owner (a button whose click loads another scene):
  // the raises in progress then stop without touching it again.
  ~Event() {
    for (RaiseFrame* f = raisingFrames_; f; f = f->outer) f->destroyed = true;
  }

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
    RaiseFrame frame{false, raisingFrames_};
    raisingFrames_ = &frame;
    ++raising_;
    // Index loop: handlers added while raising run from the next raise on.
    const size_t n = handlers_.size();
    for (size_t i = 0; i < n; ++i) {
      if (handlers_[i].id != 0) handlers_[i].fn(args...);
      if (frame.destroyed) return;
    }
    raisingFrames_ = frame.outer;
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
  struct RaiseFrame {
    bool destroyed;
    RaiseFrame* outer;
  };
  std::vector<Handler> handlers_;
  RaiseFrame* raisingFrames_ = nullptr;
  SubscriptionId lastId_ = 0;
  int raising_ = 0;
};

}  // namespace ls::engine
