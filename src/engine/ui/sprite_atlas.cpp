/*
 * Paints the toolkit's pictures in code into one square image, packs them in rows and hands the
 * image to the renderer as a texture. Add reserves a cell, Paint fills it from the painter or from
 * a copy of an earlier painting, and FindSolidAreas then reads the finished texels before the
 * entry is filed under its name. Adding just marks the image dirty; the texture follows at the
 * next Upload. Painted cells are shared between the atlases of a process under a mutex, while the
 * clip that holds a painter inside its cell is kept per thread.
 */
#include "engine/ui/sprite_atlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace ls::ui {

namespace {
constexpr int kAtlasSize = 1024;  // room for content's own pictures beside the built-ins
constexpr float kPi = 3.14159265f;

// The colour of every texel in [x0, x1] x [y0, y1], if they all have the same one.
std::optional<engine::Color> UniformColor(const engine::Image& image, int x0, int y0, int x1, int y1) {
  // Borders that meet leave no centre: the bar is 16 high with insets of 8, which gives rows 8 to
  // 7.
  if (x0 > x1 || y0 > y1) return std::nullopt;
  auto at = [&](int px, int py) { return &image.pixels[(static_cast<size_t>(py) * image.width + px) * 4]; };
  const uint8_t* first = at(x0, y0);
  for (int py = y0; py <= y1; ++py)
    for (int px = x0; px <= x1; ++px)
      if (!std::equal(first, first + 4, at(px, py))) return std::nullopt;
  return engine::Color(first[0] / 255.f, first[1] / 255.f, first[2] / 255.f, first[3] / 255.f);
}

// The texels a centre quad samples run from the left inset to the right one, taking in the
// neighbours that filtering reaches when an inset is fractional.
void FindSolidAreas(const engine::Image& image, int x, int y, int w, int h, SpriteInfo& info) {
  const glm::vec4 b = info.border;
  // For the 48-pixel panel with borders of 16 this takes columns 16 to 31. The max and min keep
  // odd borders from reaching outside the cell.
  const int x0 = std::max(x, x + static_cast<int>(std::floor(b.x)));
  const int x1 = std::min(x + w - 1, x + static_cast<int>(std::ceil(w - 1 - b.z)));
  const int y0 = std::max(y, y + static_cast<int>(std::floor(b.y)));
  const int y1 = std::min(y + h - 1, y + static_cast<int>(std::ceil(h - 1 - b.w)));
  const std::optional<engine::Color> centre = UniformColor(image, x0, y0, x1, y1);
  if (!centre) return;
  info.solidCentre = true;
  info.solidColor = *centre;
  // Tested after the centre has passed, so solidColor is right for both flags. A picture whose
  // borders leave no centre is not marked solid.
  info.solid = UniformColor(image, x, y, x + w - 1, y + h - 1).has_value();
}
// Pictures already painted in this process, by name and size. Every engine has an atlas of
// its own (the tests make hundreds), and painting the same pictures again was most of their
// start-up.
std::mutex gPaintedMutex;
// Guarded by gPaintedMutex. Entries are added but not replaced or removed.
std::map<std::string, std::vector<uint8_t>, std::less<>> gPainted;  // w x h RGBA rows, bottom first

// White under zero alpha, because filtering at a shape's edge mixes the colours of both texels and
// black would darken the rim.
constexpr uint8_t kClear[4] = {255, 255, 255, 0};  // the atlas before anything is painted

uint8_t* Texel(engine::Image& image, int x, int y) {
  return &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
}

bool CellIsClear(engine::Image& image, int x, int y, int w, int h) {
  for (int py = y; py < y + h; ++py) {
    const uint8_t* p = Texel(image, x, py);
    for (int px = 0; px < w; ++px, p += 4)
      if (!std::equal(kClear, kClear + 4, p)) return false;
  }
  return true;
}

// While a painter runs, blends into the atlas stay inside its cell: a crack's rays or a
// circle's rim would otherwise land on the neighbours' pictures.
struct PaintClip {
  const engine::Image* image = nullptr;
  // x1 and y1 lie just past the cell.
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
// Blend takes no cell argument, so the clip reaches it through this variable. Being per thread, it
// lets two engines paint at the same time without clipping each other.
thread_local PaintClip gClip;

}  // namespace

// Copies a remembered picture row by row if there is one; otherwise runs the painter under a clip
// and remembers the result. The painter runs without the lock held, so two threads may paint the
// same picture at once, and emplace then keeps whichever copy came first.
void SpriteAtlas::Paint(std::string_view name, int x, int y, int w, int h, const SpritePainter& painter) {
  // For example "panel/48x48". The size belongs in the key because the copy below reads h rows of
  // w pixels from the stored cell.
  const std::string key = std::string(name) + '/' + std::to_string(w) + 'x' + std::to_string(h);
  const size_t rowBytes = static_cast<size_t>(w) * 4;
  // Only a clear cell matches what the first painting started from.
  const bool clear = CellIsClear(image_, x, y, w, h);
  if (clear) {
    std::lock_guard<std::mutex> lock(gPaintedMutex);
    if (auto it = gPainted.find(key); it != gPainted.end()) {
      for (int py = 0; py < h; ++py) std::memcpy(Texel(image_, x, y + py), &it->second[static_cast<size_t>(py) * rowBytes], rowBytes);
      return;
    }
  }
  // Saved and put back, so a painter that leads to another Paint gets its own clip again
  // afterwards.
  const PaintClip outer = gClip;
  gClip = {&image_, x, y, x + w, y + h};
  painter(image_, x, y, w, h);
  gClip = outer;
  // Over texels already written the result is a mixture and not the picture alone, so it must not
  // be remembered.
  if (!clear) return;
  std::vector<uint8_t> cell(rowBytes * static_cast<size_t>(h));
  for (int py = 0; py < h; ++py) std::memcpy(&cell[static_cast<size_t>(py) * rowBytes], Texel(image_, x, y + py), rowBytes);
  std::lock_guard<std::mutex> lock(gPaintedMutex);
  gPainted.emplace(key, std::move(cell));
}

namespace paint {

// For a 48 x 48 box with radius 14, the middle has qx = qy = -10 and d = -24, so coverage 1. The
// corner pixel at (0.5, 0.5) has qx = qy = 13.5 and d of about 5.1, so coverage 0. A point exactly
// on the edge gets 0.5.
float RoundedRect(float px, float py, float w, float h, float r) {
  // Signed distance to a rounded box centred in the cell; one pixel of smoothing.
  const float qx = std::fabs(px - w * 0.5f) - (w * 0.5f - r);
  const float qy = std::fabs(py - h * 0.5f) - (h * 0.5f - r);
  const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
  const float d = outside + std::min(std::max(qx, qy), 0.f) - r;
  return std::clamp(0.5f - d, 0.f, 1.f);
}

void Blend(engine::Image& image, int x, int y, float coverage, uint8_t r, uint8_t g, uint8_t b) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height || coverage <= 0) return;
  // The clip concerns just the image being painted; blends into another image, or outside Paint,
  // are held by the image bounds alone.
  if (&image == gClip.image && (x < gClip.x0 || y < gClip.y0 || x >= gClip.x1 || y >= gClip.y1)) return;
  uint8_t* p = &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
  const float a = std::min(coverage, 1.f);
  const float dstA = p[3] / 255.f;
  const float outA = a + dstA * (1 - a);
  auto mix = [&](uint8_t src, uint8_t dst) {
    if (outA <= 0) return uint8_t{0};
    return static_cast<uint8_t>(std::lround((src * a + dst * dstA * (1 - a)) / outA));
  };
  p[0] = mix(r, p[0]);
  p[1] = mix(g, p[1]);
  p[2] = mix(b, p[2]);
  p[3] = static_cast<uint8_t>(std::lround(outA * 255));
}

void FillRoundedRect(engine::Image& image, int x, int y, int w, int h, float radius, uint8_t r, uint8_t g, uint8_t b) {
  // Coverage is taken at pixel centres, hence the 0.5, in coordinates that start at the shape's
  // own corner.
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      Blend(image, x + i, y + j, RoundedRect(i + 0.5f, j + 0.5f, static_cast<float>(w), static_cast<float>(h), radius),
            r, g, b);
}

void FillCircle(engine::Image& image, float cx, float cy, float radius, uint8_t r, uint8_t g, uint8_t b) {
  // The box reaches a pixel past the radius to take in the smoothed rim.
  const int x0 = static_cast<int>(std::floor(cx - radius - 1)), x1 = static_cast<int>(std::ceil(cx + radius + 1));
  const int y0 = static_cast<int>(std::floor(cy - radius - 1)), y1 = static_cast<int>(std::ceil(cy + radius + 1));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius;
      Blend(image, x, y, std::clamp(0.5f - d, 0.f, 1.f), r, g, b);
    }
}

void FillPolygon(engine::Image& image, const glm::vec2* pts, int count, uint8_t r, uint8_t g, uint8_t b) {
  // Reads the first point at once, so count must be at least 1.
  float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
  for (int i = 1; i < count; ++i) {
    minX = std::min(minX, pts[i].x);
    maxX = std::max(maxX, pts[i].x);
    minY = std::min(minY, pts[i].y);
    maxY = std::max(maxY, pts[i].y);
  }
  // 4x4 supersampled even-odd fill.
  for (int y = static_cast<int>(minY); y <= static_cast<int>(maxY); ++y)
    for (int x = static_cast<int>(minX); x <= static_cast<int>(maxX); ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          const float px = x + (sx + 0.5f) / 4, py = y + (sy + 0.5f) / 4;
          bool inside = false;
          // j trails i and starts at the last point, which closes the outline. An edge counts if
          // its ends lie on different sides of py, so a horizontal edge is skipped before the
          // division by its height, and a corner shared by two edges is not counted twice as a ray
          // passes it.
          for (int i = 0, j = count - 1; i < count; j = i++)
            if ((pts[i].y > py) != (pts[j].y > py) &&
                px < (pts[j].x - pts[i].x) * (py - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
              inside = !inside;
          hits += inside;
        }
      // Eight of the sixteen samples inside give a coverage of 0.5.
      Blend(image, x, y, hits / 16.f, r, g, b);
    }
}

}  // namespace paint

SpriteAtlas::SpriteAtlas() {
  image_ = engine::Image::Solid(kAtlasSize, kAtlasSize, kClear[0], kClear[1], kClear[2], kClear[3]);
  image_.name = "ui_sprites";
  image_.wrap = engine::TextureWrap::Clamp;
  // Smaller mip levels would average neighbouring sprites across the thin padding.
  image_.mipmaps = false;
  // Find returns pointers into this vector and Sprite keeps them; within the reserve, adding a
  // picture does not move the entries.
  sprites_.reserve(128);
  AddBuiltIns();
}

SpriteAtlas& SpriteAtlas::For(engine::Engine& engine) {
  if (auto* a = engine.GetSystem<SpriteAtlas>()) return *a;
  // Built on the first request and then owned by the engine.
  return engine.AddSystem(std::make_unique<SpriteAtlas>());
}

bool SpriteAtlas::Add(std::string_view name, int w, int h, glm::vec4 border, const SpritePainter& painter) {
  if (byName_.count(name) || w <= 0 || h <= 0) return false;
  // One pixel of padding all round; sample inside by half a pixel so neighbours never bleed.
  if (penX_ + w + 2 > kAtlasSize) {
    penX_ = 1;
    penY_ += rowHeight_ + 2;
    rowHeight_ = 0;
  }
  // Checked after the row change, since only then is the picture's row known. The width test
  // catches a picture wider than a whole row.
  if (penY_ + h + 2 > kAtlasSize || w + 2 > kAtlasSize) return false;
  const int x = penX_ + 1, y = penY_ + 1;
  Paint(name, x, y, w, h, painter);
  SpriteInfo info;
  info.name = std::string(name);
  const float inv = 1.f / kAtlasSize;
  // The first picture, 4 wide, sits at x = 2 and so samples from 2.5 / 1024 to 5.5 / 1024. The pen
  // then moves to 7 and the next picture starts at x = 8.
  info.uvMin = {(x + 0.5f) * inv, (y + 0.5f) * inv};
  info.uvMax = {(x + w - 0.5f) * inv, (y + h - 0.5f) * inv};
  info.pixelSize = {w, h};
  info.border = border;
  FindSolidAreas(image_, x, y, w, h, info);
  // The index is the size before the push, and the name must be read before info is moved from, so
  // this line comes first.
  byName_.emplace(info.name, sprites_.size());
  sprites_.push_back(std::move(info));
  penX_ += w + 2;
  rowHeight_ = std::max(rowHeight_, h);
  dirty_ = true;
  return true;
}

const SpriteInfo* SpriteAtlas::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &sprites_[it->second];
}

std::vector<std::string> SpriteAtlas::Names() const {
  std::vector<std::string> out;
  for (auto& s : sprites_) out.push_back(s.name);
  return out;
}

void SpriteAtlas::Upload(engine::Renderer& renderer) {
  // A texture id means something just to the renderer that made it, so a different renderer gets a
  // new texture with the full image.
  if (uploadedTo_ != &renderer) {
    uploadedTo_ = &renderer;
    texture_ = {};
    dirty_ = true;
  }
  if (!dirty_) return;
  if (!texture_) texture_ = renderer.CreateTexture(image_);
  else renderer.UpdateTexture(texture_, image_);
  dirty_ = false;
}

// Runs in the constructor, so these names are taken before content can add its own. Painters work
// in atlas coordinates with y upwards and must add x and y themselves. Shapes are white or grey so
// that the widget's colour can tint them.
void SpriteAtlas::AddBuiltIns() {
  using engine::Image;
  // Also the fallback for names that Sprite cannot find. It is one colour throughout, so it draws
  // untextured.
  Add("white", 4, 4, {1, 1, 1, 1}, [](Image& im, int x, int y, int w, int h) {
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) paint::Blend(im, x + i, y + j, 1);
  });
  // The radius of 14 stays inside the border of 16, so the stretched strips and the centre hold no
  // part of a curve.
  Add("panel", 48, 48, {16, 16, 16, 16},
      [](Image& im, int x, int y, int w, int h) { paint::FillRoundedRect(im, x, y, w, h, 14); });
  Add("button", 48, 48, {18, 18, 18, 18}, [](Image& im, int x, int y, int w, int h) {
    paint::FillRoundedRect(im, x, y, w, h, 16, 190, 190, 190);
    // With y upwards this leaves 4 pixels of lip below and 2 above. The face's lower curve ends 4
    // + 14 = 18 pixels up, exactly at the border.
    paint::FillRoundedRect(im, x + 2, y + 4, w - 4, h - 6, 14);  // lighter face over a darker lip
  });
  Add("bar", 32, 16, {8, 8, 8, 8}, [](Image& im, int x, int y, int w, int h) { paint::FillRoundedRect(im, x, y, w, h, 7.5f); });
  Add("badge", 32, 32, {15, 15, 15, 15}, [](Image& im, int x, int y, int w, int h) { paint::FillRoundedRect(im, x, y, w, h, 15.5f); });
  Add("circle", 64, 64, {0, 0, 0, 0}, [](Image& im, int x, int y, int, int) { paint::FillCircle(im, x + 32.f, y + 32.f, 31); });
  Add("ring", 64, 64, {0, 0, 0, 0}, [](Image& im, int x, int y, int w, int h) {
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        // Distance to a circle of radius 27, less a half thickness of 4: a band from 23 to 31.
        const float d = std::fabs(std::hypot(i + 0.5f - 32, j + 0.5f - 32) - 27.f) - 4.f;
        paint::Blend(im, x + i, y + j, std::clamp(0.5f - d, 0.f, 1.f));
      }
  });
  Add("check", 48, 48, {0, 0, 0, 0}, [](Image& im, int x, int y, int, int) {
    const glm::vec2 p[] = {{x + 6.f, y + 24.f}, {x + 12.f, y + 30.f}, {x + 19.f, y + 18.f}, {x + 38.f, y + 40.f},
                           {x + 43.f, y + 34.f}, {x + 19.f, y + 7.f}};
    paint::FillPolygon(im, p, 6);
  });
  Add("arrow", 48, 48, {0, 0, 0, 0}, [](Image& im, int x, int y, int, int) {
    const glm::vec2 p[] = {{x + 14.f, y + 6.f}, {x + 38.f, y + 24.f}, {x + 14.f, y + 42.f}};
    paint::FillPolygon(im, p, 3);
  });
  Add("star", 64, 64, {0, 0, 0, 0}, [](Image& im, int x, int y, int, int) {
    glm::vec2 p[10];
    for (int i = 0; i < 10; ++i) {
      // Starts straight up and steps by 36 degrees, with outer and inner corners in turn.
      const float a = kPi / 2 + i * kPi / 5;
      const float r = (i % 2 == 0) ? 30.f : 12.f;
      p[i] = {x + 32 + r * std::cos(a), y + 32 + r * std::sin(a)};
    }
    paint::FillPolygon(im, p, 10);
  });
  Add("coin", 64, 64, {0, 0, 0, 0}, [](Image& im, int x, int y, int, int) {
    paint::FillCircle(im, x + 32.f, y + 32.f, 30, 200, 200, 200);
    paint::FillCircle(im, x + 32.f, y + 32.f, 23);
  });
  // Cash is a banknote, gold a coin: the two currencies must tell apart at a glance, in any
  // tint. White face, grey engraving (the tint darkens it).
  Add("cash", 64, 64, {0, 0, 0, 0}, [](Image& im, int x, int y, int, int) {
    paint::FillRoundedRect(im, x + 1, y + 13, 62, 38, 5, 150, 150, 150);
    paint::FillRoundedRect(im, x + 3, y + 15, 58, 34, 4);
    paint::FillRoundedRect(im, x + 7, y + 19, 50, 26, 3, 175, 175, 175);
    paint::FillRoundedRect(im, x + 9, y + 21, 46, 22, 2);
    paint::FillCircle(im, x + 32.f, y + 32.f, 9, 160, 160, 160);
    paint::FillCircle(im, x + 32.f, y + 32.f, 6);
    paint::FillCircle(im, x + 32.f, y + 32.f, 2.5f, 160, 160, 160);
    for (float cx : {15.f, 49.f}) paint::FillCircle(im, x + cx, y + 32.f, 3, 175, 175, 175);
  });
  Add("gold", 64, 64, {0, 0, 0, 0}, [](Image& im, int x, int y, int, int) {
    paint::FillCircle(im, x + 32.f, y + 32.f, 30, 170, 170, 170);  // rim
    paint::FillCircle(im, x + 32.f, y + 32.f, 26);
    paint::FillCircle(im, x + 32.f, y + 32.f, 21, 215, 215, 215);  // sunken face
    glm::vec2 p[10];
    for (int i = 0; i < 10; ++i) {
      const float a = kPi / 2 + i * kPi / 5;
      const float r = (i % 2 == 0) ? 15.f : 6.5f;
      p[i] = {x + 32 + r * std::cos(a), y + 32 + r * std::sin(a)};
    }
    paint::FillPolygon(im, p, 10);  // a raised star
  });
  Add("key", 64, 64, {0, 0, 0, 0}, [](Image& im, int x, int y, int, int) {
    paint::FillCircle(im, x + 18.f, y + 40.f, 13);
    // Painted black, because blending cannot take away the alpha already there.
    paint::FillCircle(im, x + 18.f, y + 40.f, 5, 0, 0, 0);
    const glm::vec2 shaft[] = {{x + 26.f, y + 36.f}, {x + 58.f, y + 36.f}, {x + 58.f, y + 44.f}, {x + 26.f, y + 44.f}};
    paint::FillPolygon(im, shaft, 4);
    const glm::vec2 bit[] = {{x + 46.f, y + 24.f}, {x + 54.f, y + 24.f}, {x + 54.f, y + 36.f}, {x + 46.f, y + 36.f}};
    paint::FillPolygon(im, bit, 4);
  });
  Add("lock", 48, 64, {0, 0, 0, 0}, [](Image& im, int x, int y, int, int) {
    for (int j = 0; j < 64; ++j)
      for (int i = 0; i < 48; ++i) {
        // A band from radius 10 to 18 round (24, 38); keeping just the rows above 38 makes it an
        // arch.
        const float d = std::fabs(std::hypot(i + 0.5f - 24, j + 0.5f - 38) - 14.f) - 4.f;
        if (j > 38) paint::Blend(im, x + i, y + j, std::clamp(0.5f - d, 0.f, 1.f));
      }
    paint::FillRoundedRect(im, x + 4, y + 2, 40, 36, 6);
  });
  Add("gradient", 4, 64, {0, 0, 0, 0}, [](Image& im, int x, int y, int w, int h) {
    // Alpha rises from 0 in the bottom row to 1 in the top one.
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) paint::Blend(im, x + i, y + j, static_cast<float>(j) / (h - 1));
  });
  Add("shadow", 64, 64, {28, 28, 28, 28}, [](Image& im, int x, int y, int w, int h) {
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        // Distance from a core of 24 x 24 pixels. Alpha is 0.6 on the core and reaches zero 18
        // pixels out, 30 from the middle, so it has faded before the cell's edge at 32. The 8
        // pixels between the borders lie within the core and so have one colour.
        const float qx = std::fabs(i + 0.5f - w * 0.5f) - 12, qy = std::fabs(j + 0.5f - h * 0.5f) - 12;
        const float d = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
        paint::Blend(im, x + i, y + j, std::clamp(1.f - d / 18.f, 0.f, 1.f) * 0.6f, 0, 0, 0);
      }
  });
}

}  // namespace ls::ui
