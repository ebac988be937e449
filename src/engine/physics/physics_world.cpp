/*
 * Finds overlapping collider pairs after each fixed step and reports the changes as trigger enter
 * and exit calls. AfterFixedUpdate builds the current pairs, compares them with `contacts_` from
 * the previous step, stores the new set and only then calls the handlers. Colliders join and leave
 * through Add and Remove, and the stored pointers are not owned.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <memory>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace ls::engine {
namespace {

bool SameRoot(const Collider& a, const Collider& b) {
  const Transform* ra = &a.transform();
  while (ra->parent()) ra = ra->parent();
  const Transform* rb = &b.transform();
  while (rb->parent()) rb = rb->parent();
  return ra == rb;
}

void Notify(Collider& self, Collider& other, bool entered) {
  auto send = [&](GameObject& o) {
    // Indexed, with the size read again each time, because a handler may add components and
    // invalidate an iterator.
    for (size_t i = 0; i < o.components().size(); ++i) {
      Component& c = *o.components()[i];
      if (!c.IsActiveAndEnabled()) continue;
      if (entered)
        c.OnTriggerEnter(other);
      else
        c.OnTriggerExit(other);
    }
  };
  send(self.gameObject());
  // The body's object is skipped when it is the collider's own, which has just been told.
  if (self.attachedBody && &self.attachedBody->gameObject() != &self.gameObject()) send(self.attachedBody->gameObject());
}
}  // namespace

PhysicsWorld::PhysicsWorld() {
  colliders_.reserve(256);
  contacts_.reserve(256);
  current_.reserve(256);
  events_.reserve(64);
}

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  // The world is created on first use, so enabling a collider is enough to set it up.
  if (auto* w = engine.GetSystem<PhysicsWorld>()) return *w;
  return engine.AddSystem(std::make_unique<PhysicsWorld>());
}

void PhysicsWorld::Add(Collider& c) {
  if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) colliders_.push_back(&c);
}

void PhysicsWorld::Remove(Collider& c) {
  std::erase(colliders_, &c);
  // Its contacts go without an exit call. If it is added again while still overlapping, the pair
  // counts as new and gives another enter.
  std::erase_if(contacts_, [&](const Pair& p) { return p.first == &c || p.second == &c; });
}

void PhysicsWorld::OnObjectDestroyed(GameObject& object) {
  std::erase_if(colliders_, [&](Collider* c) { return &c->gameObject() == &object; });
  // Reads the colliders in the stored pairs, so they must still be alive when this runs.
  std::erase_if(contacts_, [&](const Pair& p) {
    return &p.first->gameObject() == &object || &p.second->gameObject() == &object;
  });
}

bool PhysicsWorld::AreTouching(const Collider& a, const Collider& b) const {
  return std::any_of(contacts_.begin(), contacts_.end(), [&](const Pair& p) {
    return (p.first == &a && p.second == &b) || (p.first == &b && p.second == &a);
  });
}

void PhysicsWorld::AfterFixedUpdate(Engine&) {
  current_.clear();
  const size_t n = colliders_.size();
  for (size_t i = 0; i < n; ++i) {
    Collider* a = colliders_[i];
    const Collider::WorldBox ba = a->ComputeWorldBox();
    for (size_t j = i + 1; j < n; ++j) {
      Collider* b = colliders_[j];
      // Two solid colliders are never reported, so they are dropped before the costlier tests.
      if (!a->isTrigger && !b->isTrigger) continue;
      if (SameRoot(*a, *b)) continue;
      // Ordering by address gives a pair one form, so it matches the last step's entry even if the
      // list order has changed.
      if (Overlaps(ba, b->ComputeWorldBox())) current_.push_back(a < b ? Pair{a, b} : Pair{b, a});
    }
  }
  events_.clear();
  for (const Pair& p : current_)
    if (std::find(contacts_.begin(), contacts_.end(), p) == contacts_.end()) events_.push_back({p, true});
  for (const Pair& p : contacts_)
    if (std::find(current_.begin(), current_.end(), p) == current_.end()) events_.push_back({p, false});
  // Done before the handlers run, so AreTouching already gives this step's contacts inside them.
  contacts_.swap(current_);
  // Handlers may disable or destroy colliders: events were collected first.
  for (auto& [p, entered] : events_) {
    if (std::find(colliders_.begin(), colliders_.end(), p.first) == colliders_.end()) continue;
    if (std::find(colliders_.begin(), colliders_.end(), p.second) == colliders_.end()) continue;
    Notify(*p.first, *p.second, entered);
    // Checked again, because the first call may have removed either collider.
    if (std::find(colliders_.begin(), colliders_.end(), p.second) == colliders_.end()) continue;
    if (std::find(colliders_.begin(), colliders_.end(), p.first) == colliders_.end()) continue;
    Notify(*p.second, *p.first, entered);
  }
}

}  // namespace ls::engine
