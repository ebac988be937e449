/*
 * Fades a screen-filling quad by elapsed time, then destroys its own object.
 */
#include "core/gui_drawer.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/sprite_atlas.h"

namespace ls {

void GUIDrawer::Update() {
  elapsed += engine::Time::deltaTime();
  // With duration 3, alpha is 0.5 at 1.5 s and stays 0 from 3 s on.
  color = engine::Color(1, 1, 1, std::clamp(1 - elapsed / duration, 0.f, 1.f));
  if (elapsed >= duration + 1) engine().Destroy(gameObject());
}

void GUIDrawer::Draw(const ui::DrawContext& ctx) {
  const ui::Rect r = localRect();
  if (texture) {
    ctx.Quad(r.min, r.max, {0, 0}, {1, 1}, color, texture);
    return;
  }
  if (const ui::SpriteInfo* white = ctx.atlas.Find("white")) {
    // Both corners sample the sprite's centre, so no neighbouring atlas pixels show.
    const glm::vec2 mid = (white->uvMin + white->uvMax) * 0.5f;
    ctx.Quad(r.min, r.max, mid, mid, color, ctx.atlas.texture());
  }
}

}  // namespace ls
