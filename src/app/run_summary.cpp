/*
 * Samples the live ride once a frame and turns the last sample into a JSON file. RunWatch::Observe
 * copies figures from the ride controller, game state, weather and HUD into one RunSummary, and
 * starts that record afresh when a ride appears after a frame without one. SummaryJson formats the
 * record, and WriteSummary saves the text through a temporary file.
 */
#include "app/run_summary.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/quick_ride.h"
#include "bike/motor_manager.h"
#include "bike/motor_mover.h"
#include "career/mission_manager.h"
#include "core/ride_controller.h"
#include "engine/core/engine.h"
#include "hud/in_game_hud_manager.h"
#include "world/weather_manager.h"

namespace ls::app {
namespace {

// The ride controller of the scene, if it is a ride.
GameManager* FindRide(engine::Engine& engine) {
  // A live instance is taken whatever the scene is called; the object search runs only in scenes
  // whose name begins with "game".
  if (!GameManager::IsDestroyed()) return &GameManager::Instance();
  if (engine.activeSceneName().rfind("game", 0) != 0) return nullptr;
  return engine.FindObjectOfType<GameManager>();
}

}  // namespace

void RunWatch::Observe(engine::Engine& engine, double runSeconds) {
  summary_.seconds = runSeconds;
  summary_.scene = engine.activeSceneName();
  GameManager* ride = FindRide(engine);
  // Returning here leaves the figures alone, so the last ride's numbers last through the menus;
  // only seconds and scene keep changing.
  if (!ride || ride->IsBeingDestroyed()) {
    inRide_ = false;
    return;
  }
  RunSummary& s = summary_;
  if (!inRide_) {
    inRide_ = true;
    const std::string scene = s.scene;
    s = RunSummary{};
    s.rode = true;
    s.seconds = runSeconds;
    s.scene = scene;
    s.mode = GameStateManager::gameMode;
    s.location = GameStateManager::location;
    s.timeOfDay = GameStateManager::timeOfDay;
    s.direction = GameStateManager::difficultyMode;
    if (const MotorProperties* bike = MotorManager::Instance().GetMotor(GameStateManager::selectedMotorIndex))
      s.bike = bike->nickName;
    if (s.mode == GameMode::Career && !MissionManager::IsDestroyed()) {
      const MissionManager& missions = MissionManager::Instance();
      s.mission = std::make_pair(missions.selectedWorldIndex, missions.selectedMissionIndex);
    }
    // The lifetime count runs on across rides, so the ride's own crashes are a difference: 40 at
    // the start and 43 now gives 3.
    crashesAtStart_ = PlayerStats::lifetimeCrashes;
  }
  // The first weather name that is not empty stays for the whole ride.
  if (s.weather.empty() && !WeatherManager::IsDestroyed())
    s.weather = WeatherManager::Instance().GetActiveWeather().weatherName;
  s.distanceKm = ride->GetDistanceKm();
  s.score = ride->GetScore();
  s.closeCalls = ride->overtakeCount;
  s.crashes = PlayerStats::lifetimeCrashes - crashesAtStart_;
  if (const MotorMover* bike = ride->motorMover; bike && !ride->isOnFirstCountdown) {
    // The bike's own top speed: the ride controller keeps one only above its score floor.
    const float kmh = bike->GetSpeedKmh();
    // An infinite reading would otherwise remain the maximum until the next ride.
    if (std::isfinite(kmh)) s.topKmh = std::max(s.topKmh, static_cast<double>(kmh));
    const float x = bike->GetPosX();
    if (std::isfinite(x)) {
      // An empty optional takes the first position as it is, so 0 enters the range only if the
      // bike was there: 2.5 then 4 gives 2.5 to 4.
      s.bikeXMin = s.bikeXMin ? std::min(*s.bikeXMin, x) : x;
      s.bikeXMax = s.bikeXMax ? std::max(*s.bikeXMax, x) : x;
    }
  }
  if (!InGameHUDManager::IsDestroyed()) {
    const InGameHUDManager& hud = InGameHUDManager::Instance();
    if (hud.hasCreditedResults) s.cash = hud.cash.targetGameOverTotalMoneyFinal;
  }
}

std::string SummaryJson(const RunSummary& s) {
  using Json = nlohmann::ordered_json;
  // Without a ride the enum fields still hold their defaults, which would read as real choices, so
  // null is written instead.
  auto orNull = [&](auto value) { return s.rode ? Json(value) : Json(nullptr); };
  // The scale sets the decimals kept: 12.3456 with 1000 becomes 12346, then 12.346.
  auto rounded = [](double v, double scale) { return std::round(v * scale) / scale; };
  Json j;
  j["mode"] = orNull(std::string(OptionName(s.mode)));
  j["mission"] = s.mission ? Json(std::to_string(s.mission->first) + ":" + std::to_string(s.mission->second)) : Json(nullptr);
  j["location"] = orNull(std::string(OptionName(s.location)));
  j["time_of_day"] = orNull(std::string(OptionName(s.timeOfDay)));
  j["direction"] = orNull(std::string(OptionName(s.direction)));
  j["bike"] = s.bike.empty() ? Json(nullptr) : Json(s.bike);
  j["weather"] = s.weather.empty() ? Json(nullptr) : Json(s.weather);
  j["seconds"] = rounded(s.seconds, 1000);
  j["distance_km"] = rounded(s.distanceKm, 10000);
  j["top_kmh"] = rounded(s.topKmh, 100);
  j["score"] = std::floor(s.score);
  j["cash"] = s.cash;
  j["close_calls"] = s.closeCalls;
  j["crashes"] = s.crashes;
  j["bike_x_min"] = s.bikeXMin ? Json(rounded(*s.bikeXMin, 1000)) : Json(nullptr);
  j["bike_x_max"] = s.bikeXMax ? Json(rounded(*s.bikeXMax, 1000)) : Json(nullptr);
  j["scene"] = s.scene;
  return j.dump(2) + "\n";
}

bool WriteSummary(const RunSummary& summary, const std::string& path, std::string& error) {
  const std::filesystem::path target(path);
  std::filesystem::path temp = target;
  // The process id keeps two runs writing the same path from sharing a temporary file.
  temp += ".tmp-" + std::to_string(static_cast<long>(getpid()));
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << SummaryJson(summary);
    // Flushing first brings buffered write errors out before the stream is tested; the block then
    // closes the file ahead of the rename.
    out.flush();
    if (!out) {
      error = path + ": cannot be written";
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    error = path + ": " + ec.message();
    // This call overwrites ec, so the message has to be taken before it.
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace ls::app
