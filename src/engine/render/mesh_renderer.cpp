/*
 * Connects the component to the Renderer system, which it looks up on each use. Enabling registers
 * it and disabling unregisters it; without a renderer both do nothing.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace ls::engine {

const MaterialRef& MeshRenderer::material() const {
  // Gives the returned reference something lasting to point at when there are no slots.
  static const MaterialRef kNone;
  return materials.empty() ? kNone : materials.front();
}

void MeshRenderer::SetMaterial(MaterialRef m) {
  if (materials.empty())
    materials.push_back(std::move(m));
  else
    materials.front() = std::move(m);
  // Static renderers are merged by material, so the merged draws must be rebuilt.
  if (isStatic)
    if (Renderer* r = engine().GetSystem<Renderer>()) r->MarkStaticDirty();
}

Bounds MeshRenderer::worldBounds() const {
  Renderer* r = engine().GetSystem<Renderer>();
  const Mesh* m = r ? r->GetMesh(mesh) : nullptr;
  if (!m) return {};
  return m->bounds.Transformed(transform().LocalToWorld());
}

void MeshRenderer::OnEnable() {
  if (Renderer* r = engine().GetSystem<Renderer>()) r->Register(*this);
}

void MeshRenderer::OnDisable() {
  if (Renderer* r = engine().GetSystem<Renderer>()) r->Unregister(*this);
}

}  // namespace ls::engine
