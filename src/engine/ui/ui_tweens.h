#pragma once
// Tweens of a widget's alpha and colour; position, scale and rotation go through the
// engine's transform tweens (TweenManager::MoveLocal, ScaleTo, RotateLocalTo).
#include <functional>

#include "engine/core/engine.h"
#include "engine/ui/widget.h"

namespace ls::ui {

inline engine::TweenId TweenAlpha(Widget& widget, float to, float seconds, engine::TweenOptions options = {},
                                  std::function<void()> onComplete = {}) {
  Widget* w = &widget;
  return widget.engine().tweens().Value(
      widget.alpha, to, seconds, [w](float v) { w->alpha = v; }, std::move(onComplete), options, &widget.gameObject());
}

inline engine::TweenId TweenColor(Widget& widget, Color to, float seconds, engine::TweenOptions options = {},
                                  std::function<void()> onComplete = {}) {
  Widget* w = &widget;
  const Color from = widget.color;
  return widget.engine().tweens().Value(
      0.f, 1.f, seconds, [w, from, to](float t) { w->color = Color::Lerp(from, to, t); }, std::move(onComplete),
      options, &widget.gameObject());
}

}  // namespace ls::ui
