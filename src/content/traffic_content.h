#pragma once
// Traffic content: the vehicle models (one template per model, for both graphics
// lists) and the four lane layouts.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "traffic/traffic_manager.h"

namespace ls::content {

// Registers every vehicle template ("_Traffic/<model>" and "_TrafficHigh/<model>").
void RegisterTrafficVehicles(engine::Engine& engine);
// Template paths of the two lists, in pool order.
const std::vector<std::string>& TrafficTemplatePaths();
const std::vector<std::string>& TrafficTemplatePathsHighGfx();
// Generic and City layouts, one-way and two-way. Lanes are 2.96 wide.
std::vector<TrafficSegment> LaneLayouts();
// Fills a MainTrafficManager with the lists and layouts above.
void AuthorTraffic(MainTrafficManager& main);

}  // namespace ls::content
