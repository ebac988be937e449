/*
 * Builds the widget tree of the riding screen in code and wires it to its managers. BuildHudLayout
 * adds the painted icons to the atlas, creates the root and passes one Builder through a run of
 * section functions. These create objects under the root and store plain pointers to them in the
 * fields of InGameHUDManager; pads and handlebar tracks also go into the lists of
 * ControllerGUIManager, which must therefore exist first. Depth numbers tie the sections together:
 * 30 to 40 for overlays and count-down, 50 and 70 for the two dimmers, 60 to 65 for panels between
 * them, 80 for panels above both.
 */
#include "content/hud_layout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "bike/controller_gui_manager.h"
#include "bike/ui_handlebar.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/label.h"
#include "engine/ui/popup_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/ui_root.h"
#include "hud/in_game_hud_manager.h"
#include "menus/menu_item_mover.h"
#include "menus/menu_item_scaler.h"
#include "menus/menu_item_shower.h"
#include "menus/menu_item_tweener.h"
#include "content/currency_icons.h"
#include "content/save_notice_layout.h"
#include "menus/menu_message_manager.h"
#include "menus/panel_shaker.h"

namespace ls::content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Transform;
namespace anchor = ui::anchor;

// Palette: dark glass panels, warm accent, readable white text with an outline.
const Color kGlass{0.04f, 0.06f, 0.1f, 0.62f};
const Color kCard{0.11f, 0.13f, 0.18f, 0.97f};
// Seen as a rim 3 units wide, because Card draws this colour in a panel 6 units larger than the
// face laid over it.
const Color kCardEdge{1, 0.62f, 0.1f, 1};
const Color kAccent{1, 0.702f, 0, 1};
const Color kText{0.95f, 0.96f, 1, 1};
const Color kDim{0.62f, 0.66f, 0.74f, 1};
const Color kGreen{0.22f, 0.68f, 0.26f, 1};
const Color kRed{0.82f, 0.22f, 0.2f, 1};
const Color kBlue{0.2f, 0.46f, 0.86f, 1};
const Color kGrey{0.32f, 0.35f, 0.42f, 1};
// White at 16% opacity, so the road stays visible through the touch areas and the handlebar tracks
// that use it.
const Color kPad{1, 1, 1, 0.16f};
constexpr float kPi = 3.14159265f;

// ---- pictures

void Line(Image& im, glm::vec2 a, glm::vec2 b, float width, uint8_t shade = 255) {
  // The stroke is a rectangle around a to b, widened by half the width along the normal. From
  // (0,0) to (10,0) with width 4, the normal is (0,2) and the corners are (0,2), (10,2), (10,-2)
  // and (0,-2). The floor on the length keeps the division finite when both ends coincide; the
  // rectangle then has no area. The one shade is used for red, green and blue, so strokes are grey
  // or white.
  const glm::vec2 d = b - a;
  const float len = std::max(0.001f, std::hypot(d.x, d.y));
  const glm::vec2 n = glm::vec2(-d.y, d.x) / len * (width * 0.5f);
  const glm::vec2 quad[] = {a + n, b + n, b - n, a - n};
  ui::paint::FillPolygon(im, quad, 4, shade, shade, shade);
}

void PaintCrack(Image& im, int x, int y, int w, int h) {
  // Radial cracks from an impact point right of centre, with two rings of cross cracks.
  const glm::vec2 c{x + w * 0.62f, y + h * 0.55f};
  // A fixed seed makes the cracks come out the same on each run. The generator wraps at 32 bits
  // and its top 24 bits are divided by 2^24, which gives values from 0 up to but not including 1;
  // the first draw from seed 7 is about 0.239. Adding or removing a draw changes the shape of what
  // follows it.
  uint32_t seed = 7;
  auto rnd = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.f;
  };
  glm::vec2 ends[14];
  for (int i = 0; i < 14; ++i) {
    // Rays stand about 0.449 radians apart and the jitter stays below 0.3, so the rays keep their
    // order around the centre. The ring drawn at the end depends on that, as it joins neighbours
    // by index.
    const float a = i * 2 * kPi / 14 + rnd() * 0.3f;
    const float r = (0.55f + rnd() * 0.5f) * static_cast<float>(w);
    glm::vec2 p = c;
    for (int k = 1; k <= 4; ++k) {
      const float t = static_cast<float>(k) / 4;
      // A ray is a chain of four segments whose joints bend by up to 0.125 radians either way.
      // Cosine and sine use separate draws, so a joint shifts a little in distance as well as in
      // direction.
      const glm::vec2 q = c + glm::vec2(std::cos(a + (rnd() - 0.5f) * 0.25f), std::sin(a + (rnd() - 0.5f) * 0.25f)) * (r * t);
      // Strokes thin out towards the tip: 1.4 wide on the first segment (t = 0.25) and 0.8 on the
      // last (t = 1).
      Line(im, p, q, 1.6f - t * 0.8f);
      p = q;
    }
    // Remembers a point on the ray's unbent direction at 12% of the cell width from the centre,
    // about 31 pixels in a cell of 256, as a corner of the ring.
    ends[i] = c + glm::vec2(std::cos(a), std::sin(a)) * (static_cast<float>(w) * 0.12f);
  }
  // The modulo joins the last corner back to the first, which closes the ring.
  for (int i = 0; i < 14; ++i) Line(im, ends[i], ends[(i + 1) % 14], 0.9f);
  ui::paint::FillCircle(im, c.x, c.y, 4);
}

// A large blot in the middle with 16 drops around it, repeatable thanks to the fixed seed. Drop
// distances are taken from the width in both directions, so the spread is round whatever the
// height. In a cell of 96 the blot has a radius of about 21, and the drops lie 19 to 43 pixels out
// with radii from 2 to just under 9; the nearer ones merge with the blot.
void PaintBlood(Image& im, int x, int y, int w, int h) {
  uint32_t seed = 11;
  auto rnd = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.f;
  };
  ui::paint::FillCircle(im, x + w * 0.5f, y + h * 0.5f, w * 0.22f);
  for (int i = 0; i < 16; ++i) {
    const float a = rnd() * 2 * kPi, r = (0.2f + rnd() * 0.25f) * w;
    ui::paint::FillCircle(im, x + w * 0.5f + std::cos(a) * r, y + h * 0.5f + std::sin(a) * r, 2 + rnd() * w * 0.07f);
  }
}

// The bars cover columns 13 to 21 and 27 to 35, which is symmetric about 24. The offsets are fixed
// for a cell of 48 by 48, so the size parameters stay unnamed; registering the icon at another
// size would need new numbers here.
void PaintPause(Image& im, int x, int y, int, int) {
  ui::paint::FillRoundedRect(im, x + 13, y + 10, 8, 28, 2);
  ui::paint::FillRoundedRect(im, x + 27, y + 10, 8, 28, 2);
}

void PaintHorn(Image& im, int x, int y, int, int) {
  // The points run around the outline in order, and the outline bends inward where the narrow box
  // meets the bell, so the polygon fill has to cope with concave shapes. The gear arrow relies on
  // the same.
  const glm::vec2 body[] = {{x + 8.f, y + 18.f}, {x + 18.f, y + 18.f}, {x + 34.f, y + 8.f},
                            {x + 34.f, y + 40.f}, {x + 18.f, y + 30.f}, {x + 8.f, y + 30.f}};
  ui::paint::FillPolygon(im, body, 6);
  Line(im, {x + 38.f, y + 16.f}, {x + 42.f, y + 12.f}, 2.5f);
  Line(im, {x + 39.f, y + 24.f}, {x + 45.f, y + 24.f}, 2.5f);
  Line(im, {x + 38.f, y + 32.f}, {x + 42.f, y + 36.f}, 2.5f);
}

void PaintWheelie(Image& im, int x, int y, int, int) {
  // A bike on its back wheel.
  for (int j = 0; j < 48; ++j)
    for (int i = 0; i < 48; ++i) {
      // Distance from the pixel's centre to a ring of radius 8 and half thickness 2, negative
      // inside the ring. Taking the smaller of the two distances draws both wheels in one pass.
      const float d1 = std::fabs(std::hypot(i + 0.5f - 14, j + 0.5f - 12) - 8) - 2;
      const float d2 = std::fabs(std::hypot(i + 0.5f - 34, j + 0.5f - 30) - 8) - 2;
      // Turns the distance into coverage with an edge one pixel wide: -0.5 or less gives 1, 0
      // gives one half, and 0.5 or more gives 0.
      ui::paint::Blend(im, x + i, y + j, std::clamp(0.5f - std::min(d1, d2), 0.f, 1.f));
    }
  Line(im, {x + 14.f, y + 12.f}, {x + 34.f, y + 30.f}, 4);
  Line(im, {x + 22.f, y + 22.f}, {x + 26.f, y + 38.f}, 3);
}

void PaintEye(Image& im, int x, int y, int, int) {
  for (int j = 0; j < 48; ++j)
    for (int i = 0; i < 48; ++i) {
      // Scales the pixel into an ellipse with half axes 20 and 11, so that e is below 1 inside it.
      const float px = (i + 0.5f - 24) / 20, py = (j + 0.5f - 24) / 11;
      const float e = px * px + py * py;
      // Keeps the band where e lies between 0.7 and 1 as the outline. Since e is a squared
      // measure, the band is wider at the corners of the eye (about 3.3 pixels) than above and
      // below (about 1.8). Coverage is either 0 or 1 here, with no soft edge as on the wheels.
      ui::paint::Blend(im, x + i, y + j, e < 1 ? (e > 0.7f ? 1.f : 0.f) : 0.f);
    }
  ui::paint::FillCircle(im, x + 24.f, y + 24.f, 6);
}

void PaintBike(Image& im, int x, int y, int, int) {
  // Same ring method as in PaintWheelie, for two level wheels centred on columns 14 and 50. The
  // loop covers 64 columns, so the picture needs a cell of 64 by 48; sprites that show it keep
  // that 4 to 3 ratio, such as 44 by 33 on the mission track and 220 by 165 in the unlock panel.
  for (int j = 0; j < 48; ++j)
    for (int i = 0; i < 64; ++i) {
      const float d1 = std::fabs(std::hypot(i + 0.5f - 14, j + 0.5f - 14) - 9) - 2.5f;
      const float d2 = std::fabs(std::hypot(i + 0.5f - 50, j + 0.5f - 14) - 9) - 2.5f;
      ui::paint::Blend(im, x + i, y + j, std::clamp(0.5f - std::min(d1, d2), 0.f, 1.f));
    }
  const glm::vec2 body[] = {{x + 14.f, y + 14.f}, {x + 26.f, y + 28.f}, {x + 44.f, y + 28.f},
                            {x + 50.f, y + 14.f}, {x + 40.f, y + 20.f}, {x + 24.f, y + 20.f}};
  ui::paint::FillPolygon(im, body, 6);
  Line(im, {x + 44.f, y + 28.f}, {x + 40.f, y + 38.f}, 3);
  ui::paint::FillCircle(im, x + 30.f, y + 38.f, 6);
}

void PaintFlag(Image& im, int x, int y, int w, int h) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      // Integer division groups pixels into squares of 6, and the parity of column plus row
      // alternates them. The registered cell of 18 by 24 holds 3 by 4 squares.
      const bool dark = ((i / 6) + (j / 6)) % 2 == 0;
      ui::paint::Blend(im, x + i, y + j, 1, dark ? 30 : 255, dark ? 30 : 255, dark ? 30 : 255);
    }
}

void PaintGearArrow(Image& im, int x, int y, int, int) {
  // One picture serves both gear buttons: RoundButton turns its icon by 180 degrees for gear down.
  const glm::vec2 p[] = {{x + 24.f, y + 42.f}, {x + 42.f, y + 22.f}, {x + 30.f, y + 22.f},
                         {x + 30.f, y + 6.f},  {x + 18.f, y + 6.f},  {x + 18.f, y + 22.f}, {x + 6.f, y + 22.f}};
  ui::paint::FillPolygon(im, p, 7);
}

void PaintHandlebar(Image& im, int x, int y, int, int) {
  // A bar that rises to its grips, a clamp and a stem in the middle.
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  // The order matters where shapes overlap: the bar goes first, then the grips cover its ends and
  // the clamp its middle. The offsets mirror about column 100 of a cell 200 wide. The darker
  // shades of the grips and the stem keep them distinct from the bar within a single sprite.
  Line(im, {fx + 22, fy + 22}, {fx + 56, fy + 30}, 8);
  Line(im, {fx + 56, fy + 30}, {fx + 144, fy + 30}, 8);
  Line(im, {fx + 144, fy + 30}, {fx + 178, fy + 22}, 8);
  ui::paint::FillRoundedRect(im, x + 2, y + 12, 42, 20, 9, 170, 170, 170);
  ui::paint::FillRoundedRect(im, x + 156, y + 12, 42, 20, 9, 170, 170, 170);
  ui::paint::FillRoundedRect(im, x + 86, y + 22, 28, 18, 4);
  ui::paint::FillRoundedRect(im, x + 94, y + 38, 12, 16, 3, 200, 200, 200);
}

void PaintVideo(Image& im, int x, int y, int, int) {
  // The white plate has to come first, because the dark triangle is painted on top of it.
  ui::paint::FillRoundedRect(im, x + 4, y + 10, 40, 28, 6);
  const glm::vec2 p[] = {{x + 19.f, y + 16.f}, {x + 32.f, y + 24.f}, {x + 19.f, y + 32.f}};
  ui::paint::FillPolygon(im, p, 3, 40, 40, 40);
}

// The feature announcement's pictures: a rounded tile with a simple sign for each name.
void PaintTile(Image& im, int x, int y, int w, int h, int sign) {
  ui::paint::FillRoundedRect(im, x, y, w, h, 10, 235, 235, 240);
  const float cx = x + w * 0.5f, cy = y + h * 0.5f;
  // Five signs are shared out by remainder. With the fifteen names in AddHudSprites each sign is
  // used three times; "endless" (0), "highway" (5) and "evening" (10), for instance, all get the
  // circle.
  switch (sign % 5) {
    case 0: ui::paint::FillCircle(im, cx, cy, w * 0.22f, 90, 90, 100); break;
    case 1: Line(im, {cx - w * 0.3f, cy}, {cx + w * 0.3f, cy}, 6, 90); break;
    case 2: {
      const glm::vec2 p[] = {{cx - w * 0.25f, cy - h * 0.2f}, {cx + w * 0.25f, cy - h * 0.2f}, {cx, cy + h * 0.25f}};
      ui::paint::FillPolygon(im, p, 3, 90, 90, 100);
      break;
    }
    case 3:
      Line(im, {cx - w * 0.25f, cy - h * 0.1f}, {cx + w * 0.25f, cy - h * 0.1f}, 5, 90);
      Line(im, {cx - w * 0.25f, cy + h * 0.1f}, {cx + w * 0.25f, cy + h * 0.1f}, 5, 90);
      break;
    default: ui::paint::FillRoundedRect(im, static_cast<int>(cx - w * 0.2f), static_cast<int>(cy - h * 0.2f),
                                        static_cast<int>(w * 0.4f), static_cast<int>(h * 0.4f), 4, 90, 90, 100);
  }
}

// ---- builder

struct Builder {
  // The only state of the builder. The objects it makes belong to the engine, so the builder
  // itself can be a short-lived local that is passed by reference.
  engine::Engine& e;

  // An empty widget that serves as a group. The size of 10 by 10 is nominal: what counts is the
  // anchor and the offset from it, since children are placed relative to this node. Callers fetch
  // the Widget again to set depth or fillParent, and movers are put on such nodes so that a whole
  // group slides together.
  GameObject& Node(const char* name, Transform& parent, glm::vec2 pos, glm::vec2 anchorAt = anchor::kCenter) {
    auto& o = e.CreateObject(name, &parent);
    auto& w = o.AddComponent<ui::Widget>();
    w.size = {10, 10};
    w.anchor = anchorAt;
    o.transform().localPosition = {pos, 0};
    return o;
  }
  ui::Sprite& Sprite(const char* name, Transform& parent, std::string_view sprite, glm::vec2 size, glm::vec2 pos,
                     Color color = Color::White(), glm::vec2 anchorAt = anchor::kCenter) {
    auto& o = e.CreateObject(name, &parent);
    auto& s = o.AddComponent<ui::Sprite>();
    s.SetSprite(sprite);
    s.size = size;
    s.anchor = anchorAt;
    s.color = color;
    // These four pictures are drawn sliced, so that stretching them leaves their borders
    // undistorted. The choice goes by name and is made here once, so a caller that needs a fill
    // gauge from one of them has to change the type after this call, as the wheelie gauges do.
    if (sprite == "panel" || sprite == "button" || sprite == "bar" || sprite == "badge") s.type = ui::SpriteType::Sliced;
    o.transform().localPosition = {pos, 0};
    return s;
  }
  // Outlined by default, to stay readable over the moving road. The position places the label's
  // pivot, so a caller that changes the pivot afterwards usually has to set a new position too, as
  // the time read-out does.
  ui::Label& Label(const char* name, Transform& parent, std::string_view text, float fontSize, glm::vec2 size,
                   glm::vec2 pos, Color color = kText, bool outline = true) {
    auto& o = e.CreateObject(name, &parent);
    auto& l = o.AddComponent<ui::Label>();
    l.size = size;
    l.SetFontSize(fontSize);
    l.SetText(text);
    l.color = color;
    if (outline) {
      l.effect = ui::TextEffect::Outline;
      l.effectColor = Color(0, 0, 0, 0.55f);
      l.effectDistance = {1.4f, 1.4f};
    }
    o.transform().localPosition = {pos, 0};
    return l;
  }
  // For text that is looked up by key instead of written literally. It has no switch for the
  // outline, so a caller that wants plain text resets the effect on the result, as the tutorial
  // bubbles do.
  ui::Label& Keyed(const char* name, Transform& parent, std::string_view key, float fontSize, glm::vec2 size,
                   glm::vec2 pos, Color color = kText) {
    auto& l = Label(name, parent, "", fontSize, size, pos, color);
    l.SetKey(key);
    return l;
  }
  // The Button component sits on the same object as its background sprite and starts from that
  // sprite's colour. The pressed colour is three quarters of it, so kGreen (0.22, 0.68, 0.26)
  // becomes (0.165, 0.51, 0.195) with its opacity unchanged. An empty key skips the caption, which
  // leaves room for callers that lay out their own, such as the priced continue button.
  ui::Button& Button(const char* name, Transform& parent, std::string_view key, glm::vec2 size, glm::vec2 pos,
                     Color color, float fontSize = 24) {
    auto& s = Sprite(name, parent, "button", size, pos, color);
    auto& b = s.gameObject().AddComponent<ui::Button>();
    b.normalColor = color;
    b.pressedColor = color * Color(0.75f, 0.75f, 0.75f, 1);
    if (!key.empty()) Keyed("caption", s.transform(), key, fontSize, size, {0, 3});
    return b;
  }
  // A slide-in group: anchored at a screen edge, slid out along `side` by `distance`.
  MenuItemMover& Mover(GameObject& o, ScreenOrientation side, float distance) {
    // Both slide vectors are filled in whichever side is given, so the side alone decides the
    // direction. startOutside and isInside describe the same state and have to be set together.
    auto& m = o.AddComponent<MenuItemMover>();
    m.screenOrientation = side;
    m.moveRightVec = {distance, 0, 0};
    m.moveUpVec = {0, distance, 0};
    m.startOutside = true;
    m.isInside = false;
    return m;
  }
  // A centred panel that drops in from above and is hidden until called.
  MenuItemTweener& Panel(GameObject& o, ScreenOrientation from = ScreenOrientation::Top, float distance = 900) {
    // The sideways distance is 1.6 times the vertical one, because the screen is wider than it is
    // high: the default 900 gives 1440, more than the 1280 units of a 16:9 screen 720 units high.
    auto& t = o.AddComponent<MenuItemTweener>();
    t.screenOrientation = from;
    t.moveUpVec = {0, distance, 0};
    t.moveRightVec = {distance * 1.6f, 0, 0};
    t.startOutside = true;
    t.startDeactive = true;
    return t;
  }
  ui::Sprite& Card(const char* name, Transform& parent, glm::vec2 size, glm::vec2 pos = {0, 0}) {
    // The outer panel is the card's root: it is returned, and callers hang their content on it
    // beside the face. A card of 560 by 280 thus measures 566 by 286 with its rim. The face is
    // made first, ahead of the content that belongs on top of it.
    auto& edge = Sprite(name, parent, "panel", size + glm::vec2(6, 6), pos, kCardEdge);
    auto& face = Sprite("face", edge.transform(), "panel", size, {0, 0}, kCard);
    (void)face;
    edge.gameObject().AddComponent<ui::TouchBlocker>();
    return edge;
  }
  // Starts both transparent and inactive, so showing it takes two steps: switching the object on
  // and raising alpha. The size is nominal because fillParent stretches it. The opacity is held in
  // alpha, apart from the colour, so callers can replace the colour afterwards and the dimmer
  // stays transparent.
  ui::Sprite& Dimmer(const char* name, Transform& parent, int32_t depth) {
    auto& s = Sprite(name, parent, "white", {10, 10}, {0, 0}, Color(0, 0, 0, 1));
    s.fillParent = true;
    s.alpha = 0;
    s.depth = depth;
    s.gameObject().SetActive(false);
    return s;
  }
  // A hold-to-use touch area with an optional picture and caption.
  ui::EventTrigger& Pad(const char* name, Transform& parent, glm::vec2 size, glm::vec2 pos, glm::vec2 anchorAt,
                        std::string_view sprite, std::string_view captionKey, Color color = kPad) {
    // The child has to be called "icon", since BuildControls looks it up by that name to turn it.
    // The caption sits 22 units above the lower edge: at -108 in a pad 260 high and at -38 in one
    // 120 high. An empty sprite name or key leaves out that child.
    auto& s = Sprite(name, parent, "panel", size, pos, color, anchorAt);
    if (!sprite.empty()) Sprite("icon", s.transform(), sprite, {48, 48}, {0, 8}, Color(1, 1, 1, 0.75f));
    if (!captionKey.empty()) Keyed("caption", s.transform(), captionKey, 18, {size.x, 24}, {0, -size.y / 2 + 22}, Color(1, 1, 1, 0.8f));
    return s.gameObject().AddComponent<ui::EventTrigger>();
  }
  // A round ride button on its own slide-in mover.
  template <typename Behaviour>
  std::pair<Behaviour*, MenuItemMover*> RoundButton(const char* name, Transform& parent, glm::vec2 pos, glm::vec2 anchorAt,
                                                    std::string_view icon, bool leftSide, float iconRotation = 0) {
    // The mover sits on the holder and the touch behaviour on the circle inside it, so the two can
    // be driven separately. The behaviour type is a parameter because the horn, wheelie and look
    // buttons need an EventTrigger, while the gear buttons take a Button. The result carries both
    // pointers, which the caller unpacks into two fields of the HUD.
    auto& holder = Node(name, parent, pos, anchorAt);
    auto& mover = Mover(holder, leftSide ? ScreenOrientation::Left : ScreenOrientation::Right, 640);
    auto& s = Sprite("button", holder.transform(), "circle", {92, 92}, {0, 0}, Color(0.05f, 0.07f, 0.1f, 0.5f));
    Sprite("ring", s.transform(), "ring", {92, 92}, {0, 0}, Color(1, 1, 1, 0.55f));
    auto& i = Sprite("icon", s.transform(), icon, {48, 48}, {0, 0}, Color(1, 1, 1, 0.9f));
    i.transform().SetLocalEulerAngles({0, 0, iconRotation});
    auto& b = s.gameObject().template AddComponent<Behaviour>();
    return {&b, &mover};
  }
};

void BuildReadouts(Builder& b, Transform& root, InGameHUDManager& hud) {
  // Score, top left, with its boost badges.
  auto& score = b.Node("ScoreGroup", root, {24 + 150, -20 - 40}, anchor::kTopLeft);
  // The slide has to exceed the panel's far edge: 480 moves the right edge from 324 to -156, well
  // out of view.
  hud.scoreGroupMover = &b.Mover(score, ScreenOrientation::Left, 480);
  auto& scoreBg = b.Sprite("bg", score.transform(), "panel", {300, 80}, {0, 0}, kGlass);
  b.Keyed("caption", scoreBg.transform(), "Score", 17, {270, 22}, {0, 22}, kDim).align = ui::TextAlign::Left;
  auto& scoreValue = b.Label("lblScoreValue", scoreBg.transform(), "0", 40, {270, 46}, {0, -10}, kAccent);
  scoreValue.align = ui::TextAlign::Left;
  hud.lblScoreValue = &scoreValue;
  auto badge = [&](const char* name, const char* text, Color color, float x) {
    // The badges share one place at x = 110, so they cover one another if more than one is active.
    // The lambda returns the object and not the sprite, which lets the HUD switch a whole badge
    // with its text.
    auto& s = b.Sprite(name, score.transform(), "badge", {64, 36}, {x, 24}, color);
    b.Label("text", s.transform(), text, 20, {64, 30}, {0, 1});
    return &s.gameObject();
  };
  hud.scoreOneBoost = badge("scoreOneBoost", "x2", Color(0.2f, 0.65f, 0.15f, 1), 110);
  hud.scoreTwoBoost = badge("scoreTwoBoost", "x3", Color(0.1f, 0.75f, 0.35f, 1), 110);
  hud.scoreWheelieBoost = badge("scoreWheelieBoost", "x4", Color(0.8f, 0.3f, 0.8f, 1), 110);

  // Combo, under the score.
  auto& combo = b.Node("ComboGroup", root, {24 + 110, -(20 + 80 + 12 + 30)}, anchor::kTopLeft);
  hud.comboMover = &b.Mover(combo, ScreenOrientation::Left, 400);
  auto& comboBg = b.Sprite("bg", combo.transform(), "panel", {220, 60}, {0, 0}, kGlass);
  b.Keyed("caption", comboBg.transform(), "Combo", 17, {100, 22}, {-48, 10}, kDim).align = ui::TextAlign::Left;
  auto& comboValue = b.Label("lblComboValue", comboBg.transform(), "x0", 32, {90, 40}, {58, 4}, kText);
  comboValue.align = ui::TextAlign::Right;
  hud.lblComboValue = &comboValue;
  b.Sprite("barBg", comboBg.transform(), "bar", {196, 10}, {0, -18}, Color(0, 0, 0, 0.5f));
  auto& comboBar = b.Sprite("sldComboProgress", comboBg.transform(), "white", {196, 10}, {0, -18}, kAccent);
  // The progress is shown through the fill amount, so the sprite keeps its full width of 196 and
  // lines up with the dark bar behind it.
  comboBar.type = ui::SpriteType::FilledHorizontal;
  hud.sldComboProgress = &comboBar;

  // Time left, top centre.
  auto& time = b.Node("TimeGroup", root, {0, -20 - 40}, anchor::kTop);
  hud.timeLeftMover = &b.Mover(time, ScreenOrientation::Top, 260);
  // The outer badge is 10 units larger than the dark inner one, which leaves a rim of 5. The HUD
  // keeps the outer sprite, so recolouring it changes the rim and leaves the middle dark.
  auto& timeBg = b.Sprite("bckTimeImg", time.transform(), "badge", {190, 80}, {0, 0}, Color(0.7843f, 0.7843f, 0.7843f, 1));
  hud.bckTimeImg = &timeBg;
  b.Sprite("inner", timeBg.transform(), "badge", {180, 70}, {0, 0}, Color(0.05f, 0.07f, 0.1f, 0.85f));
  auto& timeValue = b.Label("lblTimeValue", time.transform(), "100.0", 44, {150, 56}, {-8, -2}, kAccent);
  timeValue.align = ui::TextAlign::Right;
  // Moving the pivot to the right edge changes what the position means, hence the second position.
  // The right edge now rests at x = 60, so the digits extend to the left and the unit beside it,
  // centred on 74, stays where it is when the number gets longer.
  timeValue.pivot = {1, 0.5f};
  timeValue.transform().localPosition = {60, -2, 0};
  hud.lblTimeValue = &timeValue;
  auto& timeSeconds = b.Label("lblTimeSeconds", time.transform(), "s", 26, {30, 40}, {74, -8}, kAccent);
  timeSeconds.SetKey("FirstLetterOfSecond");
  hud.lblTimeSeconds = &timeSeconds;

  // Distance, top right (left of the pause button).
  auto& distance = b.Node("DistanceGroup", root, {-(24 + 88 + 14 + 110), -20 - 40}, anchor::kTopRight);
  hud.distanceGroupMover = &b.Mover(distance, ScreenOrientation::Right, 480);
  auto& distanceBg = b.Sprite("bg", distance.transform(), "panel", {220, 80}, {0, 0}, kGlass);
  b.Keyed("caption", distanceBg.transform(), "Distance", 17, {190, 22}, {0, 22}, kDim).align = ui::TextAlign::Right;
  auto& distanceValue = b.Label("lblDistanceValue", distanceBg.transform(), "0.00", 36, {140, 44}, {-24, -10}, kText);
  distanceValue.align = ui::TextAlign::Right;
  hud.lblDistanceValue = &distanceValue;
  hud.lblDistanceUnit = &b.Label("lblDistanceUnit", distanceBg.transform(), "KM", 18, {50, 30}, {74, -14}, kDim);

  // Pause button, top-right corner.
  auto& pauseHolder = b.Node("PauseButton", root, {-(24 + 44), -(20 + 44)}, anchor::kTopRight);
  hud.btnPauseMover = &b.Mover(pauseHolder, ScreenOrientation::Right, 300);
  auto& pauseBg = b.Sprite("btnPause", pauseHolder.transform(), "circle", {88, 88}, {0, 0}, Color(0.05f, 0.07f, 0.1f, 0.6f));
  b.Sprite("ring", pauseBg.transform(), "ring", {88, 88}, {0, 0}, Color(1, 1, 1, 0.6f));
  b.Sprite("icon", pauseBg.transform(), "hudPause", {48, 48}, {0, 0});
  hud.btnPause = &pauseBg.gameObject().AddComponent<ui::Button>();
  // This button is put together by hand, not through Builder::Button, so its colours must be set
  // here; the normal one is taken from the sprite to keep the two equal.
  hud.btnPause->normalColor = pauseBg.color;
  hud.btnPause->pressedColor = Color(0.2f, 0.2f, 0.2f, 0.8f);

  // High-speed and opposite-lane timers, right side under the distance.
  auto timer = [&](const char* name, const char* key, float y, Color color, MenuItemMover*& mover, ui::Label*& value) {
    // The mover and value parameters are references to pointers, so the lambda writes straight
    // into the HUD's fields. The callers' sums place the first panel at 112 to 168 below the top
    // edge and the second at 178 to 234, with a gap of 10 between them.
    auto& g = b.Node(name, root, {-(24 + 110), y}, anchor::kTopRight);
    mover = &b.Mover(g, ScreenOrientation::Right, 400);
    auto& bg = b.Sprite("bg", g.transform(), "panel", {220, 56}, {0, 0}, kGlass);
    b.Sprite("stripe", bg.transform(), "bar", {8, 40}, {-98, 0}, color);
    b.Keyed("caption", bg.transform(), key, 16, {120, 22}, {-24, 0}, kDim).align = ui::TextAlign::Left;
    auto& v = b.Label("value", bg.transform(), "0.0", 28, {80, 36}, {62, 0}, color);
    v.align = ui::TextAlign::Right;
    value = &v;
  };
  timer("HighSpeedGroup", "HighSpeed", -(20 + 80 + 12 + 28), Color(0.3f, 0.85f, 1, 1), hud.highSpeedMover,
        hud.lblHighSpeedValue);
  timer("OppositeLaneGroup", "OppositeLane", -(20 + 80 + 12 + 56 + 10 + 28), Color(1, 0.45f, 0.35f, 1),
        hud.opposingLaneMover, hud.lblOpposingLaneValue);

  // Speed, top right beside the distance.
  auto& speed = b.Node("SpeedGroup", root, {-(24 + 88 + 14 + 220 + 12 + 90), -20 - 40}, anchor::kTopRight);
  hud.speedGroupMover = &b.Mover(speed, ScreenOrientation::Top, 260);
  auto& speedBg = b.Sprite("bg", speed.transform(), "panel", {180, 80}, {0, 0}, kGlass);
  b.Keyed("caption", speedBg.transform(), "Speed", 17, {150, 22}, {0, 22}, kDim).align = ui::TextAlign::Right;
  auto& speedValue = b.Label("lblSpeedValue", speedBg.transform(), "0", 36, {100, 44}, {-16, -10}, kText);
  speedValue.align = ui::TextAlign::Right;
  hud.lblSpeedValue = &speedValue;
  hud.lblSpeedUnit = &b.Label("lblSpeedUnit", speedBg.transform(), "KMH", 16, {50, 30}, {58, -14}, kDim);

  // Wheelie gauges: one beside each group of ride buttons.
  auto gauge = [&](const char* name, glm::vec2 pos, glm::vec2 anchorAt, bool reversed) {
    // The gauges hang directly on the root without a mover, so they don't slide with a group. At a
    // height of 304 they fit between the big pads, which end at 284, and the round buttons, which
    // begin at 320.
    b.Sprite("bg", root, "bar", {200, 12}, pos, Color(0, 0, 0, 0.45f), anchorAt);
    auto& s = b.Sprite(name, root, "bar", {200, 12}, pos, Color(1, 1, 1, 1), anchorAt);
    // Replaces the sliced type that Sprite chose for "bar"; without this the fill amount would
    // have nothing to act on. The right gauge fills in reverse, as a mirror image of the left.
    s.type = ui::SpriteType::FilledHorizontal;
    s.fillReversed = reversed;
    s.fillAmount = 0;
    return &s;
  };
  hud.wheelieProgressLeft = gauge("wheelieProgressLeft", {24 + 110, 24 + 260 + 20}, anchor::kBottomLeft, false);
  hud.wheelieProgressRight = gauge("wheelieProgressRight", {-(24 + 110), 24 + 260 + 20}, anchor::kBottomRight, true);

  // Mission panel, top centre under the time.
  auto& mission = b.Node("MissionGroup", root, {0, -(20 + 80 + 14 + 50)}, anchor::kTop);
  hud.missionGroupMover = &b.Mover(mission, ScreenOrientation::Top, 420);
  auto& missionBg = b.Sprite("bg", mission.transform(), "panel", {560, 100}, {0, 0}, kGlass);
  hud.missionLabel = &b.Label("missionLabel", missionBg.transform(), "", 18, {520, 24}, {0, 30}, kAccent);
  auto& missionValue = b.Label("missionValueLabel", missionBg.transform(), "", 22, {520, 60}, {0, -10}, kText);
  missionValue.SetWrapWidth(520);
  hud.missionValueLabel = &missionValue;
  // A track 450 wide centred on x = 25 runs from -200 to 250. The motor starts at -200 and the
  // finish line stands at 250, so these three positions have to change together.
  auto& track = b.Sprite("missionTrack", missionBg.transform(), "bar", {450, 6}, {25, -22}, Color(1, 1, 1, 0.9f));
  hud.missionTrack = &track.transform();
  hud.missionTrackSprite = &track;
  track.gameObject().SetActive(false);
  // Eight markers are made in advance and left inactive in the middle of the panel. Their place
  // along the track is not set here.
  for (int i = 0; i < 8; ++i) {
    auto& cp = b.Sprite("checkpoint", missionBg.transform(), "circle", {14, 14}, {0, -22}, kAccent);
    cp.gameObject().SetActive(false);
    hud.missionCheckpoints.push_back(&cp.transform());
  }
  auto& finish = b.Sprite("missionFinishLine", missionBg.transform(), "hudFlag", {18, 26}, {250, -22});
  finish.gameObject().SetActive(false);
  hud.missionFinishLine = &finish.transform();
  auto& motor = b.Sprite("missionMotor", missionBg.transform(), "hudBike", {44, 33}, {-200, -5},
                         Color(0.3f, 0.3f, 0.35f, 1));
  // With the pivot at the bottom middle, the position marks where the wheels stand, so the bike
  // can be moved along the track by its x alone.
  motor.pivot = {0.5f, 0};
  motor.gameObject().SetActive(false);
  hud.missionMotor = &motor.transform();
  hud.missionMotorSprite = &motor;

  // Pop-up slots in the middle of the screen, parked until used.
  auto& popups = b.Node("Popups", root, {0, 90});
  // One slot is a text and a seconds label that share an index across the four arrays, so the
  // arrays and kPopupSlotCount must agree in size. A y of 5000 keeps the labels far off the screen
  // while they remain active, and so a slot is put to use by moving it.
  for (int i = 0; i < InGameHUDManager::kPopupSlotCount; ++i) {
    auto& t = b.Label("closeCallText", popups.transform(), "", 40, {300, 50}, {0, 5000}, kAccent);
    t.effect = ui::TextEffect::Outline;
    t.effectColor = Color(0, 0, 0, 0.7f);
    t.effectDistance = {2, 2};
    // The label's width follows its text, while the seconds label has its pivot on the left edge,
    // so the unit can be set right after a number of varying length.
    t.resizeToText = true;
    hud.closeCallTexts[static_cast<size_t>(i)] = &t;
    hud.closeCallTransforms[static_cast<size_t>(i)] = &t.transform();
    auto& s = b.Label("secondsText", popups.transform(), "s", 24, {30, 30}, {0, 5000}, kAccent);
    s.pivot = {0, 0.5f};
    hud.lblSecondsTexts[static_cast<size_t>(i)] = &s;
    hud.lblSecondsTransforms[static_cast<size_t>(i)] = &s.transform();
  }

  // Count-down in the middle.
  auto& countdown = b.Label("lblCountdown", root, "3", 150, {500, 180}, {0, 40}, kAccent);
  countdown.effect = ui::TextEffect::Outline;
  countdown.effectColor = Color(0, 0, 0, 0.7f);
  countdown.effectDistance = {3, 3};
  // Above the crash overlays (30) and the flash (35), but below the first dimmer (50), so an
  // opened panel's background covers the count-down.
  countdown.depth = 40;
  hud.lblCountdown = &countdown;
  hud.lblCountdownTrans = &countdown.transform();
  auto& scaler = countdown.gameObject().AddComponent<MenuItemScaler>();
  scaler.scaleBig = 2.2f;
  hud.lblCountdownScaler = &scaler;

  // Please-wait line shown while the scene changes.
  auto& wait = b.Keyed("lblPleaseWait", root, "Loading", 30, {400, 40}, {0, 0});
  // Higher than the other depths set in this layout, so the line stays readable over dimmers and
  // reward panels.
  wait.depth = 95;
  hud.lblPleaseWaitObj = &wait.gameObject();
}

void BuildControls(Builder& b, Transform& root, InGameHUDManager& hud, ControllerGUIManager& gui) {
  // The three nodes sit exactly on the corners and the middle of the lower edge. Pads are anchored
  // to the centre of their node, so their offsets count from the screen corner. The HUD keeps the
  // nodes' widgets, which gives it one handle per cluster of controls.
  auto& left = b.Node("ControlsLeft", root, {0, 0}, anchor::kBottomLeft);
  auto& right = b.Node("ControlsRight", root, {0, 0}, anchor::kBottomRight);
  auto& center = b.Node("ControlsCenter", root, {0, 0}, anchor::kBottom);
  hud.panelBottomControlsLeftWidget = left.GetComponent<ui::Widget>();
  hud.panelBottomControlsRightWidget = right.GetComponent<ui::Widget>();
  hud.panelBottomControlsCenterWidget = center.GetComponent<ui::Widget>();
  // Files the pad's whole object under a control group, icon and caption included, so a control
  // scheme can be switched by group.
  auto list = [&](ControlGroup g, ui::EventTrigger* t) { gui.List(g).push_back(&t->gameObject()); };
  const glm::vec2 big{220, 260}, half{160, 120};
  // Pedals: one big pad per side, or a throttle-over-brake pair.
  hud.btnLeftBigBrakeET = &b.Pad("btnLeftBigBrake", left.transform(), big, {24 + 110, 24 + 130}, anchor::kCenter, "arrow", "Braking");
  hud.btnLeftBigThrottleET = &b.Pad("btnLeftBigThrottle", left.transform(), big, {24 + 110, 24 + 130}, anchor::kCenter, "arrow", "Throttle");
  hud.btnLeftThrottleET = &b.Pad("btnLeftThrottle", left.transform(), half, {24 + 80, 24 + 60 + 132}, anchor::kCenter, "arrow", "Throttle");
  hud.btnLeftBrakeET = &b.Pad("btnLeftBrake", left.transform(), half, {24 + 80, 24 + 60}, anchor::kCenter, "arrow", "Braking");
  hud.btnRightBigBrakeET = &b.Pad("btnRightBigBrake", right.transform(), big, {-(24 + 110), 24 + 130}, anchor::kCenter, "arrow", "Braking");
  hud.btnRightBigThrottleET = &b.Pad("btnRightBigThrottle", right.transform(), big, {-(24 + 110), 24 + 130}, anchor::kCenter, "arrow", "Throttle");
  hud.btnRightThrottleET = &b.Pad("btnRightThrottle", right.transform(), half, {-(24 + 80), 24 + 60 + 132}, anchor::kCenter, "arrow", "Throttle");
  hud.btnRightBrakeET = &b.Pad("btnRightBrake", right.transform(), half, {-(24 + 80), 24 + 60}, anchor::kCenter, "arrow", "Braking");
  // Steering arrows.
  hud.btnLeftArrowLeftET = &b.Pad("btnLeftArrowLeft", left.transform(), {130, 130}, {24 + 65, 24 + 65}, anchor::kCenter, "arrow", "");
  hud.btnLeftArrowRightET = &b.Pad("btnLeftArrowRight", left.transform(), {130, 130}, {24 + 65 + 145, 24 + 65}, anchor::kCenter, "arrow", "");
  hud.btnRightArrowLeftET = &b.Pad("btnRightArrowLeft", right.transform(), {130, 130}, {-(24 + 65 + 145), 24 + 65}, anchor::kCenter, "arrow", "");
  hud.btnRightArrowRightET = &b.Pad("btnRightArrowRight", right.transform(), {130, 130}, {-(24 + 65), 24 + 65}, anchor::kCenter, "arrow", "");
  // Spans 144 to 214 above the lower edge and has no icon, only a caption.
  hud.btnBottomBrakeET = &b.Pad("btnBottomBrake", center.transform(), {300, 70}, {0, 24 + 35 + 120}, anchor::kCenter, "", "Braking");
  // Pedal and arrow icons point the way they act.
  auto turn = [](ui::EventTrigger* t, float deg) {
    // The arrow picture points right when unturned, so 90 degrees makes it point up for the
    // throttle, -90 down for the brake and 180 left; the right arrows need no turn. The null check
    // covers pads built without a picture.
    if (auto* icon = t->transform().Find("icon")) icon->SetLocalEulerAngles({0, 0, deg});
  };
  for (ui::EventTrigger* t : {hud.btnLeftBigThrottleET, hud.btnLeftThrottleET, hud.btnRightBigThrottleET, hud.btnRightThrottleET})
    turn(t, 90);
  for (ui::EventTrigger* t : {hud.btnLeftBigBrakeET, hud.btnLeftBrakeET, hud.btnRightBigBrakeET, hud.btnRightBrakeET})
    turn(t, -90);
  for (ui::EventTrigger* t : {hud.btnLeftArrowLeftET, hud.btnRightArrowLeftET}) turn(t, 180);

  // Thirteen pads, thirteen groups: a pad that is created but not filed here would be missing from
  // the lists, and so out of reach of a change of scheme.
  list(ControlGroup::LeftBigBrake, hud.btnLeftBigBrakeET);
  list(ControlGroup::LeftBigThrottle, hud.btnLeftBigThrottleET);
  list(ControlGroup::LeftThrottle, hud.btnLeftThrottleET);
  list(ControlGroup::LeftBrake, hud.btnLeftBrakeET);
  list(ControlGroup::RightBigBrake, hud.btnRightBigBrakeET);
  list(ControlGroup::RightBigThrottle, hud.btnRightBigThrottleET);
  list(ControlGroup::RightThrottle, hud.btnRightThrottleET);
  list(ControlGroup::RightBrake, hud.btnRightBrakeET);
  list(ControlGroup::LeftArrowLeft, hud.btnLeftArrowLeftET);
  list(ControlGroup::LeftArrowRight, hud.btnLeftArrowRightET);
  list(ControlGroup::RightArrowLeft, hud.btnRightArrowLeftET);
  list(ControlGroup::RightArrowRight, hud.btnRightArrowRightET);
  list(ControlGroup::BottomBrake, hud.btnBottomBrakeET);

  // Ride buttons above the pedals, mirrored on each side.
  // One row over the pedals, clear of the wheelie gauges, low enough that the right-hand
  // timers fit above it on a 720-unit-high screen (16:9 and wider). The look buttons share
  // the places of the wheelie and horn of their side: the two pairs never show on the same
  // side (inverting the controls swaps them).
  const float row1 = 24 + 260 + 82, row2 = row1;
  auto& ro = root;
  // The tie spreads the returned pair over two fields of the HUD, so the order is behaviour first,
  // mover second. Neighbours in the row are 104 apart, a diameter of 92 plus a gap of 12, which
  // gives centres at 80, 184 and 288 from the edge. With the row at 366, the buttons cover heights
  // 320 to 412.
  std::tie(hud.btnWheelieLeft, hud.btnWheelieLeftMover) =
      b.RoundButton<ui::EventTrigger>("btnWheelieLeft", ro, {24 + 56, row1}, anchor::kBottomLeft, "hudWheelie", true);
  std::tie(hud.btnHornLeft, hud.btnHornLeftMover) =
      b.RoundButton<ui::EventTrigger>("btnHornLeft", ro, {24 + 56 + 104, row1}, anchor::kBottomLeft, "hudHorn", true);
  std::tie(hud.btnWheelieRight, hud.btnWheelieRightMover) =
      b.RoundButton<ui::EventTrigger>("btnWheelieRight", ro, {-(24 + 56), row1}, anchor::kBottomRight, "hudWheelie", false);
  std::tie(hud.btnHornRight, hud.btnHornRightMover) =
      b.RoundButton<ui::EventTrigger>("btnHornRight", ro, {-(24 + 56 + 104), row1}, anchor::kBottomRight, "hudHorn", false);
  std::tie(hud.btnLookLeftLeft, hud.btnLookLeftLeftMover) =
      b.RoundButton<ui::EventTrigger>("btnLookLeftLeft", ro, {24 + 56, row2}, anchor::kBottomLeft, "hudEye", true);
  std::tie(hud.btnLookRightLeft, hud.btnLookRightLeftMover) =
      b.RoundButton<ui::EventTrigger>("btnLookRightLeft", ro, {24 + 56 + 104, row2}, anchor::kBottomLeft, "hudEye", true);
  std::tie(hud.btnLookLeftRight, hud.btnLookLeftRightMover) =
      b.RoundButton<ui::EventTrigger>("btnLookLeftRight", ro, {-(24 + 56 + 104), row2}, anchor::kBottomRight, "hudEye", false);
  std::tie(hud.btnLookRightRight, hud.btnLookRightRightMover) =
      b.RoundButton<ui::EventTrigger>("btnLookRightRight", ro, {-(24 + 56), row2}, anchor::kBottomRight, "hudEye", false);
  // Gear up and gear down have the same third place on a side, so only one of the two should be
  // slid in there at a time.
  std::tie(hud.btnGearUpLeft, hud.btnGearUpLeftMover) =
      b.RoundButton<ui::Button>("btnGearUpLeft", ro, {24 + 56 + 208, row1}, anchor::kBottomLeft, "hudGear", true);
  std::tie(hud.btnGearDownLeft, hud.btnGearDownLeftMover) =
      b.RoundButton<ui::Button>("btnGearDownLeft", ro, {24 + 56 + 208, row1}, anchor::kBottomLeft, "hudGear", true, 180);
  std::tie(hud.btnGearUpRight, hud.btnGearUpRightMover) =
      b.RoundButton<ui::Button>("btnGearUpRight", ro, {-(24 + 56 + 208), row1}, anchor::kBottomRight, "hudGear", false);
  std::tie(hud.btnGearDownRight, hud.btnGearDownRightMover) =
      b.RoundButton<ui::Button>("btnGearDownRight", ro, {-(24 + 56 + 208), row1}, anchor::kBottomRight, "hudGear", false, 180);
  // The look-left and look-right eyes lean the way they look.
  for (ui::EventTrigger* t : {hud.btnLookLeftLeft, hud.btnLookLeftRight})
    if (auto* icon = t->transform().Find("icon")) icon->localScale = {-1, 1, 1};
  // RoundButton colours the circle but knows nothing of Button's own colours, so these are set
  // here. The normal colour repeats the circle's, which keeps the gear buttons matching the others
  // in the row.
  for (ui::Button* g : {hud.btnGearUpLeft, hud.btnGearDownLeft, hud.btnGearUpRight, hud.btnGearDownRight}) {
    g->normalColor = Color(0.05f, 0.07f, 0.1f, 0.5f);
    g->pressedColor = Color(0.3f, 0.3f, 0.3f, 0.7f);
  }
}

void BuildOverlays(Builder& b, Transform& root, InGameHUDManager& hud) {
  auto& overlays = b.Node("CrashOverlays", root, {0, 0});
  // The group has to fill the screen itself, because the glass panes below fill their parent.
  // Depth 30 puts the overlays under the flash and the count-down.
  overlays.GetComponent<ui::Widget>()->fillParent = true;
  overlays.GetComponent<ui::Widget>()->depth = 30;
  for (int i = 0; i < 2; ++i) {
    auto& glass = b.Sprite("glassBreaker", overlays.transform(), i == 0 ? "hudCrack" : "hudCrack", {10, 10}, {0, 0},
                           Color(0.92f, 0.97f, 1, 1));
    glass.fillParent = true;
    // Both panes use the same crack picture; flipping the second one sideways keeps the two from
    // looking identical when seen together.
    if (i == 1) glass.transform().localScale = {-1, 1, 1};
    hud.glassBreakers.push_back(&glass);
  }
  for (int i = 0; i < 3; ++i) {
    // One place per splatter, so the table and the loop count must stay equal.
    const glm::vec2 at[] = {{-330, 120}, {380, -60}, {60, 200}};
    auto& blood = b.Sprite("bloodSplatter", overlays.transform(), "hudBlood", {420, 420}, at[i], Color(0.55f, 0.02f, 0.02f, 1));
    hud.bloodSplatters.push_back(&blood);
  }
  auto& flash = b.Sprite("thunderFlash", root, "white", {10, 10}, {0, 0}, Color(0.92f, 0.95f, 1, 1));
  flash.fillParent = true;
  // Just above the crash overlays and under the count-down. Like the dimmers, the flash is both
  // transparent and inactive to begin with.
  flash.depth = 35;
  flash.alpha = 0;
  flash.gameObject().SetActive(false);
  hud.thunderFlash = &flash;

  // The first dimmer (50) lies behind the panels at depth 60; the second (70) covers those panels
  // too and forms the background for what sits at 80. The HUD keeps two pointers to the same
  // object, the sprite for fading and the blocker for touches, so switching the object off stops
  // both.
  auto& dim1 = b.Dimmer("modalBackgroundLevel1", root, 50);
  dim1.color = Color(0.02f, 0.03f, 0.06f, 1);
  hud.modalBackgroundLevel1Script = &dim1;
  hud.modalBackgroundLevel1 = &dim1.gameObject().AddComponent<ui::TouchBlocker>();
  auto& dim2 = b.Dimmer("modalBackgroundLevel2", root, 70);
  dim2.color = Color(0.02f, 0.03f, 0.06f, 1);
  hud.modalBackgroundLevel2Script = &dim2;
  hud.modalBackgroundLevel2 = &dim2.gameObject().AddComponent<ui::TouchBlocker>();
}

void BuildContinuePanel(Builder& b, Transform& root, InGameHUDManager& hud) {
  // Panel puts the tweener on this holder and not on the card, so the free offer added further
  // down, a sibling of the card, travels along with it.
  auto& holder = b.Node("panelContinue", root, {0, 30});
  holder.GetComponent<ui::Widget>()->depth = 60;
  hud.panelContinueTweener = &b.Panel(holder);
  auto& card = b.Card("card", holder.transform(), {560, 280});
  hud.lblContinueReason = &b.Label("lblContinueReason", card.transform(), "", 46, {520, 56}, {0, 96}, kAccent);
  b.Keyed("question", card.transform(), "ContinueQuestion", 24, {520, 30}, {0, 48}, kText);
  b.Sprite("barBg", card.transform(), "bar", {440, 16}, {0, 12}, Color(0, 0, 0, 0.55f));
  // Lies inside the dark bar with 4 units to spare on every side, and shrinks or grows through its
  // fill amount.
  auto& bar = b.Sprite("sldContinue", card.transform(), "white", {432, 8}, {0, 12}, kAccent);
  bar.type = ui::SpriteType::FilledHorizontal;
  hud.sldContinue = &bar;
  // The empty key leaves the button blank, since two lines are needed: the caption at 16 and the
  // price with its coin at -16.
  auto& yes = b.Button("btnContinueYes", card.transform(), "", {250, 84}, {-130, -68}, kGreen);
  b.Keyed("caption", yes.transform(), "Continue", 24, {200, 30}, {0, 16});
  b.Sprite("coin", yes.transform(), kGoldIcon, {30, 30}, {-18, -16}, kGoldTint);  // a continue costs gold
  auto& price = b.Label("lblContinuePrice", yes.transform(), "1", 26, {60, 30}, {32, -16}, Color(1, 0.9f, 0.5f, 1));
  // Left alignment keeps the number next to the coin whatever its length; centred text would drift
  // away from it.
  price.align = ui::TextAlign::Left;
  hud.lblContinuePrice = &price;
  hud.btnContinueYes = &yes;
  hud.btnContinueNo = &b.Button("btnContinueNo", card.transform(), "No", {200, 84}, {150, -68}, kRed);
  // The free part slides up from under the card.
  auto& freeHolder = b.Node("panelContinueFree", holder.transform(), {0, -200});
  auto& free = b.Button("btnContinueFree", freeHolder.transform(), "", {360, 76}, {0, 0}, kBlue);
  b.Sprite("video", free.transform(), "hudVideo", {44, 44}, {-110, 2});
  b.Keyed("caption", free.transform(), "Free", 26, {240, 30}, {20, 3});
  hud.btnContinueFree = &free;
  // Off while out of view, or the card's own slide would carry it across the screen.
  free.gameObject().SetActive(false);
  // The mover sits on the holder, which stays active, and is given the inner button as the object
  // to switch. Putting it on the button itself would leave it on an object that starts inactive.
  auto& freeMover = freeHolder.AddComponent<MenuItemMoverOptimized>();
  freeMover.targetObj = &free.gameObject();
  freeMover.screenOrientation = ScreenOrientation::Bottom;
  freeMover.moveUpVec = {0, 400, 0};
  freeMover.startOutside = true;
  // Has to agree with startOutside and with the button being switched off above; the three
  // describe one hidden state.
  freeMover.isInside = false;
  hud.panelContinueFreeMover = &freeMover;
}

void BuildPausePanels(Builder& b, Transform& root, InGameHUDManager& hud) {
  auto& pause = b.Node("panelPause", root, {0, 0});
  pause.GetComponent<ui::Widget>()->depth = 60;
  hud.panelPauseTweener = &b.Panel(pause);
  auto& card = b.Card("card", pause.transform(), {460, 460});
  b.Keyed("title", card.transform(), "Paused", 44, {400, 56}, {0, 180}, kAccent);
  // Offsets leave even gaps of 14 under the larger first button: it covers 50 to 130, Restart -36
  // to 36, Settings -122 to -50 and Home -208 to -136.
  hud.btnPauseContinue = &b.Button("btnPauseContinue", card.transform(), "Resume", {360, 80}, {0, 90}, kGreen, 28);
  hud.btnPauseRestart = &b.Button("btnPauseRestart", card.transform(), "Restart", {360, 72}, {0, 0}, kGrey);
  hud.btnPauseSettings = &b.Button("btnPauseSettings", card.transform(), "Settings", {360, 72}, {0, -86}, kGrey);
  hud.btnPauseHome = &b.Button("btnPauseHome", card.transform(), "Home", {360, 72}, {0, -172}, kRed);

  auto& settings = b.Node("panelSettings", root, {0, 0});
  // Higher than the pause panel (60) and the second dimmer (70), so settings can open on top of a
  // paused game. It comes in from the right with a travel of 1600, which is 1000 times the 1.6 of
  // Panel.
  settings.GetComponent<ui::Widget>()->depth = 80;
  hud.panelSettingsTweener = &b.Panel(settings, ScreenOrientation::Right, 1000);
  auto& sc = b.Card("card", settings.transform(), {760, 560});
  b.Keyed("title", sc.transform(), "Settings", 38, {600, 48}, {0, 240}, kAccent);
  // Returns the label because a few rows keep theirs in the HUD, so that a caption can be changed
  // together with its control. The other callers ignore the result.
  auto caption = [&](const char* name, const char* key, glm::vec2 pos) -> ui::Label& {
    auto& l = b.Keyed(name, sc.transform(), key, 22, {260, 30}, pos, kText);
    l.align = ui::TextAlign::Left;
    return l;
  };
  auto toggle = [&](const char* name, glm::vec2 pos) -> ui::Toggle& {
    auto& box = b.Sprite(name, sc.transform(), "badge", {48, 48}, pos, Color(0.85f, 0.87f, 0.92f, 1));
    auto& check = b.Sprite("check", box.transform(), "check", {40, 40}, {0, 0}, Color(0.2f, 0.6f, 0.2f, 1));
    auto& t = box.gameObject().AddComponent<ui::Toggle>();
    t.normalColor = box.color;
    // The mark is a separate child object handed to the toggle, so showing it does not touch the
    // box behind it.
    t.checkmark = &check.gameObject();
    return t;
  };
  auto popup = [&](const char* name, glm::vec2 pos, std::initializer_list<const char*> items, ui::Label*& label) -> ui::PopupList& {
    auto& bg = b.Sprite(name, sc.transform(), "button", {220, 48}, pos, Color(0.35f, 0.38f, 0.48f, 1));
    // Lifts the list's box above the neighbouring rows, which share the card and come close below
    // it.
    bg.depth = 5;
    auto& list = bg.gameObject().AddComponent<ui::PopupList>();
    for (const char* item : items) list.items.emplace_back(item);
    // The entries given by the callers are text keys, not finished words. The value label is
    // passed on twice, to the list and through the reference to the HUD.
    list.itemsAreKeys = true;
    list.rowHeight = 40;
    label = &b.Label("value", bg.transform(), "", 20, {200, 40}, {0, 2});
    list.label = label;
    return list;
  };
  // Centres of the two caption columns, -200 and 150. As captions are 260 wide and left aligned,
  // their text begins at -330 and 20. Controls are placed relative to the same values, so moving a
  // column takes its controls along.
  const float lx = -350 + 20 + 130, rx = 20 + 130;
  caption("lblMusic", "Music", {lx, 170});
  hud.cbMusic = &toggle("cbMusic", {lx + 150, 170});
  caption("lblSound", "SoundEffects", {rx, 170});
  hud.cbSound = &toggle("cbSound", {rx + 180, 170});
  caption("lblSteering", "Steering", {lx, 100});
  hud.comboSteering = &popup("comboSteering", {rx + 90, 100}, {"Tilt", "Buttons", "Handlebar", "Gamepad"}, hud.lblComboSteering);
  caption("lblThrottle", "Throttle", {lx, 40});
  hud.comboThrottle = &popup("comboThrottle", {rx + 90, 40}, {"Auto", "Manual"}, hud.lblComboThrottle);
  caption("lblGears", "Gears", {lx, -20});
  hud.comboGear = &popup("comboGear", {rx + 90, -20}, {"Auto", "Manual"}, hud.lblComboGear);
  hud.lblDetachBrakes = &caption("lblDetachBrakes", "DetachBrakes", {lx, -85});
  hud.cbDetachBrakes = &toggle("cbDetachBrakes", {lx + 150, -85});
  hud.lblInvertControls = &caption("lblInvertControls", "InvertControls", {rx, -85});
  hud.cbInvertControls = &toggle("cbInvertControls", {rx + 180, -85});
  hud.lblSensitivity = &caption("lblSensitivity", "Sensitivity", {lx, -150});
  auto& sldBg = b.Sprite("sldSensitivity", sc.transform(), "bar", {360, 20}, {rx + 40, -150}, Color(0, 0, 0, 0.5f));
  auto& sldFill = b.Sprite("fill", sldBg.transform(), "white", {352, 10}, {0, 0}, kAccent);
  sldFill.type = ui::SpriteType::FilledHorizontal;
  auto& slider = sldBg.gameObject().AddComponent<ui::Slider>();
  // The slider is on the background object, and the fill and thumb are its children. The fill is
  // 352 wide in a track of 360, which leaves a margin of 4 at either end.
  slider.foreground = &sldFill;
  slider.thumb = &b.Sprite("thumb", sldBg.transform(), "circle", {30, 30}, {0, 0}, Color(0.95f, 0.96f, 1, 1));
  hud.sldSensitivity = &slider;
  hud.imgSensitivity = &b.Sprite("imgSensitivity", sc.transform(), "ring", {26, 26}, {lx + 110, -150});
  hud.btnSettingsClose = &b.Button("btnSettingsClose", sc.transform(), "Close", {260, 70}, {0, -230}, kGreen);
}

void BuildTutorials(Builder& b, Transform& root, InGameHUDManager& hud) {
  // Pointer hints: a bubble beside the control it points at; `points` is the way from the
  // bubble to the control.
  enum class Points { Up, Down, Left, Right };
  // Creates a bubble in one of two kinds, chosen by whether a slot for an OK button is passed.
  // Without one it is a passive hint of 300 by 100 at depth 45, below the first dimmer. With one
  // it measures 460 by 220, blocks touches and lies at 65, above that dimmer. The results come
  // back through the reference parameters, so the HUD's fields are filled directly.
  auto hint = [&](const char* name, const char* key, glm::vec2 targetPos, glm::vec2 anchorAt, Points points,
                  MenuItemShower*& panel, Transform*& target, ui::Button** ok) {
    auto& t = b.Node("target", root, targetPos, anchorAt);
    target = &t.transform();
    // Same parent and anchor as the target, so placing it on the target's position lines
    // the pointer up with the control; the bubble grows away from the pointer.
    const glm::vec2 size{ok ? 460.f : 300.f, ok ? 220.f : 100.f};
    auto& bubble = b.Sprite(name, root, "panel", size, targetPos, Color(1, 0.96f, 0.86f, 0.97f), anchorAt);
    struct Side {
      glm::vec2 pivot, edge, offset;
      float angle;
    };
    // One row per direction: the bubble's pivot, the edge the pointer is fixed to, its offset and
    // its angle. For Up the pivot is the top middle, so the bubble hangs below the target and the
    // pointer stands on its upper edge, turned by 90 degrees. The pointer is 40 wide and centred
    // 14 outside the edge, so it reaches 34 units beyond the bubble.
    const Side side = points == Points::Up     ? Side{{0.5f, 1}, anchor::kTop, {0, 14}, 90}
                      : points == Points::Down ? Side{{0.5f, 0}, anchor::kBottom, {0, -14}, -90}
                      : points == Points::Left ? Side{{0, 0.5f}, anchor::kLeft, {-14, 0}, 180}
                                               : Side{{1, 0.5f}, anchor::kRight, {14, 0}, 0};
    // The position was set to the target before and is not changed, so the new pivot shifts the
    // bubble to the side away from the control.
    bubble.pivot = side.pivot;
    bubble.depth = ok ? 65 : 45;
    auto& text = b.Keyed("text", bubble.transform(), key, 22, {size.x - 40, 80}, {0, ok ? 40.f : 0.f},
                         Color(0.12f, 0.12f, 0.15f, 1));
    // Keyed adds a dark outline, which would smear the dark text on this light bubble.
    text.effect = ui::TextEffect::None;
    text.SetWrapWidth(size.x - 40);
    auto& arrow = b.Sprite("pointer", bubble.transform(), "arrow", {40, 40}, side.offset,
                           Color(1, 0.96f, 0.86f, 0.97f), side.edge);
    arrow.transform().SetLocalEulerAngles({0, 0, side.angle});
    if (ok) {
      *ok = &b.Button("ok", bubble.transform(), "Ok", {200, 64}, {0, -60}, kGreen);
      bubble.gameObject().AddComponent<ui::TouchBlocker>();
    }
    auto& shower = bubble.gameObject().AddComponent<MenuItemShower>();
    shower.startDeactive = true;
    panel = &shower;
  };
  // The pedal hints sit beside the pedals, on the road's side, so the ride buttons above the
  // pedals stay in view: the pointer ends just short of the big pad's inner edge.
  constexpr float kPedalHintX = 24 + 220 + 38, kPedalHintY = 24 + 176;
  // With the pointer reaching 34 units past x = 282, it ends at 248 from the screen edge, 4 short
  // of the big pad, whose inner edge is at 244. The throttle hint sits on the right and the brake
  // hint mirrors it on the left.
  hint("panelTutorialThrottle", "TutorialThrottle", {-kPedalHintX, kPedalHintY}, anchor::kBottomRight, Points::Right,
       hud.panelTutorialThrottle, hud.tutorialThrottleTarget, nullptr);
  hint("panelTutorialBrake", "TutorialBrake", {kPedalHintX, kPedalHintY}, anchor::kBottomLeft, Points::Left,
       hud.panelTutorialBrake, hud.tutorialBrakeTarget, nullptr);
  hint("panelTutorialTimeLeft", "TutorialTimeLeft", {0, -(20 + 80 + 30)}, anchor::kTop, Points::Up,
       hud.panelTutorialTimeLeft, hud.tutorialTimeLeftTarget, nullptr);
  hint("panelTutorialWheelie", "TutorialWheelie", {24 + 150, 24 + 260 + 140}, anchor::kBottomLeft, Points::Down,
       hud.panelTutorialWheelie, hud.tutorialWheelieTarget, nullptr);
  // This hint and the overtaking hint pass a button slot, so they get the large bubble that waits
  // for OK; the four before them pass null.
  hint("panelTutorialHighSpeed", "TutorialHighSpeed", {-(24 + 240), -(20 + 80 + 12 + 56 + 30)}, anchor::kTopRight,
       Points::Up, hud.panelTutorialHighSpeed, hud.tutorialHighSpeedTarget, &hud.btnTutorialHighSpeedOK);
  hint("panelTutorialOvertake", "TutorialOvertake", {0, 40}, anchor::kCenter, Points::Down, hud.panelTutorialOvertake,
       hud.tutorialOvertakeTarget, &hud.btnTutorialOvertakeOK);
}

void BuildResults(Builder& b, Transform& root, InGameHUDManager& hud) {
  auto& results = b.Node("Results", root, {0, 0});
  results.GetComponent<ui::Widget>()->depth = 60;
  results.GetComponent<ui::Widget>()->fillParent = true;
  // The shaker is on the common parent, so headline, summary, level bar and buttons move as one.
  // The reward panels below are attached to the screen root and stay out of it.
  hud.panelShaker = &results.AddComponent<PanelShaker>();
  Transform& rt = results.transform();

  // Headline and score, top.
  auto& score = b.Node("panelGameOverScore", rt, {0, 250});
  hud.panelGameOverScoreTweener = &b.Panel(score, ScreenOrientation::Top, 600);
  // The negative and the positive headline have the same place, so just one of them should carry
  // text at a time. Their scalers differ: the positive one starts big.
  auto& negative = b.Label("lblGameOverNegativeResult", score.transform(), "", 52, {900, 64}, {0, 40}, Color(1, 0.4f, 0.32f, 1));
  hud.lblGameOverNegativeResult = &negative;
  hud.lblGameOverNegativeResultTrans = &negative.transform();
  auto& negScaler = negative.gameObject().AddComponent<MenuItemScaler>();
  negScaler.scaleBig = 2;
  hud.lblGameOverNegativeResultScaler = &negScaler;
  auto& positive = b.Label("lblGameOverPositiveResult", score.transform(), "", 56, {900, 64}, {0, 40}, Color(0.45f, 1, 0.35f, 1));
  hud.lblGameOverPositiveResult = &positive;
  auto& posScaler = positive.gameObject().AddComponent<MenuItemScaler>();
  posScaler.startBig = true;
  posScaler.scaleBig = 2.5f;
  hud.lblGameOverPositiveResultScaler = &posScaler;
  // Begins 2 units wide and inactive, so the line has to be switched on and widened before it can
  // be seen.
  auto& line = b.Sprite("imgMissionCompletedLine", score.transform(), "white", {2, 5}, {0, 20}, Color(1, 0.3f, 0.25f, 1));
  line.gameObject().SetActive(false);
  hud.imgMissionCompletedLine = &line;
  b.Keyed("scoreCaption", score.transform(), "Score", 20, {300, 26}, {0, -12}, kDim);
  hud.lblGameOverScoreValue = &b.Label("lblGameOverScoreValue", score.transform(), "0", 46, {500, 54}, {0, -46}, kAccent);

  // Summary: the ride's lines with their cash.
  auto& summary = b.Node("panelGameOverSummary", rt, {0, 10});
  hud.panelGameOverSummaryTweener = &b.Panel(summary, ScreenOrientation::Left, 900);
  auto& card = b.Card("card", summary.transform(), {720, 300});
  // The captions, the value fields and lblGameOverLineMoney are matched by index, so a line has to
  // be added or moved in all three. The second table holds addresses of the HUD's pointers, which
  // lets the loop fill differently named fields.
  const char* keys[] = {"Distance", "Overtakes", "HighSpeed", "OppositeLane", "Mission"};
  ui::Label** values[] = {&hud.lblGameOverDistanceValue, &hud.lblGameOverOvertakeValue, &hud.lblGameOverHighSpeedValue,
                          &hud.lblGameOverOppositeValue, &hud.lblGameOverMissionValue};
  for (int i = 0; i < 5; ++i) {
    // Rows are 42 apart and 36 high, so their centres lie at 118, 76, 34, -8 and -50. That leaves
    // room for the divider at -96 and the total at -124; a sixth row would run into the divider.
    const float y = 118 - i * 42.f;
    b.Sprite("row", card.transform(), "bar", {680, 36}, {0, y}, Color(1, 1, 1, i % 2 ? 0.02f : 0.05f));
    auto& k = b.Keyed("key", card.transform(), keys[i], 22, {260, 30}, {-200, y}, kDim);
    k.align = ui::TextAlign::Left;
    auto& v = b.Label("value", card.transform(), "-", 24, {160, 30}, {40, y}, kText);
    v.align = ui::TextAlign::Right;
    *values[i] = &v;
    b.Sprite("coin", card.transform(), kCashIcon, {28, 28}, {150, y}, kCashTint);
    auto& m = b.Label("money", card.transform(), "0", 24, {160, 30}, {240, y}, Color(1, 0.85f, 0.35f, 1));
    m.align = ui::TextAlign::Right;
    hud.lblGameOverLineMoney[static_cast<size_t>(i)] = &m;
  }
  b.Sprite("divider", card.transform(), "white", {680, 2}, {0, -96}, Color(1, 1, 1, 0.2f));
  auto& totalKey = b.Keyed("total", card.transform(), "Total", 28, {260, 34}, {-200, -124}, kText);
  totalKey.align = ui::TextAlign::Left;
  b.Sprite("coin", card.transform(), kCashIcon, {38, 38}, {130, -124}, kCashTint);
  auto& total = b.Label("lblGameOverTotalMoney", card.transform(), "0", 36, {200, 40}, {220, -124}, Color(1, 0.8f, 0.2f, 1));
  total.align = ui::TextAlign::Right;
  hud.lblGameOverTotalMoney = &total;
  // The bonus badges ride beside the card; out of view they are switched off, so the
  // summary's own slide never carries them across the screen empty.
  auto bonus = [&](const char* name, float y, ui::Label*& label, MenuItemMover*& mover) {
    // The card ends at 363 with its rim, and a badge 200 wide centred on 470 starts at 370, so it
    // clears the card by 7. The holder belongs to the summary and slides with it, while its own
    // mover brings the badge in from the right and switches the inner object.
    auto& holder = b.Node(name, summary.transform(), {470, y});
    auto& bg = b.Sprite("bg", holder.transform(), "badge", {200, 44}, {0, 0}, Color(0.12f, 0.5f, 0.2f, 0.95f));
    label = &b.Label("text", bg.transform(), "", 22, {190, 34}, {0, 1});
    bg.gameObject().SetActive(false);
    auto& m = holder.AddComponent<MenuItemMoverOptimized>();
    m.targetObj = &bg.gameObject();
    m.screenOrientation = ScreenOrientation::Right;
    m.moveRightVec = {700, 0, 0};
    m.startOutside = true;
    m.isInside = false;
    mover = &m;
  };
  bonus("lblGameOverTotalTimeOfDay", -100, hud.lblGameOverTotalTimeOfDay, hud.lblGameOverTotalTimeOfDayMover);
  bonus("lblGameOverTotalDouble", -150, hud.lblGameOverTotalDouble, hud.lblGameOverTotalDoubleMover);

  // Level bar.
  auto& level = b.Node("panelGameOverLevel", rt, {0, -185});
  hud.panelGameOverLevelTweener = &b.Panel(level, ScreenOrientation::Bottom, 600);
  auto& levelBadge = b.Sprite("badge", level.transform(), "circle", {70, 70}, {-330, 0}, kAccent);
  hud.lblGameOverLevelTrans = &levelBadge.transform();
  hud.lblGameOverLevel = &b.Label("lblGameOverLevel", levelBadge.transform(), "1", 32, {70, 40}, {0, 1});
  // Lies exactly over the current level number and starts inactive and big, ready to take over
  // from it when the level rises.
  auto& upper = b.Label("lblGameOverLevelUpper", levelBadge.transform(), "2", 32, {70, 40}, {0, 1});
  upper.gameObject().SetActive(false);
  hud.lblGameOverLevelUpper = &upper;
  auto& upperScaler = upper.gameObject().AddComponent<MenuItemScaler>();
  upperScaler.startBig = true;
  hud.lblGameOverLevelUpperScaler = &upperScaler;
  b.Sprite("barBg", level.transform(), "bar", {584, 28}, {5, 0}, Color(1, 1, 1, 0.12f));
  auto& barL = b.Sprite("sldGameOverLevelLeft", level.transform(), "bar", {290, 24}, {-140, 0}, Color(0.3f, 0.75f, 1, 1));
  barL.type = ui::SpriteType::FilledHorizontal;
  auto& barR = b.Sprite("sldGameOverLevelRight", level.transform(), "bar", {290, 24}, {150, 0}, Color(0.3f, 0.75f, 1, 1));
  barR.type = ui::SpriteType::FilledHorizontal;
  barR.gameObject().SetActive(false);  // one bar is enough in this layout; both get the same value
  // The left bar is widened to the full length: 580 centred on 5 spans -285 to 295, which leaves a
  // rim of 2 inside the background's 584.
  barL.size.x = 580;
  barL.transform().localPosition = {5, 0, 0};
  hud.sldGameOverLevelLeft = &barL;
  hud.sldGameOverLevelRight = &barR;
  b.Keyed("levelCaption", level.transform(), "Level", 18, {200, 24}, {-330, -48}, kDim);

  // Buttons: one row, evenly spaced. Career swaps Leaderboards and Restart for the mission
  // pair: a restart (green while the mission is still to beat) and Next beside it.
  auto& buttons = b.Node("panelGameOverButtons", rt, {0, 40}, anchor::kBottom);
  hud.panelGameOverButtonsTweener = &b.Panel(buttons, ScreenOrientation::Bottom, 400);
  constexpr float kRowGap = 20, kHomeWidth = 210, kWideWidth = 260, kBoardWidth = 240;
  // Returns the centres of buttons laid side by side, with the row as a whole centred on 0. For
  // widths 210, 240 and 260 the total with two gaps is 750, so it starts at -375 and the centres
  // are -270, -25 and 245. The career widths 210, 260 and 260 give -280, -25 and 255.
  auto row = [&](std::initializer_list<float> widths) {
    float total = kRowGap * static_cast<float>(widths.size() - 1);
    for (float w : widths) total += w;
    std::vector<float> centres;
    float x = -total / 2;
    for (float w : widths) {
      centres.push_back(x + w / 2);
      x += w + kRowGap;
    }
    return centres;
  };
  const std::vector<float> plain = row({kHomeWidth, kBoardWidth, kWideWidth});
  const std::vector<float> career = row({kHomeWidth, kWideWidth, kWideWidth});
  // Home is one button for both rows and takes its place from the career row.
  hud.btnGameOverHome = &b.Button("btnGameOverHome", buttons.transform(), "Home", {kHomeWidth, 76}, {career[0], 20}, kGrey);
  hud.btnGameOverLeaderboard = &b.Button("btnGameOverLeaderboard", buttons.transform(), "Leaderboards",
                                         {kBoardWidth, 76}, {plain[1], 20}, kBlue, 22);
  hud.btnGameOverRestart =
      &b.Button("btnGameOverRestart", buttons.transform(), "Restart", {kWideWidth, 76}, {plain[2], 20}, kGreen, 28);
  // The grey and the green restart buttons have the same place and size, so they are alternatives
  // and should not be active together.
  hud.btnGameOverMissionRestart = &b.Button("btnGameOverMissionRestart", buttons.transform(), "Restart",
                                            {kWideWidth, 76}, {career[1], 20}, kGrey);
  hud.btnGameOverMissionRestartGreen = &b.Button("btnGameOverMissionRestartGreen", buttons.transform(), "Restart",
                                                 {kWideWidth, 76}, {career[1], 20}, kGreen, 28);
  hud.btnGameOverMissionNext = &b.Button("btnGameOverMissionNext", buttons.transform(), "NextMission",
                                         {kWideWidth, 76}, {career[2], 20}, kGreen, 24);

  // Sparkle: a burst of stars at the headline or the level badge.
  auto& sparkle = b.Sprite("sparkles", rt, "star", {120, 120}, {0, 250}, Color(1, 0.9f, 0.4f, 1));
  // Lifts the stars above the other parts of the results. The HUD also keeps the transform, which
  // allows the burst to be moved from the headline to the level badge.
  sparkle.depth = 5;
  sparkle.gameObject().SetActive(false);
  hud.sparkles = &sparkle;
  hud.sparklesTrans = &sparkle.transform();

  // The reward chain, over the second dimmer.
  auto modal = [&](const char* name) -> Transform& {
    // These holders hang on the screen root and not on the results node, so their depth of 80 is
    // weighed against the second dimmer at 70 and they stay in front of it.
    auto& holder = b.Node(name, root, {0, 0});
    holder.GetComponent<ui::Widget>()->depth = 80;
    return holder.transform();
  };
  {
    Transform& h = modal("panelLevelReward");
    hud.panelLevelRewardTweener = &b.Panel(h.gameObject());
    auto& c = b.Card("card", h, {560, 380});
    b.Keyed("title", c.transform(), "LevelUp", 46, {500, 56}, {0, 140}, kAccent);
    auto& desc = b.Label("lblLevelRewardDesc", c.transform(), "", 26, {500, 60}, {0, 74}, kText);
    desc.SetWrapWidth(500);
    hud.lblLevelRewardDesc = &desc;
    b.Sprite("cashIcon", c.transform(), kCashIcon, {56, 56}, {-150, 0}, kCashTint);
    hud.lblLevelRewardPriceCash = &b.Label("lblLevelRewardPriceCash", c.transform(), "0", 34, {160, 44}, {-60, 0}, kText);
    b.Sprite("goldIcon", c.transform(), kGoldIcon, {56, 56}, {70, 0}, kGoldTint);
    hud.lblLevelRewardPriceGold = &b.Label("lblLevelRewardPriceGold", c.transform(), "0", 34, {120, 44}, {150, 0}, kText);
    hud.btnLevelRewardOk = &b.Button("btnLevelRewardOk", c.transform(), "Ok", {240, 76}, {0, -128}, kGreen, 28);
  }
  {
    Transform& h = modal("panelFeatureUnlock");
    hud.panelFeatureUnlockTweener = &b.Panel(h.gameObject());
    auto& c = b.Card("card", h, {600, 420});
    hud.lblFeatureUnlockHeader = &b.Label("lblFeatureUnlockHeader", c.transform(), "", 38, {560, 48}, {0, 160}, kAccent);
    // The pictures overlap and stand for alternatives: a big one with a small one beside it, a
    // single square, or the bike. The names given here are only starting values, and all four are
    // left active, so whoever opens the panel has to choose.
    hud.imgFeatureBig = &b.Sprite("imgFeatureBig", c.transform(), "endless", {150, 150}, {-70, 30});
    hud.imgFeatureSmall = &b.Sprite("imgFeatureSmall", c.transform(), "oneway", {90, 90}, {90, 0});
    hud.imgFeatureSquare = &b.Sprite("imgFeatureSquare", c.transform(), "horn2", {150, 150}, {0, 30});
    auto& bike = b.Sprite("imgFeatureBike", c.transform(), "hudBike", {220, 165}, {0, 30}, Color(0.9f, 0.92f, 1, 1));
    hud.imgFeatureBike = &bike;
    hud.imgFeatureBikeTrans = &bike.transform();
    auto& feature = b.Label("lblFeature", c.transform(), "", 30, {560, 40}, {0, -80}, kText);
    hud.lblFeature = &feature;
    hud.lblFeatureTrans = &feature.transform();
    hud.btnFeatureUnlockOk = &b.Button("btnFeatureUnlockOk", c.transform(), "Ok", {220, 72}, {-120, -160}, kGreen, 28);
    // The View button has its own mover on a holder, so it can be brought in or left out while OK
    // stays put. OK spans -230 to -10 and View 20 to 240.
    auto& viewHolder = b.Node("btnFeatureUnlockView", c.transform(), {130, -160});
    hud.btnFeatureUnlockViewMover = &b.Mover(viewHolder, ScreenOrientation::Bottom, 1200);
    hud.btnFeatureUnlockView = &b.Button("button", viewHolder.transform(), "View", {220, 72}, {0, 0}, kBlue, 26);
  }
  {
    Transform& h = modal("panelMissionReward");
    hud.panelMissionRewardTweener = &b.Panel(h.gameObject());
    auto& c = b.Card("card", h, {520, 340});
    b.Keyed("title", c.transform(), "Reward", 44, {480, 56}, {0, 120}, kAccent);
    b.Sprite("star", c.transform(), "star", {110, 110}, {-80, 20}, Color(1, 0.82f, 0.2f, 1));
    hud.lblMissionRewardPriceGold = &b.Label("lblMissionRewardPriceGold", c.transform(), "0", 48, {160, 60}, {70, 20}, kText);
    hud.btnMissionRewardOk = &b.Button("btnMissionRewardOk", c.transform(), "Ok", {240, 76}, {0, -110}, kGreen, 28);
  }
  {
    // Attached to the right edge at depth 65: in front of the results (60), but behind the second
    // dimmer, so a reward panel covers it.
    auto& h = b.Node("panelPromotion", root, {-220, 120}, anchor::kRight);
    h.GetComponent<ui::Widget>()->depth = 65;
    hud.panelPromotionTweener = &b.Panel(h, ScreenOrientation::Right, 600);
    auto& c = b.Card("card", h.transform(), {380, 220});
    auto& msg = b.Label("lblPromotionMessage", c.transform(), "", 22, {340, 110}, {0, 40}, kText);
    msg.SetWrapWidth(340);
    hud.lblPromotionMessage = &msg;
    auto& ok = b.Button("btnPromotionOk", c.transform(), "", {240, 68}, {0, -62}, kBlue);
    // The button is made without a key and gets a plain label instead, so both the message and the
    // caption can be set as finished text.
    hud.lblPromotionBtn = &b.Label("caption", ok.transform(), "", 24, {230, 30}, {0, 3});
    hud.btnPromotionOk = &ok;
  }
}

// The handlebar scheme: a track the thumb slides along, bottom left (bottom right when the
// controls are inverted), below the ride buttons and clear of the pedals.
void BuildHandlebars(Builder& b, Transform& root, ControllerGUIManager& gui) {
  struct Side {
    const char* name;
    glm::vec2 anchorAt;
    float sign;
    ControlGroup group;
  };
  constexpr glm::vec2 kTrack{440, 150};
  constexpr float kMargin = 24;
  // The two sides differ in anchor, sign and group; the rest is shared. The sign mirrors the
  // horizontal offset, which puts the track's centre at 244 on the left and -244 on the right,
  // both 99 above the lower edge.
  const Side sides[] = {{"handlebarLeft", anchor::kBottomLeft, 1, ControlGroup::LeftHandle},
                        {"handlebarRight", anchor::kBottomRight, -1, ControlGroup::RightHandle}};
  for (const Side& side : sides) {
    auto& track = b.Sprite(side.name, root, "panel", kTrack,
                           {side.sign * (kMargin + kTrack.x / 2), kMargin + kTrack.y / 2}, kPad, side.anchorAt);
    for (float dir : {-1.f, 1.f}) {
      auto& arrow = b.Sprite("arrow", track.transform(), "arrow", {34, 34}, {dir * (kTrack.x / 2 - 30), 0},
                             Color(1, 1, 1, 0.45f));
      if (dir < 0) arrow.transform().SetLocalEulerAngles({0, 0, 180});
    }
    // At 300 by 84 the picture keeps the proportions of its atlas cell of 200 by 56.
    auto& graphic = b.Sprite("graphic", track.transform(), "hudHandlebar", {300, 84}, {0, 8}, Color(1, 1, 1, 0.85f));
    auto& thumb = b.Sprite("thumb", track.transform(), "circle", {86, 86}, {0, 0}, Color(1, 0.702f, 0, 0.35f));
    b.Sprite("ring", thumb.transform(), "ring", {86, 86}, {0, 0}, Color(1, 1, 1, 0.7f));
    auto& bar = track.gameObject().AddComponent<UIHandlebar>();
    // The handlebar gets the same width as the drawn track, so changing kTrack keeps the picture
    // and the thumb's range in step.
    bar.width = kTrack.x;
    bar.handlebarGraphic = &graphic.transform();
    bar.thumb = &thumb.transform();
    // Files the track under its group just as the pads are, so the handlebar takes part in the
    // same switching by scheme.
    gui.List(side.group).push_back(&track.gameObject());
  }
}

}  // namespace

void AddHudSprites(engine::Engine& engine) {
  ui::SpriteAtlas& atlas = ui::SpriteAtlas::For(engine);
  // The first sprite added stands for the whole set, so a second call for the same engine returns
  // at once and nothing is added twice.
  if (atlas.Find("hudCrack")) return;
  atlas.Add("hudCrack", 256, 144, {}, PaintCrack);
  atlas.Add("hudBlood", 96, 96, {}, PaintBlood);
  atlas.Add("hudPause", 48, 48, {}, PaintPause);
  atlas.Add("hudHorn", 48, 48, {}, PaintHorn);
  atlas.Add("hudWheelie", 48, 48, {}, PaintWheelie);
  atlas.Add("hudEye", 48, 48, {}, PaintEye);
  atlas.Add("hudBike", 64, 48, {}, PaintBike);
  atlas.Add("hudFlag", 18, 24, {}, PaintFlag);
  atlas.Add("hudGear", 48, 48, {}, PaintGearArrow);
  atlas.Add("hudVideo", 48, 48, {}, PaintVideo);
  atlas.Add("hudHandlebar", 200, 56, {}, PaintHandlebar);
  // The feature announcement's tiles and the scene's bike icons share the bike picture.
  const char* tiles[] = {"endless", "timeTrial", "relax",  "oneway", "twoway", "highway", "desert", "city",
                         "winter",  "noon",      "evening", "night", "horn2",  "wheelie", "look"};
  // The lambda copies the counter when it is created, so each painter keeps its own number.
  // Capturing the counter by reference would leave the painters with a dangling local. The order
  // of the names decides which sign a tile gets.
  int sign = 0;
  for (const char* name : tiles)
    atlas.Add(name, 56, 56, {}, [s = sign++](Image& im, int x, int y, int w, int h) { PaintTile(im, x, y, w, h, s); });
}

void BuildHudLayout(engine::Engine& engine, InGameHUDManager& hud) {
  AddHudSprites(engine);
  engine.BeginBuild();
  auto& rootObject = engine.CreateObject("HudRoot");
  rootObject.AddComponent<ui::UiRoot>();
  Transform& root = rootObject.transform();
  // Must exist before the controls and handlebars are built, because both file their objects in
  // its lists.
  auto& gui = rootObject.AddComponent<ControllerGUIManager>();
  Builder b{engine};
  BuildControls(b, root, hud, gui);
  BuildHandlebars(b, root, gui);
  BuildReadouts(b, root, hud);
  BuildOverlays(b, root, hud);
  BuildTutorials(b, root, hud);
  BuildContinuePanel(b, root, hud);
  BuildPausePanels(b, root, hud);
  BuildResults(b, root, hud);
  // Passes the address of a flag inside the HUD manager, not its value, so the manager has to
  // outlive the notice.
  BuildSaveNotice(engine, root, /*isMenu=*/false, &hud.isPanelGameOverActive, 62, kResultsNoticePlace);
  engine.EndBuild();
  BuildMessageBox(engine, root, false);

  // Shape every running read-out once with all the characters it will show, so the glyphs
  // are cached and the labels' buffers sized before the ride: riding then allocates nothing.
  constexpr std::string_view kWarm = "+-0123456789,.x";
  std::vector<ui::Label*> live = {hud.lblScoreValue,  hud.lblTimeValue,         hud.lblDistanceValue,
                                  hud.lblComboValue,  hud.lblSpeedValue,        hud.lblHighSpeedValue,
                                  hud.lblOpposingLaneValue, hud.missionValueLabel, hud.lblContinuePrice};
  // The pop-up texts are warmed too, though they are parked off the screen, since they would
  // otherwise be shaped for the first time in mid-ride.
  for (ui::Label* l : hud.closeCallTexts) live.push_back(l);
  // This overwrites the starting texts given above, such as "0" or "100.0", so the HUD has to
  // write real values before the labels are shown.
  for (ui::Label* l : live) l->SetText(kWarm);
  // Setting the text alone is not relied on to do the work; this explicit layout pass runs now,
  // while the warm-up text is in place.
  rootObject.GetComponent<ui::UiRoot>()->Layout();
}

}  // namespace ls::content
