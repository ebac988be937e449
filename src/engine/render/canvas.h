#pragma once
// Screen-space quads drawn over the world at full resolution: the HUD and menus (through
// the widget toolkit) and debug overlays. Coordinates are pixels, origin bottom-left.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/color.h"
#include "engine/render/texture.h"

namespace ls::engine {

// Scissor rectangle in pixels; width < 0 means no clipping.
struct ClipRect {
  int x = 0, y = 0, width = -1, height = -1;
  bool enabled() const { return width >= 0; }
  friend bool operator==(const ClipRect&, const ClipRect&) = default;
};

struct CanvasVertex {
  glm::vec2 position;
  glm::vec2 uv;
  glm::vec4 color;
};

// Consecutive quads with the same texture and clip draw together.
struct CanvasBatch {
  TextureId texture;
  ClipRect clip;
  uint32_t firstVertex = 0;
  uint32_t vertexCount = 0;  // 6 per quad
};

class Canvas {
 public:
  Canvas();
  void Clear();
  // Quads wholly outside the target (or their clip rectangle) are dropped: panels slid off
  // screen by tweens still draw every frame. Width <= 0: no bounds.
  void SetBounds(int width, int height) { boundsW_ = width, boundsH_ = height; }
  // Axis-aligned quad.
  void AddRect(glm::vec2 min, glm::vec2 max, Color color, TextureId texture = {}, glm::vec2 uvMin = {0, 0},
               glm::vec2 uvMax = {1, 1}, ClipRect clip = {});
  // Any four corners (rotated or skewed sprites), counter-clockwise from bottom-left.
  void AddQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4], Color color, TextureId texture = {},
               ClipRect clip = {});
  // Tiny built-in debug font, about 6 x scale pixels per character; returns the width drawn.
  float AddDebugText(glm::vec2 topLeft, const char* text, Color color, float scale = 2.f);

  const std::vector<CanvasVertex>& vertices() const { return vertices_; }
  const std::vector<CanvasBatch>& batches() const { return batches_; }
  bool empty() const { return vertices_.empty(); }

 private:
  void Push(const CanvasVertex& v, TextureId texture, const ClipRect& clip);
  std::vector<CanvasVertex> vertices_;
  std::vector<CanvasBatch> batches_;
  int boundsW_ = 0, boundsH_ = 0;
};

// Something that draws into the overlay each frame, just before it is drawn (the widget
// toolkit's root registers one).
class CanvasSource {
 public:
  virtual ~CanvasSource() = default;
  virtual void DrawCanvas(Canvas& canvas, int screenWidth, int screenHeight) = 0;
};

}  // namespace ls::engine
