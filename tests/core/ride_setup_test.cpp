// Ride set-up: the bike, lives, counters, the interstitial preparation, and the scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autopilot.h"
#include "content/content.h"
#include "content/ride_scenes.h"
#include "content/traffic_content.h"
#include "core/ride_setup.h"
#include "core/utility.h"
#include "engine/render/null_renderer.h"
#include "support/alloc_counter.h"
#include "ride_fixture.h"
#include "world/weather_manager.h"

namespace ls::test {
namespace {

// Checks the way from a choice to a running ride: bike placement, lives, counters, scene, road
// borders and Career missions, then whole rides for repeatability and memory use. RideTest cases
// build a ride by hand through the fixture, while the plain tests load real scenes with StartRide,
// run frames and reset the static records themselves. Choices have to be written before the ride
// is built, because its set-up reads them. This list collects hook calls in order; it is global so
// that lambdas without a capture can reach it.
std::vector<std::string> gCalls;

TEST_F(RideTest, BikeStartsInItsLaneWithItsLivesPlusExtraLives) {
  PlayerStats::extraLifeCount = 2;
  GameStateManager::selectedMotorIndex = 0;  // the starter bike has one life
  StartRide();
  // One life of the bike plus the two extra ones.
  EXPECT_EQ(GameStateManager::lifeCount, 3);
  EXPECT_EQ(GameStateManager::usedLifeCount, 0);
  EXPECT_EQ(gm->bikeObject()->tag, "Motor");
  EXPECT_FLOAT_EQ(gm->bikeObject()->transform().position().x, GameManager::kBikeStartX);
  EXPECT_FLOAT_EQ(gm->bikeObject()->transform().position().z, 0);
  EXPECT_TRUE(gm->isOnFirstCountdown);
  EXPECT_FLOAT_EQ(gm->timeLeft, 100);
}

TEST_F(RideTest, KeepLeftTrafficMirrorsTheStart) {
  Globals::driveOnLeft = true;
  StartRide();
  EXPECT_FLOAT_EQ(gm->bikeObject()->transform().position().x, -GameManager::kBikeStartX);
}

TEST_F(RideTest, ResetStartsARunningRide) {
  // Leftovers of an earlier ride, set before the new one is built. The set-up has to overwrite
  // each of them, as static records survive a scene change.
  GameStateManager::gameState = GameState::Finished;
  GameStateManager::motorState = MotorState::Blinking;
  GameStateManager::usedLifeCount = 2;
  GameStateManager::isInCrossroad = true;
  GameStateManager::isLensFlareActive = true;
  StartRide();
  EXPECT_EQ(GameStateManager::gameState, GameState::Running);
  EXPECT_EQ(GameStateManager::motorState, MotorState::Going);
  EXPECT_EQ(GameStateManager::usedLifeCount, 0);
  EXPECT_FALSE(GameStateManager::isInCrossroad);
  EXPECT_FALSE(GameStateManager::isLensFlareActive);
}

TEST_F(RideTest, CountsTheRideAndPreparesAnInterstitialAfterFourSeconds) {
  gCalls.clear();
  // Hooked up before StartRide, because the fade and the saving of the counters happen while the
  // ride is being built.
  SaveHooks::saveAdStats = [] { gCalls.push_back("saveAdStats"); };
  AdHooks::cacheNetwork1Interstitial = [] { gCalls.push_back("cache"); };
  AudioHooks::fadeIn = [] { gCalls.push_back("fadeIn"); };
  StartRide();
  EXPECT_EQ(Globals::gamesPlayed, 1);
  EXPECT_EQ(PlayerStats::gamesPlayedAfterLastAd, 1);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"fadeIn", "saveAdStats"}));
  // Three seconds are too early for the preparation, and the two more below take the ride past
  // four. Neither check sits on the four-second mark, so rounding of the frame times cannot tip
  // it.
  for (int i = 0; i < 60 * 3; ++i) engine.Frame(1.0 / 60);
  EXPECT_EQ(gCalls.size(), 2u);
  for (int i = 0; i < 60 * 2; ++i) engine.Frame(1.0 / 60);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"fadeIn", "saveAdStats", "cache"}));
  // Hooks are static, so they are taken off again or later rides would keep adding to the list.
  SaveHooks::saveAdStats = nullptr;
  AdHooks::cacheNetwork1Interstitial = nullptr;
  AudioHooks::fadeIn = nullptr;
}

TEST_F(RideTest, MissingBikeModelLeavesARideWithoutABike) {
  GameStateManager::selectedMotorIndex = 999;
  // Built without registering the bikes, so there is no model to make. The fixture's StartRide
  // cannot be used here, as it insists on a bike.
  engine.CreateObject("MotorManager").AddComponent<MotorManager>();
  auto& ride = engine.CreateObject("GameManager").AddComponent<GameManager>();
  EXPECT_EQ(ride.motorMover, nullptr);
  // The countdown is ended by hand so that the step counts as riding time.
  ride.isOnFirstCountdown = false;
  ride.RideStep(kDt);  // reads as a bike standing still
  EXPECT_EQ(ride.score, 0);
  // The ride's clock runs on even though there is no bike to read a speed from.
  EXPECT_NEAR(ride.gamePlayTime, kDt, 1e-6);
}

TEST(RideScenes, StartRideLoadsTheSceneOfTheChoiceWithItsBike) {
  ResetAllRecords();
  engine::Engine engine(11);
  content::RegisterBikes(engine);
  content::RegisterRideScenes(engine);
  const RideChoice choice{GameMode::TimeTrial, DifficultyMode::TwoWay, Location::Desert,
                          TimeOfDay::Night, 3};
  // StartRide returns the name of the scene it loaded; the engine is asked as well, to prove that
  // the scene is active.
  EXPECT_EQ(StartRide(choice), "gameDesertNight");
  EXPECT_EQ(engine.activeSceneName(), "gameDesertNight");
  EXPECT_EQ(GameStateManager::gameMode, GameMode::TimeTrial);
  EXPECT_EQ(GameStateManager::difficultyMode, DifficultyMode::TwoWay);
  EXPECT_EQ(GameStateManager::selectedMotorIndex, 3);
  engine::GameObject* bike = engine.FindWithTag("Motor");
  ASSERT_NE(bike, nullptr);
  // The bike in the scene must be the model at the chosen position, not merely some object with
  // the right tag.
  EXPECT_EQ(bike->name, MotorManager::Instance().GetMotor(3)->templateName);
  // The ride runs: the count-down ends and the clock of Time Trial starts.
  for (int i = 0; i < 60 * 3; ++i) engine.Frame(1.0 / 60);
  EXPECT_FALSE(GameManager::Instance().isOnFirstCountdown);
  // Time Trial starts from 100 and counts down, so any smaller value shows that the clock is
  // running.
  EXPECT_LT(GameManager::Instance().timeLeft, 100);
  ResetAllRecords();
}

TEST(RideScenes, RidingAllocatesNothingAfterWarmUp) {
  ResetAllRecords();
  engine::Engine engine(13);
  // A renderer, so the bike's dash read-outs and mirror are built and counted too.
  engine.AddSystem(std::make_unique<engine::NullRenderer>());
  content::RegisterContent(engine);
  // The bot rides clear of traffic, so a crash (which builds its screens) never falls in the
  // window counted, whatever the compiler does with the last bits of the floats.
  if (!engine.GetSystem<engine::InputSystem>()) engine.AddSystem(std::make_unique<engine::InputSystem>());
  // Added after the line above has made sure that there is an input system.
  engine.AddSystem(std::make_unique<app::Autopilot>(engine));
  ControllerStates::throttleType = ThrottleType::Auto;
  // In the rain, whose drops and the wet road's glints are placed every frame too.
  WeatherManager::forced = WeatherManager::Forced::Wet;
  StartRide(RideChoice{GameMode::Endless, DifficultyMode::TwoWay, Location::City, TimeOfDay::Night, 5});
  // Six seconds take the ride past the countdown. The asserts below confirm that it is raining and
  // riding, since otherwise the count would cover less work than intended.
  for (int i = 0; i < 60 * 6; ++i) engine.Frame(1.0 / 60);
  // The forced weather is static, so it is put back as soon as this ride has its rain, or later
  // tests would get it too.
  WeatherManager::forced = WeatherManager::Forced::None;
  ASSERT_TRUE(GameStateManager::isRaining);
  GameManager& ride = GameManager::Instance();
  ASSERT_FALSE(ride.isOnFirstCountdown);
  // A close call every half second on alternating sides: left at frames 0 and 60, right at 30 and
  // 90.
  auto rideWithCloseCalls = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      engine.Frame(1.0 / 60);
      if (i % 30 == 0) ride.CloseCall(i % 60 == 0);
    }
  };
  // The warm-up meets close calls too: their read-outs' first routines fill the pools, and
  // how big those frames are depends on the compiler.
  rideWithCloseCalls(60 * 2);
  // Created only after the warm-up, so that first-time allocations stay out of the count.
  AllocCounter allocs;
  // 600 frames with 20 close calls.
  rideWithCloseCalls(60 * 10);
  EXPECT_EQ(allocs.Count(), 0u);
  // These three guard the measurement itself: no crash fell into it, and the bike really covered
  // ground and passed traffic. A ride standing still would allocate nothing and prove nothing.
  EXPECT_EQ(PlayerStats::lifetimeCrashes, 0);
  EXPECT_GT(ride.distanceInMeters, 100);
  EXPECT_GT(ride.overtakeCount, 0);
  ResetAllRecords();
}

// Plain copies of what a ride ended with, so they can be compared after its engine is gone.
struct RideTrace {
  float score, distance, kmh, x;
  int32_t overtakes;
  GameState state;
};

// Runs one complete ride in an engine of its own and returns its end state. Records are reset
// before and after, so that the seed is the only thing that can differ between two calls with the
// same length. 25 seconds make 1500 frames of equal length.
RideTrace RideFor(uint64_t seed, double seconds) {
  ResetAllRecords();
  engine::Engine engine(seed);
  content::RegisterContent(engine);
  ControllerStates::throttleType = ThrottleType::Auto;
  StartRide(RideChoice{GameMode::Endless, DifficultyMode::TwoWay, Location::Highway, TimeOfDay::Noon, 9});
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.Frame(1.0 / 60);
  GameManager& ride = GameManager::Instance();
  // Taken before the reset below, which would wipe the game state that is part of the trace.
  RideTrace t{ride.score, ride.distanceInMeters, ride.GetTopSpeedKmh(),
              ride.bikeObject()->transform().position().x, ride.overtakeCount, GameStateManager::gameState};
  ResetAllRecords();
  return t;
}

TEST(RideScenes, SameSeedRidesTheSameRide) {
  const RideTrace a = RideFor(21, 25);
  const RideTrace b = RideFor(21, 25);
  // Exact comparison of floats is intended: the same seed must give the same bits, and a tolerance
  // would hide a ride that is slowly drifting apart.
  EXPECT_EQ(a.score, b.score);
  EXPECT_EQ(a.distance, b.distance);
  EXPECT_EQ(a.kmh, b.kmh);
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.overtakes, b.overtakes);
  EXPECT_EQ(a.state, b.state);
  // Two rides that never got going would be equal as well, so the distance has to show real
  // riding.
  EXPECT_GT(a.distance, 300);
}

struct BorderCase {
  Location location;
  DifficultyMode direction;
  const char* layout;
};

class RoadBorders : public testing::TestWithParam<BorderCase> {};

TEST_P(RoadBorders, SitAWhiskerBeyondTheOuterLanes) {
  const BorderCase& c = GetParam();
  TrafficSegment expected;
  // Looks up the layout by name. If none matches, the segment keeps its empty lanes and the assert
  // stops the test before back() is called on an empty list.
  for (const TrafficSegment& s : content::LaneLayouts())
    if (s.segmentName == c.layout) expected = s;
  ASSERT_FALSE(expected.lanes.empty()) << c.layout;
  ResetAllRecords();
  engine::Engine engine(17);
  content::RegisterContent(engine);
  StartRide(RideChoice{GameMode::Endless, c.direction, c.location, TimeOfDay::Noon, 0});
  // Confirms that the ride really uses the expected layout before the borders are measured against
  // it.
  EXPECT_EQ(TrafficManager::Instance().GetTrafficSegment().segmentName, c.layout);
  const float half = expected.laneWidth * 0.5f;
  // The border is the centre of the outermost lane plus half a lane plus 0.2. A lane centred at 6
  // and 4 wide would put it at 6 + 2 + 0.2 = 8.2.
  EXPECT_NEAR(GameStateManager::terrainRightBorder, expected.lanes.back() + half + 0.2f, 1e-5);
  // With two-way traffic the road's left edge is the outermost opposite lane, which comes last in
  // its list. With one-way traffic it is the first of the rider's own lanes.
  const float leftLane = c.direction == DifficultyMode::TwoWay ? expected.oppositeLanes.back()
                                                               : expected.lanes.front();
  EXPECT_NEAR(GameStateManager::terrainLeftBorder, leftLane - half - 0.2f, 1e-5);
  ResetAllRecords();
}

// Highway and Winter use the generic layouts, while City has its own pair.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RoadBorders,
    testing::Values(BorderCase{Location::Highway, DifficultyMode::OneWay, "Generic_OneWay"},
                    BorderCase{Location::Winter, DifficultyMode::TwoWay, "Generic_TwoWay"},
                    BorderCase{Location::City, DifficultyMode::OneWay, "City_OneWay"},
                    BorderCase{Location::City, DifficultyMode::TwoWay, "City_TwoWay"}));

// A Career ride rides where, when and in the traffic of its mission, whatever was chosen
// before: through the menus' StartGame and from the command line's choice alike.
TEST(CareerRides, TakePlaceWhereWhenAndInTheTrafficOfTheirMission) {
  struct Case {
    int32_t world, index;
    Location location;
    TimeOfDay time;
    DifficultyMode traffic;
    const char* scene;
  };
  const Case cases[] = {
      {0, 0, Location::City, TimeOfDay::Noon, DifficultyMode::OneWay, "gameCityDay"},
      {0, 4, Location::Desert, TimeOfDay::Night, DifficultyMode::OneWay, "gameDesertNight"},
      {0, 22, Location::Winter, TimeOfDay::Noon, DifficultyMode::TwoWay, "gameWinterDay"},
      {1, 18, Location::City, TimeOfDay::Night, DifficultyMode::TwoWay, "gameCityNight"},
  };
  for (const Case& c : cases) {
    // The same mission is started in both ways, and the checks after the branches are shared, so
    // menu and command line cannot come to differ unnoticed.
    for (bool menu : {true, false}) {
      ResetAllRecords();
      engine::Engine engine(3);
      content::RegisterContent(engine);
      // The last ride's choices, which a Career ride must not keep.
      RideChoice choice{GameMode::Career, DifficultyMode::TwoWay, Location::Highway, TimeOfDay::Evening, 0};
      if (menu) {
        // Applied as an Endless choice so that the wrong place and traffic are stored as they
        // stand. Switching to Career afterwards leaves them as leftovers, which StartGame then has
        // to replace.
        ApplyRideChoice(RideChoice{GameMode::Endless, choice.direction, choice.location, choice.timeOfDay, 0});
        GameStateManager::gameMode = GameMode::Career;
        MissionManager::Instance().selectedWorldIndex = c.world;
        MissionManager::Instance().selectedMissionIndex = c.index;
        Utility::StartGame();
        // The menus' way only names the scene to be loaded next, so this branch looks at that name
        // and not at the active scene.
        ASSERT_EQ(Globals::sceneToBeLoaded, c.scene) << c.world << ":" << c.index;
      } else {
        // Here the mission travels inside the choice, and nothing is selected in the mission
        // manager beforehand.
        choice.missionWorld = c.world;
        choice.missionIndex = c.index;
        EXPECT_EQ(StartRide(choice), c.scene) << c.world << ":" << c.index;
        EXPECT_EQ(engine.activeSceneName(), c.scene);
      }
      EXPECT_EQ(GameStateManager::location, c.location) << c.world << ":" << c.index << " menu " << menu;
      EXPECT_EQ(GameStateManager::timeOfDay, c.time) << c.world << ":" << c.index << " menu " << menu;
      EXPECT_EQ(GameStateManager::difficultyMode, c.traffic) << c.world << ":" << c.index << " menu " << menu;
      // Whichever way was taken, the mission manager must end up pointing at this mission.
      EXPECT_EQ(MissionManager::Instance().selectedWorldIndex, c.world);
      EXPECT_EQ(MissionManager::Instance().selectedMissionIndex, c.index);
    }
  }
  ResetAllRecords();
}

TEST(CareerRides, WithoutAMissionRideTheFurthestPlayableOne) {
  ResetAllRecords();
  engine::Engine engine(3);
  content::RegisterContent(engine);
  MissionManager& missions = MissionManager::Instance();
  // Completes missions 0 to 2 and makes the fourth ready, so index 3 is the furthest one that can
  // be ridden.
  for (int32_t i = 0; i < 3; ++i) missions.missionList[0][static_cast<size_t>(i)].missionState = MissionState::Completed;
  missions.missionList[0][3].missionState = MissionState::ReadyEasy;
  EXPECT_EQ(StartRide(RideChoice{GameMode::Career}), "gameCityDay");  // 0:3 is City in the evening
  EXPECT_EQ(missions.selectedMissionIndex, 3);
  // The evening mission runs in the scene named for day, so the scene's name alone does not tell
  // the time and the record is checked too.
  EXPECT_EQ(GameStateManager::timeOfDay, TimeOfDay::Evening);
  // Other modes keep the place the player chose.
  EXPECT_EQ(StartRide(RideChoice{GameMode::Endless, DifficultyMode::TwoWay, Location::Desert, TimeOfDay::Night}),
            "gameDesertNight");
  // The Career ride just before wrote its mission's place and traffic into the same records, and
  // they must not carry over into this ride.
  EXPECT_EQ(GameStateManager::difficultyMode, DifficultyMode::TwoWay);
  ResetAllRecords();
}

TEST(RideScenes, EveryLocationAndTimeHasItsScene) {
  engine::Engine engine(12);
  content::RegisterRideScenes(engine);
  // Covers all twelve pairs. Different pairs may share a scene, so only its presence is checked,
  // and no scene is loaded.
  for (Location l : {Location::Highway, Location::Desert, Location::City, Location::Winter})
    for (TimeOfDay t : {TimeOfDay::Noon, TimeOfDay::Evening, TimeOfDay::Night})
      EXPECT_TRUE(engine.HasScene(Utility::RideSceneName(l, t)));
}

}  // namespace
}  // namespace ls::test
