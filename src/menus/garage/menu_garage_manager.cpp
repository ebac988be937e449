#include "menus/garage/menu_garage_manager.h"

#include <string>

#include "bike/motor_manager.h"
#include "core/records.h"

namespace ls {

void MenuGarageManager::Start() {
  lastSelectableMotorIndex = GameStateManager::selectedMotorIndex;
  if (shownMotorIndex < 0) CheckAndLoadMotor(GameStateManager::selectedMotorIndex);
}

void MenuGarageManager::CheckAndLoadMotor(int32_t index) {
  MotorManager& motors = MotorManager::Instance();
  motors.EnsureCatalogue();
  MotorProperties* bike = motors.GetMotor(index);
  if (!bike) return;
  ++loadCount;
  GameStateManager::selectedMotorIndex = index;
  if (bike->isOwned) lastSelectableMotorIndex = index;
  if (shownMotorIndex == index && model_) return;
  shownMotorIndex = index;
  if (!bikeStand) return;
  if (model_) engine().Destroy(*model_);
  model_ = engine().Instantiate(std::string(kShowcasePathPrefix) + bike->templateName, glm::vec3(0),
                                glm::quat(1, 0, 0, 0), bikeStand);
  if (model_) {
    model_->transform().localPosition = glm::vec3(0);
    model_->transform().localRotation = glm::quat(1, 0, 0, 0);  // face the way the stand does
  }
}

void MenuGarageManager::ExitPaintPreview() { MenuGlobals::isPaintPreviewActive = false; }

void MenuGarageManager::AdjustGarageLock() {}

}  // namespace ls
