/*
 * Turns a ride choice into GameStateManager fields and loads the matching scene. StartRide applies
 * the choice first and derives the scene name from GameStateManager afterwards, because a Career
 * mission may have replaced the place and time in between. The mission selection itself is kept in
 * MissionManager.
 */
#include "core/ride_setup.h"

#include "career/mission_manager.h"
#include "core/utility.h"
#include "engine/core/engine.h"

namespace ls {

void ApplyRideChoice(const RideChoice& choice) {
  GameStateManager::gameMode = choice.mode;
  GameStateManager::difficultyMode = choice.direction;
  GameStateManager::location = choice.location;
  GameStateManager::timeOfDay = choice.timeOfDay;
  GameStateManager::selectedMotorIndex = choice.bikeIndex;
  if (choice.mode != GameMode::Career) return;
  MissionManager& missions = MissionManager::Instance();
  // Both indices must be given: world 1 with index -1 still falls back to the active mission.
  if (choice.missionWorld >= 0 && choice.missionIndex >= 0) {
    missions.selectedWorldIndex = choice.missionWorld;
    missions.selectedMissionIndex = choice.missionIndex;
  } else {
    missions.CalculateActiveIndex();
    missions.selectedWorldIndex = missions.activeWorldIndex;
    missions.selectedMissionIndex = missions.activeMissionIndex;
  }
  // Relies on gameMode and the selected indices being written already.
  ApplyCareerMissionPlace();
}

void ApplyCareerMissionPlace() {
  if (GameStateManager::gameMode != GameMode::Career) return;
  const Mission& mission = MissionManager::Instance().GetSelectedMission();
  GameStateManager::location = mission.location;
  GameStateManager::timeOfDay = mission.timeOfDay;
  GameStateManager::difficultyMode = mission.difficultyMode;
}

std::string_view StartRide(const RideChoice& choice, RideLoad load) {
  ApplyRideChoice(choice);
  const std::string_view scene = Utility::RideSceneName(GameStateManager::location, GameStateManager::timeOfDay);
  if (load == RideLoad::ThroughLoadingScene) {
    Utility::StartGame();
  } else {
    // The direct path bypasses Utility::LoadScene, so the target name is recorded here too.
    Globals::sceneToBeLoaded = std::string(scene);
    engine::Engine::Current().LoadScene(scene);
  }
  return scene;
}

}  // namespace ls
