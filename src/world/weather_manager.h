#pragma once
// The weather manager, reduced to its entry point until weather presets exist: a ride
// starts clear.
#include "engine/core/single_component.h"

namespace ls {

class WeatherManager : public engine::SingleComponent<WeatherManager> {
 public:
  void SetRandomWeather();
};

}  // namespace ls
