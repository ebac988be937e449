/*
 * Fills and edits RGBA8 images in memory, four bytes per pixel, rows packed without padding.
 */
#include "engine/render/texture.h"

namespace ls::engine {

Image Image::Solid(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  Image img;
  img.width = width;
  img.height = height;
  // Widened before multiplying so that large sizes don't overflow int; 2x2 gives 16 bytes.
  img.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (size_t i = 0; i < img.pixels.size(); i += 4) {
    img.pixels[i] = r;
    img.pixels[i + 1] = g;
    img.pixels[i + 2] = b;
    img.pixels[i + 3] = a;
  }
  return img;
}

void Image::SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  // With width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  pixels[i] = r;
  pixels[i + 1] = g;
  pixels[i + 2] = b;
  pixels[i + 3] = a;
}

}  // namespace ls::engine
