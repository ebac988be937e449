/*
 * Translates SDL events and polled controller state into the engine's InputState. Pump drains the
 * queue through HandleEvent, which writes keys, mouse, touches and acceleration as they arrive,
 * and then RefreshPadState polls the open pads and writes the named axes and buttons. Pads are
 * opened and closed by hot-plug events and tracked in `pads_` by instance id. Screen positions are
 * converted to bottom-left pixels with the sizes given to SetSurface.
 */
#include "engine/input/sdl_input_source.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"

namespace ls::engine {
namespace {

Key KeyFromSdl(SDL_Keycode k) {
  // Relies on the letters, digits and function keys being consecutive in both SDL and Key: SDLK_c
  // is SDLK_a + 2, so it becomes Key::A + 2, which is Key::C. Reordering Key would break this.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_LEFT: return Key::LeftArrow;
    case SDLK_RIGHT: return Key::RightArrow;
    case SDLK_UP: return Key::UpArrow;
    case SDLK_DOWN: return Key::DownArrow;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    default: return Key::None;
  }
}

float AxisValue(SDL_GameController* pad, SDL_GameControllerAxis axis, float deadZone) {
  // The raw range is -32768..32767, so the lowest value divides to slightly below -1 and needs the
  // clamp. Values inside the dead zone become 0 and the rest are not rescaled: with 0.12, a raw
  // 3000 (about 0.09) gives 0, while 16384 gives about 0.5.
  const float v = static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.f;
  if (std::abs(v) < deadZone) return 0.f;
  return std::clamp(v, -1.f, 1.f);
}

bool Held(SDL_GameController* pad, SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad, b) != 0; }

constexpr int kMouseFinger = 1000;  // finger id of the mouse when it stands in for a touch

}  // namespace

SdlInputSource::SdlInputSource(InputSystem& input, std::string mappingFolder) : input_(input) {
  // A failure is only logged, and construction carries on so that the other input can still work.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR | SDL_INIT_EVENTS) != 0)
    Logf("input: controllers unavailable: %s", SDL_GetError());
  if (!mappingFolder.empty()) {
    const std::string path = mappingFolder + "/gamecontrollerdb.txt";
    // Opened once just to see whether it exists, so a missing mapping file is passed over silently
    // and only an unreadable one is logged.
    if (SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb")) {
      SDL_RWclose(f);
      const int added = SDL_GameControllerAddMappingsFromFile(path.c_str());
      if (added < 0) Logf("input: could not read %s: %s", path.c_str(), SDL_GetError());
    }
  }
  // Comes after the mappings are loaded, because SDL_IsGameController in OpenPad depends on them.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
  OpenAccelerometer();
  InputState& s = input_.state();
  // Every name exists from the start, so reading them never allocates mid-ride.
  for (const char* axis : {"HorizontalDpad_Android", "HorizontalStick_Android", "Throttle_Android", "Brake_Android"})
    s.SetAxis(axis, 0.f);
  for (const char* b : {"Throttle_Android", "Brake_Android", "Horn_Android", "Wheelie_Android", "LookLeft_Android",
                        "LookRight_Android"})
    s.SetButton(b, false);
}

// With `ownsSdl_` false the destructor leaves SDL alone. No axis names are registered here either,
// so Pump does not poll pads unless something else adds an axis or a pad.
SdlInputSource::SdlInputSource(InputSystem& input, NoDevices) : input_(input), ownsSdl_(false) {}

SdlInputSource::~SdlInputSource() {
  if (!ownsSdl_) return;
  // Devices are closed before the subsystems that own them shut down.
  for (Pad& p : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(p.controller));
  if (accelerometer_) SDL_SensorClose(static_cast<SDL_Sensor*>(accelerometer_));
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR | SDL_INIT_EVENTS);
}

void SdlInputSource::OpenAccelerometer() {
  for (int i = 0; i < SDL_NumSensors(); ++i)
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
      // The first accelerometer that opens is used; one that fails to open is skipped and the
      // search goes on.
      accelerometer_ = SDL_SensorOpen(i);
      if (accelerometer_) {
        input_.state().hasAccelerometer = true;
        return;
      }
    }
}

void SdlInputSource::OpenPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) {
    const int id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // Each unmapped device is logged once per instance id, however often it is offered.
    if (std::find(unmappedLogged_.begin(), unmappedLogged_.end(), id) != unmappedLogged_.end()) return;
    unmappedLogged_.push_back(id);
    const char* name = SDL_JoystickNameForIndex(deviceIndex);
    Logf("input: controller \"%s\" has no mapping (add it to gamecontrollerdb.txt)", name ? name : "unknown");
    return;
  }
  // A device index can shift as devices come and go, while the instance id stays the same for the
  // whole connection. The same pad may come from both the constructor's scan and an added event,
  // so a known id is not opened again.
  const int instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (const Pad& p : pads_)
    if (p.instanceId == instance) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) return;
  pads_.push_back(Pad{pad, instance});
  input_.state().controllerCount = static_cast<int>(pads_.size());
  connectedFlag_ = true;
  const char* name = SDL_GameControllerName(pad);
  Logf("input: controller connected: %s", name ? name : "unknown");
  if (onControllerConnected) onControllerConnected(name ? name : "");
}

void SdlInputSource::ClosePad(int instanceId) {
  for (auto it = pads_.begin(); it != pads_.end(); ++it)
    if (it->instanceId == instanceId) {
      SDL_GameControllerClose(static_cast<SDL_GameController*>(it->controller));
      // Erasing invalidates the iterator, so the loop must return afterwards. An id that was never
      // opened falls through without effect.
      pads_.erase(it);
      input_.state().controllerCount = static_cast<int>(pads_.size());
      Logf("input: controller disconnected");
      return;
    }
}

bool SdlInputSource::TakeControllerConnectedFlag() {
  // Reading clears the flag, so several connections between two calls are reported as one.
  const bool was = connectedFlag_;
  connectedFlag_ = false;
  return was;
}

void SdlInputSource::HandleEvent(const SDL_Event& e) {
  InputState& s = input_.state();
  const float toPixels = pixelScale_;
  // SDL measures y from the top. With a scale of 2 and a height of 1440, a point at y = 100
  // becomes 200 pixels down, then 1240 from the bottom.
  auto flipY = [&](float y) { return static_cast<float>(windowHeight_) - y; };
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // SDL repeats key-down while a key is held. The repeats do not make new presses, because
      // BeginFrame also looks at whether the key was held in the previous frame.
      const bool down = e.type == SDL_KEYDOWN;
      const Key k = KeyFromSdl(e.key.keysym.sym);
      // Unmapped keys are dropped, otherwise they would all share the slot of Key::None.
      if (k != Key::None) s.SetKey(k, down);
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) s.SetBackKey(down);
      break;
    }
    case SDL_MOUSEMOTION:
      // SDL also makes mouse events out of touches. Skipping them keeps one finger from being
      // counted again as the mouse.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      s.mousePosition = {static_cast<float>(e.motion.x) * toPixels, flipY(static_cast<float>(e.motion.y) * toPixels)};
      if (mouseAsTouch && s.mouseButtons[0]) s.AddTouch(kMouseFinger, s.mousePosition);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      s.mousePosition = {static_cast<float>(e.button.x) * toPixels, flipY(static_cast<float>(e.button.y) * toPixels)};
      const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      s.SetMouseButton(b, down);
      if (b == 0 && mouseAsTouch) {
        // AddTouch would only move a finger it already knows, so a leftover mouse touch is removed
        // first. On release this removal is all that happens.
        s.RemoveTouch(kMouseFinger);
        if (down) s.AddTouch(kMouseFinger, s.mousePosition);
      }
      break;
    }
    case SDL_MOUSEWHEEL:
      // Adds up, since several wheel events can arrive before BeginFrame takes the total and
      // resets it.
      s.mouseScroll += e.wheel.preciseY;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int id = static_cast<int>(e.tfinger.fingerId & 0x3ff);
      // Finger coordinates are fractions of the window from its top-left. On a 1280 by 720
      // surface, (0.5, 0.25) becomes (640, 540).
      const glm::vec2 p(e.tfinger.x * static_cast<float>(touchWidth_), (1.f - e.tfinger.y) * static_cast<float>(windowHeight_));
      if (e.type == SDL_FINGERUP)
        s.RemoveTouch(id);
      else
        s.AddTouch(id, p);
      break;
    }
    case SDL_JOYDEVICEADDED:
      // Pads SDL knows come as controller events; this catches the ones it does not.
      if (!SDL_IsGameController(e.jdevice.which)) OpenPad(e.jdevice.which);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      OpenPad(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // `which` is an instance id here, whereas the added events carry a device index.
      ClosePad(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // The pad's other buttons are polled in RefreshPadState.
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) s.SetBackKey(e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_SENSORUPDATE:
      // Samples from any other sensor are ignored.
      if (accelerometer_ && e.sensor.which == SDL_SensorGetInstanceID(static_cast<SDL_Sensor*>(accelerometer_))) {
        // SDL reports m/s^2 pointing away from gravity; the game reads g with the device
        // flat on its back as (0, 0, -1).
        s.acceleration = glm::vec3(-e.sensor.data[0], -e.sensor.data[1], -e.sensor.data[2]) / SDL_STANDARD_GRAVITY;
        s.hasAccelerometer = true;
      }
      break;
    default:
      break;
  }
  // Runs after the state is updated, and also for events the switch skipped, since `break` leaves
  // only the switch.
  if (eventListener) eventListener(e);
}

void SdlInputSource::RefreshPadState() {
  float dpad = 0, stick = 0, throttle = 0, brake = 0;
  bool throttleBtn = false, brakeBtn = false, horn = false, wheelie = false, lookL = false, lookR = false;
  for (const Pad& p : pads_) {
    auto* pad = static_cast<SDL_GameController*>(p.controller);
    const float d = (Held(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) ? 1.f : 0.f) - (Held(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT) ? 1.f : 0.f);
    // With several pads the strongest deflection wins, whatever its sign: sticks at 0.4 and -0.7
    // give -0.7. Left and right held together on one pad cancel to 0.
    if (std::abs(d) > std::abs(dpad)) dpad = d;
    const float x = AxisValue(pad, SDL_CONTROLLER_AXIS_LEFTX, 0.12f);
    if (std::abs(x) > std::abs(stick)) stick = x;
    throttle = std::max(throttle, AxisValue(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.05f));
    brake = std::max(brake, AxisValue(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.05f));
    throttleBtn |= Held(pad, SDL_CONTROLLER_BUTTON_A);
    brakeBtn |= Held(pad, SDL_CONTROLLER_BUTTON_B);
    horn |= Held(pad, SDL_CONTROLLER_BUTTON_X);
    wheelie |= Held(pad, SDL_CONTROLLER_BUTTON_Y);
    lookL |= Held(pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    lookR |= Held(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  }
  // A trigger past 0.3 counts as its button too: 0.35 sets it, 0.2 does not.
  throttleBtn |= throttle > 0.3f;
  brakeBtn |= brake > 0.3f;
  InputState& s = input_.state();
  s.SetAxis("HorizontalDpad_Android", dpad);
  s.SetAxis("HorizontalStick_Android", stick);
  s.SetAxis("Throttle_Android", std::max(throttle, throttleBtn ? 1.f : 0.f));
  s.SetAxis("Brake_Android", std::max(brake, brakeBtn ? 1.f : 0.f));
  s.SetButton("Throttle_Android", throttleBtn);
  s.SetButton("Brake_Android", brakeBtn);
  s.SetButton("Horn_Android", horn);
  s.SetButton("Wheelie_Android", wheelie);
  s.SetButton("LookLeft_Android", lookL);
  s.SetButton("LookRight_Android", lookR);
}

bool SdlInputSource::Pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  // The axis check keeps this running after the last pad is unplugged, so its controls return to
  // zero instead of staying at their last values.
  if (!pads_.empty() || !input_.state().axes.empty()) RefreshPadState();
  // `quit_` is not reset here, so after a quit event each later call also returns false.
  return !quit_;
}

}  // namespace ls::engine
