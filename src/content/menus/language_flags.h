#pragma once
// One flag sprite per language for the settings screen's language button, named
// MenuSettingsManager::FlagSpriteName(language) ("FlagGerman"), drawn into the atlas once.
#include "engine/core/engine.h"

namespace ls::content::menu {

void AddLanguageFlags(engine::Engine& engine);

}  // namespace ls::content::menu
