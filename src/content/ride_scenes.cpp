#include "content/ride_scenes.h"

#include <array>
#include <string>

#include "bike/input_controller.h"
#include "bike/motor_manager.h"
#include "content/world_content.h"
#include "engine/render/camera.h"
#include "core/ride_controller.h"
#include "hud/in_game_hud_manager.h"
#include "traffic/traffic_manager.h"
#include "world/camera_shaker.h"
#include "world/terrain_manager.h"
#include "world/weather_manager.h"

namespace ls::content {
namespace {

constexpr std::array<const char*, 8> kRideScenes = {
    "gameHighwayDay", "gameHighwayNight", "gameDesertDay", "gameDesertNight",
    "gameCityDay",    "gameCityNight",    "gameWinterDay", "gameWinterNight",
};

// One ride scene: managers first, then the ride controller, which places the bike.
void BuildRideScene(engine::Engine& engine) {
  // The scene's name says which world it is: "game" + location + "Day"/"Night".
  const std::string& name = engine.activeSceneName();
  Location location = Location::Highway;
  if (name.find("Desert") != std::string::npos) location = Location::Desert;
  if (name.find("City") != std::string::npos) location = Location::City;
  if (name.find("Winter") != std::string::npos) location = Location::Winter;
  const bool night = name.find("Night") != std::string::npos;

  engine.CreateObject("MotorManager").AddComponent<MotorManager>();
  engine.CreateObject("TrafficManager").AddComponent<TrafficManager>();
  BuildRideWorld(engine, location, night);
  engine::GameObject& camera = engine.CreateObject("Main Camera");
  camera.tag = "MainCamera";
  auto& lens = camera.AddComponent<engine::Camera>();
  lens.fieldOfView = 60;
  lens.nearClipPlane = 0.05f;
  lens.farClipPlane = night ? 500.f : 420.f;
  camera.AddComponent<CameraShaker>();
  engine.CreateObject("InGameHUD").AddComponent<InGameHUDManager>();
  engine.CreateObject("InputController").AddComponent<InputController>();
  engine.CreateObject("GameManager").AddComponent<GameManager>();
}

engine::GameObject& BuildMarker(engine::Engine& engine, const char* name) {
  engine::GameObject& marker = engine.CreateObject(name);
  engine.CreateObject("LeftPost", &marker.transform()).transform().localPosition = {-6, 0, 0};
  engine.CreateObject("RightPost", &marker.transform()).transform().localPosition = {6, 0, 0};
  engine.CreateObject("Banner", &marker.transform()).transform().localPosition = {0, 4, 0};
  return marker;
}

}  // namespace

void RegisterRideScenes(engine::Engine& engine) {
  for (const char* name : kRideScenes) engine.RegisterScene(name, BuildRideScene);
  engine.RegisterTemplate("_Ride/CheckPoint",
                          [](engine::Engine& e) -> engine::GameObject& { return BuildMarker(e, "CheckPoint"); });
  engine.RegisterTemplate("_Ride/FinishLine",
                          [](engine::Engine& e) -> engine::GameObject& { return BuildMarker(e, "FinishLine"); });
}

}  // namespace ls::content
