#pragma once
// The ride scenes, "game" + location word + "Day"/"Night", and the ride's own templates
// (checkpoint and finish-line markers).
#include <cstdint>

#include "core/records.h"
#include "engine/core/engine.h"

namespace ls::content {

void RegisterRideScenes(engine::Engine& engine);

}  // namespace ls::content
