#include "content/sky_content.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "world/sky_backdrop.h"
#include "world/weather_manager.h"

namespace ls::content {
namespace {
using engine::Color;
using engine::Mesh;
namespace meshes = engine::meshes;

constexpr float kPi = 3.14159265f;
// Inside the day camera's far plane (200): the backdrop must never be clipped.
constexpr float kFarRing = 184, kNearRing = 166, kSpriteRadius = 192;
constexpr float kRingFoot = -14;  // below the ground's far edge, so no gap shows under it

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, std::clamp(t, 0.f, 1.f)); }

// ---------------------------------------------------------------- silhouettes

// A band around the camera between two heights per angle (radians from straight ahead,
// ascending, covering the whole turn); colours run from `foot` at the bottom to `crest`
// at `crestHeight`.
struct Band {
  std::vector<float> angle, bottom, top;
};

void AddBand(Mesh& m, float radius, const Band& b, Color foot, Color crest, float crestHeight) {
  auto colourAt = [&](float y) { return Mix(foot, crest, (y - kRingFoot) / (crestHeight - kRingFoot)); };
  for (size_t i = 0; i + 1 < b.angle.size(); ++i) {
    if (b.top[i] <= b.bottom[i] && b.top[i + 1] <= b.bottom[i + 1]) continue;
    const float a0 = b.angle[i], a1 = b.angle[i + 1];
    const glm::vec3 d0{std::sin(a0), 0, std::cos(a0)}, d1{std::sin(a1), 0, std::cos(a1)};
    const uint32_t first = static_cast<uint32_t>(m.vertices.size());
    const glm::vec3 corners[4] = {d0 * radius + glm::vec3(0, b.bottom[i], 0), d1 * radius + glm::vec3(0, b.bottom[i + 1], 0),
                                  d1 * radius + glm::vec3(0, b.top[i + 1], 0), d0 * radius + glm::vec3(0, b.top[i], 0)};
    for (const glm::vec3& p : corners) {
      engine::Vertex v;
      v.position = p;
      v.normal = -glm::normalize(glm::vec3(p.x, 0, p.z));
      v.color = colourAt(p.y);
      m.vertices.push_back(v);
    }
    m.indices.insert(m.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
}

// Heights sampled evenly around the turn by `height(angle)`.
Band Sampled(int samples, float bottom, auto height) {
  Band b;
  for (int i = 0; i <= samples; ++i) {
    const float a = -kPi + 2 * kPi * static_cast<float>(i) / static_cast<float>(samples);
    b.angle.push_back(a);
    b.bottom.push_back(bottom);
    b.top.push_back(height(a));
  }
  return b;
}

// A few waves of random phase: rolling, never repeating within the view.
struct Waves {
  float phase[4];
  explicit Waves(engine::Random& r) {
    for (float& p : phase) p = r.Range(0.f, 6.283f);
  }
  float operator()(float a, float f0, float f1, float f2, float f3) const {
    return 0.5f * std::sin(f0 * a + phase[0]) + 0.28f * std::sin(f1 * a + phase[1]) +
           0.14f * std::sin(f2 * a + phase[2]) + 0.08f * std::sin(f3 * a + phase[3]);
  }
};

// Flat-topped blocks side by side (a skyline, a row of mesas): returns the step profile.
struct Block {
  float from, to, height;
};
Band Blocks(const std::vector<Block>& blocks, float ground) {
  Band b;
  auto put = [&](float a, float h) {
    b.angle.push_back(a);
    b.bottom.push_back(kRingFoot);
    b.top.push_back(h);
  };
  float at = -kPi;
  for (const Block& k : blocks) {
    if (k.from > at) {
      put(at, ground);
      put(k.from, ground);
    }
    put(k.from, k.height);
    put(k.to, k.height);
    at = k.to;
  }
  put(at, ground);
  put(kPi, ground);
  return b;
}

// Distant lights after dark: small squares on the inside of the ring.
void AddLightDot(Mesh& m, float radius, float angle, float y, float size, Color c) {
  const glm::vec3 d{std::sin(angle), 0, std::cos(angle)}, side{std::cos(angle), 0, -std::sin(angle)};
  const glm::vec3 p = d * (radius - 0.6f) + glm::vec3(0, y, 0);
  const float h = size * 0.5f;
  meshes::AddQuad(m, p - side * h - glm::vec3(0, h, 0), p + side * h - glm::vec3(0, h, 0), p + side * h + glm::vec3(0, h, 0),
                  p - side * h + glm::vec3(0, h, 0), c);
}

// A village or a farm cluster far off: a handful of warm windows low on the horizon.
void AddLightCluster(Mesh& m, engine::Random& r, float radius, float angle, float spread, int count, float baseY) {
  for (int i = 0; i < count; ++i) {
    const float a = angle + r.Range(-spread, spread);
    const Color c = r.Range(0, 4) == 0 ? Color(0.75f, 0.85f, 1, 1) : Color(1, 0.8f, 0.5f, 1);
    AddLightDot(m, radius, a, baseY + r.Range(0.f, 2.5f), r.Range(0.7f, 1.1f), c);
  }
}

void HighwayHorizon(Mesh& m, Mesh& lights, engine::Random& r, bool night) {
  const Waves far(r), near(r);
  AddBand(m, kFarRing, Sampled(180, kRingFoot, [&](float a) { return 13 + 12 * far(a, 3, 7, 13, 23); }),
          Color(0.28f, 0.38f, 0.42f, 1), Color(0.42f, 0.52f, 0.58f, 1), 22);
  // Nearer hills with a ragged tree line along their crest.
  AddBand(m, kNearRing, Sampled(360, kRingFoot, [&](float a) {
            const float tree = std::max(0.f, std::sin(a * 160 + 3 * std::sin(a * 37)));
            return 5 + 5 * near(a, 5, 11, 19, 31) + 1.6f * tree * tree;
          }),
          Color(0.16f, 0.28f, 0.16f, 1), Color(0.26f, 0.4f, 0.22f, 1), 7);
  if (night) {
    for (int v = 0; v < 5; ++v)
      AddLightCluster(lights, r, kNearRing, r.Range(-kPi, kPi), 0.05f, r.Range(6, 14), 0.5f);
    AddLightDot(lights, kFarRing, r.Range(-0.6f, 0.6f), 16, 0.9f, Color(1, 0.15f, 0.1f, 1));  // a radio mast
  }
}

void DesertHorizon(Mesh& m, Mesh& lights, engine::Random& r, bool night) {
  // Mesas: flat red tops with a step on their shoulders.
  std::vector<Block> mesas;
  float a = -kPi + r.Range(0.1f, 0.3f);
  while (a < kPi - 0.3f) {
    const float w = r.Range(0.08f, 0.3f), h = r.Range(9.f, 22.f);
    const float shoulder = std::min(w * 0.2f, 0.03f);
    mesas.push_back({a, a + shoulder, h * 0.6f});
    mesas.push_back({a + shoulder, a + w - shoulder, h});
    mesas.push_back({a + w - shoulder, a + w, h * 0.55f});
    a += w + r.Range(0.15f, 0.6f);
  }
  AddBand(m, kFarRing, Blocks(mesas, 2.5f), Color(0.58f, 0.34f, 0.26f, 1), Color(0.74f, 0.46f, 0.34f, 1), 22);
  const Waves dunes(r);
  AddBand(m, kNearRing, Sampled(240, kRingFoot, [&](float x) { return 2.2f + 2.6f * dunes(x, 4, 9, 15, 27); }),
          Color(0.7f, 0.54f, 0.36f, 1), Color(0.86f, 0.7f, 0.5f, 1), 4);
  if (night) {
    AddLightCluster(lights, r, kNearRing, r.Range(-0.5f, 0.5f), 0.03f, 9, 0.8f);  // a crossroads town
    AddLightCluster(lights, r, kNearRing, r.Range(1.5f, 2.5f), 0.02f, 4, 0.8f);
    for (int i = 0; i < 2; ++i)
      AddLightDot(lights, kFarRing, r.Range(-1.f, 1.f), r.Range(14.f, 24.f), 0.9f, Color(1, 0.15f, 0.1f, 1));
  }
}

void CityHorizon(Mesh& m, Mesh& lights, engine::Random& r, bool night) {
  // Towers far off, lower blocks nearer; after dark their windows light up floor by floor.
  for (int layer = 0; layer < 2; ++layer) {
    const float radius = layer == 0 ? kFarRing : kNearRing;
    std::vector<Block> towers;
    float a = -kPi;
    while (a < kPi - 0.05f) {
      const float w = r.Range(0.025f, 0.07f);
      const float h = layer == 0 ? (r.Range(0, 5) == 0 ? r.Range(38.f, 60.f) : r.Range(14.f, 34.f)) : r.Range(6.f, 16.f);
      towers.push_back({a, std::min(a + w, kPi), h});
      if (layer == 0 && h > 40 && r.Range(0, 2) == 0) towers.push_back({a + w * 0.45f, a + w * 0.55f, h + 9});  // a mast
      a += w + (r.Range(0, 3) == 0 ? r.Range(0.005f, 0.03f) : 0.f);
    }
    // Keep the blocks in angle order (a mast sits inside its tower).
    std::vector<Block> ordered;
    for (const Block& b : towers) {
      if (!ordered.empty() && b.from < ordered.back().to) {
        Block tower = ordered.back();
        ordered.back().to = b.from;
        ordered.push_back(b);
        ordered.push_back({b.to, tower.to, tower.height});
      } else {
        ordered.push_back(b);
      }
    }
    const Color foot = layer == 0 ? Color(0.4f, 0.44f, 0.52f, 1) : Color(0.28f, 0.3f, 0.36f, 1);
    const Color crest = layer == 0 ? Color(0.52f, 0.56f, 0.64f, 1) : Color(0.36f, 0.38f, 0.44f, 1);
    AddBand(m, radius, Blocks(ordered, 3), foot, crest, layer == 0 ? 40 : 14);
    if (!night) continue;
    for (const Block& b : ordered) {
      if (b.to - b.from < 0.015f) {
        if (b.height > 45) AddLightDot(lights, radius, (b.from + b.to) * 0.5f, b.height - 0.5f, 0.8f, Color(1, 0.1f, 0.1f, 1));
        continue;
      }
      const float colW = 1.9f / radius;  // window columns a couple of metres apart
      for (float y = 2.5f; y < b.height - 1.5f; y += 2.6f) {
        const int mood = r.Range(0, 4);  // whole floors tend to be lit or dark together
        if (mood == 0) continue;
        for (float wa = b.from + colW; wa < b.to - colW * 0.5f; wa += colW)
          if (r.Range(0, mood == 1 ? 5 : 2) == 0)
            AddLightDot(lights, radius, wa, y, 0.9f, mood == 3 ? Color(0.7f, 0.82f, 1, 1) : Color(1, 0.82f, 0.55f, 1));
      }
    }
  }
}

void WinterHorizon(Mesh& m, Mesh& lights, engine::Random& r, bool night) {
  // Peaks side by side, each a steep cone in the profile, roughened by a few fast waves.
  struct Peak {
    float at, height, slope;
  };
  std::vector<Peak> peaks;
  for (float a = -kPi; a < kPi; a += r.Range(0.1f, 0.24f)) peaks.push_back({a, r.Range(20.f, 50.f), r.Range(120.f, 230.f)});
  const Waves rough(r);
  const int n = 360;
  std::vector<float> ridge(n + 1, 0.f);
  for (int i = 0; i <= n; ++i) {
    const float a = -kPi + 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    float h = 6;
    for (const Peak& p : peaks) h = std::max(h, p.height - p.slope * std::abs(a - p.at));
    ridge[static_cast<size_t>(i)] = h + 2.5f * rough(a, 41, 67, 103, 151);
  }
  Band rock, snow;
  const Waves snowLine(r);
  for (int i = 0; i <= n; ++i) {
    const float a = -kPi + 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    const float top = ridge[static_cast<size_t>(i)];
    const float line = 22 + 6 * snowLine(a, 6, 17, 29, 41);
    const float rockTop = std::min(top, line);
    rock.angle.push_back(a);
    rock.bottom.push_back(kRingFoot);
    rock.top.push_back(rockTop);
    snow.angle.push_back(a);
    snow.bottom.push_back(rockTop);
    snow.top.push_back(top);
  }
  AddBand(m, kFarRing, rock, Color(0.2f, 0.24f, 0.32f, 1), Color(0.34f, 0.38f, 0.47f, 1), 26);
  AddBand(m, kFarRing, snow, Color(0.82f, 0.86f, 0.92f, 1), Color(0.97f, 0.98f, 1, 1), 40);
  // A dark fir forest on the nearer slopes: one spike per tree.
  Band forest;
  const Waves slope(r);
  for (int i = 0; i <= 720; ++i) {
    const float a = -kPi + 2 * kPi * static_cast<float>(i) / 720.f;
    const float ground = 2.5f + 3 * slope(a, 4, 9, 21, 33);
    forest.angle.push_back(a);
    forest.bottom.push_back(kRingFoot);
    forest.top.push_back(ground + (i % 2 ? r.Range(2.5f, 5.f) : 0.f));
  }
  AddBand(m, kNearRing, forest, Color(0.1f, 0.18f, 0.16f, 1), Color(0.16f, 0.26f, 0.22f, 1), 8);
  if (night)
    for (int v = 0; v < 3; ++v) AddLightCluster(lights, r, kNearRing, r.Range(-kPi, kPi), 0.04f, r.Range(5, 11), 1.f);
}

// ---------------------------------------------------------------- sky sprites

// The sprite sheet, made here: a cloud puff, the sun, the moon, a star and a soft glow.
struct Cell {
  glm::vec2 uv0, uv1;
};
constexpr Cell kPuff{{0.f, 0.f}, {0.5f, 1.f}};
constexpr Cell kSun{{0.5f, 0.5f}, {0.75f, 1.f}};
constexpr Cell kMoon{{0.75f, 0.5f}, {1.f, 1.f}};
constexpr Cell kStar{{0.5f, 0.f}, {0.75f, 0.5f}};
constexpr Cell kGlow{{0.75f, 0.f}, {1.f, 0.5f}};

engine::Image SkySheet() {
  const int w = 128, h = 64;
  engine::Image img = engine::Image::Solid(w, h, 255, 255, 255, 0);
  img.name = "SkySprites";
  img.wrap = engine::TextureWrap::Clamp;
  auto put = [&](int ox, int oy, int size, auto alphaAndGrey) {
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2 - 1;
        float grey = 1, alpha = 0;
        alphaAndGrey(u, v, std::sqrt(u * u + v * v), alpha, grey);
        const auto byte = [](float f) { return static_cast<uint8_t>(std::lround(std::clamp(f, 0.f, 1.f) * 255)); };
        img.SetPixel(ox + x, oy + y, byte(grey), byte(grey), byte(grey), byte(alpha));
      }
  };
  auto smooth = [](float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
  };
  // Puff: soft edge, a little lumpy.
  put(0, 0, 64, [&](float u, float v, float d, float& a, float& g) {
    const float lump = 0.06f * std::sin(u * 7 + v * 3) + 0.05f * std::sin(v * 9 - u * 4);
    a = 1 - smooth(0.45f, 0.98f, d + lump);
    g = 0.82f + 0.18f * smooth(-0.8f, 0.6f, v);  // lighter towards its top
  });
  // Sun: a bright disc in a tight halo.
  put(64, 32, 32, [&](float, float, float d, float& a, float& g) {
    a = d < 0.42f ? 1 : (1 - smooth(0.42f, 1.f, d)) * 0.55f;
    g = 1;
  });
  // Moon: a pale disc with darker seas.
  put(96, 32, 32, [&](float u, float v, float d, float& a, float& g) {
    a = 1 - smooth(0.8f, 0.92f, d);
    const float seas = smooth(0.25f, 0.05f, std::hypot(u + 0.25f, v - 0.2f)) + smooth(0.2f, 0.02f, std::hypot(u - 0.3f, v + 0.1f)) +
                       0.6f * smooth(0.18f, 0.02f, std::hypot(u + 0.05f, v + 0.45f));
    g = 0.95f - 0.22f * std::min(seas, 1.f) - 0.08f * d;
  });
  // Star: a point with a faint rim.
  put(64, 0, 32, [&](float, float, float d, float& a, float& g) {
    a = 1 - smooth(0.1f, 0.9f, d);
    g = 1;
  });
  // Glow: wide and faint towards the edge.
  put(96, 0, 32, [&](float, float, float d, float& a, float& g) {
    const float k = std::max(0.f, 1 - d);
    a = k * std::sqrt(k);  // a small quad: the halo must still fade out inside it
    g = 1;
  });
  return img;
}

// A quad facing the camera at `angle` (radians right of straight ahead) and `elevation`.
void AddSprite(Mesh& m, float radius, float angle, float elevation, glm::vec2 size, const Cell& cell, Color bottom,
               Color top) {
  const glm::vec3 dir{std::cos(elevation) * std::sin(angle), std::sin(elevation), std::cos(elevation) * std::cos(angle)};
  const glm::vec3 right{std::cos(angle), 0, -std::sin(angle)};
  const glm::vec3 up = glm::cross(dir, right);
  const glm::vec3 c = dir * radius, rx = right * (size.x * 0.5f), uy = up * (size.y * 0.5f);
  const uint32_t first = static_cast<uint32_t>(m.vertices.size());
  const glm::vec3 pos[4] = {c - rx - uy, c + rx - uy, c + rx + uy, c - rx + uy};
  const glm::vec2 uv[4] = {cell.uv0, {cell.uv1.x, cell.uv0.y}, cell.uv1, {cell.uv0.x, cell.uv1.y}};
  for (int i = 0; i < 4; ++i) {
    engine::Vertex v;
    v.position = pos[i];
    v.normal = -dir;
    v.uv = uv[i];
    v.color = i < 2 ? bottom : top;
    m.vertices.push_back(v);
  }
  m.indices.insert(m.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

float Rad(float degrees) { return degrees * kPi / 180; }

// How one preset's sky looks beyond its gradient.
struct SkyLook {
  const char* name;
  int clouds;              // cloud clusters
  float cloudElevation;    // highest cloud, degrees
  float cloudWidth;        // metres, typical
  float flatness;          // 1: round puffs, higher: long streaks
  Color cloudTop, cloudBase;
  enum { None, Sun, Moon } disc;
  float discAngle, discElevation, discSize;  // degrees, degrees, metres
  Color discColor, glowColor;
  float glowSize;
  int stars;
};

constexpr SkyLook kLooks[] = {
    {"ClearNoon", 6, 24, 34, 1.6f, Color(1, 1, 1, 0.9f), Color(0.82f, 0.86f, 0.92f, 0.85f), SkyLook::Sun, -22, 11, 13,
     Color(1, 0.98f, 0.9f, 1), Color(1, 0.96f, 0.82f, 0.45f), 48, 0},
    {"HazyNoon", 9, 16, 70, 4.f, Color(0.96f, 0.96f, 0.96f, 0.55f), Color(0.86f, 0.86f, 0.88f, 0.45f), SkyLook::Sun,
     20, 12, 14, Color(1, 0.97f, 0.88f, 0.9f), Color(1, 0.97f, 0.9f, 0.5f), 60, 0},
    {"CloudyNoon", 16, 26, 60, 2.2f, Color(0.86f, 0.87f, 0.9f, 0.95f), Color(0.6f, 0.62f, 0.66f, 0.95f), SkyLook::Sun, -6,
     15, 12, Color(1, 1, 0.96f, 0.35f), Color(1, 1, 0.95f, 0.3f), 52, 0},
    {"Sunset", 10, 14, 56, 3.2f, Color(0.98f, 0.62f, 0.5f, 0.9f), Color(0.56f, 0.34f, 0.44f, 0.9f), SkyLook::Sun, 24, 3.5f,
     16, Color(1, 0.86f, 0.56f, 1), Color(1, 0.58f, 0.3f, 0.6f), 80, 0},
    {"Dusk", 8, 12, 60, 3.6f, Color(0.74f, 0.5f, 0.6f, 0.85f), Color(0.36f, 0.28f, 0.4f, 0.85f), SkyLook::Sun, -20,
     0.4f, 18, Color(1, 0.62f, 0.42f, 1), Color(0.96f, 0.46f, 0.36f, 0.55f), 84, 0},
    {"NightClear", 4, 14, 50, 3.f, Color(0.2f, 0.22f, 0.3f, 0.7f), Color(0.08f, 0.09f, 0.14f, 0.7f), SkyLook::Moon, 16,
     12, 11, Color(0.92f, 0.94f, 1, 1), Color(0.6f, 0.7f, 0.9f, 0.22f), 34, 170},
    {"NightStorm", 6, 22, 70, 2.4f, Color(0.21f, 0.21f, 0.25f, 0.95f), Color(0.07f, 0.07f, 0.09f, 0.95f), SkyLook::None,
     0, 0, 0, Color::Black(), Color::Black(), 0, 0},
};

const SkyLook& LookOf(const std::string& name) {
  for (const SkyLook& l : kLooks)
    if (name == l.name) return l;
  return kLooks[0];
}

Mesh SkyLayerMesh(const SkyLook& look, uint64_t seed) {
  engine::Random r(seed);
  Mesh m;
  for (int i = 0; i < look.stars; ++i) {
    const float e = Rad(std::pow(r.Range(0.f, 1.f), 0.7f) * 40 + 2);
    const float b = r.Range(0.35f, 1.f);
    const float s = r.Range(0.5f, 1.f) * (b > 0.9f ? 1.8f : 1.2f);
    const Color c = r.Range(0, 5) == 0 ? Color(1, 0.9f, 0.75f, b) : Color(0.85f, 0.9f, 1, b);
    AddSprite(m, kSpriteRadius + 2, r.Range(-2.2f, 2.2f), e, {s, s}, kStar, c, c);
  }
  if (look.disc != SkyLook::None) {
    const float a = Rad(look.discAngle), e = Rad(look.discElevation);
    AddSprite(m, kSpriteRadius + 1.5f, a, e, {look.glowSize, look.glowSize}, kGlow, look.glowColor, look.glowColor);
    AddSprite(m, kSpriteRadius + 1, a, e, {look.discSize, look.discSize}, look.disc == SkyLook::Moon ? kMoon : kSun,
              look.discColor, look.discColor);
  }
  // Clouds: a handful of overlapping puffs each, darker at their base, smaller and flatter
  // towards the horizon as real ones look.
  for (int i = 0; i < look.clouds; ++i) {
    const float a = r.Range(-2.f, 2.f);
    const float e = Rad(r.Range(2.5f, look.cloudElevation));
    const float far = 0.55f + 0.45f * e / Rad(look.cloudElevation);
    const float width = look.cloudWidth * r.Range(0.6f, 1.4f) * far;
    const int puffs = r.Range(4, 9);
    for (int p = 0; p < puffs; ++p) {
      const float t = (static_cast<float>(p) + 0.5f) / static_cast<float>(puffs) - 0.5f;
      const float bulge = 1 - 2 * std::abs(t);
      const float pw = width * r.Range(0.35f, 0.55f);
      const float ph = pw / look.flatness * (0.7f + 0.5f * bulge);
      const float pa = a + t * width / kSpriteRadius;
      const float pe = e + (ph * 0.3f * bulge + r.Range(-0.4f, 0.4f)) / kSpriteRadius;
      AddSprite(m, kSpriteRadius - 0.02f * static_cast<float>(p), pa, pe, {pw, ph}, kPuff, look.cloudBase, look.cloudTop);
    }
  }
  return m;
}

}  // namespace

void BuildSkyBackdrop(engine::Engine& e, Location loc, bool night, WeatherManager& weather) {
  engine::GameObject& root = e.CreateObject("SkyBackdrop");
  SkyBackdrop& backdrop = root.AddComponent<SkyBackdrop>();
  engine::Renderer* renderer = engine::Renderer::Current();
  if (!renderer) return;  // headless: nothing to draw

  engine::Random r(4200 + static_cast<uint64_t>(loc) * 17);
  Mesh ring, lights;
  switch (loc) {
    case Location::Highway: HighwayHorizon(ring, lights, r, night); break;
    case Location::Desert: DesertHorizon(ring, lights, r, night); break;
    case Location::City: CityHorizon(ring, lights, r, night); break;
    case Location::Winter: WinterHorizon(ring, lights, r, night); break;
  }
  // The silhouette is hazed by the fog and tinted with the rest of the world by the
  // preset; far lights keep their own colour through fog and tint.
  auto hills = engine::MakeMaterial("Horizon", engine::ShaderKind::Unlit, night ? Color::Grey(0.55f) : Color::White());
  hills->doubleSided = true;
  hills->receiveLocalLights = false;
  // After the world: most of the band hides behind the ground and the scenery, and the
  // depth test then spares those pixels.
  hills->renderQueue = engine::RenderQueue::kGeometry + 10;
  weather.affectedMaterialsCommon.push_back(hills);
  std::vector<engine::MaterialRef> mats{hills};
  if (!lights.indices.empty()) {
    meshes::BeginSubMesh(ring);
    meshes::Merge(ring, lights);
    auto glow = engine::MakeMaterial("HorizonLights", engine::ShaderKind::Unlit, Color::White());
    glow->receiveFog = false;
    glow->doubleSided = true;
    glow->renderQueue = hills->renderQueue;
    mats.push_back(glow);
  }
  meshes::Finish(ring);
  meshes::DrawLastAddedFirst(ring);  // the nearer band first: it hides the foot of the farther one
  engine::GameObject& silhouette = e.CreateObject("Horizon", &root.transform());
  silhouette.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(ring)), std::move(mats));

  auto sprites = engine::MakeMaterial("SkySprites", engine::ShaderKind::Unlit, Color::White());
  sprites->SetMainTexture(renderer->CreateTexture(SkySheet()));
  sprites->MakeTransparent(engine::BlendMode::AlphaBlend);
  sprites->renderQueue = engine::RenderQueue::kTransparent - 1;  // behind every other see-through thing
  sprites->depthWrite = false;
  sprites->receiveFog = false;
  sprites->doubleSided = true;
  const std::vector<Weather>* lists[] = {&weather.weatherList, &weather.eveningWeatherList, &weather.nightWeatherList};
  uint64_t seed = 77 + static_cast<uint64_t>(loc);
  for (int k = night ? 2 : 0; k < (night ? 3 : 2); ++k)
    for (const Weather& w : *lists[k]) {
      engine::GameObject& layer = e.CreateObject(("Sky_" + w.weatherName).c_str(), &root.transform());
      Mesh m = SkyLayerMesh(LookOf(w.weatherName), seed++);
      meshes::Finish(m);
      layer.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(m)), sprites);
      backdrop.layers.push_back({w.weatherName, &layer});
    }
}

}  // namespace ls::content
