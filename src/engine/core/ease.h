#pragma once
#include <cstdint>

namespace ls::engine {

enum class Ease : int32_t {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  OutExpo,
  InOutExpo,
  OutBack,
  InBack,
  OutElastic,
  OutBounce,
  Spring,
  PunchScale,  // 0 -> overshoot -> 0 -> rest, for pop effects (ends at 1)
};

// t in [0, 1] -> eased progress (may overshoot for Back, Elastic, Spring).
float Evaluate(Ease ease, float t);

}  // namespace ls::engine
