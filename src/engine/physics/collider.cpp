/*
 * Registers enabled box colliders with the physics world, builds their oriented world boxes and
 * tests two such boxes for overlap. The world calls the last two on each step to find contacts.
 */
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace ls::engine {

void Collider::OnEnable() { PhysicsWorld::Of(engine()).Add(*this); }
void Collider::OnDisable() { PhysicsWorld::Of(engine()).Remove(*this); }

Collider::WorldBox Collider::ComputeWorldBox() const {
  const Transform& t = transform();
  const glm::quat r = t.rotation();
  const glm::vec3 s = t.lossyScale();
  WorldBox b;
  b.center = t.TransformPoint(center);
  b.axis[0] = r * glm::vec3(1, 0, 0);
  b.axis[1] = r * glm::vec3(0, 1, 0);
  b.axis[2] = r * glm::vec3(0, 0, 1);
  // The absolute value keeps extents positive under mirrored scale: size 2 with scale -3 gives a
  // half extent of 3.
  b.half = glm::abs(size * s) * 0.5f;
  return b;
}

// Separating-axis test of two oriented boxes.
bool Overlaps(const Collider::WorldBox& a, const Collider::WorldBox& b) {
  float R[3][3], AbsR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = glm::dot(a.axis[i], b.axis[j]);
      // The small addition guards the edge-pair tests below, where parallel edges give a cross
      // product near zero and rounding could report a false gap.
      AbsR[i][j] = std::abs(R[i][j]) + 1e-6f;
    }
  const glm::vec3 d = b.center - a.center;
  const float t[3] = {glm::dot(d, a.axis[0]), glm::dot(d, a.axis[1]), glm::dot(d, a.axis[2])};
  for (int i = 0; i < 3; ++i) {
    const float ra = a.half[i];
    const float rb = b.half[0] * AbsR[i][0] + b.half[1] * AbsR[i][1] + b.half[2] * AbsR[i][2];
    // Unit cubes 1.2 apart along x have radii of 0.5 each, so 1.2 > 1 separates them. Boxes that
    // just touch count as overlapping.
    if (std::abs(t[i]) > ra + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = a.half[0] * AbsR[0][j] + a.half[1] * AbsR[1][j] + a.half[2] * AbsR[2][j];
    const float rb = b.half[j];
    if (std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + rb) return false;
  }
  // The last nine axes are cross products of one edge from each box; they catch edge-to-edge gaps
  // that no face axis shows.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = a.half[i1] * AbsR[i2][j] + a.half[i2] * AbsR[i1][j];
      const float rb = b.half[j1] * AbsR[i][j2] + b.half[j2] * AbsR[i][j1];
      if (std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace ls::engine
