#include "menus/career/menu_career_manager.h"

// Index:
//   --- engine calls and initialisation
//   --- opening and leaving
//   --- the selected world and pin
//   --- the selected mission's panels
//   --- handlers
//   --- one-time notices

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "bike/motor_manager.h"
#include "bike/motor_properties.h"
#include "career/mission_manager.h"
#include "core/main_manager.h"
#include "core/records.h"
#include "core/utility.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "localization/language_helper.h"
#include "menus/menu_item_alpha.h"
#include "menus/menu_item_mover.h"
#include "menus/menu_item_tweener.h"
#include "menus/menu_manager.h"
#include "menus/menu_message_manager.h"
#include "menus/menu_widgets.h"
#include "persistence/save_manager.h"

namespace ls {

using namespace menus;

namespace {

// The ring sits on the pin's head; the bubble keeps this far from the pin and from the
// map's edges.
constexpr glm::vec3 kRingOnPin{0, 40, 0};
constexpr float kBubbleWidth = 210;
constexpr float kBubbleGap = 12;
constexpr float kPinHeadTop = 74;  // above the pin's tip, at the selected pin's scale
constexpr float kMapEdge = 16;
constexpr float kPowerHeight = 30;
constexpr float kSelectedPinScale = 1.3f;

void SetShown(ui::Widget* w, bool shown) {
  if (w) w->gameObject().SetActive(shown);
}
void Tint(ui::Widget* w, engine::Color c) {
  if (w) w->color = c;
}

}  // namespace

MenuBackEntries MenuCareerManager::BackEntries() {
  static constexpr MenuBackEntry kEntries[] = {
      {&MenuGlobals::isCareerHelpActive, [] { Instance().OnCareerHelpCloseClicked(); }},
  };
  return kEntries;
}

// ---------------------------------------------------------------------------------------
// engine calls and initialisation

void MenuCareerManager::Start() {
  if (!btnPlayMover && !MenuManager::IsDestroyed()) btnPlayMover = MenuManager::Instance().btnPlayMover;
  activeMissionPins = PinsOf(MissionManager::Instance().selectedWorldIndex);
  SetActive(panelMissionWarning, false);
  SetInside(btnInfoToGarageMover, false);
  SetInside(btnCareerHelpMover, false);
}

void MenuCareerManager::FixedUpdate() { InitializeCareerMenu(); }

void MenuCareerManager::Update() {
  // The ring turns half a turn every 2 s and pulses between 1 and 1.2 once a second, in
  // real time (the menu may be paused under a pop-up).
  if (!pinBgTrans || !pinBgTrans->gameObject().activeInHierarchy()) return;
  ringTime_ += MainManager::SmartRealTime();
  if (ringTime_ > 2) ringTime_ -= 2;
  const float angle = ringTime_ * 3.14159265f / 2;
  pinBgTrans->localRotation = glm::angleAxis(angle, glm::vec3(0, 0, 1));
  const float phase = std::fmod(ringTime_, 2.f);
  const float t = phase < 1 ? phase : 2 - phase;
  const float eased = t * t * (3 - 2 * t);
  const float s = 1 + 0.2f * eased;
  pinBgTrans->localScale = {s, s, 1};
}

void MenuCareerManager::InitializeCareerMenu() {
  if (careerMenuInitialized) return;
  careerMenuInitialized = true;
  if (!scrollViewContainer) return;
  const glm::vec2 view = scrollViewContainer->size;
  if (world0Map) {
    widthDiffW0 = std::max(0.f, (world0Map->size.x - view.x) / 2);
    heightDiffW0 = std::max(0.f, (world0Map->size.y - view.y) / 2);
  }
  if (world1Map) {
    widthDiffW1 = std::max(0.f, (world1Map->size.x - view.x) / 2);
    heightDiffW1 = std::max(0.f, (world1Map->size.y - view.y) / 2);
  }
}

// ---------------------------------------------------------------------------------------
// opening and leaving

void MenuCareerManager::OnCareerPanelActivated() {
  InitializeCareerMenu();
  isCareerPanelActive = true;
  StopPinAnimation();
  MissionManager& missions = MissionManager::Instance();
  if (missions.missionList.empty()) return;
  missions.CalculateActiveIndex();
  missions.CalculateDifficulties();
  // The furthest playable mission: a completed one hands over to the one it opened.
  missions.selectedWorldIndex = missions.activeWorldIndex;
  missions.selectedMissionIndex = missions.activeMissionIndex;
  UpdateCareerGUI();
  SetInside(btnInfoToGarageMover, true);
  SetInside(btnCareerHelpMover, true);
  if (panelCareerInfoAlpha) panelCareerInfoAlpha->Show(MenuGlobals::animationDelay, true);
  OfferOneTimeNotice();
}

void MenuCareerManager::OnCareerPanelDeactivated() {
  isCareerPanelActive = false;
  SetInside(btnInfoToGarageMover, false);
  SetInside(btnCareerHelpMover, false);
  if (panelCareerInfoAlpha) panelCareerInfoAlpha->Hide(0);
}

// ---------------------------------------------------------------------------------------
// the selected world and pin

std::span<ui::Button* const> MenuCareerManager::PinsOf(int32_t worldIndex) const {
  if (worldIndex == 0) return missionPins_World0;
  if (worldIndex == 1) return missionPins_World1;
  return {};
}

ui::ScrollView* MenuCareerManager::SelectedScrollView() const {
  return MissionManager::Instance().selectedWorldIndex == 1 ? scrollViewPanelW1 : scrollViewPanelW0;
}

ui::Widget* MenuCareerManager::SelectedMap() const {
  return MissionManager::Instance().selectedWorldIndex == 1 ? world1Map : world0Map;
}

bool MenuCareerManager::IsWorldReached(int32_t worldIndex) {
  if (worldIndex <= 0) return true;
  const MissionManager& missions = MissionManager::Instance();
  const size_t before = static_cast<size_t>(worldIndex - 1);
  if (before >= missions.missionList.size() || missions.missionList[before].empty()) return false;
  return missions.missionList[before].back().IsCompleted();
}

int32_t MenuCareerManager::CareerNumber(int32_t worldIndex, int32_t missionIndex) {
  const MissionManager& missions = MissionManager::Instance();
  int32_t number = missionIndex + 1;
  for (int32_t w = 0; w < worldIndex && w < static_cast<int32_t>(missions.missionList.size()); ++w)
    number += static_cast<int32_t>(missions.missionList[static_cast<size_t>(w)].size());
  return number;
}

void MenuCareerManager::UpdateCareerGUI() {
  MissionManager& missions = MissionManager::Instance();
  const int32_t world = missions.selectedWorldIndex;
  activeMissionPins = PinsOf(world);
  if (scrollViewPanelW0) scrollViewPanelW0->gameObject().SetActive(world == 0);
  if (scrollViewPanelW1) scrollViewPanelW1->gameObject().SetActive(world == 1);
  SetActive(imgWorld0Selection, world == 0);
  SetActive(imgWorld1Selection, world == 1);
  SetActive(imgWorld1Lock, !IsWorldReached(1));
  const std::string worldText = LanguageHelper::GetTextFromKey("World");
  SetText(lblWorld0, LanguageHelper::FillPlaceholders(worldText, "1", "", ""));
  SetText(lblWorld1, LanguageHelper::FillPlaceholders(worldText, "2", "", ""));
  const bool reached = IsWorldReached(world);
  SetActive(panelWorldLocked, !reached);
  if (!reached && lblWorldLocked) lblWorldLocked->SetText(LanguageHelper::FillPlaceholders(
      LanguageHelper::GetTextFromKey("WorldLocked"), std::to_string(world), std::to_string(world + 1), ""));
  // The ring and the bubble travel with the selected world's map.
  if (ui::Widget* map = SelectedMap()) {
    if (panelMissionInfoTrans) panelMissionInfoTrans->SetParent(&map->transform(), false);
    if (pinBgTrans) pinBgTrans->SetParent(&map->transform(), false);
  }
  RefreshPins();
  HighlightSelectedPin();
  AdjustSelectedMissionGUI();
  ScrollToSelectedPin();
}

void MenuCareerManager::RefreshPins() {
  MissionManager& missions = MissionManager::Instance();
  const size_t world = static_cast<size_t>(missions.selectedWorldIndex);
  if (world >= missions.missionList.size()) return;
  const std::vector<Mission>& list = missions.missionList[world];
  for (size_t i = 0; i < activeMissionPins.size() && i < list.size(); ++i) {
    ui::Button* pin = activeMissionPins[i];
    if (!pin) continue;
    const Mission& m = list[i];
    // The button keeps its look's sprite for its normal state: it changes with the mission.
    pin->normalSprite = MissionStateName(m.missionState);
    if (auto* look = pin->gameObject().GetComponent<ui::Sprite>()) look->SetSprite(pin->normalSprite);
    // A completed mission shows its star: gold once earned, a pale outline until then.
    if (engine::Transform* star = pin->transform().Find("Star")) {
      star->gameObject().SetActive(m.IsCompleted());
      if (auto* s = star->gameObject().GetComponent<ui::Sprite>())
        s->color = m.missionState == MissionState::CompletedWithStar ? engine::Color(1, 0.82f, 0.2f, 1)
                                                                     : engine::Color(0.78f, 0.80f, 0.86f, 0.9f);
    }
    if (engine::Transform* number = pin->transform().Find("Number"))
      if (auto* l = number->gameObject().GetComponent<ui::Label>())
        l->color = m.IsLocked() ? engine::Color(0.85f, 0.87f, 0.9f, 1) : engine::Color::White();
  }
}

void MenuCareerManager::HighlightSelectedPin() {
  MissionManager& missions = MissionManager::Instance();
  const size_t index = static_cast<size_t>(missions.selectedMissionIndex);
  if (index >= activeMissionPins.size() || !activeMissionPins[index]) return;
  ui::Button* pin = activeMissionPins[index];
  selectedPin_ = pin;
  const Mission& m = missions.GetSelectedMission();
  if (pinBgTrans) {
    pinBgTrans->localPosition = pin->transform().localPosition + kRingOnPin;
    pinBgTrans->localScale = {1, 1, 1};
    pinBgTrans->gameObject().SetActive(true);
  }
  if (pinBg)
    pinBg->color = m.IsCompleted() ? pinBgCompletedColor
                   : m.IsEasy()    ? pinBgEasyColor
                   : m.IsNormal()  ? pinBgNormalColor
                                   : pinBgHardColor;
  // The selected pin grows and draws over its neighbours.
  if (auto* w = pin->gameObject().GetComponent<ui::Widget>()) w->depth = 5;
  engine::TweenOptions grow;
  grow.ease = engine::Ease::OutQuad;
  grow.realTime = true;
  pinTween_ = engine().tweens().ScaleTo(pin->transform(), {kSelectedPinScale, kSelectedPinScale, 1},
                                        MenuGlobals::animationDuration, grow);
}

void MenuCareerManager::StopPinAnimation() {
  if (!selectedPin_) return;
  engine().tweens().Kill(pinTween_);
  pinTween_ = {};
  selectedPin_->transform().localScale = {1, 1, 1};
  if (auto* w = selectedPin_->gameObject().GetComponent<ui::Widget>()) w->depth = 2;
  selectedPin_ = nullptr;
}

void MenuCareerManager::ScrollToSelectedPin() {
  MissionManager& missions = MissionManager::Instance();
  const size_t index = static_cast<size_t>(missions.selectedMissionIndex);
  ui::ScrollView* view = SelectedScrollView();
  if (!view || index >= activeMissionPins.size() || !activeMissionPins[index]) return;
  const bool second = missions.selectedWorldIndex == 1;
  const float wd = second ? widthDiffW1 : widthDiffW0, hd = second ? heightDiffW1 : heightDiffW0;
  // Centre the pin's head (and its bubble) in the view as far as the map allows.
  const glm::vec2 at = glm::vec2(activeMissionPins[index]->transform().localPosition) + glm::vec2(0, 60);
  const glm::vec2 target{std::clamp(-at.x, -wd, wd), std::clamp(-at.y, -hd, hd)};
  view->SpringTo(target, 6);
}

// ---------------------------------------------------------------------------------------
// the selected mission's panels

void MenuCareerManager::PlaceMissionBubble(const Mission& mission, float bubbleHeight, bool showPower) {
  (void)mission;
  ui::Widget* map = SelectedMap();
  if (!panelMissionInfoTrans || !selectedPin_ || !map) return;
  const glm::vec2 pin{selectedPin_->transform().localPosition};
  panelMissionInfoTrans->localPosition = {pin, 0};
  const glm::vec2 half = map->size * 0.5f;
  const float stack = bubbleHeight + (showPower ? 8 + kPowerHeight : 0);
  // Above the pin's head when there is room, else below its tip; never past the map's edge.
  float top = kPinHeadTop + kBubbleGap + stack;
  if (pin.y + top > half.y - kMapEdge) top = -kBubbleGap;
  const float x = std::clamp(pin.x, -half.x + kMapEdge + kBubbleWidth / 2, half.x - kMapEdge - kBubbleWidth / 2) - pin.x;
  if (imgMissionInfoBg) imgMissionInfoBg->transform().localPosition = {x, top, 0};
  if (panelPowerInfoTrans) panelPowerInfoTrans->localPosition = {x, top - 8 - bubbleHeight, 0};
}

void MenuCareerManager::AdjustSelectedMissionGUI() {
  MissionManager& missions = MissionManager::Instance();
  if (missions.missionList.empty()) return;
  const Mission& m = missions.GetSelectedMission();
  GameStateManager::location = m.location;
  GameStateManager::difficultyMode = m.difficultyMode;
  GameStateManager::timeOfDay = m.timeOfDay;

  // The bubble: the number, and the best score once the mission is open.
  const bool locked = m.IsLocked();
  const float bubbleHeight = locked ? 34.f : 90.f;
  if (imgMissionInfoBg) imgMissionInfoBg->size.y = bubbleHeight;
  SetShown(lblMissionInfoHighestScoreHeader, !locked);
  SetShown(lblMissionInfoHighestScoreValue, !locked);
  SetShown(imgMissionImfoSeparator, !locked);
  if (lblMissionInfoHighestScoreValue)
    lblMissionInfoHighestScoreValue->SetText(m.highestScore == 0 ? std::string("-") : Utility::IntToStr(m.highestScore));
  if (lblMissionInfoHeader)
    lblMissionInfoHeader->SetText(
        LanguageHelper::GetMissionXText(CareerNumber(missions.selectedWorldIndex, missions.selectedMissionIndex)));
  if (lblMissionInfoHeader && imgMissionInfoBg)
    lblMissionInfoHeader->transform().localPosition = {0, locked ? -17.f : -20.f, 0};

  // The power advice, for a mission the bike is weak for.
  const bool advise = !m.IsCompleted() && !m.IsEasy();
  if (panelPowerInfoObj) panelPowerInfoObj->SetActive(advise);
  if (advise && lblPowerInfo) {
    const bool normal = m.IsNormal();
    lblPowerInfo->color = normal ? pinBgNormalColor : pinBgHardColor;
    lblPowerInfo->SetText(normal ? LanguageHelper::GetPowerRecommendedText(
                                       MissionManager::GetRecommendedPowerFromDifficulty(m.missionDifficulty))
                                 : LanguageHelper::GetPowerNeededText(
                                       MissionManager::GetNeededPowerFromDifficulty(m.missionDifficulty)));
    if (imgPowerInfoBg) imgPowerInfoBg->size.x = lblPowerInfo->printedWidth() + 16;
  }
  PlaceMissionBubble(m, bubbleHeight, advise);

  // Play, or the warning with the advice for the garage.
  const bool warn = !locked && !m.IsCompleted() && !m.IsEasy();
  SetActive(panelMissionWarning, warn);
  SetInside(btnPlayMover, !warn);
  if (warn) {
    const MotorProperties* bike = MotorManager::Instance().GetMotor(GameStateManager::selectedMotorIndex);
    const bool normal = m.IsNormal();
    bool newBike = true;
    if (bike) {
      // What the bike would do with every power upgrade.
      const float full = static_cast<float>(bike->powerBase + bike->powerUpgradeMax * MotorProperties::perUpgradeIncrement);
      newBike = bike->powerUpgradeCur >= bike->powerUpgradeMax ||
                MissionManager::IsDifficultyImpossible(full, m.missionDifficulty) ||
                (normal && !MissionManager::IsDifficultyEasy(full, m.missionDifficulty));
    }
    if (btnMissionWarningGarage) btnMissionWarningGarage->gameObject().SetActive(newBike);
    if (btnMissionWarningUpgrade) btnMissionWarningUpgrade->gameObject().SetActive(!newBike);
    SetShown(lblMissionWarningOrange, normal);
    SetShown(lblMissionWarningRed, !normal);
    if (btnMissionWarningNext) btnMissionWarningNext->SetInteractable(normal);
    if (lblMissionWarningDescription)
      lblMissionWarningDescription->SetKey(std::string(newBike ? "NewBike" : "Upgrade") + (normal ? "Recommended" : "Needed"));
  }

  // The info strip: where and when, the objective with its cash, the bonus with its gold.
  SetText(lblCareerInfoRide, LanguageHelper::GetLocationText(m.location) + "  ·  " +
                                 LanguageHelper::GetTimeOfDayText(m.timeOfDay) + "  ·  " +
                                 LanguageHelper::GetDifficultyModeText(m.difficultyMode));
  SetText(lblCareerInfoCashMission, MissionManager::GetMissionDescription(m));
  SetText(lblCareerInfoGoldMission, MissionManager::GetMissionBonusDescription(m));
  SetText(lblCareerInfoCashValue, Utility::IntToStr(m.GetCashReward()));
  SetText(lblCareerInfoGoldValue, Utility::IntToStr(m.GetGoldReward()));
  // A star already earned: the bonus greyed and crossed out, with a tick.
  const bool starred = m.missionState == MissionState::CompletedWithStar;
  const engine::Color plain = engine::Color::White();
  Tint(imgGold, starred ? greyedColor : goldColor);
  Tint(lblCareerInfoGoldMission, starred ? greyedColor : plain);
  Tint(lblCareerInfoGoldValue, starred ? greyedColor : plain);
  Tint(lblBonus, starred ? greyedColor : plain);
  SetShown(imgLine1, starred);
  SetShown(imgLine2, starred);
  SetShown(imgTick, starred);
  SetShown(imgBonusLine, starred);
  SetShown(bonusGlow, !starred);
  // The crossing lines follow the printed texts (labels are left-aligned in their boxes).
  auto crossOut = [](ui::Label* label, ui::Sprite* line, float extra) {
    if (!label || !line) return;
    const float width = label->printedWidth();
    const glm::vec3 at = label->transform().localPosition;
    const float left = at.x - label->size.x / 2;
    line->size.x = width + extra;
    line->transform().localPosition = {left + width / 2, at.y, 0};
  };
  if (starred) {
    crossOut(lblCareerInfoGoldMission, imgLine1, 10);
    crossOut(lblCareerInfoGoldValue, imgLine2, 10);
    if (imgTickTrans && lblCareerInfoGoldMission) {
      const glm::vec3 at = lblCareerInfoGoldMission->transform().localPosition;
      imgTickTrans->localPosition = {at.x - lblCareerInfoGoldMission->size.x / 2 +
                                         lblCareerInfoGoldMission->printedWidth() + 18,
                                     at.y, 0};
    }
  }
}

// ---------------------------------------------------------------------------------------
// handlers

void MenuCareerManager::OnMissionPinClicked(ui::Button& pin) {
  const std::string_view name = pin.gameObject().name;
  if (name.size() <= kPinPrefixLength) return;
  int32_t n = 0;
  const char* first = name.data() + kPinPrefixLength;
  if (std::from_chars(first, name.data() + name.size(), n).ec != std::errc() || n < 1) return;
  MissionManager& missions = MissionManager::Instance();
  const size_t world = static_cast<size_t>(missions.selectedWorldIndex);
  if (world >= missions.missionList.size() || n > static_cast<int32_t>(missions.missionList[world].size())) return;
  if (n - 1 == missions.selectedMissionIndex) return;
  StopPinAnimation();
  missions.selectedMissionIndex = n - 1;
  HighlightSelectedPin();
  AdjustSelectedMissionGUI();
  ScrollToSelectedPin();
}

void MenuCareerManager::SelectWorld(int32_t worldIndex) {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  MissionManager& missions = MissionManager::Instance();
  if (static_cast<size_t>(worldIndex) >= missions.missionList.size()) return;
  StopPinAnimation();
  missions.selectedWorldIndex = worldIndex;
  missions.selectedMissionIndex = missions.GetLastAvailableMissionForWorld(worldIndex);
  UpdateCareerGUI();
}

void MenuCareerManager::OnWorld0Clicked() { SelectWorld(0); }
void MenuCareerManager::OnWorld1Clicked() { SelectWorld(1); }

void MenuCareerManager::OnCareerHelpButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  PlayerStats::everOpenedCareerHelpMenu = true;
  SaveManager::SavePlayerActions();
  MenuPanel{panelCareerHelpTweener, &MenuGlobals::isCareerHelpActive, 1}.Open(0);
}

void MenuCareerManager::OnCareerHelpCloseClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  MenuPanel{panelCareerHelpTweener, &MenuGlobals::isCareerHelpActive, 1}.Close();
}

void MenuCareerManager::OnMissionWarningNextClicked() {
  if (btnMissionWarningNext && !btnMissionWarningNext->isInteractable()) return;
  MenuManager::Instance().OnStartButtonClicked();
}

// ---------------------------------------------------------------------------------------
// one-time notices

void MenuCareerManager::OfferOneTimeNotice() {
  if (MenuTutorialManager::Instance().OfferOnCareerOpening()) return;
  MissionManager& missions = MissionManager::Instance();
  if (missions.AreAllMissionsCompleted() && !MenuGlobals::hasShownMissionsFinishedMessage) {
    MenuMessageManager::Instance().Show(MessageBoxType::Info, LanguageHelper::GetMessageMissionsCompletedText(),
                                        LanguageHelper::GetOkText(), true, false, MessageBoxImage::None);
    MenuGlobals::hasShownMissionsFinishedMessage = true;
  }
}

}  // namespace ls
