#pragma once
// Self-driven slides: each frame the item moves toward its inside or outside position as the
// public isInside flag says, and may turn around mid-way. The optimized mover moves another
// object (targetObj) and deactivates it while it is outside, so hidden panels cost nothing.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "menus/menu_item_types.h"

namespace ls {


class MenuItemMover : public engine::Component {
 public:
  bool isAffectedByNotch = false;
  bool startOutside = false;
  ScreenOrientation screenOrientation = ScreenOrientation::Left;
  bool hasCustomMovement = false;
  float customMoveHorizontal = 500;
  float customMoveVertical = 200;
  bool isInside = true;
  glm::vec3 moveUpVec{0, 200, 0};
  glm::vec3 moveRightVec{500, 0, 0};
  float moveSpeed = 5;  // menu units per second (kMenuUnit root units each)
  glm::vec3 startPosition{0};
  MenuItemMoveState state = MenuItemMoveState::Inside;
  glm::vec3 upVec{0, 1, 0};
  glm::vec3 rightVec{1, 0, 0};
  bool isInitialied = false;

  void Start() override;
  void Update() override;
  glm::vec3 OutsidePosition() const;

 protected:
  // The transform that moves (the optimized mover moves its target).
  virtual engine::Transform& Moved() { return transform(); }
  virtual void OnArrivedOutside() {}
  virtual void OnLeavingOutside() {}
  bool applyNotch_ = true;
};

class MenuItemMoverOptimized : public MenuItemMover {
 public:
  // The object moved, activated and deactivated; the mover's own object when null (then it
  // is never deactivated, or it could not come back).
  engine::GameObject* targetObj = nullptr;

  MenuItemMoverOptimized() { applyNotch_ = false; }

 protected:
  engine::Transform& Moved() override;
  void OnArrivedOutside() override;
  void OnLeavingOutside() override;
};

}  // namespace ls
