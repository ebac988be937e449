#include "menus/cloud/menu_cloud_manager.h"

#include "core/records.h"
#include "menus/menu_panel.h"

namespace ls {

MenuBackEntries MenuCloudManager::BackEntries() {
  static constexpr MenuBackEntry kEntries[] = {
      {&MenuGlobals::isCloudInfoActive, [] { Instance().OnCloudInfoCloseClicked(); }},
      {&MenuGlobals::isCloudActive, [] { Instance().OnCloudCloseClicked(); }},
  };
  return kEntries;
}

void MenuCloudManager::OnCloudCloseClicked() { CloseFlag(MenuGlobals::isCloudActive, 2); }
void MenuCloudManager::OnCloudInfoCloseClicked() { CloseFlag(MenuGlobals::isCloudInfoActive, 2); }

}  // namespace ls
