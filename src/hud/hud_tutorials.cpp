// Ride tutorials: four pointer hints that never stop the ride, and two that stop it at the
// first overtaking speed and wait for OK.
#include "bike/controller_states.h"
#include "career/mission_manager.h"
#include "core/lock_info.h"
#include "core/utility.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "hud/hud_widgets.h"
#include "hud/in_game_hud_manager.h"
#include "menus/menu_item_shower.h"
#include "menus/menu_item_types.h"
#include "persistence/save_manager.h"

namespace ls {

// With tutorialsNeedScreen set, a run without a renderer shows no hint and marks none as shown;
// with it cleared, hints run either way.
bool InGameHUDManager::CanShowTutorials() const {
  return !tutorialsNeedScreen || engine::Engine::Current().GetSystem<engine::Renderer>() != nullptr;
}

// Started when the ride's first countdown ends. At most one hint is handled per run, so the next
// in the list has to wait for a later ride.
engine::Routine InGameHUDManager::HandleTutorials() {
  co_await engine::WaitSeconds(1);
  if (!CanShowTutorials()) co_return;
  struct Hint {
    bool* flag;
    MenuItemShower* panel;
    engine::Transform* target;
    bool eligible;
  };
  const bool timed =
      GameStateManager::gameMode == GameMode::Career || GameStateManager::gameMode == GameMode::TimeTrial;
  const Hint hints[] = {
      {&PlayerStats::everShownTutorialThrottle, panelTutorialThrottle, tutorialThrottleTarget, true},
      {&PlayerStats::everShownTutorialBrake, panelTutorialBrake, tutorialBrakeTarget, Globals::needToShowTutorialBrake},
      {&PlayerStats::everShownTutorialTimeLeft, panelTutorialTimeLeft, tutorialTimeLeftTarget,
       Globals::needToShowTutorialTimeLeft && timed},
      {&PlayerStats::everShownTutorialWheelie, panelTutorialWheelie, tutorialWheelieTarget,
       PlayerStats::level >= LockInfo::wheelieLevelRequirement},
  };
  // The first hint not yet shown; a later hint waits until every earlier one has shown.
  const Hint* pick = nullptr;
  // With throttle shown, brake not shown and needToShowTutorialBrake false, the loop stops at
  // brake with pick still null: time left and wheelie are not looked at, even if eligible.
  for (const Hint& h : hints) {
    if (*h.flag) continue;
    if (h.eligible) pick = &h;
    break;
  }
  if (!pick) co_return;
  bool* flag = pick->flag;
  MenuItemShower* panel = pick->panel;
  engine::Transform* target = pick->target;
  // The hints point where the pads of the default tilt layout are. The desktop's first
  // layout (steering buttons, manual throttle) has its throttle pad in the same corner, so
  // a new desktop player is shown the throttle too.
  const bool desktopThrottle = flag == &PlayerStats::everShownTutorialThrottle &&
                               ControllerStates::steeringType == SteeringType::Buttons &&
                               ControllerStates::throttleType == ThrottleType::Manual &&
                               !ControllerStates::invertControls;
  // On any other layout the hint is marked as shown without appearing; otherwise it would block
  // the later hints in the list for good.
  if (!ControllerStates::IsDefaultState() && !desktopThrottle) {
    *flag = true;
    SaveManager::SaveTutorials();
    co_return;
  }
  if (panel) {
    if (target) panel->SetPosition(target->position());
    panel->Show(0, true, true);
  }
  co_await engine::WaitSeconds(5);
  // The flag is set after the five seconds, so a routine stopped before this point leaves the hint
  // unshown and due again.
  if (panel) panel->Close(0, true);
  *flag = true;
  SaveManager::SaveTutorials();
}

// Called from RefreshReadouts on each running physics step, with the speed in km/h whatever unit
// is displayed. An open hint blocks a second one until its OK clears the active flag.
void InGameHUDManager::HandleStoppingTutorials(float speedKmh) {
  if (speedKmh < GameStateManager::minOvertakeSpeed || !CanShowTutorials()) return;
  if (isPanelTutorialHighSpeedActive || isPanelTutorialOvertakeActive) return;
  // The flag is set and saved on opening, not on OK, so the hint counts as shown even if the ride
  // is left while it is up.
  auto open = [this](MenuItemShower* panel, engine::Transform* target, bool& active, bool& flag) {
    Utility::PauseGame(false);
    if (panel) {
      if (target) panel->SetPosition(target->position());
      panel->Show(0, true, true);
    }
    active = true;
    flag = true;
    SaveManager::SaveTutorials();
  };
  // High speed comes first; the overtake hint can open on a later step, once the first has been
  // shown and closed.
  if (!PlayerStats::everShownTutorialHighSpeed) {
    open(panelTutorialHighSpeed, tutorialHighSpeedTarget, isPanelTutorialHighSpeedActive,
         PlayerStats::everShownTutorialHighSpeed);
  } else if (!PlayerStats::everShownTutorialOvertake && GameStateManager::gameMode == GameMode::Career &&
             MissionManager::Instance().IsSelectedMissionFirstOvertakeMission()) {
    open(panelTutorialOvertake, tutorialOvertakeTarget, isPanelTutorialOvertakeActive,
         PlayerStats::everShownTutorialOvertake);
  }
}

// The ride stays paused through this short wait and the countdown, whose end resumes it.
engine::Routine InGameHUDManager::CountdownAfterTutorial() {
  co_await WaitMenuSeconds(0.3f);
  StartCountdownAndRun();
}

// The active flag also guards the click: a second OK returns here and cannot start another
// countdown.
void InGameHUDManager::OnTutorialHighSpeedOkClicked() {
  if (!isPanelTutorialHighSpeedActive) return;
  isPanelTutorialHighSpeedActive = false;
  if (panelTutorialHighSpeed) panelTutorialHighSpeed->Close(0, true);
  StartRoutine(CountdownAfterTutorial());
}

// Same order as the high speed OK: the flag is cleared before the panel closes and the countdown
// starts.
void InGameHUDManager::OnTutorialOvertakeOkClicked() {
  if (!isPanelTutorialOvertakeActive) return;
  isPanelTutorialOvertakeActive = false;
  if (panelTutorialOvertake) panelTutorialOvertake->Close(0, true);
  StartRoutine(CountdownAfterTutorial());
}

}  // namespace ls
