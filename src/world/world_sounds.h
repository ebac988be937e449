#pragma once
// The world's calls into the sound manager and the HUD (tunnel echo, rain, thunder and
// its flash), kept in one place.
namespace ls {
void SetTunnelEcho(bool on);
void PlayRainSound(bool on);
void PlayThunderSound();
void AnimateThunderFlash();
}  // namespace ls
