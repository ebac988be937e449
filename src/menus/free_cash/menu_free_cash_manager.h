#pragma once
// The free cash screen: the daily bonus, the rate-me panel and the free cash panel.
#include "engine/core/single_component.h"

namespace ls {

class MenuFreeCashManager : public engine::SingleComponent<MenuFreeCashManager> {
 public:
  bool hasInternet = false;
  void CheckForInternet();
  void OnFreeCashCloseClicked();
  void OnDailyBonusCloseClicked();
  void OnRateMeLaterClicked();
};

}  // namespace ls
