#pragma once
// The cloud screen and its info panel.
#include "engine/core/single_component.h"

namespace ls {

class MenuCloudManager : public engine::SingleComponent<MenuCloudManager> {
 public:
  void OnCloudCloseClicked();
  void OnCloudInfoCloseClicked();
};

}  // namespace ls
