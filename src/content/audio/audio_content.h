#pragma once
// Sound content: the clips and engine voices, the "_BikeSounds/" objects and the
// AudioManager object with its authored sources.
#include "engine/core/engine.h"

namespace ls::content {

// Registers the "_BikeSounds/<voice>" templates, and the clips and engine voices with the
// engine's AudioSystem when it has one. Call once at start, after the AudioSystem is added.
void RegisterAudioContent(engine::Engine& engine);

// Builds the AudioManager object with its bike-sound list in the current scene (the
// manager makes its sources and echo zone itself and moves to the objects that survive
// scene loads).
engine::GameObject& BuildAudioManager(engine::Engine& engine);

}  // namespace ls::content
