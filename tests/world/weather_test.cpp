// Weather presets and ride effects.
#include <gtest/gtest.h>

#include "engine/render/particle_emitter.h"
#include "engine/render/render_settings.h"
#include "support/scene_ride.h"
#include "world/terrain_manager.h"
#include "world/weather_manager.h"

namespace ls::test {
namespace {

class Weathers : public SceneRide {
 protected:
  // Picks the weather of a fresh ride `tries` times, counting precipitation.
  struct Count {
    int rain = 0, snow = 0, flare = 0;
  };
  Count Sample(int tries) {
    Count c;
    WeatherManager& w = WeatherManager::Instance();
    for (int i = 0; i < tries; ++i) {
      w.SetRandomWeather();
      c.rain += GameStateManager::isRaining;
      c.snow += GameStateManager::isSnowing;
      c.flare += GameStateManager::isLensFlareActive;
    }
    return c;
  }
};

TEST_F(Weathers, NoPrecipitationWithEffectsOff) {
  Start({.timeOfDay = TimeOfDay::Night});
  Globals::showWeatherEffects = false;
  const Count c = Sample(200);
  EXPECT_EQ(c.rain + c.snow, 0);
}

TEST_F(Weathers, WinterSnowsAndNeverRains) {
  Start({.location = Location::Winter, .timeOfDay = TimeOfDay::Night});
  Globals::showWeatherEffects = true;
  const Count c = Sample(400);
  EXPECT_GT(c.snow, 0);
  EXPECT_EQ(c.rain, 0);
}

TEST_F(Weathers, ElsewhereRainsAndTheCityNeverShowsTheFlare) {
  Start({.location = Location::City});
  Globals::showWeatherEffects = true;
  const Count c = Sample(400);
  EXPECT_GT(c.rain, 0);
  EXPECT_EQ(c.snow, 0);
  EXPECT_EQ(c.flare, 0);
}

TEST_F(Weathers, EveningTintsCarsGreyAndUsesItsPresets) {
  Start({.timeOfDay = TimeOfDay::Evening});
  WeatherManager& w = WeatherManager::Instance();
  auto car = engine::MakeMaterial("car");
  w.affectedMaterialsCars = {car};
  w.SetRandomWeather();
  EXPECT_FLOAT_EQ(car->color().r, 0.55f);
  bool fromEvening = false;
  for (const Weather& p : w.eveningWeatherList) fromEvening |= p.weatherName == w.GetActiveWeather().weatherName;
  EXPECT_TRUE(fromEvening);
}

// Rides started one after another as the game does: each ride's effects follow its own
// weather, never the one before.
TEST_F(Weathers, EachRideShowsTheParticlesOfItsOwnWeather) {
  Globals::showWeatherEffects = true;
  bool sawWetAfterDry = false, sawDryAfterWet = false, wasWet = false;
  for (uint64_t seed = 1; seed <= 60 && !(sawWetAfterDry && sawDryAfterWet); ++seed) {
    Start({.timeOfDay = TimeOfDay::Night}, seed);
    const EffectManager& fx = EffectManager::Instance();
    const bool wet = GameStateManager::isRaining;
    SCOPED_TRACE(seed);
    EXPECT_EQ(fx.rainParticles != nullptr, wet);
    EXPECT_EQ(fx.rainSplashParticles != nullptr, wet);
    if (wet) {
      EXPECT_GT(fx.rainParticles->emissionRate, 0);
      EXPECT_NEAR(fx.rainTrans->position().z, bike->GetPosZ() + fx.rainShiftVec.z, 1);
    }
    sawWetAfterDry |= wet && !wasWet;
    sawDryAfterWet |= !wet && wasWet;
    wasWet = wet;
  }
  EXPECT_TRUE(sawWetAfterDry);
  EXPECT_TRUE(sawDryAfterWet);
}

// Low and Medium quality keep the weather; Low draws fewer drops.
TEST_F(Weathers, LowerQualityKeepsRainWithFewerDrops) {
  Globals::showWeatherEffects = true;
  uint64_t seed = 1;
  for (; seed <= 60; ++seed) {
    Start({.timeOfDay = TimeOfDay::Night}, seed);
    if (GameStateManager::isRaining) break;
  }
  ASSERT_TRUE(GameStateManager::isRaining);
  const float full = EffectManager::Instance().rainParticles->emissionRate;
  for (const GraphicsQuality q : {GraphicsQuality::Medium, GraphicsQuality::Low}) {
    Globals::graphicsQuality = q;
    Globals::AdjustGraphicsQuality();
    Start({.timeOfDay = TimeOfDay::Night}, seed);
    ASSERT_TRUE(GameStateManager::isRaining) << static_cast<int>(q);
    const float rate = EffectManager::Instance().rainParticles->emissionRate;
    if (q == GraphicsQuality::Low)
      EXPECT_LT(rate, full);
    else
      EXPECT_FLOAT_EQ(rate, full);
    EXPECT_GT(rate, 0);
  }
}

// The tunnel's dark stretch dims the ride's own light and gives it back on the way out.
TEST_F(Weathers, LeavingTheTunnelShadeRestoresThePresetsAmbient) {
  Globals::showWeatherEffects = false;  // no thunder lighting the sky meanwhile
  Start({.timeOfDay = TimeOfDay::Evening}, 5);
  traffic->SetEnabled(false);  // an empty road
  const engine::Color preset = WeatherManager::Instance().GetActiveWeather().ambientColor;
  auto ambient = [] { return engine::RenderSettings::Current().ambientLight; };
  EXPECT_EQ(ambient(), preset);
  SetBikeSpeedKmh(150);
  TerrainManager& terrain = TerrainManager::Instance();
  terrain.isMotorInTunnelShadow = true;
  runner->StepSeconds(2);
  EXPECT_NEAR(ambient().r, preset.r * 0.2f, 1e-3);
  terrain.isMotorInTunnelShadow = false;
  runner->StepSeconds(2);
  EXPECT_EQ(ambient(), preset);
}

TEST_F(Weathers, RainSplashesFollowSpeedAndStopInTunnels) {
  Globals::showWeatherEffects = true;
  Start();
  GameStateManager::isRaining = true;
  EffectManager& fx = EffectManager::Instance();
  auto& drops = engine->CreateObject("drops").AddComponent<engine::ParticleEmitter>();
  auto& splash = engine->CreateObject("splash").AddComponent<engine::ParticleEmitter>();
  fx.rainParticles = &drops;
  fx.rainSplashParticles = &splash;
  bike->SetEnabled(false);
  struct Case {
    float kmh, emission, lifetime;
  };
  for (Case c : {Case{150, 0, 0.1f}, Case{0, 1500, 0.3f}, Case{40, 1100, 0.1f}}) {
    SetBikeSpeedKmh(c.kmh);
    engine->clock().deltaTime = 0.02f;
    fx.FixedUpdate();
    EXPECT_FLOAT_EQ(splash.emissionRate, c.emission) << c.kmh;
    EXPECT_FLOAT_EQ(splash.startLifetime, c.lifetime) << c.kmh;
  }
  TerrainManager::Instance().isMotorInTunnel = true;
  SetBikeSpeedKmh(0);
  fx.FixedUpdate();
  EXPECT_FLOAT_EQ(drops.emissionRate, 0);
  EXPECT_FLOAT_EQ(splash.emissionRate, 0);
  TerrainManager::Instance().isMotorInTunnel = false;
  fx.FixedUpdate();
  EXPECT_FLOAT_EQ(drops.emissionRate, 5000);
}

}  // namespace
}  // namespace ls::test
