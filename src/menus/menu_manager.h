#pragma once
// The menu scene's controller: which of the four screens is current, the garage and the
// overlay panels with their three modal backdrops, the choices of mode, direction, location
// and time of day with their locks and purchases, the back key, the requests a ride leaves
// behind, and the start screen, profile, social, exit and share panels.
//
// Every click handler first asks the click gate (MenuGlobals::IsButtonsReady) and ignores
// the click while it is closed. Widgets are authored by the menu layout and wired into the
// public pointers below; a missing widget only skips what it would show.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/records.h"
#include "engine/core/single_component.h"
#include "engine/render/color.h"
#include "engine/render/texture.h"
#include "menus/menu_panel.h"

namespace ls {

namespace ui {
class Button;
class Label;
class ProgressBar;
class Slider;
class Sprite;
class UiTexture;
class Widget;
}  // namespace ui
class CameraTweener;
class MenuItemAlpha;
class MenuItemMover;
class MenuItemTweener;
class MotorProperties;

// One selectable option: its button and label.
struct MenuOption {
  ui::Button* btn = nullptr;
  ui::Label* lbl = nullptr;
};

// The glow and selection marker of an option group.
struct MenuMarkers {
  engine::Transform* glow = nullptr;
  engine::Transform* selection = nullptr;
};

// A lock over a direction or a time of day: the buy group (cash price) or the unlock group
// (level requirement, key plus cash).
struct MenuLockPanel {
  engine::GameObject* panel = nullptr;
  engine::GameObject* buyGroup = nullptr;
  engine::GameObject* unlockGroup = nullptr;
  ui::Label* lblPrice = nullptr;
  ui::Label* lblRequirement = nullptr;
};

class MenuManager : public engine::SingleComponent<MenuManager> {
 public:
  // --- own state
  bool firstUpdate = true;
  bool forceOpenGarageAvailable = false;
  bool hasComeToGarageFromCareer = false;
  bool trafficDensityPanelOpened = false;
  bool oldBtnPlayIsEnabled = true;
  bool oldIsCameraRotatorActive = true;
  int32_t btnPlayWidth = 256;
  engine::Color selectionColor{1, 0.247f, 0, 1};
  engine::Color unselectedColor = engine::Color::White();
  engine::Color disabledBorderColor{0.5f, 0.5f, 0.5f, 1};
  engine::Color playButtonGreenColorDefault{0.22f, 0.70f, 0.30f, 1};
  engine::Color playButtonGreenColorPressed{0.15f, 0.52f, 0.22f, 1};
  engine::Color playButtonOrangeColorDefault{1, 0.55f, 0.1f, 1};
  engine::Color playButtonOrangeColorPressed{0.78f, 0.40f, 0.05f, 1};
  engine::Color playButtonRedColorDefault{0.88f, 0.18f, 0.14f, 1};
  engine::Color playButtonRedColorPressed{0.66f, 0.12f, 0.10f, 1};
  float touchToStartLabelTimer = 0;
  // Fades the backdrops run at, per second of menu time, and their top alpha.
  static constexpr float kBackdropFadePerSecond = 2;
  static constexpr float kBackdropMaxAlpha = 0.95f;

  // --- screens and panels (sliding)
  MenuItemTweener* panelGameModeTweener = nullptr;
  MenuItemTweener* panelLocationTweener = nullptr;
  MenuItemTweener* panelCareerTweener = nullptr;
  MenuItemTweener* panelSettingsTweener = nullptr;
  MenuItemTweener* panelStoreTweener = nullptr;
  MenuItemTweener* panelTrafficDensityTweener = nullptr;
  MenuItemTweener* panelProfileTweener = nullptr;
  MenuItemTweener* panelSocialTweener = nullptr;
  MenuItemTweener* panelExitTopTweener = nullptr;
  MenuItemTweener* panelExitBottomTweener = nullptr;
  MenuItemTweener* panelMainBottomButtonsTweener = nullptr;
  std::array<MenuItemTweener*, 3> startScreenPanels{};  // left, bottom, right
  std::array<MenuItemTweener*, 3> topBarPanels{};
  // Right panel, both arrows, top buttons, thumbnails.
  std::array<MenuItemTweener*, 5> garagePanels{};
  std::array<MenuItemTweener*, 3> rightInfoPanels{};
  // Self-driven slides.
  MenuItemMover* btnBackMover = nullptr;
  MenuItemMover* panelAvatarMover = nullptr;
  MenuItemMover* btnPlayMover = nullptr;
  MenuItemMover* panelDifficultyMover = nullptr;
  MenuItemMover* panelHighScoreMover = nullptr;
  MenuItemMover* panelTimeOfDayMover = nullptr;
  MenuItemAlpha* dashedBackgroundAlpha = nullptr;

  // --- options (indexed by the enumeration values)
  std::array<MenuOption, 4> gameModeOptions{};
  std::array<MenuOption, 2> difficultyOptions{};
  std::array<MenuOption, 4> locationOptions{};
  std::array<MenuOption, 3> timeOfDayOptions{};
  MenuMarkers gameModeMarkers, difficultyMarkers, locationMarkers, timeOfDayMarkers;
  MenuLockPanel panelOneWayLock, panelTwoWayLock, panelNoonLock, panelEveningLock, panelNightLock;
  ui::Label* lblHighScore = nullptr;
  engine::GameObject* lblEveningCashBonus = nullptr;
  engine::GameObject* lblNightCashBonus = nullptr;

  // --- bars, play button, labels
  std::array<ui::Sprite*, 3> modalBackgrounds{};
  ui::Slider* sldTrafficDensity = nullptr;
  ui::Label* lblTrafficDensity = nullptr;
  ui::Label* lblCash = nullptr;
  ui::Label* lblGold = nullptr;
  ui::Label* lblKeys = nullptr;
  ui::Button* btnPlay = nullptr;
  ui::Label* lblPlay = nullptr;
  ui::Sprite* imgInfoBackgroundBorder = nullptr;
  ui::Label* lblCareerMissionPower = nullptr;
  engine::GameObject* missionWarning = nullptr;
  engine::GameObject* lblPleaseWait = nullptr;
  ui::Label* lblSocial = nullptr;
  engine::GameObject* otherPlatformSocialIcon = nullptr;
  // Bottom bar: the left group, the garage's right panel and the five button backgrounds
  // (settings, garage, more games, social, privacy).
  ui::Widget* bottomLeftGroup = nullptr;
  ui::Widget* garageRightPanel = nullptr;
  std::array<ui::Sprite*, 5> bottomButtonBackgrounds{};
  engine::Component* cameraRotator = nullptr;  // the orbit-camera control
  CameraTweener* cameraTweener = nullptr;

  // --- start screen, share screen, profile, social, exit, avatar
  engine::GameObject* btnTouchToStart = nullptr;
  ui::Label* lblTouchToStart = nullptr;
  engine::GameObject* shareScreenButtons = nullptr;
  ui::Label* lblProfilePlayCountValue = nullptr;
  ui::Label* lblProfilePlayTimeValue = nullptr;
  ui::Label* lblProfileTotalDistanceValue = nullptr;
  ui::Label* lblProfileMaxSpeedValue = nullptr;
  ui::Label* lblProfileAverageSpeedValue = nullptr;
  ui::Label* lblProfileTotalOvertakesValue = nullptr;
  ui::Label* lblProfileOpposingLaneValue = nullptr;
  ui::Label* lblProfileWheelieValue = nullptr;
  ui::Label* lblProfileTotalCrashesValue = nullptr;
  ui::Label* lblProfileTotalContinueValue = nullptr;
  ui::Label* lblProfileCashCollectedValue = nullptr;
  ui::Label* lblProfileGoldCollectedValue = nullptr;
  ui::Label* lblProfileGradeValue = nullptr;
  ui::Label* lblProfileLevelValue = nullptr;
  ui::Label* lblProfileName = nullptr;
  engine::Transform* profileHeader = nullptr;
  ui::ProgressBar* sldProfileLevelRight = nullptr;
  ui::ProgressBar* sldProfileLevelLeft = nullptr;
  ui::UiTexture* imgAvatar = nullptr;
  ui::Label* lblAvatarName = nullptr;
  ui::Label* lblAvatarLevel = nullptr;
  ui::ProgressBar* sldAvatarLevel = nullptr;
  engine::TextureId guestTexture;
  // Buttons that need a service of the device (MenuDevice, TPGameServicesManager): hidden
  // without it.
  engine::GameObject* btnSocial = nullptr;
  engine::GameObject* btnPrivacy = nullptr;
  engine::GameObject* btnMoreGames = nullptr;
  engine::GameObject* btnDownloadKestrun = nullptr;
  engine::GameObject* btnDownloadMorvalo = nullptr;
  engine::GameObject* btnGooglePlaySignIn = nullptr;
  engine::GameObject* btnGooglePlaySignOut = nullptr;
  // The platform's game-services app in the store.
  std::string gameServicesAppLink = "https://play.google.com/store/apps/details?id=com.google.android.play.games";

  // --- engine calls
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  // --- main flow handlers
  void OnStartButtonClicked();
  void OnBackButtonClicked();
  void OnMainGarageButtonClicked();
  void OnMainSettingsButtonClicked();
  void OnSettingsCloseButtonClicked();
  void OnMainStoreButtonClicked();
  void OnStoreCloseButtonClicked();
  void OnGameModeCareerClicked();
  void OnGameModeEndlessClicked();
  void OnGameModeTimeTrialClicked();
  void OnGameModeRelaxClicked();
  void OnDifficultyOneWayClicked();
  void OnDifficultyTwoWayClicked();
  void OnLocationHighwayClicked();
  void OnLocationDesertClicked();
  void OnLocationCityClicked();
  void OnLocationWinterClicked();
  void OnTimeOfDayNoonClicked();
  void OnTimeOfDayEveningClicked();
  void OnTimeOfDayNightClicked();
  void OnDifficultyModeUnlockOneWayClicked();
  void OnDifficultyModeUnlockTwoWayClicked();
  void OnTimeOfDayBuyNoonClicked();
  void OnTimeOfDayBuyEveningClicked();
  void OnTimeOfDayBuyNightClicked();
  void OnTimeOfDayUnlockNoonClicked();
  void OnTimeOfDayUnlockEveningClicked();
  void OnTimeOfDayUnlockNightClicked();
  void OnTrafficDensitySliderValueChanged();
  void OnTrafficDensityPlayClicked();
  void OnTrafficDensityCloseClicked();
  void GoToGarageFromCareerMenuForUpgrade();
  void GoToGarageFromCareerMenuForNewBike();

  // --- operations used by other screens
  void HandleGameModeSelection();
  void HandleDifficultyModeLock();
  void HandleDifficultyModeSelection();
  void HandleLocationSelection();
  void HandleTimeOfDayLock();
  void HandleTimeOfDaySelection();
  void OpenGarage();
  void CloseGarage();
  void UpdatePlayButtonColor();
  void UpdateCareerMissionPowerLabel();
  void GoToGarageFromCareerMenu();
  engine::Routine PrepareToStartGame();
  engine::Routine OpenExitPanel();
  static bool IsOneWayAvailable();
  static bool IsTwoWayAvailable();
  static bool IsNoonAvailable();
  static bool IsEveningAvailable();
  static bool IsNightAvailable();
  // The home screen's panels the back key closes, in closing order; and every screen's
  // list in the order the back key walks them.
  static MenuBackEntries BackEntries();
  static std::span<const MenuBackEntries> BackKeyScreens();

  // --- start screen, share screen, profile, social, exit and side panels
  void OnTouchToStartButtonClicked();
  void OnShareScreenButtonClicked();
  void OnShareScreenCloseButtonClicked();
  void GarageToShareScreen();
  void ShareScreenToGarage();
  void OnProfileButtonClicked();
  void OnProfileCloseClicked();
  void OnMainSocialButtonClicked();
  void OnSocialCloseButtonClicked();
  void OnGooglePlayLeaderboardsClicked();
  void OnGooglePlayAchievementsClicked();
  void OnGooglePlaySignInClicked();
  void OnGooglePlaySignOutClicked();
  void OnGooglePlayGameServicesInspectClicked();
  void OnMainMoreGamesButtonClicked();
  void OnMainPrivacyButtonClicked();
  void showPrivacy();
  void OnExitPanelYesClicked();
  void OnExitPanelNoClicked();
  void OnDownloadKestrun();
  void OnDownloadMorvalo();
  void OnChangeLanguage();
  void UpdateLevelUI();
  void OnGPGSAuthSuccess();
  void OnGPGSAuthFail(std::string_view reason);
  void OnAvatarInfoChanged();

  // --- profile figures (pure; the profile panel shows them)
  // Average speed in km/h over the lifetime (0 with 10 s of play or less).
  static float CalculateAverageSpeedKmh();
  static std::string_view GradeFor(int32_t playCount, float averageSpeedKmh);
  // "12.34 KM" or "7.67 MI."; speeds "123.45 KMH" or "76.71 MPH".
  static std::string FormatDistance(float km);
  static std::string FormatSpeed(float kmh);

 private:
  void SelectGameMode(GameMode mode, bool clickEvenIfSelected);
  void SelectDifficulty(DifficultyMode mode);
  void SelectLocation(Location location);
  void SelectTimeOfDay(TimeOfDay timeOfDay);
  void UnlockDifficulty(DifficultyMode mode, std::string_view handler);
  void BuyTimeOfDay(TimeOfDay timeOfDay, std::string_view handler);
  void UnlockTimeOfDay(TimeOfDay timeOfDay, std::string_view handler);
  void SaveAfterPurchase();
  void SavePromTimes();
  void PlaceMarkers(MenuMarkers& markers, const MenuOption* options, size_t count, int selected, bool show);
  void SetLockPanelForDifficulty(MenuLockPanel& lock, DifficultyMode direction);
  void SetLockPanelForTimeOfDay(MenuLockPanel& lock, TimeOfDay timeOfDay);
  void FirstPhysicsStep();
  void LayOutBottomBar();
  void RevealScene();
  void UpdateBackdrops(float dt);
  void HandleBackKey();
  bool CloseFirstOpenPanel();
  void ShowRightInfo(bool immediately);
  void SetPlayLabel(bool play);
  void MoveScreenPanelsForStart();
  void SetSignInShown(bool signInShown);
  void SetSocialLabel();
  void ShowOnlyButtonsTheDeviceServes();
  void HookUpGameServices();
  MotorProperties* SelectedBike() const;
  engine::Routine OpenUpgradeAfterDelay();
  engine::Routine ShowMenuAdvert();
  engine::Routine LeaveStartScreen();
  uint64_t authSuccessSub_ = 0, authFailSub_ = 0, avatarSub_ = 0;
  int physicsStep_ = 0;
};

}  // namespace ls
