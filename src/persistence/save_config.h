#pragma once
// The fixed keys of the profile scrambler. They are part of the product: a profile written
// with other values cannot be read back, so they are set here once and nowhere else.
#include <string_view>

namespace ls::save_config {

// Scrambles the main copy of every entry (9 lowercase letters).
inline constexpr std::string_view kMainKey = "tarnvelqo";
// Scrambles the control copy (9 lowercase letters, different from the main key).
inline constexpr std::string_view kControlKey = "wikspedul";
// 65 distinct characters; positions 0..63 carry data, the last is never written.
inline constexpr std::string_view kAlphabet =
    "tFKRz4L3iNmGJXY8px6VwCdqAbD2sa5eOruUWhlT1Bc-So70ZMvkQg.PjI9EnHfy_";

static_assert(kMainKey.size() == 9 && kControlKey.size() == 9);
static_assert(kAlphabet.size() == 65);

}  // namespace ls::save_config
