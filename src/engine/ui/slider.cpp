/*
 * Maps a pointer position along a bar to a value from 0 to 1, and each frame places the thumb from
 * that value.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/sprite.h"

namespace ls::ui {

void ProgressBar::SetValue(float value) {
  value = std::clamp(value, 0.f, 1.f);
  // Set before the equality check, so a foreground assigned later still gets its fill from an
  // unchanged value.
  if (foreground) foreground->fillAmount = value;
  if (value == value_) return;
  value_ = value;
  onValueChanged.Raise(value_);
}

void Slider::SetFromPointer(const PointerEvent& e) {
  Widget* bar = gameObject().GetComponent<Widget>();
  if (!bar || !bar->isLaidOut()) return;
  const Rect r = bar->localRect();
  const glm::vec2 local = bar->ScreenToLocal(e.screenPosition);
  float v = (local.x - r.min.x) / std::max(r.size().x, 1e-3f);
  // Five steps make four intervals: 0.6 becomes 2.4, rounds to 2 and gives 0.5.
  if (numberOfSteps > 1) v = std::round(std::clamp(v, 0.f, 1.f) * (numberOfSteps - 1)) / (numberOfSteps - 1);
  SetValue(v);
}

void Slider::LateUpdate() {
  if (!thumb) return;
  Widget* bar = gameObject().GetComponent<Widget>();
  if (!bar) return;
  const Rect r = bar->localRect();
  thumb->transform().localPosition.x = r.min.x + r.size().x * value() - (thumb->anchor.x - 0.5f) * r.size().x;
}

}  // namespace ls::ui
