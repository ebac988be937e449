#pragma once
// The free cash screen: the daily bonus ladder (daily_bonus_ladder.h), one-time gold for
// visiting the game's three community pages, the rate-me panel, and a rewarded video that
// pays gold once a day and cash otherwise. It owns three sliding buttons on the home screen
// (free cash with the count of rewards waiting, daily bonus, rate me) and their panels.
// Every reward is saved at once; all dates come from the game clock's local time.
//
// Order: at creation the buttons start out and the panels' texts are set; at the first
// frame a ready daily bonus waits for the home screen to be free, then opens by itself
// (first menu visit of a run);
// each physics step counts the rewards waiting and slides the buttons in or out.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/event.h"
#include "engine/core/single_component.h"
#include "menus/menu_panel.h"

namespace ls {

class MenuItemMover;
class MenuItemTweener;
class PanelRotator;
namespace ui {
class Button;
class Label;
}  // namespace ui

class MenuFreeCashManager : public engine::SingleComponent<MenuFreeCashManager> {
 public:
  // The panels of this screen the back key closes, in closing order.
  static MenuBackEntries BackEntries();

  // --- the home screen's sliding buttons
  MenuItemMover* btnFreeCashMover = nullptr;
  MenuItemMover* btnDailyBonusMover = nullptr;
  MenuItemMover* btnRateMeMover = nullptr;
  PanelRotator* btnFreeCashRotator = nullptr;
  ui::Label* lblFreeCashCount = nullptr;
  engine::GameObject* imgFreeCashRedDot = nullptr;
  engine::GameObject* imgDailyBonusRedDot = nullptr;
  engine::GameObject* imgRateMeRedDot = nullptr;
  // --- the panels
  MenuItemTweener* panelFreeCashTweener = nullptr;
  MenuItemTweener* panelDailyBonusTweener = nullptr;
  MenuItemTweener* panelRateMeTweener = nullptr;
  // Free cash: per community page and the video, a button, its description and a tick.
  enum Item : int32_t { Facebook = 0, Instagram = 1, Youtube = 2, Video = 3 };
  std::array<ui::Button*, 4> btnItems{};
  std::array<ui::Label*, 4> lblItemDescriptions{};
  std::array<engine::GameObject*, 3> imgItemTicks{};
  std::array<engine::GameObject*, 2> dailyRewardHighlights{};
  // Daily bonus: per slot a take button and a countdown; ticks on slots 1 to 4.
  std::array<ui::Button*, 5> btnDailyBonusTake{};
  std::array<ui::Label*, 5> lblDailyBonusCountdown{};
  std::array<ui::Label*, 5> lblDailyBonusDay{};
  std::array<engine::GameObject*, 4> imgDailyBonusTick{};

  // --- screen state (not saved)
  int32_t availableItemCount = 0;
  bool isVideoAwardPermitted = true;
  bool hasInternet = false;

  void Start() override;
  void OnDestroy() override;
  void FixedUpdate() override;

  void OnFreeCashButtonClicked();
  void OnFreeCashPanelCloseClicked();
  void OnFacebookClicked() { OnSocialClicked(Facebook); }
  void OnInstagramClicked() { OnSocialClicked(Instagram); }
  void OnYoutubeClicked() { OnSocialClicked(Youtube); }
  void OnVideoClicked();
  void OnVideoCompleted();
  void OnDailyBonusButtonClicked();
  void OnDailyBonusCloseClicked();
  void OnDailyBonusTakeClicked();
  void OnRateMeButtonClicked();
  void OnRateMeRateNowClicked();
  void OnRateMeCloseClicked();
  // The back key's rate-me row (an older name of the close button).
  void OnRateMeLaterClicked() { OnRateMeCloseClicked(); }
  // The free cash panel's back-key row.
  void OnFreeCashCloseClicked() { OnFreeCashPanelCloseClicked(); }

  void UpdateDailyBonusGUI();
  void UpdateRateMeButton();
  void CheckForInternet();
  // Whether the ladder's next day can be taken now.
  static bool IsDailyBonusReady();

 private:
  void OnSocialClicked(Item item);
  void SetSocialItem(Item item);
  void SetVideoDescription();
  void CountAvailableItems();
  void Pay(int32_t cash, int32_t gold);
  static bool* SocialFlag(Item item);
  static const std::string& SocialLink(Item item);
  engine::Routine HandleDailyBonus();
  engine::Routine HandleNotifications();
  engine::Routine HandleSocialPage(Item item);
  engine::Routine HandleRateMe();
  engine::SubscriptionId videoSub_{};
  bool oldShowDailyVideoReward_ = false;
  float videoCheckTimer_ = 0, buttonRotateTimer_ = 0, elapsedDailyBonusUpdateTimer_ = 0,
        elapsedRateMeButtonTimer_ = 0;
};

}  // namespace ls
