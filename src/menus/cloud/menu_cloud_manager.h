#pragma once
// The cloud screen and its info panel.
#include "engine/core/single_component.h"
#include "menus/menu_panel.h"

namespace ls {

class MenuCloudManager : public engine::SingleComponent<MenuCloudManager> {
 public:
  // The panels of this screen the back key closes, in closing order.
  static MenuBackEntries BackEntries();
  void OnCloudCloseClicked();
  void OnCloudInfoCloseClicked();
};

}  // namespace ls
