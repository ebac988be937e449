#pragma once
// Text for the widget toolkit: fonts found through fontconfig, one chain per language
// (Latin and Cyrillic from DejaVu Sans, CJK from WenQuanYi Micro Hei, Devanagari from Lohit
// Devanagari), runs split by which font of the chain has the character, shaped with
// HarfBuzz, glyphs rasterized by FreeType on demand into one atlas texture.
//
// Shaping allocates only while glyph and scratch tables grow; labels shape once per text
// change, so steady frames cost nothing here. Metrics are in reference units; glyphs are
// rasterized at size x rasterScale (the root's screen scale) so they stay crisp.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/engine_system.h"
#include "engine/render/texture.h"

namespace ls::engine {
class Engine;
class Renderer;
}  // namespace ls::engine

namespace ls::ui {

// One glyph of shaped text, in the text block's space: origin at the block's top-left, y up
// (so lines run downward into negative y).
struct GlyphQuad {
  glm::vec2 min{0}, max{0};
  glm::vec2 uvMin{0}, uvMax{0};
  uint16_t line = 0;
};

struct ShapedText {
  std::vector<GlyphQuad> quads;
  std::vector<float> lineWidths;
  float width = 0;   // widest line
  float height = 0;  // lines x line height
  uint32_t atlasGeneration = 0;
  void Clear() {
    quads.clear();
    lineWidths.clear();
    width = height = 0;
  }
};

struct TextStyle {
  float fontSize = 24;        // reference units
  float maxWidth = 0;         // wrap beyond this width; 0: one line per paragraph
  float lineSpacing = 1.2f;   // line height = fontSize x lineSpacing
  std::string_view language;  // picks the font chain; empty: the Latin chain
};

// Font family names tried in order for a language named by its English name.
std::span<const char* const> FontChainForLanguage(std::string_view language);

class TextEngine : public engine::EngineSystem {
 public:
  TextEngine();
  ~TextEngine() override;

  // The engine's text engine, added on first use.
  static TextEngine& For(engine::Engine& engine);

  // Shapes UTF-8 text into out (cleared first). Characters no font has draw nothing.
  void Shape(std::string_view utf8, const TextStyle& style, float rasterScale, ShapedText& out);
  // Width of one line of text without wrapping (reference units).
  float MeasureWidth(std::string_view utf8, float fontSize, std::string_view language = {});

  // First character of the text that no font of the language's chain has (0: none).
  char32_t FindMissingGlyph(std::string_view utf8, std::string_view language);
  bool HasGlyph(char32_t codepoint, std::string_view language);
  // The family names actually loaded (empty entries were not found on this machine).
  bool IsFontAvailable(std::string_view family);

  // Glyph atlas: bumped when the atlas was cleared (full) and text must be shaped again.
  uint32_t atlasGeneration() const;
  engine::TextureId texture() const;
  const engine::Image& atlasImage() const;
  // Uploads new glyphs to the renderer (the root calls it after building its draw list).
  void Upload(engine::Renderer& renderer);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Decodes one UTF-8 character at text[i], advancing i; malformed bytes read as U+FFFD.
char32_t DecodeUtf8(std::string_view text, size_t& i);

}  // namespace ls::ui
