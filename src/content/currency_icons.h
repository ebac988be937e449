#pragma once
// The currencies' icons, the same in the menus and the HUD: cash is a green banknote
// ("cash"), gold a gold coin ("gold"); both are built-in sprites of the widget atlas.
#include "engine/render/color.h"

namespace ls::content {

inline constexpr const char* kCashIcon = "cash";
inline constexpr const char* kGoldIcon = "gold";
inline constexpr engine::Color kCashTint{0.45f, 0.86f, 0.42f, 1};
inline constexpr engine::Color kGoldTint{1.f, 0.80f, 0.18f, 1};

}  // namespace ls::content
