/*
 * In-place gain passes over a clip's samples, meant for use while it is being rendered, before
 * other threads read it.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace ls::engine {

void AudioClip::Normalize(float peak) {
  float m = 0;
  for (float s : samples) m = std::max(m, std::fabs(s));
  // A silent or empty clip is left alone instead of being divided by nearly zero.
  if (m <= 1e-9f) return;
  const float k = peak / m;
  for (float& s : samples) s *= k;
}

void AudioClip::FadeEdges(float inSeconds, float outSeconds) {
  const int64_t n = frames();
  const int64_t fin = std::min<int64_t>(n, static_cast<int64_t>(inSeconds * kSampleRate));
  const int64_t fout = std::min<int64_t>(n, static_cast<int64_t>(outSeconds * kSampleRate));
  for (int64_t i = 0; i < n; ++i) {
    float g = 1;
    if (i < fin) g *= static_cast<float>(i) / static_cast<float>(fin);
    // With 4 fade frames the last gains are 0.75, 0.5, 0.25 and 0. Where both fades overlap, their
    // gains multiply.
    if (i >= n - fout) g *= static_cast<float>(n - 1 - i) / static_cast<float>(std::max<int64_t>(fout, 1));
    if (g < 1)
      for (int c = 0; c < channels; ++c) samples[static_cast<size_t>(i * channels + c)] *= g;
  }
}

}  // namespace ls::engine
