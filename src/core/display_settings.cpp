/*
 * Combines the player's saved display choices with the values held by the command line and pushes
 * the result to the window. Each Choose call stores the choice, drops the hold on that setting,
 * then applies.
 */
#include "core/display_settings.h"

#include <algorithm>

namespace ls {

DisplayState DisplaySettings::InForce() {
  DisplayState s{windowWidth, windowHeight, fullscreen, vsync, renderScale};
  if (held.size) {
    s.width = held.size->x;
    s.height = held.size->y;
  }
  if (held.fullscreen) s.fullscreen = *held.fullscreen;
  if (held.vsync) s.vsync = *held.vsync;
  if (held.renderScale) s.renderScale = *held.renderScale;
  return s;
}

void DisplaySettings::Apply() {
  if (DisplayHooks::apply) DisplayHooks::apply(InForce());
}

void DisplaySettings::ChooseWindowSize(int32_t width, int32_t height) {
  // Width and height clamp separately: 100x9000 becomes 320x4320.
  windowWidth = std::clamp(width, 320, 7680);
  windowHeight = std::clamp(height, 240, 4320);
  // Must come before Apply(), or InForce() would still put the held size over the new choice.
  held.size.reset();
  Apply();
}

void DisplaySettings::ChooseFullscreen(bool on) {
  fullscreen = on;
  held.fullscreen.reset();
  Apply();
}

void DisplaySettings::ChooseVsync(bool on) {
  vsync = on;
  held.vsync.reset();
  Apply();
}

void DisplaySettings::ChooseRenderScale(float scale) {
  renderScale = std::clamp(scale, kMinRenderScale, kMaxRenderScale);
  held.renderScale.reset();
  Apply();
}

int32_t DisplaySettings::WindowSizeIndex() {
  const DisplayState s = InForce();
  for (size_t i = 0; i < kWindowSizes.size(); ++i)
    if (kWindowSizes[i].x == s.width && kWindowSizes[i].y == s.height) return static_cast<int32_t>(i);
  return -1;
}

void DisplaySettings::ResetToDefaults() {
  windowWidth = 1280;
  windowHeight = 720;
  fullscreen = false;
  vsync = true;
  renderScale = 1;
  // Drops every hold as well, but the window changes only at the next Apply().
  held = {};
}

}  // namespace ls
