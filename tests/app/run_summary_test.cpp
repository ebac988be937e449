// --summary: what a run's JSON says about its ride, and how it is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include "app/run_summary.h"
#include "bike/motor_manager.h"
#include "content/content.h"
#include "core/ride_setup.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "support/game_records.h"

namespace ls::app {
namespace {

// A ride to start and the words its summary must hold. mission is a JSON value because it is null
// for Endless and a string such as "1:18" for Career.
struct Ride {
  RideChoice choice;
  const char* mode;
  nlohmann::ordered_json mission;
  const char* location;
  const char* time;
  const char* direction;
  const char* scene;
};

// The Career row names only world and index, so city, night and twoway in the summary have to come
// from the mission itself. The Endless row shows that the time of day is not read off the scene's
// name: an evening ride runs in gameDesertDay.
TEST(RunSummary, DescribesTheRideItWatched) {
  const Ride rides[] = {
      {RideChoice{GameMode::Endless, DifficultyMode::TwoWay, Location::Desert, TimeOfDay::Evening, 0}, "endless", nullptr,
       "desert", "evening", "twoway", "gameDesertDay"},
      {RideChoice{.mode = GameMode::Career, .missionWorld = 1, .missionIndex = 18}, "career", "1:18", "city", "night",
       "twoway", "gameCityNight"},
  };
  for (const Ride& r : rides) {
    test::ResetGameRecords();
    ControllerStates::steeringType = SteeringType::Buttons;  // the arrow keys steer
    engine::Engine engine(4);
    auto& input = engine.AddSystem(std::make_unique<engine::InputSystem>());
    content::RegisterContent(engine);
    StartRide(r.choice);
    RunWatch watch;
    input.state().SetKey(engine::Key::UpArrow, true);
    // 480 frames make 8 simulated seconds with the up arrow held throughout. Left is down for
    // frames 240 to 299 and right for 300 to 419.
    const int frames = 60 * 8;
    for (int i = 0; i < frames; ++i) {
      // Steer left for a second, then right for two: the bike crosses lanes both ways.
      input.state().SetKey(engine::Key::LeftArrow, i >= 60 * 4 && i < 60 * 5);
      input.state().SetKey(engine::Key::RightArrow, i >= 60 * 5 && i < 60 * 7);
      engine.Frame(1.0 / 60);
      // Observed after the frame, with the time at its end, so the last call passes 480 / 60 and
      // the summary's seconds come out as exactly 8.
      watch.Observe(engine, (i + 1) / 60.0);
    }
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(SummaryJson(watch.summary()));
    const char* keys[] = {"mode",  "mission", "location",    "time_of_day", "direction", "bike", "weather",
                          "seconds", "distance_km", "top_kmh", "score", "cash", "close_calls", "crashes",
                          "bike_x_min", "bike_x_max", "scene"};
    // Must stop the test on a mismatch, since the loop below indexes keys by the position in j.
    ASSERT_EQ(j.size(), std::size(keys));
    size_t at = 0;
    // ordered_json keeps the order of the text, so this pins the order of the fields as well as
    // their names; plain json would sort them.
    for (auto it = j.begin(); it != j.end(); ++it, ++at) EXPECT_EQ(it.key(), keys[at]);
    EXPECT_EQ(j["mode"], r.mode);
    EXPECT_EQ(j["mission"], r.mission);
    EXPECT_EQ(j["location"], r.location);
    EXPECT_EQ(j["time_of_day"], r.time);
    EXPECT_EQ(j["direction"], r.direction);
    EXPECT_EQ(j["bike"], MotorManager::Instance().GetMotor(GameStateManager::selectedMotorIndex)->nickName);
    EXPECT_TRUE(j["weather"].is_string() && !j["weather"].get<std::string>().empty()) << j["weather"];
    EXPECT_DOUBLE_EQ(j["seconds"].get<double>(), 8.0);
    // A low floor that only proves the bike moved: 0.05 km in 8 seconds is an average of 22.5
    // km/h.
    EXPECT_GT(j["distance_km"].get<double>(), 0.05) << r.mode;
    EXPECT_GT(j["top_kmh"].get<double>(), 30) << r.mode;
    EXPECT_EQ(j["scene"], r.scene);
    // Without a ride these two are null, and get<double> throws on null, so the type is settled
    // first.
    ASSERT_TRUE(j["bike_x_min"].is_number() && j["bike_x_max"].is_number());
    EXPECT_LT(j["bike_x_min"].get<double>(), j["bike_x_max"].get<double>() - 1) << r.mode;
  }
  test::ResetGameRecords();
}

TEST(RunSummary, ARunWithoutARideHasNoRideFields) {
  RunSummary s;
  s.seconds = 2.5;
  s.scene = "menuScene";
  // j is const, and a const lookup needs the key to be there. The ride fields therefore have to be
  // written as null and not left out, while distance_km stays a plain 0.
  const nlohmann::json j = nlohmann::json::parse(SummaryJson(s));
  for (const char* key : {"mode", "mission", "location", "time_of_day", "direction", "bike", "weather", "bike_x_min",
                          "bike_x_max"})
    EXPECT_TRUE(j[key].is_null()) << key;
  EXPECT_EQ(j["scene"], "menuScene");
  EXPECT_EQ(j["distance_km"], 0);
}

TEST(RunSummary, ReplacesTheFileWholeAndSaysWhenItCannot) {
  // The process id keeps test runs that go on at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("ls_summary_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "run.json").string();
  // The unnamed stream closes at the end of this statement, so the old text is on disk before
  // WriteSummary runs. Any of it left behind the new JSON would make the parse below fail.
  std::ofstream(path) << "old and longer than the new one, which must not keep any of this tail";
  RunSummary s;
  s.scene = "logoScene";
  std::string error;
  ASSERT_TRUE(WriteSummary(s, path, error)) << error;
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  EXPECT_EQ(nlohmann::json::parse(text.str())["scene"], "logoScene");
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++files;
  // The one file is run.json itself.
  EXPECT_EQ(files, 1u) << "no temporary file is left";

  // The parent folder does not exist and is not created for the caller: the write fails, and the
  // error names the path.
  EXPECT_FALSE(WriteSummary(s, (folder / "missing" / "run.json").string(), error));
  EXPECT_NE(error.find("missing/run.json"), std::string::npos) << error;
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace ls::app
