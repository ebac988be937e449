// The menu's flow. Sections:
//   Engine calls                     Awake, Start, the physics step, the frame, destroy
//   Per-step and per-frame helpers   first step, reveal, bottom bar, backdrops, back key
//   Screens                          play and back buttons, the bar's screens, the density panel
// MenuManager's own screens are in menus/home/.
#include "menus/menu_manager.h"

#include <algorithm>
#include <string>

#include "audio/audio_manager.h"
#include "bike/motor_manager.h"
#include "career/mission_manager.h"
#include "core/lock_info.h"
#include "core/main_manager.h"
#include "core/utility.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_root.h"
#include "localization/language_helper.h"
#include "menus/career/menu_career_manager.h"
#include "menus/cloud/menu_cloud_manager.h"
#include "menus/free_cash/menu_free_cash_manager.h"
#include "menus/garage/menu_garage_manager.h"
#include "menus/garage/menu_right_info_panel_manager.h"
#include "menus/garage/menu_thumbnail_manager.h"
#include "menus/menu_item_alpha.h"
#include "menus/menu_item_mover.h"
#include "menus/menu_item_tweener.h"
#include "menus/menu_message_manager.h"
#include "menus/menu_panel.h"
#include "menus/menu_screen_openers.h"
#include "menus/menu_tutorial_manager.h"
#include "menus/menu_widgets.h"
#include "menus/settings/menu_settings_manager.h"
#include "menus/home/menu_retries.h"
#include "menus/store/menu_store_manager.h"
#include "persistence/save_manager.h"
#include "rewards/ad_facades.h"
#include "world/camera_shaker.h"

namespace ls {

using namespace menus;

namespace {

MenuPanel SettingsPanel(MenuManager& m) { return {m.panelSettingsTweener, &MenuGlobals::isSettingsActive, 1}; }
MenuPanel StorePanel(MenuManager& m) { return {m.panelStoreTweener, &MenuGlobals::isStoreActive, 1}; }
// The back key table tests this same flag. The density panel's Play handler clears it by hand,
// because it starts the ride without calling Close.
MenuPanel DensityPanel(MenuManager& m) {
  return {m.panelTrafficDensityTweener, &MenuGlobals::isTrafficDensityActive, 1};
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Engine calls

void MenuManager::Awake() {
  SaveManager::LoadSelections();
  // These flags are static and outlive the scene. PrepareToStartGame leaves level 3 set when a
  // ride starts, so without this reset the black backdrop would fade in over the menu on return.
  MenuGlobals::isModalBackgroundLevel1Active = false;
  MenuGlobals::isModalBackgroundLevel2Active = false;
  MenuGlobals::isModalBackgroundLevel3Active = false;
  // The guest's name was given at start-up, before the loading screen chose the language.
  if (TPGameServicesManager::isAvatarGuest) TPGameServicesManager::avatarName = LanguageHelper::GetGuestText();
  UpdateLevelUI();
  // These panels begin outside. From the first physics step on, their place follows from the menu
  // mode, except for the play button, which is sent in when the start screen is left or skipped.
  SetInside(panelDifficultyMover, false);
  SetInside(panelHighScoreMover, false);
  SetInside(panelTimeOfDayMover, false);
  SetInside(btnPlayMover, false);
  SetPlayLabel(false);
  SetSocialLabel();
  SetActive(otherPlatformSocialIcon, false);
  ShowOnlyButtonsTheDeviceServes();
  MenuGlobals::BlockButtons();
}

void MenuManager::Start() {
  RegisterMenuRetries();
  SavePromTimes();
  MenuGlobals::menuMode = MenuMode::Garage;
  // Also static: a ride started with the garage open would otherwise leave it set, and the home
  // screen would be taken for the garage.
  MenuGlobals::isGarageActive = false;
  SetInside(panelAvatarMover, false);
  HandleGameModeSelection();
  HandleLocationSelection();
  AudioManager& audio = AudioManager::Instance();
  audio.StopAll(true, true);
  audio.FadeIn();
  audio.PlayMenuMusic();
  StartRoutine(ShowMenuAdvert());
  HookUpGameServices();
  MenuFreeCashManager::Instance().CheckForInternet();
  Utility::ResumeGame();
}

// Serves pending requests to open a screen, then derives the counters, the side panels and the
// play button from the current state. Handlers therefore just change the mode and flags, and the
// matching movers follow at the next step.
void MenuManager::FixedUpdate() {
  ++physicsStep_;
  if (firstUpdate) {
    firstUpdate = false;
    FirstPhysicsStep();
  }
  ServeMenuScreenRequest(*this);

  MissionManager& missions = MissionManager::Instance();
  // The career request goes first. If both are pending, the garage one waits for the next step,
  // since each step serves one of them.
  if (MenuGlobals::willOpenCareerMenu) {
    MenuCareerManager& career = MenuCareerManager::Instance();
    // The selection must be reset to the active mission before the panel is activated, because
    // activation writes the selected mission's text.
    career.InitializeCareerMenu();
    if (dashedBackgroundAlpha) dashedBackgroundAlpha->ShowImmediately();
    ShowRightInfo(true);
    MenuGlobals::menuMode = MenuMode::Career;
    career.OnCareerPanelActivated();
    In(panelCareerTweener);
    MenuGlobals::willOpenCareerMenu = false;
  } else if (MenuGlobals::willOpenGarageMenu) {
    // With forceOpenGarageAvailable unset, this step just sets it and the garage opens one physics
    // step later. Both flags are cleared afterwards, so the next request waits in the same way.
    if (!forceOpenGarageAvailable) {
      forceOpenGarageAvailable = true;
    } else {
      OpenGarage();
      MenuGarageManager::Instance().CheckAndLoadMotor(
          MotorManager::Instance().GetSelectionIndexByMotorId(MenuGlobals::bikeIdToBeShown));
      MenuGlobals::willOpenGarageMenu = false;
      forceOpenGarageAvailable = false;
    }
  }

  char number[24];
  if (lblCash) {
    Utility::IntToStr(PlayerStats::totalCash, number);
    lblCash->SetText(number);
  }
  if (lblGold) {
    Utility::IntToStr(PlayerStats::totalGold, number);
    lblGold->SetText(number);
  }
  if (lblKeys) {
    Utility::IntToStr(PlayerStats::totalKeys, number);
    lblKeys->SetText(number);
  }
  // Placed after the counters are filled, so the first picture shown already has the player's
  // amounts.
  if (physicsStep_ == 1) RevealScene();

  const MenuMode mode = MenuGlobals::menuMode;
  const GameMode gameMode = GameStateManager::gameMode;
  // False just on the home and start screens, where the mode is Garage but the garage itself is
  // closed.
  const bool backInside = MenuGlobals::isGarageActive || mode != MenuMode::Garage;
  SetInside(btnBackMover, backInside);
  SetInside(panelAvatarMover, backInside);
  const bool difficultyInside = mode == MenuMode::GameMode && gameMode != GameMode::Career;
  SetInside(panelDifficultyMover, difficultyInside);
  // Needs all that the difficulty panel needs, plus an available mode that is not Relax.
  SetInside(panelHighScoreMover,
            difficultyInside && MenuGlobals::isDifficultyModeAvailable && gameMode != GameMode::Relax);
  SetInside(panelTimeOfDayMover, mode == MenuMode::Location);

  const bool anyBackdrop = MenuGlobals::isModalBackgroundLevel1Active || MenuGlobals::isModalBackgroundLevel2Active ||
                           MenuGlobals::isModalBackgroundLevel3Active;
  // The camera can be turned just in Garage mode with no backdrop requested. The flags are read,
  // not the backdrops' alpha, so turning comes back as soon as a panel closes, while its backdrop
  // still fades.
  const bool rotatorActive = mode == MenuMode::Garage && !anyBackdrop;
  if (rotatorActive != oldIsCameraRotatorActive) {
    oldIsCameraRotatorActive = rotatorActive;
    if (cameraRotator) cameraRotator->SetEnabled(rotatorActive);
  }

  MotorProperties* bike = SelectedBike();
  bool playEnabled = bike && bike->isOwned && (mode != MenuMode::GameMode || MenuGlobals::isDifficultyModeAvailable) &&
                     (mode != MenuMode::Location || MenuGlobals::isTimeOfDayAvailable);
  // Missions of earlier worlds are playable, and so are those of the active world up to the active
  // one. With world 1 and mission 4 active, world 0 passes whole, world 1 passes for missions 0 to
  // 4, and world 2 fails.
  if (playEnabled && mode == MenuMode::Career)
    playEnabled = missions.selectedWorldIndex < missions.activeWorldIndex ||
                  (missions.selectedWorldIndex == missions.activeWorldIndex &&
                   missions.selectedMissionIndex <= missions.activeMissionIndex);
  if (btnPlay) btnPlay->SetInteractable(playEnabled);
  // The border colour is set just when the state flips. Without a play button it takes the
  // disabled colour even when playing is possible.
  if (playEnabled != oldBtnPlayIsEnabled) {
    oldBtnPlayIsEnabled = playEnabled;
    if (imgInfoBackgroundBorder)
      imgInfoBackgroundBorder->color = playEnabled && btnPlay ? btnPlay->normalColor : disabledBorderColor;
  }
}

void MenuManager::Update() {
  UpdateBackdrops(MainManager::SmartRealTime());
  if (MenuGlobals::isOnStartingScreen && lblTouchToStart) {
    // The sine of 2t repeats about every 3.14 s: the label fades in and out during the first half
    // and stays hidden for the second.
    touchToStartLabelTimer += engine::Time::deltaTime();
    // The pulse's negative half reads as invisible.
    lblTouchToStart->color = engine::Color(1, 1, 1, std::max(0.f, std::sin(2 * touchToStartLabelTimer)));
  }
  if (engine::Input::GetBackKeyDown()) HandleBackKey();
}

void MenuManager::OnDestroy() {
  // The events belong to a static manager that can outlive this object, so a subscription left
  // behind would call into a destroyed menu.
  TPGameServicesManager::gpgsAuthSuccess.Unsubscribe(authSuccessSub_);
  TPGameServicesManager::gpgsAuthFail.Unsubscribe(authFailSub_);
  TPGameServicesManager::avatarInfoChanged.Unsubscribe(avatarSub_);
  MessageBoxHooks::onGooglePlayGameServicesInspectClicked = nullptr;
}

// ---------------------------------------------------------------------------------------
// Per-step and per-frame helpers

void MenuManager::FirstPhysicsStep() {
  SetActive(lblPleaseWait, false);
  // The flag is static, so the start screen appears on the first menu visit and is skipped on
  // later ones.
  if (!MenuGlobals::hasShownStartScreen) {
    for (MenuItemTweener* t : startScreenPanels)
      if (t) t->MoveIn(0, true, false);
    SetActive(shareScreenButtons, false);
    MenuGlobals::hasShownStartScreen = true;
  } else {
    // Back from a ride: straight to the home screen.
    SetActive(btnTouchToStart, false);
    if (lblTouchToStart) lblTouchToStart->gameObject().SetActive(false);
    for (MenuItemTweener* t : startScreenPanels)
      if (t) t->MoveOutImmediately();
    AllIn(topBarPanels, 0);
    SetInside(btnPlayMover, true);
    // A pending career or garage request is served later in this same physics step and opens its
    // own panels, so the home buttons stay out of its way.
    if (!MenuGlobals::willOpenCareerMenu && !MenuGlobals::willOpenGarageMenu) In(panelMainBottomButtonsTweener, 0);
    if (cameraTweener) cameraTweener->MoveToNormal(0, false);
  }
  LayOutBottomBar();
}

void MenuManager::RevealScene() {
  // The scene is built with its canvas and camera off: before the first step every panel
  // sits where it was authored, inside, the counters read 0 and the bike is not loaded.
  if (ui::UiRoot* root = ui::UiRoot::Of(gameObject())) root->SetEnabled(true);
  if (cameraTweener)
    if (auto* lens = cameraTweener->gameObject().GetComponent<engine::Camera>()) lens->SetEnabled(true);
}

// Spreads the bottom button backgrounds over the space between the left group and the garage's
// right panel, leaving room for the play button. Does nothing if either end or the root is not
// there.
void MenuManager::LayOutBottomBar() {
  if (!bottomLeftGroup || !garageRightPanel) return;
  ui::UiRoot* root = ui::UiRoot::Of(bottomLeftGroup->gameObject());
  if (!root) return;
  // The layout must run before the root's size is read.
  root->Layout();
  // Both sit in groups that fill the root; the right panel counts at its inside place, also
  // while it waits outside (and inactive) for the garage to open.
  const float rootWidth = root->size().x;
  float rightX = garageRightPanel->transform().localPosition.x;
  if (auto* slide = garageRightPanel->gameObject().GetComponent<MenuItemTweener>()) rightX = slide->inPosition.x;
  const float xRight = garageRightPanel->anchor.x * rootWidth + rightX;
  const float xLeft = bottomLeftGroup->anchor.x * rootWidth + bottomLeftGroup->transform().localPosition.x;
  // A quarter of the width left beside the play button. With xLeft 0, xRight 1200 and a button 200
  // wide, w is 250 and b is 125 - 100 = 25, so the places are -475, -225, 25, 25 and 275. The
  // third and fourth backgrounds share one place.
  const float w = (xRight - xLeft - static_cast<float>(btnPlayWidth)) * 0.25f;
  const float b = w / 2 - static_cast<float>(btnPlayWidth) / 2;
  const float xs[5] = {b - 2 * w, b - w, b, b, b + w};
  // Cuts the width to whole units, so 250.75 becomes 250, while the positions keep their fraction.
  const float width = static_cast<float>(static_cast<int32_t>(w));
  // The index also picks from xs, so the list must not hold more than five backgrounds.
  for (size_t i = 0; i < bottomButtonBackgrounds.size(); ++i) {
    ui::Sprite* s = bottomButtonBackgrounds[i];
    if (!s) continue;
    s->size.x = width;
    s->transform().localPosition = {xs[i], 56, 0};
  }
}

// Moves each backdrop's alpha toward its requested state by a step that depends on time. It starts
// from the current alpha, so a request that flips halfway turns the fade around without a jump.
void MenuManager::UpdateBackdrops(float dt) {
  const bool requested[3] = {MenuGlobals::isModalBackgroundLevel1Active, MenuGlobals::isModalBackgroundLevel2Active,
                             MenuGlobals::isModalBackgroundLevel3Active};
  // The index also selects the request flag: entry 0 is level 1 and entry 2 is level 3.
  for (size_t i = 0; i < modalBackgrounds.size(); ++i) {
    ui::Sprite* s = modalBackgrounds[i];
    if (!s) continue;
    float a = s->alpha;
    a = requested[i] ? std::min(kBackdropMaxAlpha, a + kBackdropFadePerSecond * dt)
                     : std::max(0.f, a - kBackdropFadePerSecond * dt);
    s->alpha = a;
    // A faded-out backdrop is deactivated, and one that is requested becomes active as soon as its
    // alpha passes the threshold. SetActive is called just when the state changes.
    const bool visible = a > 0.001f;
    if (s->gameObject().activeSelf() != visible) s->gameObject().SetActive(visible);
  }
}

// One press undoes one thing, the topmost first: the message box, then an open panel, then the
// garage's own sub-panels, then the screen itself. With nothing left to leave, it offers to exit.
void MenuManager::HandleBackKey() {
  if (!MenuMessageManager::IsDestroyed() || engine().FindObjectOfType<MenuMessageManager>()) {
    MenuMessageManager& box = MenuMessageManager::Instance();
    if (box.IsActive()) {
      if (box.CanBeClosed()) box.OnCloseButtonClicked();
      // An active box uses up the press even if it may not be closed, so nothing beneath it
      // reacts.
      return;
    }
  }
  if (CloseFirstOpenPanel()) return;
  if (MenuGlobals::menuMode == MenuMode::Garage && MenuGlobals::isGarageActive) {
    // Leaving a paint preview keeps the paint panel open; closing that takes a second press.
    if (MenuGlobals::isPaintPreviewActive) {
      MenuGarageManager::Instance().ExitPaintPreview();
      return;
    }
    for (bool* flag : {&MenuGlobals::isUpgradeActive, &MenuGlobals::isPaintActive, &MenuGlobals::isGlovesActive,
                       &MenuGlobals::isDecalsActive})
      if (*flag) {
        *flag = false;
        return;
      }
  }
  if (MenuGlobals::menuMode != MenuMode::Garage || MenuGlobals::isGarageActive) {
    OnBackButtonClicked();
    return;
  }
  StartRoutine(OpenExitPanel());
}

// Pairs each open flag with the handler of the matching on-screen button, so the key saves and
// animates just as a click does. The table is static, so it is still there after the return.
// Earlier entries win when several flags are set.
MenuBackEntries MenuManager::BackEntries() {
  static constexpr MenuBackEntry kEntries[] = {
      {&MenuGlobals::isExitPanelActive, [] { Instance().OnExitPanelNoClicked(); }},
      {&MenuGlobals::isProfileActive, [] { Instance().OnProfileCloseClicked(); }},
      {&MenuGlobals::isSocialActive, [] { Instance().OnSocialCloseButtonClicked(); }},
      {&MenuGlobals::isShareScreenActive, [] { Instance().OnShareScreenCloseButtonClicked(); }},
      {&MenuGlobals::isTrafficDensityActive, [] { Instance().OnTrafficDensityCloseClicked(); }},
  };
  return kEntries;
}

std::span<const MenuBackEntries> MenuManager::BackKeyScreens() {
  // What shows over another screen comes first: the tutorials over any screen, the free cash
  // pop-ups over the screens they interrupt, the cloud over the settings, the store's offers
  // over the store.
  static const MenuBackEntries kScreens[] = {
      MenuTutorialManager::BackEntries(), MenuFreeCashManager::BackEntries(), MenuCloudManager::BackEntries(),
      MenuSettingsManager::BackEntries(), BackEntries(),                      MenuCareerManager::BackEntries(),
      MenuStoreManager::BackEntries()};
  return kScreens;
}

// Returns true once a handler has been called, even if that handler turned the press down because
// buttons were not ready. The key then does not fall through to the screen behind the panel.
bool MenuManager::CloseFirstOpenPanel() {
  for (MenuBackEntries screen : BackKeyScreens())
    for (const MenuBackEntry& e : screen)
      if (*e.open) {
        e.close();
        return true;
      }
  return false;
}

// ---------------------------------------------------------------------------------------
// Screens

MotorProperties* MenuManager::SelectedBike() const {
  return MotorManager::Instance().GetMotor(GameStateManager::selectedMotorIndex);
}

void MenuManager::SavePromTimes() {
  SaveManager::SaveStarterKitTime();
  SaveManager::SaveCashPromTime();
  SaveManager::SaveGoldPromTime();
  SaveManager::SaveBikePromTime();
}

// The button reads as play on the last screen before a ride and as next on the earlier ones.
void MenuManager::SetPlayLabel(bool play) {
  if (lblPlay) lblPlay->SetText(play ? LanguageHelper::GetPlayText() : LanguageHelper::GetNextText());
}

// The immediate form serves the career request in the physics step, where the panels must already
// stand in place; the other form slides them in and blocks buttons meanwhile. The image and name
// are those of the selected bike and stay as they were if there is none.
void MenuManager::ShowRightInfo(bool immediately) {
  for (MenuItemTweener* t : rightInfoPanels)
    if (t) {
      if (immediately)
        t->MoveInImmediately(true);
      else
        t->MoveIn(MenuGlobals::animationDelay, true, true);
    }
  if (MotorProperties* bike = SelectedBike()) {
    MenuRightInfoPanelManager& info = MenuRightInfoPanelManager::Instance();
    info.SetBikeImage(bike->thumbnailName);
    info.SetBikeName(bike->nickName);
  }
}

// Takes the menu one screen forward: Garage to GameMode, then to Career or Location, then to the
// ride. In Relax the density panel comes between Location and the ride. With no owned bike
// selected, the mode does not change.
void MenuManager::OnStartButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  SavePromTimes();
  // An unapplied paint preview is settled first: the message box opens and this press goes no
  // further.
  if (MenuGlobals::isPaintActive && MenuGlobals::isPaintPreviewActive) {
    MenuMessageManager::Instance().Show(MessageBoxType::ApplyPaint, LanguageHelper::GetMessageApplyColorText(),
                                        LanguageHelper::GetYesText(), true, true, MessageBoxImage::None);
    return;
  }
  MenuGarageManager::CloseSubPanels();
  MenuGarageManager& garage = MenuGarageManager::Instance();
  garage.ExitPaintPreview();

  MotorProperties* bike = SelectedBike();
  if (bike && bike->isOwned) {
    MenuCareerManager& career = MenuCareerManager::Instance();
    switch (MenuGlobals::menuMode) {
      case MenuMode::Garage:
        // isGarageActive stays set while the garage's panels are out, so the back button knows
        // which panels to bring in again.
        if (MenuGlobals::isGarageActive)
          AllOut(garagePanels);
        else
          Out(panelMainBottomButtonsTweener);
        // A player sent from career to the garage returns straight to career, skipping the mode
        // screen. Clearing the flag makes the next visit follow the normal path.
        if (hasComeToGarageFromCareer) {
          MenuGlobals::menuMode = MenuMode::Career;
          career.OnCareerPanelActivated();
          In(panelCareerTweener);
          hasComeToGarageFromCareer = false;
        } else {
          In(panelGameModeTweener);
          SetInside(btnPlayMover, true);
          SetActive(missionWarning, false);
          MenuGlobals::menuMode = MenuMode::GameMode;
          HandleGameModeSelection();
          SetPlayLabel(false);
          UpdateCareerMissionPowerLabel();
        }
        if (dashedBackgroundAlpha) dashedBackgroundAlpha->Show(MenuGlobals::animationDelay, true);
        ShowRightInfo(false);
        // The bike choice, its stats and the player's stats are stored on leaving the garage,
        // before any ride can start.
        SaveManager::SaveSelectedMotorIndex();
        SaveManager::SaveCurrentMotorStats();
        SaveManager::SavePlayerStats();
        SaveManager::SaveAllGameData();
        break;
      case MenuMode::GameMode:
        Out(panelGameModeTweener);
        if (GameStateManager::gameMode == GameMode::Career) {
          MenuGlobals::menuMode = MenuMode::Career;
          career.OnCareerPanelActivated();
          In(panelCareerTweener);
        } else {
          // Relax pays no evening or night bonus label, so both are hidden for it and shown again
          // for the other modes.
          const bool bonus = GameStateManager::gameMode != GameMode::Relax;
          SetActive(lblEveningCashBonus, bonus);
          SetActive(lblNightCashBonus, bonus);
          In(panelLocationTweener);
          MenuGlobals::menuMode = MenuMode::Location;
          HandleLocationSelection();
        }
        SetPlayLabel(true);
        break;
      case MenuMode::Location:
        if (GameStateManager::gameMode == GameMode::Relax) {
          const int32_t density = GameStateManager::trafficDensityForRelaxMode;
          // The stored density is a percentage and the slider runs on fractions, so 45 becomes
          // 0.45.
          if (sldTrafficDensity) sldTrafficDensity->SetValue(static_cast<float>(density) / 100.f);
          DensityPanel(*this).Open(MenuGlobals::animationDelay);
          trafficDensityPanelOpened = true;
          if (lblTrafficDensity) lblTrafficDensity->SetText(std::to_string(density) + "%");
        } else {
          StartRoutine(PrepareToStartGame());
        }
        break;
      case MenuMode::Career:
        Sdk::showBanner();
        StartRoutine(PrepareToStartGame());
        break;
    }
  }
  UpdatePlayButtonColor();
}

// Takes the menu one screen back, undoing the matching step of OnStartButtonClicked. The garage
// case has two ways out, depending on whether the player came from career.
void MenuManager::OnBackButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  MenuGarageManager& garage = MenuGarageManager::Instance();
  MenuCareerManager& career = MenuCareerManager::Instance();
  switch (MenuGlobals::menuMode) {
    case MenuMode::Garage:
      if (hasComeToGarageFromCareer) {
        // Going back to career does not keep a bike that differs from the last selectable one:
        // that one is loaded before the selection is saved below.
        if (garage.lastSelectableMotorIndex != GameStateManager::selectedMotorIndex)
          garage.CheckAndLoadMotor(garage.lastSelectableMotorIndex);
        if (MenuGlobals::isGarageActive)
          AllOut(garagePanels);
        else
          Out(panelMainBottomButtonsTweener);
        MenuGlobals::menuMode = MenuMode::Career;
        career.OnCareerPanelActivated();
        In(panelCareerTweener);
        if (dashedBackgroundAlpha) dashedBackgroundAlpha->Show(MenuGlobals::animationDelay, true);
        ShowRightInfo(false);
        SaveManager::SaveSelectedMotorIndex();
        SaveManager::SaveCurrentMotorStats();
        SaveManager::SavePlayerStats();
        SaveManager::SaveAllGameData();
        hasComeToGarageFromCareer = false;
      } else if (MenuGlobals::isGarageActive) {
        CloseGarage();
      }
      UpdatePlayButtonColor();
      break;
    case MenuMode::GameMode:
      // Brings back whichever panels the forward step sent out, the garage's or the home screen's.
      if (MenuGlobals::isGarageActive)
        AllIn(garagePanels);
      else
        In(panelMainBottomButtonsTweener);
      Out(panelGameModeTweener);
      if (dashedBackgroundAlpha) dashedBackgroundAlpha->Hide(0);
      AllOut(rightInfoPanels);
      MenuGlobals::menuMode = MenuMode::Garage;
      SetPlayLabel(false);
      garage.ExitPaintPreview();
      garage.AdjustGarageLock();
      UpdatePlayButtonColor();
      break;
    case MenuMode::Location:
      Out(panelLocationTweener);
      In(panelGameModeTweener);
      MenuGlobals::menuMode = MenuMode::GameMode;
      SetPlayLabel(false);
      UpdateCareerMissionPowerLabel();
      UpdatePlayButtonColor();
      break;
    case MenuMode::Career:
      career.OnCareerPanelDeactivated();
      Out(panelCareerTweener);
      In(panelGameModeTweener);
      MenuGlobals::menuMode = MenuMode::GameMode;
      // A mission's own location, time and direction are dropped.
      SaveManager::LoadSelections();
      // The play button is called in and the warning hidden because the career screen may have
      // left them otherwise.
      SetInside(btnPlayMover, true);
      SetActive(missionWarning, false);
      SetPlayLabel(false);
      UpdateCareerMissionPowerLabel();
      UpdatePlayButtonColor();
      break;
  }
}

// Works as a toggle: with the garage open, the same button closes it.
void MenuManager::OnMainGarageButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  if (MenuGlobals::isGarageActive) {
    CloseGarage();
    return;
  }
  Out(panelMainBottomButtonsTweener);
  OpenGarage();
}

void MenuManager::OnMainSettingsButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  // Settings close the garage first, whereas the store opens without touching it.
  if (MenuGlobals::isGarageActive) CloseGarage();
  SettingsPanel(*this).Open(MenuGlobals::animationDelay);
  MenuSettingsManager::Instance().RefreshComboTexts();
}

void MenuManager::OnSettingsCloseButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  // Settings and language are written here, when the panel is closed by its button, before it
  // slides away.
  SaveManager::SaveSettings();
  SaveManager::SaveLanguage();
  SaveManager::SaveAllGameData();
  SettingsPanel(*this).Close();
}

void MenuManager::OnMainStoreButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  // The store is initialized before its panel starts to move in.
  MenuStoreManager::Instance().Initialize();
  StorePanel(*this).Open(MenuGlobals::animationDelay);
}

void MenuManager::OnStoreCloseButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  SaveManager::SavePlayerStats();
  SaveManager::SaveAllGameData();
  StorePanel(*this).Close();
}

void MenuManager::OnTrafficDensitySliderValueChanged() {
  // Until the density panel has been opened once, changes are ignored, so filling the slider for
  // that first opening cannot overwrite the stored density.
  if (!trafficDensityPanelOpened || !sldTrafficDensity) return;
  // The fraction is cut, not rounded: a slider at 0.456 is stored as 45.
  GameStateManager::trafficDensityForRelaxMode = static_cast<int32_t>(sldTrafficDensity->value() * 100);
  if (lblTrafficDensity) lblTrafficDensity->SetText(std::to_string(GameStateManager::trafficDensityForRelaxMode) + "%");
}

void MenuManager::OnTrafficDensityPlayClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  // The panel is not slid out, since the ride is about to start. Clearing its two flags lets the
  // level 1 backdrop fade and keeps the back key from calling the close handler.
  MenuGlobals::isModalBackgroundLevel1Active = false;
  MenuGlobals::isTrafficDensityActive = false;
  SaveManager::SaveSettings();
  SaveManager::SaveAllGameData();
  StartRoutine(PrepareToStartGame());
}

void MenuManager::OnTrafficDensityCloseClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  DensityPanel(*this).Close();
}

// The last step before a ride, reached from career, from a location or from the density panel. It
// settles the bike, covers the menu and then starts the game.
engine::Routine MenuManager::PrepareToStartGame() {
  // Play is off for a bike not owned; even so a ride never takes one.
  if (MotorProperties* bike = SelectedBike(); !bike || !bike->isOwned)
    GameStateManager::selectedMotorIndex =
        MenuGarageManager::LastOwnedAtOrBelow(MenuGarageManager::Instance().lastSelectableMotorIndex);
  MenuGlobals::BlockButtons();
  // Setting the flag starts the fade, which UpdateBackdrops then carries out frame by frame; entry
  // 2 of the backdrops is the level 3 one made black below.
  MenuGlobals::isModalBackgroundLevel3Active = true;
  if (modalBackgrounds[2]) modalBackgrounds[2]->color = engine::Color(0, 0, 0, 1);
  SetActive(lblPleaseWait, true);
  // The short wait gives the label and the darkening backdrop time to be drawn before StartGame is
  // called.
  co_await engine::WaitSeconds(0.1f);
  Utility::StartGame();
}

}  // namespace ls
