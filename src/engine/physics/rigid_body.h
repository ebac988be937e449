#pragma once
// A small rigid body: gravity, forces (also at a point), drag, and a flat ground it
// bounces and slides on. Enough for a rider's head thrown by a crash.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace ls::engine {

enum class ForceMode : int32_t { Force, Impulse, VelocityChange, Acceleration };

class RigidBody : public Component {
 public:
  float mass = 1.f;
  float drag = 0.f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  float groundHeight = 0.f;
  float radius = 0.1f;  // of the contact sphere against the ground
  float bounciness = 0.3f;
  float friction = 0.6f;
  glm::vec3 velocity{0.f};
  glm::vec3 angularVelocity{0.f};  // radians per second, world axes

  static constexpr glm::vec3 kGravity{0.f, -9.81f, 0.f};

  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  void FixedUpdate() override;

 private:
  glm::vec3 force_{0.f};
  glm::vec3 torque_{0.f};
};

}  // namespace ls::engine
