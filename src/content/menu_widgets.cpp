/*
 * Draws the menus' icons and logo into the shared sprite atlas and creates the scene objects that
 * menu screens are assembled from. AddMenuSprites paints each picture from a few filled shapes,
 * through small helpers that work on the atlas image. The WidgetBuilder methods create a child
 * object, add its component, fill in size, anchor and position, and return a reference the caller
 * can go on adjusting. Larger widgets are put together from smaller ones: Panel, Button and
 * IconButton build on Sprite, and captions go through Keyed, which itself uses Text. The menu
 * scene adds the sprites before it builds its widgets.
 */
#include "content/menu_widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas.h"

namespace ls::content::menu {

namespace {
using engine::Image;
namespace paint = ui::paint;

void Ring(Image& im, float cx, float cy, float r, float width) {
  const int x0 = static_cast<int>(cx - r - 2), x1 = static_cast<int>(cx + r + 2);
  const int y0 = static_cast<int>(cy - r - 2), y1 = static_cast<int>(cy + r + 2);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Distance from the pixel's centre (hence the 0.5) to the circle line of radius r, the same
      // inside and outside it.
      const float d = std::fabs(std::hypot(x + 0.5f - cx, y + 0.5f - cy) - r);
      // The coverage fades over one pixel to smooth the edge: with a width of 4 it is 1 up to d =
      // 1.5, 0.5 at d = 2 and 0 from d = 2.5.
      paint::Blend(im, x, y, std::clamp(width * 0.5f + 0.5f - d, 0.f, 1.f));
    }
}
// Positions and sizes are cut to whole pixels; only the corner radius stays fractional.
void Rect(Image& im, float x, float y, float w, float h, float radius = 2) {
  paint::FillRoundedRect(im, static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h),
                         radius);
}
// Fills a polygon whose points are relative to the sprite's own corner (ox, oy). It takes at most
// 12 points, the fixed size of p, and the count is not checked; the longest list here has 7.
void Poly(Image& im, int ox, int oy, std::initializer_list<glm::vec2> pts) {
  glm::vec2 p[12];
  int n = 0;
  for (glm::vec2 v : pts) p[n++] = v + glm::vec2(ox, oy);
  paint::FillPolygon(im, p, n);
}
}  // namespace

void AddMenuSprites(engine::Engine& engine) {
  ui::SpriteAtlas& atlas = ui::SpriteAtlas::For(engine);
  // One icon stands for the whole set, so a second call adds nothing. A new sprite belongs below
  // this line, with the others.
  if (atlas.Find("IconGear")) return;
  const glm::vec4 none{0};
  // The painter gets the corner of its cell as x and y, so each coordinate has to be offset by
  // them; painting from 0, 0 would land elsewhere in the atlas image.
  atlas.Add("IconGear", 64, 64, none, [](Image& im, int x, int y, int, int) {
    const float cx = x + 32.f, cy = y + 32.f;
    for (int i = 0; i < 8; ++i) {
      // 0.785398 is a quarter of pi, which spaces the eight teeth 45 degrees apart.
      const float a = i * 0.785398f;
      const float c = std::cos(a), s = std::sin(a);
      glm::vec2 q[4];
      // Unit vector across the tooth. With it the tooth is 12 wide at radius 18 and tapers to 9 at
      // radius 29.
      const glm::vec2 t{-s, c};
      const glm::vec2 o{cx + c * 18, cy + s * 18}, f{cx + c * 29, cy + s * 29};
      q[0] = o - t * 6.f;
      q[1] = o + t * 6.f;
      q[2] = f + t * 4.5f;
      q[3] = f - t * 4.5f;
      paint::FillPolygon(im, q, 4);
    }
    Ring(im, cx, cy, 15, 11);
  });
  atlas.Add("IconWrench", 64, 64, none, [](Image& im, int x, int y, int, int) {
    Poly(im, x, y, {{14, 8}, {22, 4}, {52, 42}, {44, 48}});
    Ring(im, x + 48.f, y + 48.f, 9, 7);
  });
  atlas.Add("IconTrophy", 64, 64, none, [](Image& im, int x, int y, int, int) {
    Poly(im, x, y, {{16, 56}, {48, 56}, {44, 34}, {32, 26}, {20, 34}});
    Rect(im, x + 29, y + 14, 6, 14, 1);
    Rect(im, x + 20, y + 6, 24, 8, 3);
    Ring(im, x + 14.f, y + 46.f, 7, 4);
    Ring(im, x + 50.f, y + 46.f, 7, 4);
  });
  atlas.Add("IconShield", 64, 64, none, [](Image& im, int x, int y, int, int) {
    Poly(im, x, y, {{32, 60}, {54, 52}, {52, 28}, {32, 4}, {12, 28}, {10, 52}});
  });
  atlas.Add("IconGrid", 64, 64, none, [](Image& im, int x, int y, int, int) {
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) Rect(im, x + 8 + i * 26.f, y + 8 + j * 26.f, 22, 22, 5);
  });
  // Coordinates grow upwards: the head is centred at 42, above shoulders that start at 4.
  atlas.Add("IconPerson", 64, 64, none, [](Image& im, int x, int y, int, int) {
    paint::FillCircle(im, x + 32.f, y + 42.f, 12);
    Rect(im, x + 12, y + 4, 40, 24, 11);
  });
  atlas.Add("IconShare", 64, 64, none, [](Image& im, int x, int y, int, int) {
    paint::FillCircle(im, x + 46.f, y + 50.f, 8);
    paint::FillCircle(im, x + 46.f, y + 14.f, 8);
    paint::FillCircle(im, x + 16.f, y + 32.f, 8);
    Poly(im, x, y, {{16, 35}, {45, 53}, {47, 48}, {18, 30}});
    Poly(im, x, y, {{18, 34}, {47, 16}, {45, 11}, {16, 29}});
  });
  atlas.Add("IconBack", 64, 64, none, [](Image& im, int x, int y, int, int) {
    Poly(im, x, y, {{8, 32}, {30, 54}, {30, 40}, {56, 40}, {56, 24}, {30, 24}, {30, 10}});
  });
  atlas.Add("IconPower", 64, 64, none, [](Image& im, int x, int y, int, int) {
    Poly(im, x, y, {{36, 60}, {14, 28}, {30, 28}, {26, 4}, {50, 38}, {34, 38}});
  });
  atlas.Add("IconExit", 64, 64, none, [](Image& im, int x, int y, int, int) {
    Ring(im, x + 32.f, y + 30.f, 20, 7);
    Rect(im, x + 28, y + 28, 8, 32, 3);
  });
  // The one sprite here with a border. WidgetBuilder::Sprite does not switch this name to Sliced,
  // so a caller who wants that sets the type itself.
  atlas.Add("RoadStripe", 64, 16, glm::vec4{8, 0, 8, 0}, [](Image& im, int x, int y, int w, int h) {
    Rect(im, x, y, w, h, 3);
  });
  atlas.Add("StudioLogo", 256, 256, none, [](Image& im, int x, int y, int, int) {
    const float cx = x + 128.f, cy = y + 128.f;
    // Later shapes cover earlier ones: the dark disc of radius 100 leaves a 20 pixel orange rim of
    // this one.
    paint::FillCircle(im, cx, cy, 120, 255, 108, 20);
    paint::FillCircle(im, cx, cy, 100, 22, 24, 30);
    // A road running into the distance, and a bike's lean mark across it.
    glm::vec2 road[4] = {{cx - 70, cy - 80}, {cx + 70, cy - 80}, {cx + 12, cy + 70}, {cx - 12, cy + 70}};
    paint::FillPolygon(im, road, 4, 70, 74, 84);
    for (int i = 0; i < 4; ++i) {
      // t runs from 0 at the road's near end to 1 at its far end, 150 pixels up. Dash i = 1 spans
      // t 0.25 to 0.38, so y goes from cy - 42.5 to cy - 23 while the half width shrinks from 6 to
      // about 5.2.
      const float t0 = i * 0.25f, t1 = t0 + 0.13f;
      const float y0 = cy - 80 + 150 * t0, y1 = cy - 80 + 150 * t1;
      const float w0 = 6 * (1 - t0) + 1.5f, w1 = 6 * (1 - t1) + 1.5f;
      glm::vec2 d[4] = {{cx - w0, y0}, {cx + w0, y0}, {cx + w1, y1}, {cx - w1, y1}};
      paint::FillPolygon(im, d, 4, 255, 255, 255);
    }
    // Speed streaks beside the road.
    for (int i = 0; i < 3; ++i) {
      // Each streak sits 26 higher, is 10 shorter and starts 6 closer to the centre than the last:
      // the first spans cx + 30 to cx + 76, the third cx + 18 to cx + 44. The mirror negates these
      // offsets.
      const float y0 = cy - 30 + 26 * i, len = 46 - 10 * i;
      glm::vec2 streak[4] = {{cx + 30 - 6 * i, y0}, {cx + 30 - 6 * i + len, y0}, {cx + 30 - 6 * i + len, y0 + 8},
                             {cx + 30 - 6 * i, y0 + 8}};
      paint::FillPolygon(im, streak, 4, 255, 108, 20);
      glm::vec2 mirror[4] = {{cx - 30 + 6 * i - len, y0}, {cx - 30 + 6 * i, y0}, {cx - 30 + 6 * i, y0 + 8},
                             {cx - 30 + 6 * i - len, y0 + 8}};
      paint::FillPolygon(im, mirror, 4, 255, 108, 20);
    }
  });
}

// A container without a picture or a size of its own: fillParent stands in for the size that Area
// sets.
engine::GameObject& WidgetBuilder::Group(const char* name, Transform& parent, glm::vec2 pos, glm::vec2 anchorAt) {
  engine::GameObject& o = e.CreateObject(name, &parent);
  auto& w = o.AddComponent<ui::Widget>();
  w.fillParent = true;
  w.anchor = anchorAt;
  o.transform().localPosition = {pos, 0};
  return o;
}

ui::Widget& WidgetBuilder::Area(const char* name, Transform& parent, glm::vec2 size, glm::vec2 pos,
                                glm::vec2 anchorAt) {
  engine::GameObject& o = e.CreateObject(name, &parent);
  auto& w = o.AddComponent<ui::Widget>();
  w.size = size;
  w.anchor = anchorAt;
  o.transform().localPosition = {pos, 0};
  return w;
}

ui::Sprite& WidgetBuilder::Sprite(const char* name, Transform& parent, std::string_view sprite, glm::vec2 size,
                                  glm::vec2 pos, Color color, glm::vec2 anchorAt) {
  engine::GameObject& o = e.CreateObject(name, &parent);
  auto& s = o.AddComponent<ui::Sprite>();
  s.size = size;
  s.anchor = anchorAt;
  s.color = color;
  s.SetSprite(sprite);
  // These backgrounds are sliced so their corners keep their shape at any size; other names, icons
  // included, keep the default type.
  if (sprite == "panel" || sprite == "button" || sprite == "bar" || sprite == "badge" || sprite == "shadow")
    s.type = ui::SpriteType::Sliced;
  o.transform().localPosition = {pos, 0};
  return s;
}

// Returns the shadow, which is the panel's root, not the coloured body. The size is the body's;
// the shadow reaches 18 further on each side, so 400 x 300 gets a 436 x 336 shadow. The colour
// goes to the child "Body", so tinting the returned sprite changes the shadow alone.
ui::Sprite& WidgetBuilder::Panel(const char* name, Transform& parent, glm::vec2 size, glm::vec2 pos, Color color,
                                 glm::vec2 anchorAt) {
  auto& shadow = Sprite(name, parent, "shadow", size + glm::vec2(36, 36), pos, Color(0, 0, 0, 0.55f), anchorAt);
  auto& body = Sprite("Body", shadow.transform(), "panel", size, {0, 0}, color);
  (void)body;
  return shadow;
}

ui::Label& WidgetBuilder::Text(const char* name, Transform& parent, std::string_view text, float fontSize,
                               glm::vec2 size, glm::vec2 pos, Color color) {
  engine::GameObject& o = e.CreateObject(name, &parent);
  auto& l = o.AddComponent<ui::Label>();
  l.size = size;
  l.color = color;
  l.SetFontSize(fontSize);
  l.SetText(text);
  o.transform().localPosition = {pos, 0};
  return l;
}

// The label starts blank, and its wording is left to the key.
ui::Label& WidgetBuilder::Keyed(const char* name, Transform& parent, std::string_view key, float fontSize,
                                glm::vec2 size, glm::vec2 pos, Color color) {
  auto& l = Text(name, parent, "", fontSize, size, pos, color);
  l.SetKey(key);
  return l;
}

ui::Button& WidgetBuilder::Button(const char* name, Transform& parent, glm::vec2 size, glm::vec2 pos, Color color,
                                  std::string_view key, float fontSize, glm::vec2 anchorAt) {
  auto& s = Sprite(name, parent, "button", size, pos, color, anchorAt);
  auto& b = s.gameObject().AddComponent<ui::Button>();
  // Repeats the sprite's own tint, so the button looks the same at rest as when it was built.
  // Pressed, it drops to 75% brightness with its alpha unchanged.
  b.normalColor = color;
  b.pressedColor = color * Color(0.75f, 0.75f, 0.75f, 1);
  auto& caption = Keyed("Caption", s.transform(), key, fontSize, size - glm::vec2(12, 4), {0, 1});
  caption.effect = ui::TextEffect::Shadow;
  caption.effectColor = Color(0, 0, 0, 0.5f);
  // The caption exists even without a key, so a caller can fill the "Caption" child with plain
  // text.
  if (key.empty()) caption.SetText("");
  return b;
}

// Unlike Button, an empty key creates no "Caption" child here, so code that looks one up must
// expect none.
ui::Button& WidgetBuilder::IconButton(const char* name, Transform& parent, std::string_view icon,
                                      std::string_view key, glm::vec2 size, glm::vec2 pos, Color color) {
  auto& s = Sprite(name, parent, "button", size, pos, color);
  auto& b = s.gameObject().AddComponent<ui::Button>();
  b.normalColor = color;
  b.pressedColor = color * Color(0.7f, 0.7f, 0.7f, 1);
  // Half the shorter side keeps the icon square. A 100 x 80 button gets a 40 pixel icon, raised by
  // 8 to make room for a caption 25.6 below the centre; without a key the icon stays centred.
  const float iconSize = std::min(size.x, size.y) * 0.5f;
  Sprite("Icon", s.transform(), icon, {iconSize, iconSize}, {0, key.empty() ? 0.f : size.y * 0.1f}, kText);
  if (!key.empty()) Keyed("Caption", s.transform(), key, 13, {size.x - 6, 18}, {0, -size.y * 0.32f}, kDim);
  return b;
}

}  // namespace ls::content::menu
