/*
 * Picks a ride's weather preset and applies it to sky, fog, lights and materials, then runs the
 * effects that go with it. SetRandomWeather leaves its result in the rain and snow flags, the
 * render settings and activeWeather; EffectManager's Start reads the flags to decide which
 * emitters to create, so the weather has to be chosen first. After that, Update handles what
 * follows the view, namely the wet road, glints, speed lines and light cast, while FixedUpdate
 * ties the particles, scraping and thunder to the bike's speed and the tunnel state.
 */
#include "world/weather_manager.h"

#include <algorithm>
#include <cmath>

#include "bike/bike_links.h"
#include "bike/motor_mover.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_settings.h"
#include "traffic/traffic_manager.h"
#include "traffic/traffic_mover.h"
#include "world/terrain_manager.h"
#include "world/world_sounds.h"

namespace ls {
namespace {
// Rain and snow at Low quality: the same weather with fewer particles.
constexpr float kLowQualityParticleShare = 0.4f;

float ParticleShare() {
  return Globals::graphicsQuality == GraphicsQuality::Low ? kLowQualityParticleShare : 1.f;
}

void ScaleEmission(engine::ParticleEmitter* p, float share) {
  if (p) p->emissionRate *= share;
}

// Sets the colour on the materials themselves, so everything drawn with one of them changes
// together.
void Tint(const std::vector<engine::MaterialRef>& group, engine::Color c) {
  for (const auto& m : group)
    if (m) m->SetColor("_Color", c);
}
}  // namespace

// Lends the bike code access to the flare and fog colour through function hooks that OnDisable
// clears again. The hooks capture nothing and look the manager up on each call; once it is
// destroyed they return null or false, and the colour argument is left untouched.
void WeatherManager::OnEnable() {
  BikeLinks::lensFlare = []() -> engine::Transform* {
    if (WeatherManager::IsDestroyed()) return nullptr;
    engine::GameObject* flare = WeatherManager::Instance().lensFlare;
    return flare ? &flare->transform() : nullptr;
  };
  BikeLinks::getFogColor = [](engine::Color& out) {
    if (WeatherManager::IsDestroyed()) return false;
    out = WeatherManager::Instance().GetActiveWeather().fogColor;
    return true;
  };
}

void WeatherManager::OnDisable() {
  BikeLinks::lensFlare = nullptr;
  BikeLinks::getFogColor = nullptr;
}

void WeatherManager::SetRandomWeather() {
  const std::vector<Weather>& list = GameStateManager::timeOfDay == TimeOfDay::Night     ? nightWeatherList
                                     : GameStateManager::timeOfDay == TimeOfDay::Evening ? eveningWeatherList
                                                                                         : weatherList;
  if (list.empty()) {
    // A scene without presets rides in clear weather.
    GameStateManager::isRaining = GameStateManager::isSnowing = GameStateManager::isLensFlareActive = false;
    activeWeather = Weather{};
    return;
  }
  size_t pick = static_cast<size_t>(engine().random().Range(0, static_cast<int>(list.size())));
  // Steps on from the random pick, wrapping round, to the first preset with weather effects. If
  // none has them, size steps lead back to the original pick and the ride stays dry.
  if (forced == Forced::Wet)
    for (size_t i = 0; i < list.size() && !list[pick].hasWeatherEffects; ++i) pick = (pick + 1) % list.size();
  const Weather& p = list[pick];
  SceneObjectHolder& holder = SceneObjectHolder::Instance();
  if (holder.skyCamera) holder.skyCamera->backgroundColor = p.bottomColor;
  // If no material loads for the preset's name, the scene keeps the sky it has, while fog, ambient
  // light and tints still change.
  if (auto sky = engine().resources().Load<engine::Material>("_Skybox/SkyboxMat_" + p.weatherName)) {
    if (holder.skyObject)
      if (auto* r = holder.skyObject->GetComponent<engine::MeshRenderer>()) r->SetMaterial(sky);
    engine::RenderSettings::Current().skybox = sky;
  }
  engine::RenderSettings& rs = engine::RenderSettings::Current();
  rs.fogColor = p.fogColor;
  rs.ambientLight = p.ambientColor;
  if (holder.directionalLight && p.sunOrientation != SunOrientation::Middle) {
    // The turn is relative to the light's present direction, so every call adds its 10 degrees to
    // the last.
    const float turn = p.sunOrientation == SunOrientation::Right ? 10.f : -10.f;
    holder.directionalLight->transform().Rotate({0, turn, 0}, engine::Space::World);
  }
  for (const auto& m : affectedMaterialsEchoLogin)
    if (m) m->SetVector("_echoRGBA", {p.diffuseColor.r, p.diffuseColor.g, p.diffuseColor.b, 1});
  const float carGrey = GameStateManager::timeOfDay == TimeOfDay::Noon      ? 0.85f
                        : GameStateManager::timeOfDay == TimeOfDay::Evening ? 0.55f
                                                                            : 0.35f;
  Tint(affectedMaterialsCars, engine::Color::Grey(carGrey));
  Tint(affectedMaterialsCommon, p.diffuseColor);
  switch (GameStateManager::location) {
    case Location::Highway: Tint(affectedMaterialsForHighway, p.diffuseColor); break;
    case Location::Desert: Tint(affectedMaterialsForDesert, p.diffuseColor); break;
    case Location::City: Tint(affectedMaterialsForCity, p.diffuseColor); break;
    case Location::Winter: Tint(affectedMaterialsForWinter, p.diffuseColor); break;
  }
  GameStateManager::isLensFlareActive = true;
  if (!lensFlare) lensFlare = holder.lensFlare;
  // The city never shows the flare, whatever the preset says. The flag set above is taken back in
  // the other branch, so it ends up true only when both conditions hold, even if there is no flare
  // object to show.
  if (GameStateManager::location != Location::City && p.hasLensFlare) {
    if (lensFlare) {
      lensFlare->transform().localPosition = p.lensFlarePosition;
      lensFlare->SetActive(true);
    }
  } else {
    if (lensFlare) lensFlare->SetActive(false);
    GameStateManager::isLensFlareActive = false;
  }
  GameStateManager::isRaining = GameStateManager::isSnowing = false;
  // Forced wet still needs a preset with effects. Unforced, the player's setting and the preset
  // must both allow it before the random draw is made at all; any other forced value means dry.
  const bool wet = forced == Forced::Wet ? p.hasWeatherEffects
                                          : forced == Forced::None && Globals::showWeatherEffects &&
                                                p.hasWeatherEffects && engine().random().Range(0, 4) == 0;
  if (wet) {
    if (GameStateManager::location == Location::Winter)
      GameStateManager::isSnowing = true;
    else
      GameStateManager::isRaining = true;
  }
  // Stored last, as a copy. SkyBackdrop waits for a non-empty weather name here before it shows a
  // layer.
  activeWeather = p;
}

// Finds the bike, then creates or drops each effect according to weather, quality and time of day.
// A pointer left null here is how Update and FixedUpdate know to skip that effect.
void EffectManager::Start() {
  if (engine::GameObject* bike = engine().FindWithTag("Motor")) {
    motorMover = bike->GetComponentInChildren<MotorMover>(true);
    motorTrans = &bike->transform();
    scrapeParentTrans = bike->transform().FindDeep("ScrapePos");
  }
  if (scrapeEffect) {
    scrapeEffectTrans = &scrapeEffect->transform();
    scrapeEffectParticles = scrapeEffect->GetComponentInChildren<engine::ParticleEmitter>(true);
    if (scrapeParentTrans) {
      // Once parented to the bike's scrape point, the sparks move with it; FixedUpdate then only
      // has to mirror that point to change sides. The yaw of 160 belongs to the right side, which
      // is why isParentOnRight starts true.
      scrapeEffectTrans->SetParent(scrapeParentTrans, false);
      scrapeEffectTrans->localPosition = glm::vec3(0);
      scrapeEffectTrans->SetLocalEulerAngles({0, 160, 180});
      scrapeEffectTrans->localScale = glm::vec3(1);
    }
    if (scrapeEffectParticles) scrapeEffectParticles->Stop();
    isParentOnRight = true;
  }
  if (speedEffect) {
    // Removed before speedEffectTrans is set, so FixedUpdate never touches the destroyed object.
    if (Globals::graphicsQuality == GraphicsQuality::Low || GameStateManager::isRaining) {
      engine().Destroy(*speedEffect);
      speedEffect = nullptr;
    } else {
      speedEffectTrans = &speedEffect->transform();
      speedEffectParticles = speedEffect->GetComponentInChildren<engine::ParticleEmitter>(true);
    }
  }
  // True in the evening as well as at night: only noon counts as day.
  isNight = GameStateManager::timeOfDay != TimeOfDay::Noon;
  if (isNight && Globals::graphicsQuality == GraphicsQuality::Low && !lightCastTemplate.empty())
    if (auto* o = engine().Instantiate(lightCastTemplate)) lightCastTrans = &o->transform();
  const glm::vec3 bikePos = motorTrans ? motorTrans->position() : glm::vec3(0);
  if (GameStateManager::isRaining) {
    if (auto* rain = engine().Instantiate(rainTemplate, bikePos + rainShiftVec)) {
      rainTrans = &rain->transform();
      rainParticles = rain->GetComponent<engine::ParticleEmitter>();
      // The splash emitter is expected on the rain object's first child; without one the rain
      // falls with no splashes.
      if (engine::Transform* c = rainTrans->GetChild(0))
        rainSplashParticles = c->gameObject().GetComponent<engine::ParticleEmitter>();
    }
    if (auto* lens = engine().Instantiate(cameraRainLensTemplate, {3330, 3330, 0.22f}))
      if (engine::Transform* c = lens->transform().GetChild(0))
        cameraRainLensParticles = c->gameObject().GetComponent<engine::ParticleEmitter>();
    PlayRainSound(true);
  } else if (GameStateManager::isSnowing) {
    if (auto* snow = engine().Instantiate(snowTemplate, bikePos + snowShiftVec)) {
      snowTrans = &snow->transform();
      snowParticles = snow->GetComponent<engine::ParticleEmitter>();
    }
  }
  // At Low quality a rate of 1000 becomes 400. The splashes are not in this list, because
  // FixedUpdate works out their rate afresh with the same share.
  const float share = ParticleShare();
  for (engine::ParticleEmitter* p : {rainParticles, cameraRainLensParticles, snowParticles}) ScaleEmission(p, share);
  thunderInterval = static_cast<float>(engine().random().Range(4, 20));

  engine::Camera* cam = engine::Camera::main();
  camTrans_ = cam ? &cam->transform() : nullptr;
  const bool wet = GameStateManager::isRaining;
  if (wetRoad) {
    // The object and isWetRoadShown_ must start out agreeing, since LayWetRoad only switches the
    // object when its answer differs from the flag.
    wetRoad->SetActive(false);
    isWetRoadShown_ = false;
    // The far road mirrors the sky low on the horizon, the near road just goes dark.
    const engine::RenderSettings& rs = engine::RenderSettings::Current();
    engine::Color sky = rs.fogColor;
    // The sky's own horizon colour is preferred; the fog colour stands in when the skybox has
    // none.
    if (rs.skybox && rs.skybox->HasProperty("_HorizonColor")) sky = rs.skybox->GetColor("_HorizonColor");
    // After dark the road is dark already: a lighter sheet lets the lamps' glints through.
    const float opacity = GameStateManager::timeOfDay == TimeOfDay::Noon      ? 1.f
                          : GameStateManager::timeOfDay == TimeOfDay::Evening ? 0.85f
                                                                              : 0.6f;
    if (wet)
      if (auto* r = wetRoad->GetComponent<engine::MeshRenderer>(); r && r->material())
        r->material()->SetColor({sky.r, sky.g, sky.b, opacity});
  }
  if (speedLines) {
    // speedLinesTrans_ stays null at Low quality or without a camera, and Update tests it before
    // drawing the lines.
    if (Globals::graphicsQuality != GraphicsQuality::Low && camTrans_) {
      speedLinesTrans_ = &speedLines->transform();
      speedLinesTrans_->SetParent(camTrans_, false);
      speedLinesTrans_->localPosition = glm::vec3(0);
      speedLinesTrans_->localRotation = glm::quat(1, 0, 0, 0);
      if (auto* r = speedLines->GetComponent<engine::MeshRenderer>()) speedLinesMaterial_ = r->material();
    }
    speedLines->SetActive(false);
  }
}

// Finds the one wet stretch around the eye that lies outside the tunnel; t0 > t1 means there is no
// tunnel. With the eye at 100, 10 behind and 200 ahead, the span is 90 to 300. A tunnel from 250
// to 400 cuts it to 90 to 250, one from 50 to 120 leaves 120 to 300, and one from 80 to 400 gives
// 400 to 300, which fails the length test. For a tunnel wholly ahead, the road beyond its exit is
// left out until the eye gets near.
bool EffectManager::WetSpan(float eyeZ, float behind, float ahead, float t0, float t1, float& z0, float& z1) {
  z0 = eyeZ - behind;
  z1 = eyeZ + ahead;
  if (t0 <= t1 && t1 > z0 && t0 < z1) {
    if (t0 <= z0)
      z0 = t1;  // inside it (or its entrance just behind): wet again from its exit
    else
      z1 = t0;  // ahead: wet up to its entrance
  }
  return z1 - z0 > 0.5f;
}

float EffectManager::SpeedLineStrength(float kmh) {
  // Rises from 0 at the threshold to 1 at 100 km/h above it; 50 km/h above gives 0.5.
  return std::clamp((kmh - kSpeedLinesFromKmh) / 100.f, 0.f, 1.f);
}

void EffectManager::LayWetRoad() {
  const glm::vec3 eye = camTrans_ ? camTrans_->position() : motorMover ? motorMover->GetPosition() : glm::vec3(0);
  const float eyeZ = eye.z;
  // An empty interval, start after end, stands for no tunnel in both PlaceGlints and WetSpan.
  float t0 = 1, t1 = 0;
  if (!TerrainManager::IsDestroyed()) {
    const TerrainManager& terrain = TerrainManager::Instance();
    if (terrain.isTunnelActive) {
      t0 = terrain.tunnelPosZ - terrain.tunnelHalfLength;
      t1 = terrain.tunnelPosZ + terrain.tunnelHalfLength;
    }
  }
  // Done before the early return below, so the glints are renewed even when no wet sheet is shown.
  PlaceGlints(eye, t0, t1);
  float z0 = 0, z1 = 0;
  const bool show = WetSpan(eyeZ, wetRoadBehind, wetRoadAhead, t0, t1, z0, z1);
  if (show != isWetRoadShown_) {
    isWetRoadShown_ = show;
    wetRoad->SetActive(show);
  }
  if (!show) return;
  engine::Transform& t = wetRoad->transform();
  // The sheet starts at z0 and its z scale is the stretch's length, which relies on a mesh one
  // unit long that begins at its origin.
  t.localPosition = {0, 0, z0};
  t.localScale = {1, 1, z1 - z0};
}

// Fills the two glint emitters by hand: each is asked for room for its maximum, the streaks are
// written straight into that span, and Place is called again with the number really used. A
// missing emitter leaves an empty span, so its lamps are turned away by the first test in add.
void EffectManager::PlaceGlints(glm::vec3 eye, float t0, float t1) {
  std::span<engine::Particle> warm, red;
  if (lampGlints) warm = lampGlints->Place(lampGlints->maxParticles);
  if (tailGlints) red = tailGlints->Place(tailGlints->maxParticles);
  size_t warmCount = 0, redCount = 0;
  // A light mirrored in wet asphalt smears into a streak from under the light towards the
  // eye, reaching the point where a mirror would show it (the share h / (eye height + h) of
  // the way), so on screen it hangs straight down from the lamp; fainter further off.
  auto add = [&](std::span<engine::Particle> out, size_t& n, glm::vec3 at, float width) {
    // Skips a lamp when the span is full, when it is less than 3 units ahead of the eye, or when
    // it stands in the dry tunnel. The 3 units also keep dist at 3 or more, so the division below
    // never meets zero and the dist - 2 cap stays positive.
    if (n >= out.size() || at.z < eye.z + 3 || (t0 <= t1 && at.z > t0 && at.z < t1)) return;
    const glm::vec2 d(eye.x - at.x, eye.z - at.z);
    const float dist = glm::length(d);
    if (dist > kGlintReach) return;
    const glm::vec3 axis(d.x / dist, 0, d.y / dist);
    const float h = std::max(at.y, 0.2f);
    // A lamp 8 high seen from 2 high at distance 50 gives 50 * 8 / 10 = 40. The cap ends the
    // streak 2 units short of the eye, and the lower limits on both heights keep the ratio sound
    // near the ground.
    const float len = std::min(dist * h / (std::max(eye.y, 0.5f) + h), dist - 2.f);
    engine::Particle& p = out[n++];
    // The particle's position is the middle of the streak, so it sits half a length from the lamp
    // towards the eye, just above the road.
    p.position = glm::vec3(at.x, 0.03f, at.z) + axis * (len * 0.5f);
    p.velocity = axis * (len * 0.001f);  // the emitter stretches by speed: a length, barely a motion
    p.size = width;
    p.lifetime = 1;
    // At the full reach the age is 0.9, still short of the lifetime of 1.
    p.age = 0.9f * dist / kGlintReach;  // the emitter's colour runs from near to far
  };
  // Fixed lamps go in before the vehicles' headlights, so they keep their places when the warm
  // span fills up.
  for (engine::Transform* spot : glintSpots)
    if (spot->gameObject().activeInHierarchy()) add(warm, warmCount, spot->position(), 0.35f);
  if (!TrafficManager::IsDestroyed())
    for (const TrafficVehicle& v : TrafficManager::Instance().trafficVehicles) {
      const TrafficMover* m = v.trafficMover;
      if (!m || !m->isActive) continue;
      for (engine::GameObject* lamp : {m->backlightLeft, m->backlightRight, m->stopLeft, m->stopRight})
        if (lamp && lamp->activeInHierarchy()) add(red, redCount, lamp->transform().position(), 0.22f);
      for (engine::GameObject* lamp : {m->shortlightLeft, m->shortlightRight})
        if (lamp && lamp->activeInHierarchy()) add(warm, warmCount, lamp->transform().position(), 0.25f);
    }
  if (lampGlints) lampGlints->Place(static_cast<int>(warmCount));
  if (tailGlints) tailGlints->Place(static_cast<int>(redCount));
}

// Eases one level between 0 and 1 and derives the visibility, brightness and spread of the lines
// from it. Update calls it only when Start has attached the lines to the camera.
void EffectManager::DrawSpeedLines(float dt) {
  const bool riding = motorMover && GameStateManager::gameState == GameState::Running && !motorMover->isCrashed;
  const float kmh = motorMover ? motorMover->GetSpeedKmh() : 0.f;
  // Eased, so that a crash or the finish fades them instead of cutting them.
  speedLinesLevel_ += ((riding ? SpeedLineStrength(kmh) : 0.f) - speedLinesLevel_) * std::min(6 * dt, 1.f);
  const bool show = speedLinesLevel_ > 0.01f;
  if (show != speedLines->activeSelf()) speedLines->SetActive(show);
  if (!show) return;
  const float k = speedLinesLevel_;
  // The dashes rush past at a share of the road's speed; the texture repeats every unit.
  speedLinesScroll_ = std::fmod(speedLinesScroll_ + dt * kmh * 0.012f, 1.f);
  if (speedLinesMaterial_) {
    // Scaling the colour by the level is what fades the lines in and out, as alpha stays 1.
    speedLinesMaterial_->SetColor({0.42f * k, 0.44f * k, 0.47f * k, 1});
    speedLinesMaterial_->SetFloat("_EnvTimer", speedLinesScroll_);
  }
  // Faster: the lines reach further in from the edges.
  const float spread = 1.2f - 0.2f * k;
  speedLinesTrans_->localScale = {spread, spread, 1};
}

void EffectManager::Update() {
  const float dt = engine::Time::deltaTime();
  if (wetRoad && GameStateManager::isRaining) LayWetRoad();
  if (speedLinesTrans_) DrawSpeedLines(dt);
  // lightCastTrans exists only for evening or night rides at Low quality, so this return is the
  // usual way out.
  if (!lightCastTrans || !motorMover) return;
  const glm::vec3 p = motorMover->GetPosition();
  // Keeps the patch of light 6 units ahead of the bike and moves it sideways by a tenth of the
  // handlebar turn, so it swings into the bend.
  lightCastTrans->SetPosition({p.x + motorMover->handleRotateAmount * 0.1f, 0.3f, p.z + 6});
  lightCastTrans->SetEulerAngles({-90, motorMover->handleRotateAmount, 0});
}

void EffectManager::FixedUpdate() {
  if (!motorMover) return;
  const float dt = engine::Time::deltaTime();
  const float speed = motorMover->GetSpeedKmh();
  const glm::vec3 bike = motorMover->GetPosition();
  if (speedEffectTrans) {
    speedEffectTrans->SetPosition(bike + glm::vec3(0, 2, 50));
    if (speedEffectParticles)
      speedEffectParticles->emissionRate =
          GameStateManager::gameState != GameState::Running ? 0.f : std::trunc(speed * 0.2f);
  }
  if (scrapeEffectParticles) {
    const bool left = motorMover->isScrapingLeft, right = motorMover->isScrapingRight;
    if (left || right) {
      if (!scrapeEffectParticles->isPlaying()) scrapeEffectParticles->Play();
      // Left wins when both sides scrape. Taking the absolute value before setting the sign means
      // the result does not depend on which side the point was on, and isParentOnRight limits the
      // work to real changes of side.
      if (scrapeParentTrans && left && isParentOnRight) {
        scrapeParentTrans->localPosition.x = -std::abs(scrapeParentTrans->localPosition.x);
        scrapeEffectTrans->SetLocalEulerAngles({0, -160, 180});
        isParentOnRight = false;
      } else if (scrapeParentTrans && right && !left && !isParentOnRight) {
        scrapeParentTrans->localPosition.x = std::abs(scrapeParentTrans->localPosition.x);
        scrapeEffectTrans->SetLocalEulerAngles({0, 160, 180});
        isParentOnRight = true;
      }
    } else if (scrapeEffectParticles->isPlaying()) {
      scrapeEffectParticles->Stop();
    }
  }
  const bool inTunnel = TerrainManager::Instance().isMotorInTunnel;
  // Acts only on the step where the bike enters or leaves the tunnel. Leaving sets fixed rates
  // times the quality share, for example 5000 rain particles, or 2000 at Low quality, in place of
  // the rates the emitters started with.
  if (inTunnel != isMotorInTunnel) {
    isMotorInTunnel = inTunnel;
    const float share = inTunnel ? 0.f : ParticleShare();
    if (GameStateManager::isRaining) {
      PlayRainSound(!inTunnel);
      if (cameraRainLensParticles) cameraRainLensParticles->emissionRate = 10.f * share;
      if (rainParticles) rainParticles->emissionRate = 5000.f * share;
    } else if (GameStateManager::isSnowing && snowParticles) {
      snowParticles->emissionRate = 200.f * share;
    }
  }
  if (GameStateManager::isRaining) {
    if (rainTrans) rainTrans->SetPosition(bike + rainShiftVec);
    // The faster the ride, the more negative the start speed: -6.6 at 100 km/h.
    if (rainParticles) rainParticles->startSpeed = speed * -0.066f;
    if (isMotorInTunnel) {
      if (rainSplashParticles) {
        rainSplashParticles->emissionRate = 0;
        rainSplashParticles->startLifetime = 0.1f;
      }
      // Returning here also holds the thunder timer, so time spent in a tunnel does not count
      // towards the next strike.
      return;
    }
    if (rainSplashParticles) {
      // Splashes thin out with speed: at full quality 50 km/h gives 1000 and from 150 km/h there
      // are none. Their lifetime is 0.3 up to 20 km/h and falls to 0.1 at 40.
      rainSplashParticles->emissionRate = std::clamp(1500 - 10 * speed, 0.f, 1500.f) * ParticleShare();
      rainSplashParticles->startLifetime = std::clamp(0.5f - 0.01f * speed, 0.1f, 0.3f);
    }
    thunderTimer += dt;
    if (thunderTimer > thunderInterval) {
      // The strike is announced at once through thunderStruck, while the routine plays its sound a
      // little later, as thunder follows lightning.
      StartRoutine(PlayThunderLater());
      thunderTimer = 0;
      thunderInterval = static_cast<float>(engine().random().Range(10, 30));
      thunderStruck.Raise();
    }
  } else if (GameStateManager::isSnowing && snowTrans) {
    snowTrans->SetPosition(bike + snowShiftVec);
  }
}

engine::Routine EffectManager::PlayThunderLater() {
  co_await engine::WaitSeconds(engine().random().Range(0.8f, 2.2f));
  // Checked after the wait, because the bike may have entered a tunnel or the ride may have
  // stopped since the strike.
  if (!TerrainManager::Instance().isMotorInTunnel && GameStateManager::gameState == GameState::Running) PlayThunderSound();
}

}  // namespace ls
