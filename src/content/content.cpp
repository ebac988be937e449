#include "content/content.h"

#include "content/bikes.h"
#include "content/ride_scenes.h"
#include "content/traffic_content.h"
#include "content/world_content.h"

namespace ls::content {

void RegisterContent(engine::Engine& engine) {
  // Until the logo and menus exist, the start scene is an empty stage.
  engine.RegisterScene(kStartScene, [](engine::Engine& e) { e.CreateObject("Stage"); });
  RegisterBikes(engine);
  RegisterTrafficVehicles(engine);
  RegisterWorldResources(engine);
  RegisterRideScenes(engine);
}

}  // namespace ls::content
