#pragma once
// Small components that keep the scenery alive: turning wind-mill rotors, signs and
// turbines, scrolling materials (water, ticker strips) and a strip that stretches with the
// bike's revs while its texture keeps its own size. Each runs every frame on its object.
#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace ls {

class MotorMover;

// Turns `rotatorTrans` about its own y axis at 150 degrees a second.
class WindMillRotator : public engine::Component {
 public:
  static constexpr float kDegreesPerSecond = 150;
  engine::Transform* rotatorTrans = nullptr;

  void Update() override;
};

// Turns its object about the world's up axis by `speed` degrees every frame (per frame, not
// per second: a sign's steady, frame-bound turn).
class Rotate : public engine::Component {
 public:
  float speed = 2;

  void Update() override;
};

// Turns its object about its own z axis at `speed` degrees a second, from a random phase
// taken when first enabled, so a row of rotors never turns in step.
class Rotate1 : public engine::Component {
 public:
  float speed = 60;

  void Start() override;
  void Update() override;
};

// Adds `speed` x dt to a timer (backwards when `flipDirection`) and writes it to the
// material's "_EnvTimer", which scrolls its texture.
class SetScrollSpeed : public engine::Component {
 public:
  float speed = 1;
  bool flipDirection = false;
  engine::MaterialRef material;  // empty: the first material of the object's renderer
  float timer = 0;

  void Start() override;
  void Update() override;
};

// Sets its object's x scale from the bike's rpm: linear through (3000 rpm, scaleAt3000Rpm)
// and (15000 rpm, scaleAt15000Rpm), the rpm raised to at least minRpm. Whenever the world
// x scale or textureToMeshZ changes, the material's tiling becomes (world x scale x 10 /
// (textureToMeshZ x textureAspect), 1), so the texture keeps its size as the strip grows.
class TextureTilingController : public engine::Component {
 public:
  float scaleAt3000Rpm = 0.1f;
  float scaleAt15000Rpm = 1;
  float minRpm = 3000;
  float textureToMeshZ = 2;
  float textureAspect = 1;  // the texture's width / height
  MotorMover* motorMover = nullptr;  // empty: the bike tagged "Motor"
  engine::MaterialRef material;      // empty: the first material of the object's renderer

  // The x scale at `rpm`.
  float ScaleAt(float rpm) const;

  void Start() override;
  void Update() override;

 private:
  float lastWorldScaleX_ = -1, lastTextureToMeshZ_ = -1;
};

}  // namespace ls
