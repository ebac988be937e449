#include "world/sky_backdrop.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "world/weather_manager.h"

namespace ls {

void SkyBackdrop::Start() {
  weather_ = engine().FindObjectOfType<WeatherManager>();
  for (Layer& l : layers)
    if (l.object) l.object->SetActive(false);
}

void SkyBackdrop::ShowLayer(const std::string& weatherName) {
  for (Layer& l : layers)
    if (l.object) l.object->SetActive(l.weatherName == weatherName);
}

void SkyBackdrop::LateUpdate() {
  // The preset is chosen at the ride's first frame; until then the backdrop shows no layer.
  if (!chosen_ && weather_ && !weather_->activeWeather.weatherName.empty()) {
    ShowLayer(weather_->activeWeather.weatherName);
    chosen_ = true;
  }
  // Followed along the ground only: the silhouette keeps its foot below the horizon.
  if (const engine::Camera* cam = engine::Camera::main()) {
    const glm::vec3 eye = cam->transform().position();
    transform().localPosition = {eye.x, 0, eye.z};
  }
}

}  // namespace ls
