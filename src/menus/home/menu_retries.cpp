/*
 * Registers the main menu's unlock and buy handlers under a class name and a method name, the same
 * pair the handlers hand to the shortage popups, so that a popup can find the action to repeat.
 */
#include "menus/home/menu_retries.h"

#include "menus/menu_manager.h"
#include "rewards/popup_iap_manager.h"

namespace ls {

void RegisterMenuRetries() {
  using MM = MenuManager;
  // Each method name must match, letter for letter, the string its handler passes on. The table is
  // static, so it outlives this call.
  static constexpr PopupRetry kRows[] = {
      MakePopupRetry<MM, &MM::OnDifficultyModeUnlockOneWayClicked>("MenuManager", "OnDifficultyModeUnlockOneWayClicked"),
      MakePopupRetry<MM, &MM::OnDifficultyModeUnlockTwoWayClicked>("MenuManager", "OnDifficultyModeUnlockTwoWayClicked"),
      MakePopupRetry<MM, &MM::OnTimeOfDayBuyNoonClicked>("MenuManager", "OnTimeOfDayBuyNoonClicked"),
      MakePopupRetry<MM, &MM::OnTimeOfDayBuyEveningClicked>("MenuManager", "OnTimeOfDayBuyEveningClicked"),
      MakePopupRetry<MM, &MM::OnTimeOfDayBuyNightClicked>("MenuManager", "OnTimeOfDayBuyNightClicked"),
      MakePopupRetry<MM, &MM::OnTimeOfDayUnlockNoonClicked>("MenuManager", "OnTimeOfDayUnlockNoonClicked"),
      MakePopupRetry<MM, &MM::OnTimeOfDayUnlockEveningClicked>("MenuManager", "OnTimeOfDayUnlockEveningClicked"),
      MakePopupRetry<MM, &MM::OnTimeOfDayUnlockNightClicked>("MenuManager", "OnTimeOfDayUnlockNightClicked"),
  };
  PopupIAPManager::RegisterRetries(kRows);
}

}  // namespace ls
