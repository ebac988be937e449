#include "content/audio/audio_content.h"

#include <string>

#include "audio/audio_manager.h"
#include "audio/bike_engine_voice.h"
#include "content/audio/engine_voices.h"
#include "content/audio/sound_recipes.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/engine_sound_source.h"
#include "engine/core/game_object.h"

namespace ls::content {
namespace {
inline constexpr const char* kBikeSoundsPath = "_BikeSounds/";

}  // namespace

void RegisterAudioContent(engine::Engine& engine) {
  if (auto* audio = engine.GetSystem<engine::AudioSystem>()) {
    RegisterSoundRecipes(*audio);
    // With a device, render everything now rather than stall on a first play (the music
    // takes the longest); silent and offline runs render each clip when first played.
    if (audio->mode() == engine::AudioMode::Device) audio->RenderAllClips();
  }
  for (std::string_view voice : kEngineVoiceNames) {
    const std::string name(voice);
    engine.RegisterTemplate(kBikeSoundsPath + name, [name](engine::Engine& e) -> engine::GameObject& {
      engine::GameObject& o = e.CreateObject(name);
      o.AddComponent<engine::EngineSoundSource>(name);
      o.AddComponent<BikeEngineVoice>();
      return o;
    });
  }
}

engine::GameObject& BuildAudioManager(engine::Engine& engine) {
  engine.BeginBuild();
  engine::GameObject& root = engine.CreateObject("AudioManager");
  AudioManager& m = root.AddComponent<AudioManager>();
  // The sources, their clips and the echo zone are the manager's own defaults; the
  // authored part is which engine voice has which sound object.
  for (std::string_view voice : kEngineVoiceNames) m.bikeSounds.push_back({std::string(voice), std::string(voice)});
  engine.EndBuild();
  return root;
}

}  // namespace ls::content
