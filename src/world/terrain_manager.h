#pragma once
// The road streamer of a ride: equal road parts grouped into RoadGroups (a starting
// part, inner parts repeated loopCount times, an ending part). Four parts lie ahead of
// the bike; passing a trigger point parks the rearmost part far away and places the next
// one four lengths ahead. One shared tunnel and an optional train come with some groups.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/records.h"
#include "engine/core/single_component.h"

namespace ls {

class MotorMover;

struct RoadGroup {
  std::string groupName;
  int loopCount = 1;
  GraphicsQuality requiredGfxQuality = GraphicsQuality::Low;
  engine::GameObject* startingRoadPart = nullptr;
  engine::GameObject* endingRoadPart = nullptr;
  std::vector<engine::GameObject*> innerRoadParts;
  bool hasTunnel = false;
  bool hasTrain = false;
};

class TerrainManager : public engine::SingleComponent<TerrainManager> {
 public:
  engine::GameObject* trainObject = nullptr;
  engine::Transform* trainTrans = nullptr;
  bool isTrainActive = false;
  bool hasTrainActivatedThisRun = false;
  engine::GameObject* tunnelObject = nullptr;
  float tunnelDistanceToStartingRoad = 0;
  float tunnelHalfLength = 0;
  float tunnelShadowLength = 0;
  float tunnelPosX = 0;
  float tunnelPosY = 0;
  float terrainOffsetY = 0;
  float roadLength = 90;
  std::vector<RoadGroup> roadGroups;
  glm::vec3 awayVec{5000, 5000, -5000};
  std::vector<engine::GameObject*> activeTerrains;
  float targetZ = 0;
  int curRoadGroupIndex = 0;
  int curLoopCount = 1;
  int curInnerRoadPartIndex = 3;
  RoadPutState curRoadPutState = RoadPutState::Inner;
  bool isMotorInTunnel = false;
  bool isMotorInTunnelShadow = false;
  bool isTunnelActive = false;
  float tunnelPosZ = 0;
  engine::Transform* tunnelTrans = nullptr;
  MotorMover* motorMover = nullptr;

  // The tunnel is placed and posZ lies strictly between its ends.
  bool IsInTunnel(float posZ) const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  // One streaming step for the bike at z (the physics step calls it).
  void StreamTo(float z);

 private:
  int FirstGroupIndex();
  int NextAllowedGroup(int from) const;
  void PutPart(engine::GameObject* part);
  void ShowTrainAt(float z);
  engine::Routine HideTunnelLater();
};

}  // namespace ls
