/*
 * Finds the lane under x by walking the centres outwards from the centre line and taking the first
 * lane whose outer edge lies beyond x.
 */
#include "bike/lane_detection.h"

namespace ls {
namespace {

int32_t LastIndex(std::span<const float> list) {
  return list.empty() ? 0 : static_cast<int32_t>(list.size()) - 1;
}

}  // namespace

LanePosition DetectLane(float x, const LaneLayout& layout, bool driveOnLeft) {
  LanePosition out;
  const float half = layout.laneWidth / 2;
  const bool inOpposite =
      layout.hasOppositeLanes && !layout.lanes.empty() && x < layout.lanes[0] - half;
  if (inOpposite) {
    out.isOnOppositeLane = true;
    out.laneId = LastIndex(layout.oppositeLanes);
    // With centres -2 and -6 and width 4, x = -5 fails -5 > -4 but passes -5 > -8, giving lane 1.
    // Farther out, the last lane stands.
    for (size_t i = 0; i < layout.oppositeLanes.size(); ++i)
      if (x > layout.oppositeLanes[i] - half) {
        out.laneId = static_cast<int32_t>(i);
        break;
      }
  } else {
    out.laneId = LastIndex(layout.lanes);
    for (size_t i = 0; i < layout.lanes.size(); ++i)
      if (x < layout.lanes[i] + half) {
        out.laneId = static_cast<int32_t>(i);
        break;
      }
  }
  if (layout.hasOppositeLanes && driveOnLeft) out.isOnOppositeLane = !out.isOnOppositeLane;
  return out;
}

}  // namespace ls
