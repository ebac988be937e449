#pragma once
// PNG files from RGBA8 pixels (stb_image_write).
#include <cstdint>
#include <string>
#include <vector>

namespace ls::engine {

class Renderer;
struct RenderTargetId;

enum class RowOrder : int32_t { TopDown, BottomUp };

// Writes an opaque PNG; false (with a log line) when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, RowOrder order);

}  // namespace ls::engine

namespace ls::engine {

// Reads a render target back and writes it as an opaque PNG; false when the backend cannot
// read back (the null renderer) or the file cannot be written.
bool WriteRenderTargetPng(Renderer& renderer, RenderTargetId target, const std::string& path);

}  // namespace ls::engine
