/*
 * Works out the data that follows from a mesh's vertices and indices: its box, its normals and the
 * index range of each sub-mesh. A box starts inverted, so the first point added sets both corners.
 */
#include "engine/render/mesh.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace ls::engine {

void Bounds::Encapsulate(const glm::vec3& p) {
  min = glm::min(min, p);
  max = glm::max(max, p);
}

void Bounds::Encapsulate(const Bounds& b) {
  // The inverted corners of an empty box, 1e30 and -1e30, would otherwise stretch this one to a
  // huge size.
  if (b.empty()) return;
  Encapsulate(b.min);
  Encapsulate(b.max);
}

Bounds Bounds::Transformed(const glm::mat4& m) const {
  if (empty()) return *this;
  // Arvo's method: the new extents are the absolute matrix times the old extents.
  const glm::vec3 c = glm::vec3(m * glm::vec4(center(), 1.f));
  const glm::vec3 e = extents();
  glm::vec3 ne(0);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) ne[row] += std::abs(m[col][row]) * e[col];
  Bounds out;
  out.min = c - ne;
  out.max = c + ne;
  return out;
}

bool Bounds::Contains(const glm::vec3& p) const {
  return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
}

void Mesh::RecalculateBounds() {
  bounds = Bounds{};
  for (const Vertex& v : vertices) bounds.Encapsulate(v.position);
}

void Mesh::RecalculateNormals() {
  for (Vertex& v : vertices) v.normal = glm::vec3(0);
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    Vertex& a = vertices[indices[i]];
    Vertex& b = vertices[indices[i + 1]];
    Vertex& c = vertices[indices[i + 2]];
    // Left unnormalised: its length is twice the triangle's area, so large triangles weigh more in
    // the shared normal.
    const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    a.normal += n;
    b.normal += n;
    c.normal += n;
  }
  for (Vertex& v : vertices) {
    const float len = glm::length(v.normal);
    v.normal = len > 1e-12f ? v.normal / len : glm::vec3(0, 1, 0);
  }
}

SubMesh Mesh::GetSubMesh(int i) const {
  if (subMeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
  // A bad index gives a range of zero indices, which draws nothing.
  if (i < 0 || i >= static_cast<int>(subMeshes.size())) return {};
  return subMeshes[static_cast<size_t>(i)];
}

}  // namespace ls::engine
