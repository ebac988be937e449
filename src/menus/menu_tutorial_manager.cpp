#include "menus/menu_tutorial_manager.h"

#include "career/mission_manager.h"
#include "core/records.h"
#include "engine/core/engine.h"
#include "menus/menu_item_shower.h"
#include "persistence/save_manager.h"

namespace ls {

bool MenuTutorialManager::IsDue(MenuTutorial tutorial) {
  using P = PlayerStats;
  switch (tutorial) {
    case MenuTutorial::Career:
      return !P::everOpenedCareerHelpMenu && !P::everShownTutorialCareer && P::lifetimePlayCount > 0;
    case MenuTutorial::ImpossibleMission:
      return !P::everShownTutorialImpossibleMission && MissionManager::Instance().GetSelectedMission().IsHard();
    case MenuTutorial::StarterKit:
      return !P::everShownTutorialStarterKit && Globals::starterKitAvailable && P::lifetimePlayCount > 4;
    case MenuTutorial::CashProm:
      return !P::everShownTutorialCashProm && Globals::cashPromAvailable && P::lifetimePlayCount > 35;
    case MenuTutorial::GoldProm: {
      if (P::everShownTutorialGoldProm || !Globals::goldPromAvailable) return false;
      MissionManager& missions = MissionManager::Instance();
      return missions.missionList.size() > 1 && missions.missionList[1].size() > 1 &&
             missions.missionList[1][1].IsCompleted();
    }
    case MenuTutorial::BikeProm:
      return !P::everShownTutorialBikeProm && Globals::bikePromAvailable &&
             P::lifetimePlayCountAboveNomadTourer > 35;
    case MenuTutorial::Profile:
      return !P::everOpenedProfileMenu && !P::everShownTutorialProfile && P::lifetimePlayCount > 4;
    case MenuTutorial::Cloud:
      return !P::everSavedToCloud && !P::everShownTutorialCloud && P::lifetimePlayCount > 12;
    default:
      return false;  // shown by the screen that owns its moment, not offered
  }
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

namespace {
size_t Index(MenuTutorial t) { return static_cast<size_t>(t); }
// The bubble pops up a little after the mask starts to darken.
constexpr float kBubbleDelaySeconds = 0.2f;
}  // namespace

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

void MenuTutorialManager::Start() {
  if (panelTutorialMask) panelTutorialMask->SetActive(false);
}

bool MenuTutorialManager::IsBuilt(MenuTutorial tutorial) const {
  return Flag(tutorial) && bubbles[Index(tutorial)] != nullptr;
}

bool MenuTutorialManager::IsMaskShown() const { return panelTutorialMask && panelTutorialMask->activeSelf(); }

bool MenuTutorialManager::ShowTutorial(MenuTutorial tutorial) {
  bool* seen = SeenFlag(tutorial);
  if (!IsBuilt(tutorial) || !seen || *seen) return false;
  // Seen from the moment it shows: a quit while it is up must not bring it back.
  *seen = true;
  SaveManager::SaveTutorials();
  SaveManager::SaveAllGameData();

  MenuGlobals::BlockButtons();
  if (closeMaskRoutine_) StopRoutine(closeMaskRoutine_);
  closeMaskRoutine_ = {};
  if (panelTutorialMask) panelTutorialMask->SetActive(true);
  *Flag(tutorial) = true;
  MenuItemShower& bubble = *bubbles[Index(tutorial)];
  if (engine::Transform* target = targets[Index(tutorial)]) bubble.SetPosition(target->position());
  bubble.Show(kBubbleDelaySeconds, true, true);
  return true;
}

void MenuTutorialManager::CloseTutorial(MenuTutorial tutorial) {
  bool* flag = Flag(tutorial);
  if (!flag || !*flag) return;
  *flag = false;
  if (MenuItemShower* bubble = bubbles[Index(tutorial)]) bubble->Close(0, true);
  closeMaskRoutine_ = StartRoutine(CloseMaskAfterBubble());
}

engine::Routine MenuTutorialManager::CloseMaskAfterBubble() {
  MenuGlobals::BlockButtons();
  co_await engine::WaitRealSeconds(MenuGlobals::animationDuration);
  closeMaskRoutine_ = {};
  for (size_t i = 0; i < kMenuTutorialCount; ++i)
    if (bool* f = Flag(static_cast<MenuTutorial>(i)); f && *f) co_return;  // another one took over
  if (panelTutorialMask) panelTutorialMask->SetActive(false);
}

void MenuTutorialManager::StartTutorialRoutine(MenuTutorial tutorial) {
  // Not built yet: nothing to wait for, and nothing is marked, so it is offered once it exists.
  if (!IsBuilt(tutorial)) return;
  StartRoutine(ShowAfterStartScreen(tutorial));
}

engine::Routine MenuTutorialManager::ShowAfterStartScreen(MenuTutorial tutorial) {
  co_await engine::WaitUntil([] { return !MenuGlobals::isOnStartingScreen; });
  MenuGlobals::BlockButtons();
  co_await engine::WaitRealSeconds(MenuGlobals::animationDuration + 0.1f);
  ShowTutorial(tutorial);
}

}  // namespace ls
