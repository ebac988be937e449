#pragma once
// The bike catalogue: the models in display order, weaker to stronger, and the catalogue
// indices of a few well-known models that promotions, kits and statistics refer to. The
// entries themselves (MotorProperties) live on persistent objects built once from the
// "_Bikes/Catalogue" template; every scene's MotorManager refers to the same entries.
#include <cstdint>
#include <string_view>
#include <vector>

#include "bike/motor_properties.h"
#include "engine/core/single_component.h"

namespace ls {

class MotorManager : public engine::SingleComponent<MotorManager> {
 public:
  static constexpr const char* kCatalogueTemplate = "_Bikes/Catalogue";
  static constexpr const char* kCatalogueRootName = "MotorCatalogue";
  static constexpr const char* kIngamePathPrefix = "_Bikes/Ingame/";

  // Catalogue indices of the models with uniqueId 10, 16, 19, 8, 18, 22, 14 and 24.
  static inline int32_t indexBisonCruiser = 0;
  static inline int32_t indexTyphoon = 0;
  static inline int32_t indexScorpion = 0;
  static inline int32_t indexKite = 0;
  static inline int32_t indexMistral = 0;
  static inline int32_t indexNomadTourer = 0;
  static inline int32_t indexTempest = 0;
  static inline int32_t indexHyperion = 0;
  // The player owns some model at or after that model's index.
  static inline bool hasAnyBikeBetterThanKite = false;
  static inline bool hasAnyBikeBetterThanMistral = false;
  static inline bool hasAnyBikeBetterThanNomadTourer = false;

  std::vector<MotorProperties*> motorProperties;

  void Awake() override;
  // Loads the player's bike data, then looks up the well-known models and the owning flags.
  void Start() override;

  int32_t GetMotorCount();
  // 0 when no model has that id.
  int32_t GetSelectionIndexByMotorId(int32_t motorId);
  // `index` is clamped into the catalogue.
  int32_t GetMotorIdBySelectionIndex(int32_t index);
  // -1 when no model has that Android store id.
  int32_t GetSelectionIndexBy_IAP_Id(std::string_view iapId);
  void UpdateMotorOwningStates();

  // The entry at `index`, or nullptr outside the catalogue.
  MotorProperties* GetMotor(int32_t index);
  // Lives the model brings into a ride; the default of 1 outside the catalogue.
  int32_t GetLifeCount(int32_t index);
  void LookUpWellKnownIndices();

  // Collects the persistent entries, building them from the catalogue template the first
  // time. Safe to call repeatedly; other managers' set-ups may run before this one's Awake.
  void EnsureCatalogue();

 private:
  bool hasCatalogue_ = false;
};

}  // namespace ls
