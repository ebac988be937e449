#pragma once
// The ride HUD: one per ride scene. It shows the ride controller's figures at every physics
// step, counts 3-2-1-Go, raises the pass pop-ups, runs the Career mission panel, the low-time
// warning and the crash overlays; it decides what happens at the end of riding (put back,
// continue offer, results), runs the ride tutorials, the pause and in-ride settings panels,
// the on-screen ride buttons and the back key, and the results screen with its rewards.
//
// Every widget is authored by the HUD layout (content/hud_layout) and referenced here; a
// reference left empty is simply skipped, so the rules also run without a layout (tests).
// The code is split by topic: in_game_hud_manager.cpp (read-outs), hud_game_over.cpp,
// hud_tutorials.cpp, hud_pause.cpp and hud_results.cpp.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/records.h"
#include "core/ride_events.h"
#include "engine/core/event.h"
#include "engine/core/single_component.h"
#include "hud/ride_results.h"

namespace ls {

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace ui {
class Button;
class EventTrigger;
class Label;
class PopupList;
class Slider;
class Sprite;
class Toggle;
class TouchBlocker;
class Widget;
}  // namespace ui
class CameraMover;
class ControllerGUIManager;
class MenuItemMover;
class MenuItemMoverOptimized;
class MenuItemScaler;
class MenuItemShower;
class MenuItemTweener;
class MotorMover;
class PanelShaker;
struct Mission;
struct MotorProperties;

class InGameHUDManager : public engine::SingleComponent<InGameHUDManager> {
 public:
  static constexpr int kPopupSlotCount = 5;

  // ---- colours and tuning
  glm::vec4 textOrangeColor{1, 0.702f, 0, 1};
  glm::vec4 textGreenColor{0.2353f, 1, 0, 1};
  glm::vec4 textWheelieColor{1, 0.5882f, 1, 1};
  glm::vec4 textRedColor{1, 0.176f, 0.176f, 1};
  glm::vec4 textGrayColor{0.7843f, 0.7843f, 0.7843f, 1};
  glm::vec3 textScaleVec{1.2f, 1.2f, 1};
  glm::vec4 wheelieNormalColor{1, 0.345f, 1, 1};
  glm::vec4 wheelieChargingColor{1, 1, 1, 1};
  float maxBloodSplatterTime = 3;
  float maxGlassBreakerTime = 5;
  float missionTrackStartX = -200;
  float missionTrackEndX = 250;
  float missionDistanceBetweenMotorAndTrack = 3;
  glm::vec4 missionSpriteDayColor{1, 1, 1, 1};
  glm::vec4 missionSpriteNightColor{1, 1, 1, 1};
  // Real seconds that "3", "2" and "1" each stay.
  float countdownStepSeconds = 0.5f;

  // ---- ride state (read-outs)
  MotorMover* motorMover = nullptr;
  CameraMover* cameraMover = nullptr;
  ControllerGUIManager* controllerGUIManager = nullptr;
  Mission* currentMission = nullptr;
  WheelieState oldWheelieState = WheelieState::Charging;
  ScoreBoostState oldScoreBoostState = ScoreBoostState::None;
  bool isTimerAtCriticValue = false, oldIsTimerAtCriticValue = false;
  int32_t curCloseCallTextNo = 0;
  bool isMissionValueLabelReady = false;
  bool isMotorInTunnel = false;
  int32_t activeBloodSplatterIndex = -1, activeGlassBreakerIndex = -1;
  float bloodSplatterTimer = 0, glassBreakerTimer = 0;
  bool settingsInitialized = false;
  bool isCrashEffectsInitialized = false;
  bool blinkMotorAfterCountdown = false;
  // Read-outs seen at the last step, so the groups move only when their condition changes.
  bool isComboIn = false, isHighSpeedIn = false, isOpposingLaneIn = false;

  bool isGameOver = false;
  int32_t countdownRunCount = 0;  // count-downs that reached "Go"

  // ---- game over and continue
  bool isGameOverAvailable = true;
  int32_t handleGameOverCount = 0;
  bool isHandlingGameOver = false;
  bool isContinueActive = false;
  float maxContinueTime = 4;
  float continueTimer = 4;
  bool isPanelContinueActive = false;
  bool videoCompleteEventRegistered = false;
  bool isVideoAwardPermitted = true;

  // ---- tutorials, pause, settings
  bool isPanelTutorialHighSpeedActive = false, isPanelTutorialOvertakeActive = false;
  bool isPanelPauseActive = false, isPanelSettingsActive = false;
  bool isModalBackgroundLevel1Active = false, isModalBackgroundLevel2Active = false;
  std::string_view extentionStr = "_Android";

  // ---- results
  RideCash cash;          // the cash lines, bonuses and the credited total
  ExperienceGain exp;     // experience and level
  std::array<int32_t, 5> currentGameOverLineMoney{};  // distance, overtake, high speed, opposite, mission
  int32_t currentGameOverTotalMoney = 0;
  bool isHandlingCoinCounting = false;
  float elapsedCoinCountingTime = 0, elapsedPlayCoinTime = 0;
  bool isHandlingLeveling = false, isHandlingAfterLeveling = false;
  float expTemp = 0;
  bool missionRewardPanelToBeShown = false, featureUnlockPanelToBeShown = false,
       btnFeatureUnlockViewToBeShown = false;
  std::vector<MotorProperties*> bikeListToBeUnlocked;
  int32_t bikeListToBeUnlockedIndex = 0;
  bool isPanelGameOverActive = false, isPanelLevelRewardActive = false, isPanelMissionRewardActive = false,
       isPanelFeatureUnlockActive = false;
  int32_t promotionType = -1;
  bool skipMissionPromotionActivated = false;
  int32_t skipMissionPrice = 1;
  bool isNewHighScore = false;
  int32_t resultsScore = 0;
  // Whether the results have been credited (once per ride), for summaries.
  bool hasCreditedResults = false;
  // Who confirms the stopping hints and the reward panels when nobody can click: by default
  // the HUD itself when there is no screen (headless runs), as a player would.
  enum class PanelConfirm : int32_t { Never = 0, WithoutScreen = 1, Always = 2 };
  static inline PanelConfirm autoConfirmPanels = PanelConfirm::WithoutScreen;
  // Tutorials are for someone looking at a screen: without a renderer (headless runs and
  // tests of the ride) none opens and none is marked as shown, unless this is cleared.
  static inline bool tutorialsNeedScreen = true;

  // ---- scene-authored widgets (filled by the HUD layout)
  MenuItemMover *scoreGroupMover = nullptr, *timeLeftMover = nullptr, *opposingLaneMover = nullptr,
                *highSpeedMover = nullptr, *comboMover = nullptr, *speedGroupMover = nullptr,
                *distanceGroupMover = nullptr, *missionGroupMover = nullptr, *btnPauseMover = nullptr;
  ui::Label *lblScoreValue = nullptr, *lblTimeValue = nullptr, *lblTimeSeconds = nullptr,
            *lblDistanceValue = nullptr, *lblComboValue = nullptr, *lblSpeedValue = nullptr,
            *lblHighSpeedValue = nullptr, *lblOpposingLaneValue = nullptr, *lblSpeedUnit = nullptr,
            *lblDistanceUnit = nullptr;
  ui::Sprite *bckTimeImg = nullptr, *sldComboProgress = nullptr, *wheelieProgressLeft = nullptr,
             *wheelieProgressRight = nullptr;
  engine::GameObject *scoreOneBoost = nullptr, *scoreTwoBoost = nullptr, *scoreWheelieBoost = nullptr,
                     *lblPleaseWaitObj = nullptr;
  std::array<engine::Transform*, kPopupSlotCount> closeCallTransforms{};
  std::array<ui::Label*, kPopupSlotCount> closeCallTexts{};
  std::array<engine::Transform*, kPopupSlotCount> lblSecondsTransforms{};
  std::array<ui::Label*, kPopupSlotCount> lblSecondsTexts{};
  std::vector<ui::Widget*> bloodSplatters, glassBreakers;
  ui::Widget* thunderFlash = nullptr;
  ui::Label *missionLabel = nullptr, *missionValueLabel = nullptr;
  engine::Transform *missionTrack = nullptr, *missionMotor = nullptr, *missionFinishLine = nullptr;
  ui::Sprite *missionTrackSprite = nullptr, *missionMotorSprite = nullptr;
  std::vector<engine::Transform*> missionCheckpoints;
  ui::Label* lblCountdown = nullptr;
  engine::Transform* lblCountdownTrans = nullptr;
  MenuItemScaler* lblCountdownScaler = nullptr;

  // Continue offer.
  MenuItemTweener* panelContinueTweener = nullptr;
  MenuItemMoverOptimized* panelContinueFreeMover = nullptr;
  ui::Label *lblContinuePrice = nullptr, *lblContinueReason = nullptr;
  ui::Sprite* sldContinue = nullptr;
  ui::Button *btnContinueYes = nullptr, *btnContinueNo = nullptr, *btnContinueFree = nullptr;

  // Tutorials.
  MenuItemShower *panelTutorialThrottle = nullptr, *panelTutorialBrake = nullptr, *panelTutorialTimeLeft = nullptr,
                 *panelTutorialWheelie = nullptr, *panelTutorialHighSpeed = nullptr,
                 *panelTutorialOvertake = nullptr;
  engine::Transform *tutorialThrottleTarget = nullptr, *tutorialBrakeTarget = nullptr,
                    *tutorialTimeLeftTarget = nullptr, *tutorialWheelieTarget = nullptr,
                    *tutorialHighSpeedTarget = nullptr, *tutorialOvertakeTarget = nullptr;
  ui::Button *btnTutorialHighSpeedOK = nullptr, *btnTutorialOvertakeOK = nullptr;

  // Ride buttons.
  MenuItemMover *btnWheelieLeftMover = nullptr, *btnWheelieRightMover = nullptr, *btnGearUpLeftMover = nullptr,
                *btnGearDownLeftMover = nullptr, *btnGearUpRightMover = nullptr, *btnGearDownRightMover = nullptr,
                *btnHornLeftMover = nullptr, *btnHornRightMover = nullptr, *btnLookLeftLeftMover = nullptr,
                *btnLookLeftRightMover = nullptr, *btnLookRightLeftMover = nullptr,
                *btnLookRightRightMover = nullptr;
  ui::EventTrigger *btnLeftArrowLeftET = nullptr, *btnLeftArrowRightET = nullptr, *btnLeftBigBrakeET = nullptr,
                   *btnLeftBrakeET = nullptr, *btnLeftBigThrottleET = nullptr, *btnLeftThrottleET = nullptr,
                   *btnRightArrowLeftET = nullptr, *btnRightArrowRightET = nullptr, *btnRightBigBrakeET = nullptr,
                   *btnRightBrakeET = nullptr, *btnRightBigThrottleET = nullptr, *btnRightThrottleET = nullptr,
                   *btnBottomBrakeET = nullptr, *btnWheelieLeft = nullptr, *btnWheelieRight = nullptr,
                   *btnHornLeft = nullptr, *btnHornRight = nullptr, *btnLookLeftLeft = nullptr,
                   *btnLookLeftRight = nullptr, *btnLookRightLeft = nullptr, *btnLookRightRight = nullptr;
  ui::Button *btnGearUpLeft = nullptr, *btnGearDownLeft = nullptr, *btnGearUpRight = nullptr,
             *btnGearDownRight = nullptr;
  ui::Widget *panelBottomControlsLeftWidget = nullptr, *panelBottomControlsRightWidget = nullptr,
             *panelBottomControlsCenterWidget = nullptr;

  // Pause and settings.
  MenuItemTweener *panelPauseTweener = nullptr, *panelSettingsTweener = nullptr;
  ui::Button *btnPause = nullptr, *btnPauseHome = nullptr, *btnPauseSettings = nullptr, *btnPauseRestart = nullptr,
             *btnPauseContinue = nullptr, *btnSettingsClose = nullptr;
  ui::Toggle *cbMusic = nullptr, *cbSound = nullptr, *cbDetachBrakes = nullptr, *cbInvertControls = nullptr;
  ui::Slider* sldSensitivity = nullptr;
  ui::PopupList *comboSteering = nullptr, *comboThrottle = nullptr, *comboGear = nullptr;
  ui::Label *lblComboSteering = nullptr, *lblComboThrottle = nullptr, *lblComboGear = nullptr,
            *lblDetachBrakes = nullptr, *lblSensitivity = nullptr, *lblInvertControls = nullptr;
  ui::Widget* imgSensitivity = nullptr;
  ui::Widget *modalBackgroundLevel1Script = nullptr, *modalBackgroundLevel2Script = nullptr;
  ui::TouchBlocker *modalBackgroundLevel1 = nullptr, *modalBackgroundLevel2 = nullptr;

  // Results.
  MenuItemTweener *panelGameOverScoreTweener = nullptr, *panelGameOverSummaryTweener = nullptr,
                  *panelGameOverLevelTweener = nullptr, *panelGameOverButtonsTweener = nullptr,
                  *panelLevelRewardTweener = nullptr, *panelMissionRewardTweener = nullptr,
                  *panelFeatureUnlockTweener = nullptr, *panelPromotionTweener = nullptr;
  ui::Label *lblGameOverPositiveResult = nullptr, *lblGameOverNegativeResult = nullptr;
  MenuItemScaler *lblGameOverPositiveResultScaler = nullptr, *lblGameOverNegativeResultScaler = nullptr;
  engine::Transform* lblGameOverNegativeResultTrans = nullptr;
  ui::Sprite* imgMissionCompletedLine = nullptr;
  ui::Label *lblGameOverScoreValue = nullptr, *lblGameOverDistanceValue = nullptr, *lblGameOverOvertakeValue = nullptr,
            *lblGameOverHighSpeedValue = nullptr, *lblGameOverOppositeValue = nullptr,
            *lblGameOverMissionValue = nullptr;
  std::array<ui::Label*, 5> lblGameOverLineMoney{};  // distance, overtake, high speed, opposite, mission
  ui::Label *lblGameOverTotalMoney = nullptr, *lblGameOverTotalTimeOfDay = nullptr, *lblGameOverTotalDouble = nullptr;
  MenuItemMover *lblGameOverTotalTimeOfDayMover = nullptr, *lblGameOverTotalDoubleMover = nullptr;
  ui::Label *lblGameOverLevel = nullptr, *lblGameOverLevelUpper = nullptr;
  engine::Transform* lblGameOverLevelTrans = nullptr;
  MenuItemScaler* lblGameOverLevelUpperScaler = nullptr;
  ui::Sprite *sldGameOverLevelLeft = nullptr, *sldGameOverLevelRight = nullptr;
  ui::Label *lblLevelRewardDesc = nullptr, *lblLevelRewardPriceCash = nullptr, *lblLevelRewardPriceGold = nullptr;
  ui::Button* btnLevelRewardOk = nullptr;
  ui::Label* lblMissionRewardPriceGold = nullptr;
  ui::Button* btnMissionRewardOk = nullptr;
  ui::Label *lblFeatureUnlockHeader = nullptr, *lblFeature = nullptr;
  engine::Transform *lblFeatureTrans = nullptr, *imgFeatureBikeTrans = nullptr;
  ui::Sprite *imgFeatureBike = nullptr, *imgFeatureBig = nullptr, *imgFeatureSmall = nullptr,
             *imgFeatureSquare = nullptr;
  ui::Label* lblFeatureBikeName = nullptr;  // the bike's name under its picture
  ui::Button *btnFeatureUnlockOk = nullptr, *btnFeatureUnlockView = nullptr;
  MenuItemMover* btnFeatureUnlockViewMover = nullptr;
  ui::Label *lblPromotionMessage = nullptr, *lblPromotionBtn = nullptr;
  ui::Button* btnPromotionOk = nullptr;
  ui::Button *btnGameOverHome = nullptr, *btnGameOverLeaderboard = nullptr, *btnGameOverRestart = nullptr,
             *btnGameOverMissionRestart = nullptr, *btnGameOverMissionRestartGreen = nullptr,
             *btnGameOverMissionNext = nullptr;
  PanelShaker* panelShaker = nullptr;
  engine::Transform* sparklesTrans = nullptr;
  ui::Widget* sparkles = nullptr;

  // ---- engine hooks
  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  // ---- read-outs and pop-ups
  void AnimateCloseCall(const glm::vec4& ccColor, std::string_view ccText, CloseCallLocation ccl,
                        bool startAtBottom, bool hasSecondsText);
  void SetComboText(std::string_view text);
  void StartCrashEffect();
  void StartCountdownAndRun();
  void CloseCallFinished(engine::Transform& wowTransform);
  void AnimateThunder();
  // How the ride's facts look: a pass's pop-up (points by band, or the time it bought),
  // the combo counter, a checkpoint's time bonus.
  void ShowCloseCall(const CloseCallReport& report);
  void ShowCombo(int32_t combo);
  void ShowCheckpoint(int32_t secondsAdded);
  // The low-time pulse factor for `timeLeft` (0..1, back and forth every two seconds).
  static float TimePulseFactor(float timeLeft);

  // ---- game over and continue
  void HandleGameOver();
  void ContinueGame(int32_t continuePrice);
  void OnContinueYesClicked();
  void OnContinueNoClicked();
  void OnContinueFreeButtonClicked();
  void OnVideoCompleted();
  // Seconds a continue adds to the clock in the ride's mode and mission.
  static float ContinueTimeBonus(GameMode mode, const Mission* mission);

  // ---- tutorials
  void OnTutorialHighSpeedOkClicked();
  void OnTutorialOvertakeOkClicked();

  // ---- pause, settings and ride buttons
  void ActivateButtons();
  void ShowBottomControllers();
  void HideBottomControllers();
  void SetModalBackground1Enabled(bool enabled);
  void SetModalBackground2Enabled(bool enabled);
  void UpdateControlsWrtSteering();
  void UpdateControlsWrtThrottle();
  void HandleBackKey();
  void OnPauseButtonClicked();
  void OnContinueButtonClicked();
  void OnSettingsButtonClicked();
  void OnSettingsCloseButtonClicked();
  void OnCbMusicValueChanged(bool on);
  void OnCbSoundFXValueChanged(bool on);
  void OnSteeringValueChanged(std::string_view value);
  void OnThrottleValueChanged(std::string_view value);
  void OnGearValueChanged(std::string_view value);
  void OnCbDetachBrakesValueChanged(bool on);
  void OnCbInvertControlsValueChanged(bool on);
  void OnSldSensitivityValueChanged(float value);
  void OnGearUpButtonClicked();
  void OnGearDownButtonClicked();
  // The horn buttons and the horn key.
  void OnHornPressed();
  void OnHornReleased();

  // ---- results
  void ShowGameOverScreen();
  void OnHomeButtonClicked();
  void OnLeaderboardsButtonClicked();
  // The desktop has no game service yet: its board button would do nothing, so it goes.
  void HideBoardsWithoutGameService();
  void OnRestartButtonClicked();
  void OnNextMissionButtonClicked();
  void OnPanelRewardOkClicked();
  void OnMissionRewardOkClicked();
  void OnFeatureUnlockOkClicked();
  void OnFeatureUnlockViewClicked();
  void OnPromotionClicked();
  void OnSkipMissionClicked();
  void OnPurchaseConsumableSuccess(std::string_view productId);
  void OnPurchaseConsumableFail();
  void OnPurchaseNonConsumableSuccess(std::string_view productId);
  void OnPurchaseNonConsumableFail();
  void PrepareToChangeScene(bool isMenu);
  // Fills the feature announcement for a new level; false when nothing is announced.
  bool AdjustFeatureUnlockPanel(int32_t level);

 private:
  // read-outs
  void ReadProfileForQuickRide();
  void ApplyCreation();
  void RefreshReadouts();
  void HandleLowTime();
  void HandleCrashEffects(float dt);
  void HideCrashEffects();
  void RefreshMission();
  void SetMissionSpriteColor(const glm::vec4& color);
  engine::Routine CountdownRoutine();
  engine::Routine MoveCloseCall(engine::Transform* ccTransform, ui::Label* ccWowText);
  engine::Routine ThunderFlash();
  engine::Routine ActivateMissionPanel();
  void SlideReadoutsIn(bool withPauseButton);
  void SlideEverythingOut();

  // game over
  engine::Routine HandleGameOverInner();
  void ShowContinuePopup();
  engine::Routine ShowFreeContinueLater();
  void HandleContinue(float dt);
  void CloseContinuePanel();
  void SetContinueButtonsEnabled(bool yes, bool no, bool free);

  // tutorials
  engine::Routine HandleTutorials();
  void HandleStoppingTutorials(float speedKmh);
  bool CanShowTutorials() const;
  engine::Routine CountdownAfterTutorial();

  // pause and buttons
  void BindButtons();
  void UnbindButtons();
  void HandleControllerButtons();
  void FadeModalBackgrounds(float dt);
  void RefreshSettingsControls();

  // results
  void CreditResults();
  void HandleCareerMissionStep();
  void HandleCareerButtons();
  void SetResultButtonsEnabled(bool enabled);
  engine::Routine RequestInterstitial();
  engine::Routine StartCoinCounting();
  engine::Routine BonusRoutine(int kind);
  engine::Routine StartHandlingLevel(float delay);
  engine::Routine StartMissionCompletion();
  engine::Routine ShakePanel(float delay, SparkleLocation sLoc);
  engine::Routine StartPromotions();
  engine::Routine OpenLevelRewardPanel();
  engine::Routine OpenFeatureUnlockPanel();
  engine::Routine OpenMissionRewardPanel();
  engine::Routine ChangeBikeFeature();
  engine::Routine PrepareToChangeSceneRoutine(bool isMenu);
  void ShowFeatureBike(int32_t index);
  void FinishRewardChain();
  void ConfirmOpenPanels();
  bool ShouldConfirmPanels() const;

  engine::RoutineId countdownRoutine_;
  // The rise of each pop-up slot's text and seconds label: a slot taken again while its last
  // pop-up still rises restarts the rise instead of running two on one label.
  std::array<engine::RoutineId, kPopupSlotCount> closeCallRises_{}, secondsRises_{};
  float modalAlpha1_ = 0, modalAlpha2_ = 0;
  bool isFirstStep_ = true;
  bool isChangingScene_ = false;
  bool hasStartupObject_ = false;  // the start-up object runs the click gate and read the profile
  std::vector<engine::SubscriptionId> iapSubscriptions_;
  engine::SubscriptionId videoSubscription_ = 0;
  // The ride's events and the weather's thunder, subscribed at the start.
  engine::SubscriptionId closeCallSub_ = 0, comboSub_ = 0, checkpointSub_ = 0, rideOverSub_ = 0,
                         thunderSub_ = 0;
  void SubscribeToRide();
  void UnsubscribeFromRide();
  // Subscriptions to the layout's buttons, removed at destruction.
  std::vector<std::pair<engine::Event<>*, engine::SubscriptionId>> clickSubscriptions_;
  std::array<char, 32> scratch_{};
};

}  // namespace ls
