#include "engine/render/null_renderer.h"

namespace ls::engine {

void NullRenderer::Submit(const FramePlan& plan) {
  // Count what a backend would draw, so tests can reason about draw calls.
  for (const CameraPass& pass : plan.passes) {
    stats_.drawCalls += pass.drawSky ? 1 : 0;
    for (const auto* list : {&pass.opaque, &pass.transparent})
      for (const DrawItem& item : *list) {
        ++stats_.drawCalls;
        if (const Mesh* m = GetMesh(item.mesh)) stats_.triangles += m->GetSubMesh(static_cast<int>(item.subMesh)).indexCount / 3;
      }
    stats_.drawCalls += static_cast<int>(pass.particles.size());
  }
  pendingScreenshot_.clear();
}

}  // namespace ls::engine
