#pragma once
// The ride camera's shaker, reduced to the calls the bike makes until the camera exists;
// it remembers the last request so the effect can be checked.
#include "engine/core/component.h"

namespace ls {

class CameraShaker : public engine::Component {
 public:
  float lastShakeSpeedKmh = 0;
  float lastCrashSpeedKmh = 0;
  float lastFallShake = 0;

  void ShakeWithSpeed(float speedKmh) { lastShakeSpeedKmh = speedKmh; }
  void CrashWithSpeed(float speedKmh) { lastCrashSpeedKmh = speedKmh; }
  void FallShake(float amount) { lastFallShake = amount; }
};

}  // namespace ls
