#include "menus/orbit_camera_control.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/records.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui_root.h"

namespace ls {

namespace {
// Whether a press at this screen point lands on a widget of any root.
bool OverWidget(engine::Engine& engine, glm::vec2 screen) {
  std::vector<ui::UiRoot*> roots;
  engine.FindObjectsOfType(roots);
  for (ui::UiRoot* r : roots)
    if (r->IsActiveAndEnabled() && r->HitTest(screen)) return true;
  return false;
}
}  // namespace

bool OrbitCameraControl::ShowroomInView() {
  return MenuGlobals::menuMode == MenuMode::Garage && !MenuGlobals::isGarageActive && !MenuGlobals::isSettingsActive &&
         !MenuGlobals::isStoreActive && !MenuGlobals::isFreeCashPanelActive && !MenuGlobals::isSocialActive &&
         !MenuGlobals::isModalBackgroundLevel1Active;
}

void OrbitCameraControl::Start() { yaw = transform().localEulerAngles().y; }

void OrbitCameraControl::Update() {
  const float dt = engine::Time::deltaTime();
  bool down = false;
  glm::vec2 at{0};
  if (engine::Input::touchCount() > 0) {
    down = true;
    at = engine::Input::GetTouch(0).position;
  } else if (engine::Input::GetMouseButton(0)) {
    down = true;
    at = engine::Input::mousePosition();
  }
  if (down && !dragging_) {
    dragging_ = !OverWidget(engine(), at);
    last_ = at;
  } else if (!down) {
    dragging_ = false;
  }
  if (dragging_) {
    const float delta = (at.x - last_.x) * degreesPerPixel;
    last_ = at;
    yaw += delta;
    velocity_ = dt > 0 ? delta / dt : 0;
    idle_ = 0;
  } else {
    yaw += velocity_ * dt;
    velocity_ *= std::exp(-damping * dt);
    if (std::abs(velocity_) < 0.01f) velocity_ = 0;  // at rest, not creeping for ever
    // The drift is the home screen's: over any other screen (a panel, a dimmer, the garage
    // with its own aim) the stage holds still, so a still frame is copied, not drawn again.
    if (ShowroomInView()) idle_ += dt;
    // Full drift after the delay, easing out over its last two seconds.
    constexpr float kEaseSeconds = 2;
    const float left = idleDelaySeconds + idleDriftSeconds - idle_;
    if (ShowroomInView() && idle_ > idleDelaySeconds && left > 0) yaw += idleDegreesPerSecond * std::min(left / kEaseSeconds, 1.f) * dt;
  }
  yaw = std::fmod(yaw, 360.f);
  transform().SetLocalEulerAngles({0, yaw, 0});
}

void MenuCameraAim::LateUpdate() {
  if (!target) return;
  const glm::vec3 eye = transform().position();
  const glm::vec3 look = target->position() + targetOffset;
  if (eye == lastEye_ && look == lastLook_) return;
  lastEye_ = eye;
  lastLook_ = look;
  const glm::vec3 dir = look - eye;
  if (glm::dot(dir, dir) < 1e-6f) return;
  const float goal = MenuGlobals::isGarageActive && MenuGlobals::menuMode == MenuMode::Garage ? 1.f : 0.f;
  const float step = 4 * engine::Time::unscaledDeltaTime();
  garageLookBlend = goal > garageLookBlend ? std::min(goal, garageLookBlend + step) : std::max(goal, garageLookBlend - step);
  const glm::quat aim = glm::quatLookAtLH(glm::normalize(dir), glm::vec3(0, 1, 0));
  const float eased = garageLookBlend * garageLookBlend * (3 - 2 * garageLookBlend);
  transform().SetRotation(aim * glm::angleAxis(glm::radians(garageLookYawDeg * eased), glm::vec3(0, 1, 0)));
}

}  // namespace ls
