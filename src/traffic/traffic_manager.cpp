/*
 * Keeps the road ahead of the bike filled from a pool of vehicles built once in Start. FixedUpdate
 * cycles the target count and runs the respawn timer, and CheckForRespawn places at most one
 * inactive vehicle per call while the active count is below the target. Neither happens until
 * warm-up is done and the game is running. The lane queries scan the same pool, so
 * activeTrafficVehicleCount has to agree with the movers' isActive flags for spawning to stop at
 * the right number.
 */
#include "traffic/traffic_manager.h"

#include "bike/motor_mover.h"
#include "core/records.h"
#include "engine/physics/collider.h"
#include "traffic/traffic_mover.h"

namespace ls {

void TrafficManager::SetTrafficSegment(std::string_view name) {
  for (const TrafficSegment& s : MainTrafficManager::Instance().trafficSegmentTypes)
    if (s.segmentName == name) {
      // This is a copy, so later edits to the authored list do not reach the ride. The count
      // bounds are worked out from it on the first physics step, so a layout chosen after that
      // keeps the old bounds unless they are calculated again.
      activeTrafficSegment = s;
      return;
    }
}

void TrafficManager::Start() {
  // Found before BuildPool, which hands this pointer to each mover.
  if (engine::GameObject* bike = engine().FindWithTag("Motor")) motorMover = bike->GetComponentInChildren<MotorMover>(true);
  randChangeLaneCount = engine().random().Range(8, 15);
  BuildPool();
  // The timer starts full, so the first running step already tries to place a vehicle.
  elapsedRespawnTime = trafficRespawnTime;
  if (!GameStateManager::trafficWarmedUp)
    StartRoutine(WarmUp());
  else
    isWarmedUpThisRide = true;
}

void TrafficManager::CalculateTargetTrafficVehicleCount() {
  const TrafficSegment& s = activeTrafficSegment;
  const int lanes = static_cast<int>(s.lanes.size()) + (s.hasOppositeLanes ? static_cast<int>(s.oppositeLanes.size()) : 0);
  // Three one-way lanes give 6 to 9 vehicles, and two lanes each way give 4 to 12, before the
  // speed adjustment.
  maxNumberOfTrafficVehicles = 3 * lanes;
  minNumberOfTrafficVehicles = s.hasOppositeLanes ? lanes : lanes + 3;
  // The bounds follow the bike's top speed in km/h.
  const float v = motorMover ? motorMover->GetMaxSpeed() * GameStateManager::msToKmhFactor : 200.f;
  // Slower bikes meet more traffic: 180 km/h adds 2 to both bounds, 250 to 299 adds nothing, and
  // anything above takes 1 away. Without a bike the assumed 200 adds 1.
  int add = 0;
  if (v < 150)
    add = 3;
  else if (v < 200)
    add = 2;
  else if (v < 250)
    add = 1;
  else if (v > 299)
    add = -1;
  maxNumberOfTrafficVehicles += add;
  minNumberOfTrafficVehicles += add;
  if (GameStateManager::gameMode == GameMode::Relax) {
    // Equal bounds hold the count steady: a density of 60 gives 10 for both, and each raise to 11
    // falls straight back to 10.
    maxNumberOfTrafficVehicles = minNumberOfTrafficVehicles = GameStateManager::trafficDensityForRelaxMode / 6;
  }
  targetTrafficVehicleCount = minNumberOfTrafficVehicles;
}

void TrafficManager::BuildPool() {
  MainTrafficManager& main = MainTrafficManager::Instance();
  const auto& list = Globals::graphicsQuality == GraphicsQuality::High ? main.trafficTemplatesHighGfx : main.trafficTemplates;
  trafficVehicles.clear();
  trafficVehicles.reserve(list.size());
  for (const std::string& path : list) {
    engine::GameObject* obj = engine().Instantiate(path, glm::vec3(0, 0, -5000), glm::quat(1, 0, 0, 0), &transform());
    if (!obj) continue;
    TrafficVehicle v;
    v.obj = obj;
    v.trans = &obj->transform();
    v.collider = obj->GetComponentInChildren<engine::Collider>(true);
    v.trafficMover = obj->GetComponent<TrafficMover>();
    if (!v.trafficMover) continue;
    TrafficMover& tm = *v.trafficMover;
    // Taken from the pool size, not the template number, so skipped templates leave no gaps and
    // the index matches the vehicle's place in trafficVehicles.
    tm.trafficIndex = static_cast<int>(trafficVehicles.size());
    tm.laneId = 0;
    tm.occupyingLaneId = -1;
    tm.isOnOppositeLane = false;
    tm.SetMotor(motorMover);
    tm.Deactivate(false);
    trafficVehicles.push_back(v);
  }
}

engine::Routine TrafficManager::WarmUp() {
  // Shows each model once, so its first real appearance costs nothing.
  for (TrafficVehicle& v : trafficVehicles) {
    v.trans->localPosition = glm::vec3(0, 100, 100);
    v.obj->SetActive(true);
    // Suspending keeps the vehicle active until the routine resumes. The loop holds a reference
    // into trafficVehicles meanwhile, so the pool must not be resized during warm-up.
    co_await engine::WaitSeconds(0.0005);
    v.trafficMover->Deactivate(false);
  }
  GameStateManager::trafficWarmedUp = true;
  isWarmedUpThisRide = true;
}

void TrafficManager::FixedUpdate() {
  // The bounds follow the bike's top speed, which the bike knows only once it has started
  // (after this manager, in a ride scene); the first step comes after every start.
  if (!hasBounds_) {
    CalculateTargetTrafficVehicleCount();
    hasBounds_ = true;
  }
  if (GameStateManager::gameState != GameState::Running || !isWarmedUpThisRide) return;
  const float dt = engine::Time::deltaTime();
  elapsedTargetTrafficCountChangeTime += dt;
  if (elapsedTargetTrafficCountChangeTime > targetTrafficCountChangeTime) {
    ++targetTrafficVehicleCount;
    // Past the maximum the target drops back to the minimum: with bounds 7 and 10 it runs 7, 8, 9,
    // 10, 7.
    if (targetTrafficVehicleCount > maxNumberOfTrafficVehicles) targetTrafficVehicleCount = minNumberOfTrafficVehicles;
    elapsedTargetTrafficCountChangeTime = 0;
  }
  if (forceRespawn) {
    CheckForRespawn();
    return;
  }
  elapsedRespawnTime += dt;
  if (elapsedRespawnTime > trafficRespawnTime) {
    CheckForRespawn();
    elapsedRespawnTime = 0;
    // Each check shortens the wait, 3 seconds, then 2.8, then 2.6. After about fifteen checks it
    // reaches zero, and from then on every running step checks; the target count still limits the
    // traffic.
    trafficRespawnTime -= 0.2f;
    if (trafficRespawnTime <= 0) forceRespawn = true;
  }
}

TrafficVehicle* TrafficManager::GetRandomInactiveCar() {
  const int n = static_cast<int>(trafficVehicles.size());
  if (n == 0) return nullptr;
  // Scans the whole pool in a circle from a random start, so an inactive vehicle is found if there
  // is one: with five vehicles and start 3 the order is 3, 4, 0, 1, 2.
  const int start = engine().random().Range(0, n);
  for (int i = 0; i < n; ++i) {
    TrafficVehicle& v = trafficVehicles[static_cast<size_t>((start + i) % n)];
    if (!v.trafficMover->isActive) return &v;
  }
  return nullptr;
}

void TrafficManager::CheckForRespawn() {
  if (activeTrafficVehicleCount >= targetTrafficVehicleCount || !motorMover) return;
  TrafficVehicle* v = GetRandomInactiveCar();
  if (!v) return;
  const TrafficSegment& s = activeTrafficSegment;
  bool oncoming = false;
  if (s.hasOppositeLanes) {
    int same = 0, opposite = 0;
    for (const TrafficVehicle& t : trafficVehicles) {
      if (!t.trafficMover->isActive) continue;
      (t.trafficMover->isOnOppositeLane ? opposite : same) += 1;
    }
    // Oncoming is forced when it is under a third of the same-way traffic: 1 against 4 forces it,
    // since 3 < 4, while 2 against 4 leaves it to chance.
    oncoming = opposite * 3 < same ? true : engine().random().Range(0, 2) == 0;
  }
  // Driving on the left swaps the two lists: oncoming vehicles then take lanes, and same-way ones
  // take oppositeLanes.
  const bool useOpposite = s.hasOppositeLanes && (oncoming != Globals::driveOnLeft);
  const std::vector<float>& list = useOpposite ? s.oppositeLanes : s.lanes;
  const int n = static_cast<int>(list.size());
  if (n == 0) return;
  const float z = motorMover->GetPosZ() + trafficRespawnDistance;
  const int r = engine().random().Range(0, n);
  // Tries each lane once from a random start; if none is free, nothing is placed until a later
  // call.
  for (int i = 0; i < n; ++i) {
    const int lane = (r + i) % n;
    if (!IsLaneAvailableOnPoint(lane, oncoming, z)) continue;
    bool canChange = false;
    if (!oncoming) {
      // Counts only same-way vehicles that found a free lane. When the count reaches the random
      // limit, that vehicle may change lanes and a new limit is drawn.
      if (++curChangeLaneNo >= randChangeLaneCount) {
        canChange = true;
        curChangeLaneNo = 0;
        randChangeLaneCount = engine().random().Range(8, 15);
      }
    }
    v->trafficMover->Activate(lane, oncoming, glm::vec3(list[static_cast<size_t>(lane)], 0, z), canChange);
    return;
  }
}

bool TrafficManager::IsLaneAvailableOnPoint(int laneId, bool isOppositeLane, float pointZ) const {
  for (const TrafficVehicle& v : trafficVehicles) {
    const TrafficMover& t = *v.trafficMover;
    if (!t.isActive || t.isOnOppositeLane != isOppositeLane) continue;
    // A vehicle blocks both its own lane and the one it occupies besides, so nothing is placed
    // beside a lane change.
    if (t.laneId != laneId && t.occupyingLaneId != laneId) continue;
    // With a frontLength of 2, any point less than 32 units away along z is refused, ahead or
    // behind.
    if (std::abs(v.trans->localPosition.z - pointZ) < t.frontLength + 30) return false;
  }
  return true;
}

void TrafficManager::GetFrontVehicleDistanceAndSpeed(int tIndex, int laneId, int occupyingLaneId, float frontZ,
                                                     float& dist, float& spd, bool& isInside) const {
  // These values remain if nothing is ahead, so callers can read them as a clear road.
  dist = 999999;
  spd = 999999;
  isInside = false;
  for (const TrafficVehicle& v : trafficVehicles) {
    const TrafficMover& t = *v.trafficMover;
    if (!t.isActive || t.isOnOppositeLane || t.trafficIndex == tIndex) continue;
    // The check for >= 0 matters because -1 means no second lane; without it, two vehicles that
    // both hold -1 would seem to share one.
    const bool shares = t.laneId == laneId || t.occupyingLaneId == laneId ||
                        (occupyingLaneId >= 0 && (t.laneId == occupyingLaneId || t.occupyingLaneId == occupyingLaneId));
    if (!shares) continue;
    // frontLength reaches both ways from the centre: at z 100 with length 2 the vehicle spans 98
    // to 102. A frontZ of 90 gives a distance of 8, and 99 counts as inside, which ends the search
    // at once.
    const float back = v.trans->localPosition.z - t.frontLength;
    const float front = back + 2 * t.frontLength;
    if (back < frontZ && frontZ < front) {
      isInside = true;
      dist = 0;
      spd = t.curSpeed;
      return;
    }
    if (frontZ <= back && back - frontZ < dist) {
      dist = back - frontZ;
      spd = t.curSpeed;
    }
  }
}

}  // namespace ls
