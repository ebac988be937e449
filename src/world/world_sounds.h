#pragma once
// The world's calls into the sound manager (tunnel echo, rain, thunder), kept in one place.
namespace ls {
void SetTunnelEcho(bool on);
void PlayRainSound(bool on);
void PlayThunderSound();
}  // namespace ls
