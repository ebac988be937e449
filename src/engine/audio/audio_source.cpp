/*
 * Keeps the play state of one source and leaves the sounding to AudioSystem. The first Play that
 * finds a system asks for a mixer slot, which is then held until destruction. Each Play raises the
 * generation, so IsPlaying can tell the end of this start from that of an earlier one.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace ls::engine {

AudioSource::~AudioSource() {
  if (system_ && slot_ >= 0) system_->ReleaseSourceSlot(slot_);
}

AudioSystem* AudioSource::System() const {
  if (!system_) system_ = gameObject().engine().GetSystem<AudioSystem>();
  return system_;
}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
  ++generation_;
  isPlaying_ = true;
  AudioSystem* system = System();
  if (!system) return;
  // After a failed request the slot stays -1, so the next Play asks again.
  if (slot_ < 0) slot_ = system->AcquireSourceSlot(*this);
  const AudioClip* clip = system->GetClip(clipName);
  if (!clip) {
    Logf("audio: no clip named %s", clipName.c_str());
    isPlaying_ = false;
    return;
  }
  if (slot_ >= 0) system->PlaySource(*this, clip, generation_);
}

void AudioSource::Stop() {
  // The flag stays set after a one-shot has run out, so a Stop then still sends its command.
  if (!isPlaying_) return;
  isPlaying_ = false;
  if (system_ && slot_ >= 0) system_->StopSource(slot_);
}

bool AudioSource::IsPlaying() const {
  if (!isPlaying_) return false;
  // Without a slot nothing can report an end, so the source counts as playing until Stop.
  if (!system_ || slot_ < 0) return true;
  // Loops never report an end; one-shots do when their last sample has played.
  return !system_->HasFinished(slot_, generation_);
}

}  // namespace ls::engine
