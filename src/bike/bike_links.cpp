/*
 * Puts the bike's static links back to null, the state in which CallLink does nothing and ReadLink
 * gives its fallback.
 */
#include "bike/bike_links.h"

namespace ls {

// The list is kept by hand: a link added to the struct needs a line here, or its target survives
// the reset.
void BikeLinks::ResetToDefaults() {
  shakeWithSpeed = nullptr;
  crashWithSpeed = nullptr;
  fallShake = nullptr;
  cameraPush = nullptr;
  cameraReset = nullptr;
  playCarImpact = nullptr;
  playCarCrash = nullptr;
  playMetalScrapeLoop = nullptr;
  stopMetalScrapeLoop = nullptr;
  playWheelieEnd = nullptr;
  playMotorHorn = nullptr;
  stopMotorHorn = nullptr;
  playRain = nullptr;
  playHorn = nullptr;
  isSfxMuted = nullptr;
  onHornPressed = nullptr;
  onHornReleased = nullptr;
  handleGameOver = nullptr;
  startCrashEffect = nullptr;
  isMotorInTunnel = nullptr;
  isMotorInTunnelShadow = nullptr;
  sfxVolume = nullptr;
  openEngineVoice = nullptr;
  lensFlare = nullptr;
  getLaneLayout = nullptr;
  getFogColor = nullptr;
  smartRealTime = nullptr;
}

}  // namespace ls
