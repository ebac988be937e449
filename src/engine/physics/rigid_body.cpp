/*
 * Collects pushes and spins between fixed steps, then integrates them into the transform once per
 * step. Lasting modes add to force_ and torque_, which FixedUpdate uses and clears; instant modes
 * change the velocities at once. For rotation the body counts as a solid sphere.
 */
#include "engine/physics/rigid_body.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace ls::engine {

void RigidBody::AddForce(const glm::vec3& f, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: force_ += f; break;
    // FixedUpdate divides by mass, so multiplying here makes the result independent of it.
    case ForceMode::Acceleration: force_ += f * mass; break;
    case ForceMode::Impulse: velocity += f / mass; break;
    case ForceMode::VelocityChange: velocity += f; break;
  }
}

void RigidBody::AddTorque(const glm::vec3& t, ForceMode mode) {
  // A solid sphere's inertia: 2/5 m r^2.
  const float inertia = std::max(1e-4f, 0.4f * mass * radius * radius);
  switch (mode) {
    case ForceMode::Force: torque_ += t; break;
    case ForceMode::Acceleration: torque_ += t * inertia; break;
    case ForceMode::Impulse: angularVelocity += t / inertia; break;
    case ForceMode::VelocityChange: angularVelocity += t; break;
  }
}

void RigidBody::AddForceAtPosition(const glm::vec3& f, const glm::vec3& worldPoint, ForceMode mode) {
  AddForce(f, mode);
  AddTorque(glm::cross(worldPoint - transform().position(), f), mode);
}

void RigidBody::FixedUpdate() {
  if (isKinematic) {
    force_ = torque_ = glm::vec3(0);
    return;
  }
  const float dt = Time::fixedDeltaTime();
  const float inertia = std::max(1e-4f, 0.4f * mass * radius * radius);
  glm::vec3 accel = force_ / mass;
  if (useGravity) accel += kGravity;
  velocity += accel * dt;
  // Dividing, rather than subtracting, means strong drag slows the body but cannot reverse it.
  velocity *= 1.f / (1.f + drag * dt);
  angularVelocity += torque_ / inertia * dt;
  angularVelocity *= 1.f / (1.f + angularDrag * dt);
  force_ = torque_ = glm::vec3(0);

  Transform& t = transform();
  glm::vec3 p = t.position() + velocity * dt;
  const float w = glm::length(angularVelocity);
  // The threshold avoids dividing by a zero length. The step multiplies from the left because the
  // axis is in world space.
  if (w > 1e-6f) t.SetRotation(glm::normalize(glm::angleAxis(w * dt, angularVelocity / w) * t.rotation()));
  // The ground: bounce, then slide with friction and roll.
  const float floor = groundHeight + radius;
  if (p.y < floor) {
    p.y = floor;
    if (velocity.y < 0) velocity.y = -velocity.y * bounciness;
    // With friction 0.6 and dt 0.02, 0.94 of the speed is kept; the max stops heavy friction at
    // zero.
    const float keep = std::max(0.f, 1.f - friction * dt * 5.f);
    velocity.x *= keep;
    velocity.z *= keep;
    angularVelocity *= keep;
  }
  t.SetPosition(p);
}

}  // namespace ls::engine
