// Ride buttons, the game controller's buttons, the pause and in-ride settings panels, the
// modal dimmers and the back key.
#include <algorithm>
#include <string>

#include "bike/controller_gui_manager.h"
#include "bike/controller_states.h"
#include "bike/input_controller.h"
#include "bike/motor_mover.h"
#include "core/lock_info.h"
#include "core/ride_controller.h"
#include "core/utility.h"
#include "engine/input/input.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/popup_list.h"
#include "engine/ui/slider.h"
#include "hud/hud_widgets.h"
#include "hud/in_game_hud_manager.h"
#include "localization/language_helper.h"
#include "menus/menu_item_tweener.h"
#include "menus/menu_message_manager.h"
#include "persistence/save_manager.h"
#include "rewards/ad_facades.h"
#include "world/camera_mover.h"

namespace ls {
namespace {

using hud::SetIn;

// Connects the on-screen and controller buttons to the motor, camera and input, and runs the pause
// and settings panels. BindButtons attaches the handlers and UnbindButtons lets go of them. The
// panel handlers keep flags that HandleBackKey reads to decide what the back key closes, and that
// set the levels FadeModalBackgrounds moves the dimmers towards. Control settings go straight into
// ControllerStates; where a change affects them, the UpdateControls methods switch off options
// that do not fit and ActivateButtons chooses the ride buttons again.
InputController* Controls() {
  if (InputController::IsDestroyed() && !engine::Engine::Current().FindObjectOfType<InputController>())
    return nullptr;
  return &InputController::Instance();
}

// Null when the manager is marked destroyed and none can be found, so callers must test the result
// before use.
MenuMessageManager* MessageBox() {
  if (MenuMessageManager::IsDestroyed() && !engine::Engine::Current().FindObjectOfType<MenuMessageManager>())
    return nullptr;
  return &MenuMessageManager::Instance();
}

// These strings serve twice: as the item names matched in the steering list and as language keys
// for the caption. OnSteeringValueChanged maps them back, so a changed name has to change there
// too. Tilt leaves the switch and shares the final return with values outside the enum.
const char* SteeringName(SteeringType t) {
  switch (t) {
    case SteeringType::Buttons: return "Buttons";
    case SteeringType::Handlebar: return "Handlebar";
    case SteeringType::Gamepad: return "Gamepad";
    case SteeringType::Tilt: break;
  }
  return "Tilt";
}

const engine::Color kCaptionOn = engine::Color::White();
const engine::Color kCaptionOff(0.5f, 0.5f, 0.5f, 1);

}  // namespace

// ---- which ride buttons show

void InGameHUDManager::ActivateButtons() {
  // Each control exists once per side, and inv and !inv drive the two copies, so at most one of a
  // pair is in. Uninverted, wheelie, horn and gear up use their Left movers, while gear down and
  // both look buttons use their Right ones; inverting swaps all of them. Call this again after
  // anything that changes level, gear type or inversion.
  const int32_t level = PlayerStats::level;
  const bool inv = ControllerStates::invertControls;
  const bool wheelie = level >= LockInfo::wheelieLevelRequirement;
  const bool horn = level >= LockInfo::hornLevelRequirement;
  const bool look = level >= LockInfo::lookLevelRequirement;
  // Gear buttons need manual gears and a motor with a rev limiter. Without a motorMover the
  // limiter is assumed, so the gear type alone decides.
  const bool gears =
      ControllerStates::gearType == GearType::Manual && (motorMover ? motorMover->hasRevLimiter : true);
  SetIn(btnWheelieLeftMover, wheelie && !inv);
  SetIn(btnWheelieRightMover, wheelie && inv);
  SetIn(btnHornLeftMover, horn && !inv);
  SetIn(btnHornRightMover, horn && inv);
  SetIn(btnLookLeftLeftMover, look && inv);
  SetIn(btnLookRightLeftMover, look && inv);
  SetIn(btnLookLeftRightMover, look && !inv);
  SetIn(btnLookRightRightMover, look && !inv);
  SetIn(btnGearUpLeftMover, gears && !inv);
  SetIn(btnGearDownRightMover, gears && !inv);
  SetIn(btnGearDownLeftMover, gears && inv);
  SetIn(btnGearUpRightMover, gears && inv);
}

// Undoes HideBottomControllers. Only alpha is touched, and since alpha multiplies down the widget
// tree, the children of each panel come back with it.
void InGameHUDManager::ShowBottomControllers() {
  for (ui::Widget* w : {panelBottomControlsLeftWidget, panelBottomControlsRightWidget, panelBottomControlsCenterWidget})
    if (w) w->alpha = 1;
}

// Leaves the panels at 5% alpha instead of deactivating them, so their objects and handlers stay
// in place.
void InGameHUDManager::HideBottomControllers() {
  for (ui::Widget* w : {panelBottomControlsLeftWidget, panelBottomControlsRightWidget, panelBottomControlsCenterWidget})
    if (w) w->alpha = 0.05f;
}

// The member flag is the one FadeModalBackgrounds follows, so the visible dimming lags behind this
// call; MenuGlobals gets the same value for code outside the HUD.
void InGameHUDManager::SetModalBackground1Enabled(bool enabled) {
  isModalBackgroundLevel1Active = enabled;
  MenuGlobals::isModalBackgroundLevel1Active = enabled;
  if (modalBackgroundLevel1) modalBackgroundLevel1->SetEnabled(enabled);
}

// Level 2 is the dimmer the settings panel uses, so it can come and go while level 1 stays on for
// the pause panel.
void InGameHUDManager::SetModalBackground2Enabled(bool enabled) {
  isModalBackgroundLevel2Active = enabled;
  MenuGlobals::isModalBackgroundLevel2Active = enabled;
  if (modalBackgroundLevel2) modalBackgroundLevel2->SetEnabled(enabled);
}

void InGameHUDManager::FadeModalBackgrounds(float dt) {
  // Moves alpha by 1.8 per second and stops exactly at the target, so 0 to 0.95 takes about 0.53
  // s. The alpha is held by reference in the manager, which lets a fade turn round halfway without
  // a jump.
  auto fade = [dt](ui::Widget* w, float& alpha, float target) {
    if (alpha < target) alpha = std::min(target, alpha + 1.8f * dt);
    else if (alpha > target) alpha = std::max(target, alpha - 1.8f * dt);
    if (!w) return;
    w->alpha = alpha;
    // The object is switched off once its alpha has run down to nearly nothing and on again as
    // soon as it rises. Comparing with activeSelf limits SetActive to real changes instead of one
    // call per frame.
    const bool shown = alpha > 0.001f;
    if (w->gameObject().activeSelf() != shown) w->gameObject().SetActive(shown);
  };
  // Level 1 goes fully opaque behind the game over panel and stays at 0.95 behind the others.
  const float target1 = isModalBackgroundLevel1Active ? (isPanelGameOverActive ? 1.f : 0.95f) : 0.f;
  fade(modalBackgroundLevel1Script, modalAlpha1_, target1);
  // Leaving the scene turns level 2 opaque black at once (PrepareToChangeScene).
  if (!isChangingScene_) fade(modalBackgroundLevel2Script, modalAlpha2_, isModalBackgroundLevel2Active ? 0.95f : 0.f);
}

// ---- bindings

void InGameHUDManager::BindButtons() {
  TPIAPManager::ClearAllEvents();
  // The order of these four pushes matters: UnbindButtons takes the subscriptions back by index, 0
  // to 3. A new event needs a matching line and a new count there.
  iapSubscriptions_.push_back(TPIAPManager::iapPurchaseConsumableSuccessEvent.Subscribe(
      [this](std::string_view id) { OnPurchaseConsumableSuccess(id); }));
  iapSubscriptions_.push_back(TPIAPManager::iapPurchaseConsumableFailEvent.Subscribe([this] { OnPurchaseConsumableFail(); }));
  iapSubscriptions_.push_back(TPIAPManager::iapPurchaseNonconsumableSuccessEvent.Subscribe(
      [this](std::string_view id) { OnPurchaseNonConsumableSuccess(id); }));
  iapSubscriptions_.push_back(
      TPIAPManager::iapPurchaseNonconsumableFailEvent.Subscribe([this] { OnPurchaseNonConsumableFail(); }));

  // Skips a button the layout does not have. The event's address is stored with its subscription,
  // and the handler comes as a member pointer so that each binding below fits on one line.
  auto click = [this](ui::Button* b, void (InGameHUDManager::*handler)()) {
    if (!b) return;
    clickSubscriptions_.emplace_back(&b->onClick, b->onClick.Subscribe([this, handler] { (this->*handler)(); }));
  };
  // Press and release are bound together, because a press without its release would leave a held
  // control switched on.
  auto hold = [this](ui::EventTrigger* t, auto press, auto release) {
    if (!t) return;
    clickSubscriptions_.emplace_back(&t->onPress, t->onPress.Subscribe(press));
    clickSubscriptions_.emplace_back(&t->onRelease, t->onRelease.Subscribe(release));
  };
  // Builds the press and release actions for one InputController flag. The controller is looked up
  // at each event rather than captured, so a missing one is simply skipped. For brakes the press
  // also sets everBrakePressedInGame, which the release leaves set.
  auto flag = [](bool InputController::*field, bool brake) {
    return std::pair{[field, brake] {
                       if (InputController* in = Controls()) {
                         in->*field = true;
                         if (brake) in->everBrakePressedInGame = true;
                       }
                     },
                     [field] {
                       if (InputController* in = Controls()) in->*field = false;
                     }};
  };
  // The side named last decides: both arrows ending in LeftET steer left, including
  // btnRightArrowLeftET. The RightET pair below works the same way.
  for (ui::EventTrigger* t : {btnLeftArrowLeftET, btnRightArrowLeftET}) {
    auto [p, r] = flag(&InputController::leftButtonPressed, false);
    hold(t, p, r);
  }
  for (ui::EventTrigger* t : {btnLeftArrowRightET, btnRightArrowRightET}) {
    auto [p, r] = flag(&InputController::rightButtonPressed, false);
    hold(t, p, r);
  }
  for (ui::EventTrigger* t : {btnLeftBigBrakeET, btnLeftBrakeET}) {
    auto [p, r] = flag(&InputController::leftBrakePressed, true);
    hold(t, p, r);
  }
  // The bottom brake has no flag of its own and counts as the right brake.
  for (ui::EventTrigger* t : {btnRightBigBrakeET, btnRightBrakeET, btnBottomBrakeET}) {
    auto [p, r] = flag(&InputController::rightBrakePressed, true);
    hold(t, p, r);
  }
  for (ui::EventTrigger* t : {btnLeftBigThrottleET, btnLeftThrottleET}) {
    auto [p, r] = flag(&InputController::leftThrottlePressed, false);
    hold(t, p, r);
  }
  for (ui::EventTrigger* t : {btnRightBigThrottleET, btnRightThrottleET}) {
    auto [p, r] = flag(&InputController::rightThrottlePressed, false);
    hold(t, p, r);
  }
  // A locked horn or wheelie button does nothing even if it is reached while sliding out.
  for (ui::EventTrigger* t : {btnWheelieLeft, btnWheelieRight})
    hold(t, [this] { if (motorMover && LockInfo::IsWheelieUnlocked()) motorMover->StartWheelie(); },
         [this] { if (motorMover) motorMover->EndWheelie(); });
  // The lock is tested inside OnHornPressed; OnHornReleased has no such test, so a sounding horn
  // can always be let go.
  for (ui::EventTrigger* t : {btnHornLeft, btnHornRight})
    hold(t, [this] { OnHornPressed(); }, [this] { OnHornReleased(); });
  // Looking lasts only as long as the button is held: the release calls LookForward. The look
  // right pair below does the same.
  for (ui::EventTrigger* t : {btnLookLeftLeft, btnLookLeftRight})
    hold(t, [this] { if (cameraMover) cameraMover->LookLeft(); },
         [this] { if (cameraMover) cameraMover->LookForward(); });
  for (ui::EventTrigger* t : {btnLookRightLeft, btnLookRightRight})
    hold(t, [this] { if (cameraMover) cameraMover->LookRight(); },
         [this] { if (cameraMover) cameraMover->LookForward(); });
  click(btnGearUpLeft, &InGameHUDManager::OnGearUpButtonClicked);
  click(btnGearUpRight, &InGameHUDManager::OnGearUpButtonClicked);
  click(btnGearDownLeft, &InGameHUDManager::OnGearDownButtonClicked);
  click(btnGearDownRight, &InGameHUDManager::OnGearDownButtonClicked);

  click(btnPause, &InGameHUDManager::OnPauseButtonClicked);
  click(btnPauseContinue, &InGameHUDManager::OnContinueButtonClicked);
  click(btnPauseSettings, &InGameHUDManager::OnSettingsButtonClicked);
  click(btnPauseHome, &InGameHUDManager::OnHomeButtonClicked);
  click(btnPauseRestart, &InGameHUDManager::OnRestartButtonClicked);
  click(btnSettingsClose, &InGameHUDManager::OnSettingsCloseButtonClicked);
  click(btnContinueYes, &InGameHUDManager::OnContinueYesClicked);
  click(btnContinueNo, &InGameHUDManager::OnContinueNoClicked);
  click(btnContinueFree, &InGameHUDManager::OnContinueFreeButtonClicked);
  click(btnTutorialHighSpeedOK, &InGameHUDManager::OnTutorialHighSpeedOkClicked);
  click(btnTutorialOvertakeOK, &InGameHUDManager::OnTutorialOvertakeOkClicked);
  // The game over buttons reuse the pause panel's home and restart handlers, so a change to either
  // handler affects both panels.
  click(btnGameOverHome, &InGameHUDManager::OnHomeButtonClicked);
  click(btnGameOverLeaderboard, &InGameHUDManager::OnLeaderboardsButtonClicked);
  click(btnGameOverRestart, &InGameHUDManager::OnRestartButtonClicked);
  click(btnGameOverMissionRestart, &InGameHUDManager::OnRestartButtonClicked);
  click(btnGameOverMissionRestartGreen, &InGameHUDManager::OnRestartButtonClicked);
  click(btnGameOverMissionNext, &InGameHUDManager::OnNextMissionButtonClicked);
  click(btnLevelRewardOk, &InGameHUDManager::OnPanelRewardOkClicked);
  click(btnMissionRewardOk, &InGameHUDManager::OnMissionRewardOkClicked);
  click(btnFeatureUnlockOk, &InGameHUDManager::OnFeatureUnlockOkClicked);
  click(btnFeatureUnlockView, &InGameHUDManager::OnFeatureUnlockViewClicked);
  click(btnPromotionOk, &InGameHUDManager::OnPromotionClicked);

  // Settings controls: their handlers do nothing until the first physics step.
  if (cbMusic) cbMusic->onChange.Subscribe([this](bool on) { OnCbMusicValueChanged(on); });
  if (cbSound) cbSound->onChange.Subscribe([this](bool on) { OnCbSoundFXValueChanged(on); });
  if (cbDetachBrakes) cbDetachBrakes->onChange.Subscribe([this](bool on) { OnCbDetachBrakesValueChanged(on); });
  if (cbInvertControls) cbInvertControls->onChange.Subscribe([this](bool on) { OnCbInvertControlsValueChanged(on); });
  if (sldSensitivity) sldSensitivity->onValueChanged.Subscribe([this](float v) { OnSldSensitivityValueChanged(v); });
  // The handler gets the item's text, not its index, so the order of the list can change freely
  // but the item names cannot.
  if (comboSteering)
    comboSteering->onChange.Subscribe([this](int) { OnSteeringValueChanged(comboSteering->valueText()); });
  if (comboThrottle)
    comboThrottle->onChange.Subscribe([this](int) { OnThrottleValueChanged(comboThrottle->valueText()); });
  if (comboGear) comboGear->onChange.Subscribe([this](int) { OnGearValueChanged(comboGear->valueText()); });
}

void InGameHUDManager::UnbindButtons() {
  // The indices are valid only after a single complete BindButtons. If nothing was bound the size
  // is 0 and the block is skipped.
  if (iapSubscriptions_.size() == 4) {
    TPIAPManager::iapPurchaseConsumableSuccessEvent.Unsubscribe(iapSubscriptions_[0]);
    TPIAPManager::iapPurchaseConsumableFailEvent.Unsubscribe(iapSubscriptions_[1]);
    TPIAPManager::iapPurchaseNonconsumableSuccessEvent.Unsubscribe(iapSubscriptions_[2]);
    TPIAPManager::iapPurchaseNonconsumableFailEvent.Unsubscribe(iapSubscriptions_[3]);
  }
  iapSubscriptions_.clear();
  // videoSubscription_ means something only once the free continue button has subscribed, which
  // the flag records. Clearing the flag lets a later click subscribe afresh.
  if (videoCompleteEventRegistered) TPVideoManager::videoCompleted.Unsubscribe(videoSubscription_);
  videoCompleteEventRegistered = false;
  // The layout's widgets go with the scene; their events go with them.
  clickSubscriptions_.clear();
}

// ---- press handlers that need more than a flag

void InGameHUDManager::OnGearUpButtonClicked() {
  if (motorMover) motorMover->GearUp();
}
void InGameHUDManager::OnGearDownButtonClicked() {
  if (motorMover) motorMover->GearDown();
}
void InGameHUDManager::OnHornPressed() {
  if (motorMover && LockInfo::IsHornUnlocked()) motorMover->HornPressed();
}
void InGameHUDManager::OnHornReleased() {
  if (motorMover) motorMover->HornReleased();
}

// Does for a game controller what the horn, wheelie and look triggers do on screen, with the same
// unlock rules. It polls for button edges, so it has to run every frame or presses and releases
// are missed.
void InGameHUDManager::HandleControllerButtons() {
  if (ControllerStates::steeringType != SteeringType::Gamepad && !Globals::isIOSControllerConnected) return;
  using engine::Input;
  char name[32];
  // Joins the base name and extentionStr in the shared buffer. The returned view points into that
  // buffer and is good only until the next call, so it must be used at once. With 32 chars,
  // "LookRight" leaves room for a suffix of 22 before the terminator; anything longer is cut.
  auto button = [&](const char* base) {
    std::snprintf(name, sizeof name, "%s%.*s", base, static_cast<int>(extentionStr.size()), extentionStr.data());
    return std::string_view(name);
  };
  const int32_t level = PlayerStats::level;
  if (motorMover && LockInfo::IsHornUnlocked()) {
    if (Input::GetButtonDown(button("Horn"))) motorMover->HornPressed();
    if (Input::GetButtonUp(button("Horn"))) motorMover->HornReleased();
  }
  if (motorMover && LockInfo::IsWheelieUnlocked()) {
    if (Input::GetButtonDown(button("Wheelie"))) motorMover->StartWheelie();
    if (Input::GetButtonUp(button("Wheelie"))) motorMover->EndWheelie();
  }
  if (cameraMover && level >= LockInfo::lookLevelRequirement) {
    if (Input::GetButtonDown(button("LookLeft"))) cameraMover->LookLeft();
    if (Input::GetButtonDown(button("LookRight"))) cameraMover->LookRight();
    const bool upLeft = Input::GetButtonUp(button("LookLeft"));
    // Letting go of either look button calls LookForward, even if the other is still held.
    if (upLeft || Input::GetButtonUp(button("LookRight"))) cameraMover->LookForward();
  }
}

// ---- pause

void InGameHUDManager::OnPauseButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  if (AudioManager* a = hud::Audio()) a->SetClockTickVolume(0);
  hud::Click();
  GameManager* gm = GameManager::IsDestroyed() ? engine().FindObjectOfType<GameManager>() : &GameManager::Instance();
  // Without a GameManager there is no countdown to wait for, so that case counts as over.
  const bool firstCountdownOver = !gm || !gm->isOnFirstCountdown;
  // Pausing is accepted only from a running, unpaused ride after the first countdown. This also
  // turns away a second press while the pause panel is already up.
  if (GameStateManager::gameState != GameState::Running || Utility::IsGamePaused() || !firstCountdownOver) return;
  Utility::PauseGame(true);
  SetModalBackground1Enabled(true);
  if (panelPauseTweener) panelPauseTweener->MoveIn(0, true, true);
  isPanelPauseActive = true;
}

// The ride does not resume here directly; StartCountdownAndRun takes over while the panel and its
// dimmer go away.
void InGameHUDManager::OnContinueButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  hud::Click();
  StartCountdownAndRun();
  SetModalBackground1Enabled(false);
  if (panelPauseTweener) panelPauseTweener->MoveOut(0, true);
  isPanelPauseActive = false;
}

void InGameHUDManager::OnApplicationPause(bool paused) {
  if (paused && GameStateManager::gameState == GameState::Running && !isPanelPauseActive) {
    // OnPauseButtonClicked returns early while buttons are blocked, for instance just after
    // another click. Losing the app's focus must not be dropped that way, so the block is lifted
    // first.
    MenuGlobals::UnblockButtons();
    OnPauseButtonClicked();
  }
}

// ---- settings

void InGameHUDManager::RefreshSettingsControls() {
  if (AudioManager* a = hud::Audio()) {
    // The boxes show "on" while the audio manager stores "mute", hence the negation here and in
    // the two change handlers.
    if (cbMusic) cbMusic->SetOn(!a->MusicMute(), false);
    if (cbSound) cbSound->SetOn(!a->SfxMute(), false);
  }
  // Selects the item whose text equals the name. If none matches, the list keeps its present
  // selection.
  auto select = [](ui::PopupList* list, std::string_view name) {
    if (!list) return;
    for (size_t i = 0; i < list->items.size(); ++i)
      if (list->items[i] == name) list->Select(static_cast<int>(i), false);
  };
  select(comboSteering, SteeringName(ControllerStates::steeringType));
  select(comboThrottle, ControllerStates::throttleType == ThrottleType::Manual ? "Manual" : "Auto");
  select(comboGear, ControllerStates::gearType == GearType::Manual ? "Manual" : "Auto");
  if (cbDetachBrakes) cbDetachBrakes->SetOn(ControllerStates::detachBrakes, false);
  if (cbInvertControls) cbInvertControls->SetOn(ControllerStates::invertControls, false);
  if (sldSensitivity) sldSensitivity->SetValue(ControllerStates::sensitivity);
}

void InGameHUDManager::OnSettingsButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  hud::Click();
  SetModalBackground2Enabled(true);
  if (panelSettingsTweener) panelSettingsTweener->MoveIn(0, true, true);
  isPanelSettingsActive = true;
  // Stored values go into the controls first; UpdateControlsWrtSteering then runs on top of them
  // and may clear or disable some. The other way round, the refresh would come after the
  // corrections.
  RefreshSettingsControls();
  hud::SetText(lblComboSteering, LanguageHelper::GetTextFromKey(SteeringName(ControllerStates::steeringType)));
  hud::SetText(lblComboThrottle,
               LanguageHelper::GetTextFromKey(ControllerStates::throttleType == ThrottleType::Manual ? "Manual" : "Auto"));
  hud::SetText(lblComboGear,
               LanguageHelper::GetTextFromKey(ControllerStates::gearType == GearType::Manual ? "Manual" : "Auto"));
  UpdateControlsWrtSteering();
  Sdk::hideBanner();
}

void InGameHUDManager::OnSettingsCloseButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  hud::Click();
  // The change handlers only alter values in memory. Closing the panel is where they are saved, so
  // every way out of settings should go through this handler, as the back key does.
  SaveManager::SaveControllerStates();
  SaveManager::SaveSettings();
  SaveManager::SaveAllGameData();
  SetModalBackground2Enabled(false);
  if (panelSettingsTweener) panelSettingsTweener->MoveOut(0, true);
  isPanelSettingsActive = false;
  Sdk::showBanner();
}

void InGameHUDManager::OnSteeringValueChanged(std::string_view value) {
  if (!settingsInitialized) return;
  // Any text other than the three tested names gives Tilt, the same fallback as in SteeringName.
  ControllerStates::steeringType = value == "Buttons"     ? SteeringType::Buttons
                                   : value == "Handlebar" ? SteeringType::Handlebar
                                   : value == "Gamepad"   ? SteeringType::Gamepad
                                                          : SteeringType::Tilt;
  hud::SetText(lblComboSteering, LanguageHelper::GetTextFromKey(SteeringName(ControllerStates::steeringType)));
  if (controllerGUIManager) controllerGUIManager->AdjustControllerGUI();
  UpdateControlsWrtSteering();
  // Must follow UpdateControlsWrtSteering, which can clear invertControls. Switching to Gamepad
  // with inversion on first resets it, and only then are the buttons placed on their uninverted
  // sides.
  ActivateButtons();
}

void InGameHUDManager::OnThrottleValueChanged(std::string_view value) {
  if (!settingsInitialized) return;
  // Only the exact text "Manual" selects manual; everything else means Auto. OnGearValueChanged
  // follows the same rule.
  ControllerStates::throttleType = value == "Manual" ? ThrottleType::Manual : ThrottleType::Auto;
  hud::SetText(lblComboThrottle,
               LanguageHelper::GetTextFromKey(ControllerStates::throttleType == ThrottleType::Manual ? "Manual" : "Auto"));
  if (controllerGUIManager) controllerGUIManager->AdjustControllerGUI();
  UpdateControlsWrtThrottle();
}

void InGameHUDManager::OnGearValueChanged(std::string_view value) {
  if (!settingsInitialized) return;
  ControllerStates::gearType = value == "Manual" ? GearType::Manual : GearType::Auto;
  hud::SetText(lblComboGear,
               LanguageHelper::GetTextFromKey(ControllerStates::gearType == GearType::Manual ? "Manual" : "Auto"));
  // The gear type affects no other setting, so choosing the ride buttons again is enough.
  ActivateButtons();
}

void InGameHUDManager::OnCbDetachBrakesValueChanged(bool on) {
  if (!settingsInitialized) return;
  hud::Click();
  ControllerStates::detachBrakes = on;
  if (controllerGUIManager) controllerGUIManager->AdjustControllerGUI();
}

void InGameHUDManager::OnCbInvertControlsValueChanged(bool on) {
  if (!settingsInitialized) return;
  hud::Click();
  ControllerStates::invertControls = on;
  if (controllerGUIManager) controllerGUIManager->AdjustControllerGUI();
  // Inversion swaps the sides of the ride buttons as well as the steering and brake layout, so
  // both are refreshed.
  ActivateButtons();
}

void InGameHUDManager::OnSldSensitivityValueChanged(float value) {
  if (!settingsInitialized) return;
  // Keeps the stored value within 0 to 1 whatever the slider reports: 1.2 is stored as 1.
  ControllerStates::sensitivity = std::clamp(value, 0.f, 1.f);
}

void InGameHUDManager::OnCbMusicValueChanged(bool on) {
  if (!settingsInitialized) return;
  hud::Click();
  if (AudioManager* a = hud::Audio()) a->SetMusicMute(!on);
}

void InGameHUDManager::OnCbSoundFXValueChanged(bool on) {
  if (!settingsInitialized) return;
  hud::Click();
  if (AudioManager* a = hud::Audio()) a->SetSfxMute(!on);
}

// Detached brakes go with Tilt only, and sensitivity with Tilt or Gamepad. Handlebar therefore
// clears detachBrakes and greys out both captions. The cleared value is not remembered: going back
// to Tilt enables the box again, but unticked.
void InGameHUDManager::UpdateControlsWrtSteering() {
  const SteeringType s = ControllerStates::steeringType;
  const bool tilt = s == SteeringType::Tilt;
  const bool sensitive = tilt || s == SteeringType::Gamepad;
  if (!tilt) {
    ControllerStates::detachBrakes = false;
    if (cbDetachBrakes) cbDetachBrakes->SetOn(false, false);
  }
  hud::SetInteractable(cbDetachBrakes, tilt);
  if (sldSensitivity) sldSensitivity->SetEnabled(sensitive);
  if (lblDetachBrakes) lblDetachBrakes->color = tilt ? kCaptionOn : kCaptionOff;
  if (lblSensitivity) lblSensitivity->color = sensitive ? kCaptionOn : kCaptionOff;
  if (imgSensitivity) imgSensitivity->color = sensitive ? kCaptionOn : kCaptionOff;
  // The inversion lock depends on steering as well as throttle, so it is worked out again here.
  UpdateControlsWrtThrottle();
}

// Inversion is locked off for Gamepad, and for Buttons with automatic throttle. Buttons with
// manual throttle, Tilt and Handlebar leave it to the player.
void InGameHUDManager::UpdateControlsWrtThrottle() {
  const SteeringType s = ControllerStates::steeringType;
  const bool locked = (s == SteeringType::Buttons && ControllerStates::throttleType == ThrottleType::Auto) ||
                      s == SteeringType::Gamepad;
  if (locked) {
    ControllerStates::invertControls = false;
    if (cbInvertControls) cbInvertControls->SetOn(false, false);
  }
  hud::SetInteractable(cbInvertControls, !locked);
  if (lblInvertControls) lblInvertControls->color = locked ? kCaptionOff : kCaptionOn;
}

// ---- back key

void InGameHUDManager::HandleBackKey() {
  if (!engine::Input::GetBackKeyDown()) return;
  if (MenuMessageManager* box = MessageBox(); box && box->IsActive()) {
    // An open message box takes the key even when it cannot be closed, so nothing behind it
    // reacts.
    if (box->CanBeClosed()) box->OnCloseButtonClicked();
    return;
  }
  // One press closes one panel, the topmost first. Settings opens over pause with both flags set,
  // so it has to be tested earlier: the first press closes settings, the next one continues the
  // ride. With no panel open, the key pauses a running ride.
  if (isPanelTutorialHighSpeedActive) OnTutorialHighSpeedOkClicked();
  else if (isPanelTutorialOvertakeActive) OnTutorialOvertakeOkClicked();
  else if (isPanelSettingsActive) OnSettingsCloseButtonClicked();
  else if (isPanelFeatureUnlockActive) OnFeatureUnlockOkClicked();
  else if (isPanelMissionRewardActive) OnMissionRewardOkClicked();
  else if (isPanelLevelRewardActive) OnPanelRewardOkClicked();
  else if (isPanelPauseActive) OnContinueButtonClicked();
  else if (isPanelContinueActive) OnContinueNoClicked();
  else if (isPanelGameOverActive) OnHomeButtonClicked();
  else if (GameStateManager::gameState == GameState::Running && !Utility::IsGamePaused()) OnPauseButtonClicked();
}

}  // namespace ls
