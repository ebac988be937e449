/*
 * Turns the raw state written by input sources into per-frame edges that game code can query.
 * Sources write `next_` between frames; BeginFrame moves `cur_` to `prev_`, copies `next_` into
 * `cur_` and rebuilds `derived_` with touch phases. Key and button queries read those two
 * snapshots, so their answers hold until the next BeginFrame. The static Input functions forward
 * to the current engine's system, or return neutral values without one.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace ls::engine {

void InputState::SetAxis(std::string_view name, float value) {
  for (auto& [n, v] : axes)
    if (n == name) {
      v = value;
      return;
    }
  axes.emplace_back(std::string(name), value);
}

// Unlike keys, named buttons keep no record of presses between frames: the value last written
// before BeginFrame is the one the frame sees.
void InputState::SetButton(std::string_view name, bool down) {
  for (auto& [n, v] : buttons)
    if (n == name) {
      v = down;
      return;
    }
  buttons.emplace_back(std::string(name), down);
}

void InputState::SetMouseButton(int b, bool down) {
  // Other indices are ignored; the SDL source passes -1 for extra mouse buttons.
  if (b < 0 || b >= 3) return;
  mouseButtons[static_cast<size_t>(b)] = down;
  if (down) mouseButtonsPressed[static_cast<size_t>(b)] = true;
}

void InputState::AddTouch(int32_t fingerId, glm::vec2 position) {
  for (Touch& t : touches)
    if (t.fingerId == fingerId) {
      t.position = position;
      return;
    }
  // The phase and zero delta are placeholders, since BeginFrame works out both. Recording the id
  // as fresh lets RemoveTouch recognise a tap that no frame has seen.
  touches.push_back(Touch{fingerId, position, {0, 0}, TouchPhase::Began});
  freshFingers.push_back(fingerId);
}

void InputState::RemoveTouch(int32_t fingerId) {
  auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
  // Removing an unknown finger does nothing, so callers may remove before adding.
  if (it == touches.end()) return;
  auto fresh = std::find(freshFingers.begin(), freshFingers.end(), fingerId);
  if (fresh != freshFingers.end()) {
    // Lifted before any frame saw it: the next frame still sees it begin.
    briefTouches.push_back(*it);
    freshFingers.erase(fresh);
  }
  touches.erase(it);
}

void InputState::ClearPresses() {
  // Held keys and `touches` stay as they are. With `freshFingers` emptied, a finger lifted later
  // ends normally instead of becoming a brief touch.
  keysPressed.fill(false);
  mouseButtonsPressed.fill(false);
  backKeyPressed = false;
  briefTouches.clear();
  freshFingers.clear();
}

InputSystem::InputSystem() {
  for (InputState* s : {&next_, &cur_, &prev_}) {
    s->touches.reserve(10);
    s->axes.reserve(16);
    s->buttons.reserve(16);
    s->briefTouches.reserve(4);
    s->freshFingers.reserve(10);
  }
  // Room for ten fingers down plus ten that ended in the same frame.
  derived_.reserve(20);
}

void InputSystem::BeginFrame(Engine&) {
  // Copy-assign keeps capacity: no allocation once the names are known.
  prev_ = cur_;
  // Must follow the copy into `prev_`, or the last frame's state would be lost and no edge could
  // be found.
  cur_ = next_;
  // A press released before this frame shows as held now; its release reaches the next
  // frame, since `next_` already has it up.
  for (size_t k = 0; k < cur_.keys.size(); ++k)
    if (next_.keysPressed[k] && !prev_.keys[k]) cur_.keys[k] = true;
  for (size_t b = 0; b < cur_.mouseButtons.size(); ++b)
    if (next_.mouseButtonsPressed[b] && !prev_.mouseButtons[b]) cur_.mouseButtons[b] = true;
  if (next_.backKeyPressed && !prev_.backKey) cur_.backKey = true;
  // A finger tapped and then put down again between frames is in both lists; the one still down
  // wins, so an id appears once.
  for (const Touch& t : next_.briefTouches)
    if (std::none_of(cur_.touches.begin(), cur_.touches.end(), [&](const Touch& c) { return c.fingerId == t.fingerId; }))
      cur_.touches.push_back(t);
  next_.ClearPresses();
  // Scroll adds up between frames, so it restarts once `cur_` holds the total.
  next_.mouseScroll = 0;
  derived_.clear();
  for (const Touch& t : cur_.touches) {
    Touch d = t;
    auto was = std::find_if(prev_.touches.begin(), prev_.touches.end(),
                            [&](const Touch& p) { return p.fingerId == t.fingerId; });
    if (was == prev_.touches.end()) {
      d.phase = TouchPhase::Began;
      d.deltaPosition = glm::vec2(0);
    } else {
      // A move from (100, 200) to (110, 195) gives a delta of (10, -5) and Moved.
      d.deltaPosition = t.position - was->position;
      d.phase = d.deltaPosition == glm::vec2(0) ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    derived_.push_back(d);
  }
  // A lifted finger stays in the list for one more frame as Ended, at its last position, and still
  // counts in touchCount.
  for (const Touch& p : prev_.touches) {
    bool still = std::any_of(cur_.touches.begin(), cur_.touches.end(),
                             [&](const Touch& t) { return t.fingerId == p.fingerId; });
    if (!still) {
      Touch d = p;
      d.phase = TouchPhase::Ended;
      d.deltaPosition = glm::vec2(0);
      derived_.push_back(d);
    }
  }
}

namespace {
template <typename T>
const T* Lookup(const std::vector<std::pair<std::string, T>>& list, std::string_view name) {
  // Null means the name was never set, which the callers read as 0 or released.
  for (auto& [n, v] : list)
    if (n == name) return &v;
  return nullptr;
}
}  // namespace

float InputSystem::GetAxis(std::string_view name) const {
  const float* v = Lookup(cur_.axes, name);
  return v ? *v : 0.f;
}
bool InputSystem::GetButton(std::string_view name) const {
  const bool* v = Lookup(cur_.buttons, name);
  return v && *v;
}
bool InputSystem::GetButtonDown(std::string_view name) const {
  const bool* p = Lookup(prev_.buttons, name);
  // A name missing from the previous frame counts as up, so a button first set while down still
  // gives a down edge.
  return GetButton(name) && !(p && *p);
}
bool InputSystem::GetButtonUp(std::string_view name) const {
  const bool* p = Lookup(prev_.buttons, name);
  return !GetButton(name) && p && *p;
}

// --- static view

InputSystem* Input::System() {
  if (!Engine::HasCurrent()) return nullptr;
  return Engine::Current().GetSystem<InputSystem>();
}
InputState* Input::Inject() {
  InputSystem* s = System();
  return s ? &s->state() : nullptr;
}
bool Input::GetKey(Key k) { auto* s = System(); return s && s->GetKey(k); }
bool Input::GetKeyDown(Key k) { auto* s = System(); return s && s->GetKeyDown(k); }
bool Input::GetKeyUp(Key k) { auto* s = System(); return s && s->GetKeyUp(k); }
bool Input::GetBackKeyDown() { auto* s = System(); return s && s->GetBackKeyDown(); }
float Input::GetAxis(std::string_view n) { auto* s = System(); return s ? s->GetAxis(n) : 0.f; }
bool Input::GetButton(std::string_view n) { auto* s = System(); return s && s->GetButton(n); }
bool Input::GetButtonDown(std::string_view n) { auto* s = System(); return s && s->GetButtonDown(n); }
bool Input::GetButtonUp(std::string_view n) { auto* s = System(); return s && s->GetButtonUp(n); }
int Input::touchCount() { auto* s = System(); return s ? s->touchCount() : 0; }
Touch Input::GetTouch(int i) {
  auto* s = System();
  // The range is checked here because InputSystem::GetTouch indexes without a check; a bad index
  // yields a default Touch.
  return s && i >= 0 && i < s->touchCount() ? s->GetTouch(i) : Touch{};
}
glm::vec3 Input::acceleration() { auto* s = System(); return s ? s->acceleration() : glm::vec3(0, 0, -1); }
bool Input::hasAccelerometer() { auto* s = System(); return s && s->hasAccelerometer(); }
bool Input::controllerConnected() { auto* s = System(); return s && s->controllerConnected(); }
glm::vec2 Input::mousePosition() { auto* s = System(); return s ? s->mousePosition() : glm::vec2(0); }
bool Input::GetMouseButton(int b) { auto* s = System(); return s && s->GetMouseButton(b); }
bool Input::GetMouseButtonDown(int b) { auto* s = System(); return s && s->GetMouseButtonDown(b); }
bool Input::GetMouseButtonUp(int b) { auto* s = System(); return s && s->GetMouseButtonUp(b); }

}  // namespace ls::engine
