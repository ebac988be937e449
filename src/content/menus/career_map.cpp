/*
 * Plans, paints and shows the career road map. PlanCareerMap turns a world's missions into plain
 * geometry: a road sampled at even steps, pin and name places, and a country for each road sample.
 * PaintCareerMap works from that plan alone and fills an image in layers, from the ground through
 * scenery and road to darkened edges. CareerMapPainter runs it at most once, on its first Update,
 * and owns the texture until OnDestroy, while AddCareerSprites paints the pins and the ring into
 * the sprite atlas. Map coordinates start at the centre with y upwards, and image row 0 is the
 * map's bottom.
 */
#include "content/menus/career_map.h"

// Index:
//   --- plan: the road, the pins and the country names' places
//   --- paint: ground per country, trees, mesas, the road on top
//   --- sprites: pins by mission state, the selection ring
//   --- painter component

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/null_renderer.h"
#include "engine/render/renderer.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas.h"

namespace ls::content::menu {

namespace {

constexpr float kPi = 3.14159265f;

// A hash of integers into [0, 1): the same map on every run.
float Hash(int32_t a, int32_t b, int32_t c = 0) {
  // Unsigned arithmetic wraps without undefined behaviour, and negative coordinates convert
  // cleanly, so the full integer range may be passed. Changing a constant here changes the shape
  // of both worlds' roads as well as their scenery.
  uint32_t h = static_cast<uint32_t>(a) * 0x8da6b343u ^ static_cast<uint32_t>(b) * 0xd8163841u ^
               static_cast<uint32_t>(c) * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // Keeps 24 bits, which a float holds exactly. The largest result is 16777215 / 16777216, still
  // below 1, so a caller may use h * 5 as an index into five entries.
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000);
}

// Smooth value noise in [0, 1], on a lattice of hashed values looked up from a table (the
// map paints a few million samples).
struct NoiseLattice {
  // Must stay a power of two, because At wraps coordinates with a bit mask.
  static constexpr int32_t kSize = 256;
  std::array<float, kSize * kSize> values{};
  NoiseLattice() {
    for (int32_t y = 0; y < kSize; ++y)
      for (int32_t x = 0; x < kSize; ++x) values[static_cast<size_t>(y * kSize + x)] = Hash(x, y, 977);
  }
  // The mask wraps negative coordinates as well: -1 & 255 is 255. The noise repeats after 256
  // lattice steps.
  float At(int32_t x, int32_t y) const {
    return values[static_cast<size_t>((y & (kSize - 1)) * kSize + (x & (kSize - 1)))];
  }
};

float Noise(float x, float y, int32_t seed) {
  // Built on the first call and shared by the later ones.
  static const NoiseLattice lattice;
  const float fx = std::floor(x), fy = std::floor(y);
  // Each seed reads another part of the lattice.
  const int32_t ix = static_cast<int32_t>(fx) + seed * 71, iy = static_cast<int32_t>(fy) + seed * 29;
  // The position inside the lattice square, eased so that the slope is zero at the lattice points;
  // straight linear weights would leave creases along the grid. A position of 0.25 gives the
  // weight 0.0625 * 2.5 = 0.156.
  float tx = x - fx, ty = y - fy;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  const float a = lattice.At(ix, iy), b = lattice.At(ix + 1, iy);
  const float c = lattice.At(ix, iy + 1), d = lattice.At(ix + 1, iy + 1);
  const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

// Three layers of noise, finer and weaker in turn. The weights add up to 1, so the sum keeps the
// range of Noise, and thresholds such as the pond's 0.66 depend on that.
float Fbm(float x, float y, int32_t seed) {
  return Noise(x, y, seed) * 0.6f + Noise(x * 2.1f, y * 2.1f, seed + 7) * 0.28f + Noise(x * 4.3f, y * 4.3f, seed + 13) * 0.12f;
}

// Runs from p1 at t = 0 to p2 at t = 1. The outer points p0 and p3 only shape the direction at the
// ends, which is what joins neighbouring pieces without a kink.
glm::vec2 CatmullRom(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f * (2.f * p1 + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                 (3.f * p1 - p0 - 3.f * p2 + p3) * t3);
}

// Projects p onto the segment and clamps to its ends. The share of the way from a to b is returned
// in along, which the road painter turns into a distance. A segment of no length gives along = 0
// and the distance to a.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, float& along) {
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  along = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
  const glm::vec2 q = a + ab * along;
  return glm::length(p - q);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// plan: the road, the pins and the country names' places

CareerMapPlan PlanCareerMap(int32_t world, std::span<const Mission> missions) {
  CareerMapPlan plan;
  plan.world = world;
  // An empty list counts as one mission, so there is at least one pin for the road samples to take
  // their country from.
  const int32_t n = std::max<int32_t>(1, static_cast<int32_t>(missions.size()));
  // About five pins to each sweep of the road.
  const int32_t sweeps = std::max<int32_t>(2, static_cast<int32_t>(std::ceil(static_cast<float>(n) / 5.2f)));
  // Twelve missions give ceil(12 / 5.2) = 3 sweeps and a width of 3 * 280 + 2 * 110 = 1060. Ten or
  // fewer give the minimum of two sweeps.
  constexpr float kSweepWidth = 280, kMargin = 110;
  plan.size = {static_cast<float>(sweeps) * kSweepWidth + 2 * kMargin, CareerMapPlan::kHeight};
  const glm::vec2 half = plan.size * 0.5f;
  const float amplitude = half.y - 150;

  // Control points: up and down across the map, a little irregular; the road comes in
  // from the left edge and leaves by the right one.
  std::vector<glm::vec2> control;
  // The outermost point on either side only steers the spline. The drawn road starts at the second
  // point, 30 beyond the left edge, and ends 30 beyond the right one, so no road end shows on the
  // map.
  control.push_back({-half.x - 120, 0});
  control.push_back({-half.x - 30, -amplitude * 0.15f});
  // Makes sweeps + 1 turns, even ones below the middle and odd ones above. A turn reaches 62 to
  // 100 percent of the amplitude and shifts sideways by up to 35, so neighbours remain at least
  // 210 apart and the road keeps heading right.
  for (int32_t k = 0; k <= sweeps; ++k) {
    const float side = (k % 2 == 0) ? -1.f : 1.f;
    const float reach = 0.62f + 0.38f * Hash(world, k, 1);
    const float x = -half.x + kMargin + static_cast<float>(k) * kSweepWidth + (Hash(world, k, 2) - 0.5f) * 70;
    control.push_back({x, side * amplitude * reach});
  }
  control.push_back({half.x + 30, control.back().y * -0.2f});
  control.push_back({half.x + 120, 0});

  // Dense samples along the spline, then even steps along its length.
  std::vector<glm::vec2> dense;
  // Piece i joins control[i] to control[i + 1]. It stops at t = 47/48, because the next piece
  // begins with that same end point; the very last end point is added after the loop.
  for (size_t i = 1; i + 2 < control.size(); ++i)
    for (int s = 0; s < 48; ++s)
      dense.push_back(CatmullRom(control[i - 1], control[i], control[i + 1], control[i + 2], static_cast<float>(s) / 48));
  dense.push_back(control[control.size() - 2]);
  // Running length up to each dense sample. The spline moves at uneven speed in t, so even steps
  // have to be taken from these lengths.
  std::vector<float> denseLength(dense.size(), 0);
  for (size_t i = 1; i < dense.size(); ++i) denseLength[i] = denseLength[i - 1] + glm::length(dense[i] - dense[i - 1]);
  const float total = denseLength.back();
  size_t j = 0;
  // Index j only moves forward, since d grows, and stays low enough for j + 1 to exist. Sample k
  // ends up k steps along the road, which the pin placing below relies on; a remainder shorter
  // than one step is dropped.
  for (float d = 0; d <= total; d += CareerMapPlan::kRoadStep) {
    while (j + 2 < dense.size() && denseLength[j + 1] < d) ++j;
    // The lower bound avoids a division by zero where two dense samples coincide.
    const float span = std::max(1e-4f, denseLength[j + 1] - denseLength[j]);
    const float t = std::clamp((d - denseLength[j]) / span, 0.f, 1.f);
    plan.road.push_back(dense[j] + (dense[j + 1] - dense[j]) * t);
    plan.roadDistance.push_back(d);
  }

  // The pins share the stretch from the first sweep's turn to the last one's.
  auto distanceNear = [&](glm::vec2 p) {
    // Plain search through the road samples; on a tie the earlier one wins.
    size_t best = 0;
    float bestD = 1e30f;
    for (size_t i = 0; i < plan.road.size(); ++i)
      if (const float d = glm::length(plan.road[i] - p); d < bestD) bestD = d, best = i;
    return plan.roadDistance[best];
  };
  // Two points lead the road in and two lead it out, so the first turn is control[2] and the last
  // one is third from the end.
  const float first = distanceNear(control[2]);
  const float last = distanceNear(control[control.size() - 3]);
  // A single pin has spacing 0 and stands at the first turn.
  const float spacing = n > 1 ? (last - first) / static_cast<float>(n - 1) : 0;
  for (int32_t i = 0; i < n; ++i) {
    const float d = first + spacing * static_cast<float>(i);
    // Rounding to a road sample puts the pin exactly on the drawn road, while pinDistance keeps
    // the unrounded value. The upper limit covers rounding past the last sample.
    const size_t k = std::min(plan.road.size() - 1, static_cast<size_t>(std::lround(d / CareerMapPlan::kRoadStep)));
    plan.pins.push_back(plan.road[k]);
    plan.pinDistance.push_back(d);
    plan.pinCountry.push_back(missions.empty() ? Location::Highway : missions[static_cast<size_t>(i)].location);
  }
  plan.finishDistance = last + 46;
  // Each stretch of road belongs to its nearest pin's country.
  for (float d : plan.roadDistance) {
    // Measures the road in pin spacings, so a border falls halfway between two pins. With first =
    // 200 and spacing = 60, d = 235 gives 0.58 and belongs to pin 1. Road before the first pin or
    // after the last is clamped to that pin.
    const float at = spacing > 0 ? (d - first) / spacing : 0;
    const int32_t i = std::clamp(static_cast<int32_t>(std::lround(at)), 0, n - 1);
    plan.roadCountry.push_back(plan.pinCountry[static_cast<size_t>(i)]);
  }

  // Names of the countries: near the middle pin of each stretch of two or more pins of one
  // country, on open ground (the name's box keeps clear of the road, the pins and the
  // other names).
  auto clearOf = [&](glm::vec2 at) {
    // Half the name's box, because the tests compare centres. The checks widen it by a margin, and
    // the one for pins reaches further up than down since a pin stands above its road point.
    const glm::vec2 box = CareerMapPlan::kLabelSize * 0.5f;
    if (std::fabs(at.x) > half.x - box.x - 20 || std::fabs(at.y) > half.y - box.y - 20) return false;
    for (glm::vec2 r : plan.road)
      if (std::fabs(r.x - at.x) < box.x + CareerMapPlan::kRoadHalfWidth + 4 &&
          std::fabs(r.y - at.y) < box.y + CareerMapPlan::kRoadHalfWidth + 4)
        return false;
    // A pin covers 48 x 64 above its tip, more when it is selected.
    for (glm::vec2 q : plan.pins)
      if (std::fabs(q.x - at.x) < box.x + 40 && at.y + box.y > q.y - 10 && at.y - box.y < q.y + 96) return false;
    for (const auto& l : plan.labels)
      if (glm::length(l.at - at) < 260) return false;
    return true;
  };
  for (int32_t a = 0; a < n;) {
    int32_t b = a;
    while (b + 1 < n && plan.pinCountry[static_cast<size_t>(b + 1)] == plan.pinCountry[static_cast<size_t>(a)]) ++b;
    // A country with a single pin in a row gets no name. For a run from pin 3 to pin 6 the name is
    // sought around pin (3 + 6) / 2 = 4.
    if (b > a) {
      const glm::vec2 p = plan.pins[static_cast<size_t>((a + b) / 2)];
      // Offsets from that pin, tried in order, so the first entries are preferred. If none is
      // clear, the stretch stays without a name.
      static constexpr glm::vec2 kTries[] = {{0, -70},  {0, 150},  {150, 40},  {-150, 40}, {170, -60}, {-170, -60},
                                             {0, -120}, {0, 210},  {220, 80},  {-220, 80}, {230, -110}, {-230, -110}};
      for (glm::vec2 t : kTries)
        if (clearOf(p + t)) {
          plan.labels.push_back({plan.pinCountry[static_cast<size_t>(a)], p + t});
          break;
        }
    }
    a = b + 1;
  }
  return plan;
}

// ---------------------------------------------------------------------------------------
// paint: ground per country, trees, mesas, the road on top

namespace {

using Rgb = glm::vec3;

// A picture in float colours, so that many layers can be blended without rounding to bytes in
// between. at() does no range check, while Blend drops points outside, which lets discs and
// polygons run over the edges.
struct Canvas {
  int w, h;
  std::vector<Rgb> px;
  Rgb& at(int x, int y) { return px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]; }
  void Blend(int x, int y, Rgb c, float a) {
    if (x < 0 || y < 0 || x >= w || y >= h || a <= 0) return;
    Rgb& p = at(x, y);
    p += (c - p) * std::min(a, 1.f);
  }
  // A disc with a soft edge.
  void Disc(glm::vec2 c, float r, Rgb colour, float alpha = 1, float soft = 1) {
    const int x0 = static_cast<int>(c.x - r - 2), x1 = static_cast<int>(c.x + r + 2);
    const int y0 = static_cast<int>(c.y - r - 2), y1 = static_cast<int>(c.y + r + 2);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        // Signed distance from the rim, negative inside, taken at the pixel's centre. Coverage is
        // one half on the rim and falls from 1 to 0 across a width of soft. The box's extra 2
        // leaves room for a soft of up to 4.
        const float d = std::hypot(x + 0.5f - c.x, y + 0.5f - c.y) - r;
        Blend(x, y, colour, alpha * std::clamp(0.5f - d / soft, 0.f, 1.f));
      }
  }
  // A convex or star-shaped polygon (centre inside), filled by its edge distances.
  void Polygon(const std::vector<glm::vec2>& pts, Rgb colour, float alpha = 1) {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (glm::vec2 p : pts) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    for (int y = static_cast<int>(minY) - 1; y <= static_cast<int>(maxY) + 1; ++y)
      for (int x = static_cast<int>(minX) - 1; x <= static_cast<int>(maxX) + 1; ++x) {
        const glm::vec2 p{x + 0.5f, y + 0.5f};
        bool inside = false;
        float edge = 1e9f;
        for (size_t i = 0, k = pts.size() - 1; i < pts.size(); k = i++) {
          const glm::vec2 a = pts[i], b = pts[k];
          // Even-odd test: each edge crossed to the right of the point flips the result. The first
          // condition rules out level edges, so the division never has a zero divisor.
          if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
          float t;
          edge = std::min(edge, SegmentDistance(p, a, b, t));
        }
        // Joins both cases at one half on the outline, which gives an edge one pixel wide.
        const float cover = inside ? std::clamp(0.5f + edge, 0.f, 1.f) : std::clamp(0.5f - edge, 0.f, 1.f);
        Blend(x, y, colour, alpha * cover);
      }
  }
};

// Clamps t, so callers may pass a raw ramp; the pond in the snow passes values well above 1.
Rgb Mix(Rgb a, Rgb b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }

// Fields by the highway: a patchwork of crops with hedges between them.
Rgb FieldsGround(glm::vec2 p) {
  // Turns the plots by 0.35 radians, about 20 degrees, so the patchwork does not line up with the
  // picture's edges.
  const float c = std::cos(0.35f), s = std::sin(0.35f);
  const glm::vec2 q{p.x * c - p.y * s, p.x * s + p.y * c};
  const float cw = 74, ch = 52;
  const int32_t ix = static_cast<int32_t>(std::floor(q.x / cw)), iy = static_cast<int32_t>(std::floor(q.y / ch));
  const float fx = q.x / cw - static_cast<float>(ix), fy = q.y / ch - static_cast<float>(iy);
  static const std::array<Rgb, 5> kCrops = {Rgb{0.47f, 0.66f, 0.29f}, Rgb{0.36f, 0.56f, 0.24f}, Rgb{0.80f, 0.72f, 0.36f},
                                            Rgb{0.58f, 0.47f, 0.31f}, Rgb{0.55f, 0.70f, 0.32f}};
  const float h = Hash(ix, iy, 41);
  const int crop = static_cast<int>(h * 5);
  Rgb col = kCrops[static_cast<size_t>(crop)];
  // Rows in the ploughed and wheat plots.
  if (crop == 2 || crop == 3) col *= 0.93f + 0.07f * std::sin(q.x * 1.1f + h * 6);
  const float n = Fbm(p.x / 40, p.y / 40, 3);
  col *= 0.9f + 0.2f * n;
  // Hedges along the plot edges.
  const float edge = std::min(std::min(fx, 1 - fx) * cw, std::min(fy, 1 - fy) * ch);
  // Distance to the nearest plot edge in map units, not as a share of the plot, so hedges are
  // equally wide on all four sides. At the edge the colour is pure hedge and at 2.2 it is pure
  // crop.
  if (edge < 2.2f) col = Mix(Rgb{0.20f, 0.36f, 0.16f}, col, edge / 2.2f);
  return col;
}

// Desert sand in dune ripples.
Rgb DesertGround(glm::vec2 p) {
  const float n = Fbm(p.x / 90, p.y / 90, 5);
  // The noise shifts the wave's phase by up to 9 radians, which bends straight stripes into dunes.
  const float ripple = std::sin(p.x * 0.055f + p.y * 0.03f + n * 9);
  Rgb col = Mix(Rgb{0.86f, 0.70f, 0.45f}, Rgb{0.93f, 0.80f, 0.56f}, 0.5f + 0.5f * ripple);
  col *= 0.9f + 0.18f * Fbm(p.x / 14, p.y / 14, 6);
  return col;
}

// City blocks: streets in a grid, roofs of several colours with their shadows, parks.
Rgb CityGround(glm::vec2 p) {
  const float block = 70, street = 11;
  const float gx = p.x / block, gy = p.y / block;
  const int32_t bx = static_cast<int32_t>(std::floor(gx)), by = static_cast<int32_t>(std::floor(gy));
  const float lx = (gx - static_cast<float>(bx)) * block, ly = (gy - static_cast<float>(by)) * block;
  const Rgb streetCol{0.36f, 0.37f, 0.40f};
  // A street takes the first 11 units on the left and lower side of a block. The neighbouring
  // blocks' streets close the other two sides.
  if (lx < street || ly < street) {
    // Pale lane marks in the streets' middles.
    const bool mark = (std::fabs(lx - street * 0.5f) < 0.6f && std::fmod(p.y + 400, 12) < 6) ||
                      (std::fabs(ly - street * 0.5f) < 0.6f && std::fmod(p.x + 400, 12) < 6);
    return mark ? Rgb{0.62f, 0.62f, 0.60f} : streetCol;
  }
  const float h = Hash(bx, by, 77);
  const float ix = lx - street, iy = ly - street, inner = block - street;
  if (h < 0.14f) {  // a park with a path
    Rgb g = Rgb{0.36f, 0.58f, 0.30f} * (0.9f + 0.2f * Fbm(p.x / 8, p.y / 8, 9));
    if (std::fabs(ix - iy) < 1.6f) g = Rgb{0.78f, 0.72f, 0.58f};
    return g;
  }
  // Pavement round two to four buildings.
  const Rgb pave{0.66f, 0.66f, 0.64f};
  // A hash from 0.14 to 0.5 gives two by two buildings in cells of 59 / 2 = 29.5; a higher one
  // gives a single building on the whole 59.
  const int split = h < 0.5f ? 2 : 1;
  const float cell = inner / static_cast<float>(split);
  const int cx = std::min(split - 1, static_cast<int>(ix / cell)), cy = std::min(split - 1, static_cast<int>(iy / cell));
  const float ox = ix - static_cast<float>(cx) * cell, oy = iy - static_cast<float>(cy) * cell;
  const float gap = 3;
  if (ox < gap || oy < gap || ox > cell - gap || oy > cell - gap) return pave;
  static const std::array<Rgb, 6> kRoofs = {Rgb{0.72f, 0.40f, 0.30f}, Rgb{0.45f, 0.49f, 0.56f}, Rgb{0.80f, 0.76f, 0.66f},
                                            Rgb{0.30f, 0.32f, 0.36f}, Rgb{0.62f, 0.58f, 0.50f}, Rgb{0.52f, 0.60f, 0.66f}};
  // Multiplying the block index by 3 leaves room for cx and cy of 0 or 1, so no two buildings
  // share hash coordinates.
  const float hr = Hash(bx * 3 + cx, by * 3 + cy, 78);
  Rgb roof = kRoofs[static_cast<size_t>(hr * 6) % kRoofs.size()];
  // Light from the top left: a shadow band on the lower right, a lit rim on the upper left.
  const float shade = 4 + 4 * hr;
  // With hr = 0.5 the shade is 6: a dark band 6 wide on the right and 4.2 high at the bottom.
  // Small oy means low on the map, because y points up.
  if (ox > cell - gap - shade || oy < gap + shade * 0.7f) roof *= 0.72f;
  else if (ox < gap + 2 || oy > cell - gap - 2) roof = Mix(roof, Rgb{1, 1, 1}, 0.18f);
  // Roof fittings.
  if (hr > 0.6f && std::fabs(ox - cell * 0.45f) < 3 && std::fabs(oy - cell * 0.55f) < 3) roof *= 0.8f;
  return roof;
}

// Snow with soft drifts and frozen ponds.
Rgb WinterGround(glm::vec2 p) {
  const float n = Fbm(p.x / 120, p.y / 120, 11);
  Rgb col = Mix(Rgb{0.80f, 0.86f, 0.93f}, Rgb{0.96f, 0.97f, 1.0f}, n * 1.3f - 0.1f);
  col *= 0.96f + 0.05f * Fbm(p.x / 10, p.y / 10, 12);
  const float pond = Fbm(p.x / 160 + 17, p.y / 160 - 9, 13);
  if (pond > 0.66f) {
    Rgb ice = Mix(Rgb{0.58f, 0.76f, 0.88f}, Rgb{0.72f, 0.86f, 0.94f}, Fbm(p.x / 30, p.y / 30, 14));
    if (std::fabs(std::sin(p.x * 0.08f + p.y * 0.05f + n * 14)) < 0.04f) ice = Rgb{0.9f, 0.95f, 1};
    // The ice sets in at 0.66 and is complete at 0.675, which gives ponds a narrow soft shore.
    col = Mix(col, ice, (pond - 0.66f) / 0.015f);
  }
  return col;
}

Rgb Ground(Location country, glm::vec2 p) {
  switch (country) {
    case Location::Highway: return FieldsGround(p);
    case Location::Desert: return DesertGround(p);
    case Location::City: return CityGround(p);
    case Location::Winter: return WinterGround(p);
  }
  return FieldsGround(p);
}

// Per coarse cell: the nearest road point's country and how far the road is.
struct CountryGrid {
  // The values belong to grid points 16 apart, starting in the map's lower left corner, and not to
  // areas. That is why BuildGrid adds one more column and row to cover the far edges.
  static constexpr float kCell = 16;
  int cols = 0, rows = 0;
  std::vector<Location> country;
  std::vector<float> roadDistance;
  std::vector<int32_t> nearest;  // road sample index
  Location At(int c, int r) const {
    // Clamping lets the ground painter ask beyond the map, which it does near the edges after
    // bending the borders.
    c = std::clamp(c, 0, cols - 1);
    r = std::clamp(r, 0, rows - 1);
    return country[static_cast<size_t>(r * cols + c)];
  }
};

CountryGrid BuildGrid(const CareerMapPlan& plan) {
  CountryGrid g;
  g.cols = static_cast<int>(std::ceil(plan.size.x / CountryGrid::kCell)) + 1;
  g.rows = static_cast<int>(std::ceil(plan.size.y / CountryGrid::kCell)) + 1;
  const size_t cells = static_cast<size_t>(g.cols * g.rows);
  g.country.resize(cells);
  g.roadDistance.resize(cells);
  g.nearest.resize(cells);
  const glm::vec2 half = plan.size * 0.5f;
  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.cols; ++c) {
      const glm::vec2 p{static_cast<float>(c) * CountryGrid::kCell - half.x, static_cast<float>(r) * CountryGrid::kCell - half.y};
      float best = 1e30f;
      size_t bi = 0;
      // Looks at every third road sample to save time. The stored index can therefore miss the
      // true nearest one slightly, and the road painter searches around it again. The road must
      // have at least one sample.
      for (size_t i = 0; i < plan.road.size(); i += 3) {
        const glm::vec2 d = plan.road[i] - p;
        if (const float dd = d.x * d.x + d.y * d.y; dd < best) best = dd, bi = i;
      }
      const size_t at = static_cast<size_t>(r * g.cols + c);
      g.country[at] = plan.roadCountry[bi];
      g.roadDistance[at] = std::sqrt(best);
      g.nearest[at] = static_cast<int32_t>(bi);
    }
  return g;
}

}  // namespace

engine::Image PaintCareerMap(const CareerMapPlan& plan) {
  const int w = static_cast<int>(plan.size.x), h = static_cast<int>(plan.size.y);
  // The layers below go on in a fixed order. Scenery keeps some distance from the road, but the
  // road is painted after it and covers what still reaches over.
  Canvas cv{w, h, std::vector<Rgb>(static_cast<size_t>(w) * static_cast<size_t>(h))};
  const CountryGrid grid = BuildGrid(plan);
  const glm::vec2 half = plan.size * 0.5f;
  auto toLocal = [&](float x, float y) { return glm::vec2{x - half.x, y - half.y}; };
  auto cellOf = [&](glm::vec2 local) { return (local + half) / CountryGrid::kCell; };
  auto roadDistanceAt = [&](glm::vec2 local) {
    const glm::vec2 c = cellOf(local);
    // Takes the closest grid point without interpolating. That point can be up to 11 units away
    // (half of a 16 by 16 cell's diagonal), so this distance is good for rough limits only.
    const int cx = std::clamp(static_cast<int>(std::lround(c.x)), 0, grid.cols - 1);
    const int cy = std::clamp(static_cast<int>(std::lround(c.y)), 0, grid.rows - 1);
    return grid.roadDistance[static_cast<size_t>(cy * grid.cols + cx)];
  };
  auto countryAt = [&](glm::vec2 local) {
    const glm::vec2 c = cellOf(local);
    return grid.At(static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y)));
  };

  // Ground: each country's look, blended across the borders; the borders wander a little.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const glm::vec2 p = toLocal(x + 0.5f, y + 0.5f);
      // Shifts the country lookup by up to 30 units in either direction. Only the lookup uses it;
      // the ground itself is drawn at the true point, so streets and fields stay straight.
      const glm::vec2 warp{Noise(p.x / 70, p.y / 70, 21) - 0.5f, Noise(p.x / 70 + 9, p.y / 70 - 4, 22) - 0.5f};
      const glm::vec2 c = cellOf(p + warp * 60.f);
      const int c0 = static_cast<int>(std::floor(c.x)), r0 = static_cast<int>(std::floor(c.y));
      const float tx = c.x - static_cast<float>(c0), ty = c.y - static_cast<float>(r0);
      // The four grid points round the pixel and their bilinear weights, which add up to 1. Where
      // the countries differ, their grounds fade into each other over one cell.
      const Location k[4] = {grid.At(c0, r0), grid.At(c0 + 1, r0), grid.At(c0, r0 + 1), grid.At(c0 + 1, r0 + 1)};
      const float wgt[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
      Rgb col{0};
      // Inside a country one ground colour is enough, which saves three costly evaluations for the
      // larger part of the picture.
      if (k[0] == k[1] && k[0] == k[2] && k[0] == k[3]) {
        col = Ground(k[0], p);
      } else {
        for (int i = 0; i < 4; ++i) col += Ground(k[i], p) * wgt[i];
      }
      cv.at(x, y) = col;
    }

  // Trees in the fields and the snow, mesas and cacti in the desert, on a jittered grid.
  auto scatter = [&](float step, int32_t seed, auto&& draw) {
    for (float gy = -half.y; gy < half.y; gy += step)
      for (float gx = -half.x; gx < half.x; gx += step) {
        const int32_t ix = static_cast<int32_t>(std::lround(gx / step)), iy = static_cast<int32_t>(std::lround(gy / step));
        // One place per grid square, moved by up to a full step. Separate seeds for x, y and the
        // third value keep the chance of drawing something independent of where it would stand.
        const glm::vec2 p{gx + Hash(ix, iy, seed) * step, gy + Hash(ix, iy, seed + 1) * step};
        draw(p, Hash(ix, iy, seed + 2), glm::vec2{p.x + half.x, p.y + half.y});
      }
  };
  scatter(150, 300, [&](glm::vec2 p, float r, glm::vec2 px) {
    // The widest mesa reaches about 56 * 1.15 * 1.3 + 9 = 93 from its centre, so the limit of 95
    // keeps it from crossing the road's middle.
    if (countryAt(p) != Location::Desert || r > 0.55f || roadDistanceAt(p) < 95) return;
    std::vector<glm::vec2> top, side;
    const float size = 26 + 30 * Hash(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y), 301);
    for (int i = 0; i < 9; ++i) {
      const float a = static_cast<float>(i) / 9 * 2 * kPi;
      const float rr = size * (0.7f + 0.45f * Hash(static_cast<int32_t>(p.x) + i, static_cast<int32_t>(p.y), 302));
      top.push_back(px + glm::vec2{std::cos(a) * rr * 1.3f, std::sin(a) * rr});
      // The same outline moved right and down, away from the light. The shadow uses it as it is,
      // the cliff a little closer to the top.
      side.push_back(px + glm::vec2{std::cos(a) * rr * 1.3f + 9, std::sin(a) * rr - 12});
    }
    cv.Polygon(side, Rgb{0.20f, 0.12f, 0.08f}, 0.25f);  // ground shadow
    std::vector<glm::vec2> cliff = side;
    // Leaves the cliff 6 right and 8 below the top face. Shadow, cliff, top and cap are then
    // painted from back to front, so each covers part of the one before.
    for (glm::vec2& q : cliff) q -= glm::vec2{3, -4};
    cv.Polygon(cliff, Rgb{0.52f, 0.27f, 0.17f});
    cv.Polygon(top, Rgb{0.76f, 0.43f, 0.27f});
    std::vector<glm::vec2> cap;
    for (glm::vec2 q : top) cap.push_back(px + (q - px) * 0.62f + glm::vec2{-3, 3});
    cv.Polygon(cap, Rgb{0.84f, 0.53f, 0.33f}, 0.8f);
  });
  scatter(34, 400, [&](glm::vec2 p, float r, glm::vec2 px) {
    const Location here = countryAt(p);
    const float road = roadDistanceAt(p);
    if (here == Location::Highway && r < 0.32f && road > 30) {
      // The value r decides both whether a tree stands here and how large it is: below 0.32 it
      // gives sizes from 6 to about 10.8.
      const float size = 6 + 5 * r * 3;
      cv.Disc(px + glm::vec2{3, -3}, size, Rgb{0.1f, 0.16f, 0.06f}, 0.35f, 2);
      cv.Disc(px, size, Rgb{0.17f, 0.36f, 0.14f});
      cv.Disc(px + glm::vec2{-size * 0.3f, size * 0.3f}, size * 0.55f, Rgb{0.28f, 0.50f, 0.22f}, 0.8f);
    } else if (here == Location::Winter && r < 0.42f && road > 28) {
      const float size = 6 + 4 * r * 2.5f;
      cv.Disc(px + glm::vec2{4, -4}, size, Rgb{0.45f, 0.52f, 0.62f}, 0.35f, 2);
      cv.Disc(px, size, Rgb{0.12f, 0.30f, 0.22f});
      cv.Disc(px, size * 0.6f, Rgb{0.18f, 0.40f, 0.30f});
      cv.Disc(px + glm::vec2{-size * 0.25f, size * 0.25f}, size * 0.35f, Rgb{0.92f, 0.95f, 1}, 0.85f);
    } else if (here == Location::Desert && r < 0.12f && road > 26) {
      cv.Disc(px + glm::vec2{2, -2}, 3.5f, Rgb{0.3f, 0.2f, 0.1f}, 0.3f, 1.5f);
      cv.Disc(px, 3.2f, Rgb{0.30f, 0.50f, 0.24f});
    }
  });

  // The road: shoulder, asphalt, edge lines, centre dashes, the finish line.
  const float hw = CareerMapPlan::kRoadHalfWidth;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const glm::vec2 p = toLocal(x + 0.5f, y + 0.5f);
      // A cheap test that skips pixels far from the road. The extra 28 makes up for the coarse
      // grid; a smaller margin could cut holes into the road.
      if (roadDistanceAt(p) > hw + 28) continue;
      const glm::vec2 c = cellOf(p);
      const int cx = std::clamp(static_cast<int>(std::lround(c.x)), 0, grid.cols - 1);
      const int cy = std::clamp(static_cast<int>(std::lround(c.y)), 0, grid.rows - 1);
      const int32_t near = grid.nearest[static_cast<size_t>(cy * grid.cols + cx)];
      // Searches only ten samples to either side of the stored one. The loop stops before hi, so i
      // + 1 is still a valid road point.
      const int32_t lo = std::max(0, near - 10), hi = std::min(static_cast<int32_t>(plan.road.size()) - 1, near + 10);
      float d = 1e9f, along = 0;
      int32_t seg = lo;
      for (int32_t i = lo; i < hi; ++i) {
        float t;
        const float di = SegmentDistance(p, plan.road[static_cast<size_t>(i)], plan.road[static_cast<size_t>(i + 1)], t);
        if (di < d) d = di, along = t, seg = i;
      }
      if (d > hw + 5) continue;
      // Distance along the road at this pixel, continuous across the samples. Dashes and the
      // finish line follow it, and so they bend with the road.
      const float dist = plan.roadDistance[static_cast<size_t>(seg)] + along * CareerMapPlan::kRoadStep;
      const Location country = plan.roadCountry[static_cast<size_t>(seg)];
      Rgb shoulder{0.44f, 0.40f, 0.32f}, asphalt{0.23f, 0.24f, 0.26f}, dash{0.98f, 0.80f, 0.22f};
      if (country == Location::Desert) shoulder = Rgb{0.64f, 0.50f, 0.34f}, asphalt = Rgb{0.30f, 0.28f, 0.27f};
      if (country == Location::City) shoulder = Rgb{0.74f, 0.74f, 0.72f}, dash = Rgb{0.95f, 0.95f, 0.95f};
      if (country == Location::Winter) shoulder = Rgb{0.70f, 0.76f, 0.84f}, asphalt = Rgb{0.32f, 0.35f, 0.40f};
      Rgb& px = cv.at(x, y);
      // The shoulder is solid up to hw + 3.5 and gone at hw + 4.5, which is why the test above may
      // drop pixels beyond hw + 5. The asphalt fades out the same way round hw.
      px = Mix(px, shoulder, std::clamp(hw + 4.5f - d, 0.f, 1.f));
      Rgb road = asphalt * (0.94f + 0.1f * Noise(p.x / 3, p.y / 3, 31));
      if (d > hw - 3.6f && d < hw - 1.6f) road = Mix(road, Rgb{0.92f, 0.92f, 0.90f}, 0.85f);
      // Dashes 13 long with gaps of 13, and 2.6 wide because d counts to both sides of the middle.
      if (d < 1.3f && std::fmod(dist, 26.f) < 13) road = dash;
      const float fromFinish = std::fabs(dist - plan.finishDistance);
      if (fromFinish < 6 && d < hw - 1) {
        // The band is 12 long, in three rows of 4; adding 6 keeps the row number from going
        // negative. At 5 past the line and 5 off the middle the sum is 2 + 1 = 3, an odd number,
        // so the square is light.
        const bool dark = (static_cast<int>(std::floor((dist - plan.finishDistance + 6) / 4)) +
                           static_cast<int>(std::floor(d / 4.4f))) % 2 == 0;
        road = dark ? Rgb{0.08f, 0.08f, 0.09f} : Rgb{0.97f, 0.97f, 0.97f};
      }
      px = Mix(px, road, std::clamp(hw + 0.5f - d, 0.f, 1.f));
    }

  // A soft darkening at the edges keeps the eye on the road.
  engine::Image image;
  image.name = "CareerMap" + std::to_string(plan.world);
  image.width = w;
  image.height = h;
  image.mipmaps = false;
  image.wrap = engine::TextureWrap::Clamp;
  image.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Distance to the nearest edge as a share of 70 pixels. Brightness rises from 0.78 at the
      // edge to full at 70 pixels in.
      const float ex = std::min(x, w - 1 - x) / 70.f, ey = std::min(y, h - 1 - y) / 70.f;
      const float edge = std::clamp(std::min(ex, ey), 0.f, 1.f);
      // Limits the colour before the conversion to bytes, since the ground's noise can lift a
      // channel a little over 1.
      const Rgb c = glm::clamp(cv.at(x, y) * (0.78f + 0.22f * edge), Rgb{0}, Rgb{1});
      uint8_t* o = &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
      o[0] = static_cast<uint8_t>(c.x * 255 + 0.5f);
      o[1] = static_cast<uint8_t>(c.y * 255 + 0.5f);
      o[2] = static_cast<uint8_t>(c.z * 255 + 0.5f);
      o[3] = 255;
    }
  return image;
}

// ---------------------------------------------------------------------------------------
// sprites: pins by mission state, the selection ring

namespace {

struct PinLook {
  const char* name;
  Rgb head;
  Rgb rim;
  bool locked;
};

void PaintPin(engine::Image& im, int x, int y, int w, int h, const PinLook& look) {
  // A round head over a point: the tip at the bottom centre, the head's centre 2/3 up.
  const float cx = x + w * 0.5f, cy = y + h - w * 0.5f, r = w * 0.5f - 2;
  // For a 48 by 64 cell the head has radius 22 and its centre at (24, 40), with the tip one pixel
  // above the lower border.
  const glm::vec2 tip{cx, static_cast<float>(y) + 1};
  // Expects channels between 0 and 1, as they are cast straight to bytes; the lit face is clamped
  // before it comes here.
  auto put = [&](int px, int py, Rgb c, float a) {
    if (a <= 0) return;
    ui::paint::Blend(im, px, py, a, static_cast<uint8_t>(c.x * 255), static_cast<uint8_t>(c.y * 255),
                     static_cast<uint8_t>(c.z * 255));
  };
  for (int py = y; py < y + h; ++py)
    for (int px = x; px < x + w; ++px) {
      const glm::vec2 p{px + 0.5f, py + 0.5f};
      const float dHead = std::hypot(p.x - cx, p.y - cy) - r;
      // The point: a triangle from the head's sides down to the tip.
      const float k = (cy - p.y) / std::max(1.f, cy - tip.y);
      // k runs from 0 at the head's centre to 1 at the tip, so the half width shrinks from 78
      // percent of the radius to nothing. The smaller of the two distances then joins head and
      // point into one shape.
      const float halfW = r * 0.78f * (1 - k);
      const float dPoint = (p.y < cy && p.y > tip.y) ? std::fabs(p.x - cx) - halfW : 1e9f;
      const float d = std::min(dHead, dPoint);
      const float cover = std::clamp(0.5f - d, 0.f, 1.f);
      if (cover <= 0) continue;
      // Rim, then the head's face with light from the top left.
      const float inner = std::clamp(0.5f - (d + 3.2f), 0.f, 1.f);
      const float light = std::clamp(0.5f + ((cx - p.x) + (p.y - cy)) / (4 * r), 0.f, 1.f);
      Rgb face = look.head * (0.82f + 0.3f * light);
      // The rim colour fills the whole shape and the face goes over it, set in by 3.2, so the rim
      // remains as an outline.
      put(px, py, look.rim, cover);
      put(px, py, glm::clamp(face, Rgb{0}, Rgb{1}), inner);
    }
  if (look.locked) {
    // A little padlock at the head's lower right.
    const float lx = cx + r * 0.58f, ly = cy - r * 0.55f;
    // Dark disc, pale body, then the shackle: a ring of radius 3.4 of which only the part above
    // the body is drawn.
    ui::paint::FillCircle(im, lx, ly + 1, 8.5f, 30, 32, 38);
    ui::paint::FillRoundedRect(im, static_cast<int>(lx - 5), static_cast<int>(ly - 4), 10, 8, 1.5f, 235, 235, 235);
    for (int py = static_cast<int>(ly + 3); py < static_cast<int>(ly + 9); ++py)
      for (int px = static_cast<int>(lx - 5); px <= static_cast<int>(lx + 5); ++px) {
        const float d = std::fabs(std::hypot(px + 0.5f - lx, py + 0.5f - (ly + 4)) - 3.4f);
        if (py + 0.5f > ly + 3.5f) ui::paint::Blend(im, px, py, std::clamp(1.2f - d, 0.f, 1.f), 235, 235, 235);
      }
  }
}

}  // namespace

void AddCareerSprites(engine::Engine& e) {
  ui::SpriteAtlas& atlas = ui::SpriteAtlas::For(e);
  // PinRing is added last, so finding it means the whole set is registered and nothing is added
  // twice.
  if (atlas.Find("PinRing")) return;
  const Rgb green{0.24f, 0.72f, 0.30f}, orange{1.f, 0.55f, 0.10f}, red{0.88f, 0.18f, 0.14f};
  const Rgb slate{0.36f, 0.39f, 0.45f}, dark{0.08f, 0.09f, 0.11f};
  // Static, so the reference to a look captured by the paint function below stays valid after this
  // function returns. Locked pins share a grey head and show their difficulty by the rim.
  static const PinLook kLooks[] = {
      {"LockedEasy", slate, green * 0.9f, true},      {"LockedNormal", slate, orange * 0.9f, true},
      {"LockedHard", slate, red * 0.9f, true},        {"Completed", Rgb{0.20f, 0.46f, 0.86f}, dark, false},
      {"CompletedWithStar", Rgb{0.98f, 0.74f, 0.16f}, Rgb{0.45f, 0.28f, 0.04f}, false},
      {"ReadyEasy", green, dark, false},              {"ReadyNormal", orange, dark, false},
      {"ReadyHard", red, dark, false}};
  for (const PinLook& look : kLooks)
    atlas.Add(look.name, 48, 64, glm::vec4{0}, [&look](engine::Image& im, int x, int y, int w, int h) {
      PaintPin(im, x, y, w, h, look);
    });
  // The selection ring: a white ring of dashes that turns.
  atlas.Add("PinRing", 96, 96, glm::vec4{0}, [](engine::Image& im, int x, int y, int w, int) {
    const float c = w * 0.5f;
    for (int py = 0; py < w; ++py)
      for (int px = 0; px < w; ++px) {
        const float dx = px + 0.5f - c, dy = py + 0.5f - c;
        const float d = std::hypot(dx, dy);
        // Full strength within 4 pixels of radius 40 and nothing from 5 pixels on.
        const float ring = std::clamp(5.f - std::fabs(d - 40), 0.f, 1.f);
        const float a = std::atan2(dy, dx);
        // Six waves round the circle make six dashes. The added 1.5 makes the dashes longer than
        // the gaps, as the value reaches 0 only where the sine is below -0.375.
        const float dash = std::clamp(std::sin(a * 6) * 4 + 1.5f, 0.f, 1.f);
        // A fainter halo, at most 0.55, that fades over 10 pixels and also fills the gaps between
        // the dashes.
        const float glow = std::clamp(1 - std::fabs(d - 40) / 10, 0.f, 1.f) * 0.55f;
        ui::paint::Blend(im, x + px, y + py, std::max(ring * dash, glow));
      }
  });
}

// ---------------------------------------------------------------------------------------
// painter component

void CareerMapPainter::Update() {
  // Painting waits for the first Update because BuildCareerLayout sets the plan and the target
  // only after adding the component.
  if (done_ || !target) return;
  // Set before the renderer is looked up, so a run without one does not try again on later frames.
  done_ = true;
  engine::Renderer* renderer = engine().GetSystem<engine::Renderer>();
  // Nothing to show without pixels (tests and headless runs keep the plan only).
  if (!renderer || dynamic_cast<engine::NullRenderer*>(renderer)) return;
  // The handle is kept here as well as on the target, because OnDestroy has to release the
  // texture.
  texture_ = renderer->CreateTexture(PaintCareerMap(plan));
  target->texture = texture_;
}

void CareerMapPainter::OnDestroy() {
  // There is no texture if Update never got as far as painting.
  if (!texture_) return;
  // The renderer may already be gone at this point, in which case only the handle is cleared.
  if (engine::Renderer* renderer = engine().GetSystem<engine::Renderer>()) renderer->DestroyTexture(texture_);
  texture_ = {};
}

}  // namespace ls::content::menu
