/*
 * Builds a ride scene from one row of a table: the world first, then the bike and traffic
 * managers, camera, HUD and input, and the ride controller after them. Registration stores only
 * builders, which work on the engine they are handed. The bike reaches the world through callbacks
 * in BikeLinks, which look the managers up afresh at each call and so follow a change of scene.
 */
#include "content/ride_scenes.h"

#include <string>

#include "bike/bike_links.h"
#include "bike/input_controller.h"
#include "bike/motor_manager.h"
#include "core/ride_controller.h"
#include "content/hud_layout.h"
#include "content/world_content.h"
#include "engine/audio/audio_listener.h"
#include "engine/render/camera.h"
#include "hud/in_game_hud_manager.h"
#include "traffic/traffic_manager.h"
#include "world/camera_shaker.h"
#include "world/terrain_manager.h"

namespace ls::content {
namespace {

struct RideSceneDef {
  const char* name;
  Location location;
  bool night;
};

constexpr RideSceneDef kRideScenes[] = {
    {"gameHighwayDay", Location::Highway, false}, {"gameHighwayNight", Location::Highway, true},
    {"gameDesertDay", Location::Desert, false},   {"gameDesertNight", Location::Desert, true},
    {"gameCityDay", Location::City, false},       {"gameCityNight", Location::City, true},
    {"gameWinterDay", Location::Winter, false},   {"gameWinterNight", Location::Winter, true},
};

// The live instance of a scene manager, without creating one where the scene has none.
template <typename T>
T* SceneManager() {
  // The search runs only if T reports itself destroyed; null comes back when that search fails
  // too.
  if (T::IsDestroyed() && !engine::Engine::Current().FindObjectOfType<T>()) return nullptr;
  return &T::Instance();
}

// The bike reads the lane layout and the tunnel flags of the scene it rides in.
void LinkBikeToWorld() {
  BikeLinks::getLaneLayout = [](LaneLayout& out) {
    TrafficManager* traffic = SceneManager<TrafficManager>();
    // With no traffic manager, out is left untouched; with one it is filled even when an empty
    // lane list makes the result false, so callers must go by the result.
    if (!traffic) return false;
    const TrafficSegment& s = traffic->GetTrafficSegment();
    out.lanes = s.lanes;
    out.oppositeLanes = s.oppositeLanes;
    out.laneWidth = s.laneWidth;
    out.hasOppositeLanes = s.hasOppositeLanes;
    return !s.lanes.empty();
  };
  BikeLinks::isMotorInTunnel = [] {
    TerrainManager* terrain = SceneManager<TerrainManager>();
    // Having no terrain manager counts as not being in a tunnel.
    return terrain && terrain->isMotorInTunnel;
  };
  BikeLinks::isMotorInTunnelShadow = [] {
    TerrainManager* terrain = SceneManager<TerrainManager>();
    return terrain && terrain->isMotorInTunnelShadow;
  };
}

// One ride scene: the world (road, sky, weather, traffic lists), the managers, a camera
// anchor, the HUD and input, then the ride controller, which places the bike.
void BuildRideScene(engine::Engine& engine, const RideSceneDef& def) {
  BuildRideWorld(engine, def.location, def.night);
  engine.CreateObject("MotorManager").AddComponent<MotorManager>();
  engine.CreateObject("TrafficManager").AddComponent<TrafficManager>();
  engine::GameObject& camera = engine.CreateObject("Main Camera");
  camera.tag = "MainCamera";
  camera.transform().localPosition = {GameManager::kBikeStartX, 2.2f, -5.5f};
  camera.transform().SetLocalEulerAngles({10, 0, 0});
  auto& lens = camera.AddComponent<engine::Camera>();
  lens.farClipPlane = def.night ? 500.f : 200.f;
  camera.AddComponent<CameraShaker>();
  camera.AddComponent<engine::AudioListener>();  // 3D sounds are heard from the rider's head
  BuildHudLayout(engine, engine.CreateObject("InGameHUD").AddComponent<InGameHUDManager>());
  engine.CreateObject("InputController").AddComponent<InputController>();
  engine.CreateObject("GameManager").AddComponent<GameManager>();
  // Replaces the shared callbacks on every build; they hold no pointer to this scene's objects, so
  // setting them again changes nothing.
  LinkBikeToWorld();
}

// The posts stand 6 units either side of the root and the banner 4 above it; as its children they
// move with it, so placing a marker means moving only the root.
engine::GameObject& BuildMarker(engine::Engine& engine, const char* name) {
  engine::GameObject& marker = engine.CreateObject(name);
  engine.CreateObject("LeftPost", &marker.transform()).transform().localPosition = {-6, 0, 0};
  engine.CreateObject("RightPost", &marker.transform()).transform().localPosition = {6, 0, 0};
  engine.CreateObject("Banner", &marker.transform()).transform().localPosition = {0, 4, 0};
  return marker;
}

}  // namespace

void RegisterRideScenes(engine::Engine& engine) {
  // Each builder keeps a reference to its row, which holds because the table has static storage
  // and outlives the loop. A table local to this function would leave the references dangling.
  for (const RideSceneDef& def : kRideScenes)
    engine.RegisterScene(def.name, [&def](engine::Engine& e) { BuildRideScene(e, def); });
  engine.RegisterTemplate("_Ride/CheckPoint",
                          [](engine::Engine& e) -> engine::GameObject& { return BuildMarker(e, "CheckPoint"); });
  engine.RegisterTemplate("_Ride/FinishLine",
                          [](engine::Engine& e) -> engine::GameObject& { return BuildMarker(e, "FinishLine"); });
}

}  // namespace ls::content
