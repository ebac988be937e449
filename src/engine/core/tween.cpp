/*
 * Runs tweens in a pool of slots that ids name by index and generation. The starting methods fill
 * a slot and hand it to Add; Update then counts down the delay, records the start value, advances
 * time, and lets Apply send the eased result to a callback or a transform. A finished tween is
 * freed before its completion callback runs, while a killed one ends without that callback. Vector
 * growth inside a callback can move slots, so the reference is fetched again afterwards.
 */
#include "engine/core/tween.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace ls::engine {

TweenId TweenManager::Add(Slot slot) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
    if (free_.capacity() < slots_.capacity()) free_.reserve(slots_.capacity());
  }
  // The move below overwrites the whole slot, so the pool's generation is copied in first;
  // otherwise ids of an earlier tween could match the new one.
  slot.generation = slots_[index].generation;
  slot.alive = true;
  slots_[index] = std::move(slot);
  return {index, slots_[index].generation};
}

TweenId TweenManager::Value(float from, float to, float duration, std::function<void(float)> onUpdate,
                            std::function<void()> onComplete, TweenOptions options, GameObject* owner) {
  Slot s;
  s.target = TweenTarget::Value;
  s.from = from;
  s.to = to;
  s.duration = duration;
  s.options = options;
  s.owner = owner;
  s.onUpdate = std::move(onUpdate);
  s.onComplete = std::move(onComplete);
  return Add(std::move(s));
}


TweenId TweenManager::MoveLocal(Transform& t, glm::vec3 to, float d, TweenOptions o, std::function<void()> c) {
  Slot s;
  s.target = TweenTarget::LocalPosition;
  s.transform = &t;
  // The owner is what KillAllOf matches, so tweens of a transform can be ended through its object.
  s.owner = &t.gameObject();
  s.toV = to;
  s.duration = d;
  s.options = o;
  s.onComplete = std::move(c);
  return Add(std::move(s));
}

TweenId TweenManager::Move(Transform& t, glm::vec3 to, float d, TweenOptions o, std::function<void()> c) {
  Slot s;
  s.target = TweenTarget::Position;
  s.transform = &t;
  s.owner = &t.gameObject();
  s.toV = to;
  s.duration = d;
  s.options = o;
  s.onComplete = std::move(c);
  return Add(std::move(s));
}

TweenId TweenManager::ScaleTo(Transform& t, glm::vec3 to, float d, TweenOptions o, std::function<void()> c) {
  Slot s;
  s.target = TweenTarget::LocalScale;
  s.transform = &t;
  s.owner = &t.gameObject();
  s.toV = to;
  s.duration = d;
  s.options = o;
  s.onComplete = std::move(c);
  return Add(std::move(s));
}

TweenId TweenManager::RotateLocalTo(Transform& t, glm::quat to, float d, TweenOptions o, std::function<void()> c) {
  Slot s;
  s.target = TweenTarget::LocalRotation;
  s.transform = &t;
  s.owner = &t.gameObject();
  s.toQ = to;
  s.duration = d;
  s.options = o;
  s.onComplete = std::move(c);
  return Add(std::move(s));
}

void TweenManager::Free(uint32_t index) {
  Slot& s = slots_[index];
  if (!s.alive) return;
  s.alive = false;
  s.onUpdate = nullptr;
  s.onComplete = nullptr;
  s.transform = nullptr;
  s.owner = nullptr;
  if (++s.generation == 0) s.generation = 1;
  free_.push_back(index);
}

void TweenManager::Kill(TweenId id) {
  if (IsRunning(id)) Free(id.index);
}

void TweenManager::KillAllOf(const GameObject* owner) {
  if (!owner) return;
  for (uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].alive && slots_[i].owner == owner) Free(i);
}

void TweenManager::KillAll() {
  for (uint32_t i = 0; i < slots_.size(); ++i) Free(i);
}

bool TweenManager::IsRunning(TweenId id) const {
  return id && id.index < slots_.size() && slots_[id.index].alive && slots_[id.index].generation == id.generation;
}

int TweenManager::RunningCount() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.alive; }));
}

void TweenManager::Apply(Slot& s, float t) {
  const float e = Evaluate(s.options.ease, t);
  switch (s.target) {
    case TweenTarget::Value:
      if (s.onUpdate) s.onUpdate(s.from + (s.to - s.from) * e);
      break;
    case TweenTarget::LocalPosition: s.transform->localPosition = s.fromV + (s.toV - s.fromV) * e; break;
    case TweenTarget::Position: s.transform->SetPosition(s.fromV + (s.toV - s.fromV) * e); break;
    case TweenTarget::LocalScale: s.transform->localScale = s.fromV + (s.toV - s.fromV) * e; break;
    case TweenTarget::LocalRotation: s.transform->localRotation = glm::slerp(s.fromQ, s.toQ, e); break;
  }
}

void TweenManager::Update(float gameDelta, float realDelta) {
  // Index loop: callbacks may start or kill tweens.
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i].alive) continue;
    const float dt = slots_[i].options.realTime ? realDelta : gameDelta;
    Slot& s = slots_[i];
    if (s.options.delaySeconds > 0) {
      s.options.delaySeconds -= dt;
      // Time past the delay is dropped: with 0.1 s left, a 0.25 s frame starts the tween now with
      // elapsed still 0.
      if (s.options.delaySeconds > 0) continue;
    }
    // The first active frame applies the start value without advancing: a 1 s tween at 0.25 s
    // frames gets t = 0, 0.25, 0.5, 0.75, 1.
    if (!s.started) {
      s.started = true;
      if (s.transform) {
        s.fromV = s.target == TweenTarget::LocalPosition ? s.transform->localPosition
                  : s.target == TweenTarget::Position    ? s.transform->position()
                                                         : s.transform->localScale;
        s.fromQ = s.transform->localRotation;
      }
    } else {
      s.elapsed += dt;
    }
    // A zero or negative duration jumps to the end on the first active frame.
    float t = s.duration > 0 ? std::min(1.f, s.elapsed / s.duration) : 1.f;
    const uint32_t gen = s.generation;
    Apply(s, s.forward ? t : 1 - t);
    Slot& after = slots_[i];  // callbacks may have grown the pool
    // onUpdate may have killed this tween, and a new one may already hold the slot; the generation
    // tells them apart.
    if (!after.alive || after.generation != gen) continue;
    if (t < 1) continue;
    // A count of 3 drops to 2, then 1, and the third pass completes; 0 or a negative count repeats
    // until killed. Each pass reuses the recorded start value.
    if (after.options.loops != 1) {
      if (after.options.loops > 1) --after.options.loops;
      after.elapsed = 0;
      if (after.options.pingPong) after.forward = !after.forward;
      continue;
    }
    // Moved out first because Free clears it; the slot is then free, so the callback can start a
    // tween that reuses it.
    auto done = std::move(after.onComplete);
    Free(i);
    if (done) done();
  }
}

}  // namespace ls::engine
