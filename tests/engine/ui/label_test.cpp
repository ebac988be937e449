// Labels: shaping, printed size, wrapping, keys in the language in force.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/label.h"
#include "engine/ui/localization.h"
#include "engine/ui/text_engine.h"
#include "ui_test_util.h"

namespace ls::ui {
namespace {

using test::AddWidget;
using test::MakeRoot;

// Localization settings are static and outlive a test, so they are reset before and after each
// one; a language or lookup left behind would change the text of later tests. root is built from
// engine, so engine has to stay declared above it.
class Labels : public testing::Test {
 protected:
  void SetUp() override {
    Localization::ResetToDefaults();
    // A skip raised in SetUp keeps the test body from running, while TearDown still does its
    // reset.
    if (!TextEngine::For(engine).IsFontAvailable("DejaVu Sans")) GTEST_SKIP() << "DejaVu Sans is not installed";
  }
  void TearDown() override { Localization::ResetToDefaults(); }
  Label& MakeLabel(std::string_view text, float fontSize = 24) {
    auto& l = AddWidget<Label>(engine, root.transform(), "label", {400, 40});
    l.shrinkToFit = false;  // these measure shaping, not fitting
    l.SetFontSize(fontSize);
    l.SetText(text);
    return l;
  }
  engine::Engine engine{1};
  UiRoot& root = MakeRoot(engine);
};

TEST_F(Labels, PrintedWidthGrowsWithTextAndFontSize) {
  Label& l = MakeLabel("Go");
  const float shortWidth = l.printedWidth();
  l.SetText("Go faster");
  const float longWidth = l.printedWidth();
  EXPECT_GT(shortWidth, 10.f);
  EXPECT_GT(longWidth, shortWidth * 2);
  l.SetFontSize(48);
  // Twice the font size should give twice the width. The slack is a tenth of the old width, so 5%
  // of the expected value.
  EXPECT_NEAR(l.printedWidth(), longWidth * 2, longWidth * 0.1f);
  // Trailing spaces print nothing.
  l.SetFontSize(24);
  // longWidth was measured at size 24, so the size has to be back at 24 before the two widths can
  // be compared.
  l.SetText("Go faster   ");
  EXPECT_NEAR(l.printedWidth(), longWidth, 0.01f);
}

TEST_F(Labels, ChineseKoreanAndHindiTextPrints) {
  auto& te = TextEngine::For(engine);
  if (!te.IsFontAvailable("WenQuanYi Micro Hei") || !te.IsFontAvailable("Lohit Devanagari"))
    GTEST_SKIP() << "CJK or Devanagari font missing";
  for (const char* text : {"开始游戏", "게임 시작", "खेल शुरू करें", "ゲーム"}) {
    Label& l = MakeLabel(text);
    EXPECT_GT(l.printedWidth(), 40.f) << text;
    // A result of 0 means no glyph is missing. Each text needs only one of the two languages to
    // cover it completely.
    EXPECT_EQ(te.FindMissingGlyph(text, "Chinese") == 0 || te.FindMissingGlyph(text, "Hindi") == 0, true) << text;
    // Inactive widgets are not drawn, so hiding these labels leaves the one made below as the only
    // source of vertices for the glyph count.
    l.gameObject().SetActive(false);
  }
  // Devanagari clusters shape into fewer glyphs than characters (conjuncts and vowel signs).
  engine::Canvas canvas;
  Label& hindi = MakeLabel("क्षत्रिय");
  root.BuildDrawList(canvas, 1280, 720);
  size_t chars = 0;
  // DecodeUtf8 moves i past the character it reads, hence no increment here. size() counts bytes:
  // this word has 24 of them but 8 characters.
  for (size_t i = 0; i < hindi.text().size();) {
    DecodeUtf8(hindi.text(), i);
    ++chars;
  }
  // A glyph is a quad of two triangles, six vertices, so the division gives the number of glyphs
  // drawn.
  EXPECT_LT(canvas.vertices().size() / 6, chars);
}

TEST_F(Labels, WrapsAtSpacesAndBetweenChineseCharacters) {
  Label& l = MakeLabel("ride close to the traffic to earn a bonus");
  const float oneLine = l.printedWidth();
  // Text 2.5 times as wide as the limit cannot fit in two lines, so at least three are expected.
  l.SetWrapWidth(oneLine / 2.5f);
  EXPECT_GE(l.lineCount(), 3);
  EXPECT_LE(l.printedWidth(), oneLine / 2.5f + 0.01f);
  // A line is 1.2 times the font size high: 28.8 units at size 24, so three lines take 86.4.
  EXPECT_NEAR(l.printedSize().y, l.lineCount() * 24 * 1.2f, 0.01f);

  if (!TextEngine::For(engine).IsFontAvailable("WenQuanYi Micro Hei")) return;
  Label& zh = MakeLabel("在对向车道上超车可以获得三倍奖励");
  // These 16 characters hold no space, so reaching four lines requires breaks between the
  // characters themselves.
  zh.SetWrapWidth(zh.printedWidth() / 3.5f);
  EXPECT_GE(zh.lineCount(), 4);
  // The empty line between the two adjacent newlines counts as a line of its own.
  Label& nl = MakeLabel("one\ntwo\n\nfour");
  EXPECT_EQ(nl.lineCount(), 4);
}

TEST_F(Labels, ShapesOnlyWhenSomethingChanged) {
  Label& l = MakeLabel("Score 1,200");
  engine::Canvas canvas;
  root.BuildDrawList(canvas, 1280, 720);
  // Taken after the first draw, so shaping done by that draw is already in the baseline.
  const uint32_t after = l.shapeCount();
  for (int i = 0; i < 10; ++i) {
    // Setting an equal text must not count as a change, or labels refreshed every frame would be
    // shaped every frame.
    l.SetText("Score 1,200");
    canvas.Clear();
    root.BuildDrawList(canvas, 1280, 720);
  }
  EXPECT_EQ(l.shapeCount(), after);
  l.SetText("Score 1,300");
  root.BuildDrawList(canvas, 1280, 720);
  EXPECT_EQ(l.shapeCount(), after + 1);
  // A new screen scale re-rasterizes at the new size.
  root.BuildDrawList(canvas, 1920, 1080);
  // At 1920x1080 the root scale is 1.5, so size 24 text needs glyphs of 36 pixels.
  EXPECT_EQ(l.shapeCount(), after + 2);
}

// Stands in for the text table. An empty result means the key is unknown; a language other than
// the two named gets the English text, which is what the default language relies on.
std::string_view FakeTable(std::string_view key, std::string_view language) {
  if (key != "BTN_PLAY") return {};
  if (language == "Chinese") return "开始";
  if (language == "German") return "Spielen";
  return "Play";
}

TEST_F(Labels, KeyedTextFollowsTheLanguageInForce) {
  // The lookup has to be in place before SetKey, because the text is read right after it with no
  // layout in between. Later language changes are picked up by Layout.
  Localization::SetLookup(&FakeTable);
  auto& l = AddWidget<Label>(engine, root.transform(), "play", {200, 40});
  l.SetKey("BTN_PLAY");
  EXPECT_EQ(l.text(), "Play");
  Localization::SetLanguage("German");
  root.Layout();
  EXPECT_EQ(l.text(), "Spielen");
  Localization::SetLanguage("Chinese");
  root.Layout();
  EXPECT_EQ(l.text(), "开始");
  // A key without a text shows the key; direct text drops the key.
  l.SetKey("NO_SUCH_KEY");
  EXPECT_EQ(l.text(), "NO_SUCH_KEY");
  // Had the key survived SetText, the next layout in a new language would bring "NO_SUCH_KEY"
  // back.
  l.SetText("Fixed");
  Localization::SetLanguage("German");
  root.Layout();
  EXPECT_EQ(l.text(), "Fixed");
}

TEST_F(Labels, OutlineAndShadowDrawExtraCopiesUnderTheText) {
  Label& l = MakeLabel("AB");
  engine::Canvas canvas;
  root.BuildDrawList(canvas, 1280, 720);
  const size_t plain = canvas.vertices().size();
  ASSERT_GT(plain, 0u);
  l.effect = TextEffect::Outline;
  canvas.Clear();
  root.BuildDrawList(canvas, 1280, 720);
  // Eight outline copies plus the text itself make nine; a shadow adds one copy, making two. The
  // canvas is cleared before each draw so that the count covers that draw alone.
  EXPECT_EQ(canvas.vertices().size(), plain * 9);
  l.effect = TextEffect::Shadow;
  canvas.Clear();
  root.BuildDrawList(canvas, 1280, 720);
  EXPECT_EQ(canvas.vertices().size(), plain * 2);
  // The text itself comes last, in the label's colour.
  EXPECT_EQ(canvas.vertices().back().color, l.color.ToVec4());
}

}  // namespace
}  // namespace ls::ui

namespace ls::ui {
namespace {

// Fills the glyph atlas until it starts over, then checks that a label shaped earlier notices. Its
// stored glyph positions belong to the old contents, so it must shape again before it is drawn.
TEST(GlyphAtlas, GrowsThenStartsOverAndLabelsShapeAgain) {
  engine::Engine engine(1);
  TextEngine& te = TextEngine::For(engine);
  if (!te.IsFontAvailable("WenQuanYi Micro Hei")) GTEST_SKIP();
  UiRoot& root = test::MakeRoot(engine);
  auto& label = test::AddWidget<Label>(engine, root.transform(), "label", {400, 60});
  label.SetFontSize(40);
  label.SetText("开始");
  root.Layout();
  const uint32_t shapes = label.shapeCount();
  const uint32_t generation = te.atlasGeneration();
  // Thousands of distinct large ideographs cannot all fit.
  std::string many;
  // Encodes each code point as UTF-8 by hand. The whole range needs three bytes; 0x4E00, for
  // instance, becomes E4 B8 80.
  for (char32_t c = 0x4E00; c < 0x4E00 + 2500; ++c) {
    many += static_cast<char>(0xE0 | (c >> 12));
    many += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    many += static_cast<char>(0x80 | (c & 0x3F));
  }
  ShapedText out;
  // At 64 pixels, 2500 full squares cover about 10.2 million pixels, while a 2048x2048 atlas has
  // about 4.2 million.
  te.Shape(many, TextStyle{.fontSize = 64, .language = "Chinese"}, 1.f, out);
  EXPECT_GT(te.atlasGeneration(), generation);
  EXPECT_EQ(te.atlasImage().width, 2048);
  root.Layout();
  EXPECT_GT(label.shapeCount(), shapes);
  engine::Canvas canvas;
  root.BuildDrawList(canvas, 1280, 720);
  // Two glyphs of six vertices each.
  ASSERT_EQ(canvas.vertices().size(), 12u);
  for (const auto& v : canvas.vertices()) {
    EXPECT_GE(v.uv.x, 0.f);
    EXPECT_LE(v.uv.y, 1.f);
  }
}

}  // namespace
}  // namespace ls::ui

namespace ls::ui {
namespace {

// One text in one box. A wrapWidth of 0 leaves the text on one line, and shrinks tells whether it
// has to be scaled down to fit.
struct FitCase {
  const char* name;
  const char* text;
  const char* language;
  glm::vec2 box;
  float wrapWidth;
  TextAlign align;
  bool shrinks;
};

class LabelFit : public Labels, public testing::WithParamInterface<FitCase> {};

// Whatever the language, the glyphs land inside the label's box; only what does not fit
// prints smaller.
TEST_P(LabelFit, GlyphsStayInsideTheBox) {
  const FitCase c = GetParam();
  auto& te = TextEngine::For(engine);
  if (te.FindMissingGlyph(c.text, c.language) != 0) GTEST_SKIP() << "no font for " << c.language;
  Localization::SetLanguage(c.language);
  auto& l = AddWidget<Label>(engine, root.transform(), "label", c.box);
  l.SetFontSize(24);
  l.SetWrapWidth(c.wrapWidth);
  l.align = c.align;
  l.SetText(c.text);
  root.Layout();
  const Rect ink = l.printedRect();
  const Rect box = l.localRect();
  EXPECT_GE(ink.min.x, box.min.x - 1);
  EXPECT_LE(ink.max.x, box.max.x + 1);
  EXPECT_GE(ink.min.y, box.min.y - 1);
  EXPECT_LE(ink.max.y, box.max.y + 1);
  // The bound lies a little under 1, so a reduction of rounding size does not pass for shrinking.
  if (c.shrinks) EXPECT_LT(l.fitScale(), 0.97f);
  else EXPECT_EQ(l.fitScale(), 1.f);
  EXPECT_GE(l.fitScale(), l.minFitScale);
}

// Shrinking cases overflow in different directions. The 16 Chinese characters need about 384 units
// at size 24 but get 200, while the Hindi word has width to spare and a box of 22 units, lower
// than one 28.8 unit line. The names become part of the test names, so they must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Texts, LabelFit,
    testing::Values(FitCase{"ShortStaysItsSize", "Home", "English", {200, 40}, 0, TextAlign::Center, false},
                    FitCase{"LongOneLine", "Bestenlisten und Erfolge", "German", {160, 40}, 0, TextAlign::Center, true},
                    FitCase{"LongLeftAligned", "Bestenlisten und Erfolge", "German", {160, 40}, 0, TextAlign::Left, true},
                    FitCase{"WrappedTooTall", "Passe nah an den Autos vorbei, um einen Bonus zu bekommen", "German",
                            {300, 60}, 300, TextAlign::Center, true},
                    FitCase{"DevanagariInATightBox", "दूरी", "Hindi", {190, 22}, 0, TextAlign::Right, true},
                    FitCase{"ChineseTitle", "在对向车道上超车可以获得三倍奖励", "Chinese", {200, 40}, 0,
                            TextAlign::Center, true}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST_F(Labels, AWiderBoxFitsTheTextAgainAtItsOwnSize) {
  auto& l = AddWidget<Label>(engine, root.transform(), "label", {80, 40});
  l.SetText("Leaderboards");
  root.Layout();
  EXPECT_LT(l.fitScale(), 1.f);
  // size is a plain field with no setter to announce the change, so Layout has to notice it and
  // work out the scale afresh instead of keeping the smaller one.
  l.size = {400, 40};
  root.Layout();
  EXPECT_EQ(l.fitScale(), 1.f);
  // Never below the floor, even when nothing would fit.
  l.size = {4, 40};
  root.Layout();
  EXPECT_EQ(l.fitScale(), l.minFitScale);
}

}  // namespace
}  // namespace ls::ui
