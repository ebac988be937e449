#pragma once
// The ears of the scene: put it on the main camera; each frame it hands its position and
// facing to the AudioSystem, which places 3D sources relative to it.
#include "engine/core/component.h"

namespace ls::engine {

class AudioListener : public Component {
 public:
  void OnEnable() override { Push(); }
  void LateUpdate() override { Push(); }

 private:
  void Push();
};

}  // namespace ls::engine
