/*
 * Gathers the registration of the game's scenes, templates and other content in one function that
 * hands the same engine to one register function per content module in turn, so a new module takes
 * part once its header is included and its function called here.
 */
#include "content/content.h"

#include "content/audio/audio_content.h"
#include "content/bike_parts.h"
#include "content/bikes.h"
#include "content/menu_scene.h"
#include "content/paint_art.h"
#include "content/ride_scenes.h"
#include "content/sponsor_card_layout.h"
#include "content/startup_scenes.h"
#include "content/traffic_content.h"
#include "content/ui_gallery.h"
#include "content/world_content.h"

namespace ls::content {

void RegisterContent(engine::Engine& engine) {
  // The logo scene (kStartScene), "mainScene", "loadingScene" and "menuScene".
  RegisterAudioContent(engine);
  RegisterStartupScenes(engine);
  RegisterMenuScene(engine);
  RegisterBikes(engine);
  RegisterPaintArt(engine);
  RegisterGloveMaterials(engine);
  RegisterTrafficVehicles(engine);
  RegisterWorldResources(engine);
  RegisterRideScenes(engine);
  RegisterUiGallery(engine);
  RegisterSponsorCard(engine);
}

}  // namespace ls::content
