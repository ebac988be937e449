#include "traffic/traffic_manager.h"

namespace ls {
namespace {

// Lanes 2.96 wide; the bike starts in the centre of the first lane right of the middle.
constexpr float kLane = 2.96184f;
constexpr float kHalf = kLane * 0.5f;

}  // namespace

void TrafficManager::Awake() { EnsureSegments(); }

void TrafficManager::EnsureSegments() {
  if (!trafficSegments.empty()) return;
  trafficSegments = {
      {"Generic_OneWay", {-kHalf - kLane, -kHalf, kHalf, kHalf + kLane}, kLane, false, {}},
      {"Generic_TwoWay", {kHalf, kHalf + kLane}, kLane, true, {-kHalf, -kHalf - kLane}},
      {"City_OneWay", {-kHalf, kHalf, kHalf + kLane}, kLane, false, {}},
      {"City_TwoWay", {kHalf}, kLane, true, {-kHalf}},
  };
}

void TrafficManager::SetTrafficSegment(std::string_view name) {
  EnsureSegments();
  selected_ = 0;
  for (size_t i = 0; i < trafficSegments.size(); ++i)
    if (trafficSegments[i].segmentName == name) selected_ = i;
}

const TrafficSegment& TrafficManager::GetTrafficSegment() {
  EnsureSegments();
  return trafficSegments[selected_];
}

}  // namespace ls
