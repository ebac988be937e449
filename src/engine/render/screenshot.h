#pragma once
// PNG files from RGBA8 pixels (stb_image_write).
#include <cstdint>
#include <string>
#include <vector>

namespace ls::engine {

enum class RowOrder : int32_t { TopDown, BottomUp };

// Writes an opaque PNG; false (with a log line) when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, RowOrder order);

}  // namespace ls::engine
