/*
 * Keeps a text and its shaped glyphs in step, and draws the glyphs aligned in the label's
 * rectangle. Setters only mark the label dirty; EnsureShaped does the costly work later, fetching
 * keyed text if the localization revision moved and shrinking the font until the ink fits the box.
 * Draw uses the glyphs as they stand, so Prepare has to run before it.
 */
#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/localization.h"

namespace ls::ui {

void Label::SetText(std::string_view text) {
  // The key goes even when the text is unchanged, or the next language change would overwrite the
  // direct text.
  key_.clear();
  if (text == text_) return;
  text_.assign(text);
  dirty_ = true;
}

const std::string& Label::text() const {
  // Only a keyed text can be stale here, and the fetch changes nothing but cached state, hence the
  // cast in a const getter.
  if (!key_.empty() && localizationRevision_ != Localization::revision()) const_cast<Label*>(this)->Refetch();
  return text_;
}

void Label::SetKey(std::string_view key) {
  if (key == key_ && localizationRevision_ == Localization::revision()) return;
  key_.assign(key);
  Refetch();
}

void Label::Refetch() {
  localizationRevision_ = Localization::revision();
  if (language_ != Localization::language()) {
    language_ = Localization::language();
    dirty_ = true;  // another font chain
  }
  // Direct text stays as it is, but the language check above still had to run because shaping
  // depends on it.
  if (key_.empty()) return;
  const std::string_view t = Localization::Get(key_);
  if (t != text_) {
    text_.assign(t);
    dirty_ = true;
  }
}

void Label::SetFontSize(float size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  dirty_ = true;
}

void Label::SetWrapWidth(float width) {
  if (width == wrapWidth_) return;
  wrapWidth_ = width;
  dirty_ = true;
}

void Label::SetLineSpacing(float spacing) {
  if (spacing == lineSpacing_) return;
  lineSpacing_ = spacing;
  dirty_ = true;
}

glm::vec2 Label::Box() const { return fillParent && lastLayoutSize().x > 0 ? lastLayoutSize() : size; }

void Label::EnsureShaped(float scale) {
  if (localizationRevision_ != Localization::revision()) Refetch();
  TextEngine& te = TextEngine::For(engine());
  const bool fits = shrinkToFit && !resizeToText;
  const glm::vec2 box = Box();
  // The box counts only when shrinking applies; otherwise a resize needs no new shaping. A changed
  // atlas generation does, since the quads hold texture coordinates into the atlas.
  if (!dirty_ && shapedScale_ == scale && shaped_.atlasGeneration == te.atlasGeneration() &&
      (!fits || box == shapedBox_))
    return;
  TextStyle style;
  style.fontSize = fontSize_;
  style.maxWidth = wrapWidth_;
  style.lineSpacing = lineSpacing_;
  style.language = language_;
  auto shape = [&] {
    te.Shape(text_, style, scale, shaped_);
    if (shaped_.atlasGeneration == 0) te.Shape(text_, style, scale, shaped_);  // atlas restarted mid-way
    ++shapeCount_;
  };
  shape();
  // Each new shaping starts from the full font size, so a label that shrank can grow back when its
  // text gets shorter or its box larger.
  fitScale_ = 1;
  // Glyphs beyond the box (wider, or taller than a tight box: accents, Devanagari's marks,
  // several lines): smaller, in a few steps. The glyphs' distances from the alignment point
  // scale with the font; wrapped text rewraps at each size, so its height falls with about
  // the square of the scale.
  const Rect boxRect{-pivot * box, (glm::vec2(1.f) - pivot) * box};
  for (int step = 0; fits && step < 4 && !shaped_.quads.empty(); ++step) {
    const Rect ink = InkRect(boxRect);
    const float ax = align == TextAlign::Left ? boxRect.min.x : align == TextAlign::Right ? boxRect.max.x : boxRect.center().x;
    const float ay = verticalAlign == TextVAlign::Top      ? boxRect.max.y
                     : verticalAlign == TextVAlign::Bottom ? boxRect.min.y
                                                           : boxRect.center().y;
    // Share of an extent from the alignment point that still fits, 1 when it does.
    auto room = [](float limit, float extent) {
      // One unit of overhang is tolerated, so rounding does not shrink the text. A limit of zero,
      // as on the left of left-aligned text, has no room to scale into and is ignored.
      constexpr float kSlack = 1;
      return extent > limit + kSlack && limit > 0 ? limit / extent : 1.f;
    };
    // Each side is measured from the alignment point. Centred in a box 100 wide with ink reaching
    // 62.5 to the right, the limit is 50 and the share 50 / 62.5 = 0.8.
    const float fx = std::min(room(boxRect.max.x - ax, ink.max.x - ax), room(ax - boxRect.min.x, ax - ink.min.x));
    float fy = std::min(room(boxRect.max.y - ay, ink.max.y - ay), room(ay - boxRect.min.y, ay - ink.min.y));
    // Smaller wrapped text has both lower and fewer lines, so a height share of 0.64 needs a font
    // share of only 0.8.
    if (wrapWidth_ > 0 && shaped_.lineWidths.size() > 1) fy = std::sqrt(fy);
    const float f = std::min(fx, fy);
    if (f >= 1) break;
    // The 2% margin helps the loop settle in few steps: a share of 0.8 at full size gives 0.784.
    // minFitScale is the floor, so very long text may still overflow.
    const float next = std::max(minFitScale, fitScale_ * f * 0.98f);
    if (next >= fitScale_) break;  // at the floor
    fitScale_ = next;
    style.fontSize = fontSize_ * fitScale_;
    shape();
  }
  shapedBox_ = box;
  shapedScale_ = scale;
  dirty_ = false;
  if (resizeToText) {
    // Wrapped text keeps its width and grows in height only. Writing size here cannot cause
    // another shaping, because the box is not compared while resizeToText is set.
    if (wrapWidth_ <= 0) size.x = shaped_.width;
    size.y = shaped_.height;
  }
}

glm::vec2 Label::printedSize() {
  EnsureLaidOut();  // shaped at the screen's scale when the root's layout is due
  // Reuses the last scale, so asking for the size does not force a new shaping; before the first
  // one it falls back to 1.
  EnsureShaped(shapedScale_ > 0 ? shapedScale_ : 1.f);
  return {shaped_.width, shaped_.height};
}

int Label::lineCount() {
  printedSize();
  return static_cast<int>(shaped_.lineWidths.size());
}

void Label::Prepare(float scale) { EnsureShaped(scale); }

glm::vec2 Label::LineOrigin(const Rect& r, uint16_t line) const {
  float top;
  switch (verticalAlign) {
    case TextVAlign::Top: top = r.max.y; break;
    case TextVAlign::Bottom: top = r.min.y + shaped_.height; break;
    default: top = r.center().y + shaped_.height * 0.5f; break;
  }
  // Each line is aligned by its own width; a line with no recorded width uses that of the whole
  // block.
  const float lw = line < shaped_.lineWidths.size() ? shaped_.lineWidths[line] : shaped_.width;
  float left;
  switch (align) {
    case TextAlign::Left: left = r.min.x; break;
    case TextAlign::Right: left = r.max.x - lw; break;
    default: left = r.center().x - lw * 0.5f; break;
  }
  return {left, top};
}

Rect Label::InkRect(const Rect& r) const {
  if (shaped_.quads.empty()) return Rect{};
  Rect out{glm::vec2(1e9f), glm::vec2(-1e9f)};
  for (const GlyphQuad& q : shaped_.quads) {
    const glm::vec2 o = LineOrigin(r, q.line);
    out.min = glm::min(out.min, q.min + o);
    out.max = glm::max(out.max, q.max + o);
  }
  return out;
}

Rect Label::printedRect() {
  printedSize();
  return InkRect(localRect());
}

void Label::Draw(const DrawContext& ctx) {
  if (shaped_.quads.empty()) return;
  const Rect r = localRect();
  const engine::TextureId tex = ctx.text.texture();
  auto emit = [&](glm::vec2 offset, Color c) {
    for (const GlyphQuad& q : shaped_.quads) {
      const glm::vec2 o = LineOrigin(r, q.line) + offset;
      ctx.Quad(q.min + o, q.max + o, q.uvMin, q.uvMax, c, tex);
    }
  };
  if (effect == TextEffect::Shadow) {
    // Positive y is up, so a positive distance drops the shadow down and to the right.
    emit({effectDistance.x, -effectDistance.y}, effectColor);
  } else if (effect == TextEffect::Outline) {
    const float d = effectDistance.x;
    // The outline is eight shifted copies under the text, so it costs nine times the quads of
    // plain text.
    const glm::vec2 offsets[8] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
    for (auto& o : offsets) emit(o, effectColor);
  }
  emit({0, 0}, color);
}

}  // namespace ls::ui
