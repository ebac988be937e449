#pragma once
// Pops a bubble up at a point (scale and alpha) and closes it again.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/tween.h"

namespace ls {

class MenuItemShower : public engine::Component {
 public:
  bool startDeactive = false;
  float inAlpha = 1;
  float outAlpha = 0.1f;
  glm::vec3 inScale{1, 1, 1};
  glm::vec3 outScale{0.01f, 0.01f, 1};
  bool deactivateLater = false;

  void Start() override;
  void SetPosition(const glm::vec3& worldPosition);
  void Show(float delay, bool activateFirst, bool blockButtons);
  void Close(float delay, bool deactivateLater);

 private:
  engine::Routine DeactivateAfterCloseRoutine();
  void KillTweens();
  engine::TweenId scaleTween_, alphaTween_;
  engine::RoutineId deactivateRoutine_;
};

}  // namespace ls
