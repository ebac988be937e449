#include "content/traffic_models.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>

#include "engine/render/mesh_builder.h"

namespace ls::content {
namespace {
using engine::Color;
using engine::Mesh;
using VK = VehicleKind;

constexpr Color Rgb(int r, int g, int b) { return Color::FromBytes(r, g, b); }

// Sizes in metres. Pool order mixes the kinds.
constexpr VehicleDef kVehicles[] = {
    {"Pebble_Red", VK::Hatch, 3.7f, 1.65f, 1.45f, Rgb(196, 40, 36), HornType::Car},
    {"Ferrow_Silver", VK::Saloon, 4.6f, 1.8f, 1.42f, Rgb(180, 184, 190), HornType::Car},
    {"Stallbus_Yellow", VK::CityBus, 11.5f, 2.5f, 3.1f, Rgb(236, 180, 20), HornType::Bus},
    {"Crate_White", VK::BoxTruck, 7.2f, 2.35f, 3.2f, Rgb(232, 232, 228), HornType::Truck},
    {"Tundrel_Green", VK::Suv, 4.7f, 1.9f, 1.75f, Rgb(52, 98, 70), HornType::Car},
    {"Hauler_Blue", VK::Semi, 15.5f, 2.5f, 3.6f, Rgb(34, 74, 160), HornType::Truck},
    {"Porter_Grey", VK::Van, 5.1f, 1.95f, 2.2f, Rgb(120, 124, 130), HornType::Car},
    {"Rancher_Brown", VK::Pickup, 5.3f, 1.95f, 1.8f, Rgb(120, 78, 46), HornType::Car},
    {"Pebble_Blue", VK::Hatch, 3.6f, 1.62f, 1.44f, Rgb(46, 110, 200), HornType::Car},
    {"Ferrow_Black", VK::Saloon, 4.8f, 1.82f, 1.4f, Rgb(28, 30, 34), HornType::Car},
    {"Stallbus_Red", VK::CityBus, 12.0f, 2.55f, 3.2f, Rgb(190, 32, 40), HornType::Bus},
    {"Crate_Orange", VK::BoxTruck, 6.8f, 2.3f, 3.0f, Rgb(230, 110, 30), HornType::Truck},
    {"Tundrel_White", VK::Suv, 4.6f, 1.88f, 1.72f, Rgb(236, 236, 236), HornType::Car},
    {"Cistern_Red", VK::Tanker, 16.0f, 2.5f, 3.7f, Rgb(170, 26, 26), HornType::Truck},
    {"Porter_White", VK::Van, 5.3f, 2.0f, 2.4f, Rgb(240, 240, 240), HornType::Car, 1},
    {"Rancher_Red", VK::Pickup, 5.4f, 2.0f, 1.85f, Rgb(160, 30, 30), HornType::Car},
    {"Pebble_Lime", VK::Hatch, 3.8f, 1.66f, 1.5f, Rgb(140, 200, 60), HornType::Car},
    {"Marlet_Teal", VK::Estate, 4.5f, 1.78f, 1.43f, Rgb(30, 140, 150), HornType::Car},
    {"Tundrel_Black", VK::Suv, 4.9f, 1.95f, 1.8f, Rgb(24, 26, 30), HornType::Car},
    {"Porter_Yellow", VK::Van, 4.9f, 1.9f, 2.1f, Rgb(242, 200, 40), HornType::Car},
    {"Rancher_Silver", VK::Pickup, 5.6f, 2.0f, 1.9f, Rgb(170, 174, 178), HornType::Car},
    {"Crate_Green", VK::BoxTruck, 7.6f, 2.4f, 3.3f, Rgb(40, 120, 60), HornType::Truck},
    {"Pebble_Purple", VK::Hatch, 3.7f, 1.64f, 1.46f, Rgb(110, 60, 150), HornType::Car},
    {"Marlet_White", VK::Estate, 4.7f, 1.8f, 1.41f, Rgb(230, 230, 226), HornType::Car},
    {"Roamline_Blue", VK::Coach, 11.0f, 2.5f, 3.0f, Rgb(40, 100, 180), HornType::Bus},
    {"Cistern_Green", VK::Tanker, 15.0f, 2.5f, 3.5f, Rgb(30, 100, 50), HornType::Truck},
    {"Tundrel_Red", VK::Suv, 4.8f, 1.92f, 1.76f, Rgb(150, 20, 30), HornType::Car},
    {"Porter_Blue", VK::Van, 5.2f, 1.96f, 2.3f, Rgb(40, 70, 140), HornType::Car, 1},
};

// What a face is made of; the palette turns it into a vertex colour.
enum class Paint : uint8_t { None, Body, Glass, Trim, Dark, Chrome, Cargo, Roof, Lens, Tail, Amber, Plate };

const Color kGlassDeep = Rgb(14, 20, 30);
const Color kGlassSky = Rgb(84, 104, 128);  // the sky the upper glass reflects
const Color kTrim = Rgb(46, 46, 50);
const Color kDark = Rgb(18, 18, 20);
const Color kChrome = Rgb(196, 200, 206);
const Color kTyre = Rgb(26, 26, 28);
const Color kRim = Rgb(176, 180, 186);

bool IsHeavy(VK k) {
  return k == VK::CityBus || k == VK::Coach || k == VK::BoxTruck || k == VK::Tanker || k == VK::Semi;
}
bool IsCar(VK k) { return k == VK::Hatch || k == VK::Saloon || k == VK::Estate || k == VK::Suv || k == VK::Pickup; }

float Luma(Color c) { return c.r * 0.3f + c.g * 0.59f + c.b * 0.11f; }

// Appends faces to one mesh with flat normals and per-vertex colours.
struct Builder {
  Mesh& m;
  Color body, cargo, roof;
  Mesh* hidden = nullptr;  // parts mostly covered by the shell (wheel wells)

  Color Of(Paint p) const {
    switch (p) {
      case Paint::Body:
        return body;
      case Paint::Glass:
        return kGlassDeep;
      case Paint::Trim:
        return kTrim;
      case Paint::Dark:
        return kDark;
      case Paint::Chrome:
        return kChrome;
      case Paint::Cargo:
        return cargo;
      case Paint::Roof:
        return roof;
      case Paint::Lens:
        return Rgb(210, 216, 222);
      case Paint::Tail:
        return Rgb(128, 16, 14);
      case Paint::Amber:
        return Rgb(214, 122, 22);
      case Paint::Plate:
        return Rgb(236, 236, 226);
      case Paint::None:
        break;
    }
    return body;
  }

  void Vert(glm::vec3 p, glm::vec3 n, Color c) {
    m.vertices.push_back(engine::Vertex{p, n, {0, 0}, c});
    m.bounds.Encapsulate(p);
  }

  // Quad a b c d, counter-clockwise seen from outside. Glass darkens towards its foot and
  // picks up the sky towards its top: the look of a reflection without a second pass.
  void Face(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, Paint p) {
    glm::vec3 n = glm::cross(c - a, d - b);
    const float len = glm::length(n);
    if (len < 1e-7f || p == Paint::None) return;
    n /= len;
    const uint32_t i = static_cast<uint32_t>(m.vertices.size());
    if (p == Paint::Glass) {
      const float lo = std::min({a.y, b.y, c.y, d.y}), hi = std::max({a.y, b.y, c.y, d.y});
      auto shade = [&](glm::vec3 q) {
        const float t = hi - lo > 1e-4f ? (q.y - lo) / (hi - lo) : 0.5f;
        return Color::Lerp(kGlassDeep, kGlassSky, 0.15f + 0.6f * t * t);
      };
      Vert(a, n, shade(a)), Vert(b, n, shade(b)), Vert(c, n, shade(c)), Vert(d, n, shade(d));
    } else {
      const Color col = Of(p);
      Vert(a, n, col), Vert(b, n, col), Vert(c, n, col), Vert(d, n, col);
    }
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(i + k);
  }

  void Tri(glm::vec3 a, glm::vec3 b, glm::vec3 c, Paint p) {
    glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    if (len < 1e-7f || p == Paint::None) return;
    n /= len;
    const uint32_t i = static_cast<uint32_t>(m.vertices.size());
    const Color col = Of(p);
    Vert(a, n, col), Vert(b, n, col), Vert(c, n, col);
    for (uint32_t k : {0u, 1u, 2u}) m.indices.push_back(i + k);
  }

  // A flat panel facing +z (front) or -z (back) at z, centred on (x, y).
  void Panel(float x, float y, float z, float w, float h, bool front, Paint p) {
    const float hx = w * 0.5f, hy = h * 0.5f;
    if (front)
      Face({x - hx, y - hy, z}, {x + hx, y - hy, z}, {x + hx, y + hy, z}, {x - hx, y + hy, z}, p);
    else
      Face({x + hx, y - hy, z}, {x - hx, y - hy, z}, {x - hx, y + hy, z}, {x + hx, y + hy, z}, p);
  }
  // A flat panel on a side (+x or -x) at x, spanning z0..z1 and y0..y1.
  void SidePanel(float x, float z0, float z1, float y0, float y1, Paint p) {
    if (x > 0)
      Face({x, y0, z1}, {x, y0, z0}, {x, y1, z0}, {x, y1, z1}, p);
    else
      Face({x, y0, z0}, {x, y0, z1}, {x, y1, z1}, {x, y1, z0}, p);
  }
  // Dark wheel wells inside the arches, so no arch shows the road through the body.
  void WheelWell(glm::vec3 lo, glm::vec3 hi) {
    Builder inner{*hidden, body, cargo, roof};
    inner.Box(lo, hi, Paint::Dark);
  }
  void Box(glm::vec3 lo, glm::vec3 hi, Paint p) {
    Face({lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, p);
    Face({hi.x, lo.y, lo.z}, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, p);
    Face({hi.x, lo.y, hi.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, p);
    Face({lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, p);
    Face({lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}, p);
  }

  // Cross-sections (x, y; counter-clockwise seen from the front) at increasing z, joined
  // face by face; `paint(zMid, edge)` picks each face (None leaves it open); the end
  // sections are closed with fans (convex outlines).
  struct Ring {
    float z;
    std::vector<glm::vec2> p;
  };
  void Loft(const std::vector<Ring>& rings, const std::function<Paint(float, int)>& paint, Paint backCap,
            Paint frontCap) {
    const size_t k = rings.front().p.size();
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
      const Ring &r0 = rings[i], &r1 = rings[i + 1];
      const float zMid = (r0.z + r1.z) * 0.5f;
      for (size_t j = 0; j < k; ++j) {
        const size_t j1 = (j + 1) % k;
        Face({r0.p[j], r0.z}, {r0.p[j1], r0.z}, {r1.p[j1], r1.z}, {r1.p[j], r1.z}, paint(zMid, static_cast<int>(j)));
      }
    }
    auto cap = [&](const Ring& r, bool front, Paint p) {
      if (p == Paint::None) return;
      for (size_t j = 1; j + 1 < k; ++j) {
        const glm::vec3 a{r.p[0], r.z}, b{r.p[j], r.z}, c{r.p[j + 1], r.z};
        if (front)
          Tri(a, b, c, p);
        else
          Tri(a, c, b, p);
      }
    };
    cap(rings.front(), false, backCap);
    cap(rings.back(), true, frontCap);
  }
};

// A piecewise-linear function of z: (z, value) points, z increasing.
using Profile = std::vector<glm::vec2>;

float At(const Profile& p, float z) {
  if (z <= p.front().x) return p.front().y;
  for (size_t i = 1; i < p.size(); ++i)
    if (z <= p[i].x) {
      const float t = (z - p[i - 1].x) / std::max(p[i].x - p[i - 1].x, 1e-6f);
      return p[i - 1].y + (p[i].y - p[i - 1].y) * t;
    }
  return p.back().y;
}

// The underside line: clearance, tucked up at both ends, and an arch over every axle.
Profile Sill(float length, float clearance, const std::vector<float>& axles, float r) {
  const float h = length * 0.5f, arch = 2 * r + 0.07f;
  Profile p = {{-h, clearance + 0.12f}, {-h + 0.2f, clearance}};
  std::vector<float> sorted = axles;
  std::sort(sorted.begin(), sorted.end());
  for (float z : sorted) {
    p.push_back({z - 1.25f * r, clearance});
    p.push_back({z - 0.8f * r, arch});
    p.push_back({z + 0.8f * r, arch});
    p.push_back({z + 1.25f * r, clearance});
  }
  p.push_back({h - 0.2f, clearance});
  p.push_back({h, clearance + 0.12f});
  return p;
}

// A shell: its cross-section at z is a bevelled box from the sill up to the top, with a
// window band (belt .. window top) on each side.
struct Shell {
  Profile sill, belt, window, top, half;
  float bevel = 0.1f;
};

// Edges of a shell section: 0 side panel, 1 window band, 2 shoulder, 3 top, then 4..6 the
// same on the left side, 7 the underside (never seen from a rider's eyes: left open).
enum ShellEdge { kPanel = 0, kBand = 1, kShoulder = 2, kTop = 3, kUnder = 7 };

std::vector<glm::vec2> ShellSection(float w, float ys, float yb, float yw, float yt, float bevel) {
  yb = std::max(yb, ys + 0.05f);
  yw = std::max(yw, yb);
  yt = std::max(yt, yw);
  const float wt = w - bevel, wq = w - bevel * 0.25f;
  return {{w, ys}, {w, yb}, {wq, yw}, {wt, yt}, {-wt, yt}, {-wq, yw}, {-w, yb}, {-w, ys}};
}

std::vector<float> Stations(std::initializer_list<const Profile*> profiles) {
  std::vector<float> z;
  for (const Profile* p : profiles)
    for (glm::vec2 q : *p) z.push_back(q.x);
  std::sort(z.begin(), z.end());
  std::vector<float> out;
  for (float v : z)
    if (out.empty() || v - out.back() > 0.01f) out.push_back(v);
  return out;
}

void BuildShell(Builder& b, const Shell& s, const std::function<Paint(float, int)>& paint, Paint backCap,
                Paint frontCap) {
  std::vector<Builder::Ring> rings;
  for (float z : Stations({&s.sill, &s.belt, &s.window, &s.top, &s.half}))
    rings.push_back(
        {z, ShellSection(At(s.half, z), At(s.sill, z), At(s.belt, z), At(s.window, z), At(s.top, z), s.bevel)});
  b.Loft(rings, paint, backCap, frontCap);
}

// Mirrors an edge index of the left side onto the right (0..3 stay, 4..6 map to 2..0).
int Mirror(int edge) { return edge <= 3 || edge == kUnder ? edge : 6 - edge; }

// ---- cars: a lower shell up to the deck, and a cabin of glass and pillars on top.
struct CarShape {
  float clearance;
  float deckFrac;                      // deck (top of the doors) over the height
  float tailFrac, noseFrac;            // deck at the tail and the nose, over the deck
  float rear0, rear1, front1, front0;  // cabin: foot and top of the rear glass, top and foot of the windscreen
                                       // (fractions of the length from the back)
  float rearAxle, frontAxle;           // overhangs, in metres
  std::vector<float> pillars;          // fractions of the length: dark posts between the side windows
  bool rearSail = true;                // the rear pillar is painted (a saloon's sail panel)
};

CarShape ShapeOf(const VehicleDef& v) {
  switch (v.kind) {
    case VK::Hatch:
      return {0.18f, 0.6f, 0.97f, 0.8f, 0.03f, 0.14f, 0.55f, 0.71f, 0.62f, 0.72f, {0.42f}, true};
    case VK::Saloon:
      return {0.17f, 0.63f, 0.95f, 0.8f, 0.19f, 0.34f, 0.63f, 0.75f, 0.85f, 0.9f, {0.5f}, true};
    case VK::Estate:
      return {0.17f, 0.62f, 0.97f, 0.8f, 0.02f, 0.07f, 0.6f, 0.73f, 0.8f, 0.88f, {0.24f, 0.47f}, false};
    case VK::Suv:
      return {0.28f, 0.6f, 0.97f, 0.85f, 0.02f, 0.07f, 0.6f, 0.72f, 0.8f, 0.85f, {0.24f, 0.47f}, false};
    default:
      return {0.26f, 0.56f, 1.f, 0.88f, 0.42f, 0.44f, 0.63f, 0.73f, 0.95f, 0.95f, {}, true};  // pickup
  }
}

float WheelRadiusOf(VK k) {
  switch (k) {
    case VK::CityBus:
    case VK::Coach:
    case VK::BoxTruck:
    case VK::Tanker:
    case VK::Semi:
      return 0.5f;
    case VK::Suv:
    case VK::Pickup:
    case VK::Van:
      return 0.37f;
    default:
      return 0.31f;
  }
}

void CommonRear(Builder& b, const LampPlaces& lamps, float back, float plateY) {
  for (float s : {-1.f, 1.f}) {
    b.Panel(s * lamps.tailX, lamps.tailY, back - 0.004f, lamps.tailSize.x + 0.04f, lamps.tailSize.y + 0.04f, false,
            Paint::Tail);
    b.Panel(s * lamps.signal.x, lamps.signal.y, back - 0.004f, 0.1f, lamps.tailSize.y, false, Paint::Amber);
  }
  b.Panel(0, plateY, back - 0.004f, 0.52f, 0.12f, false, Paint::Plate);
}

void CommonFront(Builder& b, const LampPlaces& lamps, float front, float plateY) {
  for (float s : {-1.f, 1.f}) {
    b.Panel(s * lamps.headX, lamps.headY, front + 0.004f, lamps.headSize.x + 0.06f, lamps.headSize.y + 0.05f, true,
            Paint::Trim);
    b.Panel(s * lamps.headX, lamps.headY, front + 0.006f, lamps.headSize.x, lamps.headSize.y, true, Paint::Lens);
  }
  b.Panel(0, plateY, front + 0.004f, 0.52f, 0.12f, true, Paint::Plate);
}

void BuildCar(Builder& b, const VehicleDef& v, VehicleModel& out) {
  const CarShape c = ShapeOf(v);
  const float L = v.length, h = L * 0.5f, W = v.width, w = W * 0.5f, H = v.height, r = out.wheelRadius;
  const float deck = H * c.deckFrac, tail = deck * c.tailFrac, nose = deck * c.noseFrac;
  out.axleZ = {-h + c.rearAxle, h - c.frontAxle};
  auto zf = [&](float f) { return -h + L * f; };
  const bool bed = v.kind == VK::Pickup;

  Shell s;
  s.sill = Sill(L, c.clearance, out.axleZ, r);
  s.top = {{-h, tail - 0.05f},   {-h + 0.18f, tail}, {zf(c.rear0), deck},
           {zf(c.front0), deck}, {h - 0.22f, nose},  {h, nose - 0.06f}};
  s.half = {{-h, w - 0.09f}, {-h + 0.25f, w}, {h - 0.3f, w}, {h, w - 0.11f}};
  // A crease under the deck: the shoulder line that catches the light.
  s.belt = s.top;
  for (glm::vec2& p : s.belt) p.y -= 0.13f;
  s.window = s.belt;
  s.bevel = 0.1f;
  const float bedEnd = zf(c.rear0) - 0.04f;
  BuildShell(
      b, s,
      [&](float z, int e) {
        switch (Mirror(e)) {
          case kUnder:
            return Paint::None;
          case kTop:
            return bed && z < bedEnd && z > -h + 0.12f ? Paint::Dark : Paint::Body;
          default:
            return Paint::Body;
        }
      },
      Paint::Body, Paint::Body);

  // The cabin: sections from the foot of the rear glass to the foot of the windscreen.
  const float z0 = zf(c.rear0), z1 = zf(c.rear1), z2 = zf(c.front1), z3 = zf(c.front0);
  auto section = [&](float z, bool up) {
    const float wb = At(s.half, z) - s.bevel - 0.03f, wt = wb - 0.13f, wr = wt - 0.05f, y0 = At(s.top, z);
    const float yw = up ? H - 0.07f : y0, yr = up ? H : y0;
    return std::vector<glm::vec2>{{wb, y0}, {wt, yw}, {wr, yr}, {-wr, yr}, {-wt, yw}, {-wb, y0}};
  };
  std::vector<Builder::Ring> cabin = {{z0, section(z0, false)}, {z1, section(z1, true)}};
  std::vector<std::pair<float, float>> posts;
  for (float f : c.pillars) {
    const float zp = zf(f), pw = 0.07f;
    posts.push_back({zp - pw, zp + pw});
    cabin.push_back({zp - pw, section(zp - pw, true)});
    cabin.push_back({zp + pw, section(zp + pw, true)});
  }
  cabin.push_back({z2, section(z2, true)});
  cabin.push_back({z3, section(z3, false)});
  b.Loft(
      cabin,
      [&](float z, int e) {
        if (e == 5) return Paint::None;  // the foot sits on the deck
        const bool rearGlass = z<z1, windscreen = z> z2;
        if (e == 2) return rearGlass || windscreen ? Paint::Glass : Paint::Body;
        if (e == 1 || e == 3) return Paint::Body;
        // Sides: windows, dark posts between them, the rear pillar.
        for (auto [p0, p1] : posts)
          if (z > p0 && z < p1) return Paint::Dark;
        if (rearGlass) return c.rearSail ? Paint::Body : Paint::Glass;
        return Paint::Glass;
      },
      Paint::None, Paint::None);

  b.WheelWell({-w + 0.05f, c.clearance + 0.02f, -h + 0.3f}, {w - 0.05f, 2 * r + 0.1f, h - 0.3f});
  // Bumpers, grille, door lines and mirrors.
  const float bumper0 = c.clearance + 0.03f, bumper1 = c.clearance + 0.24f;
  b.Box({-w + 0.04f, bumper0, -h - 0.0f}, {w - 0.04f, bumper1, -h + 0.16f}, Paint::Trim);
  b.Box({-w + 0.04f, bumper0, h - 0.16f}, {w - 0.04f, bumper1, h}, Paint::Trim);
  const float doorZ = zf(c.pillars.empty() ? 0.55f : c.pillars.back());
  for (float sx : {-1.f, 1.f}) {
    const float x = sx * (w + 0.004f);
    b.SidePanel(x, doorZ - 0.015f, doorZ + 0.015f, At(s.sill, doorZ) + 0.1f, At(s.top, doorZ) - 0.02f, Paint::Dark);
    const float mz = z3 - 0.12f, my = At(s.top, mz) + 0.08f;
    b.Box({sx > 0 ? w - 0.02f : -w - 0.1f, my, mz - 0.08f}, {sx > 0 ? w + 0.1f : -w + 0.02f, my + 0.1f, mz + 0.04f},
          v.kind == VK::Suv ? Paint::Dark : Paint::Body);
  }
  if (bed) {
    // The tailgate's seam.
    b.Panel(0, tail - 0.06f, -h - 0.002f, W - 0.3f, 0.02f, false, Paint::Trim);
  }

  LampPlaces& l = out.lamps;
  l.headX = w - 0.32f;
  l.headY = nose - 0.16f;
  l.headSize = {0.34f, 0.13f};
  l.tailX = w - 0.36f;
  l.tailY = tail - 0.17f;
  l.tailSize = {0.28f, 0.14f};
  l.signal = {w - 0.17f, l.tailY, -h - 0.01f};
  b.Panel(0, nose - 0.3f, h + 0.003f, W * 0.42f, 0.1f, true, Paint::Dark);  // grille
  CommonFront(b, l, h, bumper1 - 0.1f);
  CommonRear(b, l, -h, bumper1 + 0.1f);
  if (v.kind == VK::Saloon || v.kind == VK::Suv || v.kind == VK::Estate) {
    // The third stop lamp at the top of the rear glass, just behind it.
    const float y = H - 0.1f;
    const float t = (y - At(s.top, z0)) / (H - At(s.top, z0));
    l.hasMiddleStop = true;
    l.middleStop = {0, y, z0 + (z1 - z0) * t - 0.05f};
  }
}

// ---- vans and buses: one tall shell with a window band.
void BuildVanOrBus(Builder& b, const VehicleDef& v, VehicleModel& out) {
  const float L = v.length, h = L * 0.5f, W = v.width, w = W * 0.5f, H = v.height, r = out.wheelRadius;
  const bool van = v.kind == VK::Van, coach = v.kind == VK::Coach;
  const float clearance = van ? 0.25f : 0.32f;
  if (van)
    out.axleZ = {-h + 0.95f, h - 0.85f};
  else if (coach)
    out.axleZ = {-h + 2.2f, -h + 3.5f, h - 2.3f};
  else
    out.axleZ = {-h + 3.0f, h - 2.6f};
  Shell s;
  s.sill = Sill(L, clearance, out.axleZ, r);
  if (van) {
    const float hood = 1.0f;
    s.top = {{-h, H - 0.07f},           {-h + 0.12f, H},   {h - 1.3f, H},
             {h - 0.62f, hood + 0.22f}, {h - 0.18f, hood}, {h, hood - 0.1f}};
    s.half = {{-h, w - 0.05f}, {-h + 0.12f, w}, {h - 0.55f, w}, {h, w - 0.13f}};
    s.belt = {{-h, 1.15f}, {h - 0.62f, 1.15f}, {h - 0.18f, hood - 0.02f}};
    s.window = {{-h, H - 0.22f}, {h - 1.3f, H - 0.22f}, {h - 0.62f, hood + 0.2f}, {h - 0.18f, hood - 0.02f}};
    s.bevel = 0.16f;
  } else {
    s.top = {{-h, H - 0.1f}, {-h + 0.14f, H}, {h - (coach ? 0.5f : 0.18f), H}, {h, H - (coach ? 0.32f : 0.12f)}};
    s.half = {{-h, w - 0.06f}, {-h + 0.12f, w}, {h - 0.14f, w}, {h, w - 0.07f}};
    const float belt = coach ? 1.62f : 1.08f, top = H - (coach ? 0.24f : 0.34f);
    s.belt = {{-h, belt}, {h, belt}};
    s.window = {{-h, top}, {h, top}};
    s.bevel = 0.14f;
  }
  // Window posts every so often along a bus; a van has glass only in its cab (and along its
  // sides as a minibus).
  std::vector<std::pair<float, float>> glass;
  if (van) {
    glass.push_back({h - 1.85f, h});
    if (v.style == 1) glass.push_back({-h + 0.35f, h - 2.0f});
  } else {
    const float start = -h + (coach ? 0.6f : 0.5f), end = h - 0.2f, step = coach ? 1.6f : 1.35f;
    for (float z = start; z < end; z += step) glass.push_back({z, std::min(z + step - 0.13f, end)});
  }
  auto glassAt = [&](float z) {
    for (auto [a, c] : glass)
      if (z > a && z < c) return true;
    return false;
  };
  // Extra stations at the posts so each window ends where its post begins.
  for (auto [a, c] : glass) {
    s.belt.push_back({a, At(s.belt, a)});
    s.belt.push_back({c, At(s.belt, c)});
  }
  std::sort(s.belt.begin(), s.belt.end(), [](glm::vec2 p, glm::vec2 q) { return p.x < q.x; });
  const float screenFoot = van ? h - 0.62f : h;
  BuildShell(
      b, s,
      [&](float z, int e) {
        switch (Mirror(e)) {
          case kUnder:
            return Paint::None;
          case kBand:
            return glassAt(z) ? Paint::Glass : (van ? Paint::Body : Paint::Dark);
          case kTop:
            return van && z > h - 1.3f && z < screenFoot ? Paint::Glass : (van ? Paint::Body : Paint::Roof);
          case kShoulder:
            return van ? Paint::Body : (coach && z > h - 0.5f ? Paint::Glass : Paint::Body);
          default:
            return Paint::Body;
        }
      },
      Paint::Body, Paint::Body);
  b.WheelWell({-w + 0.05f, clearance + 0.02f, -h + 0.3f}, {w - 0.05f, 2 * r + 0.12f, h - 0.3f});

  LampPlaces& l = out.lamps;
  const float front = h, back = -h;
  if (van) {
    const float hood = 1.0f;
    l.headX = w - 0.3f, l.headY = hood - 0.22f, l.headSize = {0.32f, 0.15f};
    l.tailX = w - 0.14f, l.tailY = 0.95f, l.tailSize = {0.16f, 0.3f};
    l.signal = {w - 0.14f, 1.2f, back - 0.01f};
    b.Panel(0, hood - 0.4f, front + 0.003f, W * 0.5f, 0.16f, true, Paint::Dark);  // grille
    b.Box({-w + 0.04f, clearance + 0.03f, front - 0.16f}, {w - 0.04f, clearance + 0.27f, front}, Paint::Trim);
    b.Box({-w + 0.04f, clearance + 0.03f, back}, {w - 0.04f, clearance + 0.25f, back + 0.16f}, Paint::Trim);
    // Rear doors: the seam and their windows; the cab door and the sliding door's lines.
    b.Panel(0, (clearance + H) * 0.5f, back - 0.003f, 0.025f, H - clearance - 0.4f, false, Paint::Dark);
    for (float sx : {-1.f, 1.f}) {
      b.Panel(sx * w * 0.45f, H - 0.55f, back - 0.004f, w * 0.7f, 0.5f, false, Paint::Glass);
      const float x = sx * (w + 0.004f);
      for (float dz : {h - 1.9f, h - 2.05f - 1.0f})
        b.SidePanel(x, dz - 0.015f, dz + 0.015f, clearance + 0.15f, At(s.window, dz) - 0.02f, Paint::Dark);
      const float mz = h - 0.75f;
      b.Box({sx > 0 ? w - 0.02f : -w - 0.12f, 1.15f, mz - 0.1f}, {sx > 0 ? w + 0.12f : -w + 0.02f, 1.38f, mz + 0.04f},
            Paint::Dark);
    }
    CommonFront(b, l, front, clearance + 0.15f);
    CommonRear(b, l, back, clearance + 0.4f);
    return;
  }
  // Buses: the windscreen and the destination board, the doors, the rear window.
  l.headX = w - 0.34f, l.headY = 0.62f, l.headSize = {0.34f, 0.16f};
  l.tailX = w - 0.2f, l.tailY = 0.95f, l.tailSize = {0.2f, 0.34f};
  l.signal = {w - 0.2f, 1.3f, back - 0.01f};
  const float screen0 = coach ? 1.3f : 0.95f, screen1 = H - (coach ? 0.38f : 0.5f);
  b.Panel(0, (screen0 + screen1) * 0.5f, front + 0.004f, W - 0.22f, screen1 - screen0, true, Paint::Glass);
  b.Panel(0, (screen0 + screen1) * 0.5f, front + 0.002f, W - 0.12f, screen1 - screen0 + 0.08f, true, Paint::Dark);
  if (!coach) {
    b.Panel(0, H - 0.3f, front + 0.004f, W * 0.72f, 0.26f, true, Paint::Dark);
    b.Panel(0, H - 0.3f, front + 0.006f, W * 0.5f, 0.13f, true, Paint::Amber);
  }
  b.Box({-w + 0.03f, clearance + 0.03f, front - 0.2f}, {w - 0.03f, 0.42f, front}, Paint::Trim);
  b.Box({-w + 0.03f, clearance + 0.03f, back}, {w - 0.03f, 0.55f, back + 0.2f}, Paint::Trim);
  b.Panel(0, H - 0.7f, back - 0.004f, W - 0.7f, 0.75f, false, Paint::Glass);
  for (float sx : {-1.f, 1.f}) {
    const float x = sx * (w + 0.004f);
    if (coach) {
      // A stripe under the windows and the luggage bays' doors.
      b.SidePanel(x, -h + 0.3f, h - 0.3f, 1.3f, 1.45f, Paint::Cargo);
      for (float z = -h + 1.2f; z < h - 2.8f; z += 1.7f)
        b.SidePanel(x, z - 0.012f, z + 0.012f, 0.55f, 1.25f, Paint::Dark);
    } else if (sx > 0) {
      for (float dz : {h - 1.35f, -0.4f}) b.SidePanel(x, dz, dz + 1.1f, clearance + 0.12f, H - 0.4f, Paint::Glass);
    }
    const float mz = front - 0.15f;
    b.Box({sx > 0 ? w : -w - 0.12f, H - 0.9f, mz - 0.05f}, {sx > 0 ? w + 0.12f : -w, H - 0.5f, mz + 0.05f},
          Paint::Dark);
  }
  CommonFront(b, l, front, 0.3f);
  CommonRear(b, l, back, 0.62f);
}

// ---- trucks: a cab at the front and a box, a tank or a trailer behind it.
void BuildTruck(Builder& b, const VehicleDef& v, VehicleModel& out) {
  const float L = v.length, h = L * 0.5f, W = v.width, w = W * 0.5f, H = v.height, r = out.wheelRadius;
  const bool box = v.kind == VK::BoxTruck, tanker = v.kind == VK::Tanker;
  const float cabLen = box ? 2.2f : 2.5f, cabH = box ? H * 0.8f : H * 0.84f, cabBack = h - cabLen;
  const float clearance = 0.5f, frontAxle = h - 1.15f;
  if (box)
    out.axleZ = {-h + 1.7f, frontAxle};
  else
    out.axleZ = {-h + 1.5f, -h + 2.7f, cabBack - 0.5f, frontAxle};

  Shell cab;
  cab.sill = {{cabBack, clearance},
              {frontAxle - 1.25f * r, clearance},
              {frontAxle - 0.8f * r, 2 * r + 0.08f},
              {frontAxle + 0.8f * r, 2 * r + 0.08f},
              {frontAxle + 1.25f * r, clearance},
              {h - 0.1f, clearance},
              {h, clearance + 0.1f}};
  cab.top = {{cabBack, cabH}, {h - 0.3f, cabH}, {h, cabH - 0.28f}};
  cab.half = {{cabBack, w - 0.03f}, {h - 0.2f, w - 0.03f}, {h, w - 0.13f}};
  cab.belt = {{cabBack, 1.62f}, {h, 1.62f}};
  cab.window = {{cabBack, cabH - 0.32f}, {h, cabH - 0.32f}};
  cab.bevel = 0.18f;
  const float doorGlass = h - 1.35f;
  BuildShell(
      b, cab,
      [&](float z, int e) {
        switch (Mirror(e)) {
          case kUnder:
            return Paint::None;
          case kBand:
            return z > doorGlass && z < h - 0.15f ? Paint::Glass : Paint::Body;
          default:
            return Paint::Body;
        }
      },
      Paint::Body, Paint::Body);
  b.WheelWell({-w + 0.06f, clearance + 0.02f, cabBack + 0.1f}, {w - 0.06f, 2 * r + 0.14f, h - 0.2f});
  // Windscreen, grille, bumper, mirrors on arms.
  const float screen0 = cabH * 0.6f, screen1 = cabH - 0.4f;
  b.Panel(0, (screen0 + screen1) * 0.5f, h + 0.004f, W - 0.34f, screen1 - screen0, true, Paint::Glass);
  b.Panel(0, 1.15f, h + 0.004f, W * 0.56f, 0.62f, true, Paint::Dark);
  for (float gy = 0.95f; gy < 1.4f; gy += 0.14f) b.Panel(0, gy, h + 0.006f, W * 0.52f, 0.035f, true, Paint::Chrome);
  b.Box({-w + 0.02f, 0.42f, h - 0.25f}, {w - 0.02f, 0.72f, h}, Paint::Chrome);
  for (float sx : {-1.f, 1.f}) {
    b.Box({sx > 0 ? w - 0.02f : -w - 0.14f, cabH * 0.55f, h - 0.5f},
          {sx > 0 ? w + 0.14f : -w + 0.02f, cabH * 0.78f, h - 0.4f}, Paint::Dark);
    const float x = sx * (w - 0.03f + 0.004f);
    b.SidePanel(x, doorGlass - 0.015f, doorGlass + 0.015f, clearance + 0.2f, cabH - 0.35f, Paint::Dark);
  }

  // Behind the cab: the chassis rails, then the load.
  b.Box({-w * 0.42f, 0.55f, -h + 0.2f}, {w * 0.42f, 0.95f, cabBack + 0.05f}, Paint::Dark);
  const float loadBack = -h, loadFront = cabBack - (box ? 0.12f : 0.45f);
  if (tanker) {
    // A round tank on a low frame, domed at both ends.
    const float y0 = 1.15f, ry = (H - y0) * 0.5f, yc = y0 + ry, rx = w - 0.03f;
    constexpr int kSides = 14;
    auto ring = [&](float k) {
      std::vector<glm::vec2> p;
      for (int i = 0; i < kSides; ++i) {
        const float a = -1.5707963f + 6.2831853f * static_cast<float>(i) / kSides;
        p.push_back({std::cos(a) * rx * k, yc + std::sin(a) * ry * k});
      }
      return p;
    };
    const float t0 = loadBack + 0.05f, t1 = loadFront;
    b.Loft(
        {{t0, ring(0.72f)},
         {t0 + 0.25f, ring(0.96f)},
         {t0 + 0.5f, ring(1.f)},
         {t1 - 0.5f, ring(1.f)},
         {t1 - 0.25f, ring(0.96f)},
         {t1, ring(0.72f)}},
        [](float, int) { return Paint::Cargo; }, Paint::Cargo, Paint::Cargo);
    for (float z = t0 + 2.5f; z < t1 - 1.f; z += 3.2f)  // bands round the tank
      b.Loft(
          {{z - 0.06f, ring(1.012f)}, {z + 0.06f, ring(1.012f)}}, [](float, int) { return Paint::Body; }, Paint::None,
          Paint::None);
    b.Box({-w + 0.1f, 0.95f, loadBack + 0.1f}, {w - 0.1f, y0 + 0.25f, loadFront - 0.2f}, Paint::Trim);
    // The back: a manhole plate and a ladder up the dome.
    b.Panel(0, yc, t0 - 0.01f, rx * 0.7f, ry * 0.7f, false, Paint::Trim);
    b.Panel(0, yc, t0 - 0.015f, rx * 0.5f, ry * 0.5f, false, Paint::Cargo);
    for (float lx : {0.72f, 0.98f}) b.Panel(lx, yc, t0 - 0.02f, 0.05f, ry * 1.5f, false, Paint::Dark);
    for (float ly = yc - ry * 0.6f; ly < yc + ry * 0.7f; ly += 0.3f)
      b.Panel(0.85f, ly, t0 - 0.025f, 0.3f, 0.04f, false, Paint::Dark);
  } else {
    const float floor = box ? 1.12f : 1.3f;
    Shell load;
    load.sill = {{loadBack, floor}, {loadFront, floor}};
    load.top = {{loadBack, H}, {loadFront, H}};
    load.half = {{loadBack, w}, {loadFront, w}};
    load.belt = {{loadBack, floor + 0.08f}, {loadFront, floor + 0.08f}};
    load.window = load.belt;
    load.bevel = 0.05f;
    BuildShell(
        b, load, [](float, int e) { return Mirror(e) == kUnder ? Paint::None : Paint::Cargo; }, Paint::Cargo,
        Paint::Cargo);
    // Rear doors, their seams and hinges; a band of paint along the sides.
    b.Panel(0, (floor + H) * 0.5f, loadBack - 0.004f, 0.03f, H - floor - 0.1f, false, Paint::Dark);
    for (float sx : {-1.f, 1.f}) {
      for (float hy : {floor + 0.4f, H - 0.4f})
        b.Panel(sx * (w - 0.12f), hy, loadBack - 0.004f, 0.16f, 0.08f, false, Paint::Dark);
      b.SidePanel(sx * (w + 0.004f), loadBack + 0.3f, loadFront - 0.3f, H - 0.7f, H - 0.35f, Paint::Body);
    }
    if (!box)  // the trailer's landing legs
      for (float sx : {-1.f, 1.f})
        b.Box({sx * 0.8f - 0.05f, 0.25f, loadFront - 2.5f}, {sx * 0.8f + 0.05f, floor, loadFront - 2.4f}, Paint::Trim);
  }
  // Rear light bar and underrun guard.
  b.Box({-w + 0.05f, 0.42f, -h}, {w - 0.05f, 0.6f, -h + 0.12f}, Paint::Trim);
  b.Box({-w + 0.02f, 0.8f, -h}, {w - 0.02f, 1.12f, -h + 0.2f}, Paint::Dark);
  // Mudguards over the rear wheels.
  for (size_t i = 0; i + 1 < out.axleZ.size(); ++i) {
    const float z = out.axleZ[i];
    for (float sx : {-1.f, 1.f})
      b.Box({sx > 0 ? w - 0.32f : -w, 2 * r + 0.02f, z - r - 0.1f},
            {sx > 0 ? w : -w + 0.32f, 2 * r + 0.1f, z + r + 0.1f}, Paint::Dark);
  }

  LampPlaces& l = out.lamps;
  l.headX = w - 0.36f, l.headY = 0.85f, l.headSize = {0.36f, 0.18f};
  l.tailX = w - 0.42f, l.tailY = 0.96f, l.tailSize = {0.32f, 0.16f};
  l.signal = {w - 0.17f, 0.96f, -h - 0.01f};
  CommonFront(b, l, h, 0.56f);
  CommonRear(b, l, -h, 0.7f);
}

// Both wheels of an axle: tread, the tyre's side wall and a rim (darker at its hub), facing
// out on each side. Seen from a rider's eyes only the outer half of each wheel shows.
Mesh AxleMesh(float r, float track, float tyreWidth, int sides) {
  Mesh m;
  // A corner at the very bottom: the tyre touches the road.
  auto at = [&](int i, float radius, float x) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides) - 1.5707963f;
    return glm::vec3(x, std::sin(a) * radius, std::cos(a) * radius);
  };
  struct Corner {
    glm::vec3 p;
    Color c;
  };
  // A fan over the corners, turned to face `want`.
  auto push = [&](std::vector<Corner> c, glm::vec3 want) {
    glm::vec3 n = glm::cross(c[1].p - c[0].p, c[2].p - c[0].p);
    if (glm::dot(n, want) < 0) std::reverse(c.begin(), c.end()), n = -n;
    n = glm::normalize(n);
    const uint32_t i = static_cast<uint32_t>(m.vertices.size());
    for (const Corner& k : c) m.vertices.push_back(engine::Vertex{k.p, n, {0, 0}, k.c});
    for (uint32_t k = 1; k + 1 < c.size(); ++k) m.indices.insert(m.indices.end(), {i, i + k, i + k + 1});
  };
  for (float s : {-1.f, 1.f}) {
    const float xo = s * (track + tyreWidth * 0.5f), xi = s * (track - tyreWidth * 0.5f), xr = xo - s * 0.025f;
    const glm::vec3 out{s, 0, 0};
    for (int i = 0; i < sides; ++i) {
      const glm::vec3 mid = at(i, r, 0) + at(i + 1, r, 0);
      push({{at(i, r, xi), kTyre}, {at(i + 1, r, xi), kTyre}, {at(i + 1, r, xo), kTyre}, {at(i, r, xo), kTyre}}, mid);
      push({{at(i, r, xo), kTyre},
            {at(i + 1, r, xo), kTyre},
            {at(i + 1, r * 0.64f, xr), kTyre},
            {at(i, r * 0.64f, xr), kTyre}},
           out);
      push({{at(i, r * 0.64f, xr), kRim}, {at(i + 1, r * 0.64f, xr), kRim}, {glm::vec3(xr, 0, 0), kTrim}}, out);
    }
  }
  engine::meshes::Finish(m);
  return m;
}

}  // namespace

std::span<const VehicleDef> TrafficVehicleDefs() { return kVehicles; }

VehicleModel BuildVehicleModel(const VehicleDef& v) {
  VehicleModel out;
  out.wheelRadius = WheelRadiusOf(v.kind);
  Color cargo = Rgb(226, 228, 226), roof = Rgb(214, 216, 218);
  if (v.kind == VK::Tanker) cargo = Rgb(150, 156, 164);  // brushed steel, not a white disc in a headlight
  if (v.kind == VK::BoxTruck && Luma(v.paint) > 0.8f) cargo = Rgb(206, 214, 222);
  if (v.kind == VK::Coach) cargo = Luma(v.paint) > 0.5f ? Rgb(40, 44, 60) : Rgb(236, 236, 236);  // the stripe
  Builder b{out.body, v.paint, cargo, roof, &out.hidden};
  if (IsCar(v.kind))
    BuildCar(b, v, out);
  else if (v.kind == VK::Van || v.kind == VK::CityBus || v.kind == VK::Coach)
    BuildVanOrBus(b, v, out);
  else
    BuildTruck(b, v, out);
  engine::meshes::Finish(out.body);
  engine::meshes::Finish(out.hidden);
  const float tyre = IsHeavy(v.kind) ? 0.3f : 0.22f;
  out.axle = AxleMesh(out.wheelRadius, v.width * 0.5f - 0.04f - tyre * 0.5f, tyre, IsHeavy(v.kind) ? 10 : 8);
  return out;
}

}  // namespace ls::content
