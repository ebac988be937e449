/*
 * Collects coloured, textured quads as a flat list of triangle vertices plus batches that say
 * which texture and clip each run uses. AddRect and AddDebugText both build corners for AddQuad,
 * which drops invisible quads and sends six vertices through Push. Drawing order is the order of
 * the calls.
 */
#include "engine/render/canvas.h"

#include <glm/common.hpp>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

namespace ls::engine {

Canvas::Canvas() {
  vertices_.reserve(6 * 2048);
  batches_.reserve(256);
}

void Canvas::Clear() {
  vertices_.clear();
  batches_.clear();
}

void Canvas::Push(const CanvasVertex& v, TextureId texture, const ClipRect& clip) {
  // Only the last batch can grow, which keeps the painting order. Two rectangles with the same
  // texture and clip make one batch of 12 vertices; another texture between them makes three
  // batches.
  if (batches_.empty() || !(batches_.back().texture == texture) || !(batches_.back().clip == clip))
    batches_.push_back(CanvasBatch{texture, clip, static_cast<uint32_t>(vertices_.size()), 0});
  vertices_.push_back(v);
  ++batches_.back().vertexCount;
}

void Canvas::AddRect(glm::vec2 min, glm::vec2 max, Color color, TextureId texture, glm::vec2 uvMin, glm::vec2 uvMax,
                     ClipRect clip) {
  const glm::vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  const glm::vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
  AddQuad(corners, uvs, color, texture, clip);
}

void Canvas::AddQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4], Color color, TextureId texture, ClipRect clip) {
  glm::vec2 lo = corners[0], hi = corners[0];
  // The corners may be rotated, so the visibility tests use the box around them.
  for (int i = 1; i < 4; ++i) lo = glm::min(lo, corners[i]), hi = glm::max(hi, corners[i]);
  if (boundsW_ > 0 && (hi.x <= 0 || hi.y <= 0 || lo.x >= static_cast<float>(boundsW_) || lo.y >= static_cast<float>(boundsH_)))
    return;
  if (clip.enabled() && (hi.x <= static_cast<float>(clip.x) || hi.y <= static_cast<float>(clip.y) ||
                         lo.x >= static_cast<float>(clip.x + clip.width) || lo.y >= static_cast<float>(clip.y + clip.height)))
    return;
  const glm::vec4 c = color.ToVec4();
  // Two triangles that share the diagonal from corner 0 to corner 2.
  static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
  for (int i : kOrder) Push(CanvasVertex{corners[i], uvs[i], c}, texture, clip);
}

float Canvas::AddDebugText(glm::vec2 topLeft, const char* text, Color color, float scale) {
  // stb_easy_font emits quads in a y-down space; 4 vertices of 16 bytes each.
  static char buffer[64 * 1024];
  // One quad takes 64 bytes, so the buffer holds 1024 quads; the font stops adding when it is
  // full.
  const int quads = stb_easy_font_print(0, 0, const_cast<char*>(text), nullptr, buffer, sizeof(buffer));
  struct V {
    float x, y, z;
    unsigned char c[4];
  };
  const V* v = reinterpret_cast<const V*>(buffer);
  const glm::vec2 uv[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
  for (int q = 0; q < quads; ++q) {
    glm::vec2 corners[4];
    // Turning y upwards reverses the winding, so the corners are stored backwards to start at the
    // bottom-left again, counter-clockwise, as AddQuad expects.
    for (int k = 0; k < 4; ++k)
      corners[3 - k] = {topLeft.x + v[q * 4 + k].x * scale, topLeft.y - v[q * 4 + k].y * scale};
    AddQuad(corners, uv, color);
  }
  return static_cast<float>(stb_easy_font_width(const_cast<char*>(text))) * scale;
}

}  // namespace ls::engine
