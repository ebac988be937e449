#pragma once
// The far backdrop of a ride scene: a horizon silhouette for the location (hills, mesas, a
// skyline, mountains), distant lights after dark, and per weather preset its clouds, the
// sun or the moon and the stars.
#include "core/records.h"
#include "engine/core/engine.h"

namespace ls {
class WeatherManager;
}

namespace ls::content {

// Call after the weather presets are authored: the backdrop makes one layer per preset of
// the scene's times of day, and the silhouette takes the presets' tint.
void BuildSkyBackdrop(engine::Engine& engine, Location location, bool night, WeatherManager& weather);

}  // namespace ls::content
