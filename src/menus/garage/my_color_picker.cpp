/*
 * Turns a thumb position on a colour spectrum into a colour and announces the change. A pointer
 * event passes through MoveThumbTo to SetThumbPosition, which clamps and moves the thumb, samples
 * the picture under it and hands the colour to SetValue. SampleAt and ClampToSpectrum are static,
 * so a kept position can be turned into a colour without a picker.
 */
#include "menus/garage/my_color_picker.h"

#include <algorithm>
#include <cmath>

#include "core/utility.h"
#include "engine/ui/sprite.h"

namespace ls {

void MyColorPicker::SetValue(engine::Color value) {
  // A drag across equal colours raises nothing. An inactive picker still stores the colour but
  // stays silent, so listeners then have to read Value themselves.
  if (Utility::CompareColorEquality(mValue.ToVec4(), value.ToVec4())) return;
  mValue = value;
  if (enabled() && gameObject().activeInHierarchy()) onChange.Raise();
}

glm::vec2 MyColorPicker::SpectrumSize() const { return colorSpectrum ? colorSpectrum->size : glm::vec2(0); }

engine::Color MyColorPicker::SampleAt(const engine::Image& image, glm::vec2 size, glm::vec3 thumbPosition) {
  if (image.width <= 0 || image.height <= 0 || size.x <= 0 || size.y <= 0) return engine::Color::White();
  const glm::vec3 p = ClampToSpectrum(thumbPosition, size);
  // Pixel centres span the picture edge to edge, so an edge position reads the edge colour.
  const float fx = (p.x + size.x / 2) / size.x * static_cast<float>(image.width - 1);
  // Row 0 is the bottom edge. With a size of 200 and 101 rows, y = 25 gives 125 / 200 * 100 =
  // 62.5, an even blend of rows 62 and 63.
  const float fy = (p.y + size.y / 2) / size.y * static_cast<float>(image.height - 1);
  const int x0 = std::clamp(static_cast<int>(std::floor(fx)), 0, image.width - 1);
  const int y0 = std::clamp(static_cast<int>(std::floor(fy)), 0, image.height - 1);
  // On the last column or row the neighbour is the pixel itself, so no read passes the end.
  const int x1 = std::min(x0 + 1, image.width - 1), y1 = std::min(y0 + 1, image.height - 1);
  const float tx = std::clamp(fx - static_cast<float>(x0), 0.f, 1.f);
  const float ty = std::clamp(fy - static_cast<float>(y0), 0.f, 1.f);
  auto at = [&](int x, int y) {
    const uint8_t* px = &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
    return engine::Color::FromBytes(px[0], px[1], px[2], px[3]);
  };
  const engine::Color bottom = engine::Color::Lerp(at(x0, y0), at(x1, y0), tx);
  const engine::Color top = engine::Color::Lerp(at(x0, y1), at(x1, y1), tx);
  return engine::Color::Lerp(bottom, top, ty);
}

glm::vec3 MyColorPicker::ClampToSpectrum(glm::vec3 position, glm::vec2 size) {
  // NaN from a damaged profile falls to the centre rather than poisoning the clamp.
  auto clampAxis = [](float v, float half) { return std::isnan(v) ? 0.f : std::clamp(v, -half, half); };
  return {clampAxis(position.x, size.x / 2), clampAxis(position.y, size.y / 2), 0};
}

engine::Color MyColorPicker::GetColor() const {
  if (!spectrum) return engine::Color::White();
  return SampleAt(*spectrum, SpectrumSize(), GetThumbPosition());
}

void MyColorPicker::SetThumbPosition(glm::vec3 localPosition) {
  if (thumb) thumb->localPosition = ClampToSpectrum(localPosition, SpectrumSize());
  SetValue(GetColor());
}

glm::vec3 MyColorPicker::GetThumbPosition() const { return thumb ? thumb->localPosition : glm::vec3(0); }

void MyColorPicker::MoveThumbTo(glm::vec2 screen) {
  if (!colorSpectrum) return;
  const glm::vec2 local = colorSpectrum->ScreenToLocal(screen);
  SetThumbPosition({local.x, local.y, 0});
}

}  // namespace ls
