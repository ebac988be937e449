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

// Parses each .po table under assets/lang into key and text pairs and asks the text engine for a
// character that the language's fonts cannot draw. ReadTable takes the language from the table's
// header entry, and the test falls back on the file's stem, because the font chain cannot be
// chosen without it. A table with an unknown language or missing fonts counts as a failure and is
// skipped, while the rest are still checked. A second test proves that the search does find a gap.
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
    // Stepping past the backslash here keeps an escaped quote from ending the loop: "a\"b" yields
    // a"b. Escapes other than n and t stand for the character itself.
    if (line[i] == '\\' && i + 1 < line.size()) {
      const char e = line[++i];
      out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
    } else {
      out += line[i];
    }
  }
  return out;
}

// Language name of a table's code ("zh" -> "Chinese").
std::string LanguageOfCode(std::string_view code) {
  static constexpr std::pair<std::string_view, std::string_view> kCodes[] = {
      {"en", "English"}, {"tr", "Turkish"},  {"da", "Danish"},     {"nl", "Dutch"},    {"fr", "French"},
      {"de", "German"},  {"hu", "Hungarian"}, {"it", "Italian"},   {"pl", "Polish"},   {"pt", "Portuguese"},
      {"ro", "Romanian"}, {"ru", "Russian"}, {"es", "Spanish"},    {"sv", "Swedish"},  {"id", "Indonesian"},
      {"hi", "Hindi"},   {"zh", "Chinese"},  {"ja", "Japanese"},   {"ko", "Korean"}};
  for (auto [c, name] : kCodes)
    if (c == code) return std::string(name);
  // Codes must match exactly, so one with a region such as "pt_BR" gives an empty name.
  return {};
}

std::string HeaderValue(const std::string& header, const std::string& field) {
  // The colon is part of the search, so "Language" does not match inside "X-Language-Name:". From
  // "Language: zh" followed by a newline the result is "zh".
  const size_t at = header.find(field + ":");
  if (at == std::string::npos) return {};
  std::string v = header.substr(at + field.size() + 1);
  v = v.substr(0, v.find('\n'));
  v.erase(0, v.find_first_not_of(' '));
  return v;
}

// Keys (msgctxt) and translations (msgstr, or msgid when untranslated); the language from
// the "X-Language-Name" or "Language" header, else from the file name.
std::vector<Entry> ReadTable(const fs::path& file, std::string& language) {
  std::vector<Entry> entries;
  std::ifstream in(file);
  std::string line, key, id, str, *current = nullptr;
  auto flush = [&] {
    if (!key.empty()) entries.push_back({key, str.empty() ? id : str});
    // The PO header is the entry with neither context nor msgid, and its msgstr holds the header
    // fields. Once a language is known, later entries of that shape are ignored.
    if (key.empty() && id.empty() && language.empty()) {
      language = HeaderValue(str, "X-Language-Name");
      if (language.empty()) language = LanguageOfCode(HeaderValue(str, "Language"));
    }
    key.clear();
    id.clear();
    str.clear();
  };
  // True once the entry's msgstr has been seen. Only then does a msgctxt or msgid start a new
  // entry; without the flag, the msgid after a msgctxt would flush a half-read one.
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
  // No keyword follows the last entry to trigger its flush, so it is stored here.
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
  std::vector<std::string> languages;
  for (const fs::path& table : tables) {
    std::string language;
    const std::vector<Entry> entries = ReadTable(table, language);
    if (language.empty()) language = LanguageOfCode(table.stem().string());
    if (language.empty()) {
      ADD_FAILURE() << table.filename().string() << ": unknown language";
      continue;
    }
    EXPECT_FALSE(entries.empty()) << table.filename().string();
    for (const std::string& seen : languages) EXPECT_NE(seen, language) << table.filename().string() << " read twice";
    languages.push_back(language);
    bool chainPresent = true;
    // Each family of the chain must be installed, otherwise absent fonts would show up as missing
    // glyphs in the texts.
    for (const char* family : FontChainForLanguage(language)) chainPresent = chainPresent && te.IsFontAvailable(family);
    if (!chainPresent) {
      ADD_FAILURE() << "fonts of " << language << " are not installed";
      continue;
    }
    for (const Entry& e : entries) {
      ++checkedTexts;
      // A result of zero means that every character has a glyph.
      if (const char32_t missing = te.FindMissingGlyph(e.text, language)) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(missing));
        ADD_FAILURE() << table.filename().string() << " (" << language << "): key \"" << e.key << "\" has " << code
                      << " with no glyph";
      }
    }
  }
  // Keeps the test from passing when tables exist but no text was checked.
  EXPECT_GT(checkedTexts, 0);
}

// The UTF-8 bytes EE 80 81 decode to (0xE << 12) | (0 << 6) | 1 = 0xE001, so the expected result
// is the code point itself, not a position in the text.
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
