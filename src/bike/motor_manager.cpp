/*
 * Builds the list of bike entries on demand and answers lookups by index, model id or store id.
 * The lookups go through EnsureCatalogue, so they work before Awake has run. The well-known
 * indices and owning flags are static and shared by all instances.
 */
#include "bike/motor_manager.h"

#include <algorithm>

#include "core/service_hooks.h"
#include "engine/core/engine.h"

namespace ls {

void MotorManager::Awake() { EnsureCatalogue(); }

void MotorManager::Start() {
  EnsureCatalogue();
  // The stats hook runs before the owning flags are worked out, as those read isOwned from the
  // entries.
  CallHook(SaveHooks::loadMotorStats);
  LookUpWellKnownIndices();
  UpdateMotorOwningStates();
}

void MotorManager::EnsureCatalogue() {
  if (hasCatalogue_) return;
  engine::Engine& eng = engine::Engine::HasCurrent() ? engine::Engine::Current() : engine();
  engine::GameObject* root = eng.Find(kCatalogueRootName);
  if (!root && eng.HasTemplate(kCatalogueTemplate)) root = eng.Instantiate(kCatalogueTemplate);
  // hasCatalogue_ stays false here, so the next lookup tries again.
  if (!root) return;  // no catalogue authored: an empty list
  motorProperties.clear();
  for (engine::Transform* child : root->transform().children())
    if (auto* entry = child->gameObject().GetComponent<MotorProperties>())
      motorProperties.push_back(entry);
  // Must be set before the index lookup: that calls GetSelectionIndexByMotorId, which calls
  // EnsureCatalogue again and would recurse without end.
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
  // The same value as a match on the first entry, so callers cannot tell the two apart.
  return 0;
}

int32_t MotorManager::GetMotorIdBySelectionIndex(int32_t index) {
  EnsureCatalogue();
  if (motorProperties.empty()) return 0;
  const int32_t last = static_cast<int32_t>(motorProperties.size()) - 1;
  // With 5 models, index 9 gives the id of entry 4 and index -1 that of entry 0.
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
  // The scan includes the model at `index` itself and runs to the end of the list, which relies on
  // the weaker-to-stronger order.
  auto ownsFrom = [this](int32_t index) {
    for (size_t i = static_cast<size_t>(std::max(index, 0)); i < motorProperties.size(); ++i)
      if (motorProperties[i]->isOwned) return true;
    return false;
  };
  hasAnyBikeBetterThanKite = ownsFrom(indexKite);
  hasAnyBikeBetterThanNomadTourer = ownsFrom(indexNomadTourer);
  hasAnyBikeBetterThanMistral = ownsFrom(indexMistral);
}

void MotorManager::LookUpWellKnownIndices() {
  indexBisonCruiser = GetSelectionIndexByMotorId(10);
  indexTyphoon = GetSelectionIndexByMotorId(16);
  indexScorpion = GetSelectionIndexByMotorId(19);
  indexKite = GetSelectionIndexByMotorId(8);
  indexMistral = GetSelectionIndexByMotorId(18);
  indexNomadTourer = GetSelectionIndexByMotorId(22);
  indexTempest = GetSelectionIndexByMotorId(14);
  indexHyperion = GetSelectionIndexByMotorId(24);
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
