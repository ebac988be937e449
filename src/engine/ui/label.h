#pragma once
// Text on screen. The text is either set directly or taken by key in the language in force
// (and fetched again when the language changes). Shaping happens only when the text, its
// style, the language or the screen scale changed.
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

  // Size of the text as printed (root units).
  glm::vec2 printedSize();
  float printedWidth() { return printedSize().x; }
  int lineCount();
  // How many times the text was shaped (tests check that steady frames do not shape).
  uint32_t shapeCount() const { return shapeCount_; }

  void Prepare(float scale) override;
  void Draw(const DrawContext& ctx) override;

 private:
  void EnsureShaped(float scale);
  void Refetch();
  std::string text_;
  std::string key_;
  std::string language_;
  float fontSize_ = 24;
  float wrapWidth_ = 0;
  float lineSpacing_ = 1.2f;
  float shapedScale_ = 0;
  uint32_t localizationRevision_ = 0;
  uint32_t shapeCount_ = 0;
  bool dirty_ = true;
  ShapedText shaped_;
};

}  // namespace ls::ui
