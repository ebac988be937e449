/*
 * Keeps each started coroutine in a reusable record and drives it from one wait to the next. Start
 * runs a routine at once; when it waits, the awaiter calls SetWait to store what to resume and
 * when, and ResumeWhere later picks the records whose wait is over. Resume runs the routine on,
 * and Free destroys it when it ends or is stopped. A stop requested while the routine is running
 * is held until it suspends.
 */
#include "engine/core/routine.h"

namespace ls::engine {

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(records_.size());
    records_.emplace_back();
    if (free_.capacity() < records_.capacity()) free_.reserve(records_.capacity());
  }
  Record& r = records_[index];
  r.owner = owner;
  r.top = h;
  r.current = h;
  r.kind = WaitKind::None;
  r.alive = true;
  r.stopRequested = false;
  h.promise().scheduler = this;
  h.promise().record = index;
  // Taken before Resume, since a routine that ends at once frees its record and bumps the
  // generation; the old id then fails IsRunning and the caller gets none.
  const RoutineId id{index, r.generation};
  Resume(index);
  return IsRunning(id) ? id : RoutineId{};
}

void RoutineScheduler::SetWait(uint32_t record, std::coroutine_handle<> h, WaitKind kind, double until,
                               bool (*pred)(void*), void* predCtx) {
  Record& r = records_[record];
  // The handle may belong to an awaited child, so the innermost waiting frame is resumed, while
  // top still owns the whole chain.
  r.current = h;
  r.kind = kind;
  r.until = until;
  r.pred = pred;
  r.predCtx = predCtx;
  r.stamp = kind == WaitKind::PhysicsStep ? step_ : frame_;
}

void RoutineScheduler::Resume(uint32_t index) {
  {
    Record& r = records_[index];
    r.kind = WaitKind::None;
    r.running = true;
    std::coroutine_handle<> h = r.current;
    h.resume();
  }
  // The vector may have grown while the routine ran.
  Record& r = records_[index];
  r.running = false;
  if (r.top.done() || r.stopRequested) Free(index);
}

void RoutineScheduler::Free(uint32_t index) {
  Record& r = records_[index];
  if (!r.alive) return;
  Routine::Handle top = r.top;
  // The record is cleared and back on the free list before the frame is destroyed, because
  // destructors of the routine's locals may call the scheduler again.
  r.alive = false;
  r.owner = nullptr;
  r.top = {};
  r.current = {};
  r.kind = WaitKind::None;
  ++r.generation;
  // Skips 0 on wraparound, as 0 marks an empty id.
  if (r.generation == 0) r.generation = 1;
  free_.push_back(index);
  // Destroying the top frame destroys the awaited child routines it holds.
  if (top) top.destroy();
}

void RoutineScheduler::Stop(RoutineId id) {
  if (!IsRunning(id)) return;
  Record& r = records_[id.index];
  if (r.running)
    r.stopRequested = true;
  else
    Free(id.index);
}

void RoutineScheduler::StopAllOf(const Component* owner) {
  for (uint32_t i = 0; i < records_.size(); ++i) {
    Record& r = records_[i];
    if (!r.alive || r.owner != owner) continue;
    if (r.running)
      r.stopRequested = true;
    else
      Free(i);
  }
}

void RoutineScheduler::StopAll() {
  for (uint32_t i = 0; i < records_.size(); ++i)
    if (records_[i].alive) {
      if (records_[i].running)
        records_[i].stopRequested = true;
      else
        Free(i);
    }
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  if (!id || id.index >= records_.size()) return false;
  const Record& r = records_[id.index];
  return r.alive && r.generation == id.generation && !r.stopRequested;
}

int RoutineScheduler::RunningCount() const {
  int n = 0;
  for (const Record& r : records_) n += r.alive && !r.stopRequested;
  return n;
}

void RoutineScheduler::ResumeWhere(WaitKind kind, double gameTime, double realTime) {
  // Only the records that exist now: routines started while resuming wait their turn.
  const uint32_t n = static_cast<uint32_t>(records_.size());
  for (uint32_t i = 0; i < n; ++i) {
    Record& r = records_[i];
    if (!r.alive || r.running || r.stopRequested) continue;
    // A wait set in frame 7 has stamp 7 and is passed over until frame_ reaches 8; physics waits
    // compare against step_ instead.
    const bool later = (r.kind == WaitKind::PhysicsStep ? step_ : frame_) > r.stamp;
    if (!later) continue;
    bool ready = false;
    switch (r.kind) {
      case WaitKind::PhysicsStep: ready = kind == WaitKind::PhysicsStep; break;
      case WaitKind::Frame: ready = kind == WaitKind::Frame; break;
      // WaitSeconds(0.5) set at game time 10 stores 10.5, so it resumes on the first frame pass at
      // or after that.
      case WaitKind::GameTime: ready = kind == WaitKind::Frame && gameTime >= r.until; break;
      case WaitKind::RealTime: ready = kind == WaitKind::Frame && realTime >= r.until; break;
      case WaitKind::Until: ready = kind == WaitKind::Frame && r.pred(r.predCtx); break;
      case WaitKind::None: break;
    }
    if (ready) Resume(i);
  }
}

void RoutineScheduler::ResumePhysicsStepWaiters() { ResumeWhere(WaitKind::PhysicsStep, gameTime_, realTime_); }

void RoutineScheduler::ResumeFrameWaiters(double gameTime, double realTime) {
  SetTimes(gameTime, realTime);
  ResumeWhere(WaitKind::Frame, gameTime, realTime);
}

}  // namespace ls::engine
