/*
 * Runs a pool of particles on the CPU. Awake seeds the generator and reserves the pool, then each
 * Simulate call ages and moves the live particles before emitting new ones. Emit and the timed
 * emission share SpawnOne, which enforces maxParticles.
 */
#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace ls::engine {

void ParticleEmitter::Awake() {
  // Each emitter its own sequence, the same on every run: from its name and where it starts
  // (object ids count across the process, so they would differ between runs of a test).
  uint64_t h = 1469598103934665603ull;
  for (char c : gameObject().name) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
  const glm::vec3 p = transform().position();
  // Positions count in whole hundredths, so 1.239 is hashed as 123.
  for (float f : {p.x, p.y, p.z}) h = (h ^ static_cast<uint64_t>(static_cast<int64_t>(f * 100.f))) * 1099511628211ull;
  rng_ ^= h;
  particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
  if (playOnAwake) playing_ = true;
}

void ParticleEmitter::OnEnable() {
  if (Renderer* r = engine().GetSystem<Renderer>()) r->Register(*this);
}

void ParticleEmitter::OnDisable() {
  if (Renderer* r = engine().GetSystem<Renderer>()) r->Unregister(*this);
}

void ParticleEmitter::Play() { playing_ = true; }
void ParticleEmitter::Stop() {
  playing_ = false;
  emitDebt_ = 0;
}
void ParticleEmitter::Clear() { particles_.clear(); }

void ParticleEmitter::Emit(int count) {
  for (int i = 0; i < count; ++i) SpawnOne();
}

std::span<Particle> ParticleEmitter::Place(int count) {
  // Surviving particles keep their values and added ones start with the defaults. The span is good
  // only until the pool next changes size.
  particles_.resize(static_cast<size_t>(std::clamp(count, 0, std::max(0, maxParticles))));
  return particles_;
}

float ParticleEmitter::Rand01() {
  // splitmix64
  uint64_t z = (rng_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  // A float holds the top 24 bits exactly, so the result stays below 1.
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleEmitter::SpawnOne() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Particle p;
  glm::vec3 dir(0, 0, 1);
  switch (shape) {
    case ParticleShape::Cone: {
      const float a = Rand01() * 6.2831853f;
      // The square root spreads points evenly over the disc: a draw of 0.25 gives r = 0.5, and
      // that inner circle holds a quarter of the area.
      const float r = std::sqrt(Rand01());
      p.position = glm::vec3(std::cos(a) * r * shapeRadius, std::sin(a) * r * shapeRadius, 0);
      // The tilt grows with r: the centre goes straight ahead and the rim leaves at the full
      // angle. The 89 degree limit keeps the tangent finite.
      const float spread = std::tan(glm::radians(std::clamp(shapeAngle, 0.f, 89.f))) * r;
      dir = glm::normalize(glm::vec3(std::cos(a) * spread, std::sin(a) * spread, 1.f));
      break;
    }
    case ParticleShape::Box:
      p.position = (glm::vec3(Rand01(), Rand01(), Rand01()) - 0.5f) * boxSize;
      break;
    case ParticleShape::Sphere: {
      glm::vec3 v;
      // Draws again until the point lies inside the unit ball, which avoids crowding towards the
      // cube's corners.
      do v = glm::vec3(Rand01(), Rand01(), Rand01()) * 2.f - 1.f;
      while (glm::dot(v, v) > 1.f);
      p.position = v * shapeRadius;
      const float len = glm::length(v);
      dir = len > 1e-4f ? v / len : glm::vec3(0, 1, 0);
      break;
    }
  }
  // With a speed of 5 and a random part of 0.2 this gives 4 to 6.
  const float speed = startSpeed * (1.f + (Rand01() * 2.f - 1.f) * startSpeedRandom);
  p.velocity = dir * speed;
  // World particles are placed once, at birth, and don't follow the emitter afterwards. The 3x3
  // part turns the velocity without adding the emitter's position.
  if (simulationSpace == ParticleSpace::World) {
    const glm::mat4 m = transform().LocalToWorld();
    p.position = glm::vec3(m * glm::vec4(p.position, 1.f));
    p.velocity = glm::mat3(m) * p.velocity;
  }
  // ColorAt divides by the lifetime, so it must stay above zero.
  p.lifetime = std::max(0.001f, startLifetime);
  p.size = startSize * (1.f + (Rand01() * 2.f - 1.f) * startSizeRandom);
  particles_.push_back(p);
}

void ParticleEmitter::Simulate(float dt) {
  if (dt <= 0) return;
  const glm::vec3 gravity(0, -9.81f * gravityModifier, 0);
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap, so i stays put to handle it next. Pool order is not kept.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (playing_ && emissionRate > 0) {
    // Fractions carry over: at 10 per second and 0.016 s steps, the seventh step reaches 1.12 and
    // spawns one.
    emitDebt_ += emissionRate * dt;
    // A long stall must not flood the pool in one frame.
    emitDebt_ = std::min(emitDebt_, static_cast<float>(maxParticles));
    while (emitDebt_ >= 1.f) {
      emitDebt_ -= 1.f;
      SpawnOne();
    }
  }
}

Color ParticleEmitter::ColorAt(const Particle& p) const {
  return Color::Lerp(startColor, endColor, std::clamp(p.age / p.lifetime, 0.f, 1.f));
}

}  // namespace ls::engine
