/*
 * Feeds small hand-written PO texts to the parser and checks the entries, bad-line counts and log
 * lines that come out. Most tests go through the fixture's Parse, which expects success; those
 * about unusable input call ParsePo or LoadPoFile directly, because there an error is the right
 * answer. Damage comes in two grades: a few bad lines cost their entries and give one log line,
 * while input that is unusable as a whole gives an error and no entries. The fixture collects log
 * lines during each test, so silence can be checked too.
 */
#include "localization/po_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/log.h"

namespace ls {
namespace {

// The log sink captures `this`, so it must be removed in TearDown, while `logs_` still exists.
class PoLoaderTest : public testing::Test {
 protected:
  void SetUp() override {
    SetLogSink([this](std::string_view line) { logs_.emplace_back(line); });
  }
  void TearDown() override { SetLogSink({}); }

  // An error is recorded as a non-fatal failure and yields an empty vector, so callers assert the
  // size before they index into it.
  std::vector<PoEntry> Parse(std::string_view text, PoParseStats* stats = nullptr) {
    auto r = ParsePo(text, "test.po", stats);
    EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().message);
    return r.ok() ? r.value() : std::vector<PoEntry>{};
  }

  std::vector<std::string> logs_;
};

TEST_F(PoLoaderTest, ReadsKeyEnglishAndTranslationSkippingHeaderAndComments) {
  const auto entries = Parse(
      "# translator comment\n"
      "msgid \"\"\n"
      "msgstr \"\"\n"
      "\"Language: de\\n\"\n"
      "\n"
      "#. extracted comment\n"
      "#: scene.cpp:12\n"
      "#, fuzzy\n"
      "msgctxt \"Buy\"\n"
      "msgid \"Buy\"\n"
      "msgstr \"Kaufen\"\n"
      "\n"
      "#~ msgctxt \"Old\"\n"
      "#~ msgid \"Old\"\n"
      "#~ msgstr \"Alt\"\n");
  // The header has an empty msgid and no msgctxt, and is kept as an ordinary entry with an empty
  // context. The fuzzy mark does not drop `Buy`.
  ASSERT_EQ(entries.size(), 2u);  // header + Buy; the obsolete entry is a comment
  EXPECT_EQ(entries[0].context, "");
  EXPECT_EQ(entries[0].text, "Language: de\n");
  EXPECT_EQ(entries[1].context, "Buy");
  EXPECT_EQ(entries[1].id, "Buy");
  EXPECT_EQ(entries[1].text, "Kaufen");
  // Lines count from 1 and an entry is placed at its first line, here the msgctxt after eight
  // lines of header, blank and comments.
  EXPECT_EQ(entries[1].line, 9);
  EXPECT_TRUE(logs_.empty());
}

// `po` is what follows `msgstr ` in the source, quotes included, and may run over several lines;
// `expected` is the decoded text.
struct EscapeCase {
  const char* po;
  const char* expected;
};
class PoEscapes : public PoLoaderTest, public testing::WithParamInterface<EscapeCase> {};

TEST_P(PoEscapes, DecodesQuotedText) {
  const std::string text =
      std::string("msgctxt \"k\"\nmsgid \"x\"\nmsgstr ") + GetParam().po + "\n";
  const auto entries = Parse(text);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].text, GetParam().expected);
  EXPECT_TRUE(logs_.empty());
}

// In the raw literals a backslash is a real character of the PO text, so `\n` there is two
// characters that must decode to one newline. `\\n` must become a backslash and an n, which fails
// if the escapes are replaced in separate passes instead of left to right. The last case checks
// that UTF-8 bytes pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, PoEscapes,
    testing::Values(EscapeCase{R"("a\nb")", "a\nb"}, EscapeCase{R"("say \"hi\"")", "say \"hi\""},
                    EscapeCase{R"("back\\slash")", "back\\slash"},
                    EscapeCase{R"("\\n stays literal")", "\\n stays literal"},
                    EscapeCase{R"("tab\there")", "tab\there"},
                    EscapeCase{"\"\"\n\"first \"\n\"second\\n\"\n\"third\"", "first second\nthird"},
                    EscapeCase{"  \"indented\"   ", "indented"},
                    EscapeCase{"\"%1 gold\"", "%1 gold"},
                    EscapeCase{"\"\xE5\x8F\x96\xE6\xB6\x88\"", "\xE5\x8F\x96\xE6\xB6\x88"}));

// Pieces are joined with nothing between them: the space in `One two` comes from inside the first
// piece. A continuation belongs to the latest keyword, so msgid and msgstr do not mix.
TEST_F(PoLoaderTest, MultiLineContinuationsJoinTheFieldTheyFollow) {
  const auto entries = Parse(
      "msgctxt \"Long\"\n"
      "msgid \"\"\n"
      "\"One \"\n"
      "\"two\"\n"
      "msgstr \"\"\n"
      "\"Eins \"\n"
      "\"zwei\"\n");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].id, "One two");
  EXPECT_EQ(entries[0].text, "Eins zwei");
}

// The three BOM bytes stand right before the first msgctxt, so unless they are skipped that
// keyword is not recognised. The last entry has to be stored at the end of input, with no newline
// to close it.
TEST_F(PoLoaderTest, ToleratesCrLfBomAndMissingFinalNewline) {
  const auto entries =
      Parse("\xEF\xBB\xBFmsgctxt \"a\"\r\nmsgid \"A\"\r\nmsgstr \"x\"\r\n\r\nmsgctxt \"b\"\r\n"
            "msgid \"B\"\r\nmsgstr \"y\"");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].context, "a");
  EXPECT_EQ(entries[1].text, "y");
}

// A msgctxt or msgid that comes after a msgstr starts a new entry. The third has no msgctxt and
// must get an empty context, not the `b` of the entry before it.
TEST_F(PoLoaderTest, EntriesWithoutBlankLinesBetweenThemStaySeparate) {
  const auto entries = Parse(
      "msgctxt \"a\"\nmsgid \"A\"\nmsgstr \"1\"\n"
      "msgctxt \"b\"\nmsgid \"B\"\nmsgstr \"2\"\n"
      "msgid \"C\"\nmsgstr \"3\"\n");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1].context, "b");
  EXPECT_EQ(entries[1].text, "2");
  EXPECT_EQ(entries[2].context, "");
  EXPECT_EQ(entries[2].text, "3");
}

TEST_F(PoLoaderTest, SkipsBadLinesWithOneLogLineAndKeepsTheRest) {
  PoParseStats stats;
  const auto entries = Parse(
      "msgctxt \"ok1\"\nmsgid \"A\"\nmsgstr \"a\"\n\n"
      "garbage here\n"                                      // 5: no keyword
      "msgctxt \"bad\"\nmsgid \"B\"\nmsgstr \"unterminated\n"  // 8: no closing quote
      "\n"
      "msgctxt \"esc\"\nmsgid \"C\"\nmsgstr \"bad \\q escape\"\n"  // 12: unknown escape
      "\n"
      "\"orphan continuation\"\n"  // 14: nothing to continue
      "msgctxt \"ok2\"\nmsgid \"D\"\nmsgstr \"d\" trailing\n"  // 17: junk after the quote
      "\n"
      "msgctxt \"ok3\"\nmsgid \"E\"\nmsgstr \"e\"\n",
      &stats);
  std::vector<std::string> keys;
  for (const auto& e : entries) keys.push_back(e.context);
  // A bad msgstr line costs the whole entry, so `bad`, `esc` and also `ok2` are gone, the last one
  // for the junk after its closing quote.
  EXPECT_EQ(keys, (std::vector<std::string>{"ok1", "ok3"}));
  EXPECT_EQ(stats.badLines, 5);
  EXPECT_EQ(stats.firstBadLine, 5);
  ASSERT_EQ(logs_.size(), 1u);
  EXPECT_NE(logs_[0].find("test.po"), std::string::npos);
  EXPECT_NE(logs_[0].find("5 bad line"), std::string::npos);
}

TEST_F(PoLoaderTest, DropsPluralEntriesAndEntriesWithoutMsgstr) {
  // Plural and incomplete entries are well formed, so they are dropped without a log line. The
  // literal is split before `der` because C++ would otherwise read the d and e as more digits of
  // the hex escape.
  const auto entries = Parse(
      "msgctxt \"p\"\nmsgid \"one bike\"\nmsgid_plural \"%1 bikes\"\n"
      "msgstr[0] \"ein Motorrad\"\nmsgstr[1] \"%1 Motorr\xC3\xA4""der\"\n\n"
      "msgctxt \"nostr\"\nmsgid \"X\"\n\n"
      "msgctxt \"k\"\nmsgid \"K\"\nmsgstr \"kept\"\n");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].context, "k");
  EXPECT_TRUE(logs_.empty());
}

TEST_F(PoLoaderTest, BrokenInputIsAnError) {
  // Not one line here is PO, which makes it an error and not three skipped lines.
  EXPECT_FALSE(ParsePo("this is\nnot a PO file\n{ \"json\": true }\n", "broken.po").ok());
  // C3 opens a two-byte UTF-8 sequence, but `(` cannot continue it.
  EXPECT_FALSE(ParsePo("msgctxt \"a\"\nmsgid \"A\"\nmsgstr \"\xC3(\"\n", "latin1.po").ok());
  // These bytes would decode to U+110000, one past the last Unicode code point, U+10FFFF.
  EXPECT_FALSE(ParsePo("msgstr \"\xF4\x90\x80\x80\"\n", "beyond.po").ok());
  EXPECT_FALSE(LoadPoFile("/nonexistent/dir/xx.po").ok());
  // An empty table is not broken, just empty.
  auto empty = ParsePo("", "empty.po");
  ASSERT_TRUE(empty.ok());
  EXPECT_TRUE(empty.value().empty());
}

TEST_F(PoLoaderTest, LoadsAFileFromDisk) {
  const auto dir = std::filesystem::temp_directory_path() / ("ls_po_loader_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "xx.po";
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // LoadPoFile opens the file.
  std::ofstream(file, std::ios::binary) << "msgctxt \"Go\"\nmsgid \"GO!\"\nmsgstr \"LOS!\"\n";
  auto r = LoadPoFile(file);
  ASSERT_TRUE(r.ok());
  ASSERT_EQ(r.value().size(), 1u);
  EXPECT_EQ(r.value()[0].text, "LOS!");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ls
