/*
 * Connects game objects to the mixer's engine voices and echo. A voice source looks up the
 * AudioSystem on its first start and registers with it; its setters just store values, and Flush
 * passes changed ones on together. The echo zone applies its settings before turning the echo on.
 */
#include "engine/audio/engine_sound_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace ls::engine {

EngineSoundSource::~EngineSoundSource() {
  // Null means this source never registered, so there is no voice to stop.
  if (!system_) return;
  system_->StopEngineVoice(voice_);
  system_->UnregisterEngineSource(*this);
}

AudioSystem* EngineSoundSource::System() {
  if (!system_) {
    system_ = gameObject().engine().GetSystem<AudioSystem>();
    if (system_) system_->RegisterEngineSource(*this);
  }
  return system_;
}

void EngineSoundSource::StartVoice() {
  isStarted_ = true;
  dirty_ = false;
  AudioSystem* system = System();
  if (!system) return;
  system->StopEngineVoice(voice_);
  voice_ = system->StartEngineVoice(eventName, params_, echoSend);
}

void EngineSoundSource::StopVoice() {
  isStarted_ = false;
  if (system_) system_->StopEngineVoice(voice_);
  voice_ = -1;
}

void EngineSoundSource::Flush(AudioSystem& system) {
  // Changes made without a voice stay in params_, and the next StartVoice sends them whole.
  if (!dirty_ || voice_ < 0) return;
  dirty_ = false;
  system.SetEngineVoice(voice_, params_);
}

void AudioEchoZone::OnEnable() {
  if (auto* system = engine().GetSystem<AudioSystem>()) {
    system->SetEchoSettings(settings);
    system->SetEchoEnabled(true);
  }
}

void AudioEchoZone::OnDisable() {
  if (auto* system = engine().GetSystem<AudioSystem>()) system->SetEchoEnabled(false);
}

}  // namespace ls::engine
