// Real rides through the window, the GLES backend and the screenshot path: a Desert night
// ride must show the road in the headlight's beam, and a noon ride a bright blue sky.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>


#include "app/autopilot.h"
#include "app/window_runner.h"
#include "e2e/screenshot.h"
#include "content/content.h"
#include "core/ride_setup.h"
#include "core/utility.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/desktop_platform.h"
#include "engine/render/light.h"
#include "engine/store/key_value_store.h"
#include "localization/localization.h"

namespace {

using ls::test::LoadPicture;
using ls::test::Picture;

using namespace ls;


// Keeps the bike's headlight switched off (the bike switches it on when the ride starts).
class HeadlightOff : public engine::EngineSystem {
 public:
  void BeginFrame(engine::Engine& engine) override {
    if (engine::GameObject* lamp = engine.Find("Headlight"))
      if (auto* light = lamp->GetComponent<engine::Light>(); light && light->enabled()) light->SetEnabled(false);
  }
};

std::string OutDir() {
  const std::string dir = std::string(LS_BINARY_DIR) + "/e2e_out";
  std::filesystem::create_directories(dir);
  return dir;
}

struct Ride {
  Location location = Location::Desert;
  TimeOfDay time = TimeOfDay::Night;
  bool headlightOff = false;
  float renderScale = 1.f;
  const char* file = "ride.png";
};

Picture Shoot(const Ride& ride) {
  engine::Engine engine(7);
  engine::InputSystem& input = engine.AddSystem(std::make_unique<engine::InputSystem>());
  engine.AddSystem(std::make_unique<engine::DesktopPlatform>());
  engine.AddSystem(engine::CreateMemoryStore());
  content::RegisterContent(engine);
  Localization::InstallLookup();
  if (ride.headlightOff) engine.AddSystem(std::make_unique<HeadlightOff>());
  app::SkipRideHints();
  RideChoice choice;
  choice.direction = DifficultyMode::TwoWay;
  choice.location = ride.location;
  choice.timeOfDay = ride.time;
  ApplyRideChoice(choice);
  input.state().SetKey(engine::Key::UpArrow, true);  // a player holding the throttle

  app::WindowOptions options;
  options.scene = std::string(Utility::RideSceneName(ride.location, ride.time));
  options.screenshotPath = OutDir() + "/" + ride.file;
  options.screenshotSeconds = 3.0;
  options.renderScale = ride.renderScale;
  options.fixedDeltaSeconds = 1.0 / 60.0;  // game time, however slow the machine
  std::filesystem::remove(options.screenshotPath);
  EXPECT_EQ(app::RunWindow(engine, options), 0);
  return LoadPicture(options.screenshotPath);
}

// Road in front of the bike, left and right of the dash, below the horizon and above the
// touch panels.
constexpr double kRoadY0 = 0.47, kRoadY1 = 0.58;
double RoadAhead(const Picture& p) { return 0.5 * (p.Mean(0.26, kRoadY0, 0.40, kRoadY1) + p.Mean(0.60, kRoadY0, 0.74, kRoadY1)); }

TEST(RideScreenshot, DesertNightShowsTheRoadInTheHeadlight) {
  const Picture lit = Shoot({.file = "ride_desert_night.png"});
  ASSERT_EQ(lit.width, 1280);
  ASSERT_EQ(lit.height, 720);
  EXPECT_GT(lit.Mean(0, 0, 1, 1), 8.0) << "not blank";
  EXPECT_GT(lit.LumaStdDev(), 12.0) << "not one flat colour";

  const Picture dark = Shoot({.headlightOff = true, .file = "ride_desert_night_dark.png"});
  ASSERT_EQ(dark.width, 1280);
  const double litRoad = RoadAhead(lit), darkRoad = RoadAhead(dark);
  EXPECT_GT(litRoad, darkRoad + 15.0) << "the beam lights the road: " << litRoad << " vs " << darkRoad;
  EXPECT_GT(litRoad, 1.3 * darkRoad);
  // The night sky over the road stays dark: the light is the headlight's, not the scene's.
  const double sky = lit.Mean(0.30, 0.16, 0.70, 0.30);
  std::printf("road ahead %.1f lit, %.1f dark; sky %.1f\n", litRoad, darkRoad, sky);
  EXPECT_LT(sky, 60.0);
  EXPECT_GT(litRoad, sky + 15.0);
}

// The world drawn at half size must not shrink the HUD: the pause button's white ring stays
// in the top right corner of the window.
TEST(RideScreenshot, HalfRenderScaleKeepsTheHudAtFullSize) {
  const Picture full = Shoot({.file = "ride_desert_night.png"});
  const Picture half = Shoot({.renderScale = 0.5f, .file = "ride_desert_night_half.png"});
  ASSERT_EQ(half.width, 1280);
  const double x0 = 0.90, y0 = 0.02, x1 = 0.99, y1 = 0.16;
  const double ringFull = full.BrightShare(x0, y0, x1, y1, 150), ringHalf = half.BrightShare(x0, y0, x1, y1, 150);
  std::printf("pause ring: %.3f of its corner bright at full scale, %.3f at half\n", ringFull, ringHalf);
  EXPECT_GT(ringFull, 0.1);
  EXPECT_GT(ringHalf, 0.7 * ringFull);
  EXPECT_GT(RoadAhead(half), 1.3 * half.Mean(0.30, 0.16, 0.70, 0.30)) << "the world is still drawn";
}

TEST(RideScreenshot, NoonShowsABrightBlueSky) {
  const Picture noon = Shoot({.time = TimeOfDay::Noon, .file = "ride_desert_noon.png"});
  ASSERT_EQ(noon.width, 1280);
  EXPECT_GT(noon.LumaStdDev(), 12.0);
  // Between the top HUD panels and the horizon.
  const double x0 = 0.30, y0 = 0.14, x1 = 0.70, y1 = 0.30;
  std::printf("noon sky luma %.1f, red %.1f, blue %.1f\n", noon.Mean(x0, y0, x1, y1), noon.Mean(x0, y0, x1, y1, 0),
              noon.Mean(x0, y0, x1, y1, 2));
  EXPECT_GT(noon.Mean(x0, y0, x1, y1), 120.0) << "bright";
  EXPECT_GT(noon.Mean(x0, y0, x1, y1, 2), noon.Mean(x0, y0, x1, y1, 0) + 8.0) << "bluish";
}

}  // namespace
