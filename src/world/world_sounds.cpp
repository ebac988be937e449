#include "world/world_sounds.h"

#include "audio/audio_manager.h"
#include "hud/in_game_hud_manager.h"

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

// The ride HUD's lightning flash over the whole screen.
void AnimateThunderFlash() {
  if (!InGameHUDManager::IsDestroyed()) InGameHUDManager::Instance().AnimateThunder();
}

}  // namespace ls
