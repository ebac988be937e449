#pragma once
// The desktop window's settings, saved with the profile: window size, fullscreen, vsync and
// the share of the window the world is drawn at. A phone has none of these; there, and in
// headless runs and tests, applying them does nothing.
//
// Two layers: the fields are the player's choice (what the profile keeps); the command line
// may hold some of them for one run (`--width`, `--fullscreen`...). A held value is what the
// window shows, a profile load leaves it alone and the profile never receives it; once the
// player changes that setting in the menu, their choice takes over for the rest of the run.
#include <array>
#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

namespace ls {

// What the window should be now.
struct DisplayState {
  int32_t width = 1280;
  int32_t height = 720;
  bool fullscreen = false;
  bool vsync = true;
  float renderScale = 1;
};

// The app's window, filled while one is open; empty: nothing to apply to.
struct DisplayHooks {
  static inline void (*apply)(const DisplayState& state) = nullptr;
  // The window's own fullscreen state (F11 switches it without a menu).
  static inline bool (*isFullscreen)() = nullptr;
};

struct DisplaySettings {
  // The sizes the settings offer, smallest first.
  static constexpr std::array<glm::ivec2, 6> kWindowSizes = {
      {{854, 480}, {1024, 576}, {1280, 720}, {1366, 768}, {1600, 900}, {1920, 1080}}};
  static constexpr float kMinRenderScale = 0.5f;
  static constexpr float kMaxRenderScale = 1.f;

  static inline int32_t windowWidth = 1280;
  static inline int32_t windowHeight = 720;
  static inline bool fullscreen = false;
  static inline bool vsync = true;
  static inline float renderScale = 1;

  // Held by the command line for this run.
  struct Held {
    std::optional<glm::ivec2> size;
    std::optional<bool> fullscreen;
    std::optional<bool> vsync;
    std::optional<float> renderScale;
  };
  static inline Held held;

  // The player's choice with what the command line holds over it.
  static DisplayState InForce();
  // Pushes InForce() to the window, if there is one.
  static void Apply();

  // The player's choices from the menu: each takes over from the command line, applies at
  // once and is kept in range (sizes of 320x240 up to 7680x4320, scale 0.5..1).
  static void ChooseWindowSize(int32_t width, int32_t height);
  static void ChooseFullscreen(bool on);
  static void ChooseVsync(bool on);
  static void ChooseRenderScale(float scale);

  // Index into kWindowSizes of the size in force, or -1 for any other size.
  static int32_t WindowSizeIndex();
  static void ResetToDefaults();
};

}  // namespace ls
