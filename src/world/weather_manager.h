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
  // Set by the command line for a look at one kind of weather: Wet picks a preset that
  // allows rain and makes it rain (snow in Winter), Dry never does.
  enum class Forced : int32_t { None, Dry, Wet };
  static inline Forced forced = Forced::None;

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
  // Wet road while it rains: a dark sheet tinted like the sky, spanning local z 0..1, laid
  // on the road from just behind the rider to `wetRoadAhead` metres ahead (the tunnel's road
  // stays dry); on it, streaks of light that run from each lit lamp towards the rider: the
  // street lamps (spots on the road parts) and the vehicles' lit lamps.
  engine::GameObject* wetRoad = nullptr;
  float wetRoadBehind = 30, wetRoadAhead = 160;  // the mirror sees the road behind
  std::vector<engine::Transform*> glintSpots;
  engine::ParticleEmitter* lampGlints = nullptr;  // street lamps and oncoming headlamps
  engine::ParticleEmitter* tailGlints = nullptr;  // tail and brake lamps ahead
  static constexpr float kGlintReach = 130;
  // Speed lines at the edges of the view past kSpeedLinesFromKmh, on the main camera.
  engine::GameObject* speedLines = nullptr;
  static constexpr float kSpeedLinesFromKmh = 150;

  // The stretch of road [z0, z1] that looks wet from `eyeZ`, outside the tunnel [t0, t1]
  // (no tunnel: t0 > t1); false when none of it is left.
  static bool WetSpan(float eyeZ, float behind, float ahead, float t0, float t1, float& z0, float& z1);
  // 0 up to kSpeedLinesFromKmh, rising to 1 a hundred km/h later.
  static float SpeedLineStrength(float kmh);

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  engine::Routine PlayThunderLater();
  void LayWetRoad();
  void PlaceGlints(glm::vec3 eye, float t0, float t1);
  void DrawSpeedLines(float dt);
  engine::Transform* camTrans_ = nullptr;
  bool isWetRoadShown_ = false;
  engine::Transform* speedLinesTrans_ = nullptr;
  float speedLinesLevel_ = 0;
  engine::MaterialRef speedLinesMaterial_;
  float speedLinesScroll_ = 0;
};

}  // namespace ls
