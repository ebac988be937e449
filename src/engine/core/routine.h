#pragma once
// Routines: C++20 coroutines started by a component and owned by it. They run on the
// main thread and resume at fixed points of the frame:
//   co_await WaitSeconds(s)       game time (stops while paused)
//   co_await WaitRealSeconds(s)   real time (runs on while paused)
//   co_await NextFrame()          after the next Update pass
//   co_await NextPhysicsStep()    after the next physics step
//   co_await WaitUntil(pred)      checked after each Update pass
//   co_await OtherRoutine()       runs another routine to its end
// Destroying or deactivating the owner stops its routines.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "engine/core/frame_pool.h"

namespace ls::engine {

class Component;
class RoutineScheduler;

struct RoutineId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: none
  explicit operator bool() const { return generation != 0; }
  bool operator==(const RoutineId&) const = default;
};

enum class WaitKind : int32_t { None, GameTime, RealTime, Frame, PhysicsStep, Until };

class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    uint32_t record = 0;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        if (auto c = h.promise().continuation) return c;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    // No exception crosses a hook: a throwing routine just ends.
    void unhandled_exception() noexcept {}

    static void* operator new(std::size_t size) { return PoolAllocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { PoolFree(p, size); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

  // Awaiting a routine runs it inside the caller's record.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  template <typename P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> caller) noexcept {
    h_.promise().scheduler = caller.promise().scheduler;
    h_.promise().record = caller.promise().record;
    h_.promise().continuation = caller;
    return h_;
  }
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

class RoutineScheduler {
 public:
  // The free list can hold every record, so freeing one never allocates.
  RoutineScheduler() {
    records_.reserve(256);
    free_.reserve(256);
  }
  ~RoutineScheduler() { StopAll(); }

  // Runs the routine to its first wait; returns its id, or none if it already ended.
  RoutineId Start(Component* owner, Routine routine);
  void Stop(RoutineId id);
  void StopAllOf(const Component* owner);
  void StopAll();
  bool IsRunning(RoutineId id) const;
  int RunningCount() const;

  // Resume points, called by the engine.
  void ResumePhysicsStepWaiters();
  void ResumeFrameWaiters(double gameTime, double realTime);

  // Used by the awaiters.
  void SetWait(uint32_t record, std::coroutine_handle<> h, WaitKind kind, double until,
               bool (*pred)(void*) = nullptr, void* predCtx = nullptr);
  double gameTime() const { return gameTime_; }
  double realTime() const { return realTime_; }
  void SetTimes(double gameTime, double realTime) {
    gameTime_ = gameTime;
    realTime_ = realTime;
  }
  // A wait set during frame F (or step S) resumes in a later frame (or step) at the
  // earliest, so "next frame" is never the current one.
  void BeginFrame() { ++frame_; }
  void BeginStep() { ++step_; }

 private:
  struct Record {
    Component* owner = nullptr;
    Routine::Handle top;
    std::coroutine_handle<> current;
    WaitKind kind = WaitKind::None;
    double until = 0;
    uint64_t stamp = 0;
    bool (*pred)(void*) = nullptr;
    void* predCtx = nullptr;
    uint32_t generation = 1;
    bool alive = false;
    bool running = false;  // inside resume: stop is deferred
    bool stopRequested = false;
  };
  void Resume(uint32_t index);
  void Free(uint32_t index);
  void ResumeWhere(WaitKind kind, double gameTime, double realTime);

  std::vector<Record> records_;
  std::vector<uint32_t> free_;
  double gameTime_ = 0;
  double realTime_ = 0;
  uint64_t frame_ = 0;
  uint64_t step_ = 0;
};

namespace detail {
template <WaitKind Kind>
struct TimedAwaiter {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    const double now = Kind == WaitKind::GameTime ? p.scheduler->gameTime() : p.scheduler->realTime();
    p.scheduler->SetWait(p.record, h, Kind, now + seconds);
  }
  void await_resume() const noexcept {}
};
template <WaitKind Kind>
struct StepAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().scheduler->SetWait(h.promise().record, h, Kind, 0);
  }
  void await_resume() const noexcept {}
};
template <typename F>
struct UntilAwaiter {
  F pred;
  static bool Call(void* ctx) { return static_cast<bool>((*static_cast<F*>(ctx))()); }
  bool await_ready() { return static_cast<bool>(pred()); }
  void await_suspend(Routine::Handle h) {
    h.promise().scheduler->SetWait(h.promise().record, h, WaitKind::Until, 0, &Call, &pred);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::TimedAwaiter<WaitKind::GameTime> WaitSeconds(double s) { return {s}; }
inline detail::TimedAwaiter<WaitKind::RealTime> WaitRealSeconds(double s) { return {s}; }
inline detail::StepAwaiter<WaitKind::Frame> NextFrame() { return {}; }
inline detail::StepAwaiter<WaitKind::PhysicsStep> NextPhysicsStep() { return {}; }
template <typename F>
detail::UntilAwaiter<F> WaitUntil(F pred) {
  return {std::move(pred)};
}

}  // namespace ls::engine
