#include "menus/panel_shaker.h"

#include "engine/core/engine.h"
#include "menus/menu_item_types.h"

namespace ls {

void PanelShaker::Start() {
  if (hasOrigin_) return;
  originPosition = transform().position();
  hasOrigin_ = true;
}

void PanelShaker::Shake() {
  Start();
  shakeIntensity = 0.08f;
}

void PanelShaker::Update() {
  if (shakeIntensity < 0) return;
  shakeIntensity -= shakeDecay * engine::Time::deltaTime();
  const float k = shakeIntensity > 0 ? shakeIntensity : 0.f;
  // The intensity is in menu units; the toolkit's world is in root units.
  if (!hasRandom_) {
    random_ = engine().random().Stream("PanelShaker");
    hasRandom_ = true;
  }
  transform().SetPosition(originPosition + random_.InsideUnitSphere() * (k * kMenuUnit));
}

}  // namespace ls
