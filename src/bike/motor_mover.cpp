// MotorMover: set-up, the frame and physics-step updates, road limits, lean and strafe,
// keys, wheelie, horn, crash and revival.
#include "bike/motor_mover.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bike/key_bindings.h"
#include "bike/bike_links.h"
#include "bike/bike_math.h"
#include "bike/controller_states.h"
#include "bike/input_controller.h"
#include "bike/motor_manager.h"
#include "core/lock_info.h"
#include "core/utility.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"

namespace ls {

using bike_math::Lerp;
using engine::Input;
using engine::Key;

namespace {

// Turns km/h into the unit of curSpeed, which Update multiplies by dt to move the bike along z.
float Internal(float kmh) { return kmh * GameStateManager::oneOverMsToKmhFactor; }
bool RideEnded() { return GameStateManager::gameState == GameState::Finished; }

}  // namespace

std::array<SpotLightBeam, 6> MotorMover::SpotLightBeams() {
  return {{
      {0, 0, 0},          // Closed: light off
      {80, 68, 0.8f},     // LongInLight
      {75, 60, 4.2f},     // ShortInDark
      {80, 85, 4.5f},     // LongInDark
      {75, 60, 1.5f},     // ShortInTunnel
      {80, 75, 1.7f},     // LongInTunnel
  }};
}

// Looks the controller up again once the cached one is being destroyed, so the pointer does not
// outlive it.
InputController& MotorMover::input() {
  if (!input_ || input_->IsBeingDestroyed()) input_ = &InputController::Instance();
  return *input_;
}

void MotorMover::Awake() {
  isCrashed = false;
  lastLocalPos = transform().localPosition;
  wheelieState = WheelieState::Charging;

  char glovePath[48];
  // Template names count from 1: glove index 0 loads GloveMat1.
  std::snprintf(glovePath, sizeof glovePath, "_GloveMats/GloveMat%d", Globals::selectedGloveIndex + 1);
  if (engine().HasTemplate(glovePath))
    if (engine::GameObject* glove = engine().Instantiate(glovePath)) {
      // The glove object is created only to take its material for both hands, then destroyed at
      // once.
      if (auto* r = glove->GetComponentInChildren<engine::MeshRenderer>(true)) {
        if (leftHandMesh) leftHandMesh->SetMaterial(r->material());
        if (rightHandMesh) rightHandMesh->SetMaterial(r->material());
      }
      engine().DestroyImmediate(*glove);
    }

  allRenderers.clear();
  gameObject().GetComponentsInChildren<engine::MeshRenderer>(allRenderers, true);

  curRpm = MinEngineRPM;
  curLoad = minLoad;
  targetEngineVolume = curMaxEngineVolume;
  curEngineVolume = minEngineVolume;
  isHorning = isScrapingLeft = isScrapingRight = false;
  curSpeed = baseSpeed = Internal(kBaseSpeedKmh);
  quarterWidth = halfWidth * 0.5f;

  clutchParam_ = HandAnimator::FindParameter("activateClutch");
  throttleParam_ = HandAnimator::FindParameter("throttle");
  brakeParam_ = HandAnimator::FindParameter("brake");
  beams_ = SpotLightBeams();
  // Steering is applied on top of this rest rotation each frame, so the bar's turn does not add up
  // over time.
  if (handleWheelTrans) handleRest_ = handleWheelTrans->localRotation;
}

void MotorMover::Start() {
  MotorManager& catalogue = MotorManager::Instance();
  DeriveCharacteristics(catalogue.GetMotor(GameStateManager::selectedMotorIndex));
  if (GameStateManager::isLensFlareActive && BikeLinks::lensFlare) lensFlare_ = BikeLinks::lensFlare();
  SetUpLightsAndMaterials();
  SetUpEngineSound();
}

void MotorMover::Update() {
  const float dt = engine::Time::deltaTime();
  const float tilt = input().tilt;
  // The arrows are read even while the bike stands after a crash, so that a key let go
  // under the game-over panel is not still held when the ride goes on.
  HandleArrowKeys();

  if (RideEnded()) {
    if (!GameStateManager::IsRidingOn(isCrashed)) {
      WindDownEngineSound(dt, /*stillRolling=*/false);
      return;
    }
    EndWheelie();  // the bike rolls on under the results panel
  }

  // Undoes last frame's wheelie height correction, which is made after lastLocalPos is saved.
  // Without this the bike would sink further each frame of a wheelie.
  transform().localPosition = lastLocalPos;
  isScrapingLeft = isScrapingRight = false;

  // True means the bike has just crashed, so the rest of the frame, movement included, is skipped.
  if (HandleRoadLimits(tilt)) return;

  if (!RideEnded() && (isScrapingLeft || isScrapingRight))
    CallLink(BikeLinks::playMetalScrapeLoop);
  else
    CallLink(BikeLinks::stopMetalScrapeLoop);

  // Steering costs more speed the faster the bike goes: at 100 km/h full tilt gives 0.5, and from
  // 200 km/h it gives 0.
  curTiltEffectOnSpeed = 1 - std::min(1.f, GetSpeedKmh() * 0.005f) * std::fabs(tilt);

  HandleSpeed();
  HandleGear();
  HandleEngineSimulation();

  if (hasHitVehicle) {
    vehicleHitTimer += dt;
    if (vehicleHitTimer > 0.5f) {
      hasHitVehicle = false;
      vehicleHitTimer = 0;
    }
  }

  const bool wheeling = wheelieState == WheelieState::Wheeling;
  // With handling 500, curSpeed 25 and full tilt the target is 1 + 1 + 10 = 12 degrees, or 21.6 in
  // a wheelie.
  const float leanTarget =
      (handling * 0.002f + (curSpeed - 15) * 0.1f + 10) * tilt * (wheeling ? 1.8f : 1.f);
  curMotorRotation = Lerp(curMotorRotation, leanTarget, motorRotationDamping * dt);
  if (hasHitVehicle) {
    // Pinned beside a vehicle: no leaning into it.
    if (vehicleHitLocation == HitLocation::Left) curMotorRotation = std::min(curMotorRotation, 0.f);
    // Positive lean moves the bike towards +x, so a hit on the right leaves only lean towards -x,
    // and a hit on the left the reverse.
    if (vehicleHitLocation == HitLocation::Right) curMotorRotation = std::max(curMotorRotation, 0.f);
  }

  // Sideways motion follows the smoothed lean and not the raw tilt: a lean of 12 moves the bike
  // 9.6 units per second.
  curStrafe = curMotorRotation * 0.8f * dt;
  glm::vec3 pos = transform().position() + glm::vec3(curStrafe, 0, curSpeed * dt);
  // The clamp leaves one unit beyond each border, so that HandleRoadLimits can still see next
  // frame that the bike went past its limit.
  pos.x = std::clamp(pos.x, GameStateManager::terrainLeftBorder - 1, GameStateManager::terrainRightBorder + 1);
  transform().SetPosition(pos);
  // Saved before the wheelie lowers the bike, so the next frame starts from the uncorrected
  // height.
  lastLocalPos = transform().localPosition;

  HandleKeys();
  HandleWheelie(dt);

  transform().localRotation = engine::QuatFromEuler({-curWheelieValue, 0, -0.8f * curMotorRotation});
  if (wheeliePos) {
    // Keep the rear wheel on the road while the front lifts.
    transform().localPosition.y -= wheeliePos->position().y;
  }

  // The bar trails the tilt and settles at 10 degrees for full tilt.
  handleRotateAmount = Lerp(handleRotateAmount, tilt * 10, 10 * dt);
  if (handleWheelTrans) {
    const glm::vec3 axis = rotateHandleAroundZ ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    handleWheelTrans->localRotation = handleRest_ * glm::angleAxis(glm::radians(handleRotateAmount), axis);
  }

  FeedEngineSound(dt);

  if (input().brakePressed)
    curShakeWithBrake = Lerp(curShakeWithBrake, (GetSpeedKmh() - 20) * 5, dt);
  else
    curShakeWithBrake = 0;
  CallLink(BikeLinks::shakeWithSpeed, GetSpeedKmh() + curShakeWithBrake);

  if (curSpeed < Internal(kStallKmh)) {
    // Setting the flag makes ResetMotor take its respawn branch. Crash is not called, so stalling
    // does not end the ride.
    isCrashed = true;
    ResetMotor(false);
  }
}

// Returns true only for a crash. A slower touch puts the bike back at the limit, costs speed once
// and may set the scraping flags, which Update turns into sound.
bool MotorMover::HandleRoadLimits(float tilt) {
  const float left = GameStateManager::terrainLeftBorder;
  const float right = GameStateManager::terrainRightBorder;
  glm::vec3 p = transform().localPosition;
  // Re-arms the barrier hit only well clear of both sides, so riding along a barrier counts as one
  // hit. With halfWidth 0.4 and the right border at 6, the bike touches beyond 5.8 and re-arms
  // below 5.2.
  if (!canPlayHit && p.x > left + 2 * halfWidth && p.x < right - 2 * halfWidth) canPlayHit = true;

  const bool pastRight = p.x > right - quarterWidth;
  const bool pastLeft = p.x < left + quarterWidth;
  if (!pastRight && !pastLeft) return false;

  // Only a bike in the Going state can crash here; while it blinks after a reset, even a fast
  // touch is handled as a scrape.
  if (GetSpeedKmh() > GameStateManager::minOvertakeSpeed &&
      GameStateManager::motorState == MotorState::Going) {
    Crash();
    return true;
  }
  EndWheelie();
  p.x = pastRight ? right - quarterWidth : left + quarterWidth;
  p.y = 0;
  transform().localPosition = p;
  if (canPlayHit) {
    CallLink(BikeLinks::playCarImpact);
    // The hit cannot take the speed below baseSpeed.
    curSpeed = std::max(baseSpeed, curSpeed - Internal(kBarrierHitCostKmh));
    canPlayHit = false;
    CallLink(BikeLinks::crashWithSpeed, GetSpeedKmh());
  }
  if (!GameStateManager::isInCrossroad) {
    // Scraping needs the rider to keep steering into the barrier; merely touching it is silent.
    if (pastRight && tilt > 0) isScrapingRight = true;
    if (pastLeft && tilt < 0) isScrapingLeft = true;
  }
  return false;
}

void MotorMover::HandleKeys() {
  // Horn and wheelie keys work from the levels that unlock them, as their buttons do.
  if (LockInfo::IsWheelieUnlocked() && Input::GetKeyDown(KeyBindings::Of(KeyAction::Wheelie))) StartWheelie();
  if (Input::GetKeyUp(KeyBindings::Of(KeyAction::Wheelie))) EndWheelie();
  if (Input::GetKeyDown(KeyBindings::Of(KeyAction::Horn)) && LockInfo::IsHornUnlocked()) {
    // An installed link replaces HornPressed altogether. The release below acts only while
    // isHorning is set.
    if (BikeLinks::onHornPressed) BikeLinks::onHornPressed();
    else HornPressed();
  }
  if (Input::GetKeyUp(KeyBindings::Of(KeyAction::Horn)) && isHorning) {
    if (BikeLinks::onHornReleased) BikeLinks::onHornReleased();
    else HornReleased();
  }
  if (ControllerStates::gearType == GearType::Manual) {
    if (Input::GetKeyDown(KeyBindings::Of(KeyAction::GearUp))) GearUp();
    if (Input::GetKeyDown(KeyBindings::Of(KeyAction::GearDown))) GearDown();
  }
}

// Works on key edges and not on held state, so an idle keyboard does not clear flags set by the
// on-screen controls. Throttle and brake keys share the left-hand flags.
void MotorMover::HandleArrowKeys() {
  InputController& in = input();
  if (Input::GetKeyDown(KeyBindings::Of(KeyAction::SteerLeft))) in.OnLeftButtonPressed();
  if (Input::GetKeyUp(KeyBindings::Of(KeyAction::SteerLeft))) in.OnLeftButtonReleased();
  if (Input::GetKeyDown(KeyBindings::Of(KeyAction::SteerRight))) in.OnRightButtonPressed();
  if (Input::GetKeyUp(KeyBindings::Of(KeyAction::SteerRight))) in.OnRightButtonReleased();
  if (Input::GetKeyDown(KeyBindings::Of(KeyAction::Throttle))) in.OnLeftThrottlePressed();
  if (Input::GetKeyUp(KeyBindings::Of(KeyAction::Throttle))) in.OnLeftThrottleReleased();
  if (Input::GetKeyDown(KeyBindings::Of(KeyAction::Brake))) in.OnLeftBrakePressed();
  if (Input::GetKeyUp(KeyBindings::Of(KeyAction::Brake))) in.OnLeftBrakeReleased();
}

// ---- wheelie

void MotorMover::StartWheelie() {
  // Besides a full charge this needs canPlayHit, so no wheelie starts after a barrier hit until
  // the bike has moved clear.
  if (wheelieState != WheelieState::Charged || !canPlayHit) return;
  // Set before the routine starts, because its loop runs only while the state is Preparing.
  wheelieState = WheelieState::Preparing;
  StartRoutine(PrepareWheelie());
}

engine::Routine MotorMover::PrepareWheelie() {
  // The note revs, dips and revs again before the front wheel lifts.
  targetRpmSoundForWheelie = curRpmSoundForWheelie = curRpm;
  float t = 0;
  while (wheelieState == WheelieState::Preparing) {
    // Later tests override earlier ones: high revs up to 0.2 s, low up to 0.3 s, high again up to
    // 0.6 s, then the lift. EndWheelie stops this by changing the state.
    if (t > 0) targetRpmSoundForWheelie = MaxEngineRPM - 500;
    if (t > 0.2f) targetRpmSoundForWheelie = MinSoundRPM;
    if (t > 0.3f) targetRpmSoundForWheelie = MaxEngineRPM - 500;
    if (t > 0.6f) {
      isWheelingRight = curStrafe > 0;
      wheelieState = WheelieState::Wheeling;
      co_return;
    }
    co_await engine::NextFrame();
    t += engine::Time::deltaTime();
  }
}

// Letting go during the preparation keeps the full charge; ending an actual wheelie forfeits
// whatever charge is left.
void MotorMover::EndWheelie() {
  if (wheelieState == WheelieState::Preparing) {
    wheelieState = WheelieState::Charged;
  } else if (wheelieState == WheelieState::Wheeling) {
    wheelieState = WheelieState::Charging;
    curWheelieCharge = 0;
  }
}

void MotorMover::HandleWheelie(float dt) {
  if (wheelieState == WheelieState::Wheeling) {
    // Holds the last height reached before the fall, which sets the strength of the landing shake.
    maxWheelieValue = curWheelieValue;
    elapsedWheelieTime += dt;
    elapsedWheelieFallTime = 0;
    curWheelieValue = Lerp(curWheelieValue, kWheelieMaxDeg, 5 * dt);
    curWheelieCharge -= kWheelieUsePerSecond * dt;
    if (curWheelieCharge <= 0) {
      curWheelieCharge = 0;
      wheelieState = WheelieState::Charging;
    }
    return;
  }
  elapsedWheelieFallTime += dt;
  elapsedWheelieTime = 0;
  if (curWheelieValue > 0.1f) {
    // Per frame, not scaled by dt: the front wheel drops ever faster.
    curWheelieValue -= 5 * elapsedWheelieFallTime * elapsedWheelieFallTime;
    // The limit sits just above the 0.1 of the outer test, so the value cannot slip under that
    // test without landing. The landing shake and sound therefore come once per fall.
    if (curWheelieValue <= 0.101f) {
      curWheelieValue = 0;
      CallLink(BikeLinks::fallShake, maxWheelieValue);
      CallLink(BikeLinks::playWheelieEnd);
    }
  }
  // Charging goes on while the front wheel is still coming down.
  if (wheelieState == WheelieState::Charging) {
    curWheelieCharge += kWheelieChargePerSecond * dt;
    if (curWheelieCharge >= 1) {
      curWheelieCharge = 1;
      wheelieState = WheelieState::Charged;
    }
  }
}

// ---- horn and getters

void MotorMover::HornPressed() {
  isHorning = true;
  CallLink(BikeLinks::playMotorHorn);
}

void MotorMover::HornReleased() {
  isHorning = false;
  CallLink(BikeLinks::stopMotorHorn);
}

glm::vec3 MotorMover::GetPosition() const { return transform().position(); }
float MotorMover::GetPosX() const { return transform().position().x; }
float MotorMover::GetPosZ() const { return transform().position().z; }
// Being const, this reads the cached pointer without looking the controller up, and gives 0 until
// input() has first run.
float MotorMover::GetHorizontal() const { return input_ ? input_->tilt : 0.f; }

// ---- physics step

void MotorMover::FixedUpdate() {
  // Runs even after the ride has ended, unlike the rest of the step.
  UpdateEngineVolumeCeiling();
  if (RideEnded()) return;
  const float x = transform().localPosition.x;

  const InputController& in = input();
  // The animator is told only about changes. The throttle pose is held, so press and release both
  // count; the brake squeeze is a single trigger, so only the press does.
  if (in.gasPressed != oldGasPressed) {
    oldGasPressed = in.gasPressed;
    if (rightHandAnimator) rightHandAnimator->SetBool(throttleParam_, in.gasPressed);
  }
  if (in.brakePressed != oldBrakePressed) {
    oldBrakePressed = in.brakePressed;
    if (in.brakePressed && rightHandAnimator) rightHandAnimator->SetTrigger(brakeParam_);
  }

  if (lensFlare_) {
    glm::vec3 p = lensFlare_->localPosition;
    // Moves the flare along with the bike, always 20000 units ahead, so the rider never gets
    // nearer to it.
    p.z = transform().localPosition.z + 20000;
    lensFlare_->localPosition = p;
  }

  UpdateLights();
  UpdateGauges();
  UpdateLane(x);
}

// ---- crash and revival

void MotorMover::SetRenderersVisible(bool visible) {
  for (engine::MeshRenderer* r : allRenderers)
    if (r) r->SetEnabled(visible);
}

void MotorMover::Crash() {
  if (RideEnded()) return;
  // Set before the game-over link is called, so that code already sees a crashed bike.
  isCrashed = true;
  if (BikeLinks::handleGameOver)
    BikeLinks::handleGameOver();
  else
    GameStateManager::gameState = GameState::Finished;
  CallLink(BikeLinks::cameraPush);
  CallLink(BikeLinks::startCrashEffect);
  CallLink(BikeLinks::playCarCrash);
  Utility::AddSaturating(PlayerStats::lifetimeCrashes, 1);
  if (!input().everBrakePressedInGame) Globals::needToShowTutorialBrake = true;
  SetRenderersVisible(false);
}

void MotorMover::ResetMotor(bool isResuming) {
  EndWheelie();
  // Dropping the height straight to zero bypasses the fall in HandleWheelie, so no landing shake
  // or sound is played.
  curWheelieValue = 0;
  SetRenderersVisible(true);
  if (isCrashed) {
    const glm::vec3 p = transform().position();
    // The bike keeps its distance along the road and returns to the side it drives on: negative x
    // for keep-left.
    transform().SetPosition({Globals::driveOnLeft ? -kRespawnX : kRespawnX, 0, p.z});
    // Update restores the position from lastLocalPos, so without this line the next frame would
    // put the bike back where it crashed.
    lastLocalPos = transform().localPosition;
    CallLink(BikeLinks::cameraReset);
    isCrashed = false;
  }
  if (!isResuming) {
    ResetPowertrain();
    BlinkMotor();
  }
  if (Globals::graphicsQuality == GraphicsQuality::High && GameStateManager::isRaining &&
      !ReadLink(BikeLinks::isMotorInTunnel))
    CallLink(BikeLinks::playRain);
}

void MotorMover::BlinkMotor() { StartRoutine(StartBlinking()); }

engine::Routine MotorMover::StartBlinking() {
  GameStateManager::motorState = MotorState::Blinking;
  bool visible = false;
  co_await engine::WaitSeconds(0.12);
  for (int pass = 1; pass <= 14; ++pass) {
    // Once the ride has ended, the bike stays visible on the hidden passes too.
    SetRenderersVisible(visible || RideEnded());
    if (pass < 14) visible = !visible;
    co_await engine::WaitSeconds(0.12);
  }
  SetRenderersVisible(true);
  GameStateManager::motorState = MotorState::Going;
}

}  // namespace ls
