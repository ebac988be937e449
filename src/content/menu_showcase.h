#pragma once
// The bike on show in the menu's garage, seen from outside: one template per catalogue
// model at "_Bikes/Showcase/" + its template name, and the garage stage around it.
#include "engine/core/engine.h"

namespace ls::content {

void RegisterShowcaseBikes(engine::Engine& engine);
// Floor, back wall, lights and the bike stand; returns the stand the bike is placed on.
engine::Transform& BuildGarageStage(engine::Engine& engine);

}  // namespace ls::content
