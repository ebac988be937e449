#pragma once
// Weather and time of day: at the start of a ride one preset of the ride's time of day is
// picked at random and applied (sky, fog, ambient, sun turn, lens flare, material tints,
// rain or snow). EffectManager then runs the ride's particles and thunder.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/records.h"
#include "engine/core/event.h"
#include "engine/core/single_component.h"
#include "engine/render/color.h"
#include "engine/render/material.h"

namespace ls {

namespace engine {
class Camera;
class Light;
class ParticleEmitter;
}  // namespace engine
class MotorMover;

struct Weather {
  std::string weatherName;
  engine::Color fogColor = engine::Color::White();
  engine::Color ambientColor{1, 0.92f, 0.016f, 1};  // yellow
  engine::Color diffuseColor = engine::Color::Grey(0.5f);
  engine::Color bottomColor{0, 0, 0, 1};
  bool hasLensFlare = true;
  glm::vec3 lensFlarePosition{0};
  SunOrientation sunOrientation = SunOrientation::Middle;
  bool hasWeatherEffects = false;
};

// Authored references other components reach through one place.
class SceneObjectHolder : public engine::SingleComponent<SceneObjectHolder> {
 public:
  engine::Camera* skyCamera = nullptr;
  engine::GameObject* skyObject = nullptr;
  engine::Light* directionalLight = nullptr;
  engine::GameObject* lensFlare = nullptr;
  engine::GameObject* menuSparkle = nullptr;
};

class WeatherManager : public engine::SingleComponent<WeatherManager> {
 public:
  std::vector<Weather> weatherList, eveningWeatherList, nightWeatherList;
  std::vector<engine::MaterialRef> affectedMaterialsCars, affectedMaterialsEchoLogin, affectedMaterialsCommon,
      affectedMaterialsForHighway, affectedMaterialsForDesert, affectedMaterialsForCity, affectedMaterialsForWinter;
  Weather activeWeather;
  engine::GameObject* lensFlare = nullptr;

  void OnEnable() override;
  void OnDisable() override;
  void SetRandomWeather();
  const Weather& GetActiveWeather() const { return activeWeather; }
};

class EffectManager : public engine::SingleComponent<EffectManager> {
 public:
  std::string rainTemplate, cameraRainLensTemplate, snowTemplate, lightCastTemplate;
  engine::ParticleEmitter* cameraRainLensParticles = nullptr;
  engine::ParticleEmitter* rainSplashParticles = nullptr;
  engine::ParticleEmitter* rainParticles = nullptr;
  engine::Transform* rainTrans = nullptr;
  engine::Transform* snowTrans = nullptr;
  engine::ParticleEmitter* snowParticles = nullptr;
  engine::Transform* lightCastTrans = nullptr;
  glm::vec3 rainShiftVec{0, 6, 40};
  glm::vec3 snowShiftVec{0, 8, 50};
  engine::GameObject* scrapeEffect = nullptr;
  engine::Transform* scrapeEffectTrans = nullptr;
  engine::ParticleEmitter* scrapeEffectParticles = nullptr;
  engine::Transform* scrapeParentTrans = nullptr;
  bool isParentOnRight = true;
  engine::GameObject* speedEffect = nullptr;
  engine::Transform* speedEffectTrans = nullptr;
  engine::ParticleEmitter* speedEffectParticles = nullptr;
  MotorMover* motorMover = nullptr;
  engine::Transform* motorTrans = nullptr;
  glm::vec3 forwardVec{0, 0, 1};
  glm::vec3 upVec{0, 1, 0};
  bool isNight = false;
  bool isMotorInTunnel = false;
  float thunderTimer = 0;
  float thunderInterval = 10;
  // Lightning: the ride HUD flashes the screen and the ambient light.
  engine::Event<> thunderStruck;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  engine::Routine PlayThunderLater();
};

}  // namespace ls
