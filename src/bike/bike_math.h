#pragma once
// Interpolation as the bike's tuning values are written: the factor is clamped to 0..1,
// so a long frame lands on the target instead of overshooting it.
#include <algorithm>
#include <cmath>

namespace ls::bike_math {

inline float Lerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.f, 1.f); }

inline float MoveTowards(float from, float to, float maxDelta) {
  if (std::fabs(to - from) <= maxDelta) return to;
  return from + (to > from ? maxDelta : -maxDelta);
}

}  // namespace ls::bike_math
