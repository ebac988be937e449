#pragma once
// The paint shop's pictures, drawn by code: the colour spectrum of the garage's picker (hue
// across, white at the top through full colour to black at the bottom, greys at the right
// edge), the decal pictures of the four decal slots (index 0 is no decal) with their
// "dcl" + index sprites, and the ten glove looks with their "GloveIcon" + number sprites
// and materials ("_GloveMats/GloveMat" + number).
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/engine.h"
#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace ls {
class MotorProperties;
}

namespace ls::content {

// Root units of the picker's spectrum widget; kept thumb positions are in these units.
inline constexpr glm::vec2 kPaintSpectrumSize{300, 150};
const engine::Image& PaintSpectrumImage();
// The colour a kept thumb position gives, and the position nearest to a colour.
engine::Color PaintColorAt(glm::vec3 thumbPosition);
glm::vec3 ThumbPositionNearest(engine::Color color);
// A bike's kept paint.
engine::Color KeptPaint(const MotorProperties& bike);

inline constexpr int kDecalCount = 9;  // with the empty decal at 0
const engine::Image& DecalImage(int index);

// The spectrum and decal textures of this engine's renderer (ids 0 without one).
struct PaintTextures {
  engine::TextureId spectrum;
  std::vector<engine::TextureId> decals;
};
const PaintTextures& PaintTexturesOf(engine::Engine& engine);

inline constexpr int kGloveLookCount = 10;
// The material of glove `index` (0-based), shared by every hand that wears it; null
// outside 0..9. The hands' mesh carries only shading: the material brings the look.
engine::MaterialRef GloveMaterial(engine::Engine& engine, int index);

// Registers the textures and glove materials as resources, and the glove templates.
void RegisterPaintArt(engine::Engine& engine);
// Adds the "dcl" + index and "GloveIcon" + number sprites to the engine's atlas once.
void AddPaintSprites(engine::Engine& engine);

}  // namespace ls::content
