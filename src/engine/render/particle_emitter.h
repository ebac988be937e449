#pragma once
// Camera-facing particle quads (rain, snow, sparks, speed streaks), simulated each frame
// in a fixed pool and drawn as one instanced draw per emitter. Emission uses the
// emitter's own generator so effects never shift the game's seeded random draws.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/render/color.h"
#include "engine/render/material.h"

namespace ls::engine {

enum class ParticleShape : int32_t {
  Cone,    // from the origin along +z, spread by shapeAngle
  Box,     // anywhere inside boxSize, moving along +z
  Sphere,  // inside shapeRadius, moving outwards
};
enum class ParticleSpace : int32_t { World, Local };
enum class ParticleRenderMode : int32_t { Billboard, StretchedBillboard };

struct Particle {
  glm::vec3 position{0};
  glm::vec3 velocity{0};
  float age = 0;
  float lifetime = 1;
  float size = 1;
};

class ParticleEmitter : public Component {
 public:
  ParticleEmitter() = default;

  // --- emission
  float emissionRate = 10.f;  // particles per second while playing
  float startLifetime = 1.f;  // seconds
  float startSpeed = 5.f;     // along the shape's direction (negative: backwards)
  float startSize = 0.1f;
  float startSizeRandom = 0.f;   // +- fraction of startSize
  float startSpeedRandom = 0.f;  // +- fraction of startSpeed
  Color startColor = Color::White();
  Color endColor = Color::White();  // colour at the end of life (alpha fades too)
  float gravityModifier = 0.f;      // x 9.81 downwards
  int maxParticles = 1000;
  bool playOnAwake = true;

  // --- shape
  ParticleShape shape = ParticleShape::Cone;
  float shapeAngle = 25.f;  // cone half-angle, degrees
  float shapeRadius = 0.1f;
  glm::vec3 boxSize{1, 1, 1};
  ParticleSpace simulationSpace = ParticleSpace::World;

  // --- look
  ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
  float lengthScale = 2.f;     // stretched: quad length = size x lengthScale ...
  float velocityScale = 0.f;   // ... + speed x velocityScale
  BlendMode blend = BlendMode::Additive;
  TextureId texture;  // none: a soft round dot

  void Play();
  void Stop();  // stops emitting; live particles run out
  void Clear();
  void Emit(int count);
  // For particles that their owner places each frame instead of emitting them (glints that
  // follow the lights they mirror): cuts or grows the pool to `count` (at most
  // maxParticles, within what Awake reserved) and hands them over to be set.
  std::span<Particle> Place(int count);
  bool isPlaying() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  Color ColorAt(const Particle& p) const;

  // Advances by dt seconds (the renderer calls this with the frame's game time).
  void Simulate(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SpawnOne();
  float Rand01();
  std::vector<Particle> particles_;
  float emitDebt_ = 0;
  uint64_t rng_ = 0x9e3779b97f4a7c15ull;
  bool playing_ = false;
};

}  // namespace ls::engine
