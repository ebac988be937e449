/*
 * Hashes the state a frame is drawn from into one 64-bit number, walking the passes, lights,
 * settings and canvas in a fixed order. Meshes and textures enter by handle rather than content,
 * so the renderer clears its saved fingerprints when their data changes. Anything new that affects
 * the picture has to be added here, or a changed frame could be taken for the last one.
 */
#include "engine/render/frame_signature.h"

#include <cstring>

#include "engine/core/game_object.h"
#include "engine/render/light.h"

namespace ls::engine {
namespace {

// FNV-1a over raw bytes: a few thousand canvas vertices and a few dozen draws a frame cost
// microseconds.
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
      h ^= p[i];
      h *= 1099511628211ull;
    }
  }
  template <typename T>
  void Add(const T& v) {
    // Hashes the object's raw bytes, so a type with padding could give different results for equal
    // values.
    Bytes(&v, sizeof(v));
  }
};

void AddMaterial(Hasher& hash, const Material* m) {
  // The pointer goes in even when null, so gaining or losing a material changes the result.
  hash.Add(m);
  if (!m) return;
  hash.Add(m->version());
  hash.Add(m->shader);
  hash.Add(m->blend);
  hash.Add(m->renderQueue);
  // Gathered in one array so that four bytes are hashed without reading the material's own layout.
  const bool flags[4] = {m->doubleSided, m->receiveFog, m->depthWrite, m->receiveLocalLights};
  hash.Add(flags);
  hash.Add(m->mainTextureScale);
  hash.Add(m->mainTextureOffset);
}

void AddLight(Hasher& hash, const Light* l) {
  hash.Add(l);
  const glm::mat4 at = l->transform().LocalToWorld();
  hash.Add(at);
  hash.Add(l->color);
  hash.Add(l->intensity);
  hash.Add(l->range);
  hash.Add(l->spotAngle);
}

void AddItems(Hasher& hash, const std::vector<DrawItem>& items) {
  // The count marks where one list ends: an item that moves from the opaque to the transparent
  // list changes the result.
  hash.Add(items.size());
  for (const DrawItem& d : items) {
    hash.Add(d.mesh.value);
    hash.Add(d.subMesh);
    AddMaterial(hash, d.material);
    hash.Add(d.model);
    hash.Add(d.lightMask);
  }
}

}  // namespace

uint64_t FrameSignature(const FramePlan& plan, const Canvas& canvas, const RenderSettings& settings, int width,
                        int height, float renderScale) {
  Hasher hash;
  hash.Add(width);
  hash.Add(height);
  hash.Add(renderScale);
  hash.Add(plan.passes.size());
  for (const CameraPass& pass : plan.passes) {
    // One pass with particles is enough to give up on the whole frame, before the remaining work
    // is done.
    if (!pass.particles.empty()) return 0;
    hash.Add(pass.camera);
    if (pass.camera) {
      hash.Add(pass.camera->rect);
      hash.Add(pass.camera->clearFlags);
      hash.Add(pass.camera->backgroundColor);
      hash.Add(pass.camera->isOverlay);
    }
    hash.Add(pass.view);
    hash.Add(pass.projection);
    hash.Add(pass.drawSky);
    AddItems(hash, pass.opaque);
    AddItems(hash, pass.transparent);
  }
  hash.Add(plan.sun);
  if (plan.sun) AddLight(hash, plan.sun);
  for (const Light* l : plan.spots) AddLight(hash, l);
  for (const Light* l : plan.points) AddLight(hash, l);
  hash.Add(settings.ambientLight);
  hash.Add(settings.fog);
  hash.Add(settings.fogMode);
  hash.Add(settings.fogColor);
  hash.Add(settings.fogDensity);
  hash.Add(settings.fogStartDistance);
  hash.Add(settings.fogEndDistance);
  AddMaterial(hash, settings.skybox.get());
  const auto& vertices = canvas.vertices();
  hash.Add(vertices.size());
  // data() of an empty vector may be null, so the bytes are hashed only when there are some.
  if (!vertices.empty()) hash.Bytes(vertices.data(), vertices.size() * sizeof(CanvasVertex));
  for (const CanvasBatch& b : canvas.batches()) {
    hash.Add(b.texture.value);
    hash.Add(b.clip);
    hash.Add(b.firstVertex);
    hash.Add(b.vertexCount);
  }
  // 0 is reserved for "always draw", so a hash that happens to be 0 is moved to 1.
  return hash.h == 0 ? 1 : hash.h;
}

}  // namespace ls::engine
