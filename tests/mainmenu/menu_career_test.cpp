// The career screen opens on the furthest playable mission, and its Play rides that
// mission where, when and in the traffic the mission says.
#include <gtest/gtest.h>

#include <string>

#include "career/mission_manager.h"
#include "core/utility.h"
#include "engine/ui/label.h"
#include "localization/language_helper.h"
#include "mainmenu/menu_world.h"
#include "menus/career/menu_career_manager.h"
#include "menus/menu_message_manager.h"

namespace ls {
namespace {

using test::MenuWorld;

// Checks which mission the career screen selects when it opens, and that Play carries that mission
// into the ride. Progress is made by recording results in MissionManager, then the screen is
// reached by pressing Start twice from the main menu, through the game modes. The selection, the
// mission's header and the ride settings in GameStateManager are compared with the case. Further
// tests cover coming back from the garage and the message shown when every mission is done.
struct CareerCase {
  const char* name;
  int32_t completedInWorld0;  // missions completed in order from the first
  int32_t completedInWorld1;
  // Both are indexes from 0, unlike the number below.
  int32_t world, mission;     // where the screen opens
  // Counts from 1 and runs on across worlds. The first world has 42 missions, so index 3 of the
  // second is 42 + 3 + 1 = 46.
  int32_t number;             // its number through the career
};

class CareerOpening : public testing::TestWithParam<CareerCase> {};

TEST_P(CareerOpening, LandsOnTheFurthestPlayableMissionAndRidesIt) {
  const CareerCase& c = GetParam();
  MenuWorld w;
  MissionManager& missions = MissionManager::Instance();
  // Finished rides, each completing the mission it rode.
  auto complete = [&](int32_t world, int32_t count) {
    // The result is recorded for whichever mission is selected, so both indexes are set before
    // each call. A count of 0 records nothing.
    for (int32_t i = 0; i < count; ++i) {
      missions.selectedWorldIndex = world;
      missions.selectedMissionIndex = i;
      missions.RecordSelectedMissionResult(/*isCompleted=*/true, /*isCompletedWithStar=*/false, 1000);
    }
  };
  complete(0, c.completedInWorld0);
  complete(1, c.completedInWorld1);
  missions.selectedWorldIndex = missions.selectedMissionIndex = 0;  // as a fresh run starts
  // The menu is built again, so it reads the progress just recorded.
  w.ReloadMenu();
  w.Seconds(0.5);

  GameStateManager::gameMode = GameMode::Career;
  w.Press(&MenuManager::OnStartButtonClicked);
  w.Press(&MenuManager::OnStartButtonClicked);
  ASSERT_EQ(MenuGlobals::menuMode, MenuMode::Career);
  EXPECT_EQ(missions.selectedWorldIndex, c.world);
  EXPECT_EQ(missions.selectedMissionIndex, c.mission);
  const Mission& mission = missions.GetSelectedMission();
  EXPECT_EQ(MenuCareerManager::Instance().lblMissionInfoHeader->text(), LanguageHelper::GetMissionXText(c.number));
  // Opening the screen must already have copied the mission's place, time and traffic into the
  // ride's settings, before Play is pressed.
  EXPECT_EQ(GameStateManager::location, mission.location);
  EXPECT_EQ(GameStateManager::timeOfDay, mission.timeOfDay);
  EXPECT_EQ(GameStateManager::difficultyMode, mission.difficultyMode);
  ASSERT_TRUE(w.menu().btnPlay->isInteractable());

  // Called directly and not through Press, as this click leaves the menu; the steps after it wait
  // for the loading scene.
  w.menu().OnStartButtonClicked();
  ASSERT_TRUE(w.StepUntilScene("loadingScene", 0.5));
  EXPECT_EQ(Globals::sceneToBeLoaded, Utility::RideSceneName(mission.location, mission.timeOfDay));
  // The selection has to survive the change of scene, as the ride's result is recorded for the
  // selected mission.
  EXPECT_EQ(missions.selectedWorldIndex, c.world);
  EXPECT_EQ(missions.selectedMissionIndex, c.mission);
}

INSTANTIATE_TEST_SUITE_P(Profiles, CareerOpening,
                         testing::Values(CareerCase{"Fresh", 0, 0, 0, 0, 1},
                                         CareerCase{"FirstCompleted", 1, 0, 0, 1, 2},
                                         CareerCase{"TenCompleted", 10, 0, 0, 10, 11},
                                         CareerCase{"FirstWorldDone", 42, 0, 1, 0, 43},
                                         CareerCase{"IntoTheSecondWorld", 42, 3, 1, 3, 46}),
                         [](const testing::TestParamInfo<CareerCase>& info) { return std::string(info.param.name); });

// Mission index 0 is completed while selected, so on return the selection must move to index 1 and
// not stay on the old one.
TEST(CareerOpening, BackFromTheGarageReselectsTheFurthestMission) {
  MenuWorld w;
  MissionManager& missions = MissionManager::Instance();
  GameStateManager::gameMode = GameMode::Career;
  w.Press(&MenuManager::OnStartButtonClicked);
  w.Press(&MenuManager::OnStartButtonClicked);
  ASSERT_EQ(missions.selectedMissionIndex, 0);
  // Mission 1 done meanwhile (as a ride from here would), then a garage visit and back.
  missions.RecordSelectedMissionResult(true, false, 1000);
  w.Press(&MenuManager::GoToGarageFromCareerMenuForUpgrade);
  w.Press(&MenuManager::OnBackButtonClicked);
  ASSERT_EQ(MenuGlobals::menuMode, MenuMode::Career);
  EXPECT_EQ(missions.selectedMissionIndex, 1);
}

}  // namespace
}  // namespace ls

namespace ls {
namespace {

TEST(CareerOpening, AllMissionsDoneSaysSoOncePerRunAndNoTutorialStandsInItsWay) {
  test::MenuWorld w;
  PlayerStats::lifetimePlayCount = 80;
  PlayerStats::everShownTutorialCareer = true;  // its turn came on an earlier opening
  MissionManager& missions = MissionManager::Instance();
  // The states are written directly into both worlds, so no mission is left to play and the screen
  // has only its message to show.
  for (auto& world : missions.missionList)
    for (Mission& m : world) m.missionState = MissionState::Completed;
  GameStateManager::gameMode = GameMode::Career;
  w.Press(&MenuManager::OnStartButtonClicked);
  w.Press(&MenuManager::OnStartButtonClicked);
  MenuMessageManager& box = MenuMessageManager::Instance();
  ASSERT_TRUE(box.IsActive());
  EXPECT_EQ(box.lblMessage->text(), LanguageHelper::GetMessageMissionsCompletedText());
  EXPECT_TRUE(box.CanBeClosed());
  box.OnOKButtonClicked();
  // The box gets time to close before the back press, which is meant for the screen.
  w.Seconds(0.5);
  w.Press(&MenuManager::OnBackButtonClicked);
  w.Press(&MenuManager::OnStartButtonClicked);
  ASSERT_EQ(MenuGlobals::menuMode, MenuMode::Career);
  // Same run, second opening: the career screen is up again, but the message is not repeated.
  EXPECT_FALSE(box.IsActive());
}

}  // namespace
}  // namespace ls
