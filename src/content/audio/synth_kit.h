#pragma once
// Building blocks for the sound recipes: envelopes, oscillators and noise layers that
// write into a clip. Everything is deterministic (seeded noise).
#include <cmath>
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/audio/dsp.h"

namespace ls::content::synth {

using engine::AudioClip;
using engine::Biquad;
using engine::kPi;
using engine::kSampleRate;
using engine::kTwoPi;
using engine::Noise;
using engine::OnePole;

enum class Wave : int32_t { Sine, Triangle, Saw, Square };

// Band-limited enough for our use: soft-edged saw and square from a few harmonics' worth of
// polynomial smoothing (PolyBLEP).
inline float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.f;
  }
  if (t > 1.f - dt) {
    t = (t - 1.f) / dt;
    return t * t + t + t + 1.f;
  }
  return 0.f;
}

struct Osc {
  float phase = 0;  // 0..1
  float Next(Wave w, float hz) {
    const float dt = hz / kSampleRate;
    float v = 0;
    switch (w) {
      case Wave::Sine: v = std::sin(kTwoPi * phase); break;
      case Wave::Triangle: v = 4.f * std::fabs(phase - 0.5f) - 1.f; break;
      case Wave::Saw: v = 2.f * phase - 1.f - PolyBlep(phase, dt); break;
      case Wave::Square: {
        v = phase < 0.5f ? 1.f : -1.f;
        v += PolyBlep(phase, dt);
        float p2 = phase + 0.5f;
        if (p2 >= 1.f) p2 -= 1.f;
        v -= PolyBlep(p2, dt);
        break;
      }
    }
    phase += dt;
    if (phase >= 1.f) phase -= std::floor(phase);
    return v;
  }
};

// Attack, then exponential decay with the given half-life.
inline float PercEnv(float t, float attack, float halfLife) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp2(-(t - attack) / halfLife);
}

// Linear attack-decay-sustain-release over a note of `length` seconds.
inline float Adsr(float t, float length, float a, float d, float s, float r) {
  if (t < 0) return 0;
  float v;
  if (t < a)
    v = t / a;
  else if (t < a + d)
    v = 1.f - (1.f - s) * (t - a) / d;
  else
    v = s;
  if (t > length) v *= std::fmax(0.f, 1.f - (t - length) / r);
  return v;
}

inline int64_t Frame(float seconds) { return static_cast<int64_t>(seconds * kSampleRate); }

// Adds a tone (mono clip) with a pitch glide from hz0 to hz1 over its length.
inline void AddTone(AudioClip& c, float start, float length, float hz0, float hz1, float amp, Wave wave,
                    float attack, float halfLife) {
  Osc osc;
  const int64_t s = Frame(start), n = Frame(length);
  for (int64_t i = 0; i < n && s + i < c.frames(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float hz = hz0 * std::pow(hz1 / hz0, t / length);
    c.samples[static_cast<size_t>((s + i) * c.channels)] += amp * PercEnv(t, attack, halfLife) * osc.Next(wave, hz);
  }
}

// Adds filtered noise (mono clip): band-pass centre glides from hz0 to hz1.
inline void AddNoise(AudioClip& c, float start, float length, float hz0, float hz1, float q, float amp,
                     float attack, float halfLife, uint32_t seed) {
  Noise noise(seed);
  Biquad bp;
  const int64_t s = Frame(start), n = Frame(length);
  for (int64_t i = 0; i < n && s + i < c.frames(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    if ((i & 31) == 0) bp.SetBandPass(hz0 * std::pow(hz1 / hz0, t / length), q);
    c.samples[static_cast<size_t>((s + i) * c.channels)] += amp * PercEnv(t, attack, halfLife) * bp.Process(noise.Next());
  }
}

// A struck metal object: a handful of inharmonic partials with their own decays.
inline void AddClang(AudioClip& c, float start, float baseHz, float amp, float halfLife, uint32_t seed) {
  static constexpr float kRatios[] = {1.f, 2.41f, 3.87f, 5.13f, 6.77f, 8.9f};
  Noise r(seed);
  for (size_t k = 0; k < 6; ++k) {
    const float hz = baseHz * kRatios[k] * (1.f + 0.03f * r.Next());
    AddTone(c, start, halfLife * 6.f, hz, hz * 0.995f, amp / (1.f + static_cast<float>(k) * 0.6f), Wave::Sine,
            0.0008f, halfLife / (1.f + 0.35f * static_cast<float>(k)));
  }
}

// Makes a clip loop without a seam: the tail is cross-faded into the head and cut off.
inline void MakeSeamlessLoop(AudioClip& c, float crossfadeSeconds) {
  const int64_t n = c.frames(), x = Frame(crossfadeSeconds);
  if (x <= 0 || 2 * x >= n) return;
  const int ch = c.channels;
  for (int64_t i = 0; i < x; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(x);
    for (int k = 0; k < ch; ++k) {
      float& head = c.samples[static_cast<size_t>(i * ch + k)];
      const float tail = c.samples[static_cast<size_t>((n - x + i) * ch + k)];
      head = head * std::sqrt(g) + tail * std::sqrt(1.f - g);
    }
  }
  c.samples.resize(static_cast<size_t>((n - x) * ch));
}

}  // namespace ls::content::synth
