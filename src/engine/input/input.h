#pragma once
// Touches, device acceleration, keys (down / held / up per frame), mouse, named
// game-controller axes and buttons, and the back key, behind one injectable source.
// The window, tests and the autopilot all feed the same InputState; the engine turns it
// into per-frame edges at the start of each frame.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/engine_system.h"

namespace ls::engine {

enum class Key : int32_t {
  None,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Backspace, Tab, LeftShift, RightShift, LeftControl, RightControl,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

enum class TouchPhase : int32_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int32_t fingerId = 0;
  glm::vec2 position{0};  // pixels, origin bottom-left (as the widget toolkit expects)
  glm::vec2 deltaPosition{0};
  TouchPhase phase = TouchPhase::Began;
};

// What the device reports right now. Sources write it; the engine reads it each frame.
// A press and release that both land between two frames still count: a source that
// writes through the setters below (SetKey, SetMouseButton, SetBackKey, AddTouch,
// RemoveTouch) has the press seen for one frame and the release on the next.
struct InputState {
  std::array<bool, static_cast<size_t>(Key::Count)> keys{};
  // Fingers down now (id and position); the engine derives Began / Moved / Stationary /
  // Ended from one frame to the next, so a source only says where fingers are.
  std::vector<Touch> touches;
  glm::vec3 acceleration{0, 0, -1};    // in g, device flat on its back by default
  glm::vec2 mousePosition{0};          // pixels, origin bottom-left
  std::array<bool, 3> mouseButtons{};  // left, right, middle
  float mouseScroll = 0;
  bool backKey = false;                // Escape on desktop, the back button on Android
  bool hasAccelerometer = false;
  int controllerCount = 0;             // game controllers plugged in now
  // Named controller axes and buttons ("HorizontalStick_Android", "Throttle_Android"...).
  std::vector<std::pair<std::string, float>> axes;
  std::vector<std::pair<std::string, bool>> buttons;

  // Presses since the last frame began, and touches that began and ended since then.
  std::array<bool, static_cast<size_t>(Key::Count)> keysPressed{};
  std::array<bool, 3> mouseButtonsPressed{};
  bool backKeyPressed = false;
  std::vector<Touch> briefTouches;
  std::vector<int32_t> freshFingers;  // ids added since the last frame began

  void SetKey(Key k, bool down) {
    keys[static_cast<size_t>(k)] = down;
    if (down) keysPressed[static_cast<size_t>(k)] = true;
  }
  void SetMouseButton(int b, bool down);
  void SetBackKey(bool down) {
    backKey = down;
    if (down) backKeyPressed = true;
  }
  // A finger down at `position` (or moved there, when it is down already).
  void AddTouch(int32_t fingerId, glm::vec2 position);
  void RemoveTouch(int32_t fingerId);
  void SetAxis(std::string_view name, float value);
  void SetButton(std::string_view name, bool down);
  // Forgets what was pressed since the last frame (the input system does it each frame).
  void ClearPresses();
};

class InputSystem : public EngineSystem {
 public:
  InputSystem();

  // The source writes here between frames (the window's event pump, a test, the bot).
  InputState& state() { return next_; }

  void BeginFrame(Engine&) override;

  // --- per frame queries
  bool GetKey(Key k) const { return cur_.keys[Index(k)]; }
  bool GetKeyDown(Key k) const { return cur_.keys[Index(k)] && !prev_.keys[Index(k)]; }
  bool GetKeyUp(Key k) const { return !cur_.keys[Index(k)] && prev_.keys[Index(k)]; }
  bool GetBackKeyDown() const { return cur_.backKey && !prev_.backKey; }
  float GetAxis(std::string_view name) const;
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  int touchCount() const { return static_cast<int>(derived_.size()); }
  const Touch& GetTouch(int i) const { return derived_[static_cast<size_t>(i)]; }
  glm::vec3 acceleration() const { return cur_.acceleration; }
  // The source knows the device before the first frame: read what it wrote too.
  bool hasAccelerometer() const { return cur_.hasAccelerometer || next_.hasAccelerometer; }
  bool controllerConnected() const { return cur_.controllerCount > 0; }
  glm::vec2 mousePosition() const { return cur_.mousePosition; }
  bool GetMouseButton(int b) const { return b >= 0 && b < 3 && cur_.mouseButtons[static_cast<size_t>(b)]; }
  bool GetMouseButtonDown(int b) const { return GetMouseButton(b) && !(b >= 0 && b < 3 && prev_.mouseButtons[static_cast<size_t>(b)]); }
  bool GetMouseButtonUp(int b) const { return !GetMouseButton(b) && b >= 0 && b < 3 && prev_.mouseButtons[static_cast<size_t>(b)]; }
  float mouseScroll() const { return cur_.mouseScroll; }

 private:
  static size_t Index(Key k) { return static_cast<size_t>(k); }
  InputState next_, cur_, prev_;
  std::vector<Touch> derived_;
};

// Static view of the current engine's input, for component code. With no input system
// plugged in, everything reads as released.
struct Input {
  static InputSystem* System();
  static InputState* Inject();  // the writable state, for tests and the autopilot
  static bool GetKey(Key k);
  static bool GetKeyDown(Key k);
  static bool GetKeyUp(Key k);
  static bool GetBackKeyDown();
  static float GetAxis(std::string_view name);
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  static int touchCount();
  static Touch GetTouch(int i);
  static glm::vec3 acceleration();
  static bool hasAccelerometer();
  static bool controllerConnected();
  static glm::vec2 mousePosition();
  static bool GetMouseButton(int b);
  static bool GetMouseButtonDown(int b);
  static bool GetMouseButtonUp(int b);
};

}  // namespace ls::engine
