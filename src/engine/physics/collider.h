#pragma once
// Box colliders and trigger volumes. After each physics step the world reports new and
// ended overlaps of pairs where at least one side is a trigger, through OnTriggerEnter /
// OnTriggerExit on the components of both objects.
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace ls::engine {

class RigidBody;

class Collider : public Component {
 public:
  glm::vec3 center{0.f};
  glm::vec3 size{1.f};
  bool isTrigger = false;
  // Contacts are also reported to this body's object (the bike's root, say).
  RigidBody* attachedBody = nullptr;

  void OnEnable() override;
  void OnDisable() override;

  // Oriented box in world space: centre, half extents along the three axes.
  struct WorldBox {
    glm::vec3 center;
    glm::vec3 axis[3];
    glm::vec3 half;
  };
  WorldBox ComputeWorldBox() const;
};

class BoxCollider : public Collider {};

bool Overlaps(const Collider::WorldBox& a, const Collider::WorldBox& b);

}  // namespace ls::engine
