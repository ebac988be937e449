/*
 * Assembles the world of a ride for one location and time of day: road parts, tunnel, train,
 * weather presets, effects and light. The ride builder picks a lane layout, turns it into road
 * edges and lines, and passes that shape on to the code that makes the parts. Ground, scenery and
 * lamps are then placed from those edges. A seed per part makes its random scenery repeatable.
 * Objects are made even without a renderer; meshes are left out then. The resource names
 * registered here must match those the effects and the weather use.
 */
#include "content/world_content.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/road_effects.h"
#include "content/sky_content.h"
#include "content/traffic_content.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "traffic/traffic_manager.h"
#include "traffic/traffic_mover.h"
#include "world/scenery_animators.h"
#include "world/terrain_manager.h"
#include "world/weather_manager.h"

namespace ls::content {
namespace {
using engine::Color;
using engine::GameObject;
using engine::MaterialRef;
using engine::Mesh;
namespace meshes = engine::meshes;

// Length of one road part. A part is built around its own origin, from z -45 to 45, and the
// terrain manager gets the same length. Patterns along the road keep their rhythm over the joint
// when their step divides 90, as the lane dashes (9) and the city lamps (30) do.
constexpr float kRoadLength = 90;
constexpr float kHalf = kRoadLength * 0.5f;

// ---------------------------------------------------------------- looks

struct WorldLooks {
  MaterialRef common;    // road, rails, shared props
  MaterialRef water;     // streams (scrolled)
  MaterialRef location;  // the location's own scenery
  MaterialRef glow;      // lit windows, lamps (tinted by the weather through _echoRGBA)
  MaterialRef pool;      // the light street lamps throw on the ground after dark (added)
  MaterialRef tunnelLamp;
};

// Declared early because the looks need it, while its body stands with the other moving scenery.
MaterialRef MakeWater();

// Makes the materials once per ride; the parts share them, so a change to one shows on all parts
// that use it.
WorldLooks MakeLooks(Location loc) {
  WorldLooks l;
  l.common = engine::MakeMaterial("WorldCommon", engine::ShaderKind::Lit);
  // Indexed by the number of the location, so the names must stay in the order Highway, Desert,
  // City, Winter. A new location needs an entry here before it is used.
  const char* names[] = {"WorldHighway", "WorldDesert", "WorldCity", "WorldWinter"};
  l.location = engine::MakeMaterial(names[static_cast<int>(loc)], engine::ShaderKind::Lit);
  l.glow = engine::MakeMaterial("WorldGlow", engine::ShaderKind::Emissive, Color(1, 0.85f, 0.55f, 1));
  l.glow->SetFloat("_EmissionFactor", 1.6f);
  l.tunnelLamp = engine::MakeMaterial("TunnelLamp", engine::ShaderKind::Emissive, Color(1, 0.8f, 0.45f, 1));
  l.tunnelLamp->SetFloat("_EmissionFactor", 2.4f);
  l.pool = engine::MakeMaterial("LampPool", engine::ShaderKind::Unlit, Color::White());
  l.pool->MakeTransparent(engine::BlendMode::Additive);
  // A pool is only light added to the ground, so it leaves the depth buffer alone and can't hide
  // what is drawn after it.
  l.pool->depthWrite = false;
  // Stays null in the other three locations, which is why the code that adds a stream tests it.
  if (loc == Location::Highway) l.water = MakeWater();
  return l;
}

// ---------------------------------------------------------------- mesh bits

void AddCone(Mesh& m, glm::vec3 base, float radius, float height, int sides, Color c) {
  // Makes the sloping sides and no bottom. Each side has three vertices of its own rather than
  // shared ones, so it keeps one flat normal and the facets stay crisp.
  const glm::vec3 tip = base + glm::vec3(0, height, 0);
  for (int i = 0; i < sides; ++i) {
    const float a0 = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
    const float a1 = 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(sides);
    const glm::vec3 p0 = base + glm::vec3(std::cos(a0) * radius, 0, std::sin(a0) * radius);
    const glm::vec3 p1 = base + glm::vec3(std::cos(a1) * radius, 0, std::sin(a1) * radius);
    // This order of the two edges gives a normal that points outwards and up, in line with the
    // winding p0, tip, p1 used for the indices.
    const glm::vec3 n = glm::normalize(glm::cross(tip - p0, p1 - p0));
    const uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (const glm::vec3& p : {p0, tip, p1}) {
      engine::Vertex v;
      v.position = p;
      v.normal = n;
      v.color = c;
      m.vertices.push_back(v);
    }
    m.indices.insert(m.indices.end(), {first, first + 1, first + 2});
  }
}

// A ground strip beside the road, gently rolling away from it.
void AddGround(Mesh& m, float xNear, float xFar, Color c, float hillAmp, uint64_t seed) {
  // Lays six strips side by side between seven rows of points, each row running along the road
  // with three points. The phase drawn from the seed shifts the hills, so parts don't look alike.
  engine::Random r(seed);
  const int cols = 6;
  std::vector<glm::vec3> prev, cur;
  const float phase = r.Range(0.f, 6.f);
  for (int i = 0; i <= cols; ++i) {
    const float t = static_cast<float>(i) / cols;
    const float x = xNear + (xFar - xNear) * t;
    std::vector<glm::vec3> line;
    for (float z : {-kHalf, 0.f, kHalf}) {
      // The square of t keeps the ground low near the road and lets it climb further out. The wave
      // scales it between 0.2 and 1. With an amplitude of 14 the ground is at most 3.45 high
      // halfway out and between 2.75 and 13.95 at the far edge.
      const float lift = hillAmp * t * t * (0.6f + 0.4f * std::sin(phase + z * 0.02f + x * 0.05f));
      line.push_back({x, -0.05f + lift, z});
    }
    cur = line;
    if (!prev.empty()) {
      // To the left of the road x runs downwards, which would turn the strip over. Swapping the
      // two rows keeps the ground facing up on both sides.
      if (xFar > xNear)
        meshes::AddQuadStrip(m, prev, cur, c);
      else
        meshes::AddQuadStrip(m, cur, prev, c);
    }
    prev = cur;
  }
}

// The cross-section of the road, which the parts and the tunnel are built from. Scenery is placed
// from its two edges, so another lane layout moves everything along.
struct RoadShape {
  float left, right;                // road edges
  std::vector<float> dividers;      // dashed lines between lanes of one direction
  float centreLine = 1e9f;          // solid double line between directions (none: 1e9)
};

RoadShape ShapeOf(const TrafficSegment& s) {
  RoadShape r;
  const float h = s.laneWidth * 0.5f;
  std::vector<float> all = s.lanes;
  if (s.hasOppositeLanes) all.insert(all.end(), s.oppositeLanes.begin(), s.oppositeLanes.end());
  r.left = 1e9f;
  r.right = -1e9f;
  for (float x : all) {
    r.left = std::min(r.left, x - h);
    r.right = std::max(r.right, x + h);
  }
  // A divider lies midway between neighbours in the list, so the lanes must be listed in order
  // across the road.
  for (size_t i = 1; i < s.lanes.size(); ++i) r.dividers.push_back((s.lanes[i - 1] + s.lanes[i]) * 0.5f);
  for (size_t i = 1; i < s.oppositeLanes.size(); ++i)
    r.dividers.push_back((s.oppositeLanes[i - 1] + s.oppositeLanes[i]) * 0.5f);
  if (s.hasOppositeLanes && !s.lanes.empty() && !s.oppositeLanes.empty())
    r.centreLine = (s.lanes.front() + s.oppositeLanes.front()) * 0.5f;
  return r;
}

void AddRoad(Mesh& m, const RoadShape& r, Color asphalt, bool crossroad) {
  meshes::AddQuad(m, {r.left - 0.6f, 0, -kHalf}, {r.left - 0.6f, 0, kHalf}, {r.right + 0.6f, 0, kHalf},
                  {r.right + 0.6f, 0, -kHalf}, asphalt);
  const Color white = Color::Grey(0.92f), yellow = Color::FromBytes(236, 190, 40);
  auto mark = [&](float x, float z0, float z1, float w, Color c) {
    meshes::AddQuad(m, {x - w, 0.012f, z0}, {x - w, 0.012f, z1}, {x + w, 0.012f, z1}, {x + w, 0.012f, z0}, c);
  };
  // Where there is a crossing, lines stop between z -9 and 9. Otherwise the limits are set so far
  // out that the dash test below lets each dash through.
  const float gap0 = crossroad ? -9.f : 1e9f, gap1 = crossroad ? 9.f : -1e9f;
  auto solid = [&](float x, float w, Color c) {
    if (crossroad) {
      mark(x, -kHalf, gap0, w, c);
      mark(x, gap1, kHalf, w, c);
    } else {
      mark(x, -kHalf, kHalf, w, c);
    }
  };
  // The edge lines lie just inside the lane edges, 0.16 wide in all, since the width given is half
  // of the line's.
  solid(r.left + 0.15f, 0.08f, white);
  solid(r.right - 0.15f, 0.08f, white);
  for (float x : r.dividers)
    for (float z = -kHalf; z < kHalf; z += 9.f)
      if (z + 4 < gap0 || z > gap1) mark(x, z, z + 4.f, 0.07f, white);
  // Tells a real centre line from the 1e9 that stands for none.
  if (r.centreLine < 1e8f) {
    solid(r.centreLine - 0.12f, 0.06f, yellow);
    solid(r.centreLine + 0.12f, 0.06f, yellow);
  }
  if (crossroad) {
    // The crossing road and its zebra stripes.
    meshes::AddQuad(m, {-60, 0.004f, -8}, {-60, 0.004f, 8}, {60, 0.004f, 8}, {60, 0.004f, -8}, asphalt);
    // Stripes of 0.55 on a step of 1.1, so paint and gap are equally wide. They lie from 9 to 12
    // on both sides of the crossing road, which itself ends at 8.
    for (float x = r.left + 0.4f; x < r.right - 0.4f; x += 1.1f) {
      meshes::AddQuad(m, {x, 0.014f, 9}, {x, 0.014f, 12}, {x + 0.55f, 0.014f, 12}, {x + 0.55f, 0.014f, 9}, white);
      meshes::AddQuad(m, {x, 0.014f, -12}, {x, 0.014f, -9}, {x + 0.55f, 0.014f, -9}, {x + 0.55f, 0.014f, -12}, white);
    }
  }
}

void AddGuardRail(Mesh& m, float x, float facing) {
  const Color steel = Color::FromBytes(170, 176, 182), post = Color::FromBytes(110, 114, 120);
  meshes::AddBox(m, {x, 0.62f, 0}, {0.08f, 0.32f, kRoadLength}, steel);
  // The posts stand to one side of the rail. Callers pass -1 for the left edge and 1 for the
  // right, which puts the posts behind the rail as seen from the road.
  for (float z = -kHalf + 2; z < kHalf; z += 4) meshes::AddBox(m, {x + facing * 0.12f, 0.4f, z}, {0.12f, 0.8f, 0.12f}, post);
}

// The pool of light under a street lamp: brightest under the lamp, fading to nothing at its
// rim (drawn added to what lies under it, so the rim leaves no seam).
void AddLightPool(Mesh& m, glm::vec3 centre, float radiusX, float radiusZ, Color c) {
  // A fan of 14 triangles around one centre vertex. It sets no normals, as the pool material is
  // unlit.
  const int sides = 14;
  const uint32_t first = static_cast<uint32_t>(m.vertices.size());
  engine::Vertex v;
  v.position = centre;
  v.color = c;
  m.vertices.push_back(v);
  for (int i = 0; i < sides; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / sides;
    v.position = centre + glm::vec3(std::cos(a) * radiusX, 0, std::sin(a) * radiusZ);
    // Black adds nothing in additive blending, so the light runs out evenly from the centre colour
    // to the rim.
    v.color = Color(0, 0, 0, 1);
    m.vertices.push_back(v);
  }
  for (int i = 0; i < sides; ++i)
    m.indices.insert(m.indices.end(), {first, first + 1 + static_cast<uint32_t>((i + 1) % sides), first + 1 + static_cast<uint32_t>(i)});
}

// A house beside the road: walls, a gable roof along the road, a door and windows on the
// side that faces the road; after dark most windows are lit.
void AddHouse(Mesh& m, Mesh& glow, engine::Random& rnd, float x, float z, float side, glm::vec3 size, Color wall,
              Color roof, bool night) {
  // The size is width across the road, wall height and length along the road. The given point is
  // the middle of the floor.
  const float w = size.x, h = size.y, len = size.z;
  meshes::AddBox(m, {x, h * 0.5f, z}, {w, h, len}, wall);
  // The roof overhangs by half a metre, and its rise follows the width: a house 7 wide gets a
  // ridge 3.15 above its walls.
  const float eave = 0.5f, rise = w * 0.45f;
  meshes::AddExtrusion(m, {{x - w * 0.5f - eave, h}, {x + w * 0.5f + eave, h}, {x, h + rise}}, z - len * 0.5f - eave,
                       z + len * 0.5f + eave, roof);
  // The wall towards the road lies at lower x for a house on the right (side 1) and at higher x on
  // the left (side -1). The 0.03 lifts door and windows off the wall so that the two don't
  // flicker.
  const float face = x - side * (w * 0.5f + 0.03f);
  // The order of the corners depends on the side, so that the pane faces the road from either one.
  auto pane = [&](Mesh& target, float y0, float y1, float z0, float z1, Color c) {
    if (side > 0)
      meshes::AddQuad(target, {face, y0, z0}, {face, y0, z1}, {face, y1, z1}, {face, y1, z0}, c);
    else
      meshes::AddQuad(target, {face, y0, z1}, {face, y0, z0}, {face, y1, z0}, {face, y1, z1}, c);
  };
  pane(m, 0, 2.1f, z - 0.5f, z + 0.5f, wall * Color::Grey(0.45f));  // the door
  const Color lit = Color(1, 0.8f, 0.5f, 1), dark = Color::FromBytes(50, 60, 72);
  for (float wy = 0.9f; wy + 1.2f < h; wy += 2.8f)
    for (float wz = z - len * 0.5f + 1.2f; wz + 1.2f < z + len * 0.5f; wz += 2.6f) {
      // Leaves out ground floor windows whose middle is less than 1.1 from the door's. In a house
      // 10 long they would start at -3.8, -1.2 and 1.4 from the middle; the second is centred at
      // -0.6 and dropped. Upper rows keep theirs.
      if (std::abs(wz + 0.6f - z) < 1.1f && wy < 2) continue;  // beside the door
      // By day the test stops before a random number is drawn. Day and night therefore go on with
      // different numbers from here, and what is picked later from the same generator can differ
      // between them.
      const bool on = night && rnd.Range(0, 4) != 0;
      pane(on ? glow : m, wy, wy + 1.1f, wz, wz + 1.2f, on ? lit : dark);
    }
}

// ---------------------------------------------------------------- scenery per location

void HighwayScenery(Mesh& m, Mesh& glow, Mesh& pools, const RoadShape& r, uint64_t seed, int variant, bool night) {
  // One generator feeds the whole part in a fixed order. Adding or moving a draw changes what
  // comes after it in the part.
  engine::Random rnd(seed);
  const Color grass = Color::FromBytes(86, 132, 62), grassFar = Color::FromBytes(70, 112, 58);
  AddGround(m, r.left - 1.2f, r.left - 120, grass, 14, seed);
  AddGround(m, r.right + 1.2f, r.right + 120, grassFar, 10, seed + 1);
  AddGuardRail(m, r.left - 0.9f, -1);
  AddGuardRail(m, r.right + 0.9f, 1);
  // Trees and bushes scattered on the verges.
  for (int i = 0; i < 10; ++i) {
    const float side = rnd.Range(0, 2) == 0 ? -1.f : 1.f;
    const float x = side < 0 ? r.left - rnd.Range(8.f, 55.f) : r.right + rnd.Range(8.f, 55.f);
    const float z = rnd.Range(-kHalf, kHalf);
    const float h = rnd.Range(3.f, 7.f);
    meshes::AddCylinder(m, {x, 0, z}, 0.25f, h * 0.4f, 5, Color::FromBytes(100, 72, 44));
    // The green grows from 104 to 131 over the ten trees, so their crowns differ a little.
    meshes::AddBox(m, {x, h * 0.65f, z}, {h * 0.55f, h * 0.55f, h * 0.55f}, Color::FromBytes(54, 104 + i * 3, 48));
  }
  // A farm on most stretches: the house, and a barn behind it.
  if (rnd.Range(0, 3) != 0) {
    const float side = rnd.Range(0, 2) == 0 ? -1.f : 1.f;
    const float x = side < 0 ? r.left - rnd.Range(26.f, 40.f) : r.right + rnd.Range(26.f, 40.f);
    // Kept away from the ends of the part: the barn stands 16 further on, so at the upper limit of
    // 19 its roof ends at 42, short of the joint at 45.
    const float z = rnd.Range(-kHalf + 14, kHalf - 26);
    AddHouse(m, glow, rnd, x, z, side, {7, 4.4f, 10}, Color::FromBytes(228, 216, 192), Color::FromBytes(150, 62, 46), night);
    // Passing false for the night keeps the barn's windows dark.
    AddHouse(m, glow, rnd, x + side * 8, z + 16, side, {10, 6, 13}, Color::FromBytes(158, 50, 40), Color::Grey(0.42f), false);
  }
  if (variant == 1) {
    // A sign gantry across the road.
    const Color frame = Color::FromBytes(140, 146, 150);
    // The gantry's legs stand 1.6 outside the road edges, beyond the guard rails, and the beam and
    // both boards are measured from the edges too, so it spans whatever lanes the ride has.
    meshes::AddBox(m, {r.left - 1.6f, 3.5f, 0}, {0.3f, 7, 0.3f}, frame);
    meshes::AddBox(m, {r.right + 1.6f, 3.5f, 0}, {0.3f, 7, 0.3f}, frame);
    meshes::AddBox(m, {(r.left + r.right) * 0.5f, 6.8f, 0}, {r.right - r.left + 3.4f, 0.3f, 0.3f}, frame);
    meshes::AddBox(m, {r.right - 3, 6.0f, -0.1f}, {4.2f, 1.8f, 0.1f}, Color::FromBytes(24, 110, 60));
    meshes::AddBox(m, {r.left + 3, 6.0f, -0.1f}, {4.2f, 1.8f, 0.1f}, Color::FromBytes(24, 110, 60));
    // The pale bar is set in front of the board on its -z side, standing out 0.02 so it isn't lost
    // in the board's surface.
    meshes::AddBox(m, {r.right - 3, 6.0f, -0.16f}, {3.4f, 0.2f, 0.02f}, Color::Grey(0.95f));
    meshes::AddBox(m, {r.left + 3, 6.0f, -0.16f}, {3.0f, 0.2f, 0.02f}, Color::Grey(0.95f));
  } else if (variant == 2) {
    // An overpass bridge.
    const Color concrete = Color::FromBytes(168, 164, 156);
    // The deck's underside is at 5.9. The piers below reach up to 6, just into the deck, and stand
    // clear of the road by nearly 2.
    meshes::AddBox(m, {0, 6.4f, 0}, {120, 1.0f, 10}, concrete);
    meshes::AddBox(m, {0, 7.2f, -4.8f}, {120, 0.7f, 0.3f}, Color::Grey(0.6f));
    meshes::AddBox(m, {0, 7.2f, 4.8f}, {120, 0.7f, 0.3f}, Color::Grey(0.6f));
    meshes::AddBox(m, {r.left - 2.5f, 3, 0}, {1.2f, 6, 8}, concrete);
    meshes::AddBox(m, {r.right + 2.5f, 3, 0}, {1.2f, 6, 8}, concrete);
  }
  // Distant lamp posts glow at night along the right rail.
  if (night)
    for (float z = -kHalf + 10; z < kHalf; z += 45) {
      // Posts stand at -35 and 10. Their step of 45 is half a part, so the next part's first post
      // follows at the same distance.
      meshes::AddBox(m, {r.right + 2.2f, 4, z}, {0.18f, 8, 0.18f}, Color::Grey(0.4f));
      meshes::AddBox(glow, {r.right + 1.4f, 7.9f, z}, {1.2f, 0.15f, 0.4f}, Color::White());
      // At 0.02 the pool lies above the road lines at 0.012, so they are lit as well.
      AddLightPool(pools, {r.right + 0.2f, 0.02f, z}, 5.5f, 7, Color(0.32f, 0.26f, 0.16f, 1));
    }
}

// Marker posts along the road edges; their reflectors catch the light after dark.
void AddMarkerPosts(Mesh& m, Mesh& glow, const RoadShape& r, float spacing, float offset, Color post, Color reflector,
                    bool night) {
  for (float z = -kHalf + spacing * 0.5f; z < kHalf; z += spacing)
    for (float side : {-1.f, 1.f}) {
      // The offset counts outwards from the road edge on either side.
      const float x = side < 0 ? r.left - offset : r.right + offset;
      meshes::AddBox(m, {x, 0.6f, z}, {0.1f, 1.2f, 0.1f}, post);
      // The reflector sits on the post's -z face. At night it goes into the glowing mesh; by day
      // it is an ordinary coloured box.
      meshes::AddBox(night ? glow : m, {x, 1.05f, z - 0.055f}, {0.08f, 0.14f, 0.01f}, reflector);
    }
}

void DesertScenery(Mesh& m, Mesh& glow, const RoadShape& r, uint64_t seed, int variant, bool night) {
  // Order matters here as on the highway: cacti, rocks, mesa, dunes and homestead draw from one
  // generator.
  engine::Random rnd(seed);
  const Color sand = Color::FromBytes(214, 178, 122), sandFar = Color::FromBytes(200, 160, 104);
  AddGround(m, r.left - 0.8f, r.left - 140, sand, 6, seed);
  AddGround(m, r.right + 0.8f, r.right + 140, sandFar, 5, seed + 7);
  const Color cactus = Color::FromBytes(70, 120, 64);
  for (int i = 0; i < 7; ++i) {
    const float side = rnd.Range(0, 2) == 0 ? -1.f : 1.f;
    const float x = side < 0 ? r.left - rnd.Range(6.f, 40.f) : r.right + rnd.Range(6.f, 40.f);
    const float z = rnd.Range(-kHalf, kHalf), h = rnd.Range(2.f, 4.5f);
    meshes::AddCylinder(m, {x, 0, z}, 0.3f, h, 6, cactus);
    // One side arm: the box below bridges the space between trunk and arm, and its sizes follow
    // the height of the trunk.
    meshes::AddCylinder(m, {x + 0.55f, h * 0.45f, z}, 0.18f, h * 0.35f, 5, cactus);
    meshes::AddBox(m, {x + 0.3f, h * 0.45f, z}, {0.5f, 0.25f, 0.25f}, cactus);
  }
  for (int i = 0; i < 9; ++i) {
    const float side = rnd.Range(0, 2) == 0 ? -1.f : 1.f;
    const float x = side < 0 ? r.left - rnd.Range(3.f, 60.f) : r.right + rnd.Range(3.f, 60.f);
    const float s = rnd.Range(0.4f, 2.2f);
    meshes::AddBox(m, {x, s * 0.3f, rnd.Range(-kHalf, kHalf)}, {s * 1.4f, s * 0.8f, s}, Color::FromBytes(150, 104, 70));
  }
  if (variant != 0) {
    // Mesas on the horizon: stepped red rock.
    const float x = (variant == 1 ? -1.f : 1.f) * rnd.Range(90.f, 130.f);
    const float w = rnd.Range(30.f, 50.f), h = rnd.Range(18.f, 30.f);
    meshes::AddBox(m, {x, h * 0.5f, 0}, {w, h, w * 0.8f}, Color::FromBytes(176, 92, 58));
    // The upper step is 5 high and centred 2.5 above the lower one, so it rests on it whatever
    // height was drawn.
    meshes::AddBox(m, {x, h + 2.5f, 0}, {w * 0.7f, 5, w * 0.5f}, Color::FromBytes(160, 80, 50));
  }
  // Low dunes far out on both sides, so the flat sand meets the sky in a soft line.
  for (int i = 0; i < 4; ++i) {
    // Sides alternate instead of being drawn, which gives each side two dunes in each part.
    const float side = i % 2 == 0 ? -1.f : 1.f;
    const float x = side < 0 ? r.left - rnd.Range(70.f, 120.f) : r.right + rnd.Range(70.f, 120.f);
    const float z = rnd.Range(-kHalf, kHalf), w = rnd.Range(18.f, 34.f);
    // The cone is open below, so it starts 0.2 under zero to keep its rim out of sight.
    AddCone(m, {x, -0.2f, z}, w, rnd.Range(3.f, 6.f), 7, i % 2 ? sand * Color::Grey(0.94f) : sandFar);
  }
  AddMarkerPosts(m, glow, r, 50, 1.6f, Color::Grey(0.92f), Color(1, 0.55f, 0.1f, 1), night);
  // A telephone line on the right, and now and then a homestead beyond it.
  for (float z = -kHalf + 15; z < kHalf; z += 30) {
    // Poles stand at -30, 0 and 30, and the wires below run the full length of the part, so the
    // line carries on over the joint.
    const float x = r.right + 11;
    meshes::AddBox(m, {x, 3.6f, z}, {0.22f, 7.2f, 0.22f}, Color::FromBytes(96, 70, 48));
    meshes::AddBox(m, {x, 6.7f, z}, {1.8f, 0.14f, 0.14f}, Color::FromBytes(96, 70, 48));
  }
  for (float dx : {-0.8f, 0.8f}) meshes::AddBox(m, {r.right + 11 + dx, 6.3f, 0}, {0.03f, 0.03f, kRoadLength}, Color::Grey(0.2f));
  // About every second part gets a homestead. It lies at least 22 from the road edge, well behind
  // the telephone line at 11.
  if (rnd.Range(0, 2) == 0) {
    const float x = r.right + rnd.Range(22.f, 34.f), z = rnd.Range(-kHalf + 12, kHalf - 12);
    AddHouse(m, glow, rnd, x, z, 1, {8, 3.6f, 11}, Color::FromBytes(206, 170, 128), Color::FromBytes(120, 96, 80), night);
  }
  // Wooden posts of a fence on the left.
  for (float z = -kHalf; z < kHalf; z += 6) meshes::AddBox(m, {r.left - 2.5f, 0.6f, z}, {0.15f, 1.2f, 0.15f}, Color::FromBytes(110, 80, 52));
}

void CityScenery(Mesh& m, Mesh& glow, Mesh& pools, const RoadShape& r, uint64_t seed, bool crossroad, bool night) {
  // The sides are built one after the other with the same generator, so a change to the left
  // side's draws also alters the right side.
  engine::Random rnd(seed);
  const Color walk = Color::FromBytes(150, 148, 144), kerb = Color::FromBytes(190, 188, 182);
  for (float side : {-1.f, 1.f}) {
    const float edge = side < 0 ? r.left - 0.6f : r.right + 0.6f;
    // The walkway is 5 wide. Buildings start half a metre beyond it, and the lamps stand near its
    // inner edge.
    const float outer = edge + side * 5.0f;
    // Lays one stretch of pavement with its kerb. At a crossing it is called twice and leaves out
    // z -8 to 8, the width of the crossing road.
    auto walkway = [&](float z0, float z1) {
      meshes::AddBox(m, {(edge + outer) * 0.5f, 0.1f, (z0 + z1) * 0.5f}, {5.f, 0.2f, z1 - z0}, walk);
      meshes::AddBox(m, {edge + side * 0.1f, 0.12f, (z0 + z1) * 0.5f}, {0.2f, 0.24f, z1 - z0}, kerb);
    };
    if (crossroad) {
      walkway(-kHalf, -8);
      walkway(8, kHalf);
    } else {
      walkway(-kHalf, kHalf);
    }
    // Buildings: a row of blocks with window grids.
    float z = -kHalf;
    // Stops when 4 or less is left, so no thin slice of a building ends the row. The last block is
    // cut off at the end of the part.
    while (z < kHalf - 4) {
      const float depth = rnd.Range(10.f, 22.f), w = rnd.Range(12.f, 22.f);
      const float z0 = z, z1 = std::min(kHalf, z + w);
      // The position moves on before the crossing test below. If it moved after that, a skipped
      // block would repeat without end.
      z = z1 + rnd.Range(1.f, 3.f);
      if (crossroad && z1 > -10 && z0 < 10) continue;
      const float h = rnd.Range(12.f, 48.f);
      // The first x is the street front and the second the back. Multiplying by the side makes the
      // same lines serve both rows, so the first may be the larger number.
      const float x0 = outer + side * 0.5f, x1 = x0 + side * depth;
      const Color facade = Color::Grey(rnd.Range(0.45f, 0.8f)) * Color::FromBytes(255, 244, 230);
      meshes::AddBox(m, {(x0 + x1) * 0.5f, h * 0.5f, (z0 + z1) * 0.5f}, {depth, h, z1 - z0}, facade);
      // Roof parapet and a darker plinth at street level.
      meshes::AddBox(m, {(x0 + x1) * 0.5f, h + 0.3f, (z0 + z1) * 0.5f}, {depth + 0.3f, 0.6f, z1 - z0 + 0.3f},
                     facade * Color::Grey(0.75f));
      meshes::AddBox(m, {x0 - side * 0.05f, 1.2f, (z0 + z1) * 0.5f}, {0.1f, 2.4f, z1 - z0}, facade * Color::Grey(0.6f));
      // Windows on the street side, a ledge under each floor. After dark whole floors tend
      // to be lit or dark together (offices, flats), in warm or cool light.
      const float face = x0 - side * 0.03f;
      const Color glassDay = Color::FromBytes(60, 74, 92), glassSky = Color::FromBytes(92, 112, 136);
      const Color warm = Color(1, 0.88f, 0.66f, 1), cool = Color(0.72f, 0.84f, 1, 1), dim = Color(0.62f, 0.5f, 0.38f, 1);
      for (float wy = 3; wy < h - 2; wy += 3.2f) {
        meshes::AddBox(m, {x0 - side * 0.08f, wy - 0.15f, (z0 + z1) * 0.5f}, {0.16f, 0.12f, z1 - z0 - 1.f},
                       facade * Color::Grey(0.85f));
        // Drawn by day as well, though it has an effect only at night.
        const int floorMood = rnd.Range(0, 4);  // 0 dark, 1 mixed, 2 warm, 3 cool
        for (float wz = z0 + 1.5f; wz < z1 - 1.5f; wz += 2.6f) {
          // At night a warm or cool floor has five windows in six lit, a mixed floor one in three,
          // a dark one none.
          const bool lit = night && (floorMood >= 2 ? rnd.Range(0, 6) != 0 : floorMood == 1 && rnd.Range(0, 3) == 0);
          Mesh& target = lit ? glow : m;
          const Color wc = lit ? (floorMood == 3 ? cool : floorMood == 1 ? dim : warm)
                               : (rnd.Range(0, 4) == 0 ? glassSky : glassDay);
          if (side > 0)
            meshes::AddQuad(target, {face, wy, wz}, {face, wy, wz + 1.4f}, {face, wy + 1.8f, wz + 1.4f},
                            {face, wy + 1.8f, wz}, wc);
          else
            meshes::AddQuad(target, {face, wy, wz + 1.4f}, {face, wy, wz}, {face, wy + 1.8f, wz},
                            {face, wy + 1.8f, wz + 1.4f}, wc);
        }
      }
      // Some ground floors are shops: a lit window band after dark, an awning by day.
      if (rnd.Range(0, 2) == 0) {
        const float sz = (z0 + z1) * 0.5f, sw = z1 - z0 - 2.f;
        // The plinth's front is 0.1 before the wall, so the shop window at 0.14 stays visible in
        // front of it.
        const float sx = x0 - side * 0.14f;  // in front of the plinth
        if (night) {
          if (side > 0)
            meshes::AddQuad(glow, {sx, 0.6f, sz - sw * 0.5f}, {sx, 0.6f, sz + sw * 0.5f}, {sx, 2.2f, sz + sw * 0.5f},
                            {sx, 2.2f, sz - sw * 0.5f}, warm);
          else
            meshes::AddQuad(glow, {sx, 0.6f, sz + sw * 0.5f}, {sx, 0.6f, sz - sw * 0.5f}, {sx, 2.2f, sz - sw * 0.5f},
                            {sx, 2.2f, sz + sw * 0.5f}, warm);
        }
        const Color awning = rnd.Range(0, 2) == 0 ? Color::FromBytes(160, 40, 36) : Color::FromBytes(36, 96, 70);
        meshes::AddBox(m, {x0 - side * 0.7f, 2.6f, sz}, {1.4f, 0.12f, sw}, awning);
      }
    }
    // Street lamps.
    for (float lz = -kHalf + 12; lz < kHalf; lz += 30) {
      // The lamps would stand at -33, -3 and 27. At a crossing the middle one is left out, as it
      // would stand on the crossing road.
      if (crossroad && std::abs(lz) < 10) continue;
      const float lx = edge + side * 0.8f;
      meshes::AddBox(m, {lx, 3.5f, lz}, {0.16f, 7, 0.16f}, Color::Grey(0.3f));
      // The arm is 1.8 long and reaches from the post back over the kerb, which puts the lamp head
      // above the asphalt.
      meshes::AddBox(m, {lx - side * 0.9f, 7, lz}, {1.8f, 0.12f, 0.12f}, Color::Grey(0.3f));
      meshes::AddBox(night ? glow : m, {lx - side * 1.6f, 6.85f, lz}, {0.7f, 0.12f, 0.35f},
                     night ? Color::White() : Color::Grey(0.85f));
      if (night) {
        // On the road under the lamp and on the walkway at its foot.
        AddLightPool(pools, {lx - side * 2.2f, 0.02f, lz}, 4, 5.5f, Color(0.3f, 0.25f, 0.16f, 1));
        // The walkway's top is at 0.2, so this pool needs a height of its own just above it.
        AddLightPool(pools, {lx + side * 1.5f, 0.22f, lz}, 2.6f, 4.5f, Color(0.2f, 0.17f, 0.1f, 1));
      }
    }
  }
  if (crossroad) {
    // Traffic lights at the corners.
    for (float side : {-1.f, 1.f}) {
      // The side is used for x and for z, so the two lights stand at opposite corners: left at z
      // -10, right at z 10.
      const float x = (side < 0 ? r.left - 1.2f : r.right + 1.2f);
      meshes::AddBox(m, {x, 2.2f, side * 10}, {0.15f, 4.4f, 0.15f}, Color::Grey(0.25f));
      meshes::AddBox(m, {x, 4.6f, side * 10}, {0.4f, 1.1f, 0.35f}, Color::Grey(0.15f));
      // The green light glows by day too, so a crossing has a glowing range in its mesh at any
      // hour.
      meshes::AddBox(glow, {x, 4.95f, side * 10 - 0.19f}, {0.22f, 0.22f, 0.02f}, Color(0.3f, 1, 0.4f, 1));
    }
  }
}

void WinterScenery(Mesh& m, Mesh& glow, const RoadShape& r, uint64_t seed, int variant, bool night) {
  // The lake belongs to variant 1 alone, and the cabins further down take that into account.
  engine::Random rnd(seed);
  const Color snow = Color::FromBytes(236, 242, 248), snowShade = Color::FromBytes(214, 224, 236);
  AddGround(m, r.left - 1.0f, r.left - 120, snow, 12, seed);
  AddGround(m, r.right + 1.0f, r.right + 120, snowShade, 16, seed + 3);
  // Snow banks pushed up by the ploughs, sloping up from the road so they catch the light.
  {
    const float in = r.left - 0.45f, out = r.left - 2.2f;
    // The corners run from lower to higher x along the bottom and back over the top. The right
    // bank lists its own in the same turning direction, starting from its inner edge, so both face
    // outwards.
    meshes::AddExtrusion(m, {{out, 0}, {in, 0}, {in - 0.7f, 0.5f}, {out + 0.3f, 0.75f}}, -kHalf, kHalf, snow);
  }
  {
    const float in = r.right + 0.45f, out = r.right + 2.2f;
    meshes::AddExtrusion(m, {{in, 0}, {out, 0}, {out - 0.3f, 0.75f}, {in + 0.7f, 0.5f}}, -kHalf, kHalf, snow);
  }
  AddGuardRail(m, r.right + 2.2f, 1);
  AddSnowyShoulders(m, r.left - 0.6f, r.right + 0.6f, kRoadLength, r.right + 2.2f, seed + 5);
  // Snow poles: tall striped markers that show the ploughs where the road is.
  for (float z = -kHalf + 8; z < kHalf; z += 32)
    for (float side : {-1.f, 1.f}) {
      // The right poles stand further out, at 2.8, since the guard rail is at 2.2 on that side.
      const float x = side < 0 ? r.left - 2.2f : r.right + 2.8f;
      for (int band = 0; band < 4; ++band)
        meshes::AddBox(m, {x, 0.35f + 0.5f * static_cast<float>(band), z}, {0.07f, 0.5f, 0.07f},
                       band % 2 ? Color::Grey(0.95f) : Color::FromBytes(220, 60, 30));
      meshes::AddBox(night ? glow : m, {x, 2.2f, z - 0.04f}, {0.06f, 0.12f, 0.01f}, Color(1, 0.5f, 0.15f, 1));
    }
  for (int i = 0; i < 14; ++i) {
    const float side = rnd.Range(0, 2) == 0 ? -1.f : 1.f;
    const float x = side < 0 ? r.left - rnd.Range(5.f, 50.f) : r.right + rnd.Range(5.f, 50.f);
    const float z = rnd.Range(-kHalf, kHalf), h = rnd.Range(5.f, 11.f);
    meshes::AddCylinder(m, {x, 0, z}, 0.25f, h * 0.2f, 5, Color::FromBytes(90, 64, 44));
    AddCone(m, {x, h * 0.15f, z}, h * 0.3f, h * 0.55f, 7, Color::FromBytes(36, 84, 58));
    AddCone(m, {x, h * 0.45f, z}, h * 0.22f, h * 0.5f, 7, Color::FromBytes(44, 96, 66));
    // A snow cap over two green cones. For a tree of 10 it runs from 7.2 to 10.2 with radius 1.2,
    // where the cone beneath is about 1 wide, so the snow covers the tip.
    AddCone(m, {x, h * 0.72f, z}, h * 0.12f, h * 0.3f, 6, snow);
  }
  // A cabin or two among the firs, snow on their roofs.
  if (rnd.Range(0, 2) == 0) {
    const float side = variant == 1 || rnd.Range(0, 2) == 0 ? 1.f : -1.f;  // never on the lake
    const float x = side < 0 ? r.left - rnd.Range(16.f, 30.f) : r.right + rnd.Range(16.f, 30.f);
    // The second cabin stands 14 further on. At the upper limit of 21 it is centred at 35 and 7
    // long, so it ends before the joint at 45.
    const float z = rnd.Range(-kHalf + 10, kHalf - 24);
    const Color wood = Color::FromBytes(112, 76, 52);
    AddHouse(m, glow, rnd, x, z, side, {6, 3.4f, 8}, wood, snow, night);
    if (rnd.Range(0, 2) == 0) AddHouse(m, glow, rnd, x + side * 3, z + 14, side, {5, 3, 7}, wood, snow, night);
  }
  if (variant == 1) {
    // A frozen lake to the left.
    const float x0 = r.left - 18, x1 = r.left - 110;
    meshes::AddQuad(m, {x0, 0.05f, -kHalf + 5}, {x0, 0.05f, kHalf - 5}, {x1, 0.05f, kHalf - 5}, {x1, 0.05f, -kHalf + 5},
                    Color::FromBytes(168, 206, 232));
  }
}

// ---------------------------------------------------------------- parts and groups

// ---------------------------------------------------------------- moving scenery

// A child of `parent` drawn with one mesh; nothing when there is no renderer (headless).
GameObject& MovingPiece(engine::Engine& e, engine::Transform& parent, const char* name, glm::vec3 at, Mesh mesh,
                        const MaterialRef& material) {
  // The object is returned with or without a mesh, so callers can go on to add their movement. The
  // position is relative to the parent, which lets the piece travel with its road part.
  GameObject& o = e.CreateObject(name, &parent);
  o.transform().localPosition = at;
  if (engine::Renderer* renderer = engine::Renderer::Current()) {
    meshes::Finish(mesh);
    o.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(mesh)), material);
  }
  return o;
}

// A farm wind pump out in the desert: a lattice tower and its wheel of vanes, turning.
void AddWindMill(engine::Engine& e, GameObject& part, const WorldLooks& looks, float x, float z) {
  Mesh tower;
  const Color steel = Color::FromBytes(130, 124, 116);
  for (float sx : {-0.9f, 0.9f})
    for (float sz : {-0.9f, 0.9f}) meshes::AddBox(tower, {sx * 0.6f, 4.5f, sz * 0.6f}, {0.15f, 9, 0.15f}, steel);
  meshes::AddBox(tower, {0, 9.2f, 0}, {0.8f, 0.6f, 1.4f}, steel);
  GameObject& mill = MovingPiece(e, part.transform(), "WindMill", {x, 0, z}, std::move(tower), looks.common);
  // The wheel turns about its own y axis, laid towards the road.
  Mesh vanes;
  for (int i = 0; i < 12; ++i) {
    const float a = glm::radians(30.f * static_cast<float>(i));
    // The vanes are laid out flat around y, 30 degrees apart, and reach from 0.5 to about 2.1 from
    // the hub. The turn by 90 degrees below stands the finished wheel upright.
    meshes::AddBox(vanes, {std::cos(a) * 1.3f, 0, std::sin(a) * 1.3f}, {1.6f, 0.05f, 0.35f}, Color::Grey(0.85f));
  }
  GameObject& wheel = MovingPiece(e, mill.transform(), "Wheel", {0, 9.3f, 0.8f}, std::move(vanes), looks.common);
  wheel.transform().SetLocalEulerAngles({90, 0, 0});
  // The rotator sits on the tower and is told which child to turn, so the tower itself stays
  // still.
  mill.AddComponent<WindMillRotator>().rotatorTrans = &wheel.transform();
}

// A wind turbine on the highway's far side; each rotor starts from its own phase.
void AddTurbine(engine::Engine& e, GameObject& part, const WorldLooks& looks, float x, float z) {
  Mesh mast;
  meshes::AddCylinder(mast, {0, 0, 0}, 0.9f, 38, 8, Color::Grey(0.92f));
  meshes::AddBox(mast, {0, 38.5f, 0.5f}, {1.6f, 1.6f, 3.5f}, Color::Grey(0.9f));
  GameObject& turbine = MovingPiece(e, part.transform(), "Turbine", {x, 0, z}, std::move(mast), looks.common);
  Mesh blades;
  for (int i = 0; i < 3; ++i) {
    const float a = glm::radians(120.f * static_cast<float>(i));
    glm::vec3 c{std::cos(a) * 8, std::sin(a) * 8, 0};
    // Each blade as a tapering run of boxes along its radius.
    for (int k = 1; k <= 9; ++k) {
      // The boxes shrink from 1.16 near the hub to 0.44 at the tip, nine along a radius of 8.
      const float w = 1.25f - 0.09f * static_cast<float>(k);
      meshes::AddBox(blades, c * (static_cast<float>(k) / 9.f), {w, w, 0.3f}, Color::Grey(0.95f));
    }
  }
  // The housing on the mast ends at z -1.25. At -1.6 the blades, 0.3 thick, pass in front of it
  // without touching.
  GameObject& rotor = MovingPiece(e, turbine.transform(), "Rotor", {0, 38.5f, -1.6f}, std::move(blades), looks.common);
  rotor.AddComponent<Rotate1>().speed = 50;
}

// A stream beside the highway: its ripples drift past with the material's "_EnvTimer".
void AddStream(engine::Engine& e, GameObject& part, const MaterialRef& water, float x) {
  Mesh strip;
  // White vertex colours leave the look of the water to its material.
  meshes::AddBox(strip, {0, 0, 0}, {6, 0.05f, kRoadLength}, Color::White());
  GameObject& stream = MovingPiece(e, part.transform(), "Stream", {x, 0.2f, 0}, std::move(strip), water);
  stream.AddComponent<SetScrollSpeed>().speed = 0.35f;
}

// The stream's material: pale ripples on blue water, repeated along the road.
MaterialRef MakeWater() {
  auto water = engine::MakeMaterial("Stream", engine::ShaderKind::Scrolling, Color(0.55f, 0.72f, 0.86f, 1));
  // Without a renderer the ripples are left out but the material is still returned, so the stream
  // object gets made in a headless run too.
  if (engine::Renderer* renderer = engine::Renderer::Current()) {
    engine::Image ripples = engine::Image::Solid(4, 32, 70, 120, 170);
    // Rows 0, 8, 16 and 24 are pale, so four ripples lie at equal distances and the picture
    // repeats without a visible joint.
    for (int y = 0; y < 32; y += 8)
      for (int x = 0; x < 4; ++x) ripples.SetPixel(x, y, 190, 220, 240);
    ripples.name = "StreamRipples";
    water->SetMainTexture(renderer->CreateTexture(std::move(ripples)));
    water->mainTextureScale = {1, 12};
  }
  return water;
}

// A sign on a pole at a city corner, turning slowly.
void AddTurningSign(engine::Engine& e, GameObject& part, const WorldLooks& looks, float x, float z) {
  Mesh pole;
  meshes::AddCylinder(pole, {0, 0, 0}, 0.18f, 6.5f, 6, Color::Grey(0.35f));
  GameObject& post = MovingPiece(e, part.transform(), "SignPost", {x, 0, z}, std::move(pole), looks.common);
  Mesh board;
  meshes::AddBox(board, {0, 0, 0}, {3.2f, 1.6f, 1.6f}, Color::FromBytes(230, 196, 40));
  // The red band is 0.1 larger than the board across and along, so it shows on its sides instead
  // of lying inside it.
  meshes::AddBox(board, {0, 0, 0}, {3.3f, 0.4f, 1.7f}, Color::FromBytes(200, 40, 36));
  // The board is 1.6 high, so at 7.3 its lower edge rests on the pole's top at 6.5. The turning
  // component sits on the board alone.
  MovingPiece(e, post.transform(), "TurningSign", {0, 7.3f, 0}, std::move(board), looks.common).AddComponent<Rotate>();
}

// Builds one road part. Static scenery is gathered into a single mesh, while moving pieces and the
// crossing's trigger are child objects. Those are made without a renderer as well, so the crossing
// can still be detected in a headless run.
GameObject& MakePart(engine::Engine& e, const WorldLooks& looks, Location loc, const RoadShape& shape, int variant,
                     bool crossroad, bool night, uint64_t seed, const char* name) {
  GameObject& part = e.CreateObject(name);
  engine::Renderer* renderer = engine::Renderer::Current();
  if (renderer) {
    Mesh m, glow, pools;
    const Color asphalt = loc == Location::Desert ? Color::FromBytes(84, 80, 78)
                          : loc == Location::Winter ? Color::FromBytes(92, 96, 102)
                                                    : Color::FromBytes(70, 72, 76);
    AddRoad(m, shape, asphalt, crossroad);
    switch (loc) {
      case Location::Highway: HighwayScenery(m, glow, pools, shape, seed, variant, night); break;
      case Location::Desert: DesertScenery(m, glow, shape, seed, variant, night); break;
      case Location::City: CityScenery(m, glow, pools, shape, seed, crossroad, night); break;
      case Location::Winter: WinterScenery(m, glow, shape, seed, variant, night); break;
    }
    // One mesh, up to three ranges: scenery with the location's material, lights with the
    // glow, pools of lamp light added over the road.
    Mesh all = std::move(m);
    // The materials must stand in the order of the mesh's ranges. An empty glow or pool mesh
    // therefore adds neither a range nor a material; adding one without the other would shift the
    // materials that follow.
    std::vector<MaterialRef> mats = {looks.location};
    if (!glow.indices.empty()) {
      meshes::BeginSubMesh(all);
      meshes::Merge(all, glow);
      mats.push_back(looks.glow);
    }
    if (!pools.indices.empty()) {
      meshes::BeginSubMesh(all);
      meshes::Merge(all, pools);
      mats.push_back(looks.pool);
    }
    AddWetGlintSpots(e, part, glow, shape.left, shape.right);
    meshes::Finish(all);
    meshes::DrawLastAddedFirst(all);  // scenery stands on the ground, marks lie on the road
    auto& r = part.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(all)), std::move(mats));
    r.maxDrawDistance = 0;
  }
  // What moves in the scenery, on some parts of each location.
  if (loc == Location::Desert && variant != 0) AddWindMill(e, part, looks, shape.left - 22, -20);
  // Variants 1 and 2 get the turbines and variant 0 the stream, so a group's first and last part,
  // which use variant 0, have the stream on the highway.
  if (loc == Location::Highway && variant != 0) {
    AddTurbine(e, part, looks, shape.right + 70, -25);
    AddTurbine(e, part, looks, shape.right + 95, 20);
  }
  if (loc == Location::Highway && variant == 0 && looks.water) AddStream(e, part, looks.water, shape.left - 12);
  if (loc == Location::City && crossroad) AddTurningSign(e, part, looks, shape.right + 3.5f, 10);
  if (crossroad) {
    GameObject& zone = e.CreateObject("CrossroadZone", &part.transform());
    auto& trigger = zone.AddComponent<engine::BoxCollider>();
    trigger.isTrigger = true;
    // Covers the road with 2 to spare on each side and the full depth of the crossing road, z -8
    // to 8. For edges at -8 and 8 the box is 20 wide and centred on 0.
    trigger.size = {shape.right - shape.left + 4, 3, 16};
    trigger.center = {(shape.left + shape.right) * 0.5f, 1, 0};
    zone.AddComponent<CrossroadDetector>();
  }
  return part;
}

// Built around its own middle, with the openings at plus and minus the half length. The walls
// follow the lane layout, as the road parts do.
GameObject& MakeTunnel(engine::Engine& e, const WorldLooks& looks, const RoadShape& r, float halfLength) {
  GameObject& tunnel = e.CreateObject("Tunnel");
  if (engine::Renderer* renderer = engine::Renderer::Current()) {
    Mesh m, glow;
    const Color wall = Color::FromBytes(120, 116, 110), roof = Color::FromBytes(70, 68, 66);
    const float w = r.right - r.left + 5, cx = (r.left + r.right) * 0.5f, L = halfLength * 2;
    meshes::AddBox(m, {r.left - 2.0f, 3.2f, 0}, {0.8f, 6.4f, L}, wall);
    meshes::AddBox(m, {r.right + 2.0f, 3.2f, 0}, {0.8f, 6.4f, L}, wall);
    meshes::AddBox(m, {cx, 6.8f, 0}, {w + 1.6f, 0.8f, L}, roof);
    // Portals: concrete faces around the openings.
    for (float end : {-halfLength, halfLength}) {
      meshes::AddBox(m, {cx, 9.0f, end}, {w + 14, 4.4f, 1.2f}, Color::FromBytes(150, 146, 138));
      meshes::AddBox(m, {r.left - 6.5f, 4, end}, {8, 8, 1.2f}, Color::FromBytes(150, 146, 138));
      meshes::AddBox(m, {r.right + 6.5f, 4, end}, {8, 8, 1.2f}, Color::FromBytes(150, 146, 138));
    }
    for (float z = -halfLength + 6; z < halfLength; z += 12) {
      // The walls' inner faces lie 1.6 outside the road edges, and the lamps, 0.1 thick, are set
      // flush against them.
      meshes::AddBox(glow, {r.left - 1.55f, 5.6f, z}, {0.1f, 0.25f, 2.4f}, Color::White());
      meshes::AddBox(glow, {r.right + 1.55f, 5.6f, z}, {0.1f, 0.25f, 2.4f}, Color::White());
    }
    Mesh all = std::move(m);
    meshes::BeginSubMesh(all);
    meshes::Merge(all, glow);
    meshes::Finish(all);
    // The lamps have a material of their own, which is in none of the weather's lists set up
    // below, unlike the glow of the houses and street lamps.
    tunnel.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(all)),
                                              std::vector<MaterialRef>{looks.common, looks.tunnelLamp});
  }
  return tunnel;
}

GameObject& MakeTrain(engine::Engine& e, const WorldLooks& looks) {
  GameObject& train = e.CreateObject("Train");
  if (engine::Renderer* renderer = engine::Renderer::Current()) {
    Mesh m;
    const Color body = Color::FromBytes(200, 40, 36), stripe = Color::Grey(0.92f), glass = Color::FromBytes(40, 52, 70);
    for (int car = 0; car < 6; ++car) {
      // The first car is at the origin and the others follow towards -z, each 20 long on a step of
      // 21, the last at -105.
      const float z = -car * 21.f;
      meshes::AddBox(m, {0, 2.2f, z}, {3.0f, 3.4f, 20}, car == 0 ? body : Color::Grey(0.8f));
      // Window band and stripe are slightly wider than the body, 3.05 and 3.06 against 3, so they
      // show on its sides.
      meshes::AddBox(m, {0, 2.8f, z}, {3.05f, 0.9f, 18.5f}, glass);
      meshes::AddBox(m, {0, 1.4f, z}, {3.06f, 0.25f, 20}, stripe);
    }
    // Rails under it.
    meshes::AddBox(m, {-0.75f, 0.1f, -50}, {0.12f, 0.2f, 400}, Color::Grey(0.45f));
    meshes::AddBox(m, {0.75f, 0.1f, -50}, {0.12f, 0.2f, 400}, Color::Grey(0.45f));
    meshes::Finish(m);
    train.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(m)), looks.common);
  }
  return train;
}

void AuthorRoad(engine::Engine& e, TerrainManager& terrain, const WorldLooks& looks, Location loc,
                const RoadShape& shape, bool night) {
  terrain.roadLength = kRoadLength;
  terrain.terrainOffsetY = 0;
  // Twice this is 270, the length of three parts, and the tunnel group below has three inner
  // parts. Change the two together.
  const float tunnelHalf = 135;
  terrain.tunnelHalfLength = tunnelHalf;
  terrain.tunnelShadowLength = 30;
  terrain.tunnelDistanceToStartingRoad = tunnelHalf;  // the tunnel starts where the group's first part ends
  terrain.tunnelPosX = 0;
  terrain.tunnelPosY = 0;
  terrain.tunnelObject = &MakeTunnel(e, looks, shape, tunnelHalf);
  const bool hasTrain = loc != Location::City;
  if (hasTrain) terrain.trainObject = &MakeTrain(e, looks);
  // Each location starts its own hundred. The four groups have 27 parts in all, so the numbers
  // counted up here don't run into those of the next location.
  uint64_t seed = 1000 + static_cast<uint64_t>(loc) * 100;
  // Groups: open road (first group material), tunnel, scenery variants, a Low-quality group.
  struct GroupPlan {
    const char* name;
    int inner;
    int loops;
    GraphicsQuality quality;
    bool tunnel, train;
    int variantA, variantB;
  };
  const bool city = loc == Location::City;
  // The inner count leaves out the first and last part, which each group gets as well. The last
  // two numbers are the scenery variants that take turns along the group.
  const GroupPlan plans[] = {
      {"Open", 6, 1, GraphicsQuality::Low, false, hasTrain, 0, 1},
      {"Tunnel", 3, 1, GraphicsQuality::Low, true, false, 0, 0},
      {"Landmarks", 5, 2, GraphicsQuality::Medium, false, false, 2, 1},
      {"Scenic", 5, 1, GraphicsQuality::High, false, hasTrain, 1, 2},
  };
  int partNo = 0;
  for (const GroupPlan& p : plans) {
    RoadGroup g;
    g.groupName = p.name;
    g.loopCount = p.loops;
    g.requiredGfxQuality = p.quality;
    g.hasTunnel = p.tunnel;
    g.hasTrain = p.train;
    std::string base = std::string("Road_") + p.name + "_";
    // First and last parts are plain: variant 0 and no crossing, so landmarks and crossings stay
    // inside a group.
    g.startingRoadPart = &MakePart(e, looks, loc, shape, 0, false, night, seed++, (base + "Start").c_str());
    for (int i = 0; i < p.inner; ++i) {
      // In a city group of six inner parts, numbers 1 and 4 are crossings. City scenery doesn't
      // look at the variant; the crossing is what sets its parts apart.
      const bool crossroad = city && i % 3 == 1;
      const int variant = i % 2 == 0 ? p.variantA : p.variantB;
      g.innerRoadParts.push_back(
          &MakePart(e, looks, loc, shape, variant, crossroad, night, seed++, (base + std::to_string(i)).c_str()));
    }
    g.endingRoadPart = &MakePart(e, looks, loc, shape, 0, false, night, seed++, (base + "End").c_str());
    terrain.roadGroups.push_back(std::move(g));
    ++partNo;
  }
}

// ---------------------------------------------------------------- weather presets

Weather Preset(const char* name, Color fog, Color ambient, Color diffuse, Color bottom, SunOrientation sun, bool wet,
               bool flare = true) {
  // Fills in a preset from the colours. The wet flag turns on its weather effects, and the flare
  // position is the same for all presets.
  Weather w;
  w.weatherName = name;
  w.fogColor = fog;
  w.ambientColor = ambient;
  w.diffuseColor = diffuse;
  w.bottomColor = bottom;
  w.sunOrientation = sun;
  w.hasWeatherEffects = wet;
  w.hasLensFlare = flare;
  w.lensFlarePosition = {-120, 80, 400};
  return w;
}

// Colours for one sky, from top to bottom. The names and bottom colours are repeated in the
// weather presets below, so change them in both places.
struct SkyColours {
  const char* name;
  Color top, horizon, bottom;
};
constexpr SkyColours kSkies[] = {
    {"ClearNoon", Color(0.22f, 0.46f, 0.86f, 1), Color(0.72f, 0.84f, 0.96f, 1), Color(0.62f, 0.7f, 0.76f, 1)},
    {"HazyNoon", Color(0.42f, 0.58f, 0.80f, 1), Color(0.84f, 0.86f, 0.88f, 1), Color(0.7f, 0.72f, 0.74f, 1)},
    {"CloudyNoon", Color(0.46f, 0.50f, 0.56f, 1), Color(0.70f, 0.72f, 0.75f, 1), Color(0.55f, 0.57f, 0.6f, 1)},
    {"Sunset", Color(0.20f, 0.26f, 0.52f, 1), Color(0.98f, 0.58f, 0.32f, 1), Color(0.5f, 0.32f, 0.3f, 1)},
    {"Dusk", Color(0.14f, 0.16f, 0.32f, 1), Color(0.62f, 0.42f, 0.46f, 1), Color(0.3f, 0.24f, 0.3f, 1)},
    {"NightClear", Color(0.01f, 0.02f, 0.06f, 1), Color(0.06f, 0.08f, 0.16f, 1), Color(0.02f, 0.02f, 0.04f, 1)},
    {"NightStorm", Color(0.02f, 0.02f, 0.03f, 1), Color(0.08f, 0.09f, 0.11f, 1), Color(0.03f, 0.03f, 0.04f, 1)},
};

void AuthorWeather(WeatherManager& w, const WorldLooks& looks, Location loc) {
  const bool winter = loc == Location::Winter;
  const Color snowFog(0.86f, 0.9f, 0.95f, 1);
  // The lists are for day, evening and night, and each has one preset with weather effects as its
  // last entry. Winter changes the fog of the clear noon alone. The flare stays on for clear noon,
  // hazy noon and sunset.
  w.weatherList = {
      Preset("ClearNoon", winter ? snowFog : Color(0.72f, 0.82f, 0.92f, 1), Color(0.52f, 0.54f, 0.58f, 1),
             Color::Grey(1.0f), Color(0.62f, 0.7f, 0.76f, 1), SunOrientation::Left, false),
      Preset("HazyNoon", Color(0.82f, 0.84f, 0.86f, 1), Color(0.56f, 0.56f, 0.56f, 1), Color::Grey(0.95f),
             Color(0.7f, 0.72f, 0.74f, 1), SunOrientation::Right, false),
      Preset("CloudyNoon", Color(0.68f, 0.70f, 0.73f, 1), Color(0.5f, 0.5f, 0.52f, 1), Color::Grey(0.82f),
             Color(0.55f, 0.57f, 0.6f, 1), SunOrientation::Middle, true, false),
  };
  w.eveningWeatherList = {
      Preset("Sunset", Color(0.86f, 0.56f, 0.40f, 1), Color(0.46f, 0.36f, 0.34f, 1), Color(1, 0.8f, 0.66f, 1),
             Color(0.5f, 0.32f, 0.3f, 1), SunOrientation::Right, false),
      Preset("Dusk", Color(0.46f, 0.36f, 0.42f, 1), Color(0.3f, 0.27f, 0.32f, 1), Color(0.72f, 0.64f, 0.7f, 1),
             Color(0.3f, 0.24f, 0.3f, 1), SunOrientation::Left, true, false),
  };
  w.nightWeatherList = {
      Preset("NightClear", Color(0.04f, 0.05f, 0.09f, 1), Color(0.2f, 0.22f, 0.3f, 1), Color(0.42f, 0.44f, 0.52f, 1),
             Color(0.02f, 0.02f, 0.04f, 1), SunOrientation::Middle, false, false),
      Preset("NightStorm", Color(0.05f, 0.05f, 0.06f, 1), Color(0.17f, 0.17f, 0.2f, 1), Color(0.36f, 0.37f, 0.4f, 1),
             Color(0.03f, 0.03f, 0.04f, 1), SunOrientation::Middle, true, false),
  };
  w.affectedMaterialsCommon = {looks.common};
  w.affectedMaterialsEchoLogin = {looks.glow};
  // The location's material goes into the list of that location alone; the other three lists are
  // left as they are.
  switch (loc) {
    case Location::Highway: w.affectedMaterialsForHighway = {looks.location}; break;
    case Location::Desert: w.affectedMaterialsForDesert = {looks.location}; break;
    case Location::City: w.affectedMaterialsForCity = {looks.location}; break;
    case Location::Winter: w.affectedMaterialsForWinter = {looks.location}; break;
  }
}

// ---------------------------------------------------------------- effects

GameObject& BuildRain(engine::Engine& e) {
  GameObject& rain = e.CreateObject("Rain");
  auto& drops = rain.AddComponent<engine::ParticleEmitter>();
  drops.shape = engine::ParticleShape::Box;
  drops.boxSize = {40, 2, 60};
  // At 5000 drops a second living 0.8 seconds about 4000 are in the air, which the limit of 6000
  // allows. Raise the limit along with the rate or the lifetime.
  drops.emissionRate = 5000;
  drops.maxParticles = 6000;
  drops.startLifetime = 0.8f;
  drops.startSize = 0.03f;
  drops.gravityModifier = 2.5f;
  drops.renderMode = engine::ParticleRenderMode::StretchedBillboard;
  drops.velocityScale = 0.05f;
  drops.startColor = Color(0.7f, 0.76f, 0.85f, 0.5f);
  drops.endColor = Color(0.7f, 0.76f, 0.85f, 0.2f);
  drops.blend = engine::BlendMode::AlphaBlend;
  GameObject& splash = e.CreateObject("Splash", &rain.transform());
  // The splashes are a child of the rain, 6 below it and 20 back, so they move along with it.
  // Their box is almost flat, as they start on one level.
  splash.transform().localPosition = {0, -6, -20};
  auto& s = splash.AddComponent<engine::ParticleEmitter>();
  s.shape = engine::ParticleShape::Box;
  s.boxSize = {14, 0.05f, 30};
  s.emissionRate = 1500;
  s.startLifetime = 0.3f;
  s.startSpeed = 0.6f;
  s.startSize = 0.06f;
  s.startColor = Color(0.8f, 0.85f, 0.95f, 0.6f);
  return rain;
}

GameObject& BuildSnow(engine::Engine& e) {
  GameObject& snow = e.CreateObject("Snow");
  auto& p = snow.AddComponent<engine::ParticleEmitter>();
  p.shape = engine::ParticleShape::Box;
  p.boxSize = {50, 2, 70};
  // About 1200 flakes are alive at a time (200 a second for 6 seconds), under the limit of 2000.
  // The small share of gravity makes them drift down slowly.
  p.emissionRate = 200;
  p.maxParticles = 2000;
  p.startLifetime = 6;
  p.startSpeed = 0.2f;
  p.startSize = 0.08f;
  p.startSizeRandom = 0.5f;
  p.gravityModifier = 0.12f;
  p.blend = engine::BlendMode::AlphaBlend;
  p.startColor = Color(1, 1, 1, 0.9f);
  return snow;
}

GameObject& BuildLensDrops(engine::Engine& e) {
  GameObject& lens = e.CreateObject("RainLens");
  GameObject& drops = e.CreateObject("Drops", &lens.transform());
  auto& p = drops.AddComponent<engine::ParticleEmitter>();
  p.shape = engine::ParticleShape::Box;
  p.boxSize = {0.5f, 0.3f, 0.01f};
  p.emissionRate = 10;
  p.startLifetime = 1.2f;
  p.startSpeed = 0;
  p.startSize = 0.02f;
  p.startColor = Color(0.8f, 0.86f, 0.95f, 0.35f);
  p.blend = engine::BlendMode::AlphaBlend;
  // Drops are held in the emitter's own space, so they stay in place on the lens while the camera
  // moves.
  p.simulationSpace = engine::ParticleSpace::Local;
  return lens;
}

GameObject& BuildLightCast(engine::Engine& e) {
  GameObject& cast = e.CreateObject("LightCast");
  if (engine::Renderer* r = engine::Renderer::Current()) {
    Mesh q;
    // The beam widens from 3.2 at the bottom to 8 at the top. It is blended additively, so it
    // brightens what lies behind it.
    meshes::AddQuad(q, {-1.6f, -6, 0}, {1.6f, -6, 0}, {4, 10, 0}, {-4, 10, 0}, Color(1, 0.95f, 0.8f, 0.35f));
    meshes::Finish(q);
    auto mat = engine::MakeMaterial("LightCast", engine::ShaderKind::Unlit, Color::White());
    mat->MakeTransparent(engine::BlendMode::Additive);
    cast.AddComponent<engine::MeshRenderer>(r->CreateMesh(std::move(q)), mat);
  }
  return cast;
}

void AuthorEffects(engine::Engine& e, EffectManager& fx) {
  // These four names must match the ones registered at the end of the file.
  fx.rainTemplate = "_Effects/Rain";
  fx.snowTemplate = "_Effects/Snow";
  fx.cameraRainLensTemplate = "_Effects/RainLens";
  fx.lightCastTemplate = "_Effects/LightCast";
  GameObject& sparks = e.CreateObject("ScrapeSparks");
  auto& s = sparks.AddComponent<engine::ParticleEmitter>();
  s.shape = engine::ParticleShape::Cone;
  s.shapeAngle = 30;
  s.emissionRate = 120;
  s.startLifetime = 0.35f;
  s.startSpeed = 7;
  s.startSpeedRandom = 0.4f;
  s.startSize = 0.04f;
  s.gravityModifier = 1;
  s.renderMode = engine::ParticleRenderMode::StretchedBillboard;
  s.velocityScale = 0.02f;
  s.startColor = Color(1, 0.85f, 0.4f, 1);
  s.endColor = Color(1, 0.3f, 0.05f, 0);
  // The emitter stays idle until it is started; the effect manager gets the object for that.
  s.playOnAwake = false;
  fx.scrapeEffect = &sparks;
  GameObject& speed = e.CreateObject("SpeedStreaks");
  auto& p = speed.AddComponent<engine::ParticleEmitter>();
  p.shape = engine::ParticleShape::Box;
  p.boxSize = {16, 6, 4};
  // With a rate of 0 no streaks appear by themselves. The negative speed sends them against the
  // emitter's direction, about 40 far in their 0.9 seconds.
  p.emissionRate = 0;
  p.startLifetime = 0.9f;
  p.startSpeed = -45;
  p.startSize = 0.03f;
  p.renderMode = engine::ParticleRenderMode::StretchedBillboard;
  p.velocityScale = 0.04f;
  p.startColor = Color(1, 1, 1, 0.35f);
  p.endColor = Color(1, 1, 1, 0);
  fx.speedEffect = &speed;
}

}  // namespace

// Registers makers under names instead of building the objects here. The sky material is made when
// its maker runs, with the sky, the horizon and the ground colour taken from the table.
void RegisterWorldResources(engine::Engine& engine) {
  for (const SkyColours& s : kSkies) {
    // The maker keeps its own copy of the colours, so it doesn't depend on the loop's reference
    // once the loop is over.
    const SkyColours sky = s;
    engine.resources().Register<engine::Material>(std::string("_Skybox/SkyboxMat_") + s.name, [sky] {
      auto m = engine::MakeMaterial(std::string("SkyboxMat_") + sky.name, engine::ShaderKind::Sky, sky.top);
      m->SetColor("_HorizonColor", sky.horizon);
      m->SetColor("_BottomColor", sky.bottom);
      // Puts the sky in the background queue, so the world is drawn over it.
      m->renderQueue = engine::RenderQueue::kBackground;
      return m;
    });
  }
  engine.RegisterTemplate("_Effects/Rain", BuildRain);
  engine.RegisterTemplate("_Effects/Snow", BuildSnow);
  engine.RegisterTemplate("_Effects/RainLens", BuildLensDrops);
  engine.RegisterTemplate("_Effects/LightCast", BuildLightCast);
}

// The order of the steps matters. Traffic comes first because its lane layouts decide the shape of
// the road; the road parts must exist before their glint spots can be gathered; and the sky is
// built with the weather manager that has just been filled.
void BuildRideWorld(engine::Engine& e, Location loc, bool night) {
  const WorldLooks looks = MakeLooks(loc);

  GameObject& sun = e.CreateObject("Directional Light");
  auto& light = sun.AddComponent<engine::Light>(engine::LightType::Directional);
  sun.transform().SetLocalEulerAngles({night ? 35.f : 48.f, -25, 0});
  light.color = night ? Color(0.42f, 0.5f, 0.72f, 1) : Color(1, 0.96f, 0.88f, 1);
  light.intensity = night ? 0.4f : 1.05f;

  engine::RenderSettings& rs = engine::RenderSettings::Current();
  rs.fog = true;
  rs.fogMode = engine::FogMode::Linear;
  // With linear fog the middle of the range is half hidden: at 220 by day and about 132 at night.
  rs.fogStartDistance = night ? 25 : 60;
  rs.fogEndDistance = night ? 240 : 380;

  SceneObjectHolder& holder = e.CreateObject("SceneObjectHolder").AddComponent<SceneObjectHolder>();
  holder.directionalLight = &light;

  MainTrafficManager& traffic = e.CreateObject("MainTrafficManager").AddComponent<MainTrafficManager>();
  AuthorTraffic(traffic);
  // The road is laid for the lanes this ride will use.
  const bool twoWay = GameStateManager::difficultyMode == DifficultyMode::TwoWay;
  const bool city = loc == Location::City;
  const char* layoutName = twoWay ? (city ? "City_TwoWay" : "Generic_TwoWay") : (city ? "City_OneWay" : "Generic_OneWay");
  // The first layout is the fallback when no name matches, so the traffic manager must hold at
  // least one by now. The difficulty mode is read here while building, and the road keeps that
  // shape for the ride.
  TrafficSegment layout = traffic.trafficSegmentTypes.front();
  for (const TrafficSegment& s : traffic.trafficSegmentTypes)
    if (s.segmentName == layoutName) layout = s;
  const RoadShape shape = ShapeOf(layout);

  GameObject& terrainObject = e.CreateObject("TerrainManager");
  TerrainManager& terrain = terrainObject.AddComponent<TerrainManager>();
  AuthorRoad(e, terrain, looks, loc, shape, night);

  WeatherManager& weather = e.CreateObject("WeatherManager").AddComponent<WeatherManager>();
  AuthorWeather(weather, looks, loc);
  BuildSkyBackdrop(e, loc, night, weather);
  GameObject& flare = e.CreateObject("LensFlare");
  holder.lensFlare = &flare;
  flare.SetActive(false);

  EffectManager& fx = e.CreateObject("EffectManager").AddComponent<EffectManager>();
  AuthorEffects(e, fx);
  fx.wetRoad = &BuildWetRoad(e, shape.left, shape.right, fx.wetRoadBehind, fx.wetRoadAhead);
  for (const RoadGroup& g : terrain.roadGroups) {
    // Works on a copy of the list, so adding the first and last part leaves the group itself
    // unchanged. Parts without glint spots are passed over.
    std::vector<GameObject*> parts = g.innerRoadParts;
    parts.insert(parts.end(), {g.startingRoadPart, g.endingRoadPart});
    for (GameObject* part : parts)
      if (engine::Transform* spots = part ? part->transform().Find("WetGlints") : nullptr)
        for (int i = 0; i < spots->childCount(); ++i) fx.glintSpots.push_back(spots->GetChild(i));
  }
  fx.lampGlints = BuildGlints(e, "LampGlints", Color(1, 0.86f, 0.62f, 1), Color(1, 0.86f, 0.62f, 0.2f))
                      .GetComponent<engine::ParticleEmitter>();
  fx.tailGlints = BuildGlints(e, "TailGlints", Color(1, 0.14f, 0.08f, 1), Color(1, 0.14f, 0.08f, 0.2f))
                      .GetComponent<engine::ParticleEmitter>();
  fx.speedLines = &BuildSpeedLines(e);
}

}  // namespace ls::content
