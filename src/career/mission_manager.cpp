/*
 * Builds the career from the mission table, lays the saved progress over it and keeps track of the
 * selected mission. GetSelectedMission and GetNextMission clamp the selection first and return a
 * reference into missionList, which holds until BuildCatalogue fills that list again. A completed
 * or skipped ride opens the next mission as ReadyNormal; CalculateDifficulties, a separate call,
 * sorts the uncompleted missions into bands by the chosen bike's power.
 */
#include "career/mission_manager.h"

#include <algorithm>
#include <cmath>

#include "bike/motor_manager.h"
#include "career/mission_table.h"
#include "engine/core/engine.h"
#include "localization/language_helper.h"
#include "persistence/save_manager.h"

namespace ls {
namespace {

// The integer part of `value`, rounded up to a multiple of 5.
int32_t RoundUpToFive(double value) {
  const auto whole = static_cast<int64_t>(value);  // truncates toward zero
  // Adding 4 before the division rounds up: 41 gives 45 / 5 * 5 = 45, and 40 gives 44 / 5 * 5 =
  // 40. Below zero, truncation already rounds up, so -7 gives -5.
  const int64_t up = whole >= 0 ? (whole + 4) / 5 * 5 : -((-whole) / 5 * 5);
  return static_cast<int32_t>(up);
}

// A twentieth of the rating, at least 5. Divisions keep exact ratings exact, so a value
// that lands on a whole number is not truncated one below it.
double DifficultyStep(float difficulty) { return std::max(5.0, static_cast<double>(difficulty) / 20.0); }

}  // namespace

void MissionManager::Awake() {
  if (!IsDestroyed() && &Instance() != this) {
    isDuplicate_ = true;
    SetEnabled(false);
    return;
  }
  (void)Instance();  // remember this one
  // The catalogue has to come first: it resets the mission states, which would wipe progress
  // loaded earlier.
  BuildCatalogue();
  SaveManager::LoadMissions();
  if (!gameObject().transform().parent()) engine().DontDestroyOnLoad(gameObject());
}

void MissionManager::BuildCatalogue() {
  activeWorldIndex = activeMissionIndex = selectedWorldIndex = selectedMissionIndex = 0;
  missionList.assign(kWorldCount, {});
  for (const MissionRow& row : MissionTable()) {
    Mission m;
    m.missionType = row.type;
    m.missionState = MissionState::LockedHard;
    m.highestScore = 0;
    m.totalDistanceInKm = row.km;
    m.totalDistanceInMeters = static_cast<float>(row.km) * 1000.f;
    m.cpCount = row.cpCount;
    m.cpTimeIncrement = row.cpTimeIncrement;
    m.duration = row.duration;
    m.targetCount = row.targetCount;
    m.goldReward = row.goldReward;
    m.cashReward = row.cashReward;
    m.timeForGold = row.timeForGold;
    m.location = row.location;
    m.difficultyMode = row.traffic;
    m.timeOfDay = row.timeOfDay;
    m.missionDifficulty = row.difficulty;
    missionList[static_cast<size_t>(row.world)].push_back(m);
  }
  // The one mission open at the start; the others open as the mission before them is completed or
  // skipped.
  missionList[0][0].missionState = MissionState::ReadyEasy;
}

void MissionManager::ClampSelection() {
  // A selection outside the table (never set by the menus) reads as the nearest mission.
  if (missionList.empty()) BuildCatalogue();
  selectedWorldIndex = std::clamp<int32_t>(selectedWorldIndex, 0, static_cast<int32_t>(missionList.size()) - 1);
  const auto worldSize = static_cast<int32_t>(missionList[static_cast<size_t>(selectedWorldIndex)].size());
  // Relies on each world holding at least one mission: for an empty one the upper bound would be
  // -1, below the lower bound, which std::clamp does not allow.
  selectedMissionIndex = std::clamp<int32_t>(selectedMissionIndex, 0, worldSize - 1);
}

Mission& MissionManager::GetSelectedMission() {
  ClampSelection();
  return missionList[static_cast<size_t>(selectedWorldIndex)][static_cast<size_t>(selectedMissionIndex)];
}

Mission& MissionManager::GetNextMission() {
  ClampSelection();
  const auto w = static_cast<size_t>(selectedWorldIndex);
  const auto worldSize = static_cast<int32_t>(missionList[w].size());
  if (selectedMissionIndex == worldSize - 1 && w + 1 < missionList.size()) return missionList[w + 1][0];
  // On the very last mission there is no next one; it answers itself rather than step past.
  return missionList[w][static_cast<size_t>(std::min(selectedMissionIndex + 1, worldSize - 1))];
}

void MissionManager::SelectNextMission() {
  ClampSelection();
  if (IsSelectedMissionLastMission()) return;
  const auto worldSize = static_cast<int32_t>(missionList[static_cast<size_t>(selectedWorldIndex)].size());
  if (selectedMissionIndex == worldSize - 1) {
    ++selectedWorldIndex;
    selectedMissionIndex = 0;
  } else {
    ++selectedMissionIndex;
  }
}

int32_t MissionManager::RecordSelectedMissionResult(bool isCompleted, bool isCompletedWithStar,
                                                    int32_t score) {
  Mission& mission = GetSelectedMission();
  int32_t gold = 0;
  if (isCompleted) {
    gold = mission.ApplyCompletion(isCompletedWithStar);
    // The last mission is left out because GetNextMission would answer with that same mission.
    if (!IsSelectedMissionLastMission()) GetNextMission().Unlock();
  }
  mission.RecordScore(score);
  return gold;
}

void MissionManager::SkipSelectedMission(int32_t score) {
  Mission& mission = GetSelectedMission();
  // An earned star survives a skip, since CompletedWithStar counts as completed.
  if (!mission.IsCompleted()) mission.missionState = MissionState::Completed;
  if (!IsSelectedMissionLastMission()) GetNextMission().Unlock();
  mission.RecordScore(score);
}

// Compares the raw indices without clamping them, so an unchecked selection has to pass through
// ClampSelection first, as in SelectNextMission.
bool MissionManager::IsSelectedMissionLastMission() const {
  const auto lastWorld = static_cast<int32_t>(missionList.size()) - 1;
  return selectedWorldIndex == lastWorld &&
         selectedMissionIndex ==
             static_cast<int32_t>(missionList[static_cast<size_t>(lastWorld)].size()) - 1;
}

bool MissionManager::AreAllMissionsCompleted() const {
  // Only the final mission of the final world is looked at, as missions open one after another.
  return !missionList.empty() && !missionList.back().empty() &&
         missionList.back().back().IsCompleted();
}

int32_t MissionManager::GetLastAvailableMissionForWorld(int32_t worldIndex) const {
  if (worldIndex < 0 || worldIndex >= static_cast<int32_t>(missionList.size())) return 0;
  const auto& world = missionList[static_cast<size_t>(worldIndex)];
  for (size_t i = 0; i < world.size(); ++i)
    if (!world[i].IsCompleted()) return static_cast<int32_t>(i);
  return static_cast<int32_t>(world.size()) - 1;
}

void MissionManager::CalculateActiveIndex() {
  // World 1 becomes active once the last mission of world 0 is completed. The catalogue must be
  // filled by now, as back() on an empty vector is undefined.
  activeWorldIndex = missionList[0].back().IsCompleted() ? 1 : 0;
  const auto& world = missionList[static_cast<size_t>(activeWorldIndex)];
  // Kept when no mission of the world is ready, for instance when all are completed.
  activeMissionIndex = static_cast<int32_t>(world.size()) - 1;
  for (size_t i = 0; i < world.size(); ++i)
    if (world[i].IsReady()) {
      activeMissionIndex = static_cast<int32_t>(i);
      break;
    }
}

float MissionManager::GetSelectedBikeStrength() {
  MotorProperties* bike = MotorManager::Instance().GetMotor(GameStateManager::selectedMotorIndex);
  if (!bike) return 0;
  // A base of 50 with 3 bought steps gives 50 + 3 * 5 = 65.
  return bike->powerBase + static_cast<float>(bike->powerUpgradeCur * MotorProperties::perUpgradeIncrement);
}

void MissionManager::CalculateDifficulties() {
  const float s = GetSelectedBikeStrength();
  for (auto& world : missionList)
    for (Mission& m : world) CalculateDifficultyForMission(s, m);
}

// Changes the band but keeps Ready or Locked as it was. At difficulty 50 the step is 5, so easy
// starts at 55 and normal at 40: a bike of 55 gives Easy, 45 gives Normal and 39 gives Hard.
void MissionManager::CalculateDifficultyForMission(float selectedBikeStr, Mission& mission) {
  if (mission.IsCompleted()) return;
  const bool easy = IsDifficultyEasy(selectedBikeStr, mission.missionDifficulty);
  const bool normal = !IsDifficultyImpossible(selectedBikeStr, mission.missionDifficulty);
  if (mission.IsReady())
    mission.missionState = easy     ? MissionState::ReadyEasy
                           : normal ? MissionState::ReadyNormal
                                    : MissionState::ReadyHard;
  else if (mission.IsLocked())
    mission.missionState = easy     ? MissionState::LockedEasy
                           : normal ? MissionState::LockedNormal
                                    : MissionState::LockedHard;
}

int32_t MissionManager::GetRecommendedPowerFromDifficulty(float difficulty) {
  // At difficulty 230 the step is 11.5, so 241.5 is cut to 241 and rounded up to 245.
  return RoundUpToFive(static_cast<double>(difficulty) + DifficultyStep(difficulty));
}

int32_t MissionManager::GetNeededPowerFromDifficulty(float difficulty) {
  // At difficulty 230 this is 230 - 23 = 207, rounded up to 210.
  return RoundUpToFive(static_cast<double>(difficulty) - 2.0 * DifficultyStep(difficulty));
}

std::string MissionManager::GetMissionDescription(const Mission& mission) {
  switch (mission.missionType) {
    case MissionType::Finish_in_Time:
      return LanguageHelper::GetMissionFinishInTimeText();
    case MissionType::Y_Overtakes_in_X_Secs:
      return LanguageHelper::GetMissionOvertakeText(mission.duration, mission.targetCount);
    case MissionType::Y_MaxCombo_in_X_Secs:
      return LanguageHelper::GetMissionMaxComboText(mission.duration, mission.targetCount);
    case MissionType::Y_Distance_in_X_Secs:
      return LanguageHelper::GetMissionDistanceText(mission.duration, mission.totalDistanceInKm);
  }
  return {};
}

std::string MissionManager::GetMissionBonusDescription(const Mission& mission) {
  // The unsigned cast turns a negative value into a large one, so a single comparison rejects
  // values on both sides of the range.
  if (static_cast<uint32_t>(mission.missionType) > static_cast<uint32_t>(MissionType::Y_Distance_in_X_Secs))
    return {};
  return LanguageHelper::GetMissionCompleteEarlyText(mission.timeForGold);
}

}  // namespace ls
