// The root draws through the renderer: it registers as a canvas source, and the sprite and
// glyph atlases reach the renderer as textures that the quads use.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/null_renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/text_engine.h"
#include "ui_test_util.h"

namespace ls::ui {
namespace {

class RecordingRenderer : public engine::NullRenderer {
 public:
  std::vector<engine::CanvasBatch> batches;
  size_t vertices = 0;
  std::vector<glm::vec4> vertexColors;

 protected:
  void Submit(const engine::FramePlan& plan) override {
    batches = canvas().batches();
    vertices = canvas().vertices().size();
    vertexColors.clear();
    for (const engine::CanvasVertex& v : canvas().vertices()) vertexColors.push_back(v.color);
    NullRenderer::Submit(plan);
  }
};

TEST(RendererPath, RootDrawsSpritesAndGlyphsWithTheirAtlasTextures) {
  engine::Engine engine(1);
  auto& renderer = engine.AddSystem(std::make_unique<RecordingRenderer>());
  renderer.SetScreenSize(1920, 1080);
  UiRoot& root = test::MakeRoot(engine);
  auto& panel = test::AddWidget<Sprite>(engine, root.transform(), "panel", {200, 100});
  panel.SetSprite("panel");
  panel.type = SpriteType::Sliced;
  auto& label = test::AddWidget<Label>(engine, panel.transform(), "label", {200, 40});
  label.SetText("Ride");
  engine.Frame(1.0 / 60);

  EXPECT_EQ(root.screenSize(), glm::ivec2(1920, 1080));
  const engine::TextureId sprites = SpriteAtlas::For(engine).texture();
  const engine::TextureId glyphs = TextEngine::For(engine).texture();
  ASSERT_TRUE(sprites);
  ASSERT_NE(renderer.GetImage(sprites), nullptr);
  ASSERT_FALSE(renderer.batches.empty());
  EXPECT_EQ(renderer.batches.front().texture, sprites);
  EXPECT_EQ(renderer.vertices, 6u * (9 + 4));  // nine slices and four glyphs
  if (TextEngine::For(engine).IsFontAvailable("DejaVu Sans")) {
    ASSERT_TRUE(glyphs);
    EXPECT_EQ(renderer.batches.back().texture, glyphs);
  }

  // A deactivated root draws nothing.
  root.gameObject().SetActive(false);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(renderer.vertices, 0u);
}

// Plain areas skip the texture: their colour is the tint times the texel they would show.
TEST(RendererPath, PlainAreasDrawUntexturedInTheirTexelsColour) {
  engine::Engine engine(1);
  auto& renderer = engine.AddSystem(std::make_unique<RecordingRenderer>());
  renderer.SetScreenSize(640, 480);
  UiRoot& root = test::MakeRoot(engine, 640, 480);
  const Color tint(0.5f, 1.f, 1.f, 0.5f);
  auto add = [&](const char* sprite, SpriteType type, glm::vec2 at) {
    auto& w = test::AddWidget<Sprite>(engine, root.transform(), sprite, {120, 90}, at);
    w.SetSprite(sprite);
    w.type = type;
    w.color = tint;
  };
  add("panel", SpriteType::Sliced, {-150, 0});
  add("white", SpriteType::Sliced, {0, 0});
  add("circle", SpriteType::Simple, {150, 0});
  engine.Frame(1.0 / 60);

  const SpriteAtlas& atlas = SpriteAtlas::For(engine);
  const SpriteInfo* panel = atlas.Find("panel");
  ASSERT_TRUE(panel && panel->solidCentre && !panel->solid);
  ASSERT_TRUE(atlas.Find("white")->solid);
  ASSERT_FALSE(atlas.Find("circle")->solidCentre);
  // The panel's middle texel, as the textured quad would sample it.
  const glm::ivec2 mid = glm::ivec2((panel->uvMin + panel->uvMax) * 0.5f * 1024.f);
  const uint8_t* texel = &atlas.image().pixels[(static_cast<size_t>(mid.y) * atlas.image().width + mid.x) * 4];
  const glm::vec4 expected = (tint * Color(texel[0] / 255.f, texel[1] / 255.f, texel[2] / 255.f, texel[3] / 255.f)).ToVec4();

  // Panel: four border quads, its centre untextured, four more; white: one quad; circle: textured.
  using Runs = std::vector<std::pair<bool, uint32_t>>;  // textured?, quads
  Runs runs;
  for (const engine::CanvasBatch& b : renderer.batches) runs.emplace_back(bool(b.texture), b.vertexCount / 6);
  ASSERT_EQ(runs, Runs({{true, 4}, {false, 1}, {true, 4}, {false, 1}, {true, 1}}));
  const engine::CanvasBatch& centre = renderer.batches[1];
  for (uint32_t i = 0; i < centre.vertexCount; ++i) {
    const glm::vec4 c = renderer.vertexColors[centre.firstVertex + i];
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(c[k], expected[k], 1e-5f);
  }
}

}  // namespace
}  // namespace ls::ui
