#pragma once
// The garage's strip of bike thumbnails.
#include "engine/core/single_component.h"

namespace ls {

class MenuThumbnailManager : public engine::SingleComponent<MenuThumbnailManager> {
 public:
  int initializeCount = 0;
  void InitializeScrollView() { ++initializeCount; }
};

}  // namespace ls
