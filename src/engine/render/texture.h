#pragma once
// Textures are RGBA8 images made by the game's own code (atlases, gradients, decals).
#include <cstdint>
#include <string>
#include <vector>

namespace ls::engine {

enum class TextureFilter : int32_t { Linear, Nearest };
enum class TextureWrap : int32_t { Repeat, Clamp };

struct Image {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // RGBA8, row 0 at the bottom (GL order)
  TextureFilter filter = TextureFilter::Linear;
  TextureWrap wrap = TextureWrap::Repeat;
  bool mipmaps = true;

  static Image Solid(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
  void SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
};

// Handle to a texture held by the renderer. 0 is "no texture" (reads as white).
struct TextureId {
  uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(TextureId, TextureId) = default;
};

// Handle to a render target held by the renderer (see Renderer::CreateRenderTarget). 0 is
// "none": a camera without one draws on the screen.
struct RenderTargetId {
  uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(RenderTargetId, RenderTargetId) = default;
};

}  // namespace ls::engine
