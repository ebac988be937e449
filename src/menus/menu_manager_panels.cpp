// MenuManager's smaller screens: the start screen, share screen, profile, social and exit
// panels, cross-promotion links, the menu-entry advert, the avatar strip, the language
// refresh and the game-services hook-up.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "audio/audio_manager.h"
#include "bike/motor_manager.h"
#include "career/mission_manager.h"
#include "core/utility.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "localization/language_helper.h"
#include "menus/menu_garage_manager.h"
#include "menus/menu_item_mover.h"
#include "menus/menu_item_tweener.h"
#include "menus/menu_manager.h"
#include "menus/menu_message_manager.h"
#include "menus/menu_panel.h"
#include "menus/menu_services.h"
#include "menus/menu_tutorial_manager.h"
#include "persistence/save_manager.h"
#include "world/camera_shaker.h"

namespace ls {

namespace {

void Click() { AudioManager::Instance().PlayButtonClick(); }
void SetActive(engine::GameObject* o, bool active) {
  if (o) o->SetActive(active);
}
// Deducing the array length lets the three-panel groups and the five garage panels share one body.
// Slots left null are skipped, so a partly wired group still moves.
template <size_t N>
void AllIn(const std::array<MenuItemTweener*, N>& panels, float delay) {
  for (MenuItemTweener* t : panels)
    if (t) t->MoveIn(delay, true, true);
}
template <size_t N>
void AllOut(const std::array<MenuItemTweener*, N>& panels) {
  for (MenuItemTweener* t : panels)
    if (t) t->MoveOut(0, true);
}
void SetText(ui::Label* label, const std::string& text) {
  if (label) label->SetText(text);
}
std::string IntText(int32_t v) { return Utility::IntToStr(v); }
// The buffer also holds the extremes: a negative float of 39 digits, the point, two decimals, the
// longest unit passed here (" KMH", four characters) and the terminator come to exactly 48 bytes.
// A longer unit would be cut by snprintf, not overrun the buffer.
std::string TwoDecimals(float v, const char* unit) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f%s", static_cast<double>(v), unit);
  return buf;
}
// Gives the share of the next level's cost already earned, used by both the avatar strip and the
// profile bars. The casts keep the quotient fractional: 150 of 600 gives 0.25, where an integer
// division would give 0.
float LevelProgress() {
  return static_cast<float>(PlayerStats::experience) /
         static_cast<float>(Utility::CalculateExpToNextLevel(PlayerStats::level + 1));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Start screen

void MenuManager::OnTouchToStartButtonClicked() {
  // isOnStartingScreen stays true for half a second after an accepted tap, until LeaveStartScreen
  // clears it, so this test alone does not stop a second tap.
  if (!MenuGlobals::IsButtonsReady() || !MenuGlobals::isOnStartingScreen) return;
  // The button is switched off further down during the first tap, which makes this the test that
  // rejects a repeat within that half second. Without it the slides and the routine would start
  // twice.
  if (btnTouchToStart && !btnTouchToStart->activeSelf()) return;
  AllOut(startScreenPanels);
  AllIn(topBarPanels, MenuGlobals::animationDelay);
  if (panelMainBottomButtonsTweener) panelMainBottomButtonsTweener->MoveIn(MenuGlobals::animationDelay, true, true);
  if (cameraTweener) cameraTweener->MoveToNormal(0, true);
  if (btnPlayMover) btnPlayMover->isInside = true;
  SetActive(btnTouchToStart, false);
  // The routine suspends at its wait, so the offer below is chosen while isOnStartingScreen is
  // still true.
  StartRoutine(LeaveStartScreen());

  // Pairs a tutorial with the test that makes it due. The tests are captureless lambdas, which
  // convert to plain function pointers, so the table can be static while each test still reads the
  // current player figures whenever it is called.
  struct Offer {
    MenuTutorial tutorial;
    bool (*condition)();
  };
  // The order is the priority, since the loop below stops at the first test that holds. With 40
  // plays, the starter kit already shown and the cash offer available but not yet shown, CashProm
  // starts even if Profile and Cloud are due too; those wait for another pass through the start
  // screen.
  static const Offer kOffers[] = {
      {MenuTutorial::StarterKit,
       [] {
         // Strictly more than 4, so the fifth recorded play is the first that qualifies.
         return !PlayerStats::everShownTutorialStarterKit && Globals::starterKitAvailable &&
                PlayerStats::lifetimePlayCount > 4;
       }},
      {MenuTutorial::CashProm,
       [] {
         return !PlayerStats::everShownTutorialCashProm && Globals::cashPromAvailable &&
                PlayerStats::lifetimePlayCount > 35;
       }},
      {MenuTutorial::GoldProm,
       [] {
         // The flags are tested first, so the mission manager is only asked while the offer is
         // still open.
         if (PlayerStats::everShownTutorialGoldProm || !Globals::goldPromAvailable) return false;
         MissionManager& missions = MissionManager::Instance();
         // Both sizes are checked before indexing [1][1], so an empty or short mission list means
         // "not due" instead of an out-of-range access.
         return missions.missionList.size() > 1 && missions.missionList[1].size() > 1 &&
                missions.missionList[1][1].IsCompleted();
       }},
      {MenuTutorial::BikeProm,
       [] {
         // Counts lifetimePlayCountAboveNomadTourer, not the overall play count the other offers
         // use, so a player with many plays in total may still not qualify.
         return !PlayerStats::everShownTutorialBikeProm && Globals::bikePromAvailable &&
                PlayerStats::lifetimePlayCountAboveNomadTourer > 35;
       }},
      {MenuTutorial::Profile,
       [] {
         // Opening the profile panel once also retires this tutorial, because
         // OnProfileButtonClicked sets and saves everOpenedProfileMenu.
         return !PlayerStats::everOpenedProfileMenu && !PlayerStats::everShownTutorialProfile &&
                PlayerStats::lifetimePlayCount > 4;
       }},
      {MenuTutorial::Cloud,
       [] {
         return !PlayerStats::everSavedToCloud && !PlayerStats::everShownTutorialCloud &&
                PlayerStats::lifetimePlayCount > 12;
       }},
  };
  for (const Offer& offer : kOffers)
    if (offer.condition()) {
      MenuTutorialManager::Instance().StartTutorialRoutine(offer.tutorial);
      // At most one tutorial starts per tap.
      break;
    }
}

// Finishes leaving the start screen half a second after the tap, while the panels are already
// sliding. Code that reads isOnStartingScreen therefore still sees the start screen during that
// time.
engine::Routine MenuManager::LeaveStartScreen() {
  co_await engine::WaitSeconds(0.5f);
  if (lblTouchToStart) lblTouchToStart->gameObject().SetActive(false);
  MenuGlobals::isOnStartingScreen = false;
}

// ---------------------------------------------------------------------------------------
// Share screen

void MenuManager::OnShareScreenButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  GarageToShareScreen();
}

void MenuManager::OnShareScreenCloseButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  ShareScreenToGarage();
}

// Swaps the garage for the share screen, which borrows the start screen's panels. The outgoing
// panels leave at once and the incoming ones wait animationDelay, so the two sets do not start
// together. ShareScreenToGarage is the way back.
void MenuManager::GarageToShareScreen() {
  MenuGarageManager& garage = MenuGarageManager::Instance();
  // When the selected bike is not the last selectable one, that one is requested first, ahead of
  // the lock adjustment and the saves at the end, which deal with the current bike.
  if (garage.lastSelectableMotorIndex != GameStateManager::selectedMotorIndex)
    garage.CheckAndLoadMotor(garage.lastSelectableMotorIndex);
  // startScreenPanels are about to slide in again for sharing, so the tap-to-start button and its
  // label are hidden explicitly; they have no use here.
  SetActive(btnTouchToStart, false);
  if (lblTouchToStart) lblTouchToStart->gameObject().SetActive(false);
  SetActive(shareScreenButtons, true);
  AllOut(garagePanels);
  AllOut(topBarPanels);
  if (btnPlayMover) btnPlayMover->isInside = false;
  if (cameraTweener) cameraTweener->MoveToFar(0, true);
  AllIn(startScreenPanels, MenuGlobals::animationDelay);
  MenuGlobals::isGarageActive = false;
  MenuGlobals::isShareScreenActive = true;
  // The garage's sub-screens are closed by flag along with it, so none of them still counts as
  // open while the share screen is up. ShareScreenToGarage clears them again and then decides
  // whether to open the upgrades.
  MenuGlobals::isUpgradeActive = MenuGlobals::isPaintActive = MenuGlobals::isGlovesActive =
      MenuGlobals::isDecalsActive = false;
  garage.ExitPaintPreview();
  garage.AdjustGarageLock();
  SaveManager::SavePlayerStats();
  SaveManager::SaveCurrentMotorStats();
}

void MenuManager::ShareScreenToGarage() {
  if (cameraTweener) cameraTweener->MoveToClose(0, true);
  AllOut(startScreenPanels);
  AllIn(garagePanels, MenuGlobals::animationDelay);
  AllIn(topBarPanels, MenuGlobals::animationDelay);
  if (btnPlayMover) btnPlayMover->isInside = true;
  MenuGlobals::isGarageActive = true;
  MenuGlobals::isShareScreenActive = false;
  MenuGlobals::isUpgradeActive = MenuGlobals::isPaintActive = MenuGlobals::isGlovesActive =
      MenuGlobals::isDecalsActive = false;
  MenuGarageManager& garage = MenuGarageManager::Instance();
  garage.ExitPaintPreview();
  garage.AdjustGarageLock();
  // The bike is looked up again by index and may be null, which the test below covers.
  MotorProperties* bike = MotorManager::Instance().GetMotor(GameStateManager::selectedMotorIndex);
  // The upgrade screen reopens only for an owned bike with something left to upgrade. Power at 3
  // of 5 with handling and braking at their maximum is enough; with all three at their maximum,
  // the garage stays on its plain view.
  if (bike && bike->isOwned &&
      (bike->powerUpgradeCur < bike->powerUpgradeMax || bike->handlingUpgradeCur < bike->handlingUpgradeMax ||
       bike->brakingUpgradeCur < bike->brakingUpgradeMax))
    StartRoutine(OpenUpgradeAfterDelay());
}

// ---------------------------------------------------------------------------------------
// Profile

float MenuManager::CalculateAverageSpeedKmh() {
  // Short totals are cut off because a few seconds of play would give a meaningless average; this
  // also keeps zero out of the division below.
  if (PlayerStats::lifetimePlayTime <= 10) return 0;
  // Distance is in kilometres and time in seconds, so the 1000 turns the quotient into metres per
  // second before the factor makes it km/h. With a factor of 3.6, 12 km in 600 s gives 3.6 * 1000
  // * 12 / 600 = 72.
  return GameStateManager::msToKmhFactor * 1000 * PlayerStats::lifetimeDistanceTraveled /
         static_cast<float>(PlayerStats::lifetimePlayTime);
}

// Takes the average in km/h whatever unit the player has chosen for display, so the grade does not
// change with that setting. The returned view points at string literals and stays valid.
std::string_view MenuManager::GradeFor(int32_t playCount, float a) {
  if (playCount < 3) return "-";
  struct Band {
    float above;
    std::string_view grade;
  };
  // Must stay sorted from high to low, because the first band exceeded wins. The bounds are
  // exclusive: 200.5 earns "B+", but exactly 200 falls through to "B", and exactly 60 falls past
  // the last band to "F".
  static constexpr Band kBands[] = {{260, "A+"}, {240, "A"},  {220, "A-"}, {200, "B+"}, {180, "B"},
                                    {160, "B-"}, {140, "C+"}, {125, "C"},  {110, "C-"}, {90, "D+"},
                                    {75, "D"},   {60, "D-"}};
  for (const Band& band : kBands)
    if (a > band.above) return band.grade;
  return "F";
}

// Figures stay in kilometres and are converted only for display. Any unit setting other than Kmh
// is shown in miles.
std::string MenuManager::FormatDistance(float km) {
  return Globals::speedUnit == SpeedUnit::Kmh ? TwoDecimals(km, " KM") : TwoDecimals(Utility::KmToMiles(km), " MI.");
}

std::string MenuManager::FormatSpeed(float kmh) {
  return Globals::speedUnit == SpeedUnit::Kmh ? TwoDecimals(kmh, " KMH") : TwoDecimals(Utility::KmhToMph(kmh), " MPH");
}

void MenuManager::OnProfileButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  PlayerStats::everOpenedProfileMenu = true;
  // Saved at once, so the profile tutorial stays retired even if the game is closed from here.
  SaveManager::SavePlayerActions();
  // A guest has no name to show, so the name label is hidden and the header sits 10 units lower
  // than it does with a name.
  if (MenuGameServices::isAvatarGuest) {
    if (lblProfileName) lblProfileName->gameObject().SetActive(false);
    if (profileHeader) profileHeader->localPosition = {0, 170, 0};
  } else {
    if (lblProfileName) {
      lblProfileName->gameObject().SetActive(true);
      lblProfileName->SetText("- " + MenuGameServices::avatarName + " -");
    }
    if (profileHeader) profileHeader->localPosition = {0, 180, 0};
  }
  // Computed once, so the grade and the speed shown come from the same value.
  const float average = CalculateAverageSpeedKmh();
  SetText(lblProfileGradeValue, std::string(GradeFor(PlayerStats::lifetimePlayCount, average)));
  SetText(lblProfilePlayCountValue, IntText(PlayerStats::lifetimePlayCount));
  // Play time is rescaled by 3.6 over the speed factor so that it agrees with the distance and
  // average shown beside it. Were the factor 7.2, 600 s would show as 300 s; 12 km would average
  // 144 km/h, and 12 km at 144 km/h is indeed 300 s.
  SetText(lblProfilePlayTimeValue,
          Utility::SecondsToStr(static_cast<int32_t>(static_cast<float>(PlayerStats::lifetimePlayTime) * 3.6f *
                                                     GameStateManager::oneOverMsToKmhFactor)));
  SetText(lblProfileOpposingLaneValue, Utility::SecondsToStr(static_cast<int32_t>(PlayerStats::lifetimeOpposingLaneTimer)));
  SetText(lblProfileWheelieValue, Utility::SecondsToStr(static_cast<int32_t>(PlayerStats::lifetimeWheelieTimer)));
  SetText(lblProfileTotalDistanceValue, FormatDistance(PlayerStats::lifetimeDistanceTraveled));
  SetText(lblProfileMaxSpeedValue, FormatSpeed(PlayerStats::lifetimeMaxSpeed));
  SetText(lblProfileAverageSpeedValue, FormatSpeed(average));
  SetText(lblProfileTotalOvertakesValue, IntText(PlayerStats::lifetimeOvertakes));
  SetText(lblProfileTotalCrashesValue, IntText(PlayerStats::lifetimeCrashes));
  SetText(lblProfileTotalContinueValue, IntText(PlayerStats::lifetimeContinued));
  SetText(lblProfileCashCollectedValue, IntText(PlayerStats::lifetimeCash));
  SetText(lblProfileGoldCollectedValue, IntText(PlayerStats::lifetimeGold));
  SetText(lblProfileLevelValue, std::to_string(PlayerStats::level));
  for (ui::ProgressBar* bar : {sldProfileLevelRight, sldProfileLevelLeft})
    if (bar) bar->SetValue(LevelProgress());
  // Opened last, once every figure is filled in, so the panel does not slide in with old values.
  // OnProfileCloseClicked builds the same panel description, and the two must keep naming the same
  // tweener, flag and number.
  MenuPanel{panelProfileTweener, &MenuGlobals::isProfileActive, 1}.Open(MenuGlobals::animationDelay);
}

void MenuManager::OnProfileCloseClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  MenuPanel{panelProfileTweener, &MenuGlobals::isProfileActive, 1}.Close();
}

// ---------------------------------------------------------------------------------------
// Social panel and game services

void MenuManager::SetSignInShown(bool signInShown) {
  // The two buttons are always set to opposite states, so the player is offered either sign-in or
  // sign-out, not both.
  SetActive(btnGooglePlaySignIn, signInShown);
  SetActive(btnGooglePlaySignOut, !signInShown);
}

void MenuManager::OnMainSocialButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  if (MenuGlobals::isGarageActive) CloseGarage();
  // Read afresh on each opening, since the sign-in state can change between visits.
  SetSignInShown(!MenuGameServices::IsGameServiceAvailable());
  MenuPanel{panelSocialTweener, &MenuGlobals::isSocialActive, 1}.Open(MenuGlobals::animationDelay);
}

void MenuManager::OnSocialCloseButtonClicked() {
  MenuPanel{panelSocialTweener, &MenuGlobals::isSocialActive, 1}.Close();
}

void MenuManager::OnGooglePlayLeaderboardsClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  MenuGameServices::ShowLeaderboards(true);
}

void MenuManager::OnGooglePlayAchievementsClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  MenuGameServices::ShowAchievements();
}

void MenuManager::OnGooglePlaySignInClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  // Marks the attempt as the player's own. OnGPGSAuthFail reads this to show the full error box,
  // where a failure from an automatic attempt stays mostly silent.
  MenuGlobals::showGooglePlayServicesPopup = true;
  MenuGlobals::BlockButtons();
  // The wish is stored before the attempt starts, because the failure handler clears it; set
  // afterwards, it could overwrite the result of an attempt that fails at once.
  PlayerStats::tryToConnectGPGSAtStart = true;
  SaveManager::SavePlayerActions();
  MenuGameServices::AuthenticateGooglePlay();
}

void MenuManager::OnGooglePlaySignOutClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  MenuGlobals::showGooglePlayServicesPopup = false;
  MenuGlobals::BlockButtons();
  // Withdraws the stored wish, so HookUpGameServices does not sign the player in again the next
  // time it runs.
  PlayerStats::tryToConnectGPGSAtStart = false;
  SaveManager::SavePlayerActions();
  MenuGameServices::SignOutGooglePlay();
  SetSignInShown(true);
}

void MenuManager::OnGooglePlayGameServicesInspectClicked() { engine::Device::OpenLink(gameServicesAppLink); }

void MenuManager::HookUpGameServices() {
  // Earlier subscriptions are dropped first, so hooking up again does not leave handlers that run
  // twice or point to a previous manager. It also removes subscriptions made by others, so theirs
  // must come after this call.
  MenuGameServices::ClearAllEvents();
  authSuccessSub_ = MenuGameServices::gpgsAuthSuccess.Subscribe([this] { OnGPGSAuthSuccess(); });
  authFailSub_ = MenuGameServices::gpgsAuthFail.Subscribe([this](std::string_view reason) { OnGPGSAuthFail(reason); });
  avatarSub_ = MenuGameServices::avatarInfoChanged.Subscribe([this] { OnAvatarInfoChanged(); });
  // Goes through Instance() instead of capturing this, so the hook reaches whichever manager is
  // current when the message box button is pressed.
  MessageBoxHooks::onGooglePlayGameServicesInspectClicked = [] {
    MenuManager::Instance().OnGooglePlayGameServicesInspectClicked();
  };
  const bool available = MenuGameServices::IsGameServiceAvailable();
  SetSignInShown(!available);
  // With no service attached a sign-in can only fail, and its failure would drop the
  // player's wish to be signed in for when one exists.
  if (!MenuGameServices::serviceAttached) return;
  if (!available && PlayerStats::tryToConnectGPGSAtStart) {
    // Only a player with no recorded play gets the regular sign-in at start; everyone else gets
    // the silent one, so returning players are not interrupted.
    if (PlayerStats::lifetimePlayCount <= 0)
      MenuGameServices::AuthenticateGooglePlay();
    else
      MenuGameServices::AuthenticateGooglePlaySilently();
  }
}

void MenuManager::OnGPGSAuthSuccess() {
  Log("Game services: signed in");
  PlayerStats::tryToConnectGPGSAtStart = true;
  SaveManager::SavePlayerActions();
  SetSignInShown(false);
  // Cleared so that a later automatic failure is not taken for one the player asked for.
  MenuGlobals::showGooglePlayServicesPopup = false;
}

void MenuManager::OnGPGSAuthFail(std::string_view reason) {
  // Failing once ends the automatic attempts: the stored wish stays off until a sign-in succeeds
  // or the player presses the sign-in button.
  PlayerStats::tryToConnectGPGSAtStart = false;
  SaveManager::SavePlayerActions();
  SetSignInShown(true);
  Log("Game services: sign-in failed... Reason: " + std::string(reason));
  // The player asked for this sign-in, so any reason is reported, with a button that leads to the
  // inspect link. The early return keeps the short message below from appearing on top of it.
  if (MenuGlobals::showGooglePlayServicesPopup) {
    MenuMessageManager::Instance().Show(MessageBoxType::GPGS, LanguageHelper::GetMessage_GGS_ErrorText(),
                                        LanguageHelper::GetInspectText(), true, true, MessageBoxImage::None);
    MenuGlobals::showGooglePlayServicesPopup = false;
    return;
  }
  // For automatic attempts only a cancelled sign-in is mentioned. The reason is lowered and
  // trimmed before the search, so " Canceled\n" becomes "canceled" and matches "cancel"; any other
  // reason goes to the log alone.
  std::string lowered(reason);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const size_t first = lowered.find_first_not_of(" \t\r\n");
  const size_t last = lowered.find_last_not_of(" \t\r\n");
  // A reason of nothing but whitespace has no first character to cut from and becomes an empty
  // string, which matches nothing.
  const std::string trimmed = first == std::string::npos ? std::string() : lowered.substr(first, last - first + 1);
  if (trimmed.find("cancel") != std::string::npos)
    MenuMessageManager::Instance().Show(MessageBoxType::Info, LanguageHelper::GetMessage_GGS_Error_ShortText(),
                                        LanguageHelper::GetOkText(), true, false, MessageBoxImage::None);
}

void MenuManager::OnAvatarInfoChanged() { UpdateLevelUI(); }

void MenuManager::OnApplicationPause(bool paused) {
  // Only the return to the game matters here: the account may have changed while the player was
  // elsewhere, so the buttons are brought in line with the service again.
  if (paused) return;
  if (MenuGameServices::IsGameServiceAvailable()) {
    // Signed in but still shown as a guest means the avatar has not arrived yet, so it is
    // requested again.
    if (MenuGameServices::isAvatarGuest) MenuGameServices::FetchAvatarInfoForAndroid();
    SetSignInShown(false);
  } else {
    MenuGameServices::SignOutGooglePlay();
    SetSignInShown(true);
  }
}

// ---------------------------------------------------------------------------------------
// Avatar strip and language

void MenuManager::UpdateLevelUI() {
  if (lblAvatarLevel) lblAvatarLevel->SetText(std::to_string(PlayerStats::level));
  if (sldAvatarLevel) sldAvatarLevel->SetValue(LevelProgress());
  if (imgAvatar) {
    // The player's own picture comes first, then the guest picture; either may be missing.
    imgAvatar->texture = MenuGameServices::avatarTexture ? MenuGameServices::avatarTexture : guestTexture;
    // Without any picture the strip's own guest icon shows through.
    imgAvatar->alpha = imgAvatar->texture ? 1.f : 0.f;
  }
  if (lblAvatarName) lblAvatarName->SetText(MenuGameServices::avatarName);
}

void MenuManager::OnChangeLanguage() {
  SetPlayLabel(false);
  // A guest's name is a translated word and has to be fetched again in the new language; a
  // signed-in player's own name is left alone.
  if (MenuGameServices::isAvatarGuest) {
    MenuGameServices::avatarName = LanguageHelper::GetGuestText();
    if (lblAvatarName) lblAvatarName->SetText(MenuGameServices::avatarName);
  }
  SetSocialLabel();
}

// ---------------------------------------------------------------------------------------
// Buttons that need a service of the device

void MenuManager::SetSocialLabel() {
  // Named after the service only where there is one; the button is hidden otherwise.
  if (lblSocial) lblSocial->SetText(MenuGameServices::serviceAttached ? LanguageHelper::GetGooglePlayText() : "");
}

// Each button follows the one service it depends on: social needs game services, privacy and more
// games need the ad service, and the two download links need an app store.
void MenuManager::ShowOnlyButtonsTheDeviceServes() {
  SetActive(btnSocial, MenuGameServices::serviceAttached);
  SetActive(btnPrivacy, MenuDevice::hasAdService);
  SetActive(btnMoreGames, MenuDevice::hasAdService);
  for (engine::GameObject* link : {btnDownloadKestrun, btnDownloadMorvalo}) SetActive(link, MenuDevice::hasAppStore);
}

// ---------------------------------------------------------------------------------------
// More games, privacy, exit, cross-promotion, advert

void MenuManager::OnMainMoreGamesButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  MenuGlobals::BlockButtons();
  MenuAds::ShowMoreGame();
}

void MenuManager::OnMainPrivacyButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  MenuAds::ShowPrivacy();
}

void MenuManager::showPrivacy() {
  Click();
  MenuAds::ShowPrivacy();
}

// Quits without saving here; OpenExitPanel has already called SavePromTimes by the time its
// routine has run through.
void MenuManager::OnExitPanelYesClicked() { engine::Device::Quit(); }

void MenuManager::OnExitPanelNoClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  // The backdrop and panel flags are cleared before the slides start, so the panel counts as
  // closed while it is still moving out. OpenExitPanel sets the same two flags.
  MenuGlobals::isModalBackgroundLevel1Active = false;
  MenuGlobals::isExitPanelActive = false;
  if (panelExitTopTweener) panelExitTopTweener->MoveOut(0, true);
  if (panelExitBottomTweener) panelExitBottomTweener->MoveOut(0, true);
}

// Brings in the top half, then the bottom half 0.3 s later. The click gate is asked only once,
// before anything changes, so a closed gate leaves the menu as it was.
engine::Routine MenuManager::OpenExitPanel() {
  if (!MenuGlobals::IsButtonsReady()) co_return;
  MenuGlobals::isModalBackgroundLevel1Active = true;
  // Set before the wait, so the panel already counts as open while only its top half is on the way
  // in.
  MenuGlobals::isExitPanelActive = true;
  if (panelExitTopTweener) panelExitTopTweener->MoveIn(0, true, false);
  co_await engine::WaitSeconds(0.3f);
  // Blocks clicks as the bottom half starts to move.
  MenuGlobals::BlockButtons();
  if (panelExitBottomTweener) panelExitBottomTweener->MoveIn(0, true, false);
  SavePromTimes();
}

void MenuManager::OnDownloadKestrun() { engine::Device::OpenLink(Globals::googlePlayLinkKestrun); }
void MenuManager::OnDownloadMorvalo() { engine::Device::OpenLink(Globals::googlePlayLinkMorvalo); }

// Shows the advert 2 s after the routine starts (0.3 s plus 1.7 s) and asks for the next
// interstitial to be cached 4 s later, which keeps that loading apart from the advert's opening.
engine::Routine MenuManager::ShowMenuAdvert() {
  co_await engine::WaitSeconds(0.3f);
  co_await engine::WaitSeconds(1.7f);
  MenuAds::ShowPopupAd(MenuAdKind::MenuAd);
  co_await engine::WaitSeconds(4);
  MenuAds::CacheNetwork1Interstitial();
}

}  // namespace ls
