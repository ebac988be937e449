#pragma once
// The traffic spawner of a ride: a fixed pool of vehicles (one per model), the lane layout
// of the ride, and a target count that rises during the ride. Vehicles are placed 250
// units ahead of the bike in a free lane and recycle themselves when they fall behind.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/single_component.h"

namespace ls {

class MotorMover;
class TrafficMover;
namespace engine {
class Collider;
}

// One lane layout. `lanes` rise in x, `oppositeLanes` fall in x.
struct TrafficSegment {
  std::string segmentName;
  std::vector<float> lanes;
  float laneWidth = 1;
  bool hasOppositeLanes = false;
  std::vector<float> oppositeLanes;
};

// The authored lists the spawner draws from: vehicle templates and the four layouts.
class MainTrafficManager : public engine::SingleComponent<MainTrafficManager> {
 public:
  std::vector<std::string> trafficTemplates;         // below High graphics
  std::vector<std::string> trafficTemplatesHighGfx;  // at High graphics
  std::vector<TrafficSegment> trafficSegmentTypes;
};

struct TrafficVehicle {
  engine::GameObject* obj = nullptr;
  engine::Transform* trans = nullptr;
  engine::Collider* collider = nullptr;
  TrafficMover* trafficMover = nullptr;
};

class TrafficManager : public engine::SingleComponent<TrafficManager> {
 public:
  bool forceRespawn = false;
  float trafficRespawnTime = 3;
  float trafficRespawnDistance = 250;
  float targetTrafficCountChangeTime = 20;
  TrafficSegment activeTrafficSegment;
  std::vector<TrafficVehicle> trafficVehicles;
  int activeTrafficVehicleCount = 0;
  int targetTrafficVehicleCount = 0;
  int maxNumberOfTrafficVehicles = 15;
  int minNumberOfTrafficVehicles = 5;
  float elapsedRespawnTime = 0;
  float elapsedTargetTrafficCountChangeTime = 0;
  int randChangeLaneCount = 10;
  int curChangeLaneNo = 0;
  MotorMover* motorMover = nullptr;
  bool isWarmedUpThisRide = false;

  // The layout named so (first match); an unknown name leaves the layout unchanged.
  void SetTrafficSegment(std::string_view name);
  const TrafficSegment& GetTrafficSegment() const { return activeTrafficSegment; }

  bool IsLaneAvailableOnPoint(int laneId, bool isOppositeLane, float pointZ) const;
  void GetFrontVehicleDistanceAndSpeed(int tIndex, int laneId, int occupyingLaneId, float frontZ, float& dist,
                                       float& spd, bool& isInside) const;
  TrafficVehicle* GetRandomInactiveCar();
  void CheckForRespawn();
  void CalculateTargetTrafficVehicleCount();

  void Start() override;
  void FixedUpdate() override;

 private:
  void BuildPool();
  engine::Routine WarmUp();

  bool hasBounds_ = false;
};

}  // namespace ls
