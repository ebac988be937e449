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

 protected:
  void Submit(const engine::FramePlan& plan) override {
    batches = canvas().batches();
    vertices = canvas().vertices().size();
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

}  // namespace
}  // namespace ls::ui
