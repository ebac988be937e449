/*
 * Hands the popup's retry registry two click handlers of the ride HUD, continue and skip mission,
 * as a table fixed at compile time.
 */
#include "hud/hud_retries.h"

#include "hud/in_game_hud_manager.h"
#include "rewards/popup_iap_manager.h"

namespace ls {

void RegisterHudRetries() {
  using H = InGameHUDManager;
  static constexpr PopupRetry kRows[] = {
      MakePopupRetry<H, &H::OnContinueYesClicked>("InGameHUDManager", "OnContinueYesClicked"),
      MakePopupRetry<H, &H::OnSkipMissionClicked>("InGameHUDManager", "OnSkipMissionClicked"),
  };
  PopupIAPManager::RegisterRetries(kRows);
}

}  // namespace ls
