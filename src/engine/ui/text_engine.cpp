/*
 * Turns UTF-8 text into positioned quads and keeps the glyph pictures in one atlas texture. For
 * each paragraph, Shape has Prepare decode the text and choose fonts, ShapeRuns place glyphs with
 * HarfBuzz and BreakLines wrap them, then fetches each glyph through GetGlyph, which rasterizes
 * with FreeType on first use. The steps hand data on in vectors that the next paragraph or
 * measurement overwrites, without a lock, so their order is fixed and calls must not overlap.
 * Atlas coordinates hold for one generation: clearing the atlas starts another, and text shaped
 * before must be shaped again. Upload carries changes to the renderer.
 */
#include "engine/ui/text_engine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace ls::ui {

namespace {

// The position in this list is the font index used in fonts, cpFont and the glyph key. Names in
// the chains below must also appear here, since ChooseFont uses the index from FamilyIndex without
// checking it.
constexpr const char* kFamilies[] = {"DejaVu Sans", "WenQuanYi Micro Hei", "Lohit Devanagari"};
constexpr int kFontCount = 3;
// The glyph atlas starts at 1024 and grows once to 2048 when full (busy CJK screens on
// large displays); after that a full atlas starts over.
constexpr int kAtlasStartSize = 1024;
constexpr int kAtlasMaxSize = 2048;
// The gap keeps linear filtering from reaching a neighbouring glyph.
constexpr int kPad = 1;

constexpr const char* kLatinChain[] = {"DejaVu Sans", "WenQuanYi Micro Hei", "Lohit Devanagari"};
constexpr const char* kCjkChain[] = {"WenQuanYi Micro Hei", "DejaVu Sans", "Lohit Devanagari"};
constexpr const char* kHindiChain[] = {"Lohit Devanagari", "DejaVu Sans", "WenQuanYi Micro Hei"};

// Serves line breaking, not the choice of font.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0; }
// Characters that belong with the font of what precedes them.
bool JoinsPrevious(char32_t c) {
  // A combining mark has to be in the same run as its base letter for HarfBuzz to place it, and
  // keeping spaces in the run avoids a font change between words.
  return IsSpace(c) || c == 0x200C || c == 0x200D || (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
         (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE00 && c <= 0xFE2F);
}
// Control characters are not drawn and need no glyph.
bool NeedsGlyph(char32_t c) { return c >= 0x20 && c != 0x7F && c != 0x200B && c != 0x200C && c != 0x200D && c != 0xFEFF; }

int FamilyIndex(const char* family) {
  for (int i = 0; i < kFontCount; ++i)
    if (std::strcmp(kFamilies[i], family) == 0) return i;
  return -1;
}

}  // namespace

// Reads one code point at i, which must be inside s, and moves i past it. Broken input gives
// 0xFFFD and moves a single byte, so decoding picks up again at the next byte and a caller's loop
// always advances.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  auto cont = [&](size_t k) -> int {
    if (i + k >= s.size()) return -1;
    const auto b = static_cast<unsigned char>(s[i + k]);
    return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
  };
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int need = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    need = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    need = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    need = 3;
    cp = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k <= need; ++k) {
    const int c = cont(static_cast<size_t>(k));
    if (c < 0) {
      ++i;
      return 0xFFFD;
    }
    // Each further byte adds six bits. E2 82 AC starts with 2, becomes 0x82 and then 0x20AC.
    cp = (cp << 6) | static_cast<char32_t>(c);
  }
  i += static_cast<size_t>(need) + 1;
  return cp;
}

// The first family is preferred and the others fill in characters it lacks. Languages not named
// here get the Latin order.
std::span<const char* const> FontChainForLanguage(std::string_view language) {
  if (language == "Chinese" || language == "Japanese" || language == "Korean") return kCjkChain;
  if (language == "Hindi") return kHindiChain;
  return kLatinChain;
}

struct TextEngine::Impl {
  struct Font {
    // Set before loading, so a missing font is searched for and logged once.
    bool tried = false;
    FT_Face face = nullptr;
    hb_font_t* hb = nullptr;
    int pixelSize = 0;
  };
  struct Glyph {
    // left and top are FreeType's offsets from the pen and baseline in raster pixels. A width of 0
    // means there is nothing to draw.
    glm::vec2 uvMin{0}, uvMax{0};
    int left = 0, top = 0, width = 0, height = 0;
  };
  struct Shaped {
    // Index into cps of the current paragraph; several glyphs may share one.
    uint32_t cpIndex;
    int font;
    uint32_t glyphId;
    float advance, xOffset, yOffset;  // raster pixels
  };

  FT_Library ft = nullptr;
  Font fonts[kFontCount];
  std::unordered_map<uint64_t, Glyph> glyphs;
  engine::Image atlas;
  int penX = kPad, penY = kPad, rowHeight = 0;
  int atlasSize = kAtlasStartSize;
  // Starts at 1, which leaves 0 free for Shape to mark a result that is already out of date.
  uint32_t generation = 1;
  bool dirty = false;
  engine::TextureId texture;
  engine::Renderer* uploadedTo = nullptr;
  hb_buffer_t* buffer = nullptr;

  // cps, cpBytes and cpFont run in parallel, one entry per code point; shaped has one per glyph,
  // and their number can differ.
  std::vector<char32_t> cps;
  std::vector<uint32_t> cpBytes;
  std::vector<int8_t> cpFont;
  std::vector<Shaped> shaped;
  std::vector<uint32_t> lineBreaks;

  Impl() {
    // Without FreeType, Load returns early and each font counts as missing.
    if (FT_Init_FreeType(&ft) != 0) ft = nullptr;
    buffer = hb_buffer_create();
    glyphs.reserve(1024);
    cps.reserve(512);
    cpBytes.reserve(512);
    cpFont.reserve(512);
    shaped.reserve(512);
    lineBreaks.reserve(32);
  }
  ~Impl() {
    // HarfBuzz fonts refer to faces, and faces belong to the library, so they are released in that
    // order.
    for (auto& f : fonts) {
      if (f.hb) hb_font_destroy(f.hb);
      if (f.face) FT_Done_Face(f.face);
    }
    hb_buffer_destroy(buffer);
    if (ft) FT_Done_FreeType(ft);
  }

  Font* Get(int index) {
    Font& f = fonts[index];
    if (!f.tried) {
      f.tried = true;
      Load(index, f);
    }
    return f.face ? &f : nullptr;
  }

  void Load(int index, Font& f) {
    if (!ft) return;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFamilies[index]));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (match) {
      FcChar8* file = nullptr;
      FcChar8* family = nullptr;
      int faceIndex = 0;
      FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex);
      // fontconfig always answers with something; only the asked-for family will do.
      bool familyMatches = false;
      for (int n = 0; FcPatternGetString(match, FC_FAMILY, n, &family) == FcResultMatch; ++n)
        if (strcasecmp(reinterpret_cast<const char*>(family), kFamilies[index]) == 0) familyMatches = true;
      // The file name belongs to match, so the face must be opened before the pattern is
      // destroyed.
      if (familyMatches && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        if (FT_New_Face(ft, reinterpret_cast<const char*>(file), faceIndex, &f.face) != 0) f.face = nullptr;
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    if (!f.face) {
      Logf("ui: font \"%s\" not found", kFamilies[index]);
      return;
    }
    // The size is set before the HarfBuzz font is made, because that takes its scale from the
    // face.
    FT_Set_Pixel_Sizes(f.face, 0, 24);
    f.pixelSize = 24;
    f.hb = hb_ft_font_create_referenced(f.face);
  }

  void SetSize(Font& f, int px) {
    if (f.pixelSize == px) return;
    FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(px));
    // HarfBuzz keeps its own copy of the scale and must be told when the face changes size.
    hb_ft_font_changed(f.hb);
    f.pixelSize = px;
  }

  // Goes down the chain, loading fonts as it reaches them, and returns the first that has the
  // character. Glyph index 0 is FreeType's answer for a character the font lacks; -1 means that no
  // font has it.
  int ChooseFont(std::span<const char* const> chain, char32_t c) {
    for (const char* family : chain) {
      const int index = FamilyIndex(family);
      if (Font* f = Get(index); f && FT_Get_Char_Index(f->face, c) != 0) return index;
    }
    return -1;
  }

  void EnsureAtlas() {
    if (!atlas.pixels.empty()) return;
    atlas = engine::Image::Solid(atlasSize, atlasSize, 255, 255, 255, 0);
    atlas.name = "ui_glyphs";
    atlas.filter = engine::TextureFilter::Linear;
    atlas.wrap = engine::TextureWrap::Clamp;
    atlas.mipmaps = false;
  }

  // Forgets all glyphs, doubling the side first if it is still below the maximum. The raised
  // generation tells holders of older quads that their coordinates no longer apply.
  void ClearAtlas() {
    if (atlasSize < kAtlasMaxSize) {
      atlasSize *= 2;
      // EnsureAtlas makes a new image only when there are no pixels.
      atlas.pixels.clear();
      EnsureAtlas();
    }
    std::fill(atlas.pixels.begin(), atlas.pixels.end(), uint8_t{0});
    for (size_t i = 0; i < atlas.pixels.size(); i += 4) atlas.pixels[i] = atlas.pixels[i + 1] = atlas.pixels[i + 2] = 255;
    glyphs.clear();
    penX = penY = kPad;
    rowHeight = 0;
    ++generation;
    dirty = true;
  }

  // Returns the cached glyph or rasterizes it into the atlas. A glyph that fails to load is cached
  // as empty and not tried again. The reference holds until the atlas is next cleared.
  const Glyph& GetGlyph(int fontIndex, uint32_t glyphId, int px) {
    // Font above bit 48, size from bit 32, glyph id below: the same glyph at another size is a
    // separate picture. The size must stay below 65536 to keep out of the font's bits.
    const uint64_t key = (static_cast<uint64_t>(fontIndex) << 48) | (static_cast<uint64_t>(px) << 32) | glyphId;
    if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;
    Glyph g;
    Font& f = fonts[fontIndex];
    SetSize(f, px);
    if (FT_Load_Glyph(f.face, glyphId, FT_LOAD_RENDER) == 0) {
      const FT_GlyphSlot slot = f.face->glyph;
      const FT_Bitmap& bm = slot->bitmap;
      g.left = slot->bitmap_left;
      g.top = slot->bitmap_top;
      g.width = static_cast<int>(bm.width);
      g.height = static_cast<int>(bm.rows);
      if (g.width > 0 && g.height > 0 && g.width < atlasSize - 2 * kPad && g.height < atlasSize - 2 * kPad) {
        EnsureAtlas();
        if (penX + g.width + kPad > atlasSize) {
          penX = kPad;
          penY += rowHeight + kPad;
          rowHeight = 0;
        }
        if (penY + g.height + kPad > atlasSize) ClearAtlas();  // full: grow or start over, labels re-shape
        // Read after a possible ClearAtlas, which may have doubled it.
        const int side = atlasSize;
        // Image rows run bottom-up; bitmap rows top-down.
        for (int r = 0; r < g.height; ++r) {
          // With a side of 1024 and penY = 1, the glyph's top row goes to image row 1022.
          const int y = side - 1 - (penY + r);
          const unsigned char* src = bm.buffer + r * bm.pitch;
          uint8_t* dst = &atlas.pixels[(static_cast<size_t>(y) * side + static_cast<size_t>(penX)) * 4];
          // Just the alpha is written; the colour stays white for tinting.
          for (int c = 0; c < g.width; ++c) dst[c * 4 + 3] = src[c];
        }
        const float inv = 1.f / side;
        g.uvMin = {penX * inv, (side - (penY + g.height)) * inv};
        g.uvMax = {(penX + g.width) * inv, (side - penY) * inv};
        penX += g.width + kPad;
        rowHeight = std::max(rowHeight, g.height);
        dirty = true;
      } else {
        // Too big for the atlas, or without ink like a space: no quad is drawn, but the text still
        // moves on by its advance.
        g.width = g.height = 0;
      }
    }
    return glyphs.emplace(key, g).first->second;
  }

  // Decodes and assigns fonts to one paragraph.
  void Prepare(std::string_view text, std::span<const char* const> chain) {
    cps.clear();
    cpBytes.clear();
    cpFont.clear();
    for (size_t i = 0; i < text.size();) {
      // Stored before decoding moves i, so it is the offset of the character's first byte.
      cpBytes.push_back(static_cast<uint32_t>(i));
      const char32_t c = DecodeUtf8(text, i);
      cps.push_back(c);
      int font;
      // -1 keeps a character out of shaping, so it gets neither glyph nor width.
      if (!NeedsGlyph(c)) font = -1;
      else if (JoinsPrevious(c) && !cpFont.empty() && cpFont.back() >= 0) font = cpFont.back();
      else font = ChooseFont(chain, c);
      cpFont.push_back(static_cast<int8_t>(font));
    }
  }

  // Shapes each stretch of neighbouring characters that share a font. Stretches marked -1 are
  // passed over.
  void ShapeRuns(std::string_view text, int px) {
    shaped.clear();
    size_t start = 0;
    while (start < cps.size()) {
      size_t end = start + 1;
      while (end < cps.size() && cpFont[end] == cpFont[start]) ++end;
      const int fi = cpFont[start];
      if (fi >= 0) {
        Font& f = fonts[fi];
        SetSize(f, px);
        hb_buffer_clear_contents(buffer);
        const uint32_t b0 = cpBytes[start];
        const uint32_t b1 = end < cps.size() ? cpBytes[end] : static_cast<uint32_t>(text.size());
        // HarfBuzz gets the whole paragraph with the run as a range, so it sees the text around
        // the run and reports clusters as byte offsets into the paragraph.
        hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(b0),
                           static_cast<int>(b1 - b0));
        hb_buffer_guess_segment_properties(buffer);
        // The guess also sets a direction; it is overridden because the pen in Shape moves to the
        // right.
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_shape(f.hb, buffer, nullptr, 0);
        unsigned n = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &n);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &n);
        for (unsigned g = 0; g < n; ++g) {
          // Finds the character whose bytes contain the cluster. With cpBytes {0, 1, 4} and
          // cluster 1, upper_bound stops at index 2, and one less is character 1.
          const auto cpIndex = static_cast<uint32_t>(
              std::upper_bound(cpBytes.begin(), cpBytes.end(), info[g].cluster) - cpBytes.begin() - 1);
          // Positions come in 64ths of a pixel.
          shaped.push_back(Shaped{cpIndex, fi, info[g].codepoint, pos[g].x_advance / 64.f, pos[g].x_offset / 64.f,
                                  pos[g].y_offset / 64.f});
        }
      }
      start = end;
    }
  }

  bool CanBreakBefore(size_t glyph) const {
    const uint32_t c = shaped[glyph].cpIndex;
    // Glyphs of one character stay together. The test reads the glyph before, so glyph must be
    // above 0; BreakLines asks only past the start of a line.
    if (c == 0 || shaped[glyph - 1].cpIndex == c) return false;
    return IsSpace(cps[c - 1]) || IsCjk(cps[c]) || IsCjk(cps[c - 1]);
  }

  // Greedy wrap: glyph indices at which new lines start.
  void BreakLines(float maxWidthPx) {
    lineBreaks.clear();
    // A width of zero or less means no wrapping.
    if (maxWidthPx <= 0) return;
    float x = 0;
    size_t lineStart = 0, lastBreak = 0;
    for (size_t g = 0; g < shaped.size(); ++g) {
      if (g > lineStart && CanBreakBefore(g)) lastBreak = g;
      x += shaped[g].advance;
      // A space may hang over the edge without starting a line.
      if (x > maxWidthPx && !IsSpace(cps[shaped[g].cpIndex])) {
        // Prefers the last allowed break, else splits the word before this glyph, or after it when
        // it is alone on the line and too wide. With "ab cd" at 10 per glyph and a limit of 35,
        // "c" brings x to 40, so the line starts at glyph 3 and x restarts at 10.
        const size_t at = lastBreak > lineStart ? lastBreak : (g > lineStart ? g : g + 1);
        if (at >= shaped.size()) break;
        lineBreaks.push_back(static_cast<uint32_t>(at));
        lineStart = at;
        lastBreak = at;
        x = 0;
        for (size_t k = at; k <= g; ++k) x += shaped[k].advance;
      }
    }
  }
};

TextEngine::TextEngine() : impl_(std::make_unique<Impl>()) {}
TextEngine::~TextEngine() = default;

TextEngine& TextEngine::For(engine::Engine& engine) {
  if (auto* t = engine.GetSystem<TextEngine>()) return *t;
  return engine.AddSystem(std::make_unique<TextEngine>());
}

void TextEngine::Shape(std::string_view text, const TextStyle& style, float rasterScale, ShapedText& out) {
  out.Clear();
  Impl& m = *impl_;
  // Glyphs are rasterized at whole pixel sizes. Size 20 at scale 1.33 gives 27 pixels and s =
  // 1.35, so dividing by s brings the rounded glyphs back to exactly size 20.
  const int px = std::max(1, static_cast<int>(std::lround(style.fontSize * std::max(rasterScale, 0.01f))));
  const float s = static_cast<float>(px) / std::max(style.fontSize, 0.01f);  // raster px per unit
  const float lineHeight = style.fontSize * style.lineSpacing;
  // The extra line spacing is split evenly above and below. Size 20 with spacing 1.2 has lines of
  // 24 and an ascent of 18.4 + 2 = 20.4, so baselines lie at -20.4 and -44.4.
  const float ascent = style.fontSize * 0.92f + (lineHeight - style.fontSize) * 0.5f;
  const auto chain = FontChainForLanguage(style.language);
  const uint32_t generationAtStart = m.generation;
  uint16_t line = 0;
  size_t paraStart = 0;
  // The <= lets empty text, or text ending in a newline, still produce its last, empty line.
  while (paraStart <= text.size()) {
    size_t paraEnd = text.find('\n', paraStart);
    if (paraEnd == std::string_view::npos) paraEnd = text.size();
    const std::string_view para = text.substr(paraStart, paraEnd - paraStart);
    m.Prepare(para, chain);
    m.ShapeRuns(para, px);
    m.BreakLines(style.maxWidth * s);
    size_t next = 0;
    size_t g = 0;
    while (true) {
      // There is one more line than there are breaks; the last runs to the end of the glyphs.
      const size_t lineEnd = next < m.lineBreaks.size() ? m.lineBreaks[next] : m.shaped.size();
      float pen = 0, width = 0;
      const float baseline = -(ascent + line * lineHeight);
      for (; g < lineEnd; ++g) {
        const Impl::Shaped& sg = m.shaped[g];
        // May clear the atlas, which leaves quads already made with old coordinates; the
        // generation check at the end catches this.
        const Impl::Glyph& gl = m.GetGlyph(sg.font, sg.glyphId, px);
        if (gl.width > 0) {
          GlyphQuad q;
          q.min = {(pen + sg.xOffset + gl.left) / s, baseline + (sg.yOffset + gl.top - gl.height) / s};
          q.max = {q.min.x + gl.width / s, baseline + (sg.yOffset + gl.top) / s};
          q.uvMin = gl.uvMin;
          q.uvMax = gl.uvMax;
          q.line = line;
          out.quads.push_back(q);
        }
        pen += sg.advance;
        if (!IsSpace(m.cps[sg.cpIndex])) width = pen;  // trailing spaces do not count
      }
      out.lineWidths.push_back(width / s);
      out.width = std::max(out.width, width / s);
      ++line;
      if (next >= m.lineBreaks.size()) break;
      ++next;
    }
    paraStart = paraEnd + 1;
  }
  out.height = line * lineHeight;
  // The atlas was cleared mid-way: the caller shapes again when it sees the new generation.
  out.atlasGeneration = m.generation == generationAtStart ? m.generation : 0;
}

// Measures on a single line and leaves the atlas alone, as no glyph is rasterized. Unlike the line
// widths in Shape, trailing spaces count.
float TextEngine::MeasureWidth(std::string_view text, float fontSize, std::string_view language) {
  Impl& m = *impl_;
  const int px = std::max(1, static_cast<int>(std::lround(fontSize)));
  m.Prepare(text, FontChainForLanguage(language));
  m.ShapeRuns(text, px);
  float w = 0;
  for (auto& g : m.shaped) w += g.advance;
  // Corrects for rounding: size 18.4 is shaped at 18 pixels and scaled by 18.4 / 18.
  return w * fontSize / static_cast<float>(px);
}

// Returns the first character that no font in the chain can show, or 0 if there is none.
char32_t TextEngine::FindMissingGlyph(std::string_view text, std::string_view language) {
  const auto chain = FontChainForLanguage(language);
  for (size_t i = 0; i < text.size();) {
    const char32_t c = DecodeUtf8(text, i);
    if (NeedsGlyph(c) && impl_->ChooseFont(chain, c) < 0) return c;
  }
  return 0;
}

bool TextEngine::HasGlyph(char32_t c, std::string_view language) {
  return !NeedsGlyph(c) || impl_->ChooseFont(FontChainForLanguage(language), c) >= 0;
}

bool TextEngine::IsFontAvailable(std::string_view family) {
  for (int i = 0; i < kFontCount; ++i)
    if (family == kFamilies[i]) return impl_->Get(i) != nullptr;
  return false;
}

uint32_t TextEngine::atlasGeneration() const { return impl_->generation; }
engine::TextureId TextEngine::texture() const { return impl_->texture; }
const engine::Image& TextEngine::atlasImage() const { return impl_->atlas; }

void TextEngine::Upload(engine::Renderer& renderer) {
  Impl& m = *impl_;
  // Texture ids belong to one renderer, so another one needs a fresh texture.
  if (m.uploadedTo != &renderer) {
    m.texture = {};
    m.uploadedTo = &renderer;
    m.dirty = true;
  }
  // Until the first glyph is drawn there is no image; dirty stays set for a later call.
  if (!m.dirty || m.atlas.pixels.empty()) return;
  if (!m.texture) m.texture = renderer.CreateTexture(m.atlas);
  else renderer.UpdateTexture(m.texture, m.atlas);
  m.dirty = false;
}

}  // namespace ls::ui
