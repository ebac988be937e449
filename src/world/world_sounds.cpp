#include "world/world_sounds.h"

namespace ls {
// The sound manager and the HUD flash join when they exist; until then these are silent.
void SetTunnelEcho(bool) {}
void PlayRainSound(bool) {}
void PlayThunderSound() {}
void AnimateThunderFlash() {}
}  // namespace ls
