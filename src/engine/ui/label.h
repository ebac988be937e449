#pragma once
// Text on screen. The text is either set directly or taken by key in the language in force
// (and fetched again when the language changes). Shaping happens only when the text, its
// style, the language, the box or the screen scale changed.
//
// Text too wide for the label's box (or, in several lines, too tall) prints smaller until it
// fits, down to minFitScale of the font size: the same button holds "Home" and "Startseite".
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/text_engine.h"
#include "engine/ui/widget.h"

namespace ls::ui {

enum class TextAlign : int32_t { Left, Center, Right };
enum class TextVAlign : int32_t { Top, Middle, Bottom };
enum class TextEffect : int32_t { None, Shadow, Outline };

class Label : public Widget {
 public:
  TextAlign align = TextAlign::Center;
  TextVAlign verticalAlign = TextVAlign::Middle;
  TextEffect effect = TextEffect::None;
  Color effectColor = Color::Black();
  glm::vec2 effectDistance{1.5f, 1.5f};
  // The widget's size follows the printed size (width too unless the label wraps).
  bool resizeToText = false;
  // Shrink to fit the box (labels that resize to their text never need to).
  bool shrinkToFit = true;
  float minFitScale = 0.5f;

  // Direct text; clears the key. Unchanged text costs nothing.
  void SetText(std::string_view text);
  // Text by key in the language in force.
  void SetKey(std::string_view key);
  // A keyed text follows a language change even before the next layout.
  const std::string& text() const;
  const std::string& key() const { return key_; }

  void SetFontSize(float size);
  float fontSize() const { return fontSize_; }
  // Wrap lines beyond this width (root units); 0: no wrapping.
  void SetWrapWidth(float width);
  float wrapWidth() const { return wrapWidth_; }
  void SetLineSpacing(float spacing);

  // Size of the text as printed (root units), after any shrinking to fit.
  glm::vec2 printedSize();
  // The share of the font size the text prints at (1 unless shrunk to fit).
  float fitScale() {
    printedSize();
    return fitScale_;
  }
  float printedWidth() { return printedSize().x; }
  // Where the glyphs land in the label's own rectangle, as drawn (local units).
  Rect printedRect();
  int lineCount();
  // How many times the text was shaped (tests check that steady frames do not shape).
  uint32_t shapeCount() const { return shapeCount_; }

  void Prepare(float scale) override;
  void Draw(const DrawContext& ctx) override;

 private:
  void EnsureShaped(float scale);
  glm::vec2 Box() const;
  // Offset of a line's glyphs from the text block's origin to the label's rectangle.
  glm::vec2 LineOrigin(const Rect& r, uint16_t line) const;
  // The glyphs' bounds when the label's rectangle is r.
  Rect InkRect(const Rect& r) const;
  void Refetch();
  std::string text_;
  std::string key_;
  std::string language_;
  float fontSize_ = 24;
  float wrapWidth_ = 0;
  float lineSpacing_ = 1.2f;
  float shapedScale_ = 0;
  float fitScale_ = 1;
  glm::vec2 shapedBox_{-1};
  uint32_t localizationRevision_ = 0;
  uint32_t shapeCount_ = 0;
  bool dirty_ = true;
  ShapedText shaped_;
};

}  // namespace ls::ui
