/*
 * Declares an engine system that holds plain pointers to colliders and the pairs recorded as
 * contacts, with hooks for the fixed step and for object destruction.
 */
#pragma once
#include <utility>
#include <vector>

#include "engine/core/engine_system.h"

namespace ls::engine {

class Collider;

class PhysicsWorld : public EngineSystem {
 public:
  PhysicsWorld();
  // The engine's world, added on first use.
  static PhysicsWorld& Of(Engine& engine);

  void AfterFixedUpdate(Engine& engine) override;
  void OnObjectDestroyed(GameObject& object) override;

  void Add(Collider& c);
  void Remove(Collider& c);
  int contactCount() const { return static_cast<int>(contacts_.size()); }
  bool AreTouching(const Collider& a, const Collider& b) const;

 private:
  using Pair = std::pair<Collider*, Collider*>;
  // Not owned: a collider has to leave this list before its memory is freed.
  std::vector<Collider*> colliders_;
  std::vector<Pair> contacts_, current_;
  std::vector<std::pair<Pair, bool>> events_;  // (pair, entered)
};

}  // namespace ls::engine
