#pragma once
// The main menu's side of the screens that open over it: settings, store, free cash, cloud,
// the right info panel and the bike thumbnails. Each keeps what the main menu calls and
// the close handlers its back key uses; the screens' contents are their own.
#include <string>
#include <string_view>

#include "engine/core/single_component.h"

namespace ls {

namespace ui {
class Label;
}

class MenuSettingsManager : public engine::SingleComponent<MenuSettingsManager> {
 public:
  int refreshCount = 0;
  void RefreshComboTexts() { ++refreshCount; }
  void OnCalibrationCloseClicked();
  void OnControlsCloseClicked();
  void OnAdvancedCloseClicked();
};

class MenuStoreManager : public engine::SingleComponent<MenuStoreManager> {
 public:
  int initializeCount = 0;
  void Initialize() { ++initializeCount; }
  void OnStarterKitCloseClicked();
  void OnCashPromCloseClicked();
  void OnGoldPromCloseClicked();
  void OnBikePromCloseClicked();
};

class MenuFreeCashManager : public engine::SingleComponent<MenuFreeCashManager> {
 public:
  bool hasInternet = false;
  void CheckForInternet();
  void OnFreeCashCloseClicked();
  void OnDailyBonusCloseClicked();
  void OnRateMeLaterClicked();
};

class MenuCloudManager : public engine::SingleComponent<MenuCloudManager> {
 public:
  void OnCloudCloseClicked();
  void OnCloudInfoCloseClicked();
};

class MenuRightInfoPanelManager : public engine::SingleComponent<MenuRightInfoPanelManager> {
 public:
  ui::Label* lblBikeName = nullptr;
  ui::Label* lblBikeImage = nullptr;  // the thumbnail's caption until thumbnails are drawn
  std::string bikeImage, bikeName;
  void SetBikeImage(std::string_view thumbnailName);
  void SetBikeName(std::string_view nickName);
};

class MenuThumbnailManager : public engine::SingleComponent<MenuThumbnailManager> {
 public:
  int initializeCount = 0;
  void InitializeScrollView() { ++initializeCount; }
};

}  // namespace ls
