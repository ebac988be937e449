/*
 * Draws pictures on the CPU, pixel by pixel, and serves them as images, renderer textures, glove
 * materials and atlas sprites. A decal is built from shapes, functions that tell whether a point
 * (u, v) lies inside, which DecalCanvas composites in call order; textures and sprites both read
 * the same cached result. The spectrum is the picture and also the lookup table between thumb
 * positions and colours. Glove textures and icons share one table of looks and one pattern test.
 * RegisterPaintArt must run before the textures and materials can be loaded by name.
 */
#include "content/paint_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "bike/motor_properties.h"
#include "engine/render/renderer.h"
#include "engine/ui/sprite_atlas.h"
#include "menus/garage/my_color_picker.h"

namespace ls::content {

namespace {
using engine::Color;
using engine::Image;

// ---------------------------------------------------------------------------------------
// Spectrum

constexpr int kSpectrumW = 192, kSpectrumH = 72;
// The right-hand strip of greys (silver, graphite) beside the hues.
constexpr float kGreyStrip = 0.1f;

// Hue runs 0..1 round the colour circle, and each channel reads the same wave at its own offset n.
// For h = 0, s = 1, l = 0.5, red has k = 0 and gives 0.5 + 0.5 = 1, while green (k = 8) and blue
// (k = 4) give 0.5 - 0.5 = 0. At l = 0 or 1 the amplitude is 0, so all hues meet in black or
// white.
Color Hsl(float h, float s, float l) {
  auto channel = [&](float n) {
    const float k = std::fmod(n + h * 12, 12.f);
    const float a = s * std::min(l, 1 - l);
    return l - a * std::max(-1.f, std::min({k - 3, 9 - k, 1.f}));
  };
  return {channel(0), channel(8), channel(4), 1};
}

Image MakeSpectrum() {
  Image im = Image::Solid(kSpectrumW, kSpectrumH, 0, 0, 0);
  im.name = "PaintSpectrum";
  im.wrap = engine::TextureWrap::Clamp;
  im.mipmaps = false;
  for (int y = 0; y < kSpectrumH; ++y)
    for (int x = 0; x < kSpectrumW; ++x) {
      // Dividing by size - 1 puts the first and last pixels exactly on 0 and 1, so pure black and
      // pure white are both present. ThumbPositionNearest inverts the same mapping and must change
      // with it.
      const float u = static_cast<float>(x) / (kSpectrumW - 1), v = static_cast<float>(y) / (kSpectrumH - 1);
      // Row 0 (bottom) is black, the top row white; full colour half way. Paints are a
      // little less than fully saturated, as lacquer is.
      const bool grey = u > 1 - kGreyStrip;
      // The hues are squeezed into the first 0.9 of the width and still make a full turn: of the
      // 192 columns, 0..171 carry hue and 172..191 are grey. Lightness is v itself.
      const Color c = grey ? Color::Grey(v) : Hsl(u / (1 - kGreyStrip), 0.88f, v);
      auto byte = [](float f) { return static_cast<uint8_t>(std::lround(std::clamp(f, 0.f, 1.f) * 255)); };
      im.SetPixel(x, y, byte(c.r), byte(c.g), byte(c.b));
    }
  return im;
}

// ---------------------------------------------------------------------------------------
// Decals: layers of shapes, 4 x 4 samples a pixel, composited over a clear picture.

constexpr int kDecalSize = 128;
using Shape = std::function<bool(float u, float v)>;

struct DecalCanvas {
  Image im = Image::Solid(kDecalSize, kDecalSize, 255, 255, 255, 0);
  // The share of a pixel's 16 sample points that fall inside becomes the layer's opacity there.
  // The paint function is called once for a covered pixel, at the mean of the covered samples, and
  // the alpha of its colour is ignored.
  void Layer(const Shape& inside, const std::function<Color(float, float)>& paint) {
    for (int y = 0; y < kDecalSize; ++y)
      for (int x = 0; x < kDecalSize; ++x) {
        int hits = 0;
        float su = 0, sv = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx) {
            const float u = (x + (sx + 0.5f) / 4) / kDecalSize, v = (y + (sy + 0.5f) / 4) / kDecalSize;
            if (inside(u, v)) {
              ++hits;
              su += u;
              sv += v;
            }
          }
        if (!hits) continue;
        const float a = hits / 16.f;
        const Color c = paint(su / hits, sv / hits);
        uint8_t* p = &im.pixels[(static_cast<size_t>(y) * kDecalSize + static_cast<size_t>(x)) * 4];
        // Source-over on straight, not premultiplied, colour, hence the division by oa in mix.
        // With 8 of 16 hits on an empty pixel, a = oa = 0.5 and the source colour is stored
        // unchanged, with none of the clear white mixed in; on an opaque pixel oa = 1 and the two
        // colours average.
        const float da = p[3] / 255.f, oa = a + da * (1 - a);
        auto mix = [&](float src, uint8_t dst) {
          return static_cast<uint8_t>(std::lround((src * a + dst / 255.f * da * (1 - a)) / std::max(oa, 1e-4f) * 255));
        };
        p[0] = mix(c.r, p[0]);
        p[1] = mix(c.g, p[1]);
        p[2] = mix(c.b, p[2]);
        p[3] = static_cast<uint8_t>(std::lround(oa * 255));
      }
  }
  void Fill(const Shape& inside, Color c) {
    Layer(inside, [c](float, float) { return c; });
  }
};

struct P {
  float u, v;
};
// Even-odd rule: flips once for each edge crossed on the way towards larger u, so the winding of
// the points doesn't matter. The first test passes only edges whose ends lie on different sides of
// v, which also keeps the divisor from being zero. With no points the answer is false.
bool InPolygon(const std::vector<P>& poly, float u, float v) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    if ((poly[i].v > v) != (poly[j].v > v) &&
        u < (poly[j].u - poly[i].u) * (v - poly[i].v) / (poly[j].v - poly[i].v) + poly[i].u)
      in = !in;
  return in;
}
float SegmentDistance(P a, P b, float u, float v) {
  const float du = b.u - a.u, dv = b.v - a.v;
  // t is the nearest point's place along the segment, held to 0..1 so that beyond an end the
  // distance is to that end. The floor on the divisor turns a segment of no length into a plain
  // point distance.
  const float t = std::clamp(((u - a.u) * du + (v - a.v) * dv) / std::max(du * du + dv * dv, 1e-9f), 0.f, 1.f);
  return std::hypot(u - (a.u + t * du), v - (a.v + t * dv));
}
// Inside the polygon or within `grow` of its edge (an outline under the fill).
Shape Poly(std::vector<P> poly, float grow = 0) {
  return [poly = std::move(poly), grow](float u, float v) {
    if (InPolygon(poly, u, v)) return true;
    if (grow <= 0) return false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
      if (SegmentDistance(poly[j], poly[i], u, v) < grow) return true;
    return false;
  };
}
Shape Circle(float cu, float cv, float r) {
  return [=](float u, float v) { return std::hypot(u - cu, v - cv) < r; };
}
Shape Box(float u0, float v0, float u1, float v1) {
  return [=](float u, float v) { return u >= u0 && u <= u1 && v >= v0 && v <= v1; };
}
// The union of the shapes, drawn as one layer: a sample inside several of them counts once, so
// overlaps blend no differently from the rest. An empty list covers nothing.
Shape Any(std::vector<Shape> shapes) {
  return [shapes = std::move(shapes)](float u, float v) {
    return std::any_of(shapes.begin(), shapes.end(), [&](const Shape& s) { return s(u, v); });
  };
}

constexpr Color kInk{0.07f, 0.07f, 0.08f, 1};
constexpr Color kCream{0.98f, 0.97f, 0.93f, 1};

// Seven-segment digits (a..g) inside the box [u0, u0 + w] x [v0, v0 + h].
Shape Digit(int d, float u0, float v0, float w, float h, float t) {
  static constexpr uint8_t kBits[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  const uint8_t bits = kBits[d % 10];
  std::vector<Shape> s;
  auto seg = [&](int bit, float a0, float b0, float a1, float b1) {
    if (bits & (1 << bit)) s.push_back(Box(a0, b0, a1, b1));
  };
  const float mid = v0 + h / 2;
  seg(0, u0, v0 + h - t, u0 + w, v0 + h);
  seg(1, u0 + w - t, mid, u0 + w, v0 + h);
  seg(2, u0 + w - t, v0, u0 + w, mid);
  seg(3, u0, v0, u0 + w, v0 + t);
  seg(4, u0, v0, u0 + t, mid);
  seg(5, u0, mid, u0 + t, v0 + h);
  seg(6, u0, mid - t / 2, u0 + w, mid + t / 2);
  return Any(std::move(s));
}

Image MakeDecal(int index) {
  DecalCanvas c;
  switch (index) {
    case 1: {  // twin racing stripes
      for (float u0 : {0.26f, 0.58f}) {
        c.Fill(Box(u0 - 0.02f, 0, u0 + 0.18f, 1), kInk);
        c.Fill(Box(u0, 0, u0 + 0.16f, 1), kCream);
      }
      break;
    }
    case 2: {  // race number on a roundel
      c.Fill(Circle(0.5f, 0.5f, 0.48f), kInk);
      c.Fill(Circle(0.5f, 0.5f, 0.44f), kCream);
      c.Fill(Digit(8, 0.22f, 0.27f, 0.23f, 0.46f, 0.075f), kInk);
      c.Fill(Digit(8, 0.55f, 0.27f, 0.23f, 0.46f, 0.075f), kInk);
      break;
    }
    case 3: {  // flames licking back from the front edge
      auto tongue = [](float vc, float length, float width, float grow) -> Shape {
        // The half-width shrinks to nothing at length, and the centre line sways by up to 0.06,
        // out of step with the other tongues through vc. Past length the max holds the base of pow
        // at 0, as a negative one would give NaN, and only grow remains, which outlines the tip.
        return [=](float u, float v) {
          if (u > length + grow) return false;
          const float taper = std::pow(std::max(0.f, 1 - u / length), 0.7f);
          return std::fabs(v - vc - 0.06f * std::sin(u * 9 + vc * 7)) < width * taper + grow;
        };
      };
      const float rows[5][3] = {{0.2f, 0.7f, 0.09f}, {0.36f, 0.95f, 0.1f}, {0.52f, 0.8f, 0.1f},
                                {0.68f, 0.98f, 0.09f}, {0.83f, 0.6f, 0.08f}};
      std::vector<Shape> outline, fill;
      for (auto& r : rows) {
        outline.push_back(tongue(r[0], r[1], r[2], 0.025f));
        fill.push_back(tongue(r[0], r[1], r[2], 0));
      }
      c.Fill(Any(outline), Color(0.45f, 0.04f, 0.02f, 1));
      c.Layer(Any(fill), [](float u, float) {
        const Color yellow{1, 0.93f, 0.3f, 1}, orange{1, 0.5f, 0.05f, 1}, red{0.86f, 0.1f, 0.04f, 1};
        return u < 0.45f ? Color::Lerp(yellow, orange, u / 0.45f) : Color::Lerp(orange, red, (u - 0.45f) / 0.55f);
      });
      break;
    }
    case 4: {  // a chequered band
      c.Fill(Box(0, 0.26f, 1, 0.74f), kInk);
      c.Fill(
          [](float u, float v) {
            if (v < 0.28f || v > 0.72f) return false;
            // Eight columns of 0.125 by four rows of 0.11 fill 0.28..0.72, with a 0.02 ink margin
            // above and below. Only squares with an even i + j are painted cream; the others show
            // the ink beneath.
            const int i = static_cast<int>(u * 8), j = static_cast<int>((v - 0.28f) / 0.11f);
            return (i + j) % 2 == 0;
          },
          kCream);
      break;
    }
    case 5: {  // lightning bolt
      const std::vector<P> bolt = {{0.58f, 0.97f}, {0.22f, 0.46f}, {0.46f, 0.46f}, {0.34f, 0.03f},
                                   {0.8f, 0.58f}, {0.55f, 0.58f}, {0.74f, 0.97f}};
      c.Fill(Poly(bolt, 0.035f), kInk);
      c.Fill(Poly(bolt), Color(1, 0.84f, 0.1f, 1));
      break;
    }
    case 6: {  // a star in a ring
      std::vector<P> star;
      for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart from straight up, alternating between radius 0.4 for the
        // tips and 0.17 for the notches; point 0 lands at (0.5, 0.89).
        const float a = 1.5707963f + static_cast<float>(i) * 0.6283185f, r = i % 2 ? 0.17f : 0.4f;
        star.push_back({0.5f + std::cos(a) * r, 0.49f + std::sin(a) * r});
      }
      // Drawn before the star, because the lower tips lie about 0.41 from the centre and their
      // 0.03 outline cuts into the ring, which starts at 0.42.
      c.Fill([](float u, float v) { const float d = std::hypot(u - 0.5f, v - 0.5f); return d < 0.49f && d > 0.42f; },
             kCream);
      c.Fill(Poly(star, 0.03f), kInk);
      c.Fill(Poly(star), kCream);
      break;
    }
    case 7: {  // three chevrons pointing forward
      for (int i = 0; i < 3; ++i) {
        const float u0 = 0.1f + 0.27f * static_cast<float>(i);
        // Pointing to u = 0, the front of the bike.
        std::vector<P> chevron = {{u0, 0.12f}, {u0 + 0.14f, 0.12f}, {u0 + 0.36f, 0.5f},
                                  {u0 + 0.14f, 0.88f}, {u0, 0.88f}, {u0 + 0.22f, 0.5f}};
        // The points are laid out with the tip at larger u and then mirrored: the tips at 0.46,
        // 0.73 and 1 move to 0.54, 0.27 and 0.
        for (P& p : chevron) p.u = 1 - p.u;
        c.Fill(Poly(chevron, 0.025f), kInk);
        c.Fill(Poly(chevron), i == 1 ? Color(1, 0.45f, 0.08f, 1) : kCream);
      }
      break;
    }
    case 8: {  // a swept wing of five feathers
      std::vector<Shape> outline, fill;
      for (int i = 0; i < 5; ++i) {
        const float v0 = 0.2f + 0.13f * static_cast<float>(i), length = 0.5f + 0.1f * static_cast<float>(i);
        const std::vector<P> feather = {{0.08f, v0}, {0.08f + length, v0 + 0.14f}, {0.08f + length - 0.06f, v0 + 0.2f},
                                        {0.08f, v0 + 0.1f}};
        // Feathers rise by 0.13 but are 0.1 high at the root, a gap of 0.03, and two outlines of
        // 0.022 overlap there. Gathering them into one layer underneath keeps each outline off the
        // neighbouring fills.
        outline.push_back(Poly(feather, 0.022f));
        fill.push_back(Poly(feather));
      }
      c.Fill(Any(outline), kInk);
      c.Fill(Any(fill), kCream);
      break;
    }
    default: break;  // 0: no decal, a clear picture
  }
  c.im.name = "Decal" + std::to_string(index);
  c.im.wrap = engine::TextureWrap::Clamp;
  return c.im;
}

// ---------------------------------------------------------------------------------------
// Gloves: a colour, an accent and a pattern each.

enum class GlovePattern { Plain, Stitched, Stripe, Band, Checks, Dots, Halves, Zigzag, Camo, Carbon };
struct GloveLook {
  Color base, accent;
  GlovePattern pattern;
};
// A look's place in this table is the index GloveMaterial takes; the names of textures, materials
// and sprites count from 1, so entry 0 is Glove1, GloveMat1 and GloveIcon1.
constexpr std::array<GloveLook, kGloveLookCount> kGloves = {{
    {{0.12f, 0.12f, 0.13f, 1}, {0.32f, 0.32f, 0.34f, 1}, GlovePattern::Stitched},  // black leather
    {{0.55f, 0.36f, 0.2f, 1}, {0.32f, 0.2f, 0.1f, 1}, GlovePattern::Stitched},     // tan
    {{0.75f, 0.1f, 0.1f, 1}, {0.95f, 0.95f, 0.95f, 1}, GlovePattern::Stripe},      // red racer
    {{0.1f, 0.3f, 0.75f, 1}, {0.95f, 0.95f, 0.95f, 1}, GlovePattern::Band},        // blue band
    {{0.9f, 0.9f, 0.9f, 1}, {0.1f, 0.1f, 0.12f, 1}, GlovePattern::Checks},         // white checks
    {{0.95f, 0.75f, 0.1f, 1}, {0.1f, 0.1f, 0.12f, 1}, GlovePattern::Zigzag},       // yellow zigzag
    {{0.2f, 0.42f, 0.2f, 1}, {0.42f, 0.36f, 0.2f, 1}, GlovePattern::Camo},         // green camo
    {{0.95f, 0.45f, 0.1f, 1}, {0.1f, 0.1f, 0.12f, 1}, GlovePattern::Halves},       // orange and black
    {{0.5f, 0.2f, 0.6f, 1}, {0.9f, 0.8f, 1, 1}, GlovePattern::Dots},               // purple dots
    {{0.1f, 0.12f, 0.14f, 1}, {0.1f, 0.7f, 0.75f, 1}, GlovePattern::Carbon},       // carbon with teal
}};

// Whether (u, v) in 0..1 takes the accent colour.
bool AccentAt(GlovePattern p, float u, float v) {
  switch (p) {
    case GlovePattern::Plain: return false;
    case GlovePattern::Stitched: return u < 0.08f || u > 0.92f || v < 0.08f || v > 0.92f;
    case GlovePattern::Stripe: return std::fabs(u - v) < 0.16f;
    case GlovePattern::Band: return v > 0.38f && v < 0.62f;
    case GlovePattern::Checks: return (static_cast<int>(u * 4) + static_cast<int>(v * 4)) % 2 == 0;
    case GlovePattern::Dots: return std::hypot(std::fmod(u * 3, 1.f) - 0.5f, std::fmod(v * 3, 1.f) - 0.5f) < 0.22f;
    case GlovePattern::Halves: return u > 0.5f;
    // The centre line is a triangle wave: v = 0.65 at u = 0, 0.5 at u = 0.25 and 0.65 again at u =
    // 0.5, with 0.1 of accent on either side.
    case GlovePattern::Zigzag: return std::fabs(v - 0.5f - 0.15f * std::fabs(std::fmod(u * 4, 2.f) - 1)) < 0.1f;
    case GlovePattern::Camo:
      return std::sin(u * 11 + std::sin(v * 7) * 2) * std::cos(v * 9 + std::sin(u * 5)) > 0.25f;
    case GlovePattern::Carbon: {
      const int i = static_cast<int>(u * 8), j = static_cast<int>(v * 8);
      return (i + j) % 4 == 0 || (u > 0.8f);  // weave with a coloured cuff edge
    }
  }
  return false;
}

Image MakeGloveTexture(int index) {
  const GloveLook& look = kGloves[static_cast<size_t>(index)];
  constexpr int kSize = 32;
  Image im = Image::Solid(kSize, kSize, 0, 0, 0);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const Color c = AccentAt(look.pattern, (x + 0.5f) / kSize, (y + 0.5f) / kSize) ? look.accent : look.base;
      im.SetPixel(x, y, static_cast<uint8_t>(c.r * 255), static_cast<uint8_t>(c.g * 255),
                  static_cast<uint8_t>(c.b * 255));
    }
  im.name = "Glove" + std::to_string(index + 1);
  return im;
}

struct GloveMaterials {
  std::array<engine::MaterialRef, kGloveLookCount> materials;
};

}  // namespace

// ---------------------------------------------------------------------------------------

const Image& PaintSpectrumImage() {
  static const Image image = MakeSpectrum();
  return image;
}

Color PaintColorAt(glm::vec3 thumbPosition) {
  return MyColorPicker::SampleAt(PaintSpectrumImage(), kPaintSpectrumSize, thumbPosition);
}

// Compares the colour with all 13824 pixels by squared RGB distance, ignoring alpha. The strict
// less-than keeps the first match in rows from the bottom, left to right: the whole bottom row is
// black, so black gives pixel 0 and the position (-150, -75).
glm::vec3 ThumbPositionNearest(Color color) {
  const Image& im = PaintSpectrumImage();
  int best = 0;
  float bestDistance = 1e9f;
  for (int i = 0; i < im.width * im.height; ++i) {
    const uint8_t* p = &im.pixels[static_cast<size_t>(i) * 4];
    const float dr = p[0] / 255.f - color.r, dg = p[1] / 255.f - color.g, db = p[2] / 255.f - color.b;
    const float d = dr * dr + dg * dg + db * db;
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  const float u = static_cast<float>(best % im.width) / static_cast<float>(im.width - 1);
  const float v = static_cast<float>(best / im.width) / static_cast<float>(im.height - 1);
  // Whole root units: kept positions stay exact through the profile and cloud round trips.
  return {std::round((u - 0.5f) * kPaintSpectrumSize.x), std::round((v - 0.5f) * kPaintSpectrumSize.y), 0};
}

// A bike keeps the thumb position and not the colour, so a change to the spectrum's layout or size
// repaints bikes already kept.
Color KeptPaint(const MotorProperties& bike) { return PaintColorAt(bike.selectedColorThumbPosition); }

const Image& DecalImage(int index) {
  static const std::array<Image, kDecalCount> images = [] {
    std::array<Image, kDecalCount> all;
    for (int i = 0; i < kDecalCount; ++i) all[static_cast<size_t>(i)] = MakeDecal(i);
    return all;
  }();
  // Out-of-range indices take the nearest end: -1 gives the empty decal and 12 gives decal 8.
  return images[static_cast<size_t>(std::clamp(index, 0, kDecalCount - 1))];
}

const PaintTextures& PaintTexturesOf(engine::Engine& engine) {
  // The fallback has a full-length list too, so callers may index decals by slot without checking
  // whether the load succeeded.
  static const PaintTextures none{{}, std::vector<engine::TextureId>(kDecalCount)};
  auto textures = engine.resources().Load<PaintTextures>("_Paint/Textures");
  // The result refers to the loaded resource itself, not a copy, so it is valid only while that
  // resource is kept.
  return textures ? *textures : none;
}

engine::MaterialRef GloveMaterial(engine::Engine& engine, int index) {
  if (index < 0 || index >= kGloveLookCount) return nullptr;
  auto gloves = engine.resources().Load<GloveMaterials>("_GloveMats/All");
  return gloves ? gloves->materials[static_cast<size_t>(index)] : nullptr;
}

void RegisterPaintArt(engine::Engine& engine) {
  engine.resources().Register<PaintTextures>("_Paint/Textures", [] {
    auto t = std::make_shared<PaintTextures>();
    engine::Renderer* r = engine::Renderer::Current();
    // Sized before the early return, so that the slots exist even without a renderer.
    t->decals.resize(kDecalCount);
    if (!r) return t;
    t->spectrum = r->CreateTexture(PaintSpectrumImage());
    for (int i = 1; i < kDecalCount; ++i) t->decals[static_cast<size_t>(i)] = r->CreateTexture(DecalImage(i));
    return t;
  });
  engine.resources().Register<GloveMaterials>("_GloveMats/All", [] {
    auto g = std::make_shared<GloveMaterials>();
    engine::Renderer* r = engine::Renderer::Current();
    for (int i = 0; i < kGloveLookCount; ++i) {
      char name[24];
      std::snprintf(name, sizeof name, "GloveMat%d", i + 1);
      auto m = engine::MakeMaterial(name, engine::ShaderKind::Lit, Color::White());
      if (r) m->SetMainTexture(r->CreateTexture(MakeGloveTexture(i)));
      g->materials[static_cast<size_t>(i)] = std::move(m);
    }
    return g;
  });
}

void AddPaintSprites(engine::Engine& engine) {
  ui::SpriteAtlas& atlas = ui::SpriteAtlas::For(engine);
  // All sprites are added in one go below, so finding the first stands for finding them all and a
  // second call does nothing.
  if (atlas.Find("dcl0")) return;
  auto put = [](Image& dst, int x, int y, int px, int py, Color c) {
    uint8_t* p = &dst.pixels[(static_cast<size_t>(y + py) * static_cast<size_t>(dst.width) + static_cast<size_t>(x + px)) * 4];
    p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.f, 1.f) * 255);
    p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.f, 1.f) * 255);
    p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.f, 1.f) * 255);
    p[3] = static_cast<uint8_t>(std::clamp(c.a, 0.f, 1.f) * 255);
  };
  constexpr int kIcon = 64;
  for (int i = 0; i < kDecalCount; ++i) {
    atlas.Add("dcl" + std::to_string(i), kIcon, kIcon, glm::vec4(0), [i, put](Image& im, int x, int y, int, int) {
      if (i == 0) {
        // No decal: a faint ring crossed out.
        for (int py = 0; py < kIcon; ++py)
          for (int px = 0; px < kIcon; ++px) {
            const float u = (px + 0.5f) / kIcon - 0.5f, v = (py + 0.5f) / kIcon - 0.5f;
            const float d = std::hypot(u, v);
            const bool ring = std::fabs(d - 0.36f) < 0.035f, slash = std::fabs(u + v) < 0.05f && d < 0.36f;
            put(im, x, y, px, py, ring || slash ? Color(0.75f, 0.78f, 0.85f, 0.8f) : Color::Clear());
          }
        return;
      }
      const Image& src = DecalImage(i);
      // 128 / 64 = 2, so each icon pixel averages a 2 x 2 block. The decal size must stay a whole
      // multiple of the icon size, or the remainder at the far edges is left out.
      const int k = src.width / kIcon;
      for (int py = 0; py < kIcon; ++py)
        for (int px = 0; px < kIcon; ++px) {
          float acc[4] = {0, 0, 0, 0};
          for (int sy = 0; sy < k; ++sy)
            for (int sx = 0; sx < k; ++sx) {
              const uint8_t* s = &src.pixels[(static_cast<size_t>(py * k + sy) * static_cast<size_t>(src.width) +
                                              static_cast<size_t>(px * k + sx)) * 4];
              const float a = s[3] / 255.f;
              // Colours are weighted by alpha so that clear pixels lend no colour to the edges.
              // One opaque ink pixel among four gives acc[3] = 1, so inv = 1 keeps the ink colour
              // and a = 0.25.
              for (int c = 0; c < 3; ++c) acc[c] += s[c] / 255.f * a;
              acc[3] += a;
            }
          const float a = acc[3] / static_cast<float>(k * k);
          const float inv = acc[3] > 0 ? 1 / acc[3] : 0;
          put(im, x, y, px, py, Color(acc[0] * inv, acc[1] * inv, acc[2] * inv, a));
        }
    });
  }
  // Glove icons: a glove's back with four fingers and a thumb, in its look, outlined.
  for (int g = 0; g < kGloveLookCount; ++g) {
    atlas.Add("GloveIcon" + std::to_string(g + 1), kIcon, kIcon, glm::vec4(0), [g, put](Image& im, int x, int y, int, int) {
      const GloveLook& look = kGloves[static_cast<size_t>(g)];
      // Clamps the point to the box shrunk by r and measures the distance left over, which rounds
      // the corners. Both sides must be at least 2r, since clamp needs its low bound not above its
      // high one; a finger, 0.105 wide with r = 0.05, only just fits.
      auto roundBox = [](float u, float v, float u0, float v0, float u1, float v1, float r) {
        const float cu = std::clamp(u, u0 + r, u1 - r), cv = std::clamp(v, v0 + r, v1 - r);
        return std::hypot(u - cu, v - cv) <= r;
      };
      auto glove = [&](float u, float v, float grow) {
        if (roundBox(u, v, 0.24f - grow, 0.06f - grow, 0.74f + grow, 0.56f + grow, 0.1f)) return true;  // palm and cuff
        for (int f = 0; f < 4; ++f) {
          const float u0 = 0.25f + 0.125f * static_cast<float>(f), top = f == 0 || f == 3 ? 0.8f : 0.9f;
          if (roundBox(u, v, u0 - grow, 0.4f, u0 + 0.105f + grow, top + grow, 0.05f)) return true;
        }
        // Thumb out to the side.
        const float tu = u - 0.2f, tv = v - 0.42f;
        // Rotates the point by about 45 degrees, 0.7 being close to one over root two, to test a
        // bar lying along u = v with half-length 0.22 and half-width 0.06.
        return std::fabs(tu * 0.7f + tv * 0.7f) < 0.22f + grow && std::fabs(-tu * 0.7f + tv * 0.7f) < 0.06f + grow;
      };
      for (int py = 0; py < kIcon; ++py)
        for (int px = 0; px < kIcon; ++px) {
          const float u = (px + 0.5f) / kIcon, v = (py + 0.5f) / kIcon;
          Color c = Color::Clear();
          // The glove itself is tested first, so the grown shape colours only the rim outside it,
          // including the narrow gaps between fingers.
          if (glove(u, v, 0)) {
            c = AccentAt(look.pattern, u, v) ? look.accent : look.base;
            if (v < 0.16f) c = c * 0.8f;  // the cuff
            c.a = 1;
          } else if (glove(u, v, 0.03f)) {
            c = Color(0.9f, 0.92f, 0.96f, 0.9f);
          }
          put(im, x, y, px, py, c);
        }
    });
  }
}

}  // namespace ls::content
