#pragma once
// What the ad service reports about one call. SUCC: the rewarded video was watched to the end.
#include <cstdint>

namespace ls {

enum class AdState : int32_t { ERROR = 0, SUCC = 1, SHOW = 2, CLOSE = 3, CLICK = 4 };

}  // namespace ls
