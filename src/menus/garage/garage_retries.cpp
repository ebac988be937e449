/*
 * Gives the popup manager a table that ties a class name and a handler name to the garage method
 * to run again after a shortage offer. MenuGarageManager::Start calls it first, before a garage
 * purchase can open an offer.
 */
#include "menus/garage/garage_retries.h"

#include "menus/garage/menu_garage_manager.h"
#include "rewards/popup_iap_manager.h"

namespace ls {

void RegisterGarageRetries() {
  using G = MenuGarageManager;
  // The strings must match those the handlers pass with their offers, letter for letter. The
  // compiler checks the method pointer but not the text beside it, so renaming a handler means
  // changing both.
  static constexpr PopupRetry kRows[] = {
      MakePopupRetry<G, &G::OnGarageBuyBikeClicked>("MenuGarageManager", "OnGarageBuyBikeClicked"),
      MakePopupRetry<G, &G::OnGarageUnlockBikeClicked>("MenuGarageManager", "OnGarageUnlockBikeClicked"),
      MakePopupRetry<G, &G::OnGarageUpgradePowerClicked>("MenuGarageManager", "OnGarageUpgradePowerClicked"),
      MakePopupRetry<G, &G::OnGarageUpgradeHandlingClicked>("MenuGarageManager", "OnGarageUpgradeHandlingClicked"),
      MakePopupRetry<G, &G::OnGarageUpgradeBrakingClicked>("MenuGarageManager", "OnGarageUpgradeBrakingClicked"),
      MakePopupRetry<G, &G::OnGaragePaintConfirmClicked>("MenuGarageManager", "OnGaragePaintConfirmClicked"),
      MakePopupRetry<G, &G::OnDecal1ApplyClicked>("MenuGarageManager", "OnDecal1ApplyClicked"),
      MakePopupRetry<G, &G::OnDecal2ApplyClicked>("MenuGarageManager", "OnDecal2ApplyClicked"),
      MakePopupRetry<G, &G::OnDecal3ApplyClicked>("MenuGarageManager", "OnDecal3ApplyClicked"),
      MakePopupRetry<G, &G::OnDecal4ApplyClicked>("MenuGarageManager", "OnDecal4ApplyClicked"),
      MakePopupRetry<G, &G::ClickLastSelectedGlove>("MenuGarageManager", "ClickLastSelectedGlove"),
  };
  PopupIAPManager::RegisterRetries(kRows);
}

}  // namespace ls
