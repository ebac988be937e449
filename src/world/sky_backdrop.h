#pragma once
// The far backdrop of a ride: the horizon's silhouette, the clouds, the sun or the moon and
// the stars. It travels with the camera, as the sky does (it is too far away to show any
// parallax), and once the ride's weather is chosen it shows the layer made for that preset.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace ls {

class WeatherManager;

class SkyBackdrop : public engine::Component {
 public:
  struct Layer {
    std::string weatherName;
    engine::GameObject* object = nullptr;
  };
  // One per weather preset (clouds, sun or moon, stars); all hidden until the preset is known.
  std::vector<Layer> layers;

  void Start() override;
  void LateUpdate() override;

  // Shows the layer of `weatherName` and hides the others (none shows for an unknown name).
  void ShowLayer(const std::string& weatherName);

 private:
  WeatherManager* weather_ = nullptr;
  bool chosen_ = false;
};

}  // namespace ls
