/*
 * Forwards the world's tunnel, rain and thunder calls to AudioManager; the echo call does nothing
 * when no reverb zone exists or it is already as asked.
 */
#include "world/world_sounds.h"

#include "audio/audio_manager.h"

namespace ls {

void SetTunnelEcho(bool on) {
  AudioManager& audio = AudioManager::Instance();
  if (audio.reverbZone && audio.reverbZone->activeSelf() != on) audio.reverbZone->SetActive(on);
}

void PlayRainSound(bool on) {
  if (on)
    AudioManager::Instance().PlayRain();
  else
    AudioManager::Instance().StopRain();
}

void PlayThunderSound() { AudioManager::Instance().PlayThunder(); }

}  // namespace ls
