/*
 * Wobbles a panel in fixed steps: the intensity shrinks, a random angle within it is drawn, and
 * the z rotation eases toward that angle.
 */
#include "menus/panel_rotator.h"

#include <glm/common.hpp>

#include "engine/core/engine.h"

namespace ls {

void PanelRotator::FixedUpdate() {
  if (shakeIntensity < 0) return;
  const float dt = engine::Time::fixedDeltaTime();
  shakeIntensity -= shakeDecay * dt;
  // Fetched once, on the first step that wobbles.
  if (!hasRandom_) {
    random_ = engine().random().Stream("PanelRotator");
    hasRandom_ = true;
  }
  const float angle = random_.Range(-shakeIntensity, shakeIntensity);
  oldShakeZ = glm::mix(oldShakeZ, angle, dt * shakeSmoothTimeCoeff);
  transform().SetLocalEulerAngles({0, 0, oldShakeZ});
}

}  // namespace ls
