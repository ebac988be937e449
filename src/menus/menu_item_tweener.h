#pragma once
// Slides a panel between its inside position and an outside one off one side of the screen.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/tween.h"
#include "menus/menu_item_types.h"

namespace ls {

class MenuItemTweener : public engine::Component {
 public:
  bool startDeactive = false;
  bool startOutside = false;
  ScreenOrientation screenOrientation = ScreenOrientation::Left;
  glm::vec3 moveUpVec{0, 1000, 0};
  glm::vec3 moveRightVec{1000, 0, 0};
  bool useGenericPositions = false;
  glm::vec3 inPos{0}, outPos{0};
  glm::vec3 inPosition{0}, outPosition{0};
  bool deactivateLater = false;

  void Start() override;
  void MoveIn(float delay, bool activateFirst, bool blockButtons);
  void MoveOut(float delay, bool deactivateLater);
  void MoveInImmediately(bool activateFirst);
  void MoveOutImmediately();

 private:
  // The first-frame set-up; also run by an earlier call so positions are known.
  void Initialize();
  bool initialized_ = false;
  engine::TweenId tween_;
};

}  // namespace ls
