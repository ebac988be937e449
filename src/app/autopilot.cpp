#include "app/autopilot.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "bike/key_bindings.h"
#include "bike/controller_states.h"
#include "bike/input_controller.h"
#include "bike/motor_mover.h"
#include "bike/ui_handlebar.h"
#include "core/records.h"
#include "core/ride_controller.h"
#include "engine/core/engine.h"
#include "traffic/traffic_manager.h"
#include "traffic/traffic_mover.h"

namespace ls::app {
namespace {

using engine::Key;

// The bot's finger on the handlebar, apart from any the player may use in a window.
constexpr int32_t kBotFinger = 900;

float MoveTowards(float from, float to, float step) {
  if (std::fabs(to - from) <= step) return to;
  return from + (to > from ? step : -step);
}

bool Running(const GameManager& ride) {
  return GameStateManager::gameState == GameState::Running && !ride.isOnFirstCountdown;
}

// The lane list a vehicle's lane id indexes, as the spawner and lane changes pick it.
const std::vector<float>& LaneList(const TrafficSegment& seg, bool oncoming) {
  const bool useOpposite = seg.hasOppositeLanes && (oncoming != Globals::driveOnLeft);
  return useOpposite ? seg.oppositeLanes : seg.lanes;
}

template <typename T>
void Forget(T*& p, engine::GameObject& gone) {
  if (p && &p->gameObject() == &gone) p = nullptr;
}

}  // namespace

// ---- what a bot sees

bool RideView::Refresh(engine::Engine& engine) {
  if (!ride || ride->IsBeingDestroyed()) {
    ride = engine.FindObjectOfType<GameManager>();
    traffic = nullptr;
    controls = nullptr;
  }
  if (!ride) return false;
  bike = ride->motorMover;
  if (!traffic || traffic->IsBeingDestroyed()) traffic = engine.FindObjectOfType<TrafficManager>();
  if (!controls || controls->IsBeingDestroyed()) controls = engine.FindObjectOfType<InputController>();
  return bike && traffic;
}

UIHandlebar* RideView::VisibleHandlebar(engine::Engine& engine) {
  auto shown = [](const UIHandlebar* h) {
    return h && !h->IsBeingDestroyed() && h->gameObject().activeInHierarchy();
  };
  if (shown(handlebar)) return handlebar;
  handlebar = nullptr;
  found_.clear();
  engine.FindObjectsOfType(found_);
  for (UIHandlebar* h : found_)
    if (shown(h)) handlebar = h;
  return handlebar;
}

// ---- drivers

void RideDriver::OnObjectDestroyed(engine::GameObject& gone) {
  Forget(view_.ride, gone);
  Forget(view_.bike, gone);
  Forget(view_.traffic, gone);
  Forget(view_.controls, gone);
  Forget(view_.handlebar, gone);
}

void RideDriver::BeginFrame(engine::Engine& engine) {
  engine_ = &engine;
  if (auto* input = engine.GetSystem<engine::InputSystem>()) Drive(engine, input->state());
}

void RideDriver::LiftFinger(engine::InputState& in) {
  if (!isFingerDown_) return;
  isFingerDown_ = false;
  std::erase_if(in.touches, [](const engine::Touch& t) { return t.fingerId == kBotFinger; });
}

void RideDriver::WriteControls(engine::InputState& in, float tilt, bool gas, bool brake, bool wheelie, bool horn) {
  tilt = std::clamp(tilt, -1.f, 1.f);
  const float gain = ControllerStates::SteeringGain();
  bool left = false, right = false;
  switch (ControllerStates::steeringType) {
    case SteeringType::Tilt:
      in.hasAccelerometer = true;
      in.acceleration.x = ControllerStates::calibrationOffset + tilt / gain;
      break;
    case SteeringType::Buttons: {
      // The buttons swing the tilt towards full lock or back to straight: press while
      // the wanted tilt is ahead of the current one.
      const float now = view_.controls ? view_.controls->tilt : 0.f;
      if (tilt > now + 0.05f && tilt > 0.02f) right = true;
      else if (tilt < now - 0.05f && tilt < -0.02f) left = true;
      else if (std::fabs(tilt) > 0.02f && std::fabs(now) < std::fabs(tilt)) (tilt > 0 ? right : left) = true;
      break;
    }
    case SteeringType::Handlebar:
      // A finger held on the handlebar, slid to the wanted tilt.
      if (UIHandlebar* bar = engine_ ? view_.VisibleHandlebar(*engine_) : nullptr) {
        const glm::vec2 at = bar->ScreenPointForTilt(tilt);
        // A press that landed on something else (a panel over the handlebar as the ride
        // starts) is lifted and tried again.
        if (isFingerDown_ && ++fingerFrames_ > 2 && view_.controls && !view_.controls->isHandlebarPressed)
          LiftFinger(in);
        else if (!isFingerDown_) {
          in.touches.push_back(engine::Touch{kBotFinger, at, {0, 0}, engine::TouchPhase::Began});
          isFingerDown_ = true;
          fingerFrames_ = 0;
        }
        for (engine::Touch& t : in.touches)
          if (t.fingerId == kBotFinger) t.position = at;
      } else {
        LiftFinger(in);
      }
      break;
    case SteeringType::Gamepad: {
      const std::string ext = view_.controls ? view_.controls->extentionStr : std::string("_Android");
      in.SetAxis("HorizontalStick" + ext, std::clamp(tilt / (gain * InputController::kStickScale), -1.f, 1.f));
      in.SetButton("Throttle" + ext, gas);
      in.SetButton("Brake" + ext, brake);
      break;
    }
  }
  if (ControllerStates::steeringType != SteeringType::Handlebar) LiftFinger(in);
  in.SetKey(KeyBindings::Of(KeyAction::SteerLeft), left);
  in.SetKey(KeyBindings::Of(KeyAction::SteerRight), right);
  in.SetKey(KeyBindings::Of(KeyAction::Throttle), gas && !brake);
  in.SetKey(KeyBindings::Of(KeyAction::Brake), brake);
  in.SetKey(KeyBindings::Of(KeyAction::Wheelie), wheelie);
  in.SetKey(KeyBindings::Of(KeyAction::Horn), horn);
}

// ---- the autopilot

Autopilot::Autopilot(engine::Engine& engine) : random_(engine.random().Stream("autopilot")) {
  passMargin_ = random_.Range(0.35f, 0.55f);
}

void Autopilot::Drive(engine::Engine& engine, engine::InputState& input) {
  ++frame_;
  if (!view_.Refresh(engine)) return;
  GameManager& ride = *view_.ride;
  MotorMover& bike = *view_.bike;
  const float dt = static_cast<float>(engine.clock().unscaledDeltaTime);
  if (GameStateManager::gameState == GameState::Finished) {
    WriteControls(input, 0, false, false, false, false);
    LiftFinger(input);
    return;
  }
  const float bikeX = bike.GetPosX();
  if (ride.isOnFirstCountdown) {
    targetX_ = bikeX;
    WriteControls(input, 0, true, false, false, false);
    return;
  }
  // Plans at 20 Hz; steering follows the plan every frame.
  if (frame_ % 3 == 0) Plan(bikeX, bike.GetPosZ(), bike.curSpeed);

  const bool charged = bike.wheelieState == WheelieState::Charged;
  const bool lifting = bike.wheelieState == WheelieState::Preparing || bike.wheelieState == WheelieState::Wheeling;
  // Lift on open road; once up, stay up (letting go spends the charge) until the path
  // ahead needs braking or meets a vehicle soon.
  const float error = std::fabs(targetX_ - bikeX);
  const bool lift = wheelie_ && charged && bike.canPlayHit && error < 0.6f;
  const bool stayUp = lifting && !brake_ && secondsToContact_ >= 2.9f && error < 1.f;
  const bool pressW = lift || stayUp;

  hornCooldown_ = std::max(0.f, hornCooldown_ - dt);
  hornSeconds_ = std::max(0.f, hornSeconds_ - dt);
  if (brake_ && hornCooldown_ <= 0) {
    // Cars (not trucks) right ahead in this lane make way for the horn.
    for (int i = 0; i < carCount_; ++i) {
      const Predicted& c = cars_[static_cast<size_t>(i)];
      const float d = c.z[0] - bike.GetPosZ();
      if (!c.oncoming && !c.truck && d > 0 && d < 45 && std::fabs(c.x[0] - bikeX) < laneWidth_ * 0.5f) {
        hornSeconds_ = 0.25f;
        hornCooldown_ = 1.5f;
        break;
      }
    }
  }
  WriteControls(input, Steer(bikeX, dt), !brake_, brake_, pressW, hornSeconds_ > 0);
}

void Autopilot::Plan(float bikeX, float bikeZ, float speed) {
  const MotorMover& bike = *view_.bike;
  const TrafficSegment& seg = view_.traffic->GetTrafficSegment();
  sideSpeed_ = bike.curMotorRotation * 0.8f;
  bikeHalfWidth_ = bike.halfWidth;
  bikeHalfLength_ = bike.frontLength;
  laneWidth_ = seg.laneWidth;
  const float keepOff = bike.quarterWidth + 0.35f;
  minX_ = GameStateManager::terrainLeftBorder + keepOff;
  maxX_ = GameStateManager::terrainRightBorder - keepOff;
  oncomingSideSign_ = 0;
  if (seg.hasOppositeLanes) {
    const std::vector<float>& oncoming = LaneList(seg, true);
    if (!oncoming.empty()) oncomingSideSign_ = oncoming.front() < 0 ? -1.f : 1.f;
  }

  // Where the bike will be along the road, holding the throttle or braking.
  const float floorSpeed = bike.baseSpeed;
  float vBrake = speed, zBrake = bikeZ;
  for (int s = 0; s < kSamples; ++s) {
    const float t = static_cast<float>(s) * kSampleSeconds;
    bikeZ_[0][static_cast<size_t>(s)] = bikeZ + speed * t;
    bikeZ_[1][static_cast<size_t>(s)] = zBrake;
    zBrake += vBrake * kSampleSeconds;
    vBrake = std::max(floorSpeed, vBrake - bike.braking * kSampleSeconds);
  }

  carCount_ = 0;
  for (const TrafficVehicle& v : view_.traffic->trafficVehicles) {
    const TrafficMover& tm = *v.trafficMover;
    if (!tm.isActive || carCount_ >= kMaxVehicles) continue;
    const float z0 = tm.GetPosZ();
    if (z0 < bikeZ - 30 || z0 > bikeZ + 400) continue;
    Predicted& c = cars_[static_cast<size_t>(carCount_)];
    c.oncoming = tm.isOnOppositeLane;
    c.truck = tm.hornType == HornType::Truck;
    c.halfWidth = tm.halfWidth;
    c.halfLength = tm.frontLength;
    c.speed = tm.curSpeed;
    const bool changing = tm.trafficState == TrafficState::ChangingLane;
    // A vehicle that may start a lane change soon gets some lateral doubt.
    c.spread = (!c.oncoming && !changing && tm.canChangeLane) ? 0.5f : 0.f;
    const float vz = c.oncoming ? -tm.curSpeed : tm.curSpeed;
    const float x0 = tm.GetPosX();
    for (int s = 0; s < kSamples; ++s) {
      const float t = static_cast<float>(s) * kSampleSeconds;
      c.z[static_cast<size_t>(s)] = z0 + vz * t;
      c.x[static_cast<size_t>(s)] = changing ? MoveTowards(x0, tm.occupyingLaneX, tm.laneChangeSpeed * t) : x0;
    }
    c.minX = std::min(c.x[0], c.x[kSamples - 1]);
    c.maxX = std::max(c.x[0], c.x[kSamples - 1]);
    ++carCount_;
  }
  MarkOverlaps(0, speed);
  brakeMarked_ = false;

  // Candidate lines across the road with the throttle held; braked ones only when every
  // held line meets a vehicle soon.
  const float bias = random_.Range(-0.04f, 0.04f);
  // On the oncoming side the way back may be shut by the vehicle alongside: brake early.
  const bool onOncomingSide = oncomingSideSign_ != 0 && bikeX * oncomingSideSign_ > 0;
  const float brakeSeconds = onOncomingSide ? (kSamples - 1) * kSampleSeconds : kBrakeSeconds;
  Choice best;
  auto consider = [&](float x, bool brake) {
    Choice c = Score(std::clamp(x, minX_, maxX_), brake, bikeX);
    c.cost += bias * (c.x - bikeX);
    if (c.cost < best.cost) best = c;
  };
  for (int m = 0; m < 2; ++m) {
    if (m == 1 && best.contactSeconds >= brakeSeconds) break;
    if (m == 1 && !brakeMarked_) {
      MarkOverlaps(1, speed);
      brakeMarked_ = true;
    }
    // Every half metre, then the quarter metres beside the best.
    for (float x = minX_; x <= maxX_ + 1e-4f; x += 0.5f) consider(x, m == 1);
  }
  const Choice coarse = best;
  consider(coarse.x - 0.25f, coarse.brake);
  consider(coarse.x + 0.25f, coarse.brake);
  // Hold the current line unless another is clearly better.
  const Choice keep = Score(std::clamp(targetX_, minX_, maxX_), best.brake, bikeX);
  if (keep.cost <= best.cost + 0.3f) best = keep;
  targetX_ = best.x;
  brake_ = best.brake;
  secondsToContact_ = best.contactSeconds;

  // Wheelie on open road: nothing near the line for the whole horizon.
  bool open = !brake_ && best.contactSeconds >= (kSamples - 1) * kSampleSeconds;
  for (int i = 0; open && i < carCount_; ++i)
    if (zOverlap_[static_cast<size_t>(i)][0] != 0 && std::fabs(cars_[static_cast<size_t>(i)].x[0] - targetX_) < 4)
      open = false;
  wheelie_ = open;
}

void Autopilot::MarkOverlaps(int m, float speed) {
  for (int i = 0; i < carCount_; ++i) {
    const Predicted& c = cars_[static_cast<size_t>(i)];
    const float vz = c.oncoming ? -c.speed : c.speed;
    uint64_t bits = 0;
    for (int s = 0; s < kSamples; ++s) {
      const float t = static_cast<float>(s) * kSampleSeconds;
      // Room for the travel between two samples and for the guess growing older.
      const float closing = std::fabs(speed - vz);
      const float reach = bikeHalfLength_ + c.halfLength + 1.2f + closing * (0.5f * kSampleSeconds + 0.02f * t);
      if (std::fabs(bikeZ_[static_cast<size_t>(m)][static_cast<size_t>(s)] - c.z[static_cast<size_t>(s)]) < reach)
        bits |= uint64_t{1} << s;
    }
    zOverlap_[static_cast<size_t>(i)][static_cast<size_t>(m)] = bits;
  }
}

Autopilot::Choice Autopilot::Score(float x, bool brake, float bikeX) const {
  constexpr float kHorizon = (kSamples - 1) * kSampleSeconds;
  constexpr float kLateralSpeed = 4.5f;  // what the planner assumes the bike can strafe
  const size_t m = brake ? 1 : 0;
  Choice out;
  out.x = x;
  out.brake = brake;
  float contact = kHorizon;
  float severity = 0;  // how deep and how soon the path cuts into vehicles
  int closePasses = 0;
  for (int i = 0; i < carCount_; ++i) {
    // Now is past changing: only the samples ahead count.
    uint64_t bits = zOverlap_[static_cast<size_t>(i)][m] & ~uint64_t{1};
    if (!bits) continue;
    const Predicted& c = cars_[static_cast<size_t>(i)];
    // Vehicles the path never comes near (in x) need no sample-by-sample look.
    {
      const float drifted = bikeX + sideSpeed_ * 0.15f;
      const float lo = std::min({bikeX, drifted, x}), hi = std::max({bikeX, drifted, x});
      const float near = bikeHalfWidth_ + c.halfWidth + 1.f + 0.7f + c.spread * kHorizon;
      if (c.minX - hi > near || lo - c.maxX > near) continue;
    }
    bool close = false, hit = false;
    // Oncoming vehicles close fast: keep more room from them.
    const float margin = passMargin_ + 0.15f + (c.oncoming ? 0.35f : 0.f);
    while (bits) {
      const int s = std::countr_zero(bits);
      bits &= bits - 1;
      const float t = static_cast<float>(s) * kSampleSeconds;
      // The bike keeps its strafe while the lean turns, then heads for the line; it may
      // get there late, so the path is a band between a quick and a slow crossing.
      constexpr float kTurn = 0.15f, kLate = 0.3f;
      const float drift = bikeX + sideSpeed_ * std::min(t, kTurn);
      const float quick = t <= kTurn ? drift : MoveTowards(drift, x, kLateralSpeed * (t - kTurn));
      const float slow = t <= kTurn + kLate ? drift : MoveTowards(drift, x, kLateralSpeed * (t - kTurn - kLate));
      const float cx = c.x[static_cast<size_t>(s)];
      const float lo = std::min(quick, slow), hi = std::max(quick, slow);
      const float gap = cx < lo ? lo - cx : (cx > hi ? cx - hi : 0.f);
      const float touch = bikeHalfWidth_ + c.halfWidth;
      const float deficit = touch + margin + c.spread * t - gap;
      if (deficit > 0) {
        if (!hit) contact = std::min(contact, t);
        hit = true;
        severity += std::min(deficit, 1.f) * (kHorizon + 0.5f - t) * (kSampleSeconds / 0.1f);
      } else if (gap < touch + 1) {
        close = true;
      }
    }
    // Passed closely: the vehicle ends behind the bike.
    const float endGap = bikeZ_[m][kSamples - 1] - c.z[kSamples - 1];
    if (!hit && close && endGap > 2) ++closePasses;
  }
  out.contactSeconds = contact;
  float cost = 0;
  if (contact < kHorizon) cost += 100 * std::max(0.f, 1.5f - contact) + 5 * (kHorizon - contact) + 10 * severity;
  cost += 0.4f * std::fabs(x - bikeX);
  cost -= 2.5f * static_cast<float>(closePasses);
  if (oncomingSideSign_ != 0 && x * oncomingSideSign_ > 0) {
    // The opposite lane scores above a walking pace; slower, it is a trap: nothing gets
    // passed and the oncoming traffic closes in.
    const float kmh = view_.bike->GetSpeedKmh();
    if (kmh > GameManager::kOppositeLaneSpeedFloorKmh + 20) cost -= 0.8f;
    if (kmh < 60) cost += 20;
  }
  if (brake) cost += 4;
  const float edge = std::min(x - minX_, maxX_ - x);
  if (edge < 0.6f) cost += (0.6f - edge) * 3;
  out.cost = cost;
  return out;
}

float Autopilot::Steer(float bikeX, float) const {
  const MotorMover& bike = *view_.bike;
  const float error = targetX_ - bikeX;
  const float wantSpeed = std::clamp(4.f * error, -4.5f, 4.5f);  // sideways, units per second
  const float wantLean = wantSpeed / 0.8f;                       // the bike strafes 0.8 x its lean
  float reach = bike.handling * 0.002f + (bike.curSpeed - 15) * 0.1f + 10;
  if (bike.wheelieState == WheelieState::Wheeling) reach *= 1.8f;
  reach = std::max(reach, 1.f);
  // A little lead on the lean, which lags the bars.
  return std::clamp((wantLean + 0.5f * (wantLean - bike.curMotorRotation)) / reach, -1.f, 1.f);
}

// ---- the random rider

RandomRider::RandomRider(engine::Engine& engine) : random_(engine.random().Stream("random-rider")) {}

void RandomRider::Drive(engine::Engine& engine, engine::InputState& input) {
  view_.Refresh(engine);
  holdSeconds_ -= static_cast<float>(engine.clock().unscaledDeltaTime);
  if (holdSeconds_ <= 0) {
    holdSeconds_ = random_.Range(0.1f, 1.5f);
    tilt_ = random_.Range(0, 3) == 0 ? 0.f : random_.Range(-1.f, 1.f);
    brake_ = random_.Range(0, 6) == 0;
    gas_ = random_.Range(0, 5) != 0;
    wheelie_ = random_.Range(0, 4) == 0;
    horn_ = random_.Range(0, 8) == 0;
  }
  WriteControls(input, tilt_, gas_, brake_, wheelie_, horn_);
}

// ---- the ride watch

void SkipRideHints() {
  PlayerStats::everShownTutorialThrottle = PlayerStats::everShownTutorialBrake = true;
  PlayerStats::everShownTutorialTimeLeft = PlayerStats::everShownTutorialHighSpeed = true;
  PlayerStats::everShownTutorialWheelie = PlayerStats::everShownTutorialOvertake = true;
}

void RideWatch::Begin(engine::Engine& engine) {
  *this = RideWatch();
  crashesAtStart_ = PlayerStats::lifetimeCrashes;
  view_.Refresh(engine);
}

void RideWatch::Fail(const char* what, double value) {
  if (violations_++ == 0) {
    char line[160];
    std::snprintf(line, sizeof line, "%s (%g)", what, value);
    firstViolation_ = line;
  }
}

void RideWatch::Observe(engine::Engine& engine) {
  if (!view_.Refresh(engine)) return;
  const GameManager& ride = *view_.ride;
  const MotorMover& bike = *view_.bike;
  const TrafficManager& traffic = *view_.traffic;
  const float bx = bike.GetPosX(), bz = bike.GetPosZ();
  if (!std::isfinite(bx) || !std::isfinite(bz) || !std::isfinite(bike.GetPosition().y)) Fail("bike position not finite", bx);
  if (!std::isfinite(bike.curSpeed) || bike.curSpeed < 0) Fail("bike speed", bike.curSpeed);
  // The distance is the bike's forward position: it only goes back when a light hit pins
  // the bike behind a vehicle, and then by less than two vehicle lengths.
  const float back = lastDistance_ - ride.distanceInMeters;
  if (!std::isfinite(ride.distanceInMeters) || (back > 0 && (!bike.hasHitVehicle || back > 40)))
    Fail("distance went back", -back);
  if (!std::isfinite(ride.score)) Fail("score not finite", 0);

  const bool running = Running(ride);
  const bool canBeHurt = running && GameStateManager::motorState == MotorState::Going;
  const TrafficSegment& seg = traffic.GetTrafficSegment();
  int active = 0;
  uint64_t touching = 0, hard = 0;
  for (size_t i = 0; i < traffic.trafficVehicles.size(); ++i) {
    const TrafficMover& tm = *traffic.trafficVehicles[i].trafficMover;
    if (!tm.isActive) continue;
    ++active;
    const float x = tm.GetPosX(), z = tm.GetPosZ();
    if (!std::isfinite(x) || !std::isfinite(z)) Fail("vehicle position not finite", static_cast<double>(i));
    if (!std::isfinite(tm.curSpeed) || tm.curSpeed < 0) Fail("vehicle speed", tm.curSpeed);
    const std::vector<float>& lanes = LaneList(seg, tm.isOnOppositeLane);
    if (tm.laneId < 0 || tm.laneId >= static_cast<int>(lanes.size())) {
      Fail("vehicle lane id outside the layout", tm.laneId);
    } else {
      const float home = lanes[static_cast<size_t>(tm.laneId)];
      constexpr float kEps = 1e-3f;
      if (tm.trafficState == TrafficState::ChangingLane && tm.occupyingLaneId >= 0) {
        const float lo = std::min(home, tm.occupyingLaneX), hi = std::max(home, tm.occupyingLaneX);
        if (x < lo - kEps || x > hi + kEps) Fail("vehicle off its lane change", x);
      } else if (std::fabs(x - home) > kEps) {
        Fail("vehicle off its lane centre", x - home);
      }
    }
    const float d = z - bz;
    // Recycling runs on physics steps; a frame may carry a vehicle a little further.
    const float slack = (bike.curSpeed + tm.curSpeed) * 0.05f + 0.5f;
    if (running && d < -(tm.deactivationBackDistance + slack)) Fail("vehicle left far behind", d);
    if (canBeHurt && i < 64 && std::fabs(x - bx) < tm.halfWidth + bike.halfWidth &&
        std::fabs(d) < tm.frontLength + bike.frontLength) {
      touching |= uint64_t{1} << i;
      if (tm.isOnOppositeLane || bike.curSpeed > tm.curSpeed + 50 * GameStateManager::oneOverMsToKmhFactor)
        hard |= uint64_t{1} << i;
    }
  }
  if (active > static_cast<int>(traffic.trafficVehicles.size())) Fail("more vehicles than the pool", active);
  if (active != traffic.activeTrafficVehicleCount) Fail("active count drifted", traffic.activeTrafficVehicleCount - active);
  contacts_ += std::popcount(touching & ~touching_);
  hardContacts_ += std::popcount(hard & ~touching_);
  touching_ = touching;

  if (hasLast_ && running && bike.isOnOppositeLane && bz > lastBikeZ_) oppositeMeters_ += bz - lastBikeZ_;
  lastBikeZ_ = bz;
  lastDistance_ = ride.distanceInMeters;
  hasLast_ = true;
  overtakes_ = ride.overtakeCount;
  crashes_ = PlayerStats::lifetimeCrashes - crashesAtStart_;
}

uint64_t RideWatch::StateHash() const {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  auto mixF = [&mix](float f) { mix(&f, sizeof f); };
  if (!view_.ride || !view_.bike || !view_.traffic) return h;
  const glm::vec3 p = view_.bike->GetPosition();
  mixF(p.x), mixF(p.y), mixF(p.z), mixF(view_.bike->curSpeed);
  for (const TrafficVehicle& v : view_.traffic->trafficVehicles) {
    const TrafficMover& tm = *v.trafficMover;
    const int32_t flags = (tm.isActive ? 1 : 0) | (tm.isOnOppositeLane ? 2 : 0);
    mix(&flags, sizeof flags);
    mix(&tm.laneId, sizeof tm.laneId);
    mixF(tm.GetPosX()), mixF(tm.GetPosZ()), mixF(tm.curSpeed);
  }
  mixF(view_.ride->score), mixF(view_.ride->distanceInMeters);
  return h;
}

}  // namespace ls::app
