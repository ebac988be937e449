/*
 * Streams a fixed set of road parts past the bike by moving them instead of creating them. Awake
 * hides every part and sets the first trigger, Start lays the opening stretch, and each physics
 * step then passes the bike's z to StreamTo. StreamTo first follows the bike through the tunnel,
 * then, once the trigger is passed, picks the next part from a Starting, Inner, Ending cycle and
 * hands it to PutPart. The current group, inner index and loop count carry that cycle from one
 * step to the next.
 */
#include "world/terrain_manager.h"

#include "bike/motor_mover.h"
#include "core/utility.h"
#include "engine/core/engine.h"
#include "world/world_sounds.h"

namespace ls {
namespace {
void Hide(engine::GameObject* o) {
  if (o && o->activeSelf()) o->SetActive(false);
}
}  // namespace

bool TerrainManager::IsInTunnel(float posZ) const {
  return isTunnelActive && posZ > tunnelPosZ - tunnelHalfLength && posZ < tunnelPosZ + tunnelHalfLength;
}

void TerrainManager::Awake() {
  if (trainObject) {
    trainTrans = &trainObject->transform();
    Hide(trainObject);
  }
  isTrainActive = hasTrainActivatedThisRun = false;
  isMotorInTunnel = isMotorInTunnelShadow = isTunnelActive = false;
  // The first trigger is the middle of the first part: z 45 for the default length of 90.
  targetZ = roadLength * 0.5f;
  if (tunnelObject) tunnelTrans = &tunnelObject->transform();
  for (RoadGroup& g : roadGroups) {
    Hide(g.startingRoadPart);
    Hide(g.endingRoadPart);
    for (engine::GameObject* p : g.innerRoadParts) Hide(p);
    if (g.hasTunnel) Hide(tunnelObject);
  }
}

// Searches from a random group and wraps round, so each group is tried once. The opening group
// must have no tunnel, as Start lays its starting part without placing one.
int TerrainManager::FirstGroupIndex() {
  const int n = static_cast<int>(roadGroups.size());
  const int start = engine().random().Range(0, n);
  for (int i = 0; i < n; ++i) {
    const int k = (start + i) % n;
    const RoadGroup& g = roadGroups[static_cast<size_t>(k)];
    if (!g.hasTunnel && g.innerRoadParts.size() > 4 && Utility::IsGfxQualityAllowed(static_cast<int32_t>(g.requiredGfxQuality)))
      return k;
  }
  // Badly authored groups: take any group that can fill the first four slots, never hang.
  for (int k = 0; k < n; ++k)
    if (roadGroups[static_cast<size_t>(k)].innerRoadParts.size() >= 3) return k;
  // Index 0 exists because Start returns before this call when there are no groups.
  return 0;
}

int TerrainManager::NextAllowedGroup(int from) const {
  const int n = static_cast<int>(roadGroups.size());
  // The last try, i = n, is the current group itself, so a lone allowed group follows itself.
  for (int i = 1; i <= n; ++i) {
    const int k = (from + i) % n;
    if (Utility::IsGfxQualityAllowed(static_cast<int32_t>(roadGroups[static_cast<size_t>(k)].requiredGfxQuality))) return k;
  }
  return (from + 1) % n;  // none allowed: keep streaming rather than hang
}

void TerrainManager::Start() {
  if (engine::GameObject* bike = engine().FindWithTag("Motor")) motorMover = bike->GetComponentInChildren<MotorMover>(true);
  SetTunnelEcho(false);
  if (roadGroups.empty()) return;
  curRoadGroupIndex = FirstGroupIndex();
  RoadGroup& g = roadGroups[static_cast<size_t>(curRoadGroupIndex)];
  activeTerrains.clear();
  // With a length of 90 the parts go to z 0, 90, 180 and 270. An empty entry is skipped but still
  // uses up its place, leaving a gap.
  std::vector<engine::GameObject*> first = {g.startingRoadPart};
  for (size_t i = 0; i < 3 && i < g.innerRoadParts.size(); ++i) first.push_back(g.innerRoadParts[i]);
  for (size_t i = 0; i < first.size(); ++i) {
    if (!first[i]) continue;
    first[i]->transform().localPosition = {0, terrainOffsetY, static_cast<float>(i) * roadLength};
    first[i]->SetActive(true);
    activeTerrains.push_back(first[i]);
  }
  curRoadPutState = RoadPutState::Inner;
  // Inner parts 0 to 2 are already on the road, so streaming goes on with the fourth.
  curInnerRoadPartIndex = 3;
  curLoopCount = 1;
  if (g.hasTrain && trainObject && !hasTrainActivatedThisRun && engine().random().Range(0, 4) == 0) ShowTrainAt(50);
}

void TerrainManager::ShowTrainAt(float z) {
  trainTrans->localPosition = {30.1f, 1.3f, z};
  trainObject->SetActive(true);
  isTrainActive = true;
  // Set on the first showing and cleared only in Awake, which limits the train to one appearance
  // per run.
  hasTrainActivatedThisRun = true;
}

void TerrainManager::Update() {
  if (isTrainActive && trainTrans && motorMover)
    trainTrans->localPosition.z += 0.55f * motorMover->maxSpeed * engine::Time::deltaTime();
}

void TerrainManager::FixedUpdate() {
  if (motorMover) StreamTo(motorMover->GetPosZ());
}

void TerrainManager::StreamTo(float z) {
  // For a tunnel centred at 1000 with half length 100 and shadow length 20, the shadow flag is set
  // past 880, the bike counts as inside past 900, the shadow flag clears past 1080 and the tunnel
  // ends past 1100. This runs before the trigger test below because it must follow the bike on
  // every step.
  if (isTunnelActive) {
    const float entrance = tunnelPosZ - tunnelHalfLength;
    const float exit = tunnelPosZ + tunnelHalfLength;
    if (!isMotorInTunnel) {
      if (z > entrance) {
        isMotorInTunnel = true;
        SetTunnelEcho(true);
        if (isTrainActive) {
          Hide(trainObject);
          isTrainActive = false;
        }
      } else if (z > entrance - tunnelShadowLength) {
        isMotorInTunnelShadow = true;
      }
    } else if (z > exit) {
      isTunnelActive = false;
      isMotorInTunnel = false;
      SetTunnelEcho(false);
      StartRoutine(HideTunnelLater());
    } else if (z > exit - tunnelShadowLength) {
      isMotorInTunnelShadow = false;
    }
  }
  // At most one part is placed per call, so a long jump in z is caught up over several steps.
  if (z <= targetZ || roadGroups.empty()) return;

  RoadGroup* g = &roadGroups[static_cast<size_t>(curRoadGroupIndex)];
  // With a length of 90 the first trigger at 45 gives 360, directly after the part at 270.
  const float putZ = targetZ + 3.5f * roadLength;
  engine::GameObject* part = nullptr;
  switch (curRoadPutState) {
    case RoadPutState::Starting:
      part = g->startingRoadPart;
      curRoadPutState = RoadPutState::Inner;
      curInnerRoadPartIndex = 0;
      // The single tunnel is not moved while still active; such a group then passes without one,
      // though it may get the train instead.
      if (g->hasTunnel && tunnelObject && !isTunnelActive) {
        tunnelTrans->localPosition = {tunnelPosX, terrainOffsetY + tunnelPosY, putZ + tunnelDistanceToStartingRoad};
        tunnelObject->SetActive(true);
        tunnelPosZ = tunnelTrans->localPosition.z;
        isTunnelActive = true;
        isMotorInTunnel = false;
      } else if (g->hasTrain && trainObject && !hasTrainActivatedThisRun && engine().random().Range(0, 4) == 0) {
        ShowTrainAt(putZ + 50);
      }
      break;
    case RoadPutState::Inner: {
      const int n = static_cast<int>(g->innerRoadParts.size());
      // A group without inner parts puts its ending part right after its starting part and hands
      // over to the next group.
      if (n == 0) {
        curRoadPutState = RoadPutState::Ending;
        part = g->endingRoadPart;
        curRoadGroupIndex = NextAllowedGroup(curRoadGroupIndex);
        curRoadPutState = RoadPutState::Starting;
        break;
      }
      // Start sets the index to 3 even for a group of three inner parts; the clamp keeps it in
      // range.
      part = g->innerRoadParts[static_cast<size_t>(std::min(curInnerRoadPartIndex, n - 1))];
      // Five inner parts with loopCount 2 are laid as 0 to 4, then 0 to 4 again, and then the
      // ending part.
      if (curInnerRoadPartIndex < n - 1) {
        ++curInnerRoadPartIndex;
      } else if (curLoopCount < g->loopCount) {
        curInnerRoadPartIndex = 0;
        ++curLoopCount;
      } else {
        curRoadPutState = RoadPutState::Ending;
        curLoopCount = 1;
        curInnerRoadPartIndex = 0;
      }
      break;
    }
    case RoadPutState::Ending:
      part = g->endingRoadPart;
      curRoadGroupIndex = NextAllowedGroup(curRoadGroupIndex);
      curRoadPutState = RoadPutState::Starting;
      curLoopCount = 1;
      curInnerRoadPartIndex = 0;
      break;
  }
  // PutPart computes its place from targetZ, so the trigger may only move on afterwards.
  PutPart(part);
  targetZ += roadLength;
}

void TerrainManager::PutPart(engine::GameObject* part) {
  if (part) {
    part->transform().localPosition = {0, terrainOffsetY, targetZ + 3.5f * roadLength};
    part->SetActive(true);
    activeTerrains.push_back(part);
  }
  // The list runs from rear to front, so the first entry is the part furthest behind. One is added
  // and one dropped, which keeps the count steady; a null part only drops one.
  if (!activeTerrains.empty()) {
    engine::GameObject* rear = activeTerrains.front();
    // A part that came straight back is not parked under itself.
    if (rear != part) {
      rear->transform().localPosition = awayVec;
      Hide(rear);
    }
    activeTerrains.erase(activeTerrains.begin());
  }
}

engine::Routine TerrainManager::HideTunnelLater() {
  co_await engine::WaitSeconds(3);
  // A tunnel group met within those seconds may have placed the tunnel again.
  if (!isTunnelActive) Hide(tunnelObject);
}

}  // namespace ls
