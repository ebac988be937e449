#pragma once
// Which lane of the current traffic layout the bike rides in.
#include <cstdint>
#include <span>

namespace ls {

// A view of the traffic layout's lane centres (x, metres); the traffic manager owns them.
struct LaneLayout {
  // Both lists run from the centre line outwards.
  std::span<const float> lanes;          // same-direction lanes
  std::span<const float> oppositeLanes;  // oncoming lanes
  float laneWidth = 0;
  bool hasOppositeLanes = false;
};

struct LanePosition {
  int32_t laneId = 0;
  bool isOnOppositeLane = false;
};

// With keep-left driving the positive lane list is the oncoming side, so the flag flips.
LanePosition DetectLane(float x, const LaneLayout& layout, bool driveOnLeft);

}  // namespace ls
