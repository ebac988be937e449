#pragma once
// Feeds the engine's InputState from SDL: keyboard (Escape is the back key), mouse,
// touch, game controllers and the accelerometer. The window loop calls Pump() once per
// frame before Engine::Frame; every event is also passed to the event listener (the
// window uses it for resize, focus and F11).
//
// Controller names: axes "HorizontalDpad_Android", "HorizontalStick_Android" (-1..1);
// buttons "Throttle_Android" (right trigger or A), "Brake_Android" (left trigger or B),
// "Horn_Android" (X), "Wheelie_Android" (Y), "LookLeft_Android" / "LookRight_Android"
// (shoulders); Throttle and Brake also read as 0..1 axes. Back on the pad is the back key.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/input/input.h"

union SDL_Event;

namespace ls::engine {

class SdlInputSource : public EngineSystem {
 public:
  // `input` is the engine's input system; `mappingFolder` holds gamecontrollerdb.txt
  // (may be empty). Needs SDL's video and game-controller subsystems initialised.
  SdlInputSource(InputSystem& input, std::string mappingFolder = {});
  // Without devices: only translates the events handed to HandleEvent (scripted input
  // in headless runs); SDL itself is not started.
  struct NoDevices {};
  SdlInputSource(InputSystem& input, NoDevices);
  ~SdlInputSource() override;

  // Drains SDL's queue into the input state. False once the window asked to close.
  bool Pump();
  // Applies one event (tests push synthetic events through here).
  void HandleEvent(const SDL_Event& event);

  std::function<void(const SDL_Event&)> eventListener;
  // Called with the pad's name when a controller is connected (also for pads present at start).
  std::function<void(const std::string&)> onControllerConnected;
  bool controllerConnected() const { return !pads_.empty(); }
  // Set when a controller connected since the last call.
  bool TakeControllerConnectedFlag();
  bool quitRequested() const { return quit_; }
  // The drawable size in pixels, for turning SDL's top-left coordinates into the engine's
  // bottom-left pixels; pixelScale = drawable pixels per window point (high-DPI).
  void SetSurface(int widthPixels, int heightPixels, float pixelScale) {
    touchWidth_ = widthPixels;
    windowHeight_ = heightPixels;
    pixelScale_ = pixelScale;
  }
  // The left mouse button acts as a touch (desktop menus are touch-driven).
  bool mouseAsTouch = true;

 private:
  struct Pad {
    void* controller;  // SDL_GameController*
    int instanceId;
  };
  void OpenPad(int deviceIndex);
  void ClosePad(int instanceId);
  void RefreshPadState();
  void OpenAccelerometer();

  InputSystem& input_;
  std::vector<Pad> pads_;
  std::vector<int> unmappedLogged_;  // joystick ids already reported as unmapped
  void* accelerometer_ = nullptr;  // SDL_Sensor*
  int windowHeight_ = 720;
  int touchWidth_ = 1280;
  float pixelScale_ = 1.f;
  bool quit_ = false;
  bool connectedFlag_ = false;
  bool ownsSdl_ = true;
};

}  // namespace ls::engine
