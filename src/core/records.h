#pragma once
// The game's process-wide state: four static records (player progress, settings, menu
// state, ride state) and the enumerations shared across subsystems. Every subsystem reads
// and writes the fields directly; each record's ResetToDefaults() restores the values a
// fresh install starts with (tests use it between cases).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/date_time.h"

namespace ls {

// ---------------------------------------------------------------------------------------
// Shared enumerations
enum class GameMode : int32_t { Career = 0, Endless = 1, TimeTrial = 2, Relax = 3 };
enum class DifficultyMode : int32_t { OneWay = 0, TwoWay = 1 };
enum class Location : int32_t { Highway = 0, Desert = 1, City = 2, Winter = 3 };
enum class TimeOfDay : int32_t { Noon = 0, Evening = 1, Night = 2 };
enum class GameState : int32_t { Running = 0, Finished = 1 };
enum class SpeedUnit : int32_t { Kmh = 0, Mph = 1 };
// A lower value means a higher quality.
enum class GraphicsQuality : int32_t { High = 0, Medium = 1, Low = 2 };
enum class SteeringType : int32_t { Tilt = 0, Buttons = 1, Handlebar = 2, Gamepad = 3 };
enum class ThrottleType : int32_t { Auto = 0, Manual = 1 };
enum class GearType : int32_t { Auto = 0, Manual = 1 };
enum class MotorState : int32_t { Blinking = 0, Going = 1 };
enum class WheelieState : int32_t { Preparing = 0, Charging = 1, Charged = 2, Wheeling = 3 };
enum class ScoreBoostState : int32_t { None = 0, One = 1, Two = 2, Wheelie = 3 };
enum class HitLocation : int32_t { Left = 0, Right = 1, Back = 2 };
enum class CloseCallLocation : int32_t { Left = 0, Right = 1, Center = 2 };
enum class TrafficState : int32_t { GoingForward = 0, ChangingLane = 1 };
enum class HornType : int32_t { Car = 0, Bus = 1, Truck = 2 };
enum class SparkleLocation : int32_t { None = 0, HighScore = 1, Level = 2 };
enum class SpotLightState : int32_t {
  Closed = 0,
  LongInLight = 1,
  ShortInDark = 2,
  LongInDark = 3,
  ShortInTunnel = 4,
  LongInTunnel = 5,
};
enum class SunOrientation : int32_t { Left = 0, Middle = 1, Right = 2 };
enum class RoadPutState : int32_t { Starting = 0, Inner = 1, Ending = 2 };

// Main-menu page; Garage is the home screen with the bike in view.
enum class MenuMode : int32_t { Garage = 0, GameMode = 1, Location = 2, Career = 3 };
// Where the rewarded video that is playing was requested.
enum class VideoAdLocation : int32_t { Menu = 0, Resurrection = 1, GameOver = 2 };

enum class MissionType : int32_t {
  Finish_in_Time = 0,
  Y_Overtakes_in_X_Secs = 1,
  Y_MaxCombo_in_X_Secs = 2,
  Y_Distance_in_X_Secs = 3,
};
enum class MissionState : int32_t {
  LockedEasy = 0,
  LockedNormal = 1,
  LockedHard = 2,
  Completed = 3,
  CompletedWithStar = 4,
  ReadyEasy = 5,
  ReadyNormal = 6,
  ReadyHard = 7,
};

// ---------------------------------------------------------------------------------------
// The player's progress, currencies, lifetime statistics and one-time flags.
struct PlayerStats {
  static inline int32_t totalCash = 0;
  static inline int32_t totalGold = 0;
  static inline int32_t totalKeys = 0;
  static inline int32_t extraLifeCount = 0;
  static inline int32_t experience = 0;
  static inline int32_t level = 1;
  static inline int32_t localMaxScoreEndlessOneWay = 0;
  static inline int32_t localMaxScoreEndlessTwoWay = 0;
  static inline int32_t localMaxScoreTimeTrialOneWay = 0;
  static inline int32_t localMaxScoreTimeTrialTwoWay = 0;
  static inline int32_t lifetimeCash = 0;
  static inline int32_t lifetimeGold = 0;
  static inline int32_t lifetimePlayCount = 0;
  static inline int32_t lifetimePlayTime = 0;  // seconds
  static inline int32_t lifetimeContinued = 0;
  static inline float lifetimeDistanceTraveled = 0;   // km
  static inline float lifetimeOpposingLaneTimer = 0;  // seconds
  static inline float lifetimeWheelieTimer = 0;       // seconds
  static inline float lifetimeMaxSpeed = 0;           // km/h
  static inline int32_t lifetimeCrashes = 0;
  static inline int32_t lifetimeOvertakes = 0;
  static inline int32_t lifetimePlayCountAboveNomadTourer = 0;
  static inline bool hasAgreedTerms = false;
  static inline bool hasPermanentDoubleCash = false;
  static inline bool hasPermanentRemoveAds = false;
  static inline bool everConnectedToFacebook = false;
  static inline bool everLikedFacebook = false;
  static inline bool everFollowedInstagram = false;
  static inline bool everSubscribedYoutube = false;
  static inline bool everRatedMe = false;
  static inline bool everClickedRateMeButton = false;
  static inline bool tryToConnectGPGSAtStart = true;
  static inline DateTime firstTimeTheGameOpened = DateTime::Now();
  static inline bool everOpenedProfileMenu = false;
  static inline bool everOpenedCareerHelpMenu = false;
  static inline bool everSavedToCloud = false;
  static inline int32_t lastTakenDailyBonusDay = 0;
  static inline DateTime nextDailyBonusTime = DateTime::Now();
  static inline float starterKitTime = 10800;  // seconds left on each offer
  static inline bool hasReceivedStarterKitRewards = false;
  static inline bool hasReceivedHolidayKitRewards = false;
  static inline bool hasReceivedPremiumKitRewards = false;
  static inline bool hasReceivedBestofKitRewards = false;
  static inline float cashPromTime = 10800;
  static inline bool hasReceivedCashPromRewards = false;
  static inline float goldPromTime = 10800;
  static inline bool hasReceivedGoldPromRewards = false;
  static inline float bikePromTime = 10800;
  static inline bool hasReceivedBikePromRewards = false;
  static inline bool everShownTutorialProfile = false;
  static inline bool everShownTutorialCloud = false;
  static inline bool everShownTutorialStarterKit = false;
  static inline bool everShownTutorialCashProm = false;
  static inline bool everShownTutorialGoldProm = false;
  static inline bool everShownTutorialBikeProm = false;
  static inline bool everShownTutorialPowerUpgradeOnMission = false;
  static inline bool everShownTutorialImpossibleMission = false;
  static inline bool everShownTutorialCareer = false;
  static inline bool everShownTutorialThrottle = false;
  static inline bool everShownTutorialBrake = false;
  static inline bool everShownTutorialTimeLeft = false;
  static inline bool everShownTutorialHighSpeed = false;
  static inline bool everShownTutorialWheelie = false;
  static inline bool everShownTutorialOvertake = false;
  static inline int32_t lifetimeWatchedVideoCount = 0;
  static inline bool isDailyVideoAwardActive = true;
  static inline DateTime timeForNextDailyVideoAward = DateTime::Now();
  static inline int32_t gamesPlayedAfterLastAd = 0;
  static inline int32_t lastPlayCountWhenMoreAppsClicked = 0;

  static void ResetToDefaults();
};

// ---------------------------------------------------------------------------------------
// Settings, device flags, offer flags and a few app-wide counters.
struct Globals {
  static inline std::string googlePlayMarketLink = "market://details?id=com.tarnwick.lanesplit";
  static inline std::string googlePlayLink =
      "https://play.google.com/store/apps/details?id=com.tarnwick.lanesplit";
  static inline std::string itunesLink = "https://apps.apple.com/app/lanesplit/id1000000001";
  static inline std::string amazonLink = "amzn://apps/android?p=com.tarnwick.lanesplit";
  static inline std::string amazonWebLink =
      "https://www.amazon.com/gp/mas/dl/android?p=com.tarnwick.lanesplit";
  static inline std::string wp8Link = "https://www.microsoft.com/store/apps/lanesplit";
  static inline std::string googlePlayLinkKestrun =
      "https://play.google.com/store/apps/details?id=com.tarnwick.kestrun";
  static inline std::string itunesLinkKestrun = "https://apps.apple.com/app/kestrun/id1000000002";
  static inline std::string amazonLinkKestrun = "amzn://apps/android?p=com.tarnwick.kestrun";
  static inline std::string wp8LinkKestrun = "https://www.microsoft.com/store/apps/kestrun";
  static inline std::string googlePlayLinkMorvalo =
      "https://play.google.com/store/apps/details?id=com.tarnwick.morvalo";
  static inline std::string itunesLinkMorvalo = "https://apps.apple.com/app/morvalo/id1000000003";
  static inline std::string amazonLinkMorvalo = "amzn://apps/android?p=com.tarnwick.morvalo";
  static inline std::string wp8LinkMorvalo = "https://www.microsoft.com/store/apps/morvalo";
  // The game's community pages that the free cash screen rewards a first visit to.
  static inline std::string facebookPageLink = "https://lanesplit.tarnwick.example/community/news";
  static inline std::string instagramPageLink = "https://lanesplit.tarnwick.example/community/photos";
  static inline std::string youtubePageLink = "https://lanesplit.tarnwick.example/community/videos";
  static inline bool hasNotch = false;
  static inline float notchShiftValue = 50;
  static inline GraphicsQuality graphicsQuality = GraphicsQuality::Medium;
  static inline SpeedUnit speedUnit = SpeedUnit::Kmh;
  static inline bool isCriticallyLowDevice = false;
  static inline bool driveOnLeft = false;
  static inline bool showBloodEffects = false;
  static inline bool showWeatherEffects = true;
  static inline int32_t gloveCount = 10;
  static inline int32_t selectedGloveIndex = 0;
  static inline std::vector<bool> gloveOwningList;
  static inline std::array<int32_t, 10> glovePrices = {0,    1000, 1500, 2000, 2500,
                                                       3500, 5000, 5000, 5000, 5000};
  static inline std::string sceneToBeLoaded = "mainScene";
  static inline bool showDriveSafelyLabel = true;
  static inline int32_t gamesPlayed = 0;
  static inline float timeElapsedSinceLastMenuAd = 0;  // real seconds
  static inline VideoAdLocation videoAdLocation = VideoAdLocation::Menu;
  static inline bool needToShowTutorialTimeLeft = false;
  static inline bool needToShowTutorialBrake = false;
  static inline bool hasNotificationsHandled = false;
  static inline int32_t notificationDailyBonusId = -9999;  // -9999: none scheduled
  static inline int32_t notificationGettingRustyId = -9999;
  static inline int32_t notificationMissedYouId = -9999;
  static inline bool starterKitAvailable = false;
  static inline bool cashPromAvailable = false;
  static inline bool goldPromAvailable = false;
  static inline bool bikePromAvailable = false;
  static inline bool isIOSControllerConnected = false;

  // Once at app start, before any menu runs: glove ownership, screen sleep, the whole
  // saved profile, the guest avatar.
  static void InitializeSettings();
  // Applies graphicsQuality to the engine; weather effects are left to their own setting.
  static void AdjustGraphicsQuality();
  // The engine quality level a graphics quality asks for: 2 (multisampled edges) for High,
  // 1 for the others.
  static int32_t EngineQualityLevelOf(GraphicsQuality quality);
  static void ResetToDefaults();
};

// ---------------------------------------------------------------------------------------
// Menu timings, the click gate, open-panel flags and requests from a ride to the menu.
// Never saved.
struct MenuGlobals {
  static inline float animationDuration = 0.3f;  // also the click-blocking time
  static inline float animationDelay = 0.1f;
  static inline float garageUiBarSize = 346;
  static inline MenuMode menuMode = MenuMode::Garage;
  static inline bool isDifficultyModeAvailable = false;
  static inline bool isTimeOfDayAvailable = false;
  static inline bool willOpenCareerMenu = false;
  static inline bool willOpenGarageMenu = false;
  static inline int32_t bikeIdToBeShown = 1;
  static inline bool isModalBackgroundLevel1Active = false;
  static inline bool isModalBackgroundLevel2Active = false;
  static inline bool isModalBackgroundLevel3Active = false;
  static inline float animationTimer = 0;  // real seconds until clicks pass again
  static inline bool isButtonsReady = true;
  static inline bool isPaintActive = false;
  static inline bool isPaintPreviewActive = false;
  static inline bool isUpgradeActive = false;
  static inline bool isGlovesActive = false;
  static inline bool isDecalsActive = false;
  static inline bool hasClickedStarterKitButton = false;
  static inline bool hasClickedCashPromButton = false;
  static inline bool hasClickedGoldPromButton = false;
  static inline bool hasClickedBikePromButton = false;
  static inline bool hasShownMissionsFinishedMessage = false;
  static inline bool showGooglePlayServicesPopup = false;
  static inline bool hasShownStartScreen = false;
  static inline bool isOnStartingScreen = true;
  static inline bool isShareScreenActive = false;
  static inline bool isGarageActive = false;
  static inline bool isSettingsActive = false;
  static inline bool isSocialActive = false;
  static inline bool isAdvancedActive = false;
  static inline bool isStoreActive = false;
  static inline bool isControlsActive = false;
  static inline bool isCalibrationActive = false;
  static inline bool isTrafficDensityActive = false;
  static inline bool isFreeCashPanelActive = false;
  static inline bool isStartingKitPanelActive = false;
  static inline bool isCashPromPanelActive = false;
  static inline bool isGoldPromPanelActive = false;
  static inline bool isBikePromPanelActive = false;
  static inline bool isProfileActive = false;
  static inline bool isCareerHelpActive = false;
  static inline bool isDailyBonusActive = false;
  static inline bool isCloudActive = false;
  static inline bool isCloudInfoActive = false;
  static inline bool isRateMeActive = false;
  static inline bool isExitPanelActive = false;
  static inline bool isTutorialPowerUpgradeOnMissionActive = false;
  static inline bool isTutorialImpossibleMissionActive = false;
  static inline bool isTutorialCareerActive = false;
  static inline bool isTutorialStarterKitActive = false;
  static inline bool isTutorialCashPromActive = false;
  static inline bool isTutorialGoldPromActive = false;
  static inline bool isTutorialBikePromActive = false;
  static inline bool isTutorialProfileActive = false;
  static inline bool isTutorialCloudActive = false;

  // The click gate: every click handler asks IsButtonsReady() first; animators close the
  // gate for animationDuration when they start.
  static bool IsButtonsReady() { return isButtonsReady; }
  static void BlockButtons() {
    isButtonsReady = false;
    animationTimer = animationDuration;
  }
  static void UnblockButtons() { isButtonsReady = true; }
  // Runs the gate's timer down by real seconds and reopens it when it runs out (the
  // start-up object calls it each frame with the real frame time, also while paused).
  static void TickButtonGate(float realDeltaSeconds);
  static void ResetToDefaults();
};

// ---------------------------------------------------------------------------------------
// The choices for the next ride and the state of the ride under way.
struct GameStateManager {
  static inline GameMode gameMode = GameMode::Endless;
  static inline DifficultyMode difficultyMode = DifficultyMode::OneWay;
  static inline Location location = Location::Highway;
  static inline TimeOfDay timeOfDay = TimeOfDay::Noon;
  static inline bool isLensFlareActive = false;
  static inline bool isRaining = false;
  static inline bool isSnowing = false;
  static inline bool trafficWarmedUp = false;
  static inline bool leftHandTrafficEnabled = false;
  static inline int32_t trafficDensityForRelaxMode = 30;
  static inline float msToKmhFactor = 2.5f;  // internal speed (units/s) -> km/h
  static inline float oneOverMsToKmhFactor = 0.4f;
  static inline float minOvertakeSpeed = 100;  // km/h
  static inline float terrainLeftBorder = -9;
  static inline float terrainRightBorder = 9;
  static inline int32_t selectedMotorIndex = 0;
  static inline float power = 100;
  static inline float braking = 100;
  static inline float handling = 100;
  static inline GameState gameState = GameState::Running;
  static inline MotorState motorState = MotorState::Going;
  static inline int32_t lifeCount = 0;
  static inline int32_t usedLifeCount = 0;
  static inline bool isInCrossroad = false;
  // The ride is over and its results are up; a bike that did not crash rolls on beneath
  // them, with the traffic and the camera. Set by the results screen.
  static inline bool isResultsShown = false;

  // Whether riding goes on for a bike in this state: while Running, and under the results.
  static bool IsRidingOn(bool bikeCrashed) {
    return gameState == GameState::Running || (!bikeCrashed && isResultsShown);
  }

  // Prepares the ride record at each ride's set-up: lives = the chosen bike's lives plus
  // the bought extra lives.
  static void Reset();
  static void ResetToDefaults();
};

}  // namespace ls
