#pragma once
// The garage's side that the main menu relies on: the bike on show and the last owned bike
// shown. Buying, upgrades and paint are the garage screen's own; until it exists the
// garage panels only show the bike.
#include <cstdint>

#include "engine/core/single_component.h"

namespace ls {

class MenuGarageManager : public engine::SingleComponent<MenuGarageManager> {
 public:
  static constexpr const char* kShowcasePathPrefix = "_Bikes/Showcase/";

  int32_t lastSelectableMotorIndex = 0;
  // Where the bike on show stands (its model is replaced on every change).
  engine::Transform* bikeStand = nullptr;
  int32_t shownMotorIndex = -1;
  int32_t loadCount = 0;

  void Start() override;
  // Shows the bike at a catalogue index and selects it; an owned bike becomes the last
  // selectable one.
  void CheckAndLoadMotor(int32_t index);
  void ExitPaintPreview();
  void AdjustGarageLock();

 private:
  engine::GameObject* model_ = nullptr;
};

}  // namespace ls
