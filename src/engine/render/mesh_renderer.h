#pragma once
// Draws a mesh with one material per sub-mesh at its object's transform.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace ls::engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshId meshId, MaterialRef material) : mesh(meshId), materials{std::move(material)} {}
  MeshRenderer(MeshId meshId, std::vector<MaterialRef> mats) : mesh(meshId), materials(std::move(mats)) {}

  MeshId mesh;
  // Shared: changing a material changes every renderer that holds it.
  std::vector<MaterialRef> materials;
  // Static scenery never moves after it is built; the renderer merges static renderers that
  // share a material into one draw per area. Move one and call Renderer::MarkStaticDirty().
  bool isStatic = false;
  // 0: the camera's far plane; otherwise the renderer is culled beyond this distance.
  float maxDrawDistance = 0;
  // Baked light-map slot (kept for content that carries it; the renderer lights in real time).
  int32_t lightmapIndex = -1;
  glm::vec4 lightmapScaleOffset{1, 1, 0, 0};

  const MaterialRef& material() const;  // the first slot (nullptr when none)
  void SetMaterial(MaterialRef m);      // replaces the first slot
  // World-space box of the mesh at the current transform (empty without a mesh).
  Bounds worldBounds() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace ls::engine
