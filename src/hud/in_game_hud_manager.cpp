/*
 * Runs the ride's HUD from the first countdown to the crash overlays. Start finds the bike, parks
 * the panels, connects to the ride and launches the countdown, whose end sets the state to
 * Running; from then on FixedUpdate refreshes the readouts. Ride news arrives by hooks set in
 * Awake and by event subscriptions made in Start, and OnDestroy undoes both. FixedUpdate drives
 * what follows ride time, while Update handles fades, keys and automatic confirmation. Number
 * texts are formatted in one shared scratch buffer, so each must reach its label before the next
 * is written.
 */
#include "hud/in_game_hud_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "audio/audio_manager.h"
#include "bike/bike_links.h"
#include "bike/controller_gui_manager.h"
#include "bike/motor_manager.h"
#include "bike/motor_mover.h"
#include "career/mission_manager.h"
#include "core/main_manager.h"
#include "core/ride_controller.h"
#include "core/utility.h"
#include "hud/hud_retries.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "hud/hud_widgets.h"
#include "localization/language_helper.h"
#include "menus/menu_item_scaler.h"
#include "menus/menu_message_manager.h"
#include "persistence/save_constants.h"
#include "persistence/save_helper.h"
#include "persistence/save_manager.h"
#include "menus/menu_item_types.h"
#include "world/camera_mover.h"
#include "world/terrain_manager.h"
#include "world/weather_manager.h"

namespace ls {
namespace {

using hud::SetActive;
using hud::SetColor;
using hud::SetFill;
using hud::SetIn;
using hud::SetText;

// Null means there is no ride manager, and callers have to check for it. Instance is reached only
// if the manager is not marked destroyed or the scene holds one.
GameManager* Ride() {
  if (GameManager::IsDestroyed() && !engine::Engine::Current().FindObjectOfType<GameManager>()) return nullptr;
  return &GameManager::Instance();
}

bool IsTimedMode() {
  return GameStateManager::gameMode == GameMode::Career || GameStateManager::gameMode == GameMode::TimeTrial;
}

// t is not clamped: a factor outside 0 to 1 goes past the two end colours.
glm::vec4 Lerp(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * t; }

}  // namespace

// The hooks capture nothing and look the HUD up at each call, so they must be cleared in
// OnDestroy, or a later call would reach for a HUD that is gone.
void InGameHUDManager::Awake() {
  BikeLinks::handleGameOver = [] { InGameHUDManager::Instance().HandleGameOver(); };
  BikeLinks::startCrashEffect = [] { InGameHUDManager::Instance().StartCrashEffect(); };
  BikeLinks::onHornPressed = [] { InGameHUDManager::Instance().OnHornPressed(); };
  BikeLinks::onHornReleased = [] { InGameHUDManager::Instance().OnHornReleased(); };
  MessageBoxHooks::setRideModalBackgroundLevel2 = [](bool active) {
    if (!InGameHUDManager::IsDestroyed()) InGameHUDManager::Instance().SetModalBackground2Enabled(active);
  };
}

void InGameHUDManager::OnDestroy() {
  BikeLinks::handleGameOver = nullptr;
  BikeLinks::startCrashEffect = nullptr;
  BikeLinks::onHornPressed = nullptr;
  BikeLinks::onHornReleased = nullptr;
  MessageBoxHooks::setRideModalBackgroundLevel2 = nullptr;
  UnbindButtons();
  UnsubscribeFromRide();
}

// Creation steps that read the layout: the layout is built right after the component.
void InGameHUDManager::ApplyCreation() {
  const bool mph = Globals::speedUnit == SpeedUnit::Mph;
  SetText(lblSpeedUnit, mph ? "MPH" : "KMH");
  SetText(lblDistanceUnit, mph ? "MI." : "KM");
  SetColor(wheelieProgressLeft, wheelieChargingColor);
  SetColor(wheelieProgressRight, wheelieChargingColor);
  // The day colour is whatever the layout gave the sprite, so it has to be read before the night
  // colour is applied below. The night colour is white with the same alpha.
  if (missionMotorSprite) {
    const engine::Color c = missionMotorSprite->color;
    missionSpriteDayColor = {c.r, c.g, c.b, c.a};
  }
  missionSpriteNightColor = {1, 1, 1, missionSpriteDayColor.w};
  // Outside noon the night colour is set once here and stays, because FixedUpdate swaps the tint
  // for tunnels at noon only.
  if (GameStateManager::timeOfDay != TimeOfDay::Noon) SetMissionSpriteColor(missionSpriteNightColor);
  RefreshSettingsControls();
}

void InGameHUDManager::SetMissionSpriteColor(const glm::vec4& color) {
  SetColor(missionMotorSprite, color);
  SetColor(missionTrackSprite, color);
}

// A ride started straight from the command line has no start-up object, so the profile was
// never read: read the groups this screen writes, so the ride adds to them instead of
// writing defaults over the player's profile. A fresh profile keeps the defaults.
void InGameHUDManager::ReadProfileForQuickRide() {
  if (engine().FindObjectOfType<MainManager>()) return;
  // The cash key serves as the sign that a profile has been saved.
  if (!SaveHelper::HasKey(SaveConstants::totalCash)) return;
  SaveManager::LoadPlayerStats();
  SaveManager::LoadPlayerActions();
  SaveManager::LoadAdStats();
  SaveManager::LoadTutorials();
  SaveManager::LoadLockInfo();
  SaveManager::LoadStarterKitTime();
  SaveManager::LoadCashPromTime();
  SaveManager::LoadGoldPromTime();
  SaveManager::LoadBikePromTime();
  if (GameStateManager::gameMode == GameMode::Career) SaveManager::LoadMissions();
}

void InGameHUDManager::Start() {
  RegisterHudRetries();
  // Update reads this to decide whether the HUD has to tick the click gate itself.
  hasStartupObject_ = engine().FindObjectOfType<MainManager>() != nullptr;
  // Has to come before the mission lookup further down, since a career quick ride gets its
  // missions loaded here.
  ReadProfileForQuickRide();
  ApplyCreation();
  if (auto* motor = engine().FindWithTag("Motor")) {
    motorMover = motor->GetComponent<MotorMover>();
    cameraMover = motor->GetComponent<CameraMover>();
  }
  // Without a tagged bike the ride's own reference is used. It may still be null, so the readouts
  // check motorMover before each use.
  if (!motorMover) {
    if (GameManager* gm = Ride()) motorMover = gm->motorMover;
  }
  if (!cameraMover) cameraMover = engine().FindObjectOfType<CameraMover>();
  controllerGUIManager = engine().FindObjectOfType<ControllerGUIManager>();
  if (controllerGUIManager) controllerGUIManager->AdjustControllerGUI();
  ActivateButtons();
  HideBoardsWithoutGameService();
  UpdateControlsWrtSteering();

  // The panels start outside the screen; SlideReadoutsIn and the ride state bring them in later.
  for (MenuItemMover* m : {timeLeftMover, scoreGroupMover, distanceGroupMover, speedGroupMover, btnPauseMover,
                           missionGroupMover, comboMover, highSpeedMover, opposingLaneMover})
    SetIn(m, false);
  isContinueActive = false;
  continueTimer = maxContinueTime;
  SetIn(lblGameOverTotalTimeOfDayMover, false);
  SetIn(lblGameOverTotalDoubleMover, false);
  HideCrashEffects();
  isCrashEffectsInitialized = true;
  const std::string secondsLetter = LanguageHelper::GetFirstLetterOfSecondText();
  // Empties and parks every pop-up slot, so that no layout text is visible before the first close
  // call.
  for (int i = 0; i < kPopupSlotCount; ++i) {
    SetText(closeCallTexts[i], "");
    if (closeCallTransforms[i]) CloseCallFinished(*closeCallTransforms[i]);
    SetText(lblSecondsTexts[i], secondsLetter);
    if (lblSecondsTransforms[i]) CloseCallFinished(*lblSecondsTransforms[i]);
  }
  SetActive(sparkles, false);
  if (AudioManager* audio = hud::Audio()) audio->PlayInGameMusic();
  // The ride's own mission wins; the selected one is used if there is no ride or it has none.
  if (GameManager* gm = Ride(); gm && gm->currentMission) currentMission = gm->currentMission;
  else currentMission = &MissionManager::Instance().GetSelectedMission();
  BindButtons();
  SubscribeToRide();
  // Comes last because the end of the countdown sets the ride running, and by then the buttons and
  // ride events must be connected.
  StartCountdownAndRun();
}

// ---- count-down

void InGameHUDManager::StartCountdownAndRun() {
  // A countdown still under way is dropped first; otherwise two would write to the same label and
  // each would resume the game.
  StopRoutine(countdownRoutine_);
  countdownRoutine_ = StartRoutine(CountdownRoutine());
}

engine::Routine InGameHUDManager::CountdownRoutine() {
  // After an earlier run the label is as the closing animation left it, faded out and scaled, so
  // alpha, scale and position are reset.
  if (lblCountdown) {
    lblCountdown->gameObject().SetActive(true);
    lblCountdown->alpha = 1;
  }
  if (lblCountdownTrans) {
    lblCountdownTrans->localScale = {1, 1, 1};
    lblCountdownTrans->localPosition = {0, 0, 0};
  }
  // Summed menu frame time, so the count-down also runs while the game is paused.
  for (const char* step : {"3", "2", "1"}) {
    SetText(lblCountdown, step);
    float clock = 0;
    // The clock restarts at zero for each number and the overshoot is dropped, so a step lasts
    // countdownStepSeconds rounded up to a whole frame.
    while (clock < countdownStepSeconds) {
      co_await engine::NextFrame();
      clock += MenuFrameTime();
    }
  }
  SetText(lblCountdown, LanguageHelper::GetGoText());
  if (lblCountdownScaler) lblCountdownScaler->ScaleToBig(0, true, true, AlphaTweenType::ToZero);
  ++countdownRunCount;
  GameStateManager::gameState = GameState::Running;
  Utility::ResumeGame();
  // A one-time request: the bike blinks after this countdown, and the flag is cleared so that
  // later ones do not repeat it.
  if (blinkMotorAfterCountdown) {
    if (motorMover) motorMover->BlinkMotor();
    blinkMotorAfterCountdown = false;
  }
  GameManager* gm = Ride();
  // The ride manager holds this flag, so the panels slide in and the mission panel and hints start
  // once per ride. A countdown after a tutorial's OK skips all of it.
  if (gm && gm->isOnFirstCountdown) {
    SlideReadoutsIn(true);
    if (GameStateManager::gameMode == GameMode::Career) StartRoutine(ActivateMissionPanel());
    StartRoutine(HandleTutorials());
    gm->isOnFirstCountdown = false;
  }
}

// Relax gets distance and speed alone, the timed modes get everything, and any other mode gets all
// but the time.
void InGameHUDManager::SlideReadoutsIn(bool withPauseButton) {
  const GameMode mode = GameStateManager::gameMode;
  if (IsTimedMode()) SetIn(timeLeftMover, true);
  if (mode != GameMode::Relax) SetIn(scoreGroupMover, true);
  SetIn(distanceGroupMover, true);
  SetIn(speedGroupMover, true);
  if (withPauseButton) SetIn(btnPauseMover, true);
}

// ---- each physics step

void InGameHUDManager::FixedUpdate() {
  const float dt = engine::Time::fixedDeltaTime();
  // Done once on the first physics step, whatever the game state. RefreshReadouts shows a boost
  // icon again when the boost state changes.
  if (isFirstStep_) {
    isFirstStep_ = false;
    SetActive(scoreOneBoost, false);
    SetActive(scoreTwoBoost, false);
    SetActive(scoreWheelieBoost, false);
    SetActive(lblPleaseWaitObj, false);
    settingsInitialized = true;
  }
  // The calls after this one run in every game state, so the continue timer and the crash fade go
  // on once the ride has stopped running.
  if (GameStateManager::gameState == GameState::Running) RefreshReadouts();
  HandleContinue(dt);
  HandleCrashEffects(dt);
  if (IsTimedMode()) HandleLowTime();
  if (GameStateManager::timeOfDay == TimeOfDay::Noon) {
    const bool inTunnel = ReadLink(BikeLinks::isMotorInTunnel);
    // The tint is written only when the bike enters or leaves a tunnel; isMotorInTunnel holds the
    // last state seen.
    if (inTunnel != isMotorInTunnel) {
      SetMissionSpriteColor(inTunnel ? missionSpriteNightColor : missionSpriteDayColor);
      isMotorInTunnel = inTunnel;
    }
  }
}

void InGameHUDManager::RefreshReadouts() {
  GameManager* gm = Ride();
  if (!gm) return;
  const bool mph = Globals::speedUnit == SpeedUnit::Mph;
  // Stays in km/h for all the comparisons below, and is converted only for the text. Without a
  // bike it is 0, which keeps the speed panels out.
  const float v = motorMover ? motorMover->GetSpeedKmh() : 0.f;
  char* buf = scratch_.data();
  const size_t n = scratch_.size();

  Utility::IntToStr(static_cast<int32_t>(gm->GetScore()), scratch_);
  SetText(lblScoreValue, buf);
  float km = gm->distanceInMeters / 1000.f;
  if (mph) km = Utility::KmToMiles(km);
  std::snprintf(buf, n, "%.2f", km);
  SetText(lblDistanceValue, buf);
  // The cast cuts the fraction off, so 99.9 reads 99.
  std::snprintf(buf, n, "%d", static_cast<int32_t>(mph ? Utility::KmhToMph(v) : v));
  SetText(lblSpeedValue, buf);

  // May pause the game and open a hint; the rest of this step still updates the readouts.
  HandleStoppingTutorials(v);

  const bool relax = GameStateManager::gameMode == GameMode::Relax;
  // Relax keeps all three bonus panels out. A combo of 1 does not count as one, so the panel
  // appears from 2.
  const bool comboIn = !relax && gm->combo > 1;
  const bool highSpeedIn = !relax && v >= GameStateManager::minOvertakeSpeed;
  const bool oppositeIn = !relax && motorMover && motorMover->isOnOppositeLane && v >= 30;
  isComboIn = comboIn;
  isHighSpeedIn = highSpeedIn;
  isOpposingLaneIn = oppositeIn;
  SetIn(comboMover, comboIn);
  SetIn(highSpeedMover, highSpeedIn);
  SetIn(opposingLaneMover, oppositeIn);
  // The timer texts are written only while their panel is in, so a panel sliding out keeps its
  // last value instead of jumping.
  if (highSpeedIn) {
    std::snprintf(buf, n, "%.1f", gm->curHighSpeedTimer);
    SetText(lblHighSpeedValue, buf);
  }
  if (oppositeIn) {
    std::snprintf(buf, n, "%.1f", gm->curOpposingLaneTimer);
    SetText(lblOpposingLaneValue, buf);
  }
  if (IsTimedMode() && timeLeftMover && timeLeftMover->isInside) {
    // Clamped so that a clock slightly past its end reads 0.0 and not a negative time.
    std::snprintf(buf, n, "%.1f", std::max(0.f, gm->timeLeft));
    SetText(lblTimeValue, buf);
  }
  // The factor is 1 / 3.5: a combo timer of 3.5 fills the bar, and 1.75 fills half of it.
  if (comboIn) SetFill(sldComboProgress, gm->comboTimer * 0.28571f);

  if (motorMover) {
    // Colours change only with the wheelie state, while the fill follows the charge on every step.
    // A full charge of 1 fills three quarters of each sprite.
    if (motorMover->wheelieState != oldWheelieState) {
      const glm::vec4& c =
          motorMover->wheelieState == WheelieState::Charging ? wheelieChargingColor : wheelieNormalColor;
      SetColor(wheelieProgressLeft, c);
      SetColor(wheelieProgressRight, c);
      oldWheelieState = motorMover->wheelieState;
    }
    SetFill(wheelieProgressLeft, motorMover->curWheelieCharge * 0.75f);
    SetFill(wheelieProgressRight, motorMover->curWheelieCharge * 0.75f);
  }

  // Career is left out, so there the boost icons stay hidden as the first step left them and the
  // score keeps its colour.
  if (GameStateManager::gameMode != GameMode::Career && gm->scoreBoostState != oldScoreBoostState) {
    const ScoreBoostState s = gm->scoreBoostState;
    SetActive(scoreOneBoost, s == ScoreBoostState::One);
    SetActive(scoreTwoBoost, s == ScoreBoostState::Two);
    SetActive(scoreWheelieBoost, s == ScoreBoostState::Wheelie);
    SetColor(lblScoreValue, s == ScoreBoostState::None      ? textOrangeColor
                            : s == ScoreBoostState::Wheelie ? textWheelieColor
                                                            : textGreenColor);
    oldScoreBoostState = s;
  }
  // The flag holds this back while ActivateMissionPanel shows the mission's description, because
  // both write to the same label.
  if (GameStateManager::gameMode == GameMode::Career && isMissionValueLabelReady) RefreshMission();
}

// Turns the seconds left into a wave between 0 and 1 that does not jump at whole seconds. Odd
// seconds are mirrored: 9.25 gives 0.75, 8.75 gives 0.75 and 8.25 gives 0.25, so a full pulse
// takes two seconds.
float InGameHUDManager::TimePulseFactor(float timeLeft) {
  const int32_t w = static_cast<int32_t>(timeLeft);
  float f = timeLeft - static_cast<float>(w);
  if (w % 2 != 0) f = 1 - f;
  return f;
}

void InGameHUDManager::HandleLowTime() {
  GameManager* gm = Ride();
  if (!gm) return;
  // Leaving the Running state also ends the warning, so a ride that stops with 4 seconds left gets
  // its colours back and the tick goes silent.
  const bool critical = gm->timeLeft < 10 && GameStateManager::gameState == GameState::Running;
  isTimerAtCriticValue = critical;
  AudioManager* audio = hud::Audio();
  // Sound start, sound stop and the colour reset happen on the change only; the pulse further down
  // is worked out on every critical step.
  if (critical != oldIsTimerAtCriticValue) {
    if (critical) {
      if (audio) audio->PlayClockTick();
    } else {
      SetColor(lblTimeValue, textOrangeColor);
      SetColor(lblTimeSeconds, textOrangeColor);
      SetColor(bckTimeImg, textGrayColor);
      if (lblTimeValue) lblTimeValue->transform().localScale = {1, 1, 1};
      if (lblTimeSeconds) lblTimeSeconds->transform().localScale = {1, 1, 1};
      if (audio) audio->StopClockTick();
    }
    oldIsTimerAtCriticValue = critical;
  }
  if (!critical) return;
  // The tick fades in as time runs out: volume 0 at 10 seconds, 0.5 at 7.5 and full from 5 down.
  // An open pause panel mutes it without stopping it.
  const float volume = isPanelPauseActive ? 0.f : std::min(1.f, 2 * (1 - 0.1f * gm->timeLeft));
  if (audio) audio->SetClockTickVolume(volume);
  const float f = TimePulseFactor(gm->timeLeft);
  const glm::vec4 labelColor = Lerp(textOrangeColor, textRedColor, f);
  SetColor(lblTimeValue, labelColor);
  SetColor(lblTimeSeconds, labelColor);
  SetColor(bckTimeImg, Lerp(textGrayColor, textRedColor, f));
  // Size follows the same factor as colour: normal at 0, textScaleVec at 1, so the label is
  // largest when it is reddest.
  const glm::vec3 scale = glm::vec3(1) + (textScaleVec - glm::vec3(1)) * f;
  if (lblTimeValue) lblTimeValue->transform().localScale = scale;
  if (lblTimeSeconds) lblTimeSeconds->transform().localScale = scale;
}

// ---- pop-ups

void InGameHUDManager::AnimateCloseCall(const glm::vec4& ccColor, std::string_view ccText, CloseCallLocation ccl,
                                        bool startAtBottom, bool hasSecondsText) {
  // Slots are used in turn, so a new pop-up takes the one used longest ago and several can rise at
  // once.
  const int s = (curCloseCallTextNo + 1) % kPopupSlotCount;
  curCloseCallTextNo = s;
  ui::Label* text = closeCallTexts[s];
  engine::Transform* where = closeCallTransforms[s];
  if (!text || !where) return;
  text->SetText(ccText);
  text->color = hud::ToColor(ccColor);
  text->alpha = 1;
  const float x = ccl == CloseCallLocation::Left ? -215.f : ccl == CloseCallLocation::Right ? 215.f : 0.f;
  where->localPosition = {x, startAtBottom ? -280.f : 0.f, 0};
  // A slot taken again too soon still has its old rise running; unless it is stopped, two routines
  // would move and fade the same label.
  StopRoutine(closeCallRises_[s]);
  closeCallRises_[s] = StartRoutine(MoveCloseCall(where, text));
  if (hasSecondsText && lblSecondsTexts[s] && lblSecondsTransforms[s]) {
    lblSecondsTexts[s]->color = hud::ToColor(ccColor);
    lblSecondsTexts[s]->alpha = 1;
    // Puts the seconds letter just right of the centred number. A text 60 wide on the left gives
    // -215 + 30 + 3 = -182. The width is that of the new text, so SetText has to come first.
    lblSecondsTransforms[s]->localPosition = {x + text->printedWidth() / 2 + 3, startAtBottom ? -288.f : -8.f, 0};
    StopRoutine(secondsRises_[s]);
    secondsRises_[s] = StartRoutine(MoveCloseCall(lblSecondsTransforms[s], lblSecondsTexts[s]));
  }
}

// Lifts a label 140 units from where the caller placed it, so the position must be set before the
// routine starts. It runs on menu frame time, not on the ride's clock.
engine::Routine InGameHUDManager::MoveCloseCall(engine::Transform* ccTransform, ui::Label* ccWowText) {
  float speed = 0.4f;
  float remaining = 140;
  const float goal = ccTransform->localPosition.y + 140;
  for (;;) {
    const float dt = MenuFrameTime();
    // Over the last 80 units the speed falls from 0.4 towards 0.1. The lower limit keeps the label
    // moving, so it does reach the end.
    if (remaining < 80) speed = std::max(0.1f, speed - 0.4f * dt);
    if (remaining < 1) {
      CloseCallFinished(*ccTransform);
      co_return;
    }
    // The speed is in the HUD's world units; kMenuUnit root units make one.
    ccTransform->localPosition.y += speed * dt * kMenuUnit;
    remaining = std::max(0.f, goal - ccTransform->localPosition.y);
    // Fades with the distance left: about 0.99 at 140 units and 0.5 at 70.
    ccWowText->alpha = remaining * 0.0071f;
    co_await engine::NextFrame();
  }
}

// A finished label is parked far above the screen and not switched off, so reusing a slot takes
// only a new position, colour and alpha.
void InGameHUDManager::CloseCallFinished(engine::Transform& wowTransform) { wowTransform.localPosition.y = 5000; }

void InGameHUDManager::SetComboText(std::string_view text) { SetText(lblComboValue, text); }

void InGameHUDManager::ShowCloseCall(const CloseCallReport& r) {
  char* buf = scratch_.data();
  // Added time takes precedence: 1.5 seconds reads +1.5 with the seconds letter, and the score
  // bonus is then not shown.
  if (r.secondsAdded > 0) {
    std::snprintf(buf, scratch_.size(), "+%.1f", r.secondsAdded);
    AnimateCloseCall(r.isWheeling ? textWheelieColor : textGreenColor, buf, r.where, r.isWheeling, true);
    return;
  }
  std::snprintf(buf, scratch_.size(), "+%d", r.bonus);
  // Here the band picks the colour, and the One band looks the same as no band at all. Wheelie
  // pop-ups start from the bottom.
  if (r.band == ScoreBoostState::Two)
    AnimateCloseCall(textGreenColor, buf, r.where, false, false);
  else if (r.band == ScoreBoostState::Wheelie)
    AnimateCloseCall(textWheelieColor, buf, r.where, true, false);
  else
    AnimateCloseCall(textOrangeColor, buf, r.where, false, false);
}

void InGameHUDManager::ShowCombo(int32_t combo) {
  std::snprintf(scratch_.data(), scratch_.size(), "%d", combo);
  SetComboText(scratch_.data());
}

// Shares the slots of the close calls, but appears in the centre.
void InGameHUDManager::ShowCheckpoint(int32_t secondsAdded) {
  std::snprintf(scratch_.data(), scratch_.size(), "+%d", secondsAdded);
  AnimateCloseCall(textGreenColor, scratch_.data(), CloseCallLocation::Center, false, true);
}

// Ids are kept as members so that UnsubscribeFromRide can hand them back; the lambdas hold this
// and must not outlive the HUD. HandleGameOver can be reached from here and from the bike hook set
// in Awake.
void InGameHUDManager::SubscribeToRide() {
  if (GameManager* gm = Ride()) {
    RideEvents& ride = gm->events;
    closeCallSub_ = ride.closeCall.Subscribe([this](const CloseCallReport& r) { ShowCloseCall(r); });
    comboSub_ = ride.comboChanged.Subscribe([this](int32_t combo) { ShowCombo(combo); });
    checkpointSub_ = ride.checkpointPassed.Subscribe([this](int32_t seconds) { ShowCheckpoint(seconds); });
    rideOverSub_ = ride.rideOver.Subscribe([this](RideEnd) { HandleGameOver(); });
  }
  if (EffectManager* effects = engine().FindObjectOfType<EffectManager>())
    thunderSub_ = effects->thunderStruck.Subscribe([this] { AnimateThunder(); });
}

void InGameHUDManager::UnsubscribeFromRide() {
  // The ride may have gone first (scene teardown): then there is nothing to leave.
  if (!GameManager::IsDestroyed()) {
    RideEvents& ride = GameManager::Instance().events;
    ride.closeCall.Unsubscribe(closeCallSub_);
    ride.comboChanged.Unsubscribe(comboSub_);
    ride.checkpointPassed.Unsubscribe(checkpointSub_);
    ride.rideOver.Unsubscribe(rideOverSub_);
  }
  if (!EffectManager::IsDestroyed()) EffectManager::Instance().thunderStruck.Unsubscribe(thunderSub_);
  // Cleared so that a second call has no old ids to hand back.
  closeCallSub_ = comboSub_ = checkpointSub_ = rideOverSub_ = thunderSub_ = 0;
}

// ---- mission panel

engine::Routine InGameHUDManager::ActivateMissionPanel() {
  co_await engine::WaitSeconds(2.5f);
  // The track pieces share the panel with the description, so they stay hidden until the second
  // showing.
  if (missionMotor) missionMotor->gameObject().SetActive(false);
  for (engine::Transform* cp : missionCheckpoints) cp->gameObject().SetActive(false);
  if (missionFinishLine) missionFinishLine->gameObject().SetActive(false);
  if (missionTrack) missionTrack->gameObject().SetActive(false);
  isMissionValueLabelReady = false;
  SetText(missionLabel, LanguageHelper::GetTextFromKey("Mission"));
  if (currentMission) SetText(missionValueLabel, MissionManager::GetMissionDescription(*currentMission));
  SetActive(missionValueLabel, true);
  MenuGlobals::BlockButtons();
  SetIn(missionGroupMover, true);
  co_await engine::WaitSeconds(MenuGlobals::animationDuration + 4);
  SetIn(missionGroupMover, false);
  // Waits for the slide out and one second more, so the player does not see the contents change.
  co_await engine::WaitSeconds(MenuGlobals::animationDuration + 1);
  // From here RefreshMission may write to the value label, which no longer has to hold the
  // description.
  isMissionValueLabelReady = true;
  if (!currentMission) co_return;
  const Mission& m = *currentMission;
  if (m.missionType == MissionType::Finish_in_Time) {
    const float trackY = missionTrack ? missionTrack->localPosition.y : 0.f;
    if (missionMotor) missionMotor->gameObject().SetActive(true);
    if (missionMotorSprite) {
      if (MotorProperties* bike = MotorManager::Instance().GetMotor(GameStateManager::selectedMotorIndex))
        if (!bike->iconName.empty()) missionMotorSprite->SetSprite(bike->iconName);
    }
    for (size_t i = 0; i < missionCheckpoints.size(); ++i) {
      const bool shown = static_cast<int32_t>(i) < m.cpCount;
      missionCheckpoints[i]->gameObject().SetActive(shown);
      // Spaces the checkpoints evenly, leaving both ends free. With a track from 0 to 400 and 3
      // checkpoints the step is 400 / 4 = 100, so they stand at 100, 200 and 300, with the finish
      // line at 400.
      if (shown)
        missionCheckpoints[i]->localPosition.x =
            missionTrackStartX + (missionTrackEndX - missionTrackStartX) / static_cast<float>(m.cpCount + 1) *
                                     static_cast<float>(i + 1);
      missionCheckpoints[i]->localPosition.y = trackY;
    }
    if (missionFinishLine) {
      missionFinishLine->gameObject().SetActive(true);
      missionFinishLine->localPosition.x = missionTrackEndX;
    }
    if (missionTrack) missionTrack->gameObject().SetActive(true);
    // Sets the marker's height above the track; RefreshMission later changes only its x.
    if (missionMotor) missionMotor->localPosition = {missionTrackStartX, trackY + missionDistanceBetweenMotorAndTrack, 0};
    SetActive(missionValueLabel, false);
  }
  const char* key = m.missionType == MissionType::Finish_in_Time          ? "Progress"
                    : m.missionType == MissionType::Y_Overtakes_in_X_Secs ? "OvertakesLeft"
                    : m.missionType == MissionType::Y_MaxCombo_in_X_Secs  ? "ComboLeft"
                                                                          : "DistanceLeft";
  SetText(missionLabel, LanguageHelper::GetTextFromKey(key));
  MenuGlobals::BlockButtons();
  SetIn(missionGroupMover, true);
}

void InGameHUDManager::RefreshMission() {
  GameManager* gm = Ride();
  if (!currentMission || !gm) return;
  const Mission& m = *currentMission;
  // The bike's z position stands for the distance covered; without a bike the ride's own distance
  // is used.
  const float z = motorMover ? motorMover->GetPosZ() : gm->distanceInMeters;
  char* buf = scratch_.data();
  switch (m.missionType) {
    case MissionType::Finish_in_Time:
      // A mission without a length is skipped, which avoids a division by zero. The marker stops
      // at the finish line: 1500 of 3000 metres puts it halfway, and anything past 3000 stays at
      // the end.
      if (missionMotor && m.totalDistanceInMeters > 0)
        missionMotor->localPosition.x =
            missionTrackStartX + (missionTrackEndX - missionTrackStartX) *
                                     std::min(1.f, z / m.totalDistanceInMeters);
      break;
    case MissionType::Y_Overtakes_in_X_Secs:
      std::snprintf(buf, scratch_.size(), "%d", m.targetCount - gm->overtakeCount);
      SetText(missionValueLabel, buf);
      break;
    case MissionType::Y_MaxCombo_in_X_Secs:
      // Counts from the current combo and not the best one, so the number left goes up again when
      // a combo is lost.
      std::snprintf(buf, scratch_.size(), "%d", m.targetCount - gm->combo);
      SetText(missionValueLabel, buf);
      break;
    case MissionType::Y_Distance_in_X_Secs: {
      float km = (m.totalDistanceInMeters - z) / 1000.f;
      if (Globals::speedUnit == SpeedUnit::Mph) km = Utility::KmToMiles(km);
      std::snprintf(buf, scratch_.size(), "%.2f", km);
      SetText(missionValueLabel, buf);
      break;
    }
  }
}

// ---- crash overlays and the thunder flash

void InGameHUDManager::StartCrashEffect() {
  MenuGlobals::BlockButtons();
  if (Globals::showBloodEffects && !bloodSplatters.empty()) {
    // The list's size is passed as the upper bound, so Range must leave that value out for the
    // index to be valid.
    activeBloodSplatterIndex = engine().random().Range(0, static_cast<int32_t>(bloodSplatters.size()));
    bloodSplatterTimer = 0;
    ui::Widget* w = bloodSplatters[static_cast<size_t>(activeBloodSplatterIndex)];
    w->alpha = 0.8f;
    w->gameObject().SetActive(true);
  }
  if (!glassBreakers.empty()) {
    activeGlassBreakerIndex = engine().random().Range(0, static_cast<int32_t>(glassBreakers.size()));
    glassBreakerTimer = 0;
    ui::Widget* w = glassBreakers[static_cast<size_t>(activeGlassBreakerIndex)];
    w->alpha = 0.8f;
    w->gameObject().SetActive(true);
  }
}

// Fades the overlays picked by StartCrashEffect evenly from 0.8 to 0: halfway through its time an
// overlay is at 0.4. An index of -1 means there is none to fade.
void InGameHUDManager::HandleCrashEffects(float dt) {
  if (Globals::showBloodEffects && activeBloodSplatterIndex >= 0 && bloodSplatterTimer < maxBloodSplatterTime) {
    bloodSplatterTimer += dt;
    bloodSplatters[static_cast<size_t>(activeBloodSplatterIndex)]->alpha =
        0.8f * (1 - std::min(1.f, bloodSplatterTimer / maxBloodSplatterTime));
  }
  if (activeGlassBreakerIndex >= 0 && glassBreakerTimer < maxGlassBreakerTime) {
    glassBreakerTimer += dt;
    glassBreakers[static_cast<size_t>(activeGlassBreakerIndex)]->alpha =
        0.8f * (1 - std::min(1.f, glassBreakerTimer / maxGlassBreakerTime));
  }
}

// Resetting both indices to -1 also stops HandleCrashEffects from touching the overlays until the
// next crash.
void InGameHUDManager::HideCrashEffects() {
  for (ui::Widget* w : bloodSplatters) {
    w->alpha = 0;
    w->gameObject().SetActive(false);
  }
  for (ui::Widget* w : glassBreakers) {
    w->alpha = 0;
    w->gameObject().SetActive(false);
  }
  activeBloodSplatterIndex = activeGlassBreakerIndex = -1;
}

void InGameHUDManager::AnimateThunder() { StartRoutine(ThunderFlash()); }

// One flash, or two in a row, of the white overlay with the ambient light rising with it;
// the light rises fast and falls at an eighth of that speed, and comes back exactly.
engine::Routine InGameHUDManager::ThunderFlash() {
  engine::RenderSettings& scene = engine::RenderSettings::Current();
  const engine::Color startLight = scene.ambientLight;
  engine::Color light = startLight;
  engine::Random& random = engine().random();
  const float speeds[2] = {random.Range(8.f, 14.f), random.Range(8.f, 14.f)};
  const float strengths[2] = {random.Range(0.25f, 0.5f), random.Range(0.25f, 0.45f)};
  const bool isDouble = random.Range(0, 2) == 0;
  float alpha = 0;
  auto show = [&] {
    if (thunderFlash) thunderFlash->alpha = alpha;
    scene.ambientLight = light;
  };
  if (thunderFlash) thunderFlash->gameObject().SetActive(true);
  show();
  for (int flash = 0; flash < (isDouble ? 2 : 1); ++flash) {
    const float speed = speeds[flash];
    const float rise = speed * 2.33f, fall = rise * 0.125f;
    // The first flash of a pair stops fading at 0.05, and the second rises from there, because
    // alpha and light carry over between the two.
    const float endAlpha = isDouble && flash == 0 ? 0.05f : 0.01f;
    // With speed 10 and strength 0.4 the rise takes about 0.04 seconds; the fall, at 1.25 a
    // second, takes about 0.31.
    while (alpha <= strengths[flash]) {
      const float dt = engine::Time::deltaTime();
      alpha += speed * dt;
      light = {std::min(1.f, light.r + rise * dt), std::min(1.f, light.g + rise * dt),
               std::min(1.f, light.b + rise * dt), 1.f};
      show();
      co_await engine::NextFrame();
    }
    while (alpha >= endAlpha) {
      const float dt = engine::Time::deltaTime();
      alpha -= speed * 0.125f * dt;
      // Each channel stops at its own starting value, so the fall cannot leave the scene darker
      // than before the flash.
      light = {std::max(startLight.r, light.r - fall * dt), std::max(startLight.g, light.g - fall * dt),
               std::max(startLight.b, light.b - fall * dt), 1.f};
      show();
      co_await engine::NextFrame();
    }
  }
  if (thunderFlash) thunderFlash->gameObject().SetActive(false);
  // The fall ends when alpha drops below 0.01, and the light may then still be slightly above its
  // start, so it is set back outright.
  scene.ambientLight = startLight;
}

// ---- each frame

void InGameHUDManager::Update() {
  const float realDt = MenuFrameTime();
  // The click gate runs on real time; the start-up object runs it when there is one.
  if (!hasStartupObject_) MenuGlobals::TickButtonGate(realDt);
  FadeModalBackgrounds(realDt);
  HandleControllerButtons();
  HandleBackKey();
  if (ShouldConfirmPanels()) ConfirmOpenPanels();
}

// WithoutScreen confirms panels only when no renderer is registered; with a screen present they
// wait for the player.
bool InGameHUDManager::ShouldConfirmPanels() const {
  if (autoConfirmPanels == PanelConfirm::Always) return true;
  return autoConfirmPanels == PanelConfirm::WithoutScreen && !engine().GetSystem<engine::Renderer>();
}

// The headless player: takes each stopping hint and reward panel as soon as clicks pass.
void InGameHUDManager::ConfirmOpenPanels() {
  // The stopping hints are taken before the click gate is checked, as their handlers need only the
  // active flag. The reward panels below wait for the gate.
  if (isPanelTutorialHighSpeedActive) OnTutorialHighSpeedOkClicked();
  if (isPanelTutorialOvertakeActive) OnTutorialOvertakeOkClicked();
  if (!MenuGlobals::IsButtonsReady()) return;
  // At most one reward panel is confirmed per call: level first, then feature unlock, then
  // mission.
  if (isPanelLevelRewardActive) OnPanelRewardOkClicked();
  else if (isPanelFeatureUnlockActive) OnFeatureUnlockOkClicked();
  else if (isPanelMissionRewardActive) OnMissionRewardOkClicked();
}

}  // namespace ls
