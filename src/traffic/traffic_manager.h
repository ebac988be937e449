#pragma once
// The traffic manager, reduced to the lane layouts until the spawner exists: the ride
// controller selects a layout by name and reads its lanes to find the road's borders.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/single_component.h"

namespace ls {

// One lane layout. `lanes` rise in x, `oppositeLanes` fall in x.
struct TrafficSegment {
  std::string segmentName;
  std::vector<float> lanes;
  float laneWidth = 1;
  bool hasOppositeLanes = false;
  std::vector<float> oppositeLanes;
};

class TrafficManager : public engine::SingleComponent<TrafficManager> {
 public:
  // The layouts of this scene; filled with the four standard ones at creation if empty.
  std::vector<TrafficSegment> trafficSegments;

  void Awake() override;

  // Selects the layout of that name (the first one when none matches).
  void SetTrafficSegment(std::string_view name);
  const TrafficSegment& GetTrafficSegment();

 private:
  void EnsureSegments();
  size_t selected_ = 0;
};

}  // namespace ls
