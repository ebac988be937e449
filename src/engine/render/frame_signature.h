#pragma once
// A fingerprint of everything a frame would put on screen: the passes and their draws (with
// each material's state), the lights, fog and ambient, and the canvas. A frame whose
// fingerprint matches the last drawn one would draw the same pixels, so an idle menu can
// keep showing that frame instead of drawing it again.
#include <cstdint>

#include "engine/render/canvas.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

namespace ls::engine {

// 0 means "always draw": particles are alive (they move on their own).
uint64_t FrameSignature(const FramePlan& plan, const Canvas& canvas, const RenderSettings& settings, int width,
                        int height, float renderScale);

}  // namespace ls::engine
