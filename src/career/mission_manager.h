#pragma once
// The career catalogue, the mission chosen for the next ride and the difficulty bands
// against the chosen bike. One instance lives for the whole run: it survives scene loads,
// because the career menu sets the selection and the ride scene reads it.
#include <cstdint>
#include <string>
#include <vector>

#include "career/mission.h"
#include "engine/core/single_component.h"

namespace ls {

class MissionManager : public engine::SingleComponent<MissionManager> {
 public:
  static constexpr int32_t kWorldCount = 2;

  std::vector<std::vector<Mission>> missionList;
  int32_t activeWorldIndex = 0;
  int32_t activeMissionIndex = 0;
  int32_t selectedWorldIndex = 0;
  int32_t selectedMissionIndex = 0;

  // Builds the catalogue, loads the saved states and moves to the persistent root. A second
  // instance (a scene's own) stays disabled and empty; Instance() keeps the first.
  void Awake() override;

  // The table's missions with their built-in states (world 0 index 0 ReadyEasy), indices 0.
  void BuildCatalogue();

  Mission& GetSelectedMission();
  // The mission after the selected one, crossing into the next world after a world's last.
  // Not for the very last mission (callers ask IsSelectedMissionLastMission first).
  Mission& GetNextMission();
  bool IsSelectedMissionLastMission() const;
  bool IsSelectedMissionFirstOvertakeMission() const {
    return selectedWorldIndex == 0 && selectedMissionIndex == 4;
  }
  bool AreAllMissionsCompleted() const;
  // First mission of the world that is not completed; the world's last index when all are.
  int32_t GetLastAvailableMissionForWorld(int32_t worldIndex) const;
  // The world and mission the career menu opens on.
  void CalculateActiveIndex();
  // The selection stepped to the next mission (after completing or skipping one).
  void SelectNextMission();

  // --- results of a career ride on the selected mission
  // Completion (with or without the star), the best score, and the next mission opened.
  // Returns the gold to credit: the mission's gold the first time its star is earned.
  int32_t RecordSelectedMissionResult(bool isCompleted, bool isCompletedWithStar, int32_t score);
  // A failed mission skipped for gold: completed without rewards, the next one opened, the
  // ride's score kept when it beats the best.
  void SkipSelectedMission(int32_t score = 0);

  // --- difficulty bands
  // The chosen bike's power with its upgrades (0 when no bike is chosen).
  static float GetSelectedBikeStrength();
  void CalculateDifficulties();
  static void CalculateDifficultyForMission(float selectedBikeStr, Mission& mission);
  static int32_t GetRecommendedPowerFromDifficulty(float difficulty);
  static int32_t GetNeededPowerFromDifficulty(float difficulty);
  static bool IsDifficultyEasy(float bikeStr, float difficulty) {
    return bikeStr >= static_cast<float>(GetRecommendedPowerFromDifficulty(difficulty));
  }
  static bool IsDifficultyImpossible(float bikeStr, float difficulty) {
    return bikeStr < static_cast<float>(GetNeededPowerFromDifficulty(difficulty));
  }

  // --- texts in the language in force
  static std::string GetMissionDescription(const Mission& mission);
  static std::string GetMissionBonusDescription(const Mission& mission);

 private:
  void ClampSelection();
  bool isDuplicate_ = false;
};

}  // namespace ls
