/*
 * Checks the life of particles: how many are alive, how they move and fade, and that equal seeds
 * give equal results. Most tests advance whole engine frames, since the renderer simulates the
 * emitters at the end of each one; the motion test calls Simulate itself to get one exact step.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/render/null_renderer.h"
#include "engine/render/particle_emitter.h"

namespace ls::engine {
namespace {

class Emitter : public testing::Test {
 protected:
  void SetUp() override {
    engine_.AddSystem(std::make_unique<NullRenderer>());
    GameObject& o = engine_.CreateObject("rain");
    o.transform().localPosition = {0, 10, 0};
    e_ = &o.AddComponent<ParticleEmitter>();
    e_->emissionRate = 100.f;
    e_->startLifetime = 0.5f;
    // Far above the 50 or so particles alive at this rate and lifetime, so the cap plays no part
    // until a test lowers it.
    e_->maxParticles = 1000;
  }
  // Frames through the engine, as the renderer simulates at the end of each frame.
  void Run(double seconds) {
    // Frames last 0.02 s, 50 to the second. Adding 0.5 rounds to the nearest whole frame, so 0.6 s
    // gives 30.
    for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5); ++i) engine_.Frame(0.02);
  }
  Engine engine_{1};
  ParticleEmitter* e_ = nullptr;
};

TEST_F(Emitter, LiveCountSettlesAtRateTimesLifetime) {
  Run(2.0);
  // 100 per second living 0.5 s makes 50 at a time; the margin of 2 allows for births and deaths
  // at frame edges.
  EXPECT_NEAR(e_->particleCount(), 50, 2);
  e_->emissionRate = 0;  // the tunnel: no new drops
  // Longer than the lifetime of 0.5 s, so even the youngest particle has run out.
  Run(0.6);
  EXPECT_EQ(e_->particleCount(), 0);
}

TEST_F(Emitter, StopLetsParticlesRunOutAndBurstsIgnoreStop) {
  Run(1.0);
  e_->Stop();
  EXPECT_FALSE(e_->isPlaying());
  Run(0.6);
  EXPECT_EQ(e_->particleCount(), 0);
  e_->Emit(30);  // scrape sparks
  EXPECT_EQ(e_->particleCount(), 30);
}

TEST_F(Emitter, PoolCapHoldsAfterAStall) {
  e_->maxParticles = 40;
  e_->emissionRate = 5000;
  e_->startLifetime = 10;
  // Half a second at this rate asks for 2500 particles and none dies within it, so only the cap
  // can hold the count at 40.
  Run(0.5);
  EXPECT_EQ(e_->particleCount(), 40);
  e_->Emit(100);
  EXPECT_EQ(e_->particleCount(), 40);
}

TEST_F(Emitter, ParticlesMoveAlongTheShapeAndFade) {
  e_->shape = ParticleShape::Box;
  // A box without size makes the particle start exactly at the emitter, at height 10.
  e_->boxSize = {0, 0, 0};
  e_->startSpeed = 10;
  e_->startColor = Color(1, 1, 1, 1);
  e_->endColor = Color(1, 1, 1, 0);
  e_->transform().SetLocalEulerAngles({90, 0, 0});  // +z of the emitter points down
  // Stopped first, so the single burst particle is the only one in the list.
  e_->Stop();
  e_->Emit(1);
  e_->Simulate(0.25f);
  const Particle& p = e_->particles().at(0);
  // 10 units per second for 0.25 s is 2.5 units down.
  EXPECT_NEAR(p.position.y, 10.f - 2.5f, 1e-3f);
  // 0.25 s is half of the 0.5 s lifetime, so alpha is halfway from 1 to 0.
  EXPECT_NEAR(e_->ColorAt(p).a, 0.5f, 1e-3f);
}

TEST(EmitterDeterminism, SameSceneSameParticles) {
  auto run = [] {
    Engine engine(7);
    engine.AddSystem(std::make_unique<NullRenderer>());
    auto& e = engine.CreateObject("sparks").AddComponent<ParticleEmitter>();
    e.shape = ParticleShape::Sphere;
    e.shapeRadius = 1;
    e.emissionRate = 300;
    for (int i = 0; i < 20; ++i) engine.Frame(0.02);
    return e.particles().back().position;
  };
  // Both runs seed the engine with 7, and the positions must match exactly, not just nearly. At
  // 300 per second, 20 frames emit about 120 particles.
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace ls::engine
