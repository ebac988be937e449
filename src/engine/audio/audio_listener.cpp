/*
 * Passes the object's position and rotation to the AudioSystem, or does nothing when there is
 * none.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace ls::engine {

void AudioListener::Push() {
  if (auto* system = engine().GetSystem<AudioSystem>()) system->SetListener(transform().position(), transform().rotation());
}

}  // namespace ls::engine
