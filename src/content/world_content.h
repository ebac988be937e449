#pragma once
// The ride's world for one location and daylight or darkness: road parts and their
// groups, the tunnel and the train, the sun, sky and weather presets, the effects and
// the traffic lists.
#include "core/records.h"
#include "engine/core/engine.h"

namespace ls::content {

void RegisterWorldResources(engine::Engine& engine);
// Builds the world objects of a ride scene (call inside the scene's builder).
void BuildRideWorld(engine::Engine& engine, Location location, bool night);

}  // namespace ls::content
