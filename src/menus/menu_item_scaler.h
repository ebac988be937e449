#pragma once
// HUD texts that grow or shrink (and may fade) with a start step and a finish step.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/tween.h"
#include "menus/menu_item_types.h"

namespace ls {

class MenuItemScaler : public engine::Component {
 public:
  bool startOutside = false;
  bool startBig = false;
  float scaleBig = 3;
  float scaleSmall = 1;
  glm::vec3 orjPos{0};
  glm::vec3 outPos{5000, 5000, 0};

  void Start() override;
  void ScaleToBig(float delay, bool blockButtons, bool goOutWhenFinished, AlphaTweenType att);
  void ScaleToSmall(float delay, bool blockButtons, bool goOutWhenFinished, AlphaTweenType att);

 private:
  void ScaleTo(float scale, float delay, bool blockButtons, bool goOutWhenFinished, AlphaTweenType att);
  void RunStartStep();
  engine::Routine ScaleStartRoutine(float delay);
  engine::Routine ScaleFinishRoutine(float delay);
  void Initialize();

  // Arguments of the last call.
  float delay_ = 0;
  bool blockButtons_ = false;
  bool goOutWhenFinished_ = false;
  AlphaTweenType alphaTweenType_ = AlphaTweenType::None;
  bool initialized_ = false;
  engine::TweenId scaleTween_, alphaTween_;
  engine::RoutineId startRoutine_, finishRoutine_;
};

}  // namespace ls
