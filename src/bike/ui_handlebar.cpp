/*
 * Turns a press and drag on the handlebar into a tilt of -1 to 1, written to the InputController
 * along with a pressed flag. Presses and drags both go through UpdateTilt, while a cancel or a
 * disable goes through Release, which centres the thumb and zeroes the tilt. FixedUpdate turns the
 * graphic by the controller's own tilt, not by the finger's position.
 */
#include "bike/ui_handlebar.h"

#include <algorithm>

#include "bike/input_controller.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace ls {

InputController& UIHandlebar::input() {
  // Fetched again once the cached controller is being destroyed, so a scene change leaves no stale
  // pointer here.
  if (!input_ || input_->IsBeingDestroyed()) input_ = &InputController::Instance();
  return *input_;
}

float UIHandlebar::Width() const {
  if (const auto* w = gameObject().GetComponent<ui::Widget>()) return w->size.x;
  return width;
}

void UIHandlebar::OnPress(bool isPressed, glm::vec2 touchScreen) {
  isPressed_ = isPressed;
  input().isHandlebarPressed = isPressed;
  UpdateTilt(touchScreen);
}

void UIHandlebar::OnDrag(glm::vec2 touchScreen) {
  if (isPressed_) UpdateTilt(touchScreen);
}

void UIHandlebar::Release() {
  if (!isPressed_) return;
  isPressed_ = false;
  if (thumb) thumb->localPosition = {0, 0, 0};
  // Going with the scene: the input component may already be gone.
  if (input_ && !input_->IsBeingDestroyed()) {
    input_->isHandlebarPressed = false;
    input_->handlebarTilt = 0;
  }
}

void UIHandlebar::FixedUpdate() {
  if (!hasPlacedThumbHolder_) {
    hasPlacedThumbHolder_ = true;
    if (thumbHolder) thumbHolder->SetPosition(transform().position());
  }
  if (handlebarGraphic)
    handlebarGraphic->SetLocalEulerAngles({0, 0, -kGraphicTurnDeg * input().tilt});
}

void UIHandlebar::UpdateTilt(glm::vec2 touchScreen) {
  const glm::vec2 onScreen{
      std::clamp(touchScreen.x, 0.f, static_cast<float>(engine::Screen::width())),
      std::clamp(touchScreen.y, 0.f, static_cast<float>(engine::Screen::height()))};
  float localX = 0;
  if (const auto* w = gameObject().GetComponent<ui::Widget>())
    localX = w->ScreenToLocal(onScreen).x;
  else
    localX = transform().InverseTransformPoint({onScreen.x, onScreen.y, 0}).x;
  const float w = Width();
  const float reach = kThumbTravel * w;
  const float x = std::clamp(localX, -reach, reach);
  if (thumb) thumb->localPosition = {x, 0, 0};
  // Full tilt comes before the thumb stops: at width 400, x = 50 gives 0.5 and x = 100 gives 1,
  // while the thumb slides on to 160. A zero width gives no tilt instead of a division by zero.
  input().handlebarTilt = w > 0 ? std::clamp(4 * x / w, -1.f, 1.f) : 0;
}

glm::vec2 UIHandlebar::ScreenPointForTilt(float tilt) const {
  const float x = std::clamp(tilt, -1.f, 1.f) * Width() / 4;
  if (const auto* w = gameObject().GetComponent<ui::Widget>()) return w->LocalToScreen({x, 0});
  const glm::vec3 p = transform().TransformPoint({x, 0, 0});
  return {p.x, p.y};
}

}  // namespace ls
