#pragma once
// "menuScene": the menus over the bike on show.
#include "engine/core/engine.h"

namespace ls::content {

void RegisterMenuScene(engine::Engine& engine);
// Builds the menu into the current scene (the registered scene's builder).
void BuildMenuScene(engine::Engine& engine);

}  // namespace ls::content
