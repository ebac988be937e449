// The end of riding: put back, continue offer (gold or a rewarded video), or results.
#include <algorithm>
#include <cstdio>

#include "bike/motor_mover.h"
#include "career/mission.h"
#include "core/ride_controller.h"
#include "core/utility.h"
#include "engine/core/time.h"
#include "engine/ui/event_trigger.h"
#include "hud/hud_widgets.h"
#include "hud/in_game_hud_manager.h"
#include "localization/language_helper.h"
#include "menus/menu_item_tweener.h"
#include "menus/menu_message_manager.h"
#include "persistence/save_manager.h"
#include "rewards/ad_facades.h"

namespace ls {
namespace {

using hud::SetIn;
using hud::SetText;

// Takes a ride from its end to one of three outcomes: the motor is reset, a continue is offered,
// or the results screen opens. HandleGameOver starts a routine that slides the readouts out, waits
// where the mode calls for it, and picks the outcome from game mode, time left and lives. While
// the offer is up, HandleContinue counts it down, and the buttons or a watched video lead to
// ContinueGame or ShowGameOverScreen. isGameOverAvailable is the shared gate: the routine closes
// it, and a reset or a continue opens it again.
GameManager* Ride() {
  if (GameManager::IsDestroyed() && !engine::Engine::Current().FindObjectOfType<GameManager>()) return nullptr;
  return &GameManager::Instance();
}

// Instance() is asked only if the manager is not marked destroyed or one can still be found;
// otherwise the answer is that no box is open.
bool IsMessageBoxOpen() {
  if (MenuMessageManager::IsDestroyed() && !engine::Engine::Current().FindObjectOfType<MenuMessageManager>())
    return false;
  return MenuMessageManager::Instance().IsActive();
}

}  // namespace

void InGameHUDManager::HandleGameOver() {
  if (!isGameOverAvailable) return;
  GameStateManager::gameState = GameState::Finished;
  // The count goes up before the routine starts and down as it finishes, so a second call in
  // between starts nothing.
  if (handleGameOverCount > 0) return;
  isGameOver = true;
  handleGameOverCount += 1;
  StartRoutine(HandleGameOverInner());
}

void InGameHUDManager::SlideEverythingOut() {
  for (MenuItemMover* m : {scoreGroupMover, timeLeftMover, opposingLaneMover, highSpeedMover, comboMover,
                           speedGroupMover, distanceGroupMover, missionGroupMover, btnPauseMover, btnWheelieLeftMover,
                           btnWheelieRightMover, btnGearUpLeftMover, btnGearDownLeftMover, btnGearUpRightMover,
                           btnGearDownRightMover, btnHornLeftMover, btnHornRightMover, btnLookLeftLeftMover,
                           btnLookLeftRightMover, btnLookRightLeftMover, btnLookRightRightMover})
    SetIn(m, false);
  HideBottomControllers();
}

engine::Routine InGameHUDManager::HandleGameOverInner() {
  isGameOverAvailable = false;
  isHandlingGameOver = true;
  const GameMode mode = GameStateManager::gameMode;
  GameManager* gm = Ride();
  const float timeLeft = gm ? gm->timeLeft : 0.f;
  float wait = 2;
  bool waitFirst = mode == GameMode::Endless;
  bool reset = false;
  // Relax always resets; Career and TimeTrial do so only with more than 0.1 s left, so 12 s left
  // means a 3 s wait and a reset. With 0.05 s left there is no wait at all and the offer or
  // results follow directly. Endless waits 2 s and does not reset.
  if (mode == GameMode::Relax || ((mode == GameMode::Career || mode == GameMode::TimeTrial) && timeLeft > 0.1f)) {
    wait = 3;
    waitFirst = true;
    reset = true;
  }
  SlideEverythingOut();
  if (waitFirst) co_await engine::WaitSeconds(wait);
  if (reset) {
    SlideReadoutsIn(true);
    if (mode == GameMode::Career) SetIn(missionGroupMover, true);
    ShowBottomControllers();
    ActivateButtons();
    if (motorMover) motorMover->ResetMotor(false);
    GameStateManager::gameState = GameState::Running;
    isHandlingGameOver = false;
    handleGameOverCount -= 1;
    // Reopening the gate lets the next crash through HandleGameOver. On the path below it stays
    // shut until ContinueGame.
    isGameOverAvailable = true;
    isGameOver = false;
    co_return;
  }
  SetModalBackground1Enabled(true);
  // Looked up again because the manager may have gone during the wait.
  gm = Ride();
  const bool missionCompleted = gm && gm->isMissionCompleted;
  const float idle = gm ? gm->endlessNonThrottleTime : 0.f;
  const int32_t lives = GameStateManager::lifeCount;
  // Career needs an unfinished mission and a life; the other modes need a life and an idle time
  // under 180. Endless with 2 lives but 200 idle goes straight to the results.
  const bool offer = mode == GameMode::Career ? (!missionCompleted && lives > 0) : (lives > 0 && idle < 180);
  if (offer)
    ShowContinuePopup();
  else
    ShowGameOverScreen();
  isHandlingGameOver = false;
  handleGameOverCount -= 1;
}

void InGameHUDManager::ShowContinuePopup() {
  if (AudioManager* a = hud::Audio()) a->StopAll(true, false);
  GameManager* gm = Ride();
  const bool timeUp = GameStateManager::gameMode == GameMode::Career ||
                      GameStateManager::gameMode == GameMode::TimeTrial || (gm && gm->endlessNonThrottleTime >= 180);
  SetText(lblContinueReason, timeUp ? LanguageHelper::GetTextFromKey("TimeIsUp")
                                    : LanguageHelper::GetTextFromKey("Crashed"));
  std::snprintf(scratch_.data(), scratch_.size(), "%d", Utility::GetContinuePrice());
  SetText(lblContinuePrice, scratch_.data());
  isContinueActive = true;
  if (panelContinueTweener) panelContinueTweener->MoveIn(0, true, true);
  isPanelContinueActive = true;
  continueTimer = maxContinueTime;
  hud::SetFill(sldContinue, 1);
  SetContinueButtonsEnabled(true, true, true);
  // ContinueGame raises usedLifeCount, so the free video is offered only while no continue has
  // been counted.
  if (GameStateManager::usedLifeCount == 0 && TPVideoManager::IsAdAvailable()) StartRoutine(ShowFreeContinueLater());
}

engine::Routine InGameHUDManager::ShowFreeContinueLater() {
  co_await engine::WaitSeconds(0.5f);
  // The offer may have been answered during the half second, so the flag is tested again before
  // the free button slides in.
  if (isContinueActive) SetIn(panelContinueFreeMover, true);
}

void InGameHUDManager::SetContinueButtonsEnabled(bool yes, bool no, bool free) {
  hud::SetInteractable(btnContinueYes, yes);
  hud::SetInteractable(btnContinueNo, no);
  hud::SetInteractable(btnContinueFree, free);
}

void InGameHUDManager::HandleContinue(float dt) {
  // The countdown stands still while a message box is open.
  if (!isContinueActive || IsMessageBoxOpen()) return;
  continueTimer -= dt;
  // The last step can take the timer below zero: 0.01 left with a dt of 0.03 gives -0.02, which
  // the floor turns into an empty bar.
  hud::SetFill(sldContinue, std::max(0.f, continueTimer / maxContinueTime));
  if (continueTimer <= 0) {
    CloseContinuePanel();
    ShowGameOverScreen();
  }
}

void InGameHUDManager::CloseContinuePanel() {
  SetIn(panelContinueFreeMover, false);
  if (panelContinueTweener) panelContinueTweener->MoveOut(0, true);
  // Both flags must drop: isContinueActive drives the countdown, isPanelContinueActive makes the
  // back key answer No.
  isPanelContinueActive = isContinueActive = false;
}

void InGameHUDManager::OnContinueYesClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  hud::Click();
  // Refilled before the price check, so a player short of gold still has the full countdown.
  continueTimer = maxContinueTime;
  const int32_t price = Utility::GetContinuePrice();
  if (PlayerStats::totalGold >= price)
    ContinueGame(price);
  else
    PopupIAPManager::HandleGoldPopup(price, &gameObject(), "InGameHUDManager", "OnContinueYesClicked");
}

void InGameHUDManager::OnContinueNoClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  hud::Click();
  engine().SetTimeScale(1);
  CloseContinuePanel();
  ShowGameOverScreen();
}

void InGameHUDManager::OnContinueFreeButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  hud::Click();
  SetContinueButtonsEnabled(false, false, false);
  Utility::PauseGame(true);
  // The flag keeps a single subscription however often the button is pressed; UnbindButtons
  // removes it.
  if (!videoCompleteEventRegistered) {
    videoSubscription_ = TPVideoManager::videoCompleted.Subscribe([this] { OnVideoCompleted(); });
    videoCompleteEventRegistered = true;
  }
  // Set before the ad starts because OnVideoCompleted picks its branch by this location.
  Globals::videoAdLocation = VideoAdLocation::Resurrection;
  TPVideoManager::DisplayAd();
}

void InGameHUDManager::OnVideoCompleted() {
  switch (Globals::videoAdLocation) {
    case VideoAdLocation::Resurrection:
      Utility::ResumeGame();
      continueTimer = maxContinueTime;
      if (!isVideoAwardPermitted) break;
      if (TPVideoManager::HasWatchedCompletely()) {
        // Cleared before the reward, so a repeated completion event does not grant a second
        // continue.
        isVideoAwardPermitted = false;
        ContinueGame(0);
      } else {
        // A video left early withdraws the free choice but gives back Yes and No, which the click
        // had disabled.
        SetIn(panelContinueFreeMover, false);
        SetContinueButtonsEnabled(true, true, false);
      }
      break;
    case VideoAdLocation::GameOver:
      Utility::ResumeGame();
      if (TPVideoManager::HasWatchedCompletely() && isVideoAwardPermitted) {
        isVideoAwardPermitted = false;
        Utility::AddSaturating(PlayerStats::totalCash, 500);
        Utility::AddSaturating(PlayerStats::lifetimeCash, 500);
        SaveManager::SavePlayerStats();
        SaveManager::SaveAdStats();
        SaveManager::SaveAllGameData();
        if (!MenuMessageManager::IsDestroyed() || engine().FindObjectOfType<MenuMessageManager>())
          MenuMessageManager::Instance().Show(MessageBoxType::Info, LanguageHelper::GetAwardCashText(500),
                                              LanguageHelper::GetTextFromKey("Ok"), true, true);
      }
      break;
    case VideoAdLocation::Menu:
      break;
  }
}

// Seconds added to timeLeft on a continue. Career without a mission gets the 17, so a ride that
// ended at 0.05 s goes on with 17.05 s.
float InGameHUDManager::ContinueTimeBonus(GameMode mode, const Mission* mission) {
  if (mode == GameMode::Career)
    return mission && mission->missionType == MissionType::Y_MaxCombo_in_X_Secs ? 22.f : 17.f;
  if (mode == GameMode::TimeTrial) return 22.f;
  return 0.f;
}

// Shared by the gold and the video path: a price of 0 leaves the gold alone but still uses up a
// life. The caller must have checked that totalGold covers the price.
void InGameHUDManager::ContinueGame(int32_t continuePrice) {
  PlayerStats::totalGold -= continuePrice;
  Utility::AddSaturating(PlayerStats::lifetimeContinued, 1);
  GameStateManager::lifeCount -= 1;
  GameStateManager::usedLifeCount += 1;
  SaveManager::SavePlayerStats();
  // Gold was spent: on disk before the ride goes on, whatever ends the run next.
  SaveManager::SaveAllGameData();
  SetModalBackground1Enabled(false);
  CloseContinuePanel();
  HideCrashEffects();
  const GameMode mode = GameStateManager::gameMode;
  if (GameManager* gm = Ride()) gm->timeLeft += ContinueTimeBonus(mode, currentMission);
  SlideReadoutsIn(true);
  if (mode == GameMode::Career) SetIn(missionGroupMover, true);
  ShowBottomControllers();
  ActivateButtons();
  // Endless is set Running at once; the other modes go through StartCountdownAndRun instead.
  if (mode == GameMode::Endless) {
    if (motorMover) motorMover->ResetMotor(false);
    GameStateManager::gameState = GameState::Running;
  } else {
    if (motorMover) motorMover->ResetMotor(true);
    blinkMotorAfterCountdown = true;
    StartCountdownAndRun();
  }
  isGameOverAvailable = true;
  isGameOver = false;
}

}  // namespace ls
