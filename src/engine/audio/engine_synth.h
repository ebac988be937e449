#pragma once
// The engine-sound synthesizer: a four-stroke engine modelled as one firing pulse per
// cylinder every two crank turns, shaped and passed through a few resonant filters
// (pipes, airbox, body). The recipe gives each engine its character; the voice turns
// rpm, load, pitch and volume into samples on the audio thread.
#include <array>
#include <cstdint>

#include "engine/audio/dsp.h"

namespace ls::engine {

struct EngineResonance {
  float hz = 0;            // centre at idle
  float q = 4;
  float gain = 0;          // 0: unused
  float rpmTracking = 0;   // 0 fixed pipe, 1 moves with the firing rate
};

struct EngineRecipe {
  int cylinders = 1;
  // Crank angle (0..720) at which each cylinder fires, in firing order.
  std::array<float, 8> firingDeg{};
  float idleRpm = 1000;
  float limiterRpm = 11800;       // crackle and cut above this rpm
  float pulseWidth = 0.55f;       // pulse length as a share of the mean firing interval
  float pulseJitter = 0.08f;      // per-firing spread of strength: roughness
  float thump = 1.f;              // the low, direct part of the pulse
  std::array<EngineResonance, 4> resonances{};
  float toneLowHz = 900;          // tone filter off load ...
  float toneHighHz = 3200;        // ... and at full load
  float intakeNoise = 0.05f;      // breath following the pulses
  float drive = 1.6f;             // saturation at full load
  float crackle = 0.5f;           // strength of pops on the limiter and on overrun
  float gain = 0.5f;
  // The bike's load feed moves in a narrow band; this maps it onto off-load .. full.
  float loadLow = 0.44f, loadHigh = 0.56f;
};

// Playback parameters a voice smooths towards.
struct EngineVoiceParams {
  float volume = 0;
  float rpm = 1000;
  float load = 0.44f;
  float pitch = 1;
};

class EngineVoice {
 public:
  void Start(const EngineRecipe* recipe, const EngineVoiceParams& params, uint32_t seed);
  // Fades out over a few milliseconds, then falls silent.
  void Stop() { stopping_ = true; }
  void SetParams(const EngineVoiceParams& p) { target_ = p; }
  bool active() const { return active_; }

  // Adds `frames` mono samples into `out`, times `gain`.
  void Render(float* out, int frames, float gain);

 private:
  void UpdateControl();
  void Fire(int cylinder);

  const EngineRecipe* recipe_ = nullptr;
  EngineVoiceParams target_, cur_;
  bool active_ = false;
  float crankDeg_ = 0;   // 0 .. 720
  int nextFiring_ = 0;
  float nextFireDeg_ = 0;
  float meanIntervalSeconds_ = 0.05f;
  // Pulses in flight: one per cylinder at most.
  std::array<float, 8> pulseT_{};
  std::array<float, 8> pulseAmp_{};
  std::array<float, 8> pulseLen_{};
  float popT_ = 1, popAmp_ = 0;
  std::array<Biquad, 4> res_{};
  Biquad tone_, popFilter_, dcBlock_;
  OnePole body_, breathEnv_;
  Noise noise_;
  float loadShape_ = 0;
  float limiterAmount_ = 0, overrunAmount_ = 0;
  float smoothVolume_ = 0;
  float drive_ = 1, driveNorm_ = 1;
  int controlCountdown_ = 0;
  bool cutNext_ = false;
  bool stopping_ = false;
  float stopGain_ = 1;
};

}  // namespace ls::engine
