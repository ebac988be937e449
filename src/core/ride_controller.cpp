/*
 * Runs one ride from set-up to its end. Awake clears the figures, spawns the bike, picks the
 * mission and traffic layout and sets the clock; after that FixedUpdate drives RideStep, which
 * reads the bike into a snapshot, updates score, combo and timers while the ride is Running, and
 * then applies the end conditions of the current mode. CloseCall feeds the same score, combo and
 * clock from outside that step. Results leave through the events, and the ride's end is announced
 * by raising rideOver rather than by changing the game state here.
 */
#include "core/ride_controller.h"

#include <algorithm>

#include "bike/controller_states.h"
#include "bike/input_controller.h"
#include "bike/motor_manager.h"
#include "bike/motor_mover.h"
#include "career/mission_manager.h"
#include "core/service_hooks.h"
#include "core/utility.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "traffic/traffic_manager.h"
#include "world/weather_manager.h"


namespace ls {
namespace {

// What the ride reads of the bike and the controls.
struct BikeView {
  float speedKmh = 0;
  float internalSpeed = 0;
  float posZ = 0;
  bool isOnOppositeLane = false;
  bool isWheeling = false;
};

// Without a bike the defaults come back (speed 0, position 0, no wheelie), so a ride whose bike
// failed to spawn still steps without a null check at each use.
BikeView ReadBike(const MotorMover* bike) {
  BikeView view;
  if (!bike) return view;
  const MotorMover& b = *bike;
  view.speedKmh = b.GetSpeedKmh();
  view.internalSpeed = b.curSpeed;
  view.posZ = b.GetPosZ();
  view.isOnOppositeLane = b.isOnOppositeLane;
  // The earlier wheelie states, Preparing to Charged, do not count, so they bring no multiplier
  // and no wheelie time.
  view.isWheeling = b.wheelieState == WheelieState::Wheeling;
  return view;
}

bool IsManualThrottle() {
  return ControllerStates::throttleType == ThrottleType::Manual;
}

// The lookup result is stored through the reference into the caller's pointer, so the search runs
// again only while nothing has been found. Until then the gas reads as released. A found
// controller is never looked up again and must outlive the ride's use of it.
bool IsGasPressed(InputController*& input) {
  if (!input) input = engine::Engine::Current().FindObjectOfType<InputController>();
  return input && input->gasPressed;
}

MotorMover* FindBikeComponent(engine::GameObject& bike) {
  return bike.GetComponentInChildren<MotorMover>(true);
}

}  // namespace

void GameManager::ResetFigures() {
  isOnFirstCountdown = true;
  scoreCheckTimer = 0;
  oldScore = 0;
  score = 0;
  distanceInMeters = 0;
  combo = 0;
  overtakeCount = 0;
  maxSpeedAchieved = 0;
  totalWheelieTimer = 0;
  scoreBoostState = ScoreBoostState::None;
  curHighSpeedTimer = 0;
  totalHighSpeedTimer = 0;
  curOpposingLaneTimer = 0;
  totalOpposingLaneTimer = 0;
  timeLeft = 0;
  gamePlayTime = 0;
  isMissionCompleted = false;
  isMissionCompletedWithStar = false;
  isMissionAlreadyCompletedBefore = false;
  comboTimer = 0;
  endlessNonThrottleTime = 0;
  // PlaceCheckpoints appends to both lists and they are read by the same index, so they have to be
  // emptied together.
  checkPointZList.clear();
  checkPointPassedList.clear();
}

void GameManager::Awake() {
  ResetFigures();
  CreateBike();
  GameStateManager::Reset();
  CallHook(AudioHooks::fadeIn);

  // Set in every mode, but it must come before the Career branch, which reads the duration through
  // it and calls PlaceCheckpoints.
  currentMission = &MissionManager::Instance().GetSelectedMission();

  if (GameStateManager::gameMode != GameMode::Career) {
    timeLeft = kInitialTimeSeconds;
  } else {
    timeLeft = static_cast<float>(currentMission->duration);
    isMissionAlreadyCompletedBefore = currentMission->IsCompleted();
    if (currentMission->missionType == MissionType::Finish_in_Time) PlaceCheckpoints();
  }

  ChooseTrafficLayout();

  Globals::gamesPlayed += 1;
  PlayerStats::gamesPlayedAfterLastAd += 1;
  // Comes after the increments so that the hook sees this ride already counted, even if the ride
  // is abandoned later.
  CallHook(SaveHooks::saveAdStats);

  StartRoutine(PrepareInterstitial());

  // The weather comes last in the set-up, before anything starts: the effects, the bike's
  // lights and lens flare, and its tunnel ambience all take the ride's own preset.
  WeatherManager::Instance().SetRandomWeather();
}

// Both pointers are cleared first, so an unknown catalogue index or a failed spawn leaves them
// null instead of pointing at an earlier bike.
void GameManager::CreateBike() {
  motorMover = nullptr;
  bikeObject_ = nullptr;
  MotorProperties* entry = MotorManager::Instance().GetMotor(GameStateManager::selectedMotorIndex);
  if (!entry) {
    Logf("ride: no bike at catalogue index %d", GameStateManager::selectedMotorIndex);
    return;
  }
  // Left-hand driving mirrors the start position across the road's centre line.
  const float x = Globals::driveOnLeft ? -kBikeStartX : kBikeStartX;
  const std::string path = std::string(MotorManager::kIngamePathPrefix) + entry->templateName;
  bikeObject_ = engine().Instantiate(path, glm::vec3(x, 0, 0));
  if (bikeObject_) motorMover = FindBikeComponent(*bikeObject_);
}

// Spaces the checkpoints evenly and leaves the last gap for the finish line: a total of 4000 with
// 3 checkpoints gives 1000, 2000 and 3000, with the finish at 4000.
void GameManager::PlaceCheckpoints() {
  const int32_t count = currentMission->cpCount;
  const float total = currentMission->totalDistanceInMeters;
  // A negative count cast to size_t would ask for an enormous reservation; clamped to 0, it simply
  // places no checkpoints.
  checkPointZList.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int32_t i = 1; i <= count; ++i) {
    const float z = total / static_cast<float>(count + 1) * static_cast<float>(i);
    if (engine().HasTemplate(checkPointTemplate))
      engine().Instantiate(checkPointTemplate, glm::vec3(0, 0.01f, z));
    // Recorded even when the template is absent, because the time bonus depends on these positions
    // and not on the visible object.
    checkPointZList.push_back(z);
    checkPointPassedList.push_back(false);
  }
  if (engine().HasTemplate(finishLineTemplate))
    engine().Instantiate(finishLineTemplate, glm::vec3(0, 0.2f, total));
}

// Selects the lane layout and derives the rideable borders from it. Lanes must run left to right
// and opposite lanes outward from the centre, since the outermost ones are taken from the ends.
// With lanes 2 and 6, opposite lanes -2 and -6 and a width of 4, two-way borders are 8 and -8,
// each widened by kRoadMargin; one-way, the left border is 0 less the margin.
void GameManager::ChooseTrafficLayout() {
  const bool city = GameStateManager::location == Location::City;
  const bool twoWay = GameStateManager::difficultyMode == DifficultyMode::TwoWay;
  const char* name = twoWay ? (city ? "City_TwoWay" : "Generic_TwoWay")
                            : (city ? "City_OneWay" : "Generic_OneWay");
  TrafficManager& traffic = TrafficManager::Instance();
  traffic.SetTrafficSegment(name);
  const TrafficSegment& segment = traffic.GetTrafficSegment();
  // A segment without lanes leaves the borders at their previous values.
  if (segment.lanes.empty()) return;
  const float halfLane = segment.laneWidth * 0.5f;
  GameStateManager::terrainRightBorder = segment.lanes.back() + halfLane + kRoadMargin;
  const float leftLane = twoWay && !segment.oppositeLanes.empty() ? segment.oppositeLanes.back()
                                                                  : segment.lanes.front();
  GameStateManager::terrainLeftBorder = leftLane - halfLane - kRoadMargin;
}

engine::Routine GameManager::PrepareInterstitial() {
  co_await engine::WaitSeconds(kInterstitialDelaySeconds);
  CallHook(AdHooks::cacheNetwork1Interstitial);
}

void GameManager::FixedUpdate() { RideStep(engine::Time::fixedDeltaTime()); }

void GameManager::RideStep(float dt) {
  // Offers keep counting down during rides.
  if (Globals::starterKitAvailable && PlayerStats::starterKitTime > 0) PlayerStats::starterKitTime -= dt;
  if (Globals::cashPromAvailable && PlayerStats::cashPromTime > 0) PlayerStats::cashPromTime -= dt;
  if (Globals::goldPromAvailable && PlayerStats::goldPromTime > 0) PlayerStats::goldPromTime -= dt;
  if (Globals::bikePromAvailable && PlayerStats::bikePromTime > 0) PlayerStats::bikePromTime -= dt;

  if (GameStateManager::gameState == GameState::Running) {
    const BikeView bike = ReadBike(motorMover);
    // A speed no bike reaches is a tampered value: it earns nothing.
    const float v = bike.speedKmh <= kMaxPlausibleSpeedKmh ? bike.speedKmh : 0.f;
    // Uses the filtered speed, so a rejected reading also counts as slow and ends the combo and
    // the high-speed streak.
    const bool high = v >= GameStateManager::minOvertakeSpeed;
    const bool opp = bike.isOnOppositeLane;

    gamePlayTime += dt;

    // The order sets the priority: a wheelie hides the speed and lane bands, which the multiplier
    // below then looks at again. At 120 km/h in the opposite lane the state is Two (1.8), or
    // Wheelie (4.0) if the front wheel is up.
    if (GameStateManager::gameMode == GameMode::Career)
      scoreBoostState = ScoreBoostState::None;
    else if (bike.isWheeling)
      scoreBoostState = ScoreBoostState::Wheelie;
    else if (high && opp)
      scoreBoostState = ScoreBoostState::Two;
    else if (high || opp)
      scoreBoostState = ScoreBoostState::One;
    else
      scoreBoostState = ScoreBoostState::None;

    if (v > kScoreSpeedFloorKmh) {
      float m = 1.0f;
      switch (scoreBoostState) {
        case ScoreBoostState::One: m = 1.4f; break;
        case ScoreBoostState::Two: m = 1.8f; break;
        case ScoreBoostState::Wheelie: m = high && opp ? 4.0f : (high || opp ? 2.4f : 1.4f); break;
        case ScoreBoostState::None: m = 1.0f; break;
      }
      const float coefficient = GameStateManager::gameMode == GameMode::Endless
                                    ? kScoreCoefficientEndless
                                    : kScoreCoefficientOther;
      // Per step, not scaled by dt.
      score += m * v * v * v * coefficient;
      if (v > maxSpeedAchieved) maxSpeedAchieved = v;
    }

    if (bike.isWheeling) totalWheelieTimer += dt;
    // Position serves directly as distance because the bike starts at z = 0, the same origin the
    // checkpoints are measured from.
    distanceInMeters = bike.posZ;

    // A combo ends either at once, by dropping below the overtake speed, or when its window
    // expires. Countdown and expiry are alternatives, so the combo is cleared on the step after
    // the timer reaches zero.
    if (!high) combo = 0;
    if (comboTimer > 0)
      comboTimer -= dt;
    else if (combo > 0)
      combo = 0;

    if (high) {
      curHighSpeedTimer += dt;
      totalHighSpeedTimer += dt;
    } else {
      curHighSpeedTimer = 0;
    }
    // This timer has its own speed floor, separate from the overtake speed used for the score
    // band.
    if (v >= kOppositeLaneSpeedFloorKmh && opp) {
      curOpposingLaneTimer += dt;
      totalOpposingLaneTimer += dt;
    } else {
      curOpposingLaneTimer = 0;
    }
    GuardScore(dt);
  }

  // The figures above already advance during the first countdown, but the clocks and end
  // conditions wait for it to finish.
  if (isOnFirstCountdown) return;
  ApplyModeRules(dt);
}

// Compares the gain since the last accepted score with a limit scaled by the time actually
// elapsed, so a window that overshoots the interval is not judged too strictly. A revert drops
// everything earned in that window, close-call bonuses included.
void GameManager::GuardScore(float dt) {
  scoreCheckTimer += dt;
  if (scoreCheckTimer < kScoreCheckIntervalSeconds) return;
  if (score - oldScore > kMaxPlausibleScorePerSecond * scoreCheckTimer) {
    Logf("ride: implausible score gain %.0f in %.2f s, reverted", score - oldScore, scoreCheckTimer);
    score = oldScore;
  }
  oldScore = score;
  scoreCheckTimer = 0;
}

void GameManager::ApplyModeRules(float dt) {
  switch (GameStateManager::gameMode) {
    case GameMode::TimeTrial:
      // The clock also runs outside the Running state, and rideOver is raised on each step spent
      // under the threshold, so listeners must accept repeats.
      timeLeft = std::max(0.f, timeLeft - dt);
      if (timeLeft < kTimeOutThreshold) {
        Globals::needToShowTutorialTimeLeft = true;
        events.rideOver.Raise(RideEnd::TimeOut);
      }
      break;
    case GameMode::Endless:
      if (IsManualThrottle() && GameStateManager::gameState == GameState::Running) {
        // Any press restarts the idle count; only an unbroken release can reach the limit.
        if (IsGasPressed(input_)) {
          endlessNonThrottleTime = 0;
        } else {
          endlessNonThrottleTime += dt;
          if (endlessNonThrottleTime > kEndlessIdleLimitSeconds) {
            events.rideOver.Raise(RideEnd::Idle);
            endlessNonThrottleTime = 200;
          }
        }
      }
      break;
    case GameMode::Relax:
      break;
    case GameMode::Career:
      ApplyCareerRules(dt);
      break;
  }
}

// The time-out is tested first, so an objective reached on the very step the clock runs out does
// not complete the mission.
void GameManager::ApplyCareerRules(float dt) {
  timeLeft = std::max(0.f, timeLeft - dt);
  if (timeLeft < kTimeOutThreshold) {
    if (GameStateManager::gameState == GameState::Running) Globals::needToShowTutorialTimeLeft = true;
    events.rideOver.Raise(RideEnd::TimeOut);
    return;
  }
  if (!currentMission) return;
  const Mission& mission = *currentMission;
  if (mission.missionType == MissionType::Finish_in_Time && distanceInMeters < mission.totalDistanceInMeters) {
    // Only the first checkpoint not yet passed counts, one per step.
    for (size_t i = 0; i < checkPointZList.size(); ++i) {
      if (checkPointPassedList[i]) continue;
      if (distanceInMeters >= checkPointZList[i]) {
        checkPointPassedList[i] = true;
        timeLeft += static_cast<float>(mission.cpTimeIncrement);
        events.checkpointPassed.Raise(mission.cpTimeIncrement);
      }
      break;
    }
    // Short of the full distance a Finish_in_Time mission stops here; once there, it falls through
    // to the objective test like the other types.
    return;
  }
  // The career's own objective rules.
  if (mission.IsObjectiveReached(overtakeCount, combo, distanceInMeters)) CompleteMission();
}

void GameManager::CompleteMission() {
  isMissionCompleted = true;
  // The star is judged on the time left, so this must come before the clock is overwritten. Both
  // flags are set before the event so listeners can read them.
  if (currentMission->EarnsStar(timeLeft)) isMissionCompletedWithStar = true;
  timeLeft = -1;
  events.rideOver.Raise(RideEnd::MissionCompleted);
}

void GameManager::CloseCall(bool isLeft) {
  if (GameStateManager::gameMode == GameMode::Relax) return;
  const BikeView bike = ReadBike(motorMover);
  const float v = bike.internalSpeed * GameStateManager::msToKmhFactor;

  // The combo is raised before the bonus is worked out, so a first pass counts as combo 1. The
  // window restarts with each pass.
  comboTimer = kComboWindowSeconds;
  combo += 1;
  overtakeCount += 1;
  events.comboChanged.Raise(combo);

  CloseCallReport report{.bonus = CloseCallBonus(v, combo, bike.isWheeling, bike.isOnOppositeLane),
                         .where = isLeft ? CloseCallLocation::Left : CloseCallLocation::Right,
                         .band = scoreBoostState,
                         .isWheeling = bike.isWheeling};
  if (GameStateManager::gameMode == GameMode::Career) {
    // A Career pass buys time instead of points.
    report.bonus = 0;
    report.secondsAdded = bike.isWheeling ? kCareerWheeliePassSeconds : kCareerPassSeconds;
    // The seconds go straight onto the clock, ahead of the next step's time-out test.
    timeLeft += report.secondsAdded;
  } else {
    score += static_cast<float>(report.bonus);
  }
  events.closeCall.Raise(report);
}

int32_t GameManager::CloseCallBonus(float speedKmh, int32_t combo, bool isWheeling, bool isOnOppositeLane) {
  // From a speed no bike exceeds, so the points stay far inside an int at any reading.
  const float v = speedKmh >= 0 ? std::min(speedKmh, kMaxPlausibleSpeedKmh) : 0.f;
  // The lower of the speed and combo points wins. At 150 km/h with combo 3 that is min(1500, 300)
  // = 300, doubled to 600 by a wheelie and tripled to 1800 in the opposite lane. A NaN speed fails
  // the comparison above and counts as 0.
  const int64_t bySpeed = static_cast<int64_t>((v - 100.f) * 20.f + 500.f);
  const int64_t byCombo = static_cast<int64_t>(std::max(combo, 0)) * 100;
  int64_t bonus = std::min(bySpeed, byCombo);
  // Rounding towards zero to a multiple of ten comes before the multipliers: 526 becomes 520, then
  // 1040 with a wheelie.
  bonus = (bonus / 10) * 10;
  if (isWheeling) bonus *= 2;
  if (isOnOppositeLane) bonus *= 3;
  return static_cast<int32_t>(bonus);
}

}  // namespace ls
