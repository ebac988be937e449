// MotorMover: the powertrain (speed, gears, engine simulation) and the engine sound feed.
#include <algorithm>
#include <cmath>

#include "bike/bike_links.h"
#include "bike/bike_math.h"
#include "bike/controller_states.h"
#include "bike/input_controller.h"
#include "bike/motor_mover.h"
#include "bike/motor_properties.h"
#include "core/utility.h"
#include "engine/core/time.h"

namespace ls {

using bike_math::Lerp;

namespace {

// Inverse of GetSpeedKmh: 25 km/h gives 10 units.
float Internal(float kmh) { return kmh * GameStateManager::oneOverMsToKmhFactor; }

bool IsWheeling(WheelieState s) { return s == WheelieState::Wheeling; }

}  // namespace

float MotorMover::GetSpeedKmh() const { return curSpeed * GameStateManager::msToKmhFactor; }

// Six revolutions per minute for each km/h, so 100 km/h gives 600 before any gearing.
float MotorMover::GetWheelRPM() const { return curSpeed * 6 * GameStateManager::msToKmhFactor; }

// Works from a default entry when none is given. Must run before SetUpEngineSound, which opens the
// voice by eventName.
void MotorMover::DeriveCharacteristics(const MotorProperties* entry) {
  const MotorProperties fallback;
  const MotorProperties& m = entry ? *entry : fallback;
  const float step = static_cast<float>(MotorProperties::perUpgradeIncrement);
  // The formula gives km/h: a power total of 100 makes 174 km/h, or 69.6 units. The acceleration
  // below is scaled from this result, so it has to come first.
  maxSpeed = Internal((m.powerBase + m.powerUpgradeCur * step) * 0.9f + 84);
  maxAcceleration = maxSpeed * (FinalGearRatio * EngineTorqueConstant * mSpeedTorqueCoeff) / 140;
  handling = (m.handlingBase + m.handlingUpgradeCur * step) * 5 + 300;
  braking = Internal((m.brakingBase + m.brakingUpgradeCur * step) * 0.55f + 12);
  eventName = m.soundEventName;
}

// Braking wins over the throttle while the bike is above baseSpeed. The throttle uses the torque
// that HandleEngineSimulation last stored, and is cut during a gear change and after hitting a
// vehicle.
void MotorMover::HandleSpeed() {
  const float dt = engine::Time::deltaTime();
  const InputController& in = input();
  const bool wheeling = IsWheeling(wheelieState);
  if (in.brakePressed && curSpeed > baseSpeed) {
    vertical = -1;
    curSpeed = std::max(curSpeed - braking * dt * (wheeling ? 0.1f : 1.f), baseSpeed);
  } else if (in.gasPressed && !changingGear && canPlayHit && !hasHitVehicle) {
    // The first factor falls from 1 at rest to 0.3 at maxSpeed, so the pull does not fade out by
    // itself and the cap below is what ends it.
    curSpeed += (1 - 0.7f * curSpeed / maxSpeed) * mEngineProducedTorque * GearRatio[curGear] *
                maxAcceleration * dt * curTiltEffectOnSpeed * (wheeling ? 2.5f : 1.f);
    curSpeed = std::min(curSpeed, maxSpeed);
    vertical = 1;
  } else {
    vertical = 0;
  }
  // Drag also works against an open throttle. The speed test matters: without it, the max would
  // lift a bike that a hit has left below baseSpeed back up to it.
  if (curSpeed > baseSpeed && !changingGear)
    curSpeed = std::max(baseSpeed, curSpeed - Internal(kDragKmhPerSecond) * dt);
}

void MotorMover::HandleGear() {
  if (changingGear) {
    // One routine per change; without this flag each frame of the change would start another.
    if (!handlingChangingGear) {
      handlingChangingGear = true;
      StartRoutine(FinishGearChange());
    }
    return;
  }
  const float w = GetWheelRPM() * FinalGearRatio * GearRpmRatio;
  // Near standstill the gear is kept, which also avoids dividing by zero.
  if (w <= 10) return;
  int32_t chosen = 2;
  // The highest ratio that keeps the revs 100 below the maximum. With the default gearing, 100
  // km/h gives w = 1650 and needed = 7.21; scanning down from the top, 7.6 at index 4 is the first
  // ratio above it, so gear 5 is chosen.
  const float needed = (MaxEngineRPM - 100) / w;
  for (int32_t i = static_cast<int32_t>(GearRatio.size()) - 2; i >= 2; --i)
    if (GearRatio[static_cast<size_t>(i)] > needed) {
      chosen = i + 1;
      break;
    }
  if (ControllerStates::gearType == GearType::Auto) ShiftGear(chosen);
}

engine::Routine MotorMover::FinishGearChange() {
  co_await engine::WaitSeconds(kGearChangeSeconds);
  changingGear = false;
  handlingChangingGear = false;
}

// Out-of-range gears are ignored, so GearDown in gear 2 and GearUp in the top gear do nothing.
void MotorMover::ShiftGear(int32_t gear) {
  if (gear < 2 || gear >= static_cast<int32_t>(GearRatio.size())) return;
  // Set even if the gear stays the same. In Auto, HandleGear calls this whenever it picks a gear,
  // so the revs there go through the smoothing in GetEngineRPM.
  mClutchEffect = true;
  if (gear == curGear) return;
  curGear = gear;
  changingGear = true;
  if (leftHandAnimator) leftHandAnimator->SetTrigger(clutchParam_);
  DeactivateRevLimiter();
}

// Holds revs and torque as they were while a gear change is under way.
void MotorMover::HandleEngineSimulation() {
  if (changingGear) return;
  const float rpm = GetEngineRPM();
  const bool manual = ControllerStates::gearType == GearType::Manual;
  // The manual cap still lies above the cut-off in CalculateEngineTorque (11900 against 11895 by
  // default), so the limiter can be reached.
  curRpm = std::clamp(rpm, MinEngineRPM, manual ? MaxEngineRPM - 100 : MaxEngineRPM);
  // Must be computed before the torque, which uses it, and before prevRpm is overwritten. The
  // clamp bounds the inertia torque to 300 either way.
  mEngineEngineRadDiff = std::clamp(RpmToRds(curRpm - prevRpm), -10.f, 10.f);
  mEngineProducedTorque = CalculateEngineTorque();
  prevRpm = curRpm;
}

float MotorMover::GetEngineRPM() {
  const float dt = engine::Time::deltaTime();
  const float r = GetWheelRPM() * GearRatio[curGear] * FinalGearRatio * 0.5f;
  // A jump of 1000 or a clutch flag starts the smoothing, and mClutchRpmSmooth keeps it going
  // until the gap is under 50. Each step closes dt * 10 of the gap, a fifth at 0.02 s.
  if (std::fabs(r - mRpmForInternalUsage) >= 1000 || mClutchRpmSmooth || mClutchEffect) {
    mRpmForInternalUsage = Lerp(mRpmForInternalUsage, r, dt * 10);
    mClutchRpmSmooth = true;
    if (std::fabs(r - mRpmForInternalUsage) < 50) mClutchRpmSmooth = mClutchEffect = false;
    return mRpmForInternalUsage;
  }
  mRpmForInternalUsage = r;
  return r;
}

float MotorMover::CalculateEngineTorque() {
  const InputController& in = input();
  float d = EngineFriction + EngineFriction * RpmToRds(curRpm);
  // Friction is dropped around idle.
  if (-MinEngineRPM < curRpm && curRpm < MinEngineRPM + 20) d = 0;
  const float j = mEngineEngineRadDiff * EngineTorqueConstant;
  float t = in.gasPressed ? 1.f : 0.f;
  if (ControllerStates::gearType == GearType::Manual) {
    if (curRpm > MaxEngineRPM - 105 || changingGear) {
      t = 0;
      // The top gear has no limiter effect, though its throttle is still cut.
      if (hasRevLimiter && curGear < static_cast<int32_t>(GearRatio.size()) - 1) ActivateRevLimiter();
    }
    const bool wheelieBusy =
        wheelieState == WheelieState::Preparing || wheelieState == WheelieState::Wheeling;
    // Once on, the limiter stays on even if the revs drop, until one of these conditions or a
    // shift ends it.
    if (isRevLimiterActive && (!in.gasPressed || in.brakePressed || wheelieBusy || changingGear))
      DeactivateRevLimiter();
  } else if (curRpm > MaxEngineRPM - 5 || changingGear) {
    t = 0;
  }
  mEngineDampingTorque = d;
  mEngineInertialTorque = j;
  // With the throttle open the friction cancels out, leaving 120 - j by default; closed, the
  // result is -d - j. Revs rising by 2 rad/s give j = 60.
  return t * (MaxEngineTorque + d) - d - j;
}

void MotorMover::ActivateRevLimiter() {
  rpmForRevLimiter = curRpm;
  isRevLimiterActive = true;
  voice_->SetPitch(engineSoundPitch * revLimiterPitchCoeff);
}

void MotorMover::DeactivateRevLimiter() {
  isRevLimiterActive = false;
  voice_->SetPitch(engineSoundPitch);
}

// Restarts at baseSpeed rather than zero, so baseSpeed must be set beforehand.
void MotorMover::ResetPowertrain() {
  mRpmForInternalUsage = 0;
  curGear = 2;
  curSpeed = baseSpeed;
  curRpm = MinEngineRPM;
  curLoad = minLoad;
  mEngineInertialTorque = mEngineDampingTorque = mEngineEngineRadDiff = mEngineProducedTorque = 0;
}

// ---- engine sound

void MotorMover::SetUpEngineSound() {
  // The silent voice goes in first, so voice_ is valid even if no real one can be opened.
  voice_ = &silentVoice_;
  if (BikeLinks::openEngineVoice)
    if (EngineSoundVoice* v = BikeLinks::openEngineVoice(eventName)) voice_ = v;
  voice_->Start();
  voice_->SetVolume(minEngineVolume);
  voice_->SetRpm(MinEngineRPM);
  voice_->SetLoad(minLoad);
  voice_->SetPitch(engineSoundPitch);
}

// Unscaled time lets the volume keep fading during a pause.
float MotorMover::RealFrameTime() const {
  return BikeLinks::smartRealTime ? BikeLinks::smartRealTime() : engine::Time::unscaledDeltaTime();
}

void MotorMover::UpdateEngineVolumeCeiling() {
  const bool muted = ReadLink(BikeLinks::isSfxMuted);
  const float sfx = BikeLinks::sfxVolume ? BikeLinks::sfxVolume() : 1.f;
  curMaxEngineVolume = muted ? 0 : sfx * maxEngineVolume;
}

// Stretches the engine's range onto the sound's: the minimum maps to MinSoundRPM and the maximum
// to itself. The two engine limits must differ.
void MotorMover::SendEngineRpm(float r) {
  voice_->SetRpm(MinSoundRPM +
                 (MaxEngineRPM - MinSoundRPM) * (r - MinEngineRPM) / (MaxEngineRPM - MinEngineRPM));
}

void MotorMover::FeedEngineSound(float dt) {
  if (GameStateManager::gameState == GameState::Finished) {
    WindDownEngineSound(dt, /*stillRolling=*/true);
    return;
  }
  const InputController& in = input();
  {
    const float l = in.gasPressed && !in.brakePressed ? maxLoad : minLoad;
    // The throttle's share of the load shrinks with the tilt effect: at 0.5 the target is 0.50
    // instead of 0.56.
    curLoad = Lerp(curLoad, minLoad + (l - minLoad) * curTiltEffectOnSpeed, dt * 5);
  }

  const float realDt = RealFrameTime();
  if (Utility::IsGamePaused() || ReadLink(BikeLinks::isSfxMuted)) {
    targetEngineVolume = 0;
    curEngineVolume = Lerp(curEngineVolume, targetEngineVolume, engineVolumeSmooth * 2 * realDt);
  } else if (isRevLimiterActive) {
    // The limiter pulses the volume: a low half, then a high half, no smoothing.
    revLimiterTimer += dt;
    const float length = isRpmLimiterSoundLow ? kLimiterLowSeconds : kLimiterHighSeconds;
    if (revLimiterTimer >= length) {
      revLimiterTimer = 0;
      isRpmLimiterSoundLow = !isRpmLimiterSoundLow;
    }
    // At a ceiling of 1 the default pulse alternates between 0.385 and 0.7.
    curEngineVolume = curMaxEngineVolume * revLimiterVolumeCoeff * (isRpmLimiterSoundLow ? 0.55f : 1.f);
  } else {
    targetEngineVolume = curMaxEngineVolume;
    curEngineVolume = Lerp(curEngineVolume, targetEngineVolume, engineVolumeSmooth * realDt);
  }
  voice_->SetVolume(curEngineVolume);

  if (wheelieState == WheelieState::Wheeling) {
    const float top = MaxEngineRPM - 500;
    // The charge sets a floor under the revs: at half charge and a 12000 maximum the floor is
    // 5750, so 4000 real revs sound as 5750. The charge must stay within 0 to 1 to keep the clamp
    // bounds in order.
    const float target = std::clamp(curRpm + MaxEngineRPM * 0.1f, top * curWheelieCharge, top);
    curRpmSoundForWheelie = Lerp(curRpmSoundForWheelie, target, dt * 5);
  } else if (wheelieState == WheelieState::Preparing) {
    curRpmSoundForWheelie = Lerp(curRpmSoundForWheelie, targetRpmSoundForWheelie, dt * 5);
  } else {
    // The limiter holds the revs stored when it was last triggered.
    curRpmSoundForWheelie = isRevLimiterActive ? rpmForRevLimiter : curRpm;
  }
  SendEngineRpm(curRpmSoundForWheelie);
  voice_->SetLoad(curLoad);
}

void MotorMover::WindDownEngineSound(float dt, bool stillRolling) {
  if (stillRolling) {
    curEngineVolume = Lerp(curEngineVolume, minEngineVolume, dt * 2.6f);
    voice_->SetVolume(curEngineVolume);
    SendEngineRpm(curRpm);
    return;
  }
  // Lowers curRpm itself, so the rev gauges fall too: 11000 reaches 1000 in one second. These revs
  // go to the voice without the mapping in SendEngineRpm.
  curRpm = std::max(MinEngineRPM, curRpm - 10000 * dt);
  curEngineVolume = Lerp(curEngineVolume, minEngineVolume, engineVolumeSmooth * dt);
  voice_->SetVolume(curEngineVolume);
  voice_->SetRpm(curRpm);
  voice_->SetLoad(minLoad);
}

}  // namespace ls
