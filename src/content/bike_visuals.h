#pragma once
// What the rider sees of the bike: tank and fairing, handlebar with grips, gloved hands,
// the dash with its dials, needles and digital read-outs, the mirror, and the screen.
// Fills the renderers of the bike's authored parts (found by name) with meshes.
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/render/color.h"

namespace ls::content {

struct BikeLook {
  engine::Color paint{0.75f, 0.1f, 0.1f, 1};
  engine::Color trim{0.1f, 0.1f, 0.11f, 1};
  bool sportFairing = true;
};

// A look per catalogue model, varied by its id.
BikeLook LookFor(int32_t uniqueId, float powerBase);

// The layer of everything on the rider's bike (the mirror's camera leaves it out).
constexpr int32_t kRiderViewLayer = 8;

void AddBikeVisuals(engine::Engine& engine, engine::GameObject& bike, const BikeLook& look);

}  // namespace ls::content
