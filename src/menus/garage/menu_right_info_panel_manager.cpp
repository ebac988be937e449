#include "menus/garage/menu_right_info_panel_manager.h"

#include "engine/ui/label.h"

namespace ls {

void MenuRightInfoPanelManager::SetBikeImage(std::string_view thumbnailName) {
  bikeImage = std::string(thumbnailName);
  if (lblBikeImage) lblBikeImage->SetText(bikeImage);
}

void MenuRightInfoPanelManager::SetBikeName(std::string_view nickName) {
  bikeName = std::string(nickName);
  if (lblBikeName) lblBikeName->SetText(bikeName);
}

}  // namespace ls
