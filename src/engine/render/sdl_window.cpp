/*
 * Opens a window with an OpenGL ES 3.0 context and turns its events into pause, close and
 * screen-size changes. The constructor works in stages and returns at the first failure, leaving
 * the later handles null for isOpen to report. HandleEvent combines the focus and minimise state
 * into one pause state for the engine, and hands the drawable size to the renderer. A close
 * request is only recorded in a flag; the window itself lives until the destructor.
 */
#include "engine/render/sdl_window.h"

#include <SDL2/SDL.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace ls::engine {

SdlWindow::SdlWindow(Engine& engine, const WindowDesc& desc) : engine_(engine), fullscreen_(desc.fullscreen) {
  // EGL gives a real GL ES context on X11 and Wayland alike (as on the phone).
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  // Keeps a fullscreen window on screen when the focus moves to another window.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Logf("window: SDL video failed: %s", SDL_GetError());
    return;
  }
  // The GL attributes must be set before SDL_CreateWindow, which picks the window's pixel format
  // from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (desc.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= desc.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window_ = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, desc.width, desc.height, flags);
  if (!window_) {
    Logf("window: could not open a %dx%d window: %s", desc.width, desc.height, SDL_GetError());
    return;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    Logf("window: no OpenGL ES 3.0 context: %s", SDL_GetError());
    return;
  }
  // The swap interval belongs to the current context, so this comes before SetVsync.
  SDL_GL_MakeCurrent(window_, context_);
  SetVsync(desc.vsync);
}

void SdlWindow::MakeCurrent() {
  if (window_ && context_) SDL_GL_MakeCurrent(window_, context_);
}

SdlWindow::~SdlWindow() {
  // The context goes before the window it was created for; either may be null after a failed open.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int SdlWindow::drawableWidth() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int SdlWindow::drawableHeight() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void SdlWindow::SetFullscreen(bool fullscreen) {
  if (!window_) return;
  // The flag follows only a switch that SDL accepted, so ToggleFullscreen starts from the state
  // that last took effect.
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = fullscreen;
}

void SdlWindow::SetSize(int width, int height) {
  if (!window_ || width <= 0 || height <= 0) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w == width && h == height) return;
  // SDL keeps the windowed size while fullscreen and uses it when the window leaves it.
  SDL_SetWindowSize(window_, width, height);
  if (!fullscreen_) SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

bool SdlWindow::SetVsync(bool on) {
  if (!context_) return false;
  // Adaptive vsync first; plain vsync when the driver has no late swaps.
  bool ok = on ? (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0) : SDL_GL_SetSwapInterval(0) == 0;
  // A refused interval leaves the previous setting in place.
  if (ok) vsync_ = on;
  return ok;
}

void SdlWindow::Swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

void SdlWindow::SetPaused(bool paused) {
  // Many window events leave the state as it was; the engine hears only of real changes.
  if (paused == paused_) return;
  paused_ = paused;
  engine_.PauseApplication(paused);
}

void SdlWindow::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      closeRequested_ = true;
      break;
    case SDL_KEYDOWN:
      // Key repeats are skipped, or holding F11 would flip the mode over and over.
      if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.windowID != SDL_GetWindowID(window_)) break;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focused_ = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimised_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          minimised_ = false;
          break;
        case SDL_WINDOWEVENT_CLOSE:
          closeRequested_ = true;
          break;
        default:
          break;
      }
      // Either cause is enough to pause, and both must clear to resume: a window restored while
      // still unfocused stays paused until FOCUS_GAINED.
      SetPaused(minimised_ || !focused_);
      // Runs for every event of this window, not just resizes, so a changed drawable size is
      // picked up whichever event comes with it.
      if (Renderer* r = engine_.GetSystem<Renderer>()) r->SetScreenSize(drawableWidth(), drawableHeight());
      break;
    default:
      break;
  }
}

}  // namespace ls::engine
