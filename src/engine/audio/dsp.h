#pragma once
// Small signal-processing parts shared by the mixer, the engine voices and the sound
// recipes. All of them are plain value types: no allocation, safe on the audio thread.
#include <cmath>
#include <cstdint>

namespace ls::engine {

inline constexpr int kSampleRate = 48000;
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTwoPi = 6.28318530717959f;

// xorshift32: cheap, deterministic white noise in [-1, 1).
struct Noise {
  uint32_t state = 0x9E3779B9u;
  explicit Noise(uint32_t seed = 0x9E3779B9u) : state(seed ? seed : 1u) {}
  uint32_t NextU32() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  float Next() { return static_cast<float>(static_cast<int32_t>(NextU32())) * (1.f / 2147483648.f); }
  float Next01() { return static_cast<float>(NextU32() >> 8) * (1.f / 16777216.f); }
};

// One-pole low-pass; `coef` from OnePole::Coef(cutoffHz).
struct OnePole {
  float z = 0;
  static float Coef(float cutoffHz, float rate = kSampleRate) { return 1.f - std::exp(-kTwoPi * cutoffHz / rate); }
  float Process(float x, float coef) { return z += coef * (x - z); }
};

// Direct-form-I biquad with the usual cookbook designs.
struct Biquad {
  float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  float Process(float x) {
    const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
  void Clear() { x1 = x2 = y1 = y2 = 0; }

  void SetLowPass(float hz, float q, float rate = kSampleRate) { Design(0, hz, q, rate); }
  void SetHighPass(float hz, float q, float rate = kSampleRate) { Design(1, hz, q, rate); }
  // Peak gain 1 at the centre.
  void SetBandPass(float hz, float q, float rate = kSampleRate) { Design(2, hz, q, rate); }

 private:
  void Design(int kind, float hz, float q, float rate) {
    hz = std::fmin(std::fmax(hz, 10.f), rate * 0.45f);
    const float w = kTwoPi * hz / rate;
    const float cw = std::cos(w), sw = std::sin(w);
    const float alpha = sw / (2.f * std::fmax(q, 0.05f));
    const float a0 = 1.f + alpha;
    float nb0, nb1, nb2;
    if (kind == 0) {
      nb0 = (1.f - cw) * 0.5f;
      nb1 = 1.f - cw;
      nb2 = nb0;
    } else if (kind == 1) {
      nb0 = (1.f + cw) * 0.5f;
      nb1 = -(1.f + cw);
      nb2 = nb0;
    } else {
      nb0 = alpha;
      nb1 = 0;
      nb2 = -alpha;
    }
    b0 = nb0 / a0;
    b1 = nb1 / a0;
    b2 = nb2 / a0;
    a1 = -2.f * cw / a0;
    a2 = (1.f - alpha) / a0;
  }
};

inline float Clamp01(float x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float SmoothStep(float e0, float e1, float x) {
  const float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3.f - 2.f * t);
}
// Soft saturation normalised so that SoftClip(1, drive) == 1.
inline float SoftClip(float x, float drive) { return std::tanh(x * drive) / std::tanh(drive); }
inline float MidiToHz(float note) { return 440.f * std::exp2((note - 69.f) / 12.f); }

}  // namespace ls::engine
