#pragma once
// The career screen: each world as a map to drag (mouse, touch, wheel) with a pin per
// mission on its road, coloured by the mission's band for the chosen bike and showing
// whether it is locked, playable or completed (with or without its star). The selected
// pin wears a turning ring and a bubble with its number and best score; the info strip
// tells the objective, the star bonus and the rewards; a Normal or Hard mission shows the
// power advice and, in place of Play, a warning with shortcuts to the garage.
//
// Each opening selects the furthest playable mission and makes its place, time of day and
// traffic the next ride's. The selection lives in MissionManager; this screen keeps only its
// widgets, the selected pin's animation and its initialisation flag. Widgets are authored by
// the career layout; a missing one only skips what it would show.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/single_component.h"
#include "engine/core/tween.h"
#include "engine/render/color.h"
#include "menus/menu_panel.h"
#include "menus/menu_tutorial_manager.h"

namespace ls {

namespace ui {
class Button;
class Label;
class ScrollView;
class Sprite;
class Widget;
}  // namespace ui
class MenuItemAlpha;
class MenuItemMover;
class MenuItemTweener;
struct Mission;

class MenuCareerManager : public engine::SingleComponent<MenuCareerManager> {
 public:
  // Pin names are this prefix and the mission's 1-based number in its world.
  static constexpr const char* kPinPrefix = "MissionPin_";
  static constexpr size_t kPinPrefixLength = 11;
  // The panels of this screen the back key closes, in closing order.
  static MenuBackEntries BackEntries();

  engine::Color pinBgEasyColor{0.36f, 0.90f, 0.42f, 1};
  engine::Color pinBgNormalColor{1, 0.55f, 0.1f, 1};
  engine::Color pinBgHardColor{0.9f, 0.16f, 0.12f, 1};
  engine::Color pinBgCompletedColor{0.40f, 0.70f, 1, 1};
  engine::Color greyedColor{0.55f, 0.57f, 0.62f, 1};
  engine::Color goldColor{1.f, 0.80f, 0.18f, 1};

  // --- the selected pin: its ring and its bubble
  ui::Sprite* pinBg = nullptr;
  engine::Transform* pinBgTrans = nullptr;
  engine::Transform* panelMissionInfoTrans = nullptr;
  ui::Sprite* imgMissionInfoBg = nullptr;
  ui::Label* lblMissionInfoHeader = nullptr;
  ui::Label* lblMissionInfoHighestScoreValue = nullptr;
  ui::Label* lblMissionInfoHighestScoreHeader = nullptr;
  ui::Widget* imgMissionImfoSeparator = nullptr;
  engine::GameObject* panelPowerInfoObj = nullptr;
  engine::Transform* panelPowerInfoTrans = nullptr;
  ui::Sprite* imgPowerInfoBg = nullptr;
  ui::Label* lblPowerInfo = nullptr;

  // --- the maps
  ui::Widget* scrollViewContainer = nullptr;
  ui::ScrollView* scrollViewPanelW0 = nullptr;
  ui::ScrollView* scrollViewPanelW1 = nullptr;
  ui::Widget* world0Map = nullptr;
  ui::Widget* world1Map = nullptr;
  engine::GameObject* imgWorld0Selection = nullptr;
  engine::GameObject* imgWorld1Selection = nullptr;
  engine::GameObject* imgWorld1Lock = nullptr;
  ui::Label* lblWorld0 = nullptr;
  ui::Label* lblWorld1 = nullptr;
  // Across the map of a world not reached yet: what opens it.
  engine::GameObject* panelWorldLocked = nullptr;
  ui::Label* lblWorldLocked = nullptr;
  float widthDiffW0 = 0, heightDiffW0 = 0, widthDiffW1 = 0, heightDiffW1 = 0;

  // --- Play or the warning in its place
  MenuItemMover* btnPlayMover = nullptr;
  engine::GameObject* panelMissionWarning = nullptr;
  ui::Button* btnMissionWarningUpgrade = nullptr;
  ui::Button* btnMissionWarningGarage = nullptr;
  ui::Button* btnMissionWarningNext = nullptr;
  ui::Label* lblMissionWarningOrange = nullptr;
  ui::Label* lblMissionWarningRed = nullptr;
  ui::Label* lblMissionWarningDescription = nullptr;

  // --- buttons that slide, help, the info strip
  MenuItemMover* btnInfoToGarageMover = nullptr;
  MenuItemMover* btnCareerHelpMover = nullptr;
  MenuItemTweener* panelCareerHelpTweener = nullptr;
  MenuItemAlpha* panelCareerInfoAlpha = nullptr;
  ui::Label* lblCareerInfoCashMission = nullptr;
  ui::Label* lblCareerInfoGoldMission = nullptr;
  ui::Label* lblCareerInfoCashValue = nullptr;
  ui::Label* lblCareerInfoGoldValue = nullptr;
  ui::Label* lblCareerInfoRide = nullptr;  // where, when and which traffic
  ui::Sprite* imgGold = nullptr;
  ui::Sprite* imgTick = nullptr;
  ui::Sprite* imgLine1 = nullptr;
  ui::Sprite* imgLine2 = nullptr;
  ui::Widget* bonusGlow = nullptr;
  ui::Label* lblBonus = nullptr;
  ui::Sprite* imgBonusLine = nullptr;
  engine::Transform* imgCashTrans = nullptr;
  engine::Transform* imgTickTrans = nullptr;

  std::vector<ui::Button*> missionPins_World0;
  std::vector<ui::Button*> missionPins_World1;
  bool careerMenuInitialized = false;
  std::span<ui::Button* const> activeMissionPins;
  bool isCareerPanelActive = false;

  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  // At the first physics step: how far each map may scroll from its centre.
  void InitializeCareerMenu();
  void OnCareerPanelActivated();
  void OnCareerPanelDeactivated();
  void OnMissionPinClicked(ui::Button& pin);
  void OnWorld0Clicked();
  void OnWorld1Clicked();
  void OnCareerHelpButtonClicked();
  void OnCareerHelpCloseClicked();
  // The warning's third button: ride the Normal mission all the same.
  void OnMissionWarningNextClicked();

  // Shows the selected world, its pins, the selected pin and its mission.
  void UpdateCareerGUI();
  // The selected mission's ride choices, bubble, advice, warning and info strip.
  void AdjustSelectedMissionGUI();
  // Whether the world's missions can be reached: the first world always, the next one once
  // the last mission before it is completed.
  static bool IsWorldReached(int32_t worldIndex);
  // The mission's number through the whole career (world 1 goes on after world 0).
  static int32_t CareerNumber(int32_t worldIndex, int32_t missionIndex);
  // The pins of a world (empty for an unknown world).
  std::span<ui::Button* const> PinsOf(int32_t worldIndex) const;

 private:
  void SelectWorld(int32_t worldIndex);
  void HighlightSelectedPin();
  void StopPinAnimation();
  void ScrollToSelectedPin();
  void RefreshPins();
  void PlaceMissionBubble(const Mission& mission, float bubbleHeight, bool showPower);
  ui::ScrollView* SelectedScrollView() const;
  ui::Widget* SelectedMap() const;
  // At most one one-time pointer per opening: a tutorial that is built, or the all-done note.
  void OfferOneTimeNotice();
  ui::Button* selectedPin_ = nullptr;
  engine::TweenId pinTween_;
  float ringTime_ = 0;
};

}  // namespace ls
