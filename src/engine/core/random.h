#pragma once
// One seedable source for the whole game. Our own generator and mappings, so the same
// seed gives the same draws with any standard library.
#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

namespace ls::engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  uint64_t NextU64();
  // [0, 1) with 24 bits.
  float Value01();
  // Integers: upper bound exclusive; an empty range returns minInclusive.
  int32_t Range(int32_t minInclusive, int32_t maxExclusive);
  // Floats: both bounds inclusive.
  float Range(float minInclusive, float maxInclusive);
  glm::vec3 InsideUnitSphere();

  // A named stream derived from this source's seed, so new draws in one room do not
  // shift another's.
  Random Stream(std::string_view name) const;

 private:
  uint64_t seed_ = 1;
  uint64_t s_[4] = {};
};

}  // namespace ls::engine
