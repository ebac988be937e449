#include "menus/garage/garage_retries.h"

#include "menus/garage/menu_garage_manager.h"
#include "rewards/popup_iap_manager.h"

namespace ls {

void RegisterGarageRetries() {
  using G = MenuGarageManager;
  static constexpr PopupRetry kRows[] = {
      MakePopupRetry<G, &G::OnGarageBuyBikeClicked>("MenuGarageManager", "OnGarageBuyBikeClicked"),
      MakePopupRetry<G, &G::OnGarageUnlockBikeClicked>("MenuGarageManager", "OnGarageUnlockBikeClicked"),
      MakePopupRetry<G, &G::OnGarageUpgradePowerClicked>("MenuGarageManager", "OnGarageUpgradePowerClicked"),
      MakePopupRetry<G, &G::OnGarageUpgradeHandlingClicked>("MenuGarageManager", "OnGarageUpgradeHandlingClicked"),
      MakePopupRetry<G, &G::OnGarageUpgradeBrakingClicked>("MenuGarageManager", "OnGarageUpgradeBrakingClicked"),
  };
  PopupIAPManager::RegisterRetries(kRows);
}

}  // namespace ls
