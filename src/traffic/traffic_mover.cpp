/*
 * Runs one pooled traffic vehicle from placement to recycling. Awake looks up the lamps and the
 * shadow once, SetMotor ties the vehicle to the bike, and Activate resets the state of the last
 * use and puts the vehicle on the road. From then on FixedUpdate decides speed, lamps, lane
 * changes and recycling, while Update moves the body, so curSpeed, trafficState and
 * occupyingLaneId carry the decisions from one to the other. Deactivate parks the vehicle again,
 * and the active count in TrafficManager follows both. The trigger zone at the end keeps a global
 * flag that tells whether the bike is in a crossroad.
 */
#include "traffic/traffic_mover.h"

#include <algorithm>
#include <cmath>

#include "audio/audio_manager.h"
#include "bike/motor_mover.h"
#include "core/ride_controller.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "traffic/traffic_manager.h"
#include "world/terrain_manager.h"
#include "world/weather_manager.h"

namespace ls {
namespace {
constexpr float kKmh = 0.4f;  // internal units per km/h

engine::GameObject* Child(engine::Transform& t, std::string_view name) {
  engine::Transform* c = t.FindDeep(name);
  return c ? &c->gameObject() : nullptr;
}
}  // namespace

// Null is accepted because Child returns null when the model lacks the part, so callers can pass
// each lamp without a check.
void TrafficMover::SetLamp(engine::GameObject* lamp, bool on) {
  if (lamp && lamp->activeSelf() != on) lamp->SetActive(on);
}

void TrafficMover::Awake() {
  trans = &transform();
  isActive = isOnOppositeLane = hasBeenHit = canChangeLane = false;
  laneId = 0;
  occupyingLaneId = -1;
  // Stored as a reciprocal so Update multiplies instead of dividing for each frame; the radius
  // must not be zero.
  oneOverWheelRadiusForHighGfx = 1.f / wheelRadiusForHighGfx;
  signalBlinkTime = 0.3f;
  brakePower = 150 * kKmh;
  targetSpeed = curSpeed = 50 * kKmh;
  // Quality is read once here, so a later change of the setting does not reach the shadow, wheels
  // or rain lamps of this vehicle.
  highGfx_ = Globals::graphicsQuality == GraphicsQuality::High;

  engine::GameObject* shadow = Child(*trans, "shadow");
  engine::GameObject* shadowHigh = Child(*trans, "shadowHigh");
  engine::GameObject* used = highGfx_ ? shadowHigh : shadow;
  engine::GameObject* unused = highGfx_ ? shadow : shadowHigh;
  if (unused) unused->SetActive(false);
  if (used) {
    shadowTrans = &used->transform();
    // The offsets are kept without sign because Activate picks the signs anew from the sun's side
    // and the driving direction.
    absShadowX = std::abs(shadowTrans->localPosition.x);
    shadowY = shadowTrans->localPosition.y;
    absShadowZ = std::abs(shadowTrans->localPosition.z);
    absScaleX = shadowTrans->localScale.x;
  }

  stopLeft = Child(*trans, "stop_left");
  stopRight = Child(*trans, "stop_right");
  stopMiddle = Child(*trans, "stop_middle");
  shortlightLeft = Child(*trans, "shortlight_left");
  shortlightRight = Child(*trans, "shortlight_right");
  backlightLeft = Child(*trans, "backlight_left");
  backlightRight = Child(*trans, "backlight_right");
  signalLeft = Child(*trans, "signal_left");
  signalRight = Child(*trans, "signal_right");
  lightGround = Child(*trans, "tr_light_ground");
  isLightGroundActive = lightGround && Globals::graphicsQuality != GraphicsQuality::Low &&
                        GameStateManager::timeOfDay != TimeOfDay::Noon;
  if (lightGround) {
    if (isLightGroundActive) {
      if (auto* r = lightGround->GetComponent<engine::MeshRenderer>()) lightMat = r->material();
    } else {
      lightGround->SetActive(false);
    }
  }
  for (engine::GameObject* lamp : {stopLeft, stopRight, stopMiddle, shortlightLeft, shortlightRight, backlightLeft,
                                   backlightRight, signalLeft, signalRight})
    SetLamp(lamp, false);
}

void TrafficMover::OnEnable() {
  if (highGfx_)
    for (engine::GameObject* l : lightsForHighGfx) SetLamp(l, GameStateManager::isRaining);
}

// The bike's width is copied once for the close pass test, and a null bike keeps the former width.
// Set the bike before Activate, which takes the speed range from it; FixedUpdate does nothing
// without one.
void TrafficMover::SetMotor(MotorMover* mm) {
  motorMover = mm;
  if (mm) motorHalfWidth = mm->GetHalfWidth();
}

float TrafficMover::GetPosX() const { return trans->localPosition.x; }
float TrafficMover::GetPosZ() const { return trans->localPosition.z; }

// Awake must have run, since trans is set there. Vehicles are reused, so whatever a former run
// could leave behind (signals, score flag, selector flag, lane change, tunnel state) is cleared
// before the object is switched on.
void TrafficMover::Activate(int idLane, bool opposite, glm::vec3 position, bool changeLane) {
  laneId = idLane;
  // -1 means that no second lane is being entered.
  occupyingLaneId = -1;
  occupyingLaneX = 0;
  isOnOppositeLane = opposite;
  canChangeLane = changeLane;
  engine::Random& rnd = engine().random();
  // A random period keeps the signals of different vehicles from blinking in step.
  signalBlinkTime = rnd.Range(0.25f, 0.45f);
  if (canChangeLane) {
    laneChangeMinDistance = 20;
    laneChangeMaxDistance = rnd.Range(60.f, 150.f);
  }
  isSignalingLeft = isSignalingRight = signalBlink = false;
  signalBlinkTimer = 0;
  trafficState = TrafficState::GoingForward;
  throttleVal = brakeVal = 0;
  hasGivenOvertakeScore = hasDoneSelector = hasBeenHit = oldIsInTunnel = false;
  trans->localPosition = position;

  const bool dark = GameStateManager::timeOfDay != TimeOfDay::Noon;
  if (isOnOppositeLane) {
    trans->SetLocalEulerAngles({0, 180, 0});
    curSpeed = 50 * kKmh;
    SetLamp(shortlightLeft, dark);
    SetLamp(shortlightRight, dark);
    SetLamp(backlightLeft, false);
    SetLamp(backlightRight, false);
  } else {
    trans->SetLocalEulerAngles({0, 0, 0});
    const float maxSpeed = motorMover ? motorMover->maxSpeed : 100.f;
    // The bounds are in internal units already, without kKmh: a bike maximum of 100 gives a speed
    // between 20 and 50, slow enough for the bike to catch up.
    curSpeed = static_cast<float>(rnd.Range(static_cast<int>(0.2f * maxSpeed), static_cast<int>(0.5f * maxSpeed)));
    SetLamp(backlightLeft, dark);
    SetLamp(backlightRight, dark);
    SetLamp(shortlightLeft, false);
    SetLamp(shortlightRight, false);
  }
  // The starting speed is also the cruising speed to which the vehicle returns after braking.
  targetSpeed = curSpeed;
  for (engine::GameObject* lamp : {stopLeft, stopRight, stopMiddle, signalLeft, signalRight}) SetLamp(lamp, false);

  // The shadow is a child of the vehicle, so the half turn of an oncoming one would throw it to
  // the wrong side. With the sun on the right and an offset of 0.3, a vehicle going forward gets x
  // = -0.3 and an oncoming one +0.3, which the turn brings back to -0.3 on the road. The z offset
  // is flipped for the same reason.
  if (shadowTrans) {
    const SunOrientation sun = WeatherManager::Instance().GetActiveWeather().sunOrientation;
    const bool right = sun == SunOrientation::Right;
    float x = right ? -absShadowX : absShadowX;
    float sx = right ? absScaleX : -absScaleX;
    if (isOnOppositeLane) {
      x = -x;
      sx = -sx;
    }
    shadowTrans->localPosition = {x, shadowY, isOnOppositeLane ? absShadowZ : -absShadowZ};
    shadowTrans->localScale = {sx, shadowTrans->localScale.y, 1};
  }
  if (highGfx_ && GameStateManager::isRaining)
    for (engine::GameObject* l : lightsForHighGfx) SetLamp(l, true);

  gameObject().SetActive(true);
  isActive = true;
  TrafficManager::Instance().activeTrafficVehicleCount += 1;
}

// Passing true balances the increment made by Activate, so it must happen once per activation;
// with false the count stays as it is.
void TrafficMover::Deactivate(bool decreaseVehicleCount) {
  trans->localPosition = {0, 0, -5000};
  gameObject().SetActive(false);
  isActive = false;
  if (decreaseVehicleCount) TrafficManager::Instance().activeTrafficVehicleCount -= 1;
}

// A vehicle without a bike is treated as if the bike had crashed.
bool TrafficMover::RidesNow() const {
  // After the end, traffic keeps driving behind the results unless the bike crashed.
  return GameStateManager::IsRidingOn(!motorMover || motorMover->isCrashed);
}

void TrafficMover::Update() {
  if (!isActive || !RidesNow()) return;
  const float dt = engine::Time::deltaTime();
  trans->localPosition.z += (isOnOppositeLane ? -curSpeed : curSpeed) * dt;
  if (trafficState == TrafficState::ChangingLane) {
    auto endChange = [&] {
      occupyingLaneId = -1;
      trafficState = TrafficState::GoingForward;
      isSignalingLeft = isSignalingRight = false;
    };
    // The target is the lane already held, so there is nothing to cross and the change ends at
    // once.
    if (occupyingLaneId == laneId) {
      endChange();
    } else {
      // Lane ids normally grow with x, but run the other way when driving on the left of a road
      // with oncoming lanes. Going from lane 1 to 2 then means dir = -1 instead of 1.
      const bool flipped = Globals::driveOnLeft && TrafficManager::Instance().GetTrafficSegment().hasOppositeLanes;
      const bool higher = occupyingLaneId > laneId;
      const float dir = (higher != flipped) ? 1.f : -1.f;
      float& x = trans->localPosition.x;
      x += dir * laneChangeSpeed * dt;
      // Reaching or overshooting the target snaps to the lane's x, so no error builds up. laneId
      // changes only at this point; until then the vehicle counts for both lanes.
      if ((dir > 0 && x >= occupyingLaneX) || (dir < 0 && x <= occupyingLaneX)) {
        x = occupyingLaneX;
        laneId = occupyingLaneId;
        endChange();
      }
    }
  }
  if (highGfx_) {
    // Distance over radius gives radians, then degrees: 0.02 s at speed 20 with radius 0.5 is 0.8
    // rad, about 45.8 degrees.
    const float deg = dt * curSpeed * oneOverWheelRadiusForHighGfx * 57.29578f;
    for (engine::Transform* w : wheelsForHighGfx) w->Rotate({deg, 0, 0});
  }
}

void TrafficMover::FixedUpdate() {
  if (!isActive || GameStateManager::gameState != GameState::Running || !motorMover) return;
  const float dt = engine::Time::deltaTime();
  const float z = trans->localPosition.z;
  const float bikeZ = motorMover->GetPosZ();
  const float d = z - bikeZ;
  // d is positive ahead of the bike. With the default distances a vehicle is recycled more than 50
  // behind or 450 ahead, and the return keeps the rest of the step off a parked vehicle.
  if (d < -deactivationBackDistance || d > deactivationForwardDistance) {
    Deactivate(true);
    return;
  }
  const bool noon = GameStateManager::timeOfDay == TimeOfDay::Noon;

  const TerrainManager& terrain = TerrainManager::Instance();
  const bool inTunnel = terrain.isTunnelActive && std::abs(z - terrain.tunnelPosZ) < terrain.tunnelHalfLength;
  // Lamps are touched only on entering or leaving the tunnel. Rain lamps go off inside, and at
  // noon the driving lamps go on; at other times Activate has already lit them.
  if (inTunnel != oldIsInTunnel) {
    oldIsInTunnel = inTunnel;
    if (highGfx_ && GameStateManager::isRaining)
      for (engine::GameObject* l : lightsForHighGfx) SetLamp(l, !inTunnel);
    if (noon) {
      if (isOnOppositeLane) {
        SetLamp(shortlightLeft, inTunnel);
        SetLamp(shortlightRight, inTunnel);
      } else {
        SetLamp(backlightLeft, inTunnel);
        SetLamp(backlightRight, inTunnel);
      }
    }
  }

  if (!isOnOppositeLane) {
    // The lamps are written only when the blink flips, so a signal that was just set or cleared
    // shows at the next flip, at most about 0.45 s later.
    signalBlinkTimer += dt;
    if (signalBlinkTimer > signalBlinkTime) {
      signalBlink = !signalBlink;
      signalBlinkTimer = 0;
      SetLamp(signalLeft, isSignalingLeft && signalBlink);
      SetLamp(signalRight, isSignalingRight && signalBlink);
    }
  }

  const float bikeX = motorMover->GetPosX();
  const float x = trans->localPosition.x;
  // Scores a close pass once per activation, just after the bike gets ahead. With the default
  // sizes d must lie between -8.5 and -2, and the sideways gap between centres must be under 1.5 +
  // 0.4 + 1 = 2.9.
  if (d < -2 && !hasGivenOvertakeScore && GameStateManager::gameState == GameState::Running &&
      GameStateManager::motorState == MotorState::Going && GameStateManager::gameMode != GameMode::Relax &&
      motorMover->GetSpeedKmh() > GameStateManager::minOvertakeSpeed &&
      std::abs(x - bikeX) < halfWidth + motorHalfWidth + 1 && d + frontLength > -3.5f) {
    AudioManager::Instance().PlayTrafficPass();
    hasGivenOvertakeScore = true;
    GameManager::Instance().CloseCall(x < bikeX);
  }

  if (isOnOppositeLane) {
    // Flashing is kept to noon, when the headlights are normally off, because Selector leaves them
    // off when it ends.
    if (noon && !hasDoneSelector && motorMover->isOnOppositeLane && motorMover->laneId == laneId && d > 40 && d < 74) {
      hasDoneSelector = true;
      StartSelector();
    }
  } else {
    TrafficManager& pool = TrafficManager::Instance();
    float dist, spd;
    bool inside;
    // Both the held lane and the one being entered are passed, and the distance is measured from
    // the front end, not the centre.
    pool.GetFrontVehicleDistanceAndSpeed(trafficIndex, laneId, occupyingLaneId, z + frontLength, dist, spd, inside);
    brakeVal = throttleVal = 0;
    // A hit vehicle blinks both signals and loses 12 units of speed per second, before the rules
    // for the gap ahead adjust the speed further.
    if (hasBeenHit) {
      brakeVal = 1;
      isSignalingLeft = isSignalingRight = true;
      curSpeed = std::max(0.f, curSpeed - 30 * kKmh * dt);
    }
    if (inside) {
      curSpeed = std::max(0.f, spd - 3 * kKmh);
    } else if (dist < 40) {
      // Braking grows as the gap shrinks: 0 at 40, 0.65 at 20 and full below about 9.2. The speed
      // is held at no less than 1.2 units under that of the vehicle ahead, so a gap reopens
      // without a full stop.
      brakeVal = std::clamp(1.3f - 0.0325f * dist, 0.f, 1.f);
      curSpeed = std::max(0.f, std::max(spd - 3 * kKmh, curSpeed - brakeVal * brakePower * dt));
    } else {
      // At a step of 0.02 s the throttle is 0.2, which adds 0.2 * 16 * 0.02 = 0.064 per step up to
      // targetSpeed.
      throttleVal = std::min(1.f, throttleDamping * dt);
      curSpeed = std::min(targetSpeed, curSpeed + throttleVal * throttlePower * dt);
    }
    const bool braking = brakeVal >= 0.01f;
    SetLamp(stopLeft, braking);
    SetLamp(stopRight, braking);
    SetLamp(stopMiddle, braking);

    // The horn widens the distance window to 0..150, so a vehicle ahead of the bike can pass the
    // test below in this same step. Trucks ignore it.
    if (motorMover->isHorning && hornType != HornType::Truck && trafficState == TrafficState::GoingForward &&
        std::abs(d) < 50 && laneId == motorMover->laneId) {
      laneChangeMinDistance = 0;
      laneChangeMaxDistance = 150;
      canChangeLane = true;
    }

    if (canChangeLane && d > laneChangeMinDistance && d < laneChangeMaxDistance) {
      const TrafficSegment& seg = pool.GetTrafficSegment();
      const bool flipped = Globals::driveOnLeft && seg.hasOppositeLanes;
      const std::vector<float>& list = flipped ? seg.oppositeLanes : seg.lanes;
      const int n = static_cast<int>(list.size());
      int target;
      // Outer lanes have one neighbour, inner lanes draw one of two: with four lanes 3 goes to 2,
      // 0 to 1, and 1 to 0 or 2. On a single lane the target becomes -1 and the range check below
      // drops it.
      if (laneId >= n - 1)
        target = laneId - 1;
      else if (laneId == 0)
        target = 1;
      else
        target = engine().random().Range(0, 2) == 0 ? laneId - 1 : laneId + 1;
      // A refused lane leaves canChangeLane set, so the attempt repeats in later steps while the
      // vehicle is within the window.
      if (target >= 0 && target < n && pool.IsLaneAvailableOnPoint(target, false, z)) {
        const float tx = list[static_cast<size_t>(target)];
        StartChangingLane(target, tx);
        // The signal side follows x and not the lane id, because ids may run from right to left.
        if (tx > x)
          isSignalingRight = true;
        else
          isSignalingLeft = true;
      }
    }
  }

  if (isLightGroundActive && lightMat) {
    engine::Color c = lightColor;
    // The glow on the road fades with distance from the bike: full beside it, half at 30, gone at
    // 60.
    c.a = std::clamp((60 - std::abs(d)) * 0.0166666f, 0.f, 1.f);
    lightMat->SetColor("_Color", c);
  }
}

// Clearing canChangeLane allows one change per activation unless the horn grants another. Update
// does the sideways move; at speed 20 it runs at 0.02 * 3 + 0.53 = 0.59 units per second.
void TrafficMover::StartChangingLane(int targetLaneId, float targetX) {
  canChangeLane = false;
  occupyingLaneId = targetLaneId;
  occupyingLaneX = targetX;
  trafficState = TrafficState::ChangingLane;
  laneChangeSpeed = std::clamp(curSpeed * 0.003f + 0.53f, 0.5f, 1.2f);
}

void TrafficMover::StartSelector() { StartRoutine(Selector()); }

engine::Routine TrafficMover::Selector() {
  // Headlight flash patterns: on / off durations; 4..11 do nothing.
  static constexpr float kPatterns[4][6] = {
      {0.65f, 0, 0, 0, 0, 0},
      {0.3f, 0.1f, 0.6f, 0, 0, 0},
      {0.3f, 0.1f, 0.3f, 0.1f, 0.6f, 0},
      {0.5f, 0.15f, 0.6f, 0, 0, 0},
  };
  const int pattern = engine().random().Range(0, 12);
  if (pattern > 3) co_return;
  bool on = true;
  // Entries alternate between on and off, and a zero ends the pattern: the second one is lit for
  // 0.3 s, dark for 0.1 s, then lit for 0.6 s.
  for (float seconds : kPatterns[pattern]) {
    if (seconds <= 0) break;
    SetLamp(shortlightLeft, on);
    SetLamp(shortlightRight, on);
    co_await engine::WaitSeconds(seconds);
    // The vehicle may have been recycled during the wait; its lamps are then left to the next
    // Activate.
    if (!isActive) co_return;
    on = !on;
  }
  SetLamp(shortlightLeft, false);
  SetLamp(shortlightRight, false);
}

// Only the bike counts: traffic crossing the zone must not switch the bike's grinding.
void CrossroadDetector::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag("Motor")) GameStateManager::isInCrossroad = true;
}
void CrossroadDetector::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().CompareTag("Motor")) GameStateManager::isInCrossroad = false;
}

}  // namespace ls
