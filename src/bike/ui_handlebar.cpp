#include "bike/ui_handlebar.h"

#include <algorithm>

#include "bike/input_controller.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace ls {

InputController& UIHandlebar::input() {
  if (!input_ || input_->IsBeingDestroyed()) input_ = &InputController::Instance();
  return *input_;
}

void UIHandlebar::OnPress(bool isPressed, glm::vec2 touchScreen) {
  input().isHandlebarPressed = isPressed;
  UpdateTilt(touchScreen);
}

void UIHandlebar::OnDrag(glm::vec2 touchScreen) { UpdateTilt(touchScreen); }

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
  const glm::vec3 local = transform().InverseTransformPoint({onScreen.x, onScreen.y, 0});
  const float reach = kThumbTravel * width;
  const float x = std::clamp(local.x, -reach, reach);
  if (thumb) thumb->localPosition = {x, 0, 0};
  input().handlebarTilt = width > 0 ? std::clamp(4 * x / width, -1.f, 1.f) : 0;
}

}  // namespace ls
