// Language in force, fallback to English, unknown keys, and where tables are read from.
#include "localization/localization.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/ui/localization.h"
#include "localization/language_helper.h"
#include "support/alloc_counter.h"

namespace ls {
namespace {

// Builds a table from key and text pairs. The key doubles as the English source text, which these
// tests do not look at.
TextTable Table(std::initializer_list<std::pair<const char*, const char*>> texts) {
  std::vector<PoEntry> entries;
  for (const auto& [k, t] : texts) entries.push_back(PoEntry{k, k, t});
  return TextTable::FromEntries(entries);
}

// Resets the language state around each test and collects what is logged meanwhile. The sink's
// lambda holds `this`, so TearDown has to remove it before the fixture is destroyed, or a later
// log line would write into a dead object.
class LocalizationTest : public testing::Test {
 protected:
  void SetUp() override {
    Localization::ResetToDefaults();
    SetLogSink([this](std::string_view line) { logs_.emplace_back(line); });
  }
  void TearDown() override {
    SetLogSink({});
    Localization::ResetToDefaults();
  }
  // Counts lines and not occurrences: a line that names `what` twice adds one.
  int LogsMentioning(std::string_view what) const {
    int n = 0;
    for (const auto& l : logs_) n += l.find(what) != std::string::npos;
    return n;
  }
  std::vector<std::string> logs_;
};

TEST_F(LocalizationTest, LooksUpTheLanguageInForceThenEnglishThenTheKey) {
  Localization::InstallTable("English", Table({{"Buy", "Buy"}, {"Yes", "Yes"}}));
  Localization::InstallTable("German", Table({{"Buy", "Kaufen"}}));
  ASSERT_TRUE(Localization::SetLanguage("German"));
  EXPECT_EQ(Localization::Text("Buy"), "Kaufen");
  EXPECT_EQ(Localization::Text("Yes"), "Yes");
  EXPECT_EQ(Localization::Text("NoSuchKey"), "NoSuchKey");
  // Every table gives up the key only after English did.
  EXPECT_EQ(LogsMentioning("Yes"), 0);
}

// Six look-ups of two keys must give two log lines. The helper's route is included, so it has to
// report through the same once-per-key rule.
TEST_F(LocalizationTest, UnknownKeyIsLoggedOncePerKey) {
  Localization::InstallTable("English", Table({{"Ok", "OK"}}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Localization::Text("Missing_A"), "Missing_A");
    EXPECT_EQ(LanguageHelper::GetTextFromKey("Missing_B"), "Missing_B");
  }
  EXPECT_EQ(LogsMentioning("Missing_A"), 1);
  EXPECT_EQ(LogsMentioning("Missing_B"), 1);
  EXPECT_EQ(logs_.size(), 2u);
}

TEST_F(LocalizationTest, ReturnedKeyOutlivesTheCallersString) {
  Localization::InstallTable("English", Table({}));
  std::string_view shown;
  {
    std::string key = "Temporary_Key";
    shown = Localization::Text(key);
    // Overwrites the characters at the same length before the string dies, so a view into the
    // caller's buffer would show x's. The returned view has to point at storage that the
    // localization code keeps.
    key.assign(key.size(), 'x');
  }
  EXPECT_EQ(shown, "Temporary_Key");
}

TEST_F(LocalizationTest, LookUpsAllocateNothingOnceTheTablesAreRead) {
  // Keyed labels look texts up when the language changes, which can be mid-menu.
  ASSERT_TRUE(Localization::SetLanguage("Japanese"));
  (void)Localization::Text("Missing_Key");  // first report allocates its copy
  size_t total = 0;
  test::AllocCounter allocs;
  // Repeating the missing key matters: if it were logged again, the sink's emplace_back would
  // allocate and be counted. The sizes are summed and checked so that the results are used.
  for (int i = 0; i < 100; ++i) {
    total += Localization::Text("Score").size() + Localization::Text("Missing_Key").size();
    total += ui::Localization::Get("Garage").size();
  }
  EXPECT_EQ(allocs.Count(), 0u);
  EXPECT_GT(total, 0u);
}

TEST_F(LocalizationTest, UnknownLanguageKeepsTheLanguageInForce) {
  ASSERT_TRUE(Localization::SetLanguage("Korean"));
  EXPECT_FALSE(Localization::SetLanguage("Klingon"));
  EXPECT_FALSE(Localization::SetLanguage("chinese"));  // names are exact
  EXPECT_EQ(Localization::CurrentLanguage(), "Korean");
  EXPECT_EQ(LogsMentioning("Klingon"), 1);
}

TEST_F(LocalizationTest, ReadsTablesLazilyFromTheFolderAndSurvivesAMissingFile) {
  // The process id keeps test processes running side by side out of each other's folder;
  // remove_all clears what an earlier run with the same id may have left.
  const auto dir = std::filesystem::temp_directory_path() / ("ls_localization_test_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The key `Go` differs from the text `GO!`, so getting `GO!` below proves that en.po was read
  // and the key was not just handed back.
  std::ofstream(dir / "en.po") << "msgctxt \"Go\"\nmsgid \"GO!\"\nmsgstr \"GO!\"\n";
  std::ofstream(dir / "fr.po") << "msgctxt \"Go\"\nmsgid \"GO!\"\nmsgstr \"PARTEZ !\"\n";
  Localization::UseFolder(dir);

  ASSERT_TRUE(Localization::SetLanguage("French"));
  EXPECT_EQ(Localization::Text("Go"), "PARTEZ !");
  // Setting a known language succeeds even when its file is absent; its texts then come from
  // English.
  ASSERT_TRUE(Localization::SetLanguage("Swedish"));  // sv.po is missing
  EXPECT_EQ(Localization::Text("Go"), "GO!");
  EXPECT_EQ(Localization::Text("Go"), "GO!");
  EXPECT_EQ(LogsMentioning("Swedish"), 1);  // not retried on every look-up
  std::filesystem::remove_all(dir);
}

TEST_F(LocalizationTest, LoadingScreensForcedChineseWinsOverTheSavedLanguage) {
  // The loading screen sets "Chinese" whatever the profile holds.
  ASSERT_TRUE(LanguageHelper::SetLanguage("German"));
  const std::string german = LanguageHelper::GetPlayText();
  ASSERT_TRUE(LanguageHelper::SetLanguage("Chinese"));
  EXPECT_EQ(LanguageHelper::CurrentLanguage(), "Chinese");
  // Differing from both the German and the English text rules out a stale language as well as the
  // fallback.
  EXPECT_NE(LanguageHelper::GetPlayText(), german);
  EXPECT_NE(LanguageHelper::GetPlayText(), "Play");
  EXPECT_TRUE(logs_.empty());
}

// Polish has no `Store`, so the toolkit's look-up must fall back to English as the game's own
// does.
TEST_F(LocalizationTest, KeyedLabelsReadTheSameTablesAndLanguage) {
  Localization::InstallTable("English", Table({{"Garage", "Garage"}, {"Store", "Store"}}));
  Localization::InstallTable("Polish", Table({{"Garage", "Garaż"}}));
  const uint32_t before = ui::Localization::revision();
  ASSERT_TRUE(Localization::SetLanguage("Polish"));
  EXPECT_NE(ui::Localization::revision(), before);  // keyed labels fetch again
  EXPECT_EQ(ui::Localization::language(), "Polish");
  EXPECT_EQ(ui::Localization::Get("Garage"), "Garaż");
  EXPECT_EQ(ui::Localization::Get("Store"), "Store");
  EXPECT_EQ(ui::Localization::Get("Label_Nowhere"), "Label_Nowhere");
  EXPECT_EQ(Localization::Text("Label_Nowhere"), "Label_Nowhere");
  // The key was missed through both interfaces yet logged once, so they share one record of
  // reported keys.
  EXPECT_EQ(LogsMentioning("Label_Nowhere"), 1);
}

TEST_F(LocalizationTest, LanguageSetOnTheToolkitIsTheLanguageInForce) {
  Localization::InstallTable("English", Table({{"Yes", "Yes"}}));
  Localization::InstallTable("Turkish", Table({{"Yes", "Evet"}}));
  ui::Localization::SetLanguage("Turkish");
  EXPECT_EQ(LanguageHelper::CurrentLanguage(), "Turkish");
  EXPECT_EQ(LanguageHelper::GetYesText(), "Evet");
  ui::Localization::SetLanguage("Elvish");  // not ours: English texts, no crash
  // `Evet` here would mean that Turkish was still in force. Unlike Localization::SetLanguage, the
  // toolkit's setter does not hold on to the previous language when the name is unknown.
  EXPECT_EQ(LanguageHelper::GetYesText(), "Yes");
}

TEST(AssetsFolder, EnvironmentOverridesAndTheDefaultFindsTheTables) {
  // Cleared first so that a value from the shell running the tests cannot stand in for the
  // default.
  ASSERT_EQ(unsetenv("LS_ASSETS_DIR"), 0);
  EXPECT_TRUE(std::filesystem::exists(Localization::LangFolder() / "en.po"))
      << Localization::LangFolder();
  ASSERT_EQ(setenv("LS_ASSETS_DIR", "/some/where", 1), 0);
  // Only the path is compared, so the folder need not exist. The changed result also shows that
  // the variable is read again on a later call.
  EXPECT_EQ(Localization::LangFolder(), std::filesystem::path("/some/where/lang"));
  unsetenv("LS_ASSETS_DIR");
}

}  // namespace
}  // namespace ls
