#include "content/road_effects.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace ls::content {
namespace {
using engine::Color;
using engine::GameObject;
using engine::Mesh;
namespace meshes = engine::meshes;

// Colours the last quad added: its first two corners `far`, the other two `near`.
void ShadeLastQuad(Mesh& m, Color far, Color near) {
  const size_t n = m.vertices.size();
  m.vertices[n - 4].color = m.vertices[n - 3].color = far;
  m.vertices[n - 2].color = m.vertices[n - 1].color = near;
}

// A flat quad on the road at height y, from z0 (near) to z1 (far), half widths w0 and w1.
void AddRoadQuad(Mesh& m, float x, float y, float z0, float z1, float w0, float w1) {
  meshes::AddQuad(m, {x - w1, y, z1}, {x + w1, y, z1}, {x + w0, y, z0}, {x - w0, y, z0});
}
}  // namespace

GameObject& BuildWetRoad(engine::Engine& e, float left, float right, float behind, float ahead) {
  GameObject& sheet = e.CreateObject("WetRoad");
  if (engine::Renderer* renderer = engine::Renderer::Current()) {
    // Near the rider a wet road only looks darker; further off, ahead or in the mirror
    // behind, it takes more and more of the sky's colour, as water mirrors the sky at a low
    // angle. (distance from the eye, share of the sky, opacity)
    constexpr glm::vec3 kRamp[] = {{-30, 0.65f, 0.5f}, {-12, 0.35f, 0.45f}, {-4, 0.05f, 0.45f},
                                   {5, 0.05f, 0.45f},  {12, 0.35f, 0.45f},  {25, 0.65f, 0.5f},
                                   {50, 0.85f, 0.55f}, {160, 1, 0.6f}};
    const float span = behind + ahead;
    // Above the road marks and below the vehicles' blob shadows.
    const float y = 0.017f, x = (left + right) * 0.5f, w = (right - left) * 0.5f + 0.6f;
    Mesh m;
    for (size_t i = 0; i + 1 < std::size(kRamp); ++i) {
      const glm::vec3 a = kRamp[i], b = kRamp[i + 1];
      const float za = std::clamp((a.x + behind) / span, 0.f, 1.f), zb = std::clamp((b.x + behind) / span, 0.f, 1.f);
      AddRoadQuad(m, x, y, za, zb, w, w);
      ShadeLastQuad(m, Color(b.y, b.y, b.y, b.z), Color(a.y, a.y, a.y, a.z));
    }
    meshes::Finish(m);
    auto mat = engine::MakeMaterial("WetRoad", engine::ShaderKind::Unlit);
    mat->MakeTransparent(engine::BlendMode::AlphaBlend);
    mat->receiveFog = false;  // its far end is the sky's colour already, and each pixel counts
    // The road's own surface: first of the see-through things, under every pool of light and
    // shadow that lies on it, however far their parts are.
    mat->renderQueue = engine::RenderQueue::kTransparent - 1;
    sheet.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(m)), mat);
  }
  sheet.SetActive(false);
  return sheet;
}

GameObject* AddWetGlintSpots(engine::Engine& e, GameObject& part, const Mesh& glow, float left, float right) {
  // White lights hung at lamp height over the road or just beside it, told apart by where
  // they are (a lamp's box has many corners).
  struct Lamp {
    glm::vec3 sum{0};
    int corners = 0;
    glm::vec3 at() const { return sum / static_cast<float>(corners); }
  };
  std::vector<Lamp> lamps;
  for (const engine::Vertex& v : glow.vertices) {
    const glm::vec3 p = v.position;
    if (p.y < 3.5f || p.y > 9.5f || p.x < left - 2.5f || p.x > right + 2.5f) continue;
    if (std::min({v.color.r, v.color.g, v.color.b}) < 0.7f) continue;  // signals keep their own colour
    auto it = std::find_if(lamps.begin(), lamps.end(), [&](const Lamp& l) {
      const glm::vec3 c = l.at();
      return std::abs(c.x - p.x) < 2.f && std::abs(c.z - p.z) < 2.f;
    });
    if (it == lamps.end()) it = lamps.insert(lamps.end(), Lamp{});
    it->sum += p;
    ++it->corners;
  }
  if (lamps.empty()) return nullptr;
  GameObject& spots = e.CreateObject("WetGlints", &part.transform());
  for (const Lamp& l : lamps) {
    const glm::vec3 c = l.at();
    // Over the asphalt, at the light's height.
    e.CreateObject("Glint", &spots.transform()).transform().localPosition = {std::clamp(c.x, left + 0.3f, right + 0.3f), c.y, c.z};
  }
  return &spots;
}

GameObject& BuildGlints(engine::Engine& e, const char* name, Color near, Color far) {
  GameObject& o = e.CreateObject(name);
  auto& p = o.AddComponent<engine::ParticleEmitter>();
  p.emissionRate = 0;
  p.playOnAwake = false;
  p.maxParticles = 96;
  p.renderMode = engine::ParticleRenderMode::StretchedBillboard;
  p.lengthScale = 0;
  p.velocityScale = 1000;  // EffectManager gives each glint its length as a tiny speed
  p.startColor = near;
  p.endColor = far;
  p.blend = engine::BlendMode::Additive;
  return o;
}

void AddSnowyShoulders(Mesh& m, float left, float right, float length, float railX, uint64_t seed) {
  engine::Random rnd(seed);
  const Color snow = Color::FromBytes(228, 234, 242), packed = Color::FromBytes(200, 208, 218);
  const float half = length * 0.5f, step = 3;
  for (const float side : {-1.f, 1.f}) {
    const float edge = side < 0 ? left : right;
    float reach = rnd.Range(0.3f, 0.8f);
    for (float z = -half; z < half - 0.01f; z += step) {
      const float next = std::clamp(reach + rnd.Range(-0.3f, 0.3f), 0.2f, 0.95f);
      // Between the asphalt and the marks, so the edge line still shows through.
      const float y = 0.008f, z1 = std::min(z + step, half);
      const float in0 = edge - side * reach, in1 = edge - side * next;
      const Color c = rnd.Range(0, 3) == 0 ? packed : snow;
      if (side < 0)
        meshes::AddQuad(m, {edge, y, z1}, {in1, y, z1}, {in0, y, z}, {edge, y, z}, c);
      else
        meshes::AddQuad(m, {in1, y, z1}, {edge, y, z1}, {edge, y, z}, {in0, y, z}, c);
      reach = next;
    }
  }
  meshes::AddBox(m, {railX, 0.8f, 0}, {0.18f, 0.05f, length}, snow);
}

GameObject& BuildSpeedLines(engine::Engine& e) {
  GameObject& lines = e.CreateObject("SpeedLines");
  if (engine::Renderer* renderer = engine::Renderer::Current()) {
    Mesh m;
    engine::Random rnd(0x5eedu);
    // Lines parallel to the view's axis point at the middle of the view; placed just
    // outside the half view at the speed's field of view (about 64 degrees) and a 16:9
    // screen, each runs in from the edge for a third of the way to the middle.
    const float tanV = std::tan(glm::radians(32.f)), aspect = 16.f / 9.f;
    constexpr int kLines = 30;
    for (int i = 0; i < kLines; ++i) {
      const float a = 6.2831853f * (static_cast<float>(i) + rnd.Range(0.f, 0.7f)) / kLines;
      const glm::vec2 dir{std::cos(a) * tanV * aspect, std::sin(a) * tanV};
      const float z0 = rnd.Range(3.5f, 5.f), z1 = z0 * rnd.Range(1.35f, 1.7f);
      const glm::vec2 at = dir * (z0 * rnd.Range(0.95f, 1.15f));
      const glm::vec2 side = glm::normalize(glm::vec2(-dir.y, dir.x)) * (0.004f * z0);
      const float v0 = rnd.Range(0.f, 1.f);
      const glm::vec3 n0{at - side, z0}, n1{at + side, z0}, f0{at - side, z1}, f1{at + side, z1};
      meshes::AddQuad(m, f0, f1, n1, n0);
      // v runs from the near end (0) to the far end, so scrolling brings the dashes closer.
      const size_t n = m.vertices.size();
      const float g = rnd.Range(0.55f, 1.f);
      const float uv[4][2] = {{0, v0 + 0.8f}, {1, v0 + 0.8f}, {1, v0}, {0, v0}};
      for (int k = 0; k < 4; ++k) {
        engine::Vertex& vert = m.vertices[n - 4 + static_cast<size_t>(k)];
        vert.uv = {uv[k][0], uv[k][1]};
        vert.color = Color(g, g, g, 1);
      }
    }
    meshes::Finish(m);
    // A dash with a bright head and a fading tail, then a gap, repeating along v.
    engine::Image dash = engine::Image::Solid(1, 32, 0, 0, 0);
    for (int y = 0; y < 14; ++y) {
      const auto b = static_cast<uint8_t>(255 - y * 16);
      dash.SetPixel(0, y + 2, b, b, b);
    }
    dash.name = "SpeedLineDash";
    auto mat = engine::MakeMaterial("SpeedLines", engine::ShaderKind::Scrolling, Color::Grey(0));
    mat->SetMainTexture(renderer->CreateTexture(std::move(dash)));
    mat->MakeTransparent(engine::BlendMode::Additive);
    mat->receiveFog = false;
    mat->doubleSided = true;
    lines.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(m)), mat);
  }
  lines.SetActive(false);
  return lines;
}

}  // namespace ls::content
