/*
 * Checks that the game's quality, frame-rate and stay-awake settings arrive at the desktop side
 * and the renderer. The first two tests install the platform services before they call into the
 * game's settings. The quality setting is global, so the test that changes it puts the old value
 * back. The last two tests pass all they need as arguments.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "app/platform_services.h"
#include "core/records.h"
#include "core/service_hooks.h"
#include "engine/core/engine.h"
#include "engine/render/null_renderer.h"

namespace ls::app {
namespace {

TEST(PlatformServices, TheGameSettingsReachTheDesktop) {
  InstallPlatformServices();
  Globals::AdjustGraphicsQuality();
  EXPECT_EQ(TargetFrameRate(), 60);
  EXPECT_EQ(EngineQualityLevel(), 1);
  CallHook(PlatformHooks::setScreenNeverSleep);
  EXPECT_TRUE(ScreenNeverSleepAsked());
}

TEST(PlatformServices, TheQualityLevelReachesTheRenderer) {
  InstallPlatformServices();
  engine::Engine engine(1);
  engine::Renderer& renderer = engine.AddSystem(std::make_unique<engine::NullRenderer>());
  const GraphicsQuality before = Globals::graphicsQuality;
  // Multisampled edges cost too much for the default quality on a software renderer.
  for (const auto [quality, samples] : {std::pair{GraphicsQuality::High, 4}, std::pair{GraphicsQuality::Low, 1},
                                        std::pair{GraphicsQuality::High, 4}, std::pair{GraphicsQuality::Medium, 1}}) {
    // Each row after the first changes the sample count, so a setting stuck at its earlier value
    // is caught.
    Globals::graphicsQuality = quality;
    Globals::AdjustGraphicsQuality();
    EXPECT_EQ(renderer.options().edgeSamples, samples) << static_cast<int>(quality);
    EXPECT_EQ(EngineQualityLevel(), samples > 1 ? 2 : 1);
  }
  Globals::graphicsQuality = before;
}

TEST(PlatformServices, FramesArePacedAtTheTargetNoFasterThanTheDisplay) {
  // The lower rate wins: 60 on a 50 Hz display gives 50. A zero on one side leaves the other to
  // decide, and two zeros fall back to 60.
  struct Case {
    int target, display;
    double fps;
  };
  for (const Case c : {Case{60, 144, 60}, Case{60, 50, 50}, Case{60, 0, 60}, Case{0, 75, 75}, Case{0, 0, 60}, Case{30, 60, 30}})
    EXPECT_DOUBLE_EQ(FramePeriodSeconds(c.target, c.display), 1.0 / c.fps) << c.target << " fps on " << c.display << " Hz";
}

// Both are needed, a ride's scene and the game's request; an empty scene name counts as no ride.
TEST(PlatformServices, OnlyARideHoldsTheScreenAwake) {
  EXPECT_TRUE(HoldsScreenAwake("gameDesertNight", true));
  EXPECT_FALSE(HoldsScreenAwake("gameDesertNight", false)) << "only once the game asked";
  for (const char* scene : {"menuScene", "loadingScene", "mainScene", "logoScene", ""})
    EXPECT_FALSE(HoldsScreenAwake(scene, true)) << scene;
}

}  // namespace
}  // namespace ls::app
