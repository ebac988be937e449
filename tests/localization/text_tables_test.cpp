// The shipped tables: every language has every key of English with the same
// placeholders, and English has every key the code and the scenes look up.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "localization/localization.h"
#include "localization/po_loader.h"
#include "localization/text_keys.h"
#include "localization/text_table.h"

namespace ls {
namespace {

// Holds the shipped .po tables against the key lists in text_keys and against each other. English
// is the measure: it must hold exactly the keys in those lists, and each language in
// Localization::kLanguages must match it key by key, in placeholders and in source text. The
// English table is loaded once and shared by the tests, the others are read from disk as needed. A
// last check compares the folder's contents with the list of languages.
std::filesystem::path LangDir() { return std::filesystem::path(LS_SOURCE_DIR) / "assets/lang"; }

// FileStem turns a language's name into its file name. The folder check at the end uses the same
// rule, so both agree on which file belongs to which language.
std::filesystem::path FileOf(std::string_view language) {
  return LangDir() / (std::string(Localization::FileStem(language)) + ".po");
}

// Placeholders as a sorted list, so a text that drops one of two "%1" is caught.
std::vector<std::string> Placeholders(const std::string& text) {
  // Takes one digit after the percent sign, so "%10" would count as "%1". Sorting lets a
  // translation change the order: "%2 of %1" and "%1: %2" both give %1, %2.
  static const std::regex re("%[0-9]");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
       ++it)
    out.push_back(it->str());
  std::sort(out.begin(), out.end());
  return out;
}

const TextTable& English() {
  // Loaded on first use and kept for the whole run, so pointers from Find stay valid. If loading
  // fails, it is reported once and an empty table serves all later calls.
  static const TextTable table = [] {
    auto t = TextTable::LoadFile(FileOf("English"));
    EXPECT_TRUE(t.ok());
    return t.ok() ? std::move(t.value()) : TextTable{};
  }();
  return table;
}

// EXPECT rather than ASSERT, so one run names all missing keys. A new key list has to be added
// here and in the test below.
TEST(EnglishTable, HasEveryKeyTheGameLooksUp) {
  auto expectAll = [](std::span<const std::string_view> keys) {
    for (std::string_view k : keys) EXPECT_NE(English().Find(k), nullptr) << k;
  };
  expectAll(text_keys::kFixedKeys);
  expectAll(text_keys::kRunTimeKeys);
  expectAll(text_keys::kLabelKeys);
  expectAll(text_keys::kProfileNoticeKeys);
  expectAll(text_keys::kGarageShopKeys);
  expectAll(text_keys::kSettingsKeys);
  expectAll(text_keys::kStoreKeys);
  expectAll(text_keys::kCareerMapKeys);
  expectAll(text_keys::kMenuTutorialKeys);
  expectAll(text_keys::kCloudKeys);
}

// The opposite direction: a key left in the table after its use is gone from the lists fails here.
TEST(EnglishTable, HoldsNoKeyOutsideTheKnownLists) {
  std::set<std::string_view> known;
  known.insert(text_keys::kFixedKeys.begin(), text_keys::kFixedKeys.end());
  known.insert(text_keys::kRunTimeKeys.begin(), text_keys::kRunTimeKeys.end());
  known.insert(text_keys::kLabelKeys.begin(), text_keys::kLabelKeys.end());
  known.insert(text_keys::kProfileNoticeKeys.begin(), text_keys::kProfileNoticeKeys.end());
  known.insert(text_keys::kGarageShopKeys.begin(), text_keys::kGarageShopKeys.end());
  known.insert(text_keys::kSettingsKeys.begin(), text_keys::kSettingsKeys.end());
  known.insert(text_keys::kStoreKeys.begin(), text_keys::kStoreKeys.end());
  known.insert(text_keys::kCareerMapKeys.begin(), text_keys::kCareerMapKeys.end());
  known.insert(text_keys::kMenuTutorialKeys.begin(), text_keys::kMenuTutorialKeys.end());
  known.insert(text_keys::kCloudKeys.begin(), text_keys::kCloudKeys.end());
  for (std::string_view k : English().Keys()) EXPECT_TRUE(known.count(k)) << k;
}

// The msgid is what translators see and what the other tables are compared with, so it must not
// drift from the English text shown.
TEST(EnglishTable, MsgidIsTheEnglishText) {
  for (std::string_view k : English().Keys())
    EXPECT_EQ(*English().Find(k), *English().FindSource(k)) << k;
}

class LanguageTable : public testing::TestWithParam<std::string_view> {};

TEST_P(LanguageTable, ParsesCleanlyAndCoversEnglishWithTheSamePlaceholders) {
  PoParseStats stats;
  // Reads the entries through LoadPoFile for its parse statistics; a line the parser could not use
  // fails the test even if the rest loads.
  auto entries = LoadPoFile(FileOf(GetParam()), &stats);
  ASSERT_TRUE(entries.ok()) << entries.error().message;
  EXPECT_EQ(stats.badLines, 0) << "first bad line " << stats.firstBadLine;
  const TextTable table = TextTable::FromEntries(entries.value());
  // Equal size, together with every English key being found below, means the language has no extra
  // keys either.
  EXPECT_EQ(table.size(), English().size());
  for (std::string_view key : English().Keys()) {
    const std::string* text = table.Find(key);
    if (text == nullptr) {
      ADD_FAILURE() << GetParam() << ": no text for " << key;
      // The checks below dereference the text, so a missing key is noted and passed over.
      continue;
    }
    EXPECT_EQ(Placeholders(*text), Placeholders(*English().Find(key))) << GetParam() << ": " << key;
    // Translated from the current English text, not an older one.
    EXPECT_EQ(*table.FindSource(key), *English().Find(key)) << GetParam() << ": " << key;
  }
}

TEST_P(LanguageTable, IsTranslatedRatherThanCopied) {
  // Names of things may stay English, but most of a real translation differs.
  if (GetParam() == "English") GTEST_SKIP();
  auto table = TextTable::LoadFile(FileOf(GetParam()));
  ASSERT_TRUE(table.ok());
  size_t same = 0;
  for (std::string_view key : English().Keys())
    if (const std::string* t = table->Find(key); t != nullptr && *t == *English().Find(key)) ++same;
  // Whole-number division: with 104 keys the limit is 20, so at most 19 texts may equal the
  // English.
  EXPECT_LT(same, English().size() / 5) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(All, LanguageTable, testing::ValuesIn(Localization::kLanguages),
                         [](const auto& info) { return std::string(info.param); });

TEST(LangFolder, HoldsOneTableForEachLanguageAndNothingElse) {
  std::set<std::string> expected, found;
  for (std::string_view l : Localization::kLanguages)
    expected.insert(std::string(Localization::FileStem(l)) + ".po");
  // Lists every entry directly in the folder, so a stray file or a subfolder fails as surely as a
  // missing table.
  for (const auto& e : std::filesystem::directory_iterator(LangDir()))
    found.insert(e.path().filename().string());
  EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace ls
