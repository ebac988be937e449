#include "menus/tutorial_spotlight.h"

#include <algorithm>

#include "engine/ui/sprite_atlas.h"

namespace ls {

ui::Rect TutorialSpotlightMask::HoleRect() const {
  if (!spotlight) return {};
  // Through the screen, so the hole follows the spotlight however it is anchored or scaled.
  const ui::Rect onScreen = spotlight->screenBounds();
  const glm::vec2 a = ScreenToLocal(onScreen.min), b = ScreenToLocal(onScreen.max);
  return {glm::min(a, b), glm::max(a, b)};
}

bool TutorialSpotlightMask::IsInHole(glm::vec2 screenPosition) const {
  return spotlight && HoleRect().Contains(ScreenToLocal(screenPosition));
}

void TutorialSpotlightMask::OnPointerClick(const ui::PointerEvent& e) {
  if (onHoleClicked && IsInHole(e.screenPosition)) onHoleClicked();
}

void TutorialSpotlightMask::Draw(const ui::DrawContext& ctx) {
  if (!spotlight) return;
  const ui::Rect r = localRect();
  const ui::Rect hole = HoleRect();
  engine::Color dark = color;
  dark.a *= spotlight->alpha;
  if (dark.a <= 0.001f) return;
  // Four plain bands around the hole, each cut to the screen; the hole's own rim is a picture.
  const glm::vec2 lo = glm::clamp(hole.min, r.min, r.max), hi = glm::clamp(hole.max, r.min, r.max);
  auto band = [&](glm::vec2 a, glm::vec2 b) {
    if (b.x - a.x > 0.01f && b.y - a.y > 0.01f) ctx.Quad(a, b, {0, 0}, {1, 1}, dark, engine::TextureId{});
  };
  band(r.min, {r.max.x, lo.y});                 // below
  band({r.min.x, hi.y}, r.max);                 // above
  band({r.min.x, lo.y}, {lo.x, hi.y});          // left
  band({hi.x, lo.y}, {r.max.x, hi.y});          // right
  if (hi.x - lo.x <= 0.01f || hi.y - lo.y <= 0.01f) return;
  const ui::SpriteInfo* rim = ctx.atlas.Find(holeSprite);
  if (!rim) return;  // no picture: the hole stays clear
  ctx.Quad(hole.min, hole.max, rim->uvMin, rim->uvMax, dark, ctx.atlas.texture());
  if (ringColor.a > 0)
    if (const ui::SpriteInfo* ring = ctx.atlas.Find(ringSprite)) {
      engine::Color c = ringColor;
      c.a *= std::min(1.f, spotlight->alpha / 0.9f);
      ctx.Quad(hole.min, hole.max, ring->uvMin, ring->uvMax, c, ctx.atlas.texture());
    }
}

}  // namespace ls
