#pragma once
// The bike catalogue: one row per model, weaker to stronger, and the templates built from
// it ("_Bikes/Catalogue" for the persistent entries, "_Bikes/Ingame/" + template name for
// each ride model).
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace ls::content {

struct BikeModelDef {
  std::string_view nickName;
  int32_t uniqueId;
  std::string_view templateName;
  std::string_view soundEventName;
  int32_t requiredLevel;
  bool isGold;  // price in gold instead of cash
  int32_t price;
  std::string_view iapId;  // non-empty: a store item
  int32_t lifeCount;
  float powerBase;
  float handlingBase;
  float brakingBase;
  // Driving gears, first to top; the ride model prepends the two undriven entries.
  std::vector<float> drivingGears;
};

std::span<const BikeModelDef> BikeModels();

void RegisterBikes(engine::Engine& engine);

}  // namespace ls::content
