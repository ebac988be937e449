#pragma once
// Mesh data on the CPU side and the handle game code keeps. The renderer owns the
// uploaded copy; game code never sees a GL name.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/color.h"

namespace ls::engine {

struct Vertex {
  glm::vec3 position{0};
  glm::vec3 normal{0, 1, 0};
  glm::vec2 uv{0};
  Color color;  // multiplied with the material colour
};

// Axis-aligned box; an empty box has min > max.
struct Bounds {
  glm::vec3 min{1e30f};
  glm::vec3 max{-1e30f};

  bool empty() const { return min.x > max.x; }
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 extents() const { return (max - min) * 0.5f; }
  void Encapsulate(const glm::vec3& p);
  void Encapsulate(const Bounds& b);
  // The box around this box after a transform (still axis-aligned).
  Bounds Transformed(const glm::mat4& m) const;
  bool Contains(const glm::vec3& p) const;
};

// Index range drawn with one material (material i of a MeshRenderer draws sub-mesh i).
struct SubMesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

struct Mesh {
  std::string name;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // triangles
  std::vector<SubMesh> subMeshes;  // empty: one sub-mesh over all indices
  Bounds bounds;

  void RecalculateBounds();
  // Flat-shaded normals per triangle, averaged where triangles share a vertex.
  void RecalculateNormals();
  int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
  SubMesh GetSubMesh(int i) const;
  uint32_t triangleCount() const { return static_cast<uint32_t>(indices.size() / 3); }
};

// Handle to a mesh held by the renderer. 0 is "no mesh".
struct MeshId {
  uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(MeshId, MeshId) = default;
};

}  // namespace ls::engine
