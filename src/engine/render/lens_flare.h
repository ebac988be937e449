#pragma once
// The sun's lens flare: a glow where the object projects on the main camera's screen and
// a few ghosts along the line through the screen centre, drawn on the canvas. The weather
// shows or hides the object; the bike keeps it far ahead. Fades in and out as it enters or
// leaves the screen.
#include "engine/core/component.h"
#include "engine/render/color.h"
#include "engine/render/texture.h"

namespace ls::engine {

class LensFlare : public Component {
 public:
  Color color{1.f, 0.9f, 0.75f, 1.f};
  float brightness = 1.f;
  float glowSize = 0.35f;     // of the screen height
  float fadePerSecond = 4.f;  // real time, so a paused game keeps its flare

  void Awake() override;
  void LateUpdate() override;
  float visibility() const { return visibility_; }

 private:
  TextureId glow_;
  float visibility_ = 0;
};

}  // namespace ls::engine
