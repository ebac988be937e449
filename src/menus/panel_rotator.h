#pragma once
// A decaying random wobble about the view axis (a button that asks to be pressed).
#include "engine/core/component.h"
#include "engine/core/random.h"

namespace ls {

class PanelRotator : public engine::Component {
 public:
  float shakeSmoothTimeCoeff = 20;
  float shakeDecay = 40.18f;
  float shakeIntensity = -1;  // below 0: still
  float oldShakeZ = 0;

  void Shake() { shakeIntensity = 25.08f; }
  void FixedUpdate() override;

 private:
  // Its own stream, so a wobble never shifts the draws of the ride.
  engine::Random random_;
  bool hasRandom_ = false;
};

}  // namespace ls
