#pragma once
// The toolkit's sprite atlas, drawn by code when first asked for: rounded panels, buttons,
// bars, badges, circles, rings and simple icons. Content may add its own pictures before the
// first frame is drawn. Sprites carry a 9-slice border for panels that stretch.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/engine_system.h"
#include "engine/render/color.h"
#include "engine/render/texture.h"

namespace ls::engine {
class Engine;
class Renderer;
}  // namespace ls::engine

namespace ls::ui {

struct SpriteInfo {
  std::string name;
  glm::vec2 uvMin{0}, uvMax{1};
  glm::ivec2 pixelSize{0};
  glm::vec4 border{0};  // left, bottom, right, top insets in pixels (9-slice)
  // Every pixel inside the border (solidCentre) or of the whole picture (solid) has the
  // colour solidColor: such areas draw untextured, which halves their cost on a software
  // rasterizer (panel centres, plain rectangles).
  bool solidCentre = false;
  bool solid = false;
  engine::Color solidColor;
};

// Draws a sprite into the atlas image at (x, y) (bottom-left), size w x h.
using SpritePainter = std::function<void(engine::Image& image, int x, int y, int w, int h)>;

class SpriteAtlas : public engine::EngineSystem {
 public:
  SpriteAtlas();
  // The engine's atlas with the toolkit's built-in sprites, added on first use.
  static SpriteAtlas& For(engine::Engine& engine);

  // False when the atlas has no room left or the name is taken. The painter's blends stay in
  // the sprite's cell. A sprite's picture depends on its name and size alone: a later atlas
  // in the same process copies the first painting.
  bool Add(std::string_view name, int width, int height, glm::vec4 border, const SpritePainter& painter);
  const SpriteInfo* Find(std::string_view name) const;
  std::vector<std::string> Names() const;

  engine::TextureId texture() const { return texture_; }
  const engine::Image& image() const { return image_; }
  void Upload(engine::Renderer& renderer);

 private:
  void AddBuiltIns();
  void Paint(std::string_view name, int x, int y, int w, int h, const SpritePainter& painter);
  engine::Image image_;
  std::vector<SpriteInfo> sprites_;
  std::map<std::string, size_t, std::less<>> byName_;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  engine::TextureId texture_;
  engine::Renderer* uploadedTo_ = nullptr;
  bool dirty_ = true;
};

// Paint helpers for code-drawn sprites (anti-aliased, premultiplied by nothing: white shapes
// with alpha, tinted by the widget colour).
namespace paint {
// Coverage of a rounded rectangle of size w x h and corner radius r at pixel (px, py).
float RoundedRect(float px, float py, float w, float h, float r);
void Blend(engine::Image& image, int x, int y, float coverage, uint8_t r = 255, uint8_t g = 255, uint8_t b = 255);
void FillRoundedRect(engine::Image& image, int x, int y, int w, int h, float radius, uint8_t r = 255, uint8_t g = 255,
                     uint8_t b = 255);
void FillCircle(engine::Image& image, float cx, float cy, float radius, uint8_t r = 255, uint8_t g = 255,
                uint8_t b = 255);
void FillPolygon(engine::Image& image, const glm::vec2* points, int count, uint8_t r = 255, uint8_t g = 255,
                 uint8_t b = 255);
}  // namespace paint

}  // namespace ls::ui
