#include "menus/garage/menu_garage_manager.h"

#include <string>

#include "audio/audio_manager.h"
#include "bike/motor_manager.h"
#include "core/records.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "menus/garage/menu_thumbnail_manager.h"
#include "menus/garage/garage_retries.h"
#include "menus/menu_widgets.h"
#include "persistence/save_manager.h"
#include "rewards/ad_facades.h"

namespace ls {

void MenuGarageManager::Start() {
  RegisterGarageRetries();
  lastSelectableMotorIndex = GameStateManager::selectedMotorIndex;
  RefreshGloves();
  if (shownMotorIndex < 0) CheckAndLoadMotor(GameStateManager::selectedMotorIndex);
  MenuThumbnailManager::Instance().ScrollThumbnailsToSelectedMotor();
}

void MenuGarageManager::FixedUpdate() { HandlePaintPanelsUI(engine::Time::fixedDeltaTime()); }

void MenuGarageManager::CheckAndLoadMotor(int32_t index) {
  MotorManager& motors = MotorManager::Instance();
  motors.EnsureCatalogue();
  MotorProperties* bike = motors.GetMotor(index);
  if (!bike) return;
  ++loadCount;
  GameStateManager::selectedMotorIndex = index;
  if (bike->isOwned) lastSelectableMotorIndex = index;
  HandleArrows();
  MenuThumbnailManager::Instance().ScrollThumbnailsToSelectedMotor();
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
  PaintShownMotor();
}

// ---------------------------------------------------------------------------------------
// Browsing

void MenuGarageManager::OnGarageLeftArrowClicked() {
  if (!MenuGlobals::IsButtonsReady() || GameStateManager::selectedMotorIndex <= 0) return;
  menus::Click();
  CheckAndLoadMotor(GameStateManager::selectedMotorIndex - 1);
}

void MenuGarageManager::OnGarageRightArrowClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  if (GameStateManager::selectedMotorIndex >= MotorManager::Instance().GetMotorCount() - 1) return;
  menus::Click();
  CheckAndLoadMotor(GameStateManager::selectedMotorIndex + 1);
}

void MenuGarageManager::OnGarageThumbnailClicked(int32_t mIndex) {
  if (mIndex < 0 || mIndex >= MotorManager::Instance().GetMotorCount()) return;
  if (mIndex == GameStateManager::selectedMotorIndex || !MenuGlobals::IsButtonsReady()) return;
  menus::Click();
  CheckAndLoadMotor(mIndex);
}

void MenuGarageManager::HandleArrows() {
  const int32_t index = GameStateManager::selectedMotorIndex;
  if (btnLeftArrow) btnLeftArrow->SetInteractable(index != 0);
  if (btnRightArrow) btnRightArrow->SetInteractable(index != MotorManager::Instance().GetMotorCount() - 1);
}

void MenuGarageManager::AdjustGarageLock() {}

// ---------------------------------------------------------------------------------------
// Buying and upgrades

namespace {
constexpr const char* kClassName = "MenuGarageManager";

}  // namespace

void MenuGarageManager::CloseSubPanels() {
  MenuGlobals::isUpgradeActive = false;
  MenuGlobals::isPaintActive = false;
  MenuGlobals::isGlovesActive = false;
  MenuGlobals::isDecalsActive = false;
}

MotorProperties* MenuGarageManager::ShownBike() const {
  return MotorManager::Instance().GetMotor(GameStateManager::selectedMotorIndex);
}

void MenuGarageManager::OnGarageBuyBikeClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  menus::Click();
  BuyShownBike(Payment::AtLevel);
}

void MenuGarageManager::OnGarageUnlockBikeClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  menus::Click();
  BuyShownBike(Payment::EarlyWithKey);
}

void MenuGarageManager::BuyShownBike(Payment payment) {
  MotorProperties* bike = ShownBike();
  // A store bike is granted by the store, not bought here.
  if (!bike || bike->isOwned || bike->isIAP) return;
  const bool early = payment == Payment::EarlyWithKey;
  // Below its level the bike offers only the early unlock; at its level only the buy.
  if (early != (PlayerStats::level < bike->requiredLevel)) return;
  int32_t& purse = bike->isGold ? PlayerStats::totalGold : PlayerStats::totalCash;
  const bool canPay = purse >= bike->price && (!early || PlayerStats::totalKeys > 0);
  if (!canPay) {
    const std::string_view handler = early ? "OnGarageUnlockBikeClicked" : "OnGarageBuyBikeClicked";
    if (early && bike->isGold)
      PopupIAPManager::HandleUnlockGoldPopup(bike->price, &gameObject(), kClassName, handler);
    else if (early)
      PopupIAPManager::HandleUnlockCashPopup(bike->price, &gameObject(), kClassName, handler);
    else if (bike->isGold)
      PopupIAPManager::HandleGoldPopup(bike->price, &gameObject(), kClassName, handler);
    else
      PopupIAPManager::HandleCashPopup(bike->price, &gameObject(), kClassName, handler);
    return;
  }
  // Key and price together, or nothing.
  purse -= bike->price;
  if (early) --PlayerStats::totalKeys;
  bike->isOwned = true;
  MotorManager::Instance().UpdateMotorOwningStates();
  AdjustGarageLock();
  MenuThumbnailManager::Instance().UnlockThumbnail(GameStateManager::selectedMotorIndex);
  TPGameServicesManager::PostMenuAchievements();
  CloseSubPanels();
  lastSelectableMotorIndex = GameStateManager::selectedMotorIndex;
  SaveManager::SaveCurrentMotorStats();
  SaveManager::SavePlayerStats();
  SaveManager::SaveSelectedMotorIndex();
  SaveManager::SaveAllGameData();
  AudioManager::Instance().PlayBuy();
}

void MenuGarageManager::Upgrade(int32_t MotorProperties::*cur, int32_t MotorProperties::*max,
                                std::string_view handler) {
  MotorProperties* bike = ShownBike();
  // Only an owned bike below its maximum offers the step.
  if (!bike || !bike->isOwned || bike->*cur >= bike->*max) return;
  menus::Click();
  const int32_t price = bike->GetUpgradePrice(bike->*cur);
  if (PlayerStats::totalCash < price) {
    PopupIAPManager::HandleCashPopup(price, &gameObject(), kClassName, handler);
    return;
  }
  PlayerStats::totalCash -= price;
  ++(bike->*cur);
  SaveManager::SaveCurrentMotorStats();
  SaveManager::SavePlayerStats();
  SaveManager::SaveAllGameData();
  AudioManager::Instance().PlayBuy();
}

void MenuGarageManager::OnGarageUpgradePowerClicked() {
  Upgrade(&MotorProperties::powerUpgradeCur, &MotorProperties::powerUpgradeMax, "OnGarageUpgradePowerClicked");
}
void MenuGarageManager::OnGarageUpgradeHandlingClicked() {
  Upgrade(&MotorProperties::handlingUpgradeCur, &MotorProperties::handlingUpgradeMax,
          "OnGarageUpgradeHandlingClicked");
}
void MenuGarageManager::OnGarageUpgradeBrakingClicked() {
  Upgrade(&MotorProperties::brakingUpgradeCur, &MotorProperties::brakingUpgradeMax, "OnGarageUpgradeBrakingClicked");
}

}  // namespace ls
