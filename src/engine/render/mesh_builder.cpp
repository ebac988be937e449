/*
 * Builds low-poly geometry by appending vertices and indices to a mesh the caller owns. Boxes and
 * extrusion walls go through AddQuad, while cylinders, strips and caps push their own vertices;
 * new indices are offset by the vertices already there, so shapes can be added in any order. The
 * bounds grow along the way. Sub-meshes are index ranges: BeginSubMesh closes the previous range
 * and opens the next, and Finish closes the last one.
 */
#include "engine/render/mesh_builder.h"

#include <cmath>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>

namespace ls::engine::meshes {
namespace {

uint32_t Push(Mesh& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv, Color c) {
  m.vertices.push_back(Vertex{p, n, uv, c});
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

void Tri(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
  m.indices.push_back(a);
  m.indices.push_back(b);
  m.indices.push_back(c);
}

void Grow(Mesh& m, glm::vec3 p) { m.bounds.Encapsulate(p); }

}  // namespace

// The normal is cross(b - a, d - a), so the corner order decides which side is the front. With a
// at the origin, b along +x and d along +y it points to +z. The four vertices are not shared with
// neighbouring quads, which keeps edges hard. A quad without area gets an upward normal instead of
// a division by zero.
void AddQuad(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, Color color, glm::vec2 uvMax) {
  glm::vec3 n = glm::cross(b - a, d - a);
  const float len = glm::length(n);
  n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
  const uint32_t i0 = Push(mesh, a, n, {0, 0}, color);
  const uint32_t i1 = Push(mesh, b, n, {uvMax.x, 0}, color);
  const uint32_t i2 = Push(mesh, c, n, uvMax, color);
  const uint32_t i3 = Push(mesh, d, n, {0, uvMax.y}, color);
  Tri(mesh, i0, i1, i2);
  Tri(mesh, i0, i2, i3);
  for (glm::vec3 p : {a, b, c, d}) Grow(mesh, p);
}

void AddBox(Mesh& mesh, glm::vec3 center, glm::vec3 size, Color color, glm::vec2 uvScale) {
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 lo = center - h, hi = center + h;
  // Each face counter-clockwise seen from outside.
  AddQuad(mesh, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, color, uvScale);  // +z
  AddQuad(mesh, {hi.x, lo.y, lo.z}, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, color, uvScale);  // -z
  AddQuad(mesh, {hi.x, lo.y, hi.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, color, uvScale);  // +x
  AddQuad(mesh, {lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, color, uvScale);  // -x
  AddQuad(mesh, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}, color, uvScale);  // +y
  AddQuad(mesh, {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, color, uvScale);  // -y
}

void AddCylinder(Mesh& mesh, glm::vec3 base, float radius, float height, int sides, Color color, bool caps) {
  if (sides < 3) sides = 3;
  const float step = 6.2831853f / static_cast<float>(sides);
  for (int i = 0; i < sides; ++i) {
    // Each side has its own vertices, even where columns meet, so u can reach 1 at the seam
    // instead of jumping back to 0. With caps a side adds four triangles, so 12 sides make 48.
    const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
    const glm::vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
    const glm::vec3 p0 = base + d0 * radius, p1 = base + d1 * radius;
    const glm::vec3 up(0, height, 0);
    // Smooth sides: each column keeps its own radial normal.
    const float u0 = static_cast<float>(i) / static_cast<float>(sides), u1 = static_cast<float>(i + 1) / static_cast<float>(sides);
    const uint32_t a = Push(mesh, p0, d0, {u0, 0}, color);
    const uint32_t b = Push(mesh, p1, d1, {u1, 0}, color);
    const uint32_t c = Push(mesh, p1 + up, d1, {u1, 1}, color);
    const uint32_t d = Push(mesh, p0 + up, d0, {u0, 1}, color);
    Tri(mesh, a, c, b);
    Tri(mesh, a, d, c);
    if (caps) {
      const uint32_t t0 = Push(mesh, base + up, {0, 1, 0}, {0.5f, 0.5f}, color);
      const uint32_t t1 = Push(mesh, p0 + up, {0, 1, 0}, {0.5f + d0.x * 0.5f, 0.5f + d0.z * 0.5f}, color);
      const uint32_t t2 = Push(mesh, p1 + up, {0, 1, 0}, {0.5f + d1.x * 0.5f, 0.5f + d1.z * 0.5f}, color);
      Tri(mesh, t0, t2, t1);
      const uint32_t b0 = Push(mesh, base, {0, -1, 0}, {0.5f, 0.5f}, color);
      const uint32_t b1 = Push(mesh, p0, {0, -1, 0}, {0.5f + d0.x * 0.5f, 0.5f + d0.z * 0.5f}, color);
      const uint32_t b2 = Push(mesh, p1, {0, -1, 0}, {0.5f + d1.x * 0.5f, 0.5f + d1.z * 0.5f}, color);
      Tri(mesh, b0, b1, b2);
    }
    // Over the whole loop these two points cover both rims, since p1 of one side is p0 of the
    // next.
    Grow(mesh, p0);
    Grow(mesh, p1 + up);
  }
}

void AddExtrusion(Mesh& mesh, const std::vector<glm::vec2>& outline, float z0, float z1, Color color, bool caps) {
  const size_t n = outline.size();
  if (n < 3) return;
  const float len = std::abs(z1 - z0);
  for (size_t i = 0; i < n; ++i) {
    // The modulo joins the last point back to the first. The walls and caps face outward when the
    // outline is counter-clockwise and z1 is above z0.
    const glm::vec2 p = outline[i], q = outline[(i + 1) % n];
    const float seg = glm::length(q - p);
    // Seen from outside a counter-clockwise outline.
    AddQuad(mesh, {p.x, p.y, z0}, {q.x, q.y, z0}, {q.x, q.y, z1}, {p.x, p.y, z1}, color, {seg, len});
  }
  if (!caps) return;
  // Fan caps: fine for the convex outlines low-poly models use.
  const uint32_t front = static_cast<uint32_t>(mesh.vertices.size());
  // The caps need their own vertices for the flat z normals. The walls have already grown the
  // bounds over these points.
  for (const glm::vec2& p : outline) Push(mesh, {p.x, p.y, z1}, {0, 0, 1}, p, color);
  for (uint32_t i = 1; i + 1 < n; ++i) Tri(mesh, front, front + i, front + i + 1);
  const uint32_t back = static_cast<uint32_t>(mesh.vertices.size());
  for (const glm::vec2& p : outline) Push(mesh, {p.x, p.y, z0}, {0, 0, -1}, p, color);
  // The reversed corner order turns this cap towards -z. A four-point outline gives (0, 2, 1) and
  // (0, 3, 2).
  for (uint32_t i = 1; i + 1 < n; ++i) Tri(mesh, back, back + i + 1, back + i);
}

void AddQuadStrip(Mesh& mesh, const std::vector<glm::vec3>& left, const std::vector<glm::vec3>& right, Color color,
                  float vPerMetre) {
  const size_t n = std::min(left.size(), right.size());
  if (n < 2) return;
  float v = 0;
  const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
  for (size_t i = 0; i < n; ++i) {
    // v follows the length of the left line only: at 0.1 per metre, a 10 m step adds 1.
    if (i > 0) v += glm::length(left[i] - left[i - 1]) * vPerMetre;
    // The last point has no next one, so it reuses the direction of the segment before it.
    const glm::vec3 along = i + 1 < n ? left[i + 1] - left[i] : left[i] - left[i - 1];
    glm::vec3 nrm = glm::cross(along, right[i] - left[i]);
    const float l = glm::length(nrm);
    nrm = l > 1e-12f ? nrm / l : glm::vec3(0, 1, 0);
    Push(mesh, left[i], nrm, {0, v}, color);
    Push(mesh, right[i], nrm, {1, v}, color);
    Grow(mesh, left[i]);
    Grow(mesh, right[i]);
  }
  for (uint32_t i = 0; i + 1 < n; ++i) {
    // Point i owns two vertices, left then right, so the next pair starts two further on.
    const uint32_t l0 = first + 2 * i, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
    Tri(mesh, l0, l1, r1);
    Tri(mesh, l0, r1, r0);
  }
}

void Merge(Mesh& mesh, const Mesh& other, const glm::mat4& transform) {
  const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
  // The inverse transpose keeps normals perpendicular to their faces under uneven scaling; it
  // needs a transform that can be inverted. The scale also changes their length, hence the
  // normalize below.
  const glm::mat3 normalM = glm::inverseTranspose(glm::mat3(transform));
  for (Vertex v : other.vertices) {
    v.position = glm::vec3(transform * glm::vec4(v.position, 1.f));
    v.normal = glm::normalize(normalM * v.normal);
    mesh.vertices.push_back(v);
    Grow(mesh, v.position);
  }
  for (uint32_t i : other.indices) mesh.indices.push_back(base + i);
}

// Triangles added before the first call become sub-mesh 0. With 36 indices and no list yet, the
// result is {0, 36} and {36, 0}; on a mesh without indices only {0, 0} is added. The new range
// keeps a count of 0 until the next call or Finish.
void BeginSubMesh(Mesh& mesh) {
  const uint32_t end = static_cast<uint32_t>(mesh.indices.size());
  if (mesh.subMeshes.empty()) {
    if (end > 0) mesh.subMeshes.push_back({0, end});
  } else {
    SubMesh& last = mesh.subMeshes.back();
    last.indexCount = end - last.firstIndex;
  }
  mesh.subMeshes.push_back({end, 0});
}

void Finish(Mesh& mesh) {
  if (!mesh.subMeshes.empty()) {
    SubMesh& last = mesh.subMeshes.back();
    last.indexCount = static_cast<uint32_t>(mesh.indices.size()) - last.firstIndex;
  }
  mesh.RecalculateBounds();
}

// Swaps whole triangles from both ends inwards, so A B C becomes C B A. The three corners keep
// their order, which leaves the winding alone. Call Finish first when there are sub-meshes: an
// open range still counts 0 indices and would be passed over.
void DrawLastAddedFirst(Mesh& mesh) {
  const int n = mesh.subMeshCount();
  for (int i = 0; i < n; ++i) {
    const SubMesh sm = mesh.GetSubMesh(i);
    const uint32_t tris = sm.indexCount / 3;
    for (uint32_t a = 0, b = tris; a + 1 < b; ++a, --b)
      for (uint32_t k = 0; k < 3; ++k)
        std::swap(mesh.indices[sm.firstIndex + a * 3 + k], mesh.indices[sm.firstIndex + (b - 1) * 3 + k]);
  }
}

// Needs no Finish: without a sub-mesh list the whole mesh is one range, and AddQuad has already
// grown the bounds.
Mesh Box(glm::vec3 size, Color color) {
  Mesh m;
  m.name = "box";
  AddBox(m, glm::vec3(0), size, color);
  return m;
}

Mesh Cylinder(float radius, float height, int sides, Color color) {
  Mesh m;
  m.name = "cylinder";
  AddCylinder(m, glm::vec3(0), radius, height, sides, color);
  return m;
}

}  // namespace ls::engine::meshes
