#include "engine/ui/label.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/localization.h"

namespace ls::ui {

void Label::SetText(std::string_view text) {
  key_.clear();
  if (text == text_) return;
  text_.assign(text);
  dirty_ = true;
}

const std::string& Label::text() const {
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

void Label::EnsureShaped(float scale) {
  if (localizationRevision_ != Localization::revision()) Refetch();
  TextEngine& te = TextEngine::For(engine());
  if (!dirty_ && shapedScale_ == scale && shaped_.atlasGeneration == te.atlasGeneration()) return;
  TextStyle style;
  style.fontSize = fontSize_;
  style.maxWidth = wrapWidth_;
  style.lineSpacing = lineSpacing_;
  style.language = language_;
  te.Shape(text_, style, scale, shaped_);
  if (shaped_.atlasGeneration == 0) te.Shape(text_, style, scale, shaped_);  // atlas restarted mid-way
  shapedScale_ = scale;
  dirty_ = false;
  ++shapeCount_;
  if (resizeToText) {
    if (wrapWidth_ <= 0) size.x = shaped_.width;
    size.y = shaped_.height;
  }
}

glm::vec2 Label::printedSize() {
  EnsureLaidOut();  // shaped at the screen's scale when the root's layout is due
  EnsureShaped(shapedScale_ > 0 ? shapedScale_ : 1.f);
  return {shaped_.width, shaped_.height};
}

int Label::lineCount() {
  printedSize();
  return static_cast<int>(shaped_.lineWidths.size());
}

void Label::Prepare(float scale) { EnsureShaped(scale); }

void Label::Draw(const DrawContext& ctx) {
  if (shaped_.quads.empty()) return;
  const Rect r = localRect();
  float top;
  switch (verticalAlign) {
    case TextVAlign::Top: top = r.max.y; break;
    case TextVAlign::Bottom: top = r.min.y + shaped_.height; break;
    default: top = r.center().y + shaped_.height * 0.5f; break;
  }
  const engine::TextureId tex = ctx.text.texture();
  auto emit = [&](glm::vec2 offset, Color c) {
    for (const GlyphQuad& q : shaped_.quads) {
      const float lw = q.line < shaped_.lineWidths.size() ? shaped_.lineWidths[q.line] : shaped_.width;
      float left;
      switch (align) {
        case TextAlign::Left: left = r.min.x; break;
        case TextAlign::Right: left = r.max.x - lw; break;
        default: left = r.center().x - lw * 0.5f; break;
      }
      const glm::vec2 o{left + offset.x, top + offset.y};
      ctx.Quad(q.min + o, q.max + o, q.uvMin, q.uvMax, c, tex);
    }
  };
  if (effect == TextEffect::Shadow) {
    emit({effectDistance.x, -effectDistance.y}, effectColor);
  } else if (effect == TextEffect::Outline) {
    const float d = effectDistance.x;
    const glm::vec2 offsets[8] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
    for (auto& o : offsets) emit(o, effectColor);
  }
  emit({0, 0}, color);
}

}  // namespace ls::ui
