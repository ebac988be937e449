#pragma once
// Shared pieces of the menu and HUD animators: their enumerations, the frame time that runs
// on while the game is paused, and the tween options every tween-driven animator uses.
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/core/tween.h"

namespace ls {

enum class MenuItemMoveState : int32_t { Inside = 0, Outside = 1, Moving = 2 };
enum class ScreenOrientation : int32_t { Left = 0, Right = 1, Top = 2, Bottom = 3 };
enum class AlphaTweenType : int32_t { None = 0, ToZero = 1, ToOne = 2 };

// Root units per animator "unit": speeds and shake sizes are written in units of half the
// reference screen height, so a mover at speed 5 crosses 500 units in under 0.3 s.
inline constexpr float kMenuUnit = 360.f;

// The menu frame time: the real frame time (at most 0.1 s) while the game is paused, else the
// frame's game-time delta.
float MenuFrameTime();

// Options of the animators' tweens: they ignore the time scale whenever it is at most 0.9
// when they start, so animations run while a ride is paused.
engine::TweenOptions MenuTweenOptions(float delaySeconds, engine::Ease ease);

// Waits until `seconds` of menu frame time have passed (runs on while paused).
engine::Routine WaitMenuSeconds(float seconds);

}  // namespace ls
