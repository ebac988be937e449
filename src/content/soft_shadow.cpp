#include "content/soft_shadow.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"

namespace ls::content {
namespace {

engine::Image BlobImage() {
  constexpr int kSize = 64;
  engine::Image im = engine::Image::Solid(kSize, kSize, 0, 0, 0, 0);
  im.name = "SoftShadow";
  im.wrap = engine::TextureWrap::Clamp;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = (x + 0.5f) / kSize * 2 - 1, v = (y + 0.5f) / kSize * 2 - 1;
      // A rounded box more than an ellipse (cars are long boxes), dark in the middle and
      // fading to nothing well inside the quad's edge, so no hard border ever shows.
      const float d = std::pow(std::pow(std::abs(u), 3.f) + std::pow(std::abs(v), 3.f), 1.f / 3.f);
      const float t = std::clamp((d - 0.45f) / 0.5f, 0.f, 1.f);
      const float a = 1 - t * t * (3 - 2 * t);
      im.SetPixel(x, y, 0, 0, 0, static_cast<uint8_t>(std::lround(a * 255)));
    }
  return im;
}

}  // namespace

engine::MaterialRef MakeSoftShadowMaterial(engine::Renderer* renderer, float darkness) {
  auto m = engine::MakeMaterial("SoftShadow", engine::ShaderKind::Unlit, engine::Color(0, 0, 0, darkness));
  m->MakeTransparent();
  m->depthWrite = false;
  if (renderer) m->SetMainTexture(renderer->CreateTexture(BlobImage()));
  return m;
}

engine::Mesh SoftShadowQuad(float halfWidth, float halfLength) {
  engine::Mesh q;
  engine::meshes::AddQuad(q, {-halfWidth, 0, -halfLength}, {-halfWidth, 0, halfLength}, {halfWidth, 0, halfLength},
                          {halfWidth, 0, -halfLength});
  engine::meshes::Finish(q);
  return q;
}

}  // namespace ls::content
