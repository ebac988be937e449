#pragma once
// A clip: samples rendered once (from a recipe) and never changed afterwards, so the
// audio thread can read it without locks.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/audio/dsp.h"

namespace ls::engine {

struct AudioClip {
  int channels = 1;            // 1 mono, 2 interleaved stereo
  std::vector<float> samples;  // channels x frames

  int64_t frames() const { return channels ? static_cast<int64_t>(samples.size()) / channels : 0; }
  float durationSeconds() const { return static_cast<float>(frames()) / kSampleRate; }

  static AudioClip Mono(float seconds) {
    AudioClip c;
    c.channels = 1;
    c.samples.assign(static_cast<size_t>(seconds * kSampleRate), 0.f);
    return c;
  }
  static AudioClip Stereo(float seconds) {
    AudioClip c;
    c.channels = 2;
    c.samples.assign(static_cast<size_t>(seconds * kSampleRate) * 2, 0.f);
    return c;
  }
  // Scales so the loudest sample reaches `peak`.
  void Normalize(float peak);
  // Short fades at both ends so one-shots never click.
  void FadeEdges(float inSeconds, float outSeconds);
};

// Renders a clip at kSampleRate.
using ClipRecipe = std::function<AudioClip()>;

}  // namespace ls::engine
