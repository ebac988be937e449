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

void Tint(const std::vector<engine::MaterialRef>& group, engine::Color c) {
  for (const auto& m : group)
    if (m) m->SetColor("_Color", c);
}
}  // namespace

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
  const Weather& p = list[static_cast<size_t>(engine().random().Range(0, static_cast<int>(list.size())))];
  SceneObjectHolder& holder = SceneObjectHolder::Instance();
  if (holder.skyCamera) holder.skyCamera->backgroundColor = p.bottomColor;
  if (auto sky = engine().resources().Load<engine::Material>("_Skybox/SkyboxMat_" + p.weatherName)) {
    if (holder.skyObject)
      if (auto* r = holder.skyObject->GetComponent<engine::MeshRenderer>()) r->SetMaterial(sky);
    engine::RenderSettings::Current().skybox = sky;
  }
  engine::RenderSettings& rs = engine::RenderSettings::Current();
  rs.fogColor = p.fogColor;
  rs.ambientLight = p.ambientColor;
  if (holder.directionalLight && p.sunOrientation != SunOrientation::Middle) {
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
  if (Globals::showWeatherEffects && p.hasWeatherEffects && engine().random().Range(0, 4) == 0) {
    if (GameStateManager::location == Location::Winter)
      GameStateManager::isSnowing = true;
    else
      GameStateManager::isRaining = true;
  }
  activeWeather = p;
}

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
      scrapeEffectTrans->SetParent(scrapeParentTrans, false);
      scrapeEffectTrans->localPosition = glm::vec3(0);
      scrapeEffectTrans->SetLocalEulerAngles({0, 160, 180});
      scrapeEffectTrans->localScale = glm::vec3(1);
    }
    if (scrapeEffectParticles) scrapeEffectParticles->Stop();
    isParentOnRight = true;
  }
  if (speedEffect) {
    if (Globals::graphicsQuality == GraphicsQuality::Low || GameStateManager::isRaining) {
      engine().Destroy(*speedEffect);
      speedEffect = nullptr;
    } else {
      speedEffectTrans = &speedEffect->transform();
      speedEffectParticles = speedEffect->GetComponentInChildren<engine::ParticleEmitter>(true);
    }
  }
  isNight = GameStateManager::timeOfDay != TimeOfDay::Noon;
  if (isNight && Globals::graphicsQuality == GraphicsQuality::Low && !lightCastTemplate.empty())
    if (auto* o = engine().Instantiate(lightCastTemplate)) lightCastTrans = &o->transform();
  const glm::vec3 bikePos = motorTrans ? motorTrans->position() : glm::vec3(0);
  if (GameStateManager::isRaining) {
    if (auto* rain = engine().Instantiate(rainTemplate, bikePos + rainShiftVec)) {
      rainTrans = &rain->transform();
      rainParticles = rain->GetComponent<engine::ParticleEmitter>();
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
  const float share = ParticleShare();
  for (engine::ParticleEmitter* p : {rainParticles, cameraRainLensParticles, snowParticles}) ScaleEmission(p, share);
  thunderInterval = static_cast<float>(engine().random().Range(4, 20));
}

void EffectManager::Update() {
  if (!lightCastTrans || !motorMover) return;
  const glm::vec3 p = motorMover->GetPosition();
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
    if (rainParticles) rainParticles->startSpeed = speed * -0.066f;
    if (isMotorInTunnel) {
      if (rainSplashParticles) {
        rainSplashParticles->emissionRate = 0;
        rainSplashParticles->startLifetime = 0.1f;
      }
      return;
    }
    if (rainSplashParticles) {
      rainSplashParticles->emissionRate = std::clamp(1500 - 10 * speed, 0.f, 1500.f) * ParticleShare();
      rainSplashParticles->startLifetime = std::clamp(0.5f - 0.01f * speed, 0.1f, 0.3f);
    }
    thunderTimer += dt;
    if (thunderTimer > thunderInterval) {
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
  if (!TerrainManager::Instance().isMotorInTunnel && GameStateManager::gameState == GameState::Running) PlayThunderSound();
}

}  // namespace ls
