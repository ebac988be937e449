#pragma once
// The device services the game asks for through PlatformHooks, as the desktop serves them:
// the screen saver is held off while a ride runs, frames are paced at the target frame rate
// (no faster than the display), and the engine quality level goes to the renderer (the
// window's renderer takes it when it opens).
#include <cstdint>
#include <string_view>

namespace ls::app {

// Points the hooks here; call before the profile loads (it asks for these at once).
void InstallPlatformServices();

// What the game asked for last (0: no target frame rate asked for).
int32_t TargetFrameRate();
int32_t EngineQualityLevel();
bool ScreenNeverSleepAsked();

// The frame period for a display running at `displayHz` (0: unknown, taken as 60 Hz): the
// target frame rate (0: none asked yet), no faster than the display.
inline constexpr int32_t kDefaultFrameRate = 60;
double FramePeriodSeconds(int32_t targetFps, int32_t displayHz);

// Whether the screen saver must be held off while `sceneName` shows: only rides, and only
// once the game asked for a screen that never sleeps.
bool HoldsScreenAwake(std::string_view sceneName, bool neverSleepAsked);

}  // namespace ls::app
