/*
 * Provides the camera's matrices and the conversions between world, viewport and screen points.
 * Conversions go through viewport space: pixelRect links it to pixels, and the projection and view
 * matrices link it to the world. An enabled camera registers itself with the renderer, whose list
 * main() searches. The size of the render target or screen is read afresh on each call, so results
 * follow a resize.
 */
#include "engine/render/camera.h"

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace ls::engine {

int Screen::width() {
  Renderer* r = Renderer::Current();
  return r ? r->screenWidth() : 1280;
}

int Screen::height() {
  Renderer* r = Renderer::Current();
  return r ? r->screenHeight() : 720;
}

void Camera::OnEnable() {
  if (Renderer* r = engine().GetSystem<Renderer>()) r->Register(*this);
}

void Camera::OnDisable() {
  if (Renderer* r = engine().GetSystem<Renderer>()) r->Unregister(*this);
}

Camera* Camera::main() {
  if (!Engine::HasCurrent()) return nullptr;
  Engine& engine = Engine::Current();
  // The tag wins even for a camera with a render target; the fallback has to draw on the screen.
  // Disabled cameras are passed over in both cases.
  auto pick = [](const auto& list) -> Camera* {
    Camera* first = nullptr;
    for (Camera* c : list) {
      if (!c->IsActiveAndEnabled()) continue;
      if (c->gameObject().CompareTag("MainCamera")) return c;
      if (!first && !c->targetTexture) first = c;
    }
    return first;
  };
  // Without a renderer nothing has registered, so the scene itself is searched below.
  if (Renderer* r = engine.GetSystem<Renderer>()) return pick(r->cameras());
  // Reused between calls: the bike asks every frame (main thread only).
  static std::vector<Camera*> all;
  all.clear();
  engine.FindObjectsOfType(all);
  return pick(all);
}

glm::vec4 Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width());
  float h = static_cast<float>(Screen::height());
  if (targetTexture)
    if (const Renderer* r = Renderer::Current()) {
      // A target without a known size leaves the screen's size in place.
      const glm::ivec2 size = r->RenderTargetSize(targetTexture);
      if (size.x > 0) w = static_cast<float>(size.x), h = static_cast<float>(size.y);
    }
  return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().z)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().w)); }

float Camera::aspect() const {
  const glm::vec4 r = pixelRect();
  // A rectangle without height gets a square aspect instead of a division by zero.
  return r.w > 0 ? r.z / r.w : 1.f;
}

glm::mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * aspect();
    return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::mat4 Camera::worldToCameraMatrix() const {
  if (hasViewOverride_) return viewOverride_;
  // The transform looks along +z but view space looks along -z: a point 5 units ahead has local z
  // 5 and view z -5.
  return glm::scale(glm::mat4(1.f), glm::vec3(1, 1, -1)) * transform().WorldToLocal();
}

void Camera::SetWorldToCameraMatrix(const glm::mat4& view) {
  viewOverride_ = view;
  hasViewOverride_ = true;
}

void Camera::ResetWorldToCameraMatrix() { hasViewOverride_ = false; }

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.f);
  const glm::vec4 clip = projectionMatrix() * view;
  // A point in the camera's own plane has w 0; the tiny substitute avoids the division by zero.
  // Points behind a perspective camera keep their negative w, and callers can tell them by the
  // negative z returned.
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  // Normalized z -1 is the near plane, so unprojecting gives the point on that plane under the
  // viewport position.
  const glm::vec4 ndc(viewport.x * 2.f - 1.f, viewport.y * 2.f - 1.f, -1.f, 1.f);
  glm::vec4 onNear = glm::inverse(projectionMatrix()) * ndc;
  onNear /= onNear.w;
  glm::vec3 view;
  // Orthographic x and y don't change with distance, so z is set directly. In perspective the near
  // point is stretched along its line from the eye: with the near plane at 0.3 and a distance of 3
  // it is scaled by 10.
  if (orthographic)
    view = {onNear.x, onNear.y, -viewport.z};
  else
    view = glm::vec3(onNear) * (viewport.z / -onNear.z);
  return glm::vec3(glm::inverse(worldToCameraMatrix()) * glm::vec4(view, 1.f));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
  const glm::vec4 r = pixelRect();
  return {r.z > 0 ? (screen.x - r.x) / r.z : 0.f, r.w > 0 ? (screen.y - r.y) / r.w : 0.f, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
  const glm::vec4 r = pixelRect();
  return {r.x + viewport.x * r.z, r.y + viewport.y * r.w, viewport.z};
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
  // Two points one unit apart in depth give the direction for both projections: parallel rays when
  // orthographic, spreading ones in perspective. The ray starts on the near plane, not at the eye.
  const glm::vec3 nearPoint = ViewportToWorldPoint({viewport, nearClipPlane});
  const glm::vec3 farPoint = ViewportToWorldPoint({viewport, nearClipPlane + 1.f});
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  return ViewportPointToRay(glm::vec2(ScreenToViewportPoint({screen, 0})));
}

}  // namespace ls::engine
