#include "bike/motor_manager.h"

#include <algorithm>

#include "core/service_hooks.h"
#include "engine/core/engine.h"

namespace ls {

void MotorManager::Awake() { EnsureCatalogue(); }

void MotorManager::Start() {
  EnsureCatalogue();
  CallHook(SaveHooks::loadMotorStats);
  LookUpWellKnownIndices();
  UpdateMotorOwningStates();
}

void MotorManager::EnsureCatalogue() {
  if (hasCatalogue_) return;
  engine::Engine& eng = engine::Engine::HasCurrent() ? engine::Engine::Current() : engine();
  engine::GameObject* root = eng.Find(kCatalogueRootName);
  if (!root && eng.HasTemplate(kCatalogueTemplate)) root = eng.Instantiate(kCatalogueTemplate);
  if (!root) return;  // no catalogue authored: an empty list
  motorProperties.clear();
  for (engine::Transform* child : root->transform().children())
    if (auto* entry = child->gameObject().GetComponent<MotorProperties>())
      motorProperties.push_back(entry);
  hasCatalogue_ = true;
  LookUpWellKnownIndices();
}

int32_t MotorManager::GetMotorCount() {
  EnsureCatalogue();
  return static_cast<int32_t>(motorProperties.size());
}

int32_t MotorManager::GetSelectionIndexByMotorId(int32_t motorId) {
  EnsureCatalogue();
  for (size_t i = 0; i < motorProperties.size(); ++i)
    if (motorProperties[i]->uniqueId == motorId) return static_cast<int32_t>(i);
  return 0;
}

int32_t MotorManager::GetMotorIdBySelectionIndex(int32_t index) {
  EnsureCatalogue();
  if (motorProperties.empty()) return 0;
  const int32_t last = static_cast<int32_t>(motorProperties.size()) - 1;
  return motorProperties[std::clamp(index, 0, last)]->uniqueId;
}

int32_t MotorManager::GetSelectionIndexBy_IAP_Id(std::string_view iapId) {
  EnsureCatalogue();
  for (size_t i = 0; i < motorProperties.size(); ++i)
    if (motorProperties[i]->iapId_Android == iapId) return static_cast<int32_t>(i);
  return -1;
}

void MotorManager::UpdateMotorOwningStates() {
  EnsureCatalogue();
  auto ownsFrom = [this](int32_t index) {
    for (size_t i = static_cast<size_t>(std::max(index, 0)); i < motorProperties.size(); ++i)
      if (motorProperties[i]->isOwned) return true;
    return false;
  };
  hasAnyBikeBetterThanNinja300 = ownsFrom(indexNinja300);
  hasAnyBikeBetterThanMultistrada = ownsFrom(indexMultistrada);
  hasAnyBikeBetterThanYamahaR1 = ownsFrom(indexYamahaR1);
}

void MotorManager::LookUpWellKnownIndices() {
  indexHarleyDavidson = GetSelectionIndexByMotorId(10);
  indexZX10R = GetSelectionIndexByMotorId(16);
  indexDucati1098R = GetSelectionIndexByMotorId(19);
  indexNinja300 = GetSelectionIndexByMotorId(8);
  indexYamahaR1 = GetSelectionIndexByMotorId(18);
  indexMultistrada = GetSelectionIndexByMotorId(22);
  indexS1000RR = GetSelectionIndexByMotorId(14);
  indexH2R = GetSelectionIndexByMotorId(24);
}

MotorProperties* MotorManager::GetMotor(int32_t index) {
  EnsureCatalogue();
  if (index < 0 || index >= static_cast<int32_t>(motorProperties.size())) return nullptr;
  return motorProperties[static_cast<size_t>(index)];
}

int32_t MotorManager::GetLifeCount(int32_t index) {
  const MotorProperties* entry = GetMotor(index);
  return entry ? entry->lifeCount : 1;
}

}  // namespace ls
