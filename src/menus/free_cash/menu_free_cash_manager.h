#pragma once
// The free cash screen: the daily bonus, the rate-me panel and the free cash panel.
#include "engine/core/single_component.h"
#include "menus/menu_panel.h"

namespace ls {

class MenuFreeCashManager : public engine::SingleComponent<MenuFreeCashManager> {
 public:
  // The panels of this screen the back key closes, in closing order.
  static MenuBackEntries BackEntries();
  bool hasInternet = false;
  void CheckForInternet();
  void OnFreeCashCloseClicked();
  void OnDailyBonusCloseClicked();
  void OnRateMeLaterClicked();
};

}  // namespace ls
