/*
 * Makes one soft dot texture in Awake, then has LateUpdate draw it as six tinted canvas quads of
 * different sizes. visibility_ carries the fade from frame to frame.
 */
#include "engine/render/lens_flare.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace ls::engine {
namespace {

// Alpha falls with the square of the distance left to the rim, reaching zero before the corners.
// The size must exceed 1, or c is zero and divides.
Image SoftDot(int size) {
  Image img = Image::Solid(size, size, 255, 255, 255, 0);
  img.wrap = TextureWrap::Clamp;
  const float c = (static_cast<float>(size) - 1.f) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c) / c;
      const float a = std::clamp(1.f - d, 0.f, 1.f);
      img.SetPixel(x, y, 255, 255, 255, static_cast<uint8_t>(a * a * 255.f));
    }
  return img;
}

}  // namespace

void LensFlare::Awake() {
  if (Renderer* r = engine().GetSystem<Renderer>()) glow_ = r->CreateTexture(SoftDot(64));
}

void LensFlare::LateUpdate() {
  Renderer* r = engine().GetSystem<Renderer>();
  Camera* cam = Camera::main();
  if (!r || !cam) return;
  const glm::vec3 p = cam->WorldToScreenPoint(transform().position());
  const glm::vec4 rect = cam->pixelRect();
  const bool onScreen = p.z > 0 && p.x >= rect.x && p.x <= rect.x + rect.z && p.y >= rect.y && p.y <= rect.y + rect.w;
  const float step = fadePerSecond * engine().clock().unscaledDeltaTime;
  // At the default 4 per second a full fade takes a quarter of a second.
  visibility_ = std::clamp(visibility_ + (onScreen ? step : -step), 0.f, 1.f);
  // A point behind the camera has no useful screen position, so drawing stops at once while the
  // fade runs on.
  if (visibility_ <= 0.f || p.z <= 0) return;

  const glm::vec2 sun(p.x, p.y), centre(rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f);
  const float h = rect.w;
  // Dimmer towards the edges, as a real lens does.
  const float edge = 1.f - std::min(1.f, glm::length(sun - centre) / (0.75f * rect.z));
  // With a 1600 pixel wide view and the sun 600 pixels off centre, edge is 0.5 and the factor 0.7;
  // it never drops below 0.4.
  const float k = visibility_ * brightness * (0.4f + 0.6f * edge);
  struct Ghost {
    float along, size, alpha;
    Color tint;
  };
  static constexpr Ghost kGhosts[] = {
      {0.f, 1.f, 0.55f, {1.f, 1.f, 1.f}},        {0.f, 0.25f, 0.9f, {1.f, 1.f, 1.f}},
      {0.45f, 0.12f, 0.25f, {0.6f, 1.f, 0.7f}},  {0.8f, 0.2f, 0.18f, {0.5f, 0.7f, 1.f}},
      {1.25f, 0.08f, 0.3f, {1.f, 0.6f, 0.4f}},   {1.7f, 0.3f, 0.12f, {0.7f, 0.6f, 1.f}},
  };
  for (const Ghost& g : kGhosts) {
    // 0 is the sun, 1 the centre, and larger values land on the opposite side.
    const glm::vec2 at = sun + (centre - sun) * g.along;
    const float half = glowSize * h * g.size * 0.5f;
    const Color c = color * g.tint;
    r->canvas().AddRect(at - glm::vec2(half), at + glm::vec2(half), Color(c.r, c.g, c.b, g.alpha * k), glow_);
  }
}

}  // namespace ls::engine
