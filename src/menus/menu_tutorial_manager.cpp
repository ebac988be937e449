// Index:
//   --- Conditions and order    when each tutorial is due, what it points at, what it does
//   --- Flags
//   --- Showing and closing     the mask, the spotlight and the bubble
//   --- The moments             the routines that wait for a tutorial's widget
#include "menus/menu_tutorial_manager.h"

#include <algorithm>
#include <string_view>

#include "career/mission_manager.h"
#include "core/records.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_tweens.h"
#include "engine/ui/widget.h"
#include "menus/garage/menu_garage_manager.h"
#include "menus/menu_item_mover.h"
#include "menus/menu_item_shower.h"
#include "menus/menu_item_types.h"
#include "menus/menu_manager.h"
#include "menus/menu_widgets.h"
#include "menus/tutorial_spotlight.h"
#include "persistence/save_manager.h"
#include "rewards/ad_facades.h"

namespace ls {

namespace {

size_t Index(MenuTutorial t) { return static_cast<size_t>(t); }

// The bubble pops up a little after the spotlight starts to fly in.
constexpr float kBubbleDelaySeconds = 0.2f;
// The darkening's alpha while a tutorial shows.
constexpr float kMaskAlpha = 0.9f;
// Room left around the target inside the spotlight, and between the bubble and the target
// or the screen's edge (mask units).
constexpr float kSpotlightPadding = 14;
constexpr float kBubbleGap = 30;
constexpr float kScreenMargin = 16;
// An offer's button may take a while to slide in; past this the offer is tried again later.
constexpr float kOfferWaitSeconds = 10;

// Press a button by its object name, as a tap would (nothing when it is not on screen).
void Press(std::string_view name) {
  if (engine::GameObject* o = MenuManager::Instance().engine().Find(name))
    if (auto* b = o->GetComponent<ui::Button>(); b && b->isInteractable()) b->Click();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Conditions and order

namespace {

struct TutorialRow {
  MenuTutorial tutorial;
  // The widget the spotlight and the bubble point at, by object name: each is built by the
  // screen that owns it.
  std::string_view targetName;
  // What the action button does once the tutorial is closed, and after how long (the click
  // gate reopens first). Null: the action only closes.
  void (*action)();
  float actionDelaySeconds;
  // Offers of the store: shown once their button has slid in.
  float* offerTime;
  bool* offerAvailable;
};

// In the action button's order: the first active tutorial of this list is the one served.
const TutorialRow kRows[] = {
    {MenuTutorial::PowerUpgradeOnMission, "btnUpgradePower",
     [] { MenuGarageManager::Instance().OnGarageUpgradePowerClicked(); }, 0, nullptr, nullptr},
    {MenuTutorial::Profile, "btnProfile", [] { MenuManager::Instance().OnProfileButtonClicked(); }, 0.4f, nullptr,
     nullptr},
    {MenuTutorial::StarterKit, "btnStarterKit", [] { Press("btnStarterKit"); }, 0.4f, &PlayerStats::starterKitTime,
     &Globals::starterKitAvailable},
    {MenuTutorial::CashProm, "btnCashProm", [] { Press("btnCashProm"); }, 0.4f, &PlayerStats::cashPromTime,
     &Globals::cashPromAvailable},
    {MenuTutorial::GoldProm, "btnGoldProm", [] { Press("btnGoldProm"); }, 0.4f, &PlayerStats::goldPromTime,
     &Globals::goldPromAvailable},
    {MenuTutorial::BikeProm, "btnBikeProm", [] { Press("btnBikeProm"); }, 0.4f, &PlayerStats::bikePromTime,
     &Globals::bikePromAvailable},
    {MenuTutorial::ImpossibleMission, "panelMissionWarning", nullptr, 0, nullptr, nullptr},
    {MenuTutorial::Career, "btnCareerHelp", [] { Press("btnCareerHelp"); }, 0.4f, nullptr, nullptr},
    // The cloud button lives in the settings, closed while this shows: the spotlight is on the
    // home screen's way there, and the action opens them.
    {MenuTutorial::Cloud, "btnSettings", [] { MenuManager::Instance().OnMainSettingsButtonClicked(); }, 0.4f, nullptr,
     nullptr},
};

const TutorialRow* RowOf(MenuTutorial t) {
  for (const TutorialRow& row : kRows)
    if (row.tutorial == t) return &row;
  return nullptr;
}

}  // namespace

std::span<const MenuTutorial> MenuTutorialManager::StartScreenOrder() {
  static constexpr MenuTutorial kOrder[] = {MenuTutorial::StarterKit, MenuTutorial::CashProm, MenuTutorial::GoldProm,
                                            MenuTutorial::BikeProm,   MenuTutorial::Profile,  MenuTutorial::Cloud};
  return kOrder;
}

std::span<const MenuTutorial> MenuTutorialManager::CareerOpeningOrder() {
  static constexpr MenuTutorial kOrder[] = {MenuTutorial::Career,   MenuTutorial::ImpossibleMission,
                                            MenuTutorial::StarterKit, MenuTutorial::CashProm,
                                            MenuTutorial::GoldProm, MenuTutorial::BikeProm};
  return kOrder;
}

bool MenuTutorialManager::IsDue(MenuTutorial tutorial) {
  using P = PlayerStats;
  const bool* seen = SeenFlag(tutorial);
  if (!seen || *seen) return false;
  switch (tutorial) {
    case MenuTutorial::PowerUpgradeOnMission: {
      MissionManager& missions = MissionManager::Instance();
      if (missions.missionList.empty()) return false;
      const Mission& mission = missions.GetSelectedMission();
      return !mission.IsLocked() && mission.IsNormal();
    }
    case MenuTutorial::Career:
      return !P::everOpenedCareerHelpMenu && P::lifetimePlayCount > 0;
    case MenuTutorial::ImpossibleMission: {
      MissionManager& missions = MissionManager::Instance();
      return !missions.missionList.empty() && missions.GetSelectedMission().IsHard();
    }
    case MenuTutorial::StarterKit:
      return Globals::starterKitAvailable && P::lifetimePlayCount > 4;
    case MenuTutorial::CashProm:
      return Globals::cashPromAvailable && P::lifetimePlayCount > 35;
    case MenuTutorial::GoldProm: {
      if (!Globals::goldPromAvailable) return false;
      MissionManager& missions = MissionManager::Instance();
      return missions.missionList.size() > 1 && missions.missionList[1].size() > 1 &&
             missions.missionList[1][1].IsCompleted();
    }
    case MenuTutorial::BikeProm:
      return Globals::bikePromAvailable && P::lifetimePlayCountAboveNomadTourer > 35;
    case MenuTutorial::Profile:
      return !P::everOpenedProfileMenu && P::lifetimePlayCount > 4;
    case MenuTutorial::Cloud:
      // No game service, no cloud to point at.
      return TPGameServicesManager::serviceAttached && !P::everSavedToCloud && P::lifetimePlayCount > 12;
    case MenuTutorial::None: break;
  }
  return false;
}

MenuBackEntries MenuTutorialManager::BackEntries() {
  static constexpr MenuBackEntry kEntries[] = {
      {&MenuGlobals::isTutorialPowerUpgradeOnMissionActive, [] { Instance().CloseTutorialPowerUpgradeOnMission(); }},
      {&MenuGlobals::isTutorialImpossibleMissionActive, [] { Instance().CloseTutorialImpossibleMission(); }},
      {&MenuGlobals::isTutorialCareerActive, [] { Instance().CloseTutorialCareer(); }},
      {&MenuGlobals::isTutorialStarterKitActive, [] { Instance().CloseTutorialStarterKit(); }},
      {&MenuGlobals::isTutorialCashPromActive, [] { Instance().CloseTutorialCashProm(); }},
      {&MenuGlobals::isTutorialGoldPromActive, [] { Instance().CloseTutorialGoldProm(); }},
      {&MenuGlobals::isTutorialBikePromActive, [] { Instance().CloseTutorialBikeProm(); }},
      {&MenuGlobals::isTutorialProfileActive, [] { Instance().CloseTutorialProfile(); }},
      {&MenuGlobals::isTutorialCloudActive, [] { Instance().CloseTutorialCloud(); }},
  };
  return kEntries;
}

// ---------------------------------------------------------------------------------------
// Flags

bool* MenuTutorialManager::Flag(MenuTutorial tutorial) {
  switch (tutorial) {
    case MenuTutorial::PowerUpgradeOnMission: return &MenuGlobals::isTutorialPowerUpgradeOnMissionActive;
    case MenuTutorial::ImpossibleMission: return &MenuGlobals::isTutorialImpossibleMissionActive;
    case MenuTutorial::Career: return &MenuGlobals::isTutorialCareerActive;
    case MenuTutorial::StarterKit: return &MenuGlobals::isTutorialStarterKitActive;
    case MenuTutorial::CashProm: return &MenuGlobals::isTutorialCashPromActive;
    case MenuTutorial::GoldProm: return &MenuGlobals::isTutorialGoldPromActive;
    case MenuTutorial::BikeProm: return &MenuGlobals::isTutorialBikePromActive;
    case MenuTutorial::Profile: return &MenuGlobals::isTutorialProfileActive;
    case MenuTutorial::Cloud: return &MenuGlobals::isTutorialCloudActive;
    case MenuTutorial::None: break;
  }
  return nullptr;
}

bool* MenuTutorialManager::SeenFlag(MenuTutorial tutorial) {
  switch (tutorial) {
    case MenuTutorial::PowerUpgradeOnMission: return &PlayerStats::everShownTutorialPowerUpgradeOnMission;
    case MenuTutorial::ImpossibleMission: return &PlayerStats::everShownTutorialImpossibleMission;
    case MenuTutorial::Career: return &PlayerStats::everShownTutorialCareer;
    case MenuTutorial::StarterKit: return &PlayerStats::everShownTutorialStarterKit;
    case MenuTutorial::CashProm: return &PlayerStats::everShownTutorialCashProm;
    case MenuTutorial::GoldProm: return &PlayerStats::everShownTutorialGoldProm;
    case MenuTutorial::BikeProm: return &PlayerStats::everShownTutorialBikeProm;
    case MenuTutorial::Profile: return &PlayerStats::everShownTutorialProfile;
    case MenuTutorial::Cloud: return &PlayerStats::everShownTutorialCloud;
    case MenuTutorial::None: break;
  }
  return nullptr;
}

MenuTutorial MenuTutorialManager::ActiveTutorial() const {
  for (const TutorialRow& row : kRows)
    if (*Flag(row.tutorial)) return row.tutorial;
  return MenuTutorial::None;
}

// ---------------------------------------------------------------------------------------
// Showing and closing

void MenuTutorialManager::Start() {
  if (panelTutorialMask) panelTutorialMask->SetActive(false);
  for (MenuItemShower* bubble : bubbles)
    if (bubble) bubble->gameObject().SetActive(false);
}

void MenuTutorialManager::OnDestroy() {
  // The menu goes (a ride starts) while a tutorial shows: the next menu starts clear.
  for (const TutorialRow& row : kRows) *Flag(row.tutorial) = false;
}

bool MenuTutorialManager::IsBuilt(MenuTutorial tutorial) const {
  const TutorialRow* row = RowOf(tutorial);
  if (!row || !bubbles[Index(tutorial)] || !panelTutorialMask || !imgTutorialMaskObj) return false;
  if (targets[Index(tutorial)]) return true;
  // Its widget exists somewhere in the menu, shown or not (it may still slide in).
  const ui::UiRoot* root = ui::UiRoot::Of(*panelTutorialMask);
  return root && root->transform().FindDeep(row->targetName) != nullptr;
}

bool MenuTutorialManager::IsMaskShown() const { return panelTutorialMask && panelTutorialMask->activeInHierarchy(); }

ui::Widget* MenuTutorialManager::FindTarget(MenuTutorial tutorial) const {
  const TutorialRow* row = RowOf(tutorial);
  if (!row) return nullptr;
  engine::GameObject* object = targets[Index(tutorial)] ? &targets[Index(tutorial)]->gameObject() : nullptr;
  if (!object) object = engine().Find(row->targetName);
  if (!object || !object->activeInHierarchy()) return nullptr;
  ui::Widget* widget = object->GetComponent<ui::Widget>();
  if (!widget || widget->worldAlpha() < 0.05f || !imgTutorialMaskObj) return nullptr;
  // Wholly on screen: a spotlight on a panel still sliding in, or off to the side, points at nothing.
  const ui::Rect onScreen = widget->screenBounds();
  const ui::UiRoot* root = ui::UiRoot::Of(object->transform().gameObject());
  if (!root) return nullptr;
  const ui::Rect screen{{0, 0}, glm::vec2(root->screenSize())};
  const glm::vec2 size = onScreen.size();
  if (size.x < 1 || size.y < 1) return nullptr;
  if (onScreen.min.x < screen.min.x - 1 || onScreen.min.y < screen.min.y - 1 || onScreen.max.x > screen.max.x + 1 ||
      onScreen.max.y > screen.max.y + 1)
    return nullptr;
  return widget;
}

bool MenuTutorialManager::ShowTutorial(MenuTutorial tutorial) {
  bool* seen = SeenFlag(tutorial);
  if (!IsBuilt(tutorial) || !seen || *seen || ActiveTutorial() != MenuTutorial::None) return false;
  ui::Widget* target = FindTarget(tutorial);
  if (!target) return false;
  // Seen from the moment it shows: a quit while it is up must not bring it back.
  *seen = true;
  SaveManager::SaveTutorials();
  SaveManager::SaveAllGameData();

  OpenTutorialMask(*target);
  *Flag(tutorial) = true;
  MenuItemShower& bubble = *bubbles[Index(tutorial)];
  bubble.gameObject().SetActive(true);
  PlaceBubble(tutorial, *target);
  bubble.Show(kBubbleDelaySeconds, true, true);
  return true;
}

void MenuTutorialManager::OpenTutorialMask(const ui::Widget& target) {
  MenuGlobals::BlockButtons();
  if (closeMaskRoutine_) StopRoutine(closeMaskRoutine_);
  closeMaskRoutine_ = {};
  for (engine::TweenId& id : maskTweens_) engine().tweens().Kill(id);
  panelTutorialMask->SetActive(true);
  // Laid out now, so the spotlight and the bubble are placed in this frame's geometry.
  if (ui::UiRoot* root = ui::UiRoot::Of(*panelTutorialMask)) root->Layout();
  TutorialSpotlightMask& mask = *imgTutorialMaskObj;
  ui::Widget& spot = *mask.spotlight;
  engine::Transform& t = *imgTutorialMaskTrans;
  t.localPosition = tutorialMaskStartPos;
  t.localScale = tutorialMaskStartScale;
  // The spotlight fits the target with some room, wherever the target's screen put it.
  const ui::Rect onScreen = target.screenBounds();
  const glm::vec2 a = mask.ScreenToLocal(onScreen.min), b = mask.ScreenToLocal(onScreen.max);
  const glm::vec2 centre = (a + b) * 0.5f;
  const glm::vec2 size = glm::abs(b - a) + glm::vec2(2 * kSpotlightPadding);
  const glm::vec2 base = glm::max(spot.size, glm::vec2(1));
  const auto options = MenuTweenOptions(0, engine::Ease::InOutQuad);
  maskTweens_[0] = engine().tweens().MoveLocal(t, {centre, 0}, MenuGlobals::animationDuration, options);
  maskTweens_[1] = engine().tweens().ScaleTo(t, {size / base, 1}, MenuGlobals::animationDuration, options);
  maskTweens_[2] = ui::TweenAlpha(spot, kMaskAlpha, MenuGlobals::animationDuration, options);
}

void MenuTutorialManager::PlaceBubble(MenuTutorial tutorial, const ui::Widget& target) {
  MenuItemShower& shower = *bubbles[Index(tutorial)];
  auto* bubble = shower.gameObject().GetComponent<ui::Widget>();
  if (!bubble || !imgTutorialMaskObj) return;
  const TutorialSpotlightMask& mask = *imgTutorialMaskObj;
  const ui::UiRoot* root = ui::UiRoot::Of(mask.gameObject());
  if (!root) return;
  // The screen in the mask's units (the mask has just come back and is not laid out yet).
  const glm::vec2 s0 = mask.ScreenToLocal({0, 0}), s1 = mask.ScreenToLocal(glm::vec2(root->screenSize()));
  const ui::Rect screen{glm::min(s0, s1), glm::max(s0, s1)};
  const ui::Rect onScreen = target.screenBounds();
  const glm::vec2 a = mask.ScreenToLocal(onScreen.min), b = mask.ScreenToLocal(onScreen.max);
  const ui::Rect t{glm::min(a, b) - kSpotlightPadding, glm::max(a, b) + kSpotlightPadding};
  const glm::vec2 size = bubble->size;
  // Beside the target on the side with more room, pointing back at it.
  const bool below = (t.min.y - screen.min.y) > (screen.max.y - t.max.y);
  const float halfW = size.x / 2;
  const float x = std::clamp(t.center().x, screen.min.x + kScreenMargin + halfW,
                             std::max(screen.min.x + kScreenMargin + halfW, screen.max.x - kScreenMargin - halfW));
  float y = below ? t.min.y - kBubbleGap : t.max.y + kBubbleGap;
  // Keep it on screen even beside a target that fills most of the height.
  y = below ? std::max(y, screen.min.y + kScreenMargin + size.y) : std::min(y, screen.max.y - kScreenMargin - size.y);
  bubble->pivot = {0.5f, below ? 1.f : 0.f};
  shower.transform().localPosition = {x, y, 0};
  if (engine::Transform* arrow = shower.transform().Find("pointer")) {
    if (auto* w = arrow->gameObject().GetComponent<ui::Widget>()) w->anchor = {0.5f, below ? 1.f : 0.f};
    const float reach = std::max(0.f, halfW - 36);
    arrow->localPosition = {std::clamp(t.center().x - x, -reach, reach), below ? 14.f : -14.f, 0};
    arrow->SetLocalEulerAngles({0, 0, below ? 90.f : -90.f});
  }
}

void MenuTutorialManager::CloseTutorial(MenuTutorial tutorial) {
  bool* flag = Flag(tutorial);
  if (!flag || !*flag) return;
  *flag = false;
  if (MenuItemShower* bubble = bubbles[Index(tutorial)]) bubble->Close(0, true);
  CloseTutorialMask();
}

void MenuTutorialManager::CloseTutorialMask() {
  if (closeMaskRoutine_) StopRoutine(closeMaskRoutine_);
  closeMaskRoutine_ = StartRoutine(CloseMaskAfterBubble());
}

engine::Routine MenuTutorialManager::CloseMaskAfterBubble() {
  MenuGlobals::BlockButtons();
  // The spotlight opens wide and the darkening fades while the bubble shrinks away.
  const auto options = MenuTweenOptions(0.2f, engine::Ease::InOutQuad);
  for (engine::TweenId& id : maskTweens_) engine().tweens().Kill(id);
  if (imgTutorialMaskTrans && imgTutorialMaskObj && imgTutorialMaskObj->spotlight) {
    engine::Transform& t = *imgTutorialMaskTrans;
    maskTweens_[1] = engine().tweens().ScaleTo(t, tutorialMaskStartScale, MenuGlobals::animationDuration, options);
    maskTweens_[2] = ui::TweenAlpha(*imgTutorialMaskObj->spotlight, 0, MenuGlobals::animationDuration, options);
  }
  // The gate reopens as the bubble goes; the receding mask still takes the taps meanwhile.
  co_await WaitMenuSeconds(2 * MenuGlobals::animationDuration);
  closeMaskRoutine_ = {};
  if (ActiveTutorial() != MenuTutorial::None) co_return;  // another one took over
  if (panelTutorialMask) panelTutorialMask->SetActive(false);
}

void MenuTutorialManager::ApplyTutorialClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  if (ActiveTutorial() == MenuTutorial::None) return;
  menus::Click();
  for (const TutorialRow& row : kRows) {
    if (!*Flag(row.tutorial)) continue;
    CloseTutorial(row.tutorial);
    if (!row.action) return;
    if (row.actionDelaySeconds <= 0)
      row.action();
    else
      StartRoutine(PressAfterClose(row.action, row.actionDelaySeconds));
    return;
  }
}

void MenuTutorialManager::Inspect(MenuTutorial tutorial) {
  const TutorialRow* row = RowOf(tutorial);
  if (!row || !*Flag(tutorial)) return;
  CloseTutorial(tutorial);
  StartRoutine(PressAfterClose(row->action, row->actionDelaySeconds));
}

engine::Routine MenuTutorialManager::PressAfterClose(void (*action)(), float delaySeconds) {
  co_await WaitMenuSeconds(delaySeconds);
  MenuGlobals::UnblockButtons();
  if (action) action();
}

// ---------------------------------------------------------------------------------------
// The moments

bool MenuTutorialManager::OfferAfterStartScreen() { return Offer(StartScreenOrder()); }
bool MenuTutorialManager::OfferOnCareerOpening() { return Offer(CareerOpeningOrder()); }

bool MenuTutorialManager::OfferPowerUpgradeOnMission() {
  static constexpr MenuTutorial kOrder[] = {MenuTutorial::PowerUpgradeOnMission};
  return Offer(kOrder);
}

bool MenuTutorialManager::Offer(std::span<const MenuTutorial> order) {
  // A tutorial that is not built yet does not take the turn of the ones after it.
  for (MenuTutorial t : order) {
    if (!IsDue(t) || !IsBuilt(t)) continue;
    if (offerRoutine_) StopRoutine(offerRoutine_);
    const TutorialRow* row = RowOf(t);
    offerRoutine_ = StartRoutine(row->offerTime ? ShowWhenOfferIsIn(t) : ShowAfterWait(t));
    return true;
  }
  return false;
}

engine::Routine MenuTutorialManager::ShowAfterWait(MenuTutorial tutorial) {
  MenuGlobals::BlockButtons();
  co_await engine::WaitSeconds(MenuGlobals::animationDuration + MenuGlobals::animationDelay + 0.1f);
  offerRoutine_ = {};
  ShowTutorial(tutorial);
}

engine::Routine MenuTutorialManager::ShowWhenOfferIsIn(MenuTutorial tutorial) {
  const TutorialRow& row = *RowOf(tutorial);
  MenuGlobals::BlockButtons();
  co_await engine::WaitSeconds(0.1f);
  if (*row.offerTime <= 0) {
    // The offer is over: there is nothing left to show, ever.
    offerRoutine_ = {};
    *SeenFlag(tutorial) = true;
    SaveManager::SaveTutorials();
    SaveManager::SaveAllGameData();
    co_return;
  }
  // Its button slides in once the store runs the campaign; until then nothing is marked.
  float waited = 0;
  auto isIn = [&] {
    if (!*row.offerAvailable) return false;
    ui::Widget* target = FindTarget(tutorial);
    if (!target) return false;
    for (engine::Transform* t = &target->transform(); t; t = t->parent())
      if (auto* mover = t->gameObject().GetComponent<MenuItemMover>())
        return mover->isInside && mover->state == MenuItemMoveState::Inside;
    return true;
  };
  while (!isIn()) {
    if (!*row.offerAvailable || waited > kOfferWaitSeconds) {
      offerRoutine_ = {};
      co_return;
    }
    waited += engine::Time::unscaledDeltaTime();
    co_await engine::NextFrame();
  }
  MenuGlobals::BlockButtons();
  co_await engine::WaitSeconds(MenuGlobals::animationDuration + 0.1f);
  offerRoutine_ = {};
  ShowTutorial(tutorial);
}

}  // namespace ls
