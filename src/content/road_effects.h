#pragma once
// What the weather and the speed add to a ride's look: the wet road's sheet, the lamps'
// glints on it and the speed lines (EffectManager shows and moves them).
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/render/color.h"
#include "engine/render/mesh.h"

namespace ls::engine {
class Engine;
}

namespace ls::content {

// The road between x `left` and `right`; the sheet's local z 0..1 spans `behind` metres
// behind the eye to `ahead` metres ahead of it. Starts hidden.
engine::GameObject& BuildWetRoad(engine::Engine& e, float left, float right, float behind, float ahead);
// A child "WetGlints" of `part` whose children "Glint" mark each white light of `glow` (the
// part's lit lamps) that hangs over or beside the road; none without lamps.
engine::GameObject* AddWetGlintSpots(engine::Engine& e, engine::GameObject& part, const engine::Mesh& glow, float left,
                                     float right);
// An emitter of glints on a wet road: EffectManager places them each frame, coloured from
// `near` to `far` by their distance.
engine::GameObject& BuildGlints(engine::Engine& e, const char* name, engine::Color near, engine::Color far);
// Winter's shoulders: ragged drifts of ploughed snow from the asphalt's edges (x `left`,
// `right`) a little into the road along a part `length` long, and snow on the rail at
// x `railX`.
void AddSnowyShoulders(engine::Mesh& m, float left, float right, float length, float railX, uint64_t seed);
// Thin dashed lines about the view's axis, for a child of the camera. Starts hidden.
engine::GameObject& BuildSpeedLines(engine::Engine& e);

}  // namespace ls::content
