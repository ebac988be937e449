#pragma once
// Scene lights. One directional sun lights everything per vertex; spot lights (the
// bike's headlight) and point lamps light per pixel, up to a few of each near the camera.
// Switching a light off is disabling the component.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/render/color.h"

namespace ls::engine {

enum class LightType : int32_t { Directional, Spot, Point };

class Light : public Component {
 public:
  Light() = default;
  explicit Light(LightType kind) : type(kind) {}

  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1.f;
  float range = 10.f;      // spot and point: light fades to zero at this distance
  float spotAngle = 30.f;  // spot: full cone angle, degrees
  // The light shines along its transform's +z (spot and directional).
  // A vehicle's lamp shines away from the vehicle: false keeps this light off every
  // renderer under the light's parent, which would pay for per-pixel light it never gets.
  bool lightsItsParent = true;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace ls::engine
