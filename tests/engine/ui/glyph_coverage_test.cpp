// Every text of every shipped language table has a glyph for each of its characters in the
// font chain that language is drawn with.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/text_engine.h"

namespace ls::ui {
namespace {

namespace fs = std::filesystem;

struct Entry {
  std::string key;
  std::string text;
};

// Reads a quoted PO string ("..." with \n, \t, \" and \\ escapes).
std::string Unquote(const std::string& line, size_t from) {
  std::string out;
  const size_t open = line.find('"', from);
  if (open == std::string::npos) return out;
  for (size_t i = open + 1; i < line.size() && line[i] != '"'; ++i) {
    if (line[i] == '\\' && i + 1 < line.size()) {
      const char e = line[++i];
      out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
    } else {
      out += line[i];
    }
  }
  return out;
}

// Keys (msgctxt) and translations (msgstr, or msgid when untranslated); the language name
// from the "X-Language-Name" header.
std::vector<Entry> ReadTable(const fs::path& file, std::string& language) {
  std::vector<Entry> entries;
  std::ifstream in(file);
  std::string line, key, id, str, *current = nullptr;
  auto flush = [&] {
    if (!key.empty()) entries.push_back({key, str.empty() ? id : str});
    if (key.empty() && id.empty()) {
      const size_t at = str.find("X-Language-Name:");
      if (at != std::string::npos) {
        language = str.substr(at + 16);
        language.erase(0, language.find_first_not_of(' '));
        language = language.substr(0, language.find('\n'));
      }
    }
    key.clear();
    id.clear();
    str.clear();
  };
  bool inStr = false;
  while (std::getline(in, line)) {
    if (line.rfind("msgctxt", 0) == 0) {
      if (inStr) flush();
      inStr = false;
      key = Unquote(line, 7);
      current = &key;
    } else if (line.rfind("msgid", 0) == 0) {
      if (inStr) flush();
      inStr = false;
      id = Unquote(line, 5);
      current = &id;
    } else if (line.rfind("msgstr", 0) == 0) {
      str = Unquote(line, 6);
      current = &str;
      inStr = true;
    } else if (!line.empty() && line[0] == '"' && current) {
      *current += Unquote(line, 0);
    }
  }
  flush();
  return entries;
}

TEST(GlyphCoverage, EveryShippedTextHasItsGlyphs) {
  const fs::path folder = fs::path(LS_SOURCE_DIR) / "assets" / "lang";
  std::vector<fs::path> tables;
  if (fs::is_directory(folder))
    for (auto& e : fs::directory_iterator(folder))
      if (e.path().extension() == ".po") tables.push_back(e.path());
  if (tables.empty()) GTEST_SKIP() << "no text tables in " << folder;
  engine::Engine engine(1);
  TextEngine& te = TextEngine::For(engine);
  int checkedTexts = 0;
  for (const fs::path& table : tables) {
    std::string language;
    const std::vector<Entry> entries = ReadTable(table, language);
    if (language.empty()) language = "English";
    bool chainPresent = true;
    for (const char* family : FontChainForLanguage(language)) chainPresent = chainPresent && te.IsFontAvailable(family);
    if (!chainPresent) {
      ADD_FAILURE() << "fonts of " << language << " are not installed";
      continue;
    }
    for (const Entry& e : entries) {
      ++checkedTexts;
      if (const char32_t missing = te.FindMissingGlyph(e.text, language)) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(missing));
        ADD_FAILURE() << table.filename().string() << " (" << language << "): key \"" << e.key << "\" has " << code
                      << " with no glyph";
      }
    }
  }
  EXPECT_GT(checkedTexts, 0);
}

TEST(GlyphCoverage, FindsCharactersNoFontHas) {
  engine::Engine engine(1);
  TextEngine& te = TextEngine::For(engine);
  if (!te.IsFontAvailable("DejaVu Sans")) GTEST_SKIP();
  EXPECT_EQ(te.FindMissingGlyph("plain text, 100%", "English"), 0u);
  // A private-use character is in no font.
  EXPECT_EQ(te.FindMissingGlyph("ok \xEE\x80\x81", "English"), 0xE001u);
}

}  // namespace
}  // namespace ls::ui
