#pragma once
// The ride HUD's widgets, laid out for a 1280 x 720 reference screen that stretches on its
// longer side (phones held landscape, desktop windows): read-outs along the top, the speed
// at the bottom centre, pedals and ride buttons in the lower corners, and the panels of the
// continue offer, pause, settings, tutorials and results in the middle.
#include "engine/core/engine.h"

namespace ls {
class InGameHUDManager;
}

namespace ls::content {

// Builds the HUD's widget tree in the current scene and wires every reference of `hud`
// (and the scene's control layout manager and message box) to it.
void BuildHudLayout(engine::Engine& engine, InGameHUDManager& hud);

// The HUD's own pictures (crash overlays, icons), added to the atlas once.
void AddHudSprites(engine::Engine& engine);

}  // namespace ls::content
