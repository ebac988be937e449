// Weather presets and ride effects.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_settings.h"
#include "support/scene_ride.h"
#include "world/terrain_manager.h"
#include "world/weather_manager.h"

namespace ls::test {
namespace {

// Checks which weather a ride gets and what the ride effects make of it: rain and snow, the
// ambient light, splashes, the wet road and speed lines. The weather manager's choice ends up in
// static flags of the game state, which the tests read; the effect manager is then inspected
// through its emitters and objects. Most tests set the global options before starting a ride,
// since the choice is made while it starts, while a few pick again or force the weather. The two
// plain tests at the end call the effect manager's arithmetic directly, without a ride.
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
      // Picks again within the same ride; the three flags are static and describe the latest pick,
      // so they are counted before the next one.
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
  // Neither count can be negative, so a sum of zero means that both are zero.
  EXPECT_EQ(c.rain + c.snow, 0);
}

TEST_F(Weathers, WinterSnowsAndNeverRains) {
  Start({.location = Location::Winter, .timeOfDay = TimeOfDay::Night});
  Globals::showWeatherEffects = true;
  // So many picks that seeing some snow does not hang on luck, while a single rainy pick would
  // fail the test.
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
  // Replaces the list with one material of the test's own, and does so before the pick, because it
  // is the pick that tints the cars.
  w.affectedMaterialsCars = {car};
  w.SetRandomWeather();
  EXPECT_FLOAT_EQ(car->color().r, 0.55f);
  bool fromEvening = false;
  // A preset is recognised by its name, as the active weather is compared with the evening list
  // entry by entry.
  for (const Weather& p : w.eveningWeatherList) fromEvening |= p.weatherName == w.GetActiveWeather().weatherName;
  EXPECT_TRUE(fromEvening);
}

// Rides started one after another as the game does: each ride's effects follow its own
// weather, never the one before.
TEST_F(Weathers, EachRideShowsTheParticlesOfItsOwnWeather) {
  Globals::showWeatherEffects = true;
  bool sawWetAfterDry = false, sawDryAfterWet = false, wasWet = false;
  // Goes through the seeds until both changes have been seen, and gives up after 60 rides.
  for (uint64_t seed = 1; seed <= 60 && !(sawWetAfterDry && sawDryAfterWet); ++seed) {
    Start({.timeOfDay = TimeOfDay::Night}, seed);
    const EffectManager& fx = EffectManager::Instance();
    const bool wet = GameStateManager::isRaining;
    // Adds the seed to a failure message, so the failing ride can be started again.
    SCOPED_TRACE(seed);
    // A dry ride must have null pointers here, not emitters left over from a wet one; that is also
    // why they are used only inside the wet branch.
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
  // Declared outside the loop because the rainy seed found is used again below: the same seed
  // keeps the weather the same, so only the quality differs.
  uint64_t seed = 1;
  for (; seed <= 60; ++seed) {
    Start({.timeOfDay = TimeOfDay::Night}, seed);
    if (GameStateManager::isRaining) break;
  }
  ASSERT_TRUE(GameStateManager::isRaining);
  // Kept as a number, not as a pointer to the emitter, since further rides are started before it
  // is compared.
  const float full = EffectManager::Instance().rainParticles->emissionRate;
  for (const GraphicsQuality q : {GraphicsQuality::Medium, GraphicsQuality::Low}) {
    Globals::graphicsQuality = q;
    // Has to follow the change of quality and come before the next ride starts.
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
  // A copy taken before the light is dimmed, as the later checks need the original colour.
  const engine::Color preset = WeatherManager::Instance().GetActiveWeather().ambientColor;
  auto ambient = [] { return engine::RenderSettings::Current().ambientLight; };
  EXPECT_EQ(ambient(), preset);
  SetBikeSpeedKmh(150);
  TerrainManager& terrain = TerrainManager::Instance();
  // Set by hand in place of a real tunnel; two seconds are then enough for the light to fade to a
  // fifth, so 0.5 becomes 0.1.
  terrain.isMotorInTunnelShadow = true;
  runner->StepSeconds(2);
  EXPECT_NEAR(ambient().r, preset.r * 0.2f, 1e-3);
  terrain.isMotorInTunnelShadow = false;
  runner->StepSeconds(2);
  // Compared exactly: the way back must end on the preset itself, or small errors would add up
  // from tunnel to tunnel.
  EXPECT_EQ(ambient(), preset);
}

TEST_F(Weathers, RainSplashesFollowSpeedAndStopInTunnels) {
  Globals::showWeatherEffects = true;
  Start();
  // Set after the ride has started, so the test does not depend on the weather that was drawn.
  GameStateManager::isRaining = true;
  EffectManager& fx = EffectManager::Instance();
  auto& drops = engine->CreateObject("drops").AddComponent<engine::ParticleEmitter>();
  auto& splash = engine->CreateObject("splash").AddComponent<engine::ParticleEmitter>();
  // The test's own emitters take the place of the ride's, which may be null on a dry ride.
  fx.rainParticles = &drops;
  fx.rainSplashParticles = &splash;
  bike->SetEnabled(false);
  struct Case {
    float kmh, emission, lifetime;
  };
  // The rates fit 1500 less 10 for each km/h: 1100 at 40 and nothing at 150. Splashes last 0.3 s
  // at a standstill and 0.1 s at the two other speeds.
  for (Case c : {Case{150, 0, 0.1f}, Case{0, 1500, 0.3f}, Case{40, 1100, 0.1f}}) {
    SetBikeSpeedKmh(c.kmh);
    // FixedUpdate is called directly, outside an engine frame, so the time step has to be set
    // here.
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
  // The drops must come back to the full 5000 after the tunnel, which fails if the zero written
  // inside it were taken as the new normal rate.
  fx.FixedUpdate();
  EXPECT_FLOAT_EQ(drops.emissionRate, 5000);
}

// A ride whose weather the command line forces, put back for the tests after it.
struct ForcedWeather {
  explicit ForcedWeather(WeatherManager::Forced f) { WeatherManager::forced = f; }
  // Runs even when a failed assertion leaves the test early. It sets None, not the earlier value,
  // so two of these should not be nested.
  ~ForcedWeather() { WeatherManager::forced = WeatherManager::Forced::None; }
};

TEST_F(Weathers, ForcedWetRainsOrSnowsWhateverTheSetting) {
  Globals::showWeatherEffects = false;
  // Has to exist before Start, where the weather is chosen, and stays in force for both rides.
  ForcedWeather wet(WeatherManager::Forced::Wet);
  Start({.timeOfDay = TimeOfDay::Evening});
  EXPECT_TRUE(GameStateManager::isRaining);
  EXPECT_TRUE(WeatherManager::Instance().GetActiveWeather().hasWeatherEffects);
  Start({.location = Location::Winter, .timeOfDay = TimeOfDay::Night});
  EXPECT_TRUE(GameStateManager::isSnowing);
  EXPECT_FALSE(GameStateManager::isRaining);
}

// The stretch of road that looks wet: from just behind the eye to far ahead, never in the
// tunnel (its road is dry), wet again past its exit.
TEST(WetRoad, SpanStopsAtTheTunnel) {
  // t0 and t1 are the tunnel's two ends; t0 greater than t1 stands for no tunnel.
  struct Case {
    float eye, t0, t1;
    bool shown;
    float z0, z1;
  };
  // With 4 behind and 160 ahead, an eye at 100 gives 96 to 260. At 400 the span would be 396 to
  // 560, but it begins inside the tunnel and is moved up to the exit at 470. At 300 it is 296 to
  // 460, wholly inside, so nothing is shown.
  const Case cases[] = {
      {100, 1, 0, true, 96, 260},       // no tunnel
      {100, 400, 670, true, 96, 260},   // one far ahead
      {100, 200, 470, true, 96, 200},   // wet up to its entrance
      {300, 200, 470, false, 0, 0},     // deep inside, its exit out of sight
      {400, 200, 470, true, 470, 560},  // its exit in sight
      {480, 200, 470, true, 476, 640},  // left behind
  };
  for (const Case& c : cases) {
    float z0 = 0, z1 = 0;
    SCOPED_TRACE(c.eye);
    ASSERT_EQ(EffectManager::WetSpan(c.eye, 4, 160, c.t0, c.t1, z0, z1), c.shown);
    // When nothing is shown the two ends carry no meaning, and the zeros in the table are not
    // compared.
    if (!c.shown) continue;
    EXPECT_FLOAT_EQ(z0, c.z0);
    EXPECT_FLOAT_EQ(z1, c.z1);
  }
}

TEST_F(Weathers, TheRoadLooksWetOnlyWhileItRains) {
  for (const bool wet : {true, false}) {
    // Made inside the loop, so it is undone at the end of one pass before the next one forces the
    // opposite weather.
    ForcedWeather forced(wet ? WeatherManager::Forced::Wet : WeatherManager::Forced::Dry);
    Start({.timeOfDay = TimeOfDay::Night});
    runner->StepFrames(3);
    const EffectManager& fx = EffectManager::Instance();
    ASSERT_NE(fx.wetRoad, nullptr);
    SCOPED_TRACE(wet);
    EXPECT_EQ(fx.wetRoad->activeSelf(), wet);
    if (!wet) continue;
    // It goes along with the rider.
    const float eyeZ = engine::Camera::main()->transform().position().z;
    const engine::Transform& sheet = fx.wetRoad->transform();
    EXPECT_NEAR(sheet.position().z, eyeZ - fx.wetRoadBehind, 2);
    // The sheet starts behind the eye and its z scale is its whole length, so it reaches as far as
    // wetRoadAhead in front.
    EXPECT_NEAR(sheet.localScale.z, fx.wetRoadBehind + fx.wetRoadAhead, 1e-3);
    TerrainManager& terrain = TerrainManager::Instance();
    terrain.isTunnelActive = true;  // the rider deep in a tunnel
    terrain.tunnelPosZ = eyeZ;
    // With the tunnel centred on the eye, the road is covered for 400 to either side.
    terrain.tunnelHalfLength = 400;
    runner->StepFrames(1);
    EXPECT_FALSE(fx.wetRoad->activeSelf());
    terrain.isTunnelActive = false;
    runner->StepFrames(1);
    EXPECT_TRUE(fx.wetRoad->activeSelf());
  }
}

TEST(SpeedLines, StrengthGrowsPast150) {
  // Each km/h past 150 adds a hundredth: 175 gives 25 / 100 = 0.25. From 250 on the strength stays
  // at 1.
  const std::pair<float, float> cases[] = {{0, 0}, {150, 0}, {175, 0.25f}, {200, 0.5f}, {250, 1}, {400, 1}};
  for (auto [kmh, strength] : cases) EXPECT_FLOAT_EQ(EffectManager::SpeedLineStrength(kmh), strength) << kmh;
}

// On the camera past 150 km/h while riding; never at Low quality.
TEST_F(Weathers, SpeedLinesShowPast150OnTheCamera) {
  for (const GraphicsQuality q : {GraphicsQuality::High, GraphicsQuality::Low}) {
    Globals::graphicsQuality = q;
    Start();
    // Set by hand, because the lines belong to a running ride and not to speed alone.
    GameStateManager::gameState = GameState::Running;
    const EffectManager& fx = EffectManager::Instance();
    ASSERT_NE(fx.speedLines, nullptr);
    SCOPED_TRACE(static_cast<int>(q));
    SetBikeSpeedKmh(140);
    runner->StepFrames(20);
    EXPECT_FALSE(fx.speedLines->activeSelf());
    SetBikeSpeedKmh(230);
    runner->StepFrames(20);
    // At Low quality the object exists as well, as asserted above, but it stays inactive.
    EXPECT_EQ(fx.speedLines->activeSelf(), q != GraphicsQuality::Low);
    if (q == GraphicsQuality::Low) continue;
    EXPECT_EQ(fx.speedLines->transform().parent(), &engine::Camera::main()->transform());
    bike->isCrashed = true;  // they fade out with the ride
    runner->StepFrames(60);
    EXPECT_FALSE(fx.speedLines->activeSelf());
  }
}

}  // namespace
}  // namespace ls::test
