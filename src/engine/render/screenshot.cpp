/*
 * Turns RGBA8 pixels into an opaque PNG: the size check comes first, then alpha and row order are
 * fixed on a copy that is encoded to disk. The render target path reads pixels back and feeds them
 * through the same steps.
 */
#include "engine/render/screenshot.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/renderer.h"

// Static so another user of stb in the program cannot clash with ours.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace ls::engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, RowOrder order) {
  // Widening before multiplying keeps the byte count out of int overflow; a longer buffer passes
  // and its excess is ignored.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    Logf("screenshot: bad image %dx%d", width, height);
    return false;
  }
  std::vector<uint8_t> rows(rgba.begin(), rgba.begin() + static_cast<long>(width) * height * 4);
  const size_t stride = static_cast<size_t>(width) * 4;
  // Alpha is every fourth byte from 3; a target's transparent background would otherwise show
  // through in the PNG.
  for (size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;
  // PNG rows run top down. With height 5, rows 0 and 1 swap with 4 and 3, and row 2 stays.
  if (order == RowOrder::BottomUp)
    for (int y = 0; y < height / 2; ++y)
      std::swap_ranges(rows.begin() + static_cast<long>(y * stride), rows.begin() + static_cast<long>((y + 1) * stride),
                       rows.begin() + static_cast<long>((height - 1 - y) * stride));
  if (!stbi_write_png(path.c_str(), width, height, 4, rows.data(), static_cast<int>(stride))) {
    Logf("screenshot: could not write %s", path.c_str());
    return false;
  }
  return true;
}

bool WriteRenderTargetPng(Renderer& renderer, RenderTargetId target, const std::string& path) {
  Image image;
  // A failed read-back returns before any file is touched.
  if (!renderer.ReadRenderTarget(target, image)) return false;
  return WritePng(path, image.width, image.height, image.pixels, RowOrder::BottomUp);
}

}  // namespace ls::engine
