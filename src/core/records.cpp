/*
 * Sets up and resets the shared static state that the menus and the ride read. InitializeSettings
 * runs at start-up: it builds the glove list, then calls the load hooks to bring in the profile.
 * GameStateManager::Reset prepares a single ride from the selected bike and the player's extra
 * lives, while the ResetToDefaults methods put whole groups of fields back to their starting
 * values. TickButtonGate counts down the delay that keeps menu buttons blocked.
 */
#include "core/records.h"

#include "bike/motor_manager.h"
#include "core/service_hooks.h"

namespace ls {

void Globals::InitializeSettings() {
  // The first glove design is always owned.
  gloveOwningList.clear();
  // Pushed outside the loop, so the list has at least one entry whatever gloveCount is. With 10
  // gloves it becomes one true and nine false.
  gloveOwningList.push_back(true);
  for (int32_t i = 1; i < gloveCount; ++i) gloveOwningList.push_back(false);

  CallHook(PlatformHooks::setScreenNeverSleep);

  // The load hooks come after the glove list is built, so loadGloves starts from a full-length
  // list with the default ownership.
  CallHook(SaveHooks::loadSettings);
  CallHook(SaveHooks::loadControllerStates);
  CallHook(SaveHooks::loadPlayerStats);
  CallHook(SaveHooks::loadPlayerActions);
  CallHook(SaveHooks::loadSelectedBikeIndex);
  CallHook(SaveHooks::loadSelections);
  CallHook(SaveHooks::loadLockInfo);
  CallHook(SaveHooks::loadGloves);
  CallHook(SaveHooks::loadAdStats);
  CallHook(SaveHooks::loadTutorials);
  CallHook(SaveHooks::loadStarterKitTime);
  CallHook(SaveHooks::loadCashPromTime);
  CallHook(SaveHooks::loadGoldPromTime);
  CallHook(SaveHooks::loadBikePromTime);

  CallHook(GameServicesHooks::markAvatarAsGuest);
}

// Low and Medium both map to engine level 1; only High gets 2. Anything else that separates Low
// from Medium has to read graphicsQuality itself.
int32_t Globals::EngineQualityLevelOf(GraphicsQuality quality) { return quality == GraphicsQuality::High ? 2 : 1; }

void Globals::AdjustGraphicsQuality() {
  // Rain and snow stay the player's own choice at every quality (Low draws fewer
  // particles): the quality never switches them off.
  CallHook(PlatformHooks::setQualityLevel, EngineQualityLevelOf(graphicsQuality));
  // The frame rate target is the same at every quality level.
  CallHook(PlatformHooks::setTargetFrameRate, 60);
}

// Counts the block down in real seconds, so it also runs while the game is paused.
// MainManager::Update drains the same timer, so calling both in one frame would halve the wait.
void MenuGlobals::TickButtonGate(float realDeltaSeconds) {
  if (isButtonsReady) return;
  animationTimer -= realDeltaSeconds;
  // The test is strict: a timer of 0.25 after a 0.25 s frame is exactly 0 and the buttons stay
  // blocked until the next frame.
  if (animationTimer < 0) {
    // Drops the overshoot, so no negative remainder is left in the timer.
    animationTimer = 0;
    UnblockButtons();
  }
}

// Clears only the state of one ride; mode, location, weather and the selected bike stay as chosen.
void GameStateManager::Reset() {
  gameState = GameState::Running;
  motorState = MotorState::Going;
  // selectedMotorIndex must already be set, as the bike supplies the base count: a bike with 3
  // lives and 1 extra life gives 4.
  lifeCount = MotorManager::Instance().GetLifeCount(selectedMotorIndex) + PlayerStats::extraLifeCount;
  usedLifeCount = 0;
  isInCrossroad = false;
  isResultsShown = false;
  isLensFlareActive = false;
}

void PlayerStats::ResetToDefaults() {
  totalCash = 0;
  totalGold = 0;
  totalKeys = 0;
  extraLifeCount = 0;
  experience = 0;
  // Levels start at 1, below the lowest requirement in LockInfo's default table, which is 2.
  level = 1;
  localMaxScoreEndlessOneWay = 0;
  localMaxScoreEndlessTwoWay = 0;
  localMaxScoreTimeTrialOneWay = 0;
  localMaxScoreTimeTrialTwoWay = 0;
  lifetimeCash = 0;
  lifetimeGold = 0;
  lifetimePlayCount = 0;
  lifetimePlayTime = 0;
  lifetimeContinued = 0;
  lifetimeDistanceTraveled = 0;
  lifetimeOpposingLaneTimer = 0;
  lifetimeWheelieTimer = 0;
  lifetimeMaxSpeed = 0;
  lifetimeCrashes = 0;
  lifetimeOvertakes = 0;
  lifetimePlayCountAboveNomadTourer = 0;
  // Unless the saved terms set this again, LogoManager::Start leaves the terms panel up and does
  // not start the logo.
  hasAgreedTerms = false;
  hasPermanentDoubleCash = false;
  hasPermanentRemoveAds = false;
  everConnectedToFacebook = false;
  everLikedFacebook = false;
  everFollowedInstagram = false;
  everSubscribedYoutube = false;
  everRatedMe = false;
  everClickedRateMeButton = false;
  tryToConnectGPGSAtStart = true;
  // The moment of the reset becomes the first opening, so this method gives different results on
  // each call.
  firstTimeTheGameOpened = DateTime::Now();
  everOpenedProfileMenu = false;
  everOpenedCareerHelpMenu = false;
  everSavedToCloud = false;
  lastTakenDailyBonusDay = 0;
  // Set to the present, so no waiting time is carried over from before the reset.
  nextDailyBonusTime = DateTime::Now();
  // The starter kit and the cash, gold and bike promotions all start from this same value; keep
  // the four in step if they should stay equal.
  starterKitTime = 10800;
  hasReceivedStarterKitRewards = false;
  hasReceivedHolidayKitRewards = false;
  hasReceivedPremiumKitRewards = false;
  hasReceivedBestofKitRewards = false;
  cashPromTime = 10800;
  hasReceivedCashPromRewards = false;
  goldPromTime = 10800;
  hasReceivedGoldPromRewards = false;
  bikePromTime = 10800;
  hasReceivedBikePromRewards = false;
  everShownTutorialProfile = false;
  everShownTutorialCloud = false;
  everShownTutorialStarterKit = false;
  everShownTutorialCashProm = false;
  everShownTutorialGoldProm = false;
  everShownTutorialBikeProm = false;
  everShownTutorialPowerUpgradeOnMission = false;
  everShownTutorialImpossibleMission = false;
  everShownTutorialCareer = false;
  everShownTutorialThrottle = false;
  everShownTutorialBrake = false;
  everShownTutorialTimeLeft = false;
  everShownTutorialHighSpeed = false;
  everShownTutorialWheelie = false;
  everShownTutorialOvertake = false;
  lifetimeWatchedVideoCount = 0;
  isDailyVideoAwardActive = true;
  timeForNextDailyVideoAward = DateTime::Now();
  gamesPlayedAfterLastAd = 0;
  lastPlayCountWhenMoreAppsClicked = 0;
}

void Globals::ResetToDefaults() {
  googlePlayMarketLink = "market://details?id=com.tarnwick.lanesplit";
  googlePlayLink = "https://play.google.com/store/apps/details?id=com.tarnwick.lanesplit";
  itunesLink = "https://apps.apple.com/app/lanesplit/id1000000001";
  amazonLink = "amzn://apps/android?p=com.tarnwick.lanesplit";
  amazonWebLink = "https://www.amazon.com/gp/mas/dl/android?p=com.tarnwick.lanesplit";
  wp8Link = "https://www.microsoft.com/store/apps/lanesplit";
  googlePlayLinkKestrun = "https://play.google.com/store/apps/details?id=com.tarnwick.kestrun";
  itunesLinkKestrun = "https://apps.apple.com/app/kestrun/id1000000002";
  amazonLinkKestrun = "amzn://apps/android?p=com.tarnwick.kestrun";
  wp8LinkKestrun = "https://www.microsoft.com/store/apps/kestrun";
  googlePlayLinkMorvalo = "https://play.google.com/store/apps/details?id=com.tarnwick.morvalo";
  itunesLinkMorvalo = "https://apps.apple.com/app/morvalo/id1000000003";
  amazonLinkMorvalo = "amzn://apps/android?p=com.tarnwick.morvalo";
  wp8LinkMorvalo = "https://www.microsoft.com/store/apps/morvalo";
  hasNotch = false;
  notchShiftValue = 50;
  graphicsQuality = GraphicsQuality::Medium;
  speedUnit = SpeedUnit::Kmh;
  isCriticallyLowDevice = false;
  driveOnLeft = false;
  showBloodEffects = false;
  showWeatherEffects = true;
  // Must match the number of entries in glovePrices below, which is also 10.
  gloveCount = 10;
  selectedGloveIndex = 0;
  // Left empty, without even the first glove. InitializeSettings fills it again and has to run
  // before anything indexes the list.
  gloveOwningList.clear();
  // The first price is 0 because InitializeSettings always marks that glove as owned.
  glovePrices = {{0, 1000, 1500, 2000, 2500, 3500, 5000, 5000, 5000, 5000}};
  sceneToBeLoaded = "mainScene";
  showDriveSafelyLabel = true;
  gamesPlayed = 0;
  timeElapsedSinceLastMenuAd = 0;
  videoAdLocation = VideoAdLocation::Menu;
  needToShowTutorialTimeLeft = false;
  needToShowTutorialBrake = false;
  hasNotificationsHandled = false;
  notificationDailyBonusId = -9999;
  notificationGettingRustyId = -9999;
  notificationMissedYouId = -9999;
  starterKitAvailable = false;
  cashPromAvailable = false;
  goldPromAvailable = false;
  bikePromAvailable = false;
  isIOSControllerConnected = false;
}

void MenuGlobals::ResetToDefaults() {
  animationDuration = 0.3f;
  animationDelay = 0.1f;
  garageUiBarSize = 346;
  menuMode = MenuMode::Garage;
  isDifficultyModeAvailable = false;
  isTimeOfDayAvailable = false;
  willOpenCareerMenu = false;
  willOpenGarageMenu = false;
  bikeIdToBeShown = 1;
  isModalBackgroundLevel1Active = false;
  isModalBackgroundLevel2Active = false;
  isModalBackgroundLevel3Active = false;
  // A zero timer together with ready buttons means the gate is open, so TickButtonGate returns at
  // once.
  animationTimer = 0;
  isButtonsReady = true;
  isPaintActive = false;
  isPaintPreviewActive = false;
  isUpgradeActive = false;
  isGlovesActive = false;
  isDecalsActive = false;
  hasClickedStarterKitButton = false;
  hasClickedCashPromButton = false;
  hasClickedGoldPromButton = false;
  hasClickedBikePromButton = false;
  hasShownMissionsFinishedMessage = false;
  showGooglePlayServicesPopup = false;
  hasShownStartScreen = false;
  isOnStartingScreen = true;
  isShareScreenActive = false;
  isGarageActive = false;
  isSettingsActive = false;
  isSocialActive = false;
  isAdvancedActive = false;
  isStoreActive = false;
  isControlsActive = false;
  isCalibrationActive = false;
  isTrafficDensityActive = false;
  isFreeCashPanelActive = false;
  isStartingKitPanelActive = false;
  isCashPromPanelActive = false;
  isGoldPromPanelActive = false;
  isBikePromPanelActive = false;
  isProfileActive = false;
  isCareerHelpActive = false;
  isDailyBonusActive = false;
  isCloudActive = false;
  isCloudInfoActive = false;
  isRateMeActive = false;
  isExitPanelActive = false;
  isTutorialPowerUpgradeOnMissionActive = false;
  isTutorialImpossibleMissionActive = false;
  isTutorialCareerActive = false;
  isTutorialStarterKitActive = false;
  isTutorialCashPromActive = false;
  isTutorialGoldPromActive = false;
  isTutorialBikePromActive = false;
  isTutorialProfileActive = false;
  isTutorialCloudActive = false;
}

// Goes further than Reset(): it also puts back the chosen mode, place, time, weather and bike.
void GameStateManager::ResetToDefaults() {
  gameMode = GameMode::Endless;
  difficultyMode = DifficultyMode::OneWay;
  // Highway at Noon is the one combination IsTimeOfDayAvailable opens without ownership, so the
  // default place is never locked.
  location = Location::Highway;
  timeOfDay = TimeOfDay::Noon;
  isLensFlareActive = false;
  isRaining = false;
  isSnowing = false;
  trafficWarmedUp = false;
  leftHandTrafficEnabled = false;
  trafficDensityForRelaxMode = 30;
  // The two factors are reciprocals and must change together: 20 * 2.5 = 50, and 50 * 0.4 = 20.
  msToKmhFactor = 2.5f;
  oneOverMsToKmhFactor = 0.4f;
  minOvertakeSpeed = 100;
  terrainLeftBorder = -9;
  terrainRightBorder = 9;
  selectedMotorIndex = 0;
  power = 100;
  braking = 100;
  handling = 100;
  gameState = GameState::Running;
  motorState = MotorState::Going;
  // Stays 0 until Reset() works it out from the selected bike, so a ride needs that call first.
  lifeCount = 0;
  usedLifeCount = 0;
  isInCrossroad = false;
  isResultsShown = false;
}
}  // namespace ls
