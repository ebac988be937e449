#include "world/weather_manager.h"

#include "core/records.h"

namespace ls {

void WeatherManager::SetRandomWeather() {
  GameStateManager::isRaining = false;
  GameStateManager::isSnowing = false;
  GameStateManager::isLensFlareActive = false;
}

}  // namespace ls
