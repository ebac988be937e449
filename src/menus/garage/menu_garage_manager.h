#pragma once
// The garage screen: the bike on show and the last owned bike shown, buying a bike with
// cash or gold once the player's level allows it (or earlier with a key and the price), and
// the three upgrades (power, handling, braking) up to each bike's maxima. A shortage changes
// nothing and opens the matching offer of the store. Paint, decals and gloves are still to
// come, as are the lock panel and the stat bars; the garage panels show the bike.
#include <cstdint>
#include <string_view>

#include "engine/core/single_component.h"

namespace ls {

class MotorProperties;
namespace ui {
class Button;
}

class MenuGarageManager : public engine::SingleComponent<MenuGarageManager> {
 public:
  static constexpr const char* kShowcasePathPrefix = "_Bikes/Showcase/";

  int32_t lastSelectableMotorIndex = 0;
  // Where the bike on show stands (its model is replaced on every change).
  engine::Transform* bikeStand = nullptr;
  int32_t shownMotorIndex = -1;
  int32_t loadCount = 0;
  // The browsing arrows: each is disabled at its end of the catalogue.
  ui::Button* btnLeftArrow = nullptr;
  ui::Button* btnRightArrow = nullptr;

  void Start() override;
  // Shows the bike at a catalogue index and selects it; an owned bike becomes the last
  // selectable one.
  void CheckAndLoadMotor(int32_t index);
  void ExitPaintPreview();
  void AdjustGarageLock();
  // Closes the four garage sub-panels (upgrade, paint, gloves, decals).
  static void CloseSubPanels();

  // --- browsing (wait for the click gate): the previous or next bike, none past either end.
  void OnGarageLeftArrowClicked();
  void OnGarageRightArrowClicked();
  void HandleArrows();

  // --- buying (wait for the click gate). Store bikes are the store's to grant.
  void OnGarageBuyBikeClicked();
  void OnGarageUnlockBikeClicked();
  // --- upgrades: one step each; they act even while the click gate is closed.
  void OnGarageUpgradePowerClicked();
  void OnGarageUpgradeHandlingClicked();
  void OnGarageUpgradeBrakingClicked();

 private:
  enum class Payment : int32_t { AtLevel, EarlyWithKey };
  void BuyShownBike(Payment payment);
  void Upgrade(int32_t MotorProperties::*cur, int32_t MotorProperties::*max, std::string_view handler);
  MotorProperties* ShownBike() const;
  engine::GameObject* model_ = nullptr;
};

}  // namespace ls
