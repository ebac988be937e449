#pragma once
// The start-up scenes: the logo scene (terms panel and studio logo), "mainScene" (the
// start-up object and the managers that live for the whole run) and "loadingScene".
#include "engine/core/engine.h"

namespace ls::content {

void RegisterStartupScenes(engine::Engine& engine);

}  // namespace ls::content
