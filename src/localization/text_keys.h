#pragma once
// Every text key the game looks up: the accessors' fixed keys, the keys built at run time
// from enumeration names, and the keys of labels that scenes localize by themselves.
// The table test checks each language against these lists.
#include <array>
#include <string_view>

#include "core/records.h"

namespace ls::text_keys {

// Keys of LanguageHelper's accessors.
inline constexpr std::array<std::string_view, 117> kFixedKeys = {
    "AlreadyAwarded", "AwardCash", "AwardGold", "Bike3_Sale_Description", "BikeReadyForSale",
    "Buy", "Cloud", "CloudDate", "CloudDeleteFail", "CloudDeleteSuccess", "CloudDeleteWarning",
    "CloudLoadFail", "CloudLoadSuccess", "CloudLoadWarning", "CloudNoData", "CloudSaveFail",
    "CloudSaveSuccess", "CloudSaveWarning", "CloudSummarySmallLetters", "CloudTotalCash",
    "CloudTotalGold", "CloudUnlockedBikes", "ComboLeft", "ComingSoon", "Complete_Early",
    "Crashed", "DailyBonusReadySmallLetters", "Delete", "DistanceLeft", "DoubleCash", "Endless",
    "Evening", "FacebookLikeDesc", "FeatureHorn", "FeatureLook", "FeatureReadyForSale",
    "FeatureUnlocked", "FeatureWheelie", "Finish_in_Time", "FirstLetterOfSecond",
    "GettingRustySmallLetters", "Go", "Guest", "HighScore",
    "IAP_Sale_Description", "IAP_Sale_Description_Gold", "Inspect", "InstagramFollowDesc",
    "LevelUpDesc", "Load", "Local", "Message_GGS_Error", "Message_GGS_Error_Short",
    "MessageApplyColor", "MessageDoubleCash", "MessageMissionsCompleted", "MessagePleaseWait",
    "MessagePurchaseCash", "MessagePurchaseFail", "MessagePurchaseGold",
    "MessagePurchaseSuccess", "MessageQuit", "MessageRemoveAds", "MessageRestoreFail",
    "MessageRestoreSuccess", "MessageSkipMission", "MessageSpendCashFail",
    "MessageSpendGoldFail", "MessageSpendKeyFail", "MessageStoreRequestNotAvailable",
    "MessageStoreRequestWaiting", "MessageStoreSellCash", "MessageStoreSellGold",
    "MessageUnlockKeyFree", "MessageUnlockNeedCash", "MessageUnlockNeedGold",
    "MessageUnlockNeedKey", "MessageUnlockNeedKeyAndCash", "MessageUnlockNeedKeyAndGold",
    "MessageWatchVideo", "MissedYouSmallLetters", "Mission", "MissionCompleted", "MissionX",
    "Next", "Night", "Ok", "OkShort", "OneWay", "OvertakesLeft", "Play", "PowerNeeded",
    "PowerRecommended", "Progress", "Quit", "RemoveAds", "RequireLevel", "Save", "SkipMission",
    "Social", "Taken", "TimeIsUp", "TimeTrial", "TotalKeys", "TwoWay", "Unlock", "VideoFail",
    "Watch", "WatchLater", "WatchVideoDescCash", "WatchVideoDescGold", "Y_Distance_in_X_Secs",
    "Y_Distance_in_X_Secs_Miles", "Y_MaxCombo_in_X_Secs", "Y_Overtakes_in_X_Secs", "Yes",
    "YoutubeSubscribeDesc",
};

// Enumeration value names used as keys, and the career warning's advice keys.
inline constexpr std::array<std::string_view, 26> kRunTimeKeys = {
    "Career", "Endless", "TimeTrial", "Relax", "OneWay", "TwoWay", "Highway", "Desert", "City",
    "Winter", "Noon", "Evening", "Night", "High", "Medium", "Low", "Tilt", "Buttons",
    "Handlebar", "Gamepad", "Auto", "Manual", "UpgradeRecommended", "UpgradeNeeded",
    "NewBikeRecommended", "NewBikeNeeded",
};

// Keys authored on scene labels (menus, HUD, loading screen).
inline constexpr std::array<std::string_view, 106> kLabelKeys = {
    "Loading", "DriveSafely", "TermsTitle", "TermsText", "Accept", "TapToStart", "Score",
    "Speed", "Distance", "Time", "Combo", "Kmh", "Mph", "Km", "Miles", "HighSpeed",
    "OppositeLane", "Wheelie", "TutorialThrottle", "TutorialBrake", "TutorialTimeLeft",
    "TutorialWheelie", "TutorialHighSpeed", "TutorialOvertake", "Paused", "Resume", "Home",
    "Restart", "Settings", "ContinueQuestion", "Continue", "No", "Free", "Overtakes", "Total",
    "Level", "LevelUp", "Leaderboards", "NextMission", "View", "Reward", "Garage", "Store",
    "FreeCash", "Profile", "Back", "Close", "SelectMode", "SelectTraffic", "SelectLocation",
    "SelectTime", "TrafficDensity", "Power", "Handling", "Braking", "Upgrade", "Paint",
    "Decals", "Gloves", "Select", "Owned", "Max", "CareerHelp", "BestScore", "World",
    "Graphics", "SpeedUnit", "Steering", "Throttle", "Gears", "Sensitivity", "Calibrate",
    "Controls", "Advanced", "Language", "Music", "SoundEffects", "DetachBrakes",
    "InvertControls", "WeatherEffects", "PlayCount", "PlayTime", "TotalDistance", "MaxSpeed",
    "AverageSpeed", "TotalCrashes", "TotalContinues", "WheelieTime", "CashCollected",
    "GoldCollected", "Grade", "DailyBonus", "Day", "Take", "RateMe", "RateNow", "Later",
    "StarterKit", "ExtraLife", "Keys", "Cash", "Gold", "SignIn", "SignOut", "Share",
    "Privacy",
};

// The garage's paint, decal and glove panels.
inline constexpr std::array<std::string_view, 7> kGarageShopKeys = {
    "Apply", "Cancel", "PaintHint", "DecalTank", "DecalSides", "DecalFairing", "DecalTail",
};

// The store's tiles and the desktop stand-in's sponsor card.
inline constexpr std::array<std::string_view, 9> kStoreKeys = {
    "StoreOneKey", "StoreWatchToEarn", "SponsorSponsored", "SponsorRewardIn",
    "SponsorSkip", "SponsorRewardEarned", "SponsorLoading", "SpecialOffer",
    "StarterKitDescription",
};

// The desktop's game service, the cloud screen's backup and the achievements panel.
inline constexpr std::array<std::string_view, 22> kCloudKeys = {
    "LocalGameService", "CloudRestore",    "CloudBackupKept", "CloudRestoreSuccess",  "CloudRestoreFail",
    "CloudDamaged",     "CloudSignInFail", "Achievements",    "AchievementsUnlocked", "AchFirstRide",
    "AchRides",         "AchDistance",     "AchOvertakes",    "AchTopSpeed",          "AchWheelie",
    "AchOpposite",      "AchEndlessScore", "AchLevel",        "AchBikes",             "AchMissions",
    "CloudSaveLoad",    "CloudNewSave",
};

// The profile notices of the menu and the results screen (persistence/save_status).
inline constexpr std::array<std::string_view, 7> kProfileNoticeKeys = {
    "ProfileDamagedNotice", "ProfileNewerNotice", "ProfileCannotOpenNotice", "SaveFailedReadOnly",
    "SaveFailedDiskFull",   "SaveFailedLocked",   "SaveFailedOther",
};

// The settings screen's own labels and messages, the desktop's display and keys panels.
inline constexpr std::array<std::string_view, 26> kSettingsKeys = {
    "DriveOnLeft", "BloodEffect", "ResetToDefaults", "Calibration", "CalibrationDescription",
    "CalibrationSuccess", "CalibrationResetDone", "NoTiltSensor", "Reset", "Display", "WindowSize",
    "Fullscreen", "VSync", "RenderScale", "KeyBindings", "Keyboard", "Steer", "Brake", "Horn",
    "GearUpDown", "LookAround", "BackPause", "Screenshot", "FrameTimes", "PadStick", "PressAKey",
};

// The career map: the warning's headlines, the locked-world note, the help panel's legend.
inline constexpr std::array<std::string_view, 9> kCareerMapKeys = {
    "MissionTough", "MissionTooHard", "WorldLocked", "PinEasy", "PinNormal",
    "PinHard",      "PinLocked",      "PinCompleted", "PinStar",
};

// The menu tutorials' bubbles (content/menus/tutorials_layout).
inline constexpr std::array<std::string_view, 10> kMenuTutorialKeys = {
    "MenuTutorialPowerUpgrade", "MenuTutorialImpossibleMission", "MenuTutorialCareer", "MenuTutorialHowItWorks",
    "MenuTutorialStarterKit",   "MenuTutorialCashProm",          "MenuTutorialGoldProm", "MenuTutorialBikeProm",
    "MenuTutorialProfile",      "MenuTutorialCloud",
};

// Enumeration names as keys, for the settings screen's choice lists.
std::string_view KeyOf(GameMode v);
std::string_view KeyOf(DifficultyMode v);
std::string_view KeyOf(Location v);
std::string_view KeyOf(TimeOfDay v);
std::string_view KeyOf(GraphicsQuality v);
std::string_view KeyOf(SteeringType v);
std::string_view KeyOf(ThrottleType v);
std::string_view KeyOf(GearType v);

}  // namespace ls::text_keys
