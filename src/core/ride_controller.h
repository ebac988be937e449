#pragma once
// The ride controller: one per ride scene. At creation it builds the ride from the choices
// in GameStateManager (bike, checkpoints, traffic layout, road borders); on every physics
// step it keeps the ride's figures (time, distance, score band, combo, timers, time left)
// and decides when the ride ends; traffic vehicles report close passes to CloseCall.
// What happens is reported through `events`; the ride knows nothing of the screens.
#include <cstdint>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/ride_events.h"
#include "engine/core/single_component.h"

namespace ls {

class InputController;
class MotorMover;
struct Mission;

class GameManager : public engine::SingleComponent<GameManager> {
 public:
  // Constants of the ride rules.
  static constexpr float kBikeStartX = 1.48092f;  // mirrored when traffic keeps left
  static constexpr float kRoadMargin = 0.2f;
  static constexpr float kScoreSpeedFloorKmh = 40;
  static constexpr float kScoreCoefficientEndless = 0.0000004f;
  static constexpr float kScoreCoefficientOther = 0.0000007f;
  static constexpr float kComboWindowSeconds = 3.5f;
  static constexpr float kOppositeLaneSpeedFloorKmh = 30;
  static constexpr float kInitialTimeSeconds = 100;
  static constexpr float kEndlessIdleLimitSeconds = 180;
  static constexpr float kTimeOutThreshold = 0.01f;
  static constexpr float kInterstitialDelaySeconds = 4;
  static constexpr float kCareerPassSeconds = 0.1f;
  static constexpr float kCareerWheeliePassSeconds = 0.3f;
  // Anti-tamper guard: no bike goes faster, and no riding earns more points in a second
  // (the best band at top speed plus a long combo of passes in the opposite lane).
  static constexpr float kMaxPlausibleSpeedKmh = 500;
  static constexpr float kMaxPlausibleScorePerSecond = 250000;
  static constexpr float kScoreCheckIntervalSeconds = 1;

  // Scene-authored markers, created from these templates.
  std::string checkPointTemplate = "_Ride/CheckPoint";
  std::string finishLineTemplate = "_Ride/FinishLine";

  bool isOnFirstCountdown = true;
  float scoreCheckTimer = 0;
  float oldScore = 0;
  float score = 0;
  float distanceInMeters = 0;
  int32_t combo = 0;
  int32_t overtakeCount = 0;
  float maxSpeedAchieved = 0;  // km/h
  float totalWheelieTimer = 0;
  ScoreBoostState scoreBoostState = ScoreBoostState::None;
  float curHighSpeedTimer = 0;
  float totalHighSpeedTimer = 0;
  float curOpposingLaneTimer = 0;
  float totalOpposingLaneTimer = 0;
  float timeLeft = 0;  // -1 once a mission is completed
  float gamePlayTime = 0;
  bool isMissionCompleted = false;
  bool isMissionCompletedWithStar = false;
  bool isMissionAlreadyCompletedBefore = false;
  float comboTimer = kComboWindowSeconds;
  float endlessNonThrottleTime = 0;
  MotorMover* motorMover = nullptr;
  // The selected career mission, read at set-up in every mode.
  Mission* currentMission = nullptr;
  std::vector<float> checkPointZList;
  std::vector<bool> checkPointPassedList;
  // Close passes, combo changes, checkpoints and the end of riding, as they happen.
  RideEvents events;

  // Ride set-up, ending with the choice of the ride's weather.
  void Awake() override;
  void FixedUpdate() override;

  // One ride step of `dt` seconds (the physics step).
  void RideStep(float dt);
  // A traffic vehicle was passed closely; `isLeft`: it is on the bike's left.
  void CloseCall(bool isLeft);
  // Points of a close pass at `speedKmh` with the combo after it: 20 per km/h above 100
  // plus 500, capped at 100 per combo step, down to tens; doubled wheeling, tripled in the
  // opposite lane. The speed is clamped to what a bike can reach.
  static int32_t CloseCallBonus(float speedKmh, int32_t combo, bool isWheeling, bool isOnOppositeLane);
  float GetScore() const { return score; }

  // Figures for summaries.
  float GetDistanceKm() const { return distanceInMeters / 1000.f; }
  float GetTopSpeedKmh() const { return maxSpeedAchieved; }
  float GetSecondsRidden() const { return gamePlayTime; }

  // The scene object of the player's bike (nullptr when its template is missing).
  engine::GameObject* bikeObject() const { return bikeObject_; }

 private:
  void ResetFigures();
  void GuardScore(float dt);
  void CreateBike();
  void PlaceCheckpoints();
  void ChooseTrafficLayout();
  void ApplyModeRules(float dt);
  void ApplyCareerRules(float dt);
  void CompleteMission();
  engine::Routine PrepareInterstitial();

  engine::GameObject* bikeObject_ = nullptr;
  InputController* input_ = nullptr;  // found on first use
};

}  // namespace ls
