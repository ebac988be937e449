// The achievements: each milestone is reached from the lifetime figures alone, a ride's
// results unlock only what a ride can reach, and nothing is posted while signed out.
#include "rewards/achievements.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bike/motor_properties.h"
#include "career/mission.h"
#include "core/records.h"
#include "engine/platform/game_services.h"
#include "rewards/ad_facades.h"
#include "support/game_records.h"

namespace ls {
namespace {

TEST(Achievements, EachIsReachedAtItsTargetAndNotJustBelow) {
  struct Case {
    const char* id;
    // None of the lambdas captures anything, so each converts to this plain function pointer. It
    // takes a double and casts it to the field's own type, which lets one table drive whole-number
    // and fractional figures alike.
    void (*set)(AchievementFigures&, double);
  };
  const Case cases[] = {
      {"first_ride", [](AchievementFigures& f, double v) { f.rides = static_cast<int64_t>(v); }},
      {"distance_1000", [](AchievementFigures& f, double v) { f.distanceKm = v; }},
      {"overtakes_1000", [](AchievementFigures& f, double v) { f.overtakes = static_cast<int64_t>(v); }},
      {"top_speed_250", [](AchievementFigures& f, double v) { f.topSpeedKmh = v; }},
      {"wheelie_300", [](AchievementFigures& f, double v) { f.wheelieSeconds = v; }},
      {"opposite_600", [](AchievementFigures& f, double v) { f.oppositeSeconds = v; }},
      {"endless_100000", [](AchievementFigures& f, double v) { f.endlessScore = static_cast<int64_t>(v); }},
      {"level_40", [](AchievementFigures& f, double v) { f.level = static_cast<int64_t>(v); }},
      {"bikes_3", [](AchievementFigures& f, double v) { f.bikesOwned = static_cast<int64_t>(v); }},
      {"missions_10", [](AchievementFigures& f, double v) { f.missionsCompleted = static_cast<int64_t>(v); }},
  };
  for (const Case& c : cases) {
    const Achievement* a = FindAchievement(c.id);
    ASSERT_NE(a, nullptr) << c.id;
    AchievementFigures f;
    // The step down is half a unit, or a whole one for a target of 1, giving 0. In whole-number
    // fields the cast cuts the fraction off, so a target of 1000 is tried with 999.5 and stored as
    // 999; the double fields keep 999.5.
    c.set(f, a->target - (a->target > 1 ? 0.5 : 1));
    EXPECT_FALSE(IsReached(*a, f)) << c.id;
    c.set(f, a->target);
    EXPECT_TRUE(IsReached(*a, f)) << c.id;
  }
  // Ids are plain names any service accepts, and none is listed twice.
  std::set<std::string_view> ids;
  for (const Achievement& a : AllAchievements()) {
    EXPECT_TRUE(engine::IsValidSnapshotName(a.id)) << a.id;
    EXPECT_TRUE(ids.insert(a.id).second) << a.id;
  }
}

TEST(Achievements, PostedToTheSignedInServiceAndCaughtUpAfterASignIn) {
  test::ResetGameRecords();
  const auto folder = std::filesystem::temp_directory_path() / "ls_achievements_post";
  // Unlocks left on disk by an interrupted run would break the check for an empty list below.
  std::filesystem::remove_all(folder);
  auto local = engine::CreateLocalGameService(folder, "local");
  TPGameServicesManager::AttachService(local.get());
  PlayerStats::lifetimePlayCount = 1;
  // Just over the 250 that top_speed_250 names; level 10 on the next line reaches level_10 but
  // leaves level_40 locked.
  PlayerStats::lifetimeMaxSpeed = 251;
  PlayerStats::level = 10;

  // Signed out: nothing is kept, and nothing fails.
  TPGameServicesManager::PostInGameAchievements();
  // Signing in after the post shows that the signed-out call was dropped, not queued for later.
  local->SignIn(true, [](Result<void>) {});
  EXPECT_TRUE(local->Achievements().value().empty());

  // A ride's results: the ride's milestones, read from the records as they stand.
  TPGameServicesManager::PostInGameAchievements();
  // The whole list is compared, so an extra unlock fails too; the ids are expected in alphabetical
  // order.
  EXPECT_EQ(local->Achievements().value(), (std::vector<std::string>{"first_ride", "level_10", "top_speed_250"}));
  // Held ones stay, later ones join them; a new run of the game reads them back.
  PlayerStats::lifetimeOvertakes = 1000;
  TPGameServicesManager::PostInGameAchievements();
  // A second service on the same folder and name shares none of the first one's memory, so what it
  // lists was read from disk.
  auto again = engine::CreateLocalGameService(folder, "local");
  again->SignIn(true, [](Result<void>) {});
  EXPECT_EQ(again->Achievements().value(),
            (std::vector<std::string>{"first_ride", "level_10", "overtakes_1000", "top_speed_250"}));

  // The facade was given a raw pointer, so it is detached before local is destroyed at the end of
  // the test.
  TPGameServicesManager::AttachService(nullptr);
  std::filesystem::remove_all(folder);
  test::ResetGameRecords();
}

TEST(Achievements, FiguresCountOwnedBikesAndCompletedMissions) {
  test::ResetGameRecords();
  std::vector<std::unique_ptr<MotorProperties>> bikes;
  std::vector<MotorProperties*> pointers;
  for (bool isOwned : {true, false, true, true}) {
    bikes.push_back(std::make_unique<MotorProperties>());
    bikes.back()->isOwned = isOwned;
    pointers.push_back(bikes.back().get());
  }
  // A null entry has to be skipped: three of the four real bikes are owned.
  pointers.push_back(nullptr);
  std::vector<std::vector<Mission>> missions(2, std::vector<Mission>(3));
  missions[0][1].missionState = MissionState::Completed;
  missions[1][2].missionState = MissionState::CompletedWithStar;
  missions[1][0].missionState = MissionState::ReadyHard;
  PlayerStats::localMaxScoreEndlessOneWay = 10;
  // The better of the two modes is taken, 70; adding them would give 80.
  PlayerStats::localMaxScoreEndlessTwoWay = 70;
  const AchievementFigures f = FiguresFromRecords(pointers, &missions);
  EXPECT_EQ(f.bikesOwned, 3);
  EXPECT_EQ(f.missionsCompleted, 2);
  EXPECT_EQ(f.endlessScore, 70);
  // No bikes and a null mission table are accepted and count as zero.
  const AchievementFigures none = FiguresFromRecords({}, nullptr);
  EXPECT_EQ(none.bikesOwned + none.missionsCompleted, 0);
  test::ResetGameRecords();
}

}  // namespace
}  // namespace ls
