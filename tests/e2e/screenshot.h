#pragma once
// Screenshots read back for pixel checks: regions are given in fractions of the picture,
// y from the top.
#include <cmath>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace ls::test {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;

  // Mean of one channel (0 red, 1 green, 2 blue) or of the luminance (3).
  double Mean(double x0, double y0, double x1, double y1, int channel = 3) const {
    double sum = 0;
    int n = 0;
    for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
      for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
        sum += channel < 3 ? At(x, y)[channel] : LumaOf(At(x, y));
        ++n;
      }
    return n ? sum / n : 0;
  }
  double Luma(double x0, double y0, double x1, double y1) const { return Mean(x0, y0, x1, y1); }
  double LumaStdDev() const {
    const double mean = Mean(0, 0, 1, 1);
    double var = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
      const double l = LumaOf(&rgb[i]) - mean;
      var += l * l;
    }
    return rgb.empty() ? 0 : std::sqrt(var / static_cast<double>(rgb.size() / 3));
  }
  // Share of pixels brighter than `threshold` (text on a dark panel).
  double BrightShare(double x0, double y0, double x1, double y1, int threshold) const {
    int bright = 0, n = 0;
    for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
      for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
        bright += LumaOf(At(x, y)) > threshold;
        ++n;
      }
    return n ? static_cast<double>(bright) / n : 0;
  }

 private:
  const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
  static double LumaOf(const unsigned char* p) { return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]; }
};

// An empty picture when the file is missing or unreadable.
inline Picture LoadPicture(const std::string& path) {
  Picture pic;
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &pic.width, &pic.height, &channels, 3);
  if (!data) {
    pic.width = pic.height = 0;
    return pic;
  }
  pic.rgb.assign(data, data + static_cast<size_t>(pic.width) * pic.height * 3);
  stbi_image_free(data);
  return pic;
}

}  // namespace ls::test
