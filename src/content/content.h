#pragma once
// Everything the game authors (scenes, templates) is registered here by name; the app
// calls RegisterContent once, and the engine builds scenes and templates on demand.
#include "engine/core/engine.h"

namespace ls::content {

// The scene the game opens on.
inline constexpr const char* kStartScene = "logoScene";

void RegisterContent(engine::Engine& engine);

}  // namespace ls::content
