#pragma once
// The ride camera's mover on the bike, reduced to the calls of the bike and the HUD until
// the camera exists.
#include "engine/core/component.h"

namespace ls {

class CameraMover : public engine::Component {
 public:
  bool isPushed = false;
  int lookDirection = 0;  // -1 left, 0 forward, 1 right

  void Push() { isPushed = true; }
  void Reset() { isPushed = false; }
  void LookLeft() { lookDirection = -1; }
  void LookRight() { lookDirection = 1; }
  void LookForward() { lookDirection = 0; }
};

}  // namespace ls
