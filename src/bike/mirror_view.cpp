/*
 * Limits how often the mirror camera draws by switching its culling mask and clear flags each
 * frame, and releases the render target at the end.
 */
#include "bike/mirror_view.h"

#include "bike/bike_links.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace ls {

// The first test also keeps a zero interval out of the modulo.
bool MirrorView::IsRefreshFrame(uint64_t frame, int refreshEvery) {
  return refreshEvery <= 1 || frame % static_cast<uint64_t>(refreshEvery) == 0;
}

void MirrorView::Start() {
  // Without a sky the picture clears to the haze on the horizon.
  engine::Color fog;
  if (camera && BikeLinks::getFogColor && BikeLinks::getFogColor(fog)) camera->backgroundColor = fog;
}

void MirrorView::LateUpdate() {
  if (!camera) return;
  // The counter is read before it is incremented, so the first frame is 0.
  const bool draw = IsRefreshFrame(frames_++, refreshEvery);
  camera->cullingMask = draw ? cullingMask : 0u;
  camera->clearFlags = draw ? engine::CameraClearFlags::Skybox : engine::CameraClearFlags::Nothing;
}

void MirrorView::OnDestroy() {
  if (engine::Renderer* r = engine::Renderer::Current(); r && target) r->DestroyRenderTarget(target);
  target = {};
}

}  // namespace ls
