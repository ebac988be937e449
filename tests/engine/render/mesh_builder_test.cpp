/*
 * Checks the geometry that the mesh builders produce. A table of named shapes goes through one
 * test that walks every triangle and compares winding, vertex normals, facing and bounds. Two
 * separate tests then check that submesh ranges split the index list without gaps, and that a
 * transformed bounding box still holds the transformed mesh.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/transform.h"
#include "engine/render/mesh_builder.h"

namespace ls::engine {
namespace {

struct ShapeCase {
  std::string name;
  // A function and not a finished mesh, so the shape is built inside its own test and not while
  // the table is being registered.
  std::function<Mesh()> build;
  bool closed;  // every face should point away from the centre
};

class BuiltShapes : public testing::TestWithParam<ShapeCase> {};

// The renderer culls by winding, so winding and normals must agree or faces vanish.
TEST_P(BuiltShapes, WindingAgreesWithNormalsAndFacesPointOutwards) {
  Mesh m = GetParam().build();
  // Without this an empty mesh would pass, as the triangle loop would not run at all.
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  glm::vec3 centre(0);
  for (const Vertex& v : m.vertices) centre += v.position;
  // The mean of the vertices serves as an inside point. That holds for the closed shapes in the
  // table because they are convex; a concave one could have its mean outside and would need
  // another check.
  centre /= static_cast<float>(m.vertices.size());
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const Vertex& a = m.vertices[m.indices[i]];
    const Vertex& b = m.vertices[m.indices[i + 1]];
    const Vertex& c = m.vertices[m.indices[i + 2]];
    // Points to the side from which the corners run counter-clockwise, and its length is twice the
    // area, so zero means a collapsed triangle. Only signs are compared below, so it need not be
    // normalised.
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    ASSERT_GT(glm::length(face), 0.f) << "degenerate triangle " << i / 3;
    for (const Vertex* v : {&a, &b, &c}) EXPECT_GT(glm::dot(face, v->normal), 0.f) << "triangle " << i / 3;
    if (GetParam().closed) {
      const glm::vec3 mid = (a.position + b.position + c.position) / 3.f;
      EXPECT_GT(glm::dot(face, mid - centre), 0.f) << "triangle " << i / 3 << " faces inwards";
    }
  }
  // Contains has to count the border as inside, since the outermost vertices lie exactly on it.
  for (const Vertex& v : m.vertices) EXPECT_TRUE(m.bounds.Contains(v.position));
}

INSTANTIATE_TEST_SUITE_P(
    Builders, BuiltShapes,
    testing::Values(
        ShapeCase{"box", [] { return meshes::Box({2, 1, 4}); }, true},
        ShapeCase{"cylinder", [] { return meshes::Cylinder(0.5f, 2.f, 7); }, true},
        ShapeCase{"extrusion",
                  [] {
                    Mesh m;
                    // A convex pentagon listed counter-clockwise.
                    meshes::AddExtrusion(m, {{-1, 0}, {1, 0}, {1.2f, 1}, {0, 1.6f}, {-1.2f, 1}}, -2, 2);
                    return m;
                  },
                  true},
        ShapeCase{"quad_strip",
                  [] {
                    Mesh m;
                    // An open surface has no inside, so only its winding and normals are compared.
                    meshes::AddQuadStrip(m, {{-2, 0, 0}, {-2, 0.5f, 10}, {-1.5f, 1, 20}}, {{2, 0, 0}, {2, 0.5f, 10}, {2.5f, 1, 20}});
                    return m;
                  },
                  false},
        ShapeCase{"rotated_merge",
                  [] {
                    Mesh m;
                    // The scale acts first, then the rotation, then the shift by 5. Doubling x
                    // stretches the box without mirroring it, so the winding must stay as it was.
                    meshes::Merge(m, meshes::Box({1, 2, 3}),
                                  glm::translate(glm::mat4(1.f), {5, 0, 0}) * glm::mat4_cast(QuatFromEuler({30, 45, 10})) *
                                      glm::scale(glm::mat4(1.f), {2, 1, 1}));
                    return m;
                  },
                  true}),
    [](const testing::TestParamInfo<ShapeCase>& i) { return i.param.name; });

TEST(MeshSubMeshes, RangesCoverEveryIndexOnceInOrder) {
  Mesh m;
  meshes::AddBox(m, {0, 0, 0}, {1, 1, 1});
  // Two such calls give three ranges: the box added before the first call makes a range of its
  // own.
  meshes::BeginSubMesh(m);
  meshes::AddBox(m, {0, 2, 0}, {1, 1, 1});
  meshes::AddBox(m, {0, 4, 0}, {1, 1, 1});
  meshes::BeginSubMesh(m);
  meshes::AddCylinder(m, {0, 6, 0}, 0.5f, 1, 5);
  meshes::Finish(m);
  ASSERT_EQ(m.subMeshCount(), 3);
  // The running end of the ranges so far. Each must start exactly there, which rules out gaps and
  // overlaps, and the total must match the index count.
  uint32_t next = 0;
  for (int i = 0; i < m.subMeshCount(); ++i) {
    EXPECT_EQ(m.GetSubMesh(i).firstIndex, next);
    next += m.GetSubMesh(i).indexCount;
  }
  EXPECT_EQ(next, m.indices.size());
  // A box has 6 faces of 2 triangles, so 36 indices; the middle range holds two boxes, 72 in all.
  EXPECT_EQ(m.GetSubMesh(1).indexCount, 2u * 36u);
}

TEST(MeshBounds, TransformedBoxHoldsTheTransformedCorners) {
  Mesh m = meshes::Box({2, 1, 4});
  const glm::mat4 t = glm::translate(glm::mat4(1.f), {3, 1, -2}) * glm::mat4_cast(QuatFromEuler({0, 37, 0}));
  const Bounds b = m.bounds.Transformed(t);
  for (const Vertex& v : m.vertices) {
    const glm::vec3 p = glm::vec3(t * glm::vec4(v.position, 1.f));
    // Rounding may put a corner just outside the box. Clamping gives the nearest point within the
    // box, and a corner less than 1e-4 away from it still counts as held.
    EXPECT_TRUE(b.Contains(p + glm::vec3(0)) || glm::distance(glm::clamp(p, b.min, b.max), p) < 1e-4f);
  }
}

}  // namespace
}  // namespace ls::engine
