#pragma once
// The desktop window and its GL ES 3 context (SDL2 over EGL/GLX). Handles resizing,
// F11 fullscreen, vsync and high-DPI drawable sizes; losing focus or being minimised
// pauses the application and regaining it resumes.
#include <memory>
#include <string>

#include "engine/core/engine_system.h"

struct SDL_Window;
union SDL_Event;

namespace ls::engine {

class Engine;

struct WindowDesc {
  std::string title = "Lanesplit";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool resizable = true;
  bool hidden = false;  // offscreen runs (benchmarks)
};

class SdlWindow : public EngineSystem {
 public:
  // Creates the window and context; check isOpen() (a log line says why it failed).
  SdlWindow(Engine& engine, const WindowDesc& desc);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool isOpen() const { return window_ != nullptr && context_ != nullptr; }
  SDL_Window* handle() const { return window_; }
  // Drawable size in pixels (larger than the window size on high-DPI screens).
  int drawableWidth() const;
  int drawableHeight() const;

  void SetFullscreen(bool fullscreen);
  // The window's size in screen units when not fullscreen (kept for leaving fullscreen).
  void SetSize(int width, int height);
  bool isFullscreen() const { return fullscreen_; }
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
  // False when the driver refused the swap interval.
  bool SetVsync(bool on);
  bool vsync() const { return vsync_; }
  bool isPaused() const { return paused_; }
  bool closeRequested() const { return closeRequested_; }

  void Swap();
  // Makes this window's context current again, after another window drew in between.
  void MakeCurrent();
  // Window, focus and F11 events; the input source forwards every SDL event here.
  void HandleEvent(const SDL_Event& event);

 private:
  void SetPaused(bool paused);
  Engine& engine_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  bool vsync_ = true;
  bool paused_ = false;
  bool minimised_ = false;
  bool focused_ = true;
  bool closeRequested_ = false;
};

}  // namespace ls::engine
