/*
 * Tests a ride's counters against the mission's objective and works out its cash and gold. Only
 * ApplyCompletion changes missionState here, and GetCashReward branches on that state, so the
 * order of the two calls decides which cash amount comes out.
 */
#include "career/mission.h"

#include <algorithm>

namespace ls {

std::string_view MissionStateName(MissionState state) {
  switch (state) {
    case MissionState::LockedEasy: return "LockedEasy";
    case MissionState::LockedNormal: return "LockedNormal";
    case MissionState::LockedHard: return "LockedHard";
    case MissionState::Completed: return "Completed";
    case MissionState::CompletedWithStar: return "CompletedWithStar";
    case MissionState::ReadyEasy: return "ReadyEasy";
    case MissionState::ReadyNormal: return "ReadyNormal";
    case MissionState::ReadyHard: return "ReadyHard";
  }
  return "LockedHard";
}

int32_t Mission::GetCashReward() const {
  const int32_t m = PlayerStats::hasPermanentDoubleCash ? 2 : 1;
  if (!IsCompleted()) return cashReward * m;
  // The clamp comes before the doubling: 500 / 20 = 25 becomes 50, or 100 when doubled, and 30000
  // / 20 = 1500 becomes 1000 or 2000.
  return std::clamp(cashReward / 20, 50, 1000) * m;
}

bool Mission::IsObjectiveReached(int32_t overtakeCount, int32_t combo,
                                 float distanceInMeters) const {
  switch (missionType) {
    case MissionType::Y_Overtakes_in_X_Secs:
      return overtakeCount >= targetCount;
    case MissionType::Y_MaxCombo_in_X_Secs:
      return combo >= targetCount;
    case MissionType::Finish_in_Time:
    case MissionType::Y_Distance_in_X_Secs:
      return distanceInMeters >= totalDistanceInMeters;
  }
  return false;
}

int32_t Mission::ApplyCompletion(bool withStar) {
  // Also taken when a mission completed without the star is ridden again, so its gold can still be
  // earned.
  if (withStar && missionState != MissionState::CompletedWithStar) {
    missionState = MissionState::CompletedWithStar;
    return goldReward;
  }
  if (!IsCompleted()) missionState = MissionState::Completed;
  return 0;
}

}  // namespace ls
