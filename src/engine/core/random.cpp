/*
 * Expands one seed into four words of state and maps the generator's high bits to floats, integers
 * and points. Each draw advances the shared state, so the order of calls decides who gets which
 * value.
 */
#include "engine/core/random.h"

namespace ls::engine {
namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
  seed_ = seed;
  uint64_t x = seed;
  // Mixing keeps the state from being all zero, even for seed 0; xoshiro would then return zero
  // forever.
  for (auto& s : s_) s = SplitMix(x);
}

// xoshiro256**
uint64_t Random::NextU64() {
  const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

float Random::Value01() { return static_cast<float>(NextU64() >> 40) * (1.0f / 16777216.0f); }

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, because the span between extreme bounds overflows 32 bits.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Multiply-shift: unbiased enough for game draws and cheap.
  uint64_t r = NextU64() >> 32;
  // For Range(3, 7) the span is 4; r = 0x80000000 gives 2, so the result is 5.
  return static_cast<int32_t>(minInclusive + static_cast<int64_t>((r * span) >> 32));
}

float Random::Range(float minInclusive, float maxInclusive) {
  float t = static_cast<float>(NextU64() >> 40) * (1.0f / 16777215.0f);  // [0, 1]
  return minInclusive + (maxInclusive - minInclusive) * t;
}

glm::vec3 Random::InsideUnitSphere() {
  for (;;) {
    glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
    // Points outside the sphere are redrawn, so the number of draws used varies.
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.f) return p;
  }
}

Random Random::Stream(std::string_view name) const {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  // Uses the seed, not the current state, so earlier draws do not change the stream.
  return Random(seed_ ^ h);
}

}  // namespace ls::engine
