#pragma once
// The mirror's picture: a camera on the bar that draws the road behind into a small
// texture the mirror glass shows. Drawing it costs a second pass over the world, so it
// redraws every `refreshEvery` frames (always on its first) and keeps its last picture in
// between: its pass stays in the frame but draws and clears nothing, so the frame's plan
// keeps its size and nothing is allocated.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/render/texture.h"

namespace ls {
namespace engine {
class Camera;
}

class MirrorView : public engine::Component {
 public:
  engine::Camera* camera = nullptr;
  uint32_t cullingMask = ~0u;  // what the mirror sees when it draws (never the rider's own bike)
  int refreshEvery = 3;        // frames; 1 draws every frame
  // Owned: destroyed with the mirror.
  engine::RenderTargetId target;

  // The frame counted from the mirror's first (0) draws a new picture.
  static bool IsRefreshFrame(uint64_t frame, int refreshEvery);

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  uint64_t frames_ = 0;
};

}  // namespace ls
