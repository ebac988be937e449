#pragma once
// The windowed main loop: creates the window, the GLES renderer and the SDL input
// source as engine systems, then runs Engine::Frame with the real frame time until the
// window closes or the game quits.
#include <string>

#include "engine/core/engine.h"

namespace ls::app {

class ScriptedRun;

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool vsync = true;
  bool fullscreen = false;
  float renderScale = 1.f;
  std::string title = "Lanesplit";
  // Load this scene after the window is up (empty: whatever the engine has loaded).
  std::string scene;
  // Save a PNG after `screenshotSeconds` of real time, then exit.
  std::string screenshotPath;
  double screenshotSeconds = 2.0;
  // Exit after this many seconds of frames (0: run until closed); with --frame-step these
  // are its steps, so a scripted run ends at the same point of the game on any machine.
  double seconds = 0;
  // > 0: every frame advances the engine by this much instead of the real frame time, and
  // the screenshot and time limit count these steps (repeatable pictures for tests).
  double fixedDeltaSeconds = 0;
  // Start with the F3 frame-time overlay shown.
  bool showFrameOverlay = false;
  // F9 saves numbered screenshots here (empty: F9 does nothing).
  std::string screenshotFolder;
  // Folder with gamecontrollerdb.txt (empty: none).
  std::string controllerMappingFolder;
  // Scripted input and the run's summary, around every frame (may be null).
  ScriptedRun* run = nullptr;
};

// Returns the process exit code (non-zero when the window or GL context failed).
int RunWindow(engine::Engine& engine, const WindowOptions& options);

}  // namespace ls::app
