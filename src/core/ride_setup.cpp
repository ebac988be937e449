#include "core/ride_setup.h"

#include "core/utility.h"
#include "engine/core/engine.h"

namespace ls {

void ApplyRideChoice(const RideChoice& choice) {
  GameStateManager::gameMode = choice.mode;
  GameStateManager::difficultyMode = choice.direction;
  GameStateManager::location = choice.location;
  GameStateManager::timeOfDay = choice.timeOfDay;
  GameStateManager::selectedMotorIndex = choice.bikeIndex;
}

std::string_view StartRide(const RideChoice& choice, RideLoad load) {
  ApplyRideChoice(choice);
  const std::string_view scene = Utility::RideSceneName(choice.location, choice.timeOfDay);
  if (load == RideLoad::ThroughLoadingScene) {
    Utility::StartGame();
  } else {
    Globals::sceneToBeLoaded = std::string(scene);
    engine::Engine::Current().LoadScene(scene);
  }
  return scene;
}

}  // namespace ls
