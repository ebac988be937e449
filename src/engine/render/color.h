/*
 * A plain value type for colours with component-wise arithmetic and conversions to and from glm
 * vectors. Nothing clamps its components, so results may leave 0..1.
 */
#pragma once
// Linear RGBA colour with components in 0..1 (values above 1 brighten emissive lamps).
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace ls::engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.f) : r(red), g(green), b(blue), a(alpha) {}
  static constexpr Color Grey(float v, float alpha = 1.f) { return {v, v, v, alpha}; }
  // Only scales the range, with no gamma conversion: 255 becomes 1 and 51 becomes 0.2.
  static constexpr Color FromBytes(int red, int green, int blue, int alpha = 255) {
    return {red / 255.f, green / 255.f, blue / 255.f, alpha / 255.f};
  }

  glm::vec4 ToVec4() const { return {r, g, b, a}; }
  glm::vec3 rgb() const { return {r, g, b}; }
  static Color FromVec4(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
  // t is not clamped: 0 gives from, 1 gives to, and 2 goes as far again beyond to.
  static Color Lerp(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
  }

  // Alpha is scaled too, so halving White() also makes it half transparent. Multiply by a Color
  // with alpha 1 to keep the opacity.
  friend constexpr Color operator*(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
  friend constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  friend constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
  friend constexpr bool operator==(const Color&, const Color&) = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
};

}  // namespace ls::engine
