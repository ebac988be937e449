#pragma once
// The right info panel of the choice screens: the selected bike's picture and name.
#include <string>
#include <string_view>

#include "engine/core/single_component.h"

namespace ls {

namespace ui {
class Label;
}

class MenuRightInfoPanelManager : public engine::SingleComponent<MenuRightInfoPanelManager> {
 public:
  ui::Label* lblBikeName = nullptr;
  ui::Label* lblBikeImage = nullptr;  // the thumbnail's caption until thumbnails are drawn
  std::string bikeImage, bikeName;
  void SetBikeImage(std::string_view thumbnailName);
  void SetBikeName(std::string_view nickName);
};

}  // namespace ls
