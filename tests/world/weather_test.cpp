// Weather presets and ride effects.
#include <gtest/gtest.h>

#include "engine/render/particle_emitter.h"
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
