/*
 * Turns a widget's rectangle into quads: the whole picture, nine slices, or a part filled along a
 * line or round a circle. A sprite holds just a name until it is drawn; Resolve then looks it up
 * in the context's atlas and keeps the entry until SetSprite gives another name. The texture id is
 * read from the atlas at each draw. Pictures of a single colour take a path without a texture,
 * with their colour multiplied into the tint.
 */
#include "engine/ui/sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/sprite_atlas.h"

namespace ls::ui {

namespace {
constexpr float kTau = 6.28318531f;

// Point on the rectangle's edge in direction `angle` (radians clockwise from straight up).
glm::vec2 EdgePoint(const Rect& r, float angle) {
  // Walks from the centre along d until the nearer side is met. For a 200 x 100 rectangle at 45
  // degrees, tx is about 141 and ty about 71, so the point is (50, 50) from the centre, on the top
  // edge. 1e9 stands in for a side that d runs parallel to.
  const glm::vec2 c = r.center(), h = r.size() * 0.5f;
  const glm::vec2 d{std::sin(angle), std::cos(angle)};
  const float tx = std::fabs(d.x) > 1e-6f ? h.x / std::fabs(d.x) : 1e9f;
  const float ty = std::fabs(d.y) > 1e-6f ? h.y / std::fabs(d.y) : 1e9f;
  return c + d * std::min(tx, ty);
}
}  // namespace

void Sprite::SetSprite(std::string_view name) {
  // The same name keeps the lookup already made, so calling this every frame costs one comparison.
  if (name == spriteName_ && resolved_) return;
  spriteName_.assign(name);
  resolved_ = false;
}

const SpriteInfo* Sprite::Resolve(const DrawContext& ctx) {
  if (!resolved_) {
    info_ = spriteName_.empty() ? ctx.atlas.Find("white") : ctx.atlas.Find(spriteName_);
    if (!info_) info_ = ctx.atlas.Find("white");
    resolved_ = true;
  }
  return info_;
}

void Sprite::MakePixelPerfect() {
  // An unknown name leaves the size alone, whereas drawing falls back to white.
  if (const SpriteInfo* s = SpriteAtlas::For(engine()).Find(spriteName_)) size = glm::vec2(s->pixelSize);
}

void Sprite::Draw(const DrawContext& ctx) {
  const SpriteInfo* s = Resolve(ctx);
  const engine::TextureId tex = ctx.atlas.texture();
  const glm::vec2 uv0 = s ? s->uvMin : glm::vec2(0), uv1 = s ? s->uvMax : glm::vec2(1);
  const Rect r = localRect();
  // A plain picture (or a panel's plain centre) needs no texture: the colour says it all.
  const bool solidWhole = s && s->solid;
  const engine::TextureId wholeTex = solidWhole ? engine::TextureId{} : tex;
  const Color wholeColor = solidWhole ? color * s->solidColor : color;
  switch (type) {
    case SpriteType::Simple: ctx.Quad(r.min, r.max, uv0, uv1, wholeColor, wholeTex); break;
    case SpriteType::Sliced: {
      if (solidWhole) {
        ctx.Quad(r.min, r.max, uv0, uv1, wholeColor, wholeTex);
        break;
      }
      const glm::vec4 b = s ? s->border : glm::vec4(0);
      const glm::vec2 px = s ? glm::vec2(s->pixelSize) : glm::vec2(1);
      // The uv range runs between the centres of the outer texels, so 48 pixels span 47 steps. The
      // inner max avoids dividing by zero for a picture one pixel wide.
      const glm::vec2 uvPerPx = (uv1 - uv0) / glm::max(px - glm::vec2(1), glm::vec2(1));
      // Borders shrink together when the widget is smaller than them.
      const glm::vec2 sz = r.size();
      float k = borderScale;
      // Borders of 16 + 16 in a widget 20 wide give k = 0.625: each border becomes 10 wide and the
      // centre column is skipped as empty.
      if (b.x + b.z > 0) k = std::min(k, sz.x / (b.x + b.z));
      if (b.y + b.w > 0) k = std::min(k, sz.y / (b.y + b.w));
      const float xs[4] = {r.min.x, r.min.x + b.x * k, r.max.x - b.z * k, r.max.x};
      const float ys[4] = {r.min.y, r.min.y + b.y * k, r.max.y - b.w * k, r.max.y};
      const float us[4] = {uv0.x, uv0.x + b.x * uvPerPx.x, uv1.x - b.z * uvPerPx.x, uv1.x};
      const float vs[4] = {uv0.y, uv0.y + b.y * uvPerPx.y, uv1.y - b.w * uvPerPx.y, uv1.y};
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
          if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
          const bool solid = i == 1 && j == 1 && s && s->solidCentre;
          ctx.Quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]},
                   solid ? color * s->solidColor : color, solid ? engine::TextureId{} : tex);
        }
      break;
    }
    case SpriteType::FilledHorizontal: {
      const float f = std::clamp(fillAmount, 0.f, 1.f);
      if (f <= 0) break;
      // The uv range is cut by the same fraction as the quad, so the picture is uncovered and not
      // squeezed.
      if (!fillReversed)
        ctx.Quad(r.min, {r.min.x + r.size().x * f, r.max.y}, uv0, {uv0.x + (uv1.x - uv0.x) * f, uv1.y}, wholeColor,
                 wholeTex);
      else
        ctx.Quad({r.max.x - r.size().x * f, r.min.y}, r.max, {uv1.x - (uv1.x - uv0.x) * f, uv0.y}, uv1, wholeColor,
                 wholeTex);
      break;
    }
    case SpriteType::FilledRadial: {
      const float f = std::clamp(fillAmount, 0.f, 1.f);
      if (f <= 0) break;
      // Clockwise from twelve o'clock, one wedge per eighth of a turn.
      const float end = f * kTau;
      auto uvOf = [&](glm::vec2 p) { return uv0 + (p - r.min) / glm::max(r.size(), glm::vec2(1e-6f)) * (uv1 - uv0); };
      const glm::vec2 c = r.center();
      // At fillAmount 0.3 wedges 0 and 1 are whole, wedge 2 runs from 0.25 to 0.3 of a turn, and
      // wedge 3 would start at 0.375, so the loop ends.
      for (int k = 0; k < 8; ++k) {
        const float a0 = k * kTau / 8;
        if (a0 >= end) break;
        const float a1 = std::min(end, (k + 1) * kTau / 8);
        glm::vec2 p0 = EdgePoint(r, fillReversed ? -a0 : a0), p1 = EdgePoint(r, fillReversed ? -a1 : a1);
        // The corner between two edge points keeps the wedge filling the rectangle.
        const glm::vec2 mid = EdgePoint(r, fillReversed ? -(a0 + a1) / 2 : (a0 + a1) / 2);
        glm::vec2 corners[4] = {c, p0, mid, p1};
        // Negated angles mirror the wedge and turn its corner order round; the swap restores it.
        if (fillReversed) std::swap(corners[1], corners[3]);
        const glm::vec2 uvs[4] = {uvOf(corners[0]), uvOf(corners[1]), uvOf(corners[2]), uvOf(corners[3])};
        ctx.Quad(corners, uvs, wholeColor, wholeTex);
      }
      break;
    }
  }
}

void UiTexture::Draw(const DrawContext& ctx) {
  const Rect r = localRect();
  ctx.Quad(r.min, r.max, uvMin, uvMax, color, texture);
}

}  // namespace ls::ui
