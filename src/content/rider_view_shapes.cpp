/*
 * Appends tubes and flat polygons to a mesh, leaving what it already holds in place. Both builders
 * add vertices through Push, which also grows the bounds, and triangles through Facing, which
 * settles the winding, so callers may give corners in either direction. Input too small to form a
 * surface adds nothing.
 */
#include "content/rider_view_shapes.h"

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

namespace ls::content::shapes {
namespace {

using engine::Color;
using engine::Mesh;

uint32_t Push(Mesh& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv, Color c) {
  m.vertices.push_back(engine::Vertex{p, n, uv, c});
  m.bounds.Encapsulate(p);
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

// A triangle turned so that it faces `outward` (the meshes' front faces wind so that
// cross(b - a, c - a) points out).
void Facing(Mesh& m, uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward) {
  const glm::vec3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
  // A negative dot product means the triangle winds away from outward, and swapping two corners
  // reverses it.
  if (glm::dot(glm::cross(pb - pa, pc - pa), outward) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

glm::vec3 SafeNormalize(glm::vec3 v, glm::vec3 fallback) {
  const float l = glm::length(v);
  return l > 1e-9f ? v / l : fallback;
}

}  // namespace

void AddTube(Mesh& mesh, std::initializer_list<Ring> ringList, int sides, Color color, glm::vec3 up, bool capStart,
             bool capEnd) {
  const std::vector<Ring> rings(ringList);
  const size_t n = rings.size();
  if (n < 2 || sides < 3) return;
  float total = 0;
  for (size_t i = 1; i < n; ++i) total += glm::length(rings[i].centre - rings[i - 1].centre);
  // Centres that all coincide give the tube no direction, and the texture's v is divided by this
  // length below.
  if (total <= 0) return;
  const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
  const uint32_t perRing = static_cast<uint32_t>(sides) + 1;  // a seam column for the wrap of u
  std::vector<glm::vec3> tangents(n);
  float along = 0;
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) along += glm::length(rings[i].centre - rings[i - 1].centre);
    // The tangent runs from the previous ring to the next, so it follows a bend smoothly; the end
    // rings use themselves and their one neighbour.
    const glm::vec3 prev = rings[i > 0 ? i - 1 : i].centre, next = rings[i + 1 < n ? i + 1 : i].centre;
    const glm::vec3 t = SafeNormalize(next - prev, {0, 0, 1});
    tangents[i] = t;
    glm::vec3 side = glm::cross(up, t);
    // When up is parallel to the tube the cross product vanishes, so the x axis stands in.
    if (glm::length(side) < 1e-4f) side = glm::cross(glm::vec3(1, 0, 0), t);
    side = glm::normalize(side);
    const glm::vec3 ringUp = glm::normalize(glm::cross(t, side));
    const glm::vec2 r = rings[i].radius;
    for (uint32_t k = 0; k < perRing; ++k) {
      const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(sides);
      const float ca = std::cos(a), sa = std::sin(a);
      const glm::vec3 p = rings[i].centre + side * (ca * r.x) + ringUp * (sa * r.y);
      // Dividing by the radii gives an ellipse's normal, which isn't the direction from the
      // centre: with radii (2, 1) at 45 degrees it is about (0.45, 0.89), leaning towards the
      // flatter side. The floor keeps a ring of zero radius from dividing by zero.
      const glm::vec3 nrm = SafeNormalize(side * (ca / std::fmax(r.x, 1e-5f)) + ringUp * (sa / std::fmax(r.y, 1e-5f)), t);
      Push(mesh, p, nrm, {static_cast<float>(k) / static_cast<float>(sides), along / total}, color);
    }
  }
  for (uint32_t i = 0; i + 1 < n; ++i)
    for (uint32_t k = 0; k < static_cast<uint32_t>(sides); ++k) {
      const uint32_t a = first + i * perRing + k, b = a + 1, c = a + perRing + 1, d = a + perRing;
      const glm::vec3 out = mesh.vertices[a].normal + mesh.vertices[c].normal;
      Facing(mesh, a, b, c, out);
      Facing(mesh, a, c, d, out);
    }
  auto cap = [&](size_t ring, glm::vec3 normal) {
    const uint32_t centre = Push(mesh, rings[ring].centre, normal, {0.5f, 0.5f}, color);
    const uint32_t base = first + static_cast<uint32_t>(ring) * perRing;
    const uint32_t rim = static_cast<uint32_t>(mesh.vertices.size());
    for (uint32_t k = 0; k < static_cast<uint32_t>(sides); ++k) {
      // The rim is duplicated because a cap needs its own flat normal. The vertex is copied by
      // value, since Push may reallocate the array it comes from.
      engine::Vertex v = mesh.vertices[base + k];
      Push(mesh, v.position, normal, v.uv, color);
    }
    for (uint32_t k = 0; k < static_cast<uint32_t>(sides); ++k)
      Facing(mesh, centre, rim + k, rim + (k + 1) % static_cast<uint32_t>(sides), normal);
  };
  if (capStart) cap(0, -tangents.front());
  if (capEnd) cap(n - 1, tangents.back());
}

void AddFlat(Mesh& mesh, std::initializer_list<glm::vec3> corners, glm::vec3 normal, Color color) {
  if (corners.size() < 3) return;
  normal = SafeNormalize(normal, {0, 0, -1});
  const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
  for (const glm::vec3& p : corners) Push(mesh, p, normal, {0.5f, 0.5f}, color);
  // A fan from the first corner, which suits convex outlines whose corners go round in order.
  for (uint32_t i = 1; i + 1 < corners.size(); ++i) Facing(mesh, first, first + i, first + i + 1, normal);
}

}  // namespace ls::content::shapes
