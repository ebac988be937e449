#pragma once
// A decaying random shake of a panel's position (the results screen on a crash).
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/random.h"

namespace ls {

class PanelShaker : public engine::Component {
 public:
  float shakeDecay = 0.18f;
  float shakeIntensity = -1;  // below 0: still
  glm::vec3 originPosition{0};

  void Start() override;
  // Restarts the intensity even while shaking.
  void Shake();
  void Update() override;

 private:
  // Its own stream, so a wobble never shifts the draws of the ride.
  engine::Random random_;
  bool hasRandom_ = false;
  bool hasOrigin_ = false;
};

}  // namespace ls
