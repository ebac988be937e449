#pragma once
// The loading screen between scenes: loads Globals::sceneToBeLoaded asynchronously with
// running dots and a progress bar, and the safe-riding hint on the run's first load.
#include "engine/core/component.h"

namespace ls {

namespace engine {
class AsyncLoad;
}
namespace ui {
class Label;
class ProgressBar;
}  // namespace ui

class SceneLoader : public engine::Component {
 public:
  static constexpr float kPointSeconds = 0.2f;

  ui::Label* lblLoading = nullptr;
  ui::Label* lblPoint = nullptr;
  ui::ProgressBar* sldProgress = nullptr;
  engine::GameObject* lblDrifeSafelyObj = nullptr;
  int pointCount = 0;
  float elapsedPointTime = 0;

  void Start() override;
  void Update() override;

 private:
  engine::Routine LoadTargetScene();
  engine::AsyncLoad* operation_ = nullptr;
  char dots_[4] = {};
};

}  // namespace ls
