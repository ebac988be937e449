/*
 * Draws the flags for the language list in code and adds them to the sprite atlas, so no image
 * files are needed for them. AddLanguageFlags walks kFlags, asks MenuSettingsManager for a flag's
 * sprite name and registers its painter unless the atlas already has that name. A painter gets the
 * image and the corner of its cell and builds the flag from the helpers, with later shapes
 * covering earlier ones, so the order of calls matters. Coordinates are offsets from that corner,
 * with y growing upwards.
 */
#include "content/menus/language_flags.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "engine/ui/sprite_atlas.h"
#include "localization/localization.h"
#include "menus/settings/menu_settings_manager.h"

namespace ls::content::menu {

namespace {

using engine::Image;
namespace paint = ui::paint;

struct Rgb {
  uint8_t r, g, b;
};
constexpr Rgb kWhite{255, 255, 255}, kRed{206, 17, 38}, kBlue{0, 56, 147}, kYellow{255, 204, 0};

// Cell size shared by the atlas entry and the painters. Many painters use fixed offsets that suit
// 60 by 40, such as a centre at (30, 20), so changing these means redrawing the flags.
constexpr int kW = 60, kH = 40;

void Box(Image& im, float x, float y, float w, float h, Rgb c) {
  // Converts to whole pixels by cutting off the fraction: 26.5 becomes 26. The 0 is the corner
  // radius, giving square corners.
  paint::FillRoundedRect(im, static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h), 0, c.r,
                         c.g, c.b);
}
void Poly(Image& im, std::initializer_list<glm::vec2> pts, Rgb c) {
  // Room for 12 points, which is the limit for a caller; Diagonal passes 4.
  glm::vec2 p[12];
  int n = 0;
  for (glm::vec2 v : pts) p[n++] = v;
  paint::FillPolygon(im, p, n, c.r, c.g, c.b);
}
// A five-pointed star around (cx, cy), its first point at `angle` radians.
void Star(Image& im, float cx, float cy, float radius, float angle, Rgb c) {
  glm::vec2 p[10];
  for (int i = 0; i < 10; ++i) {
    // Even points lie on the outer circle and odd ones at 0.4 of it, so a radius of 5 gives
    // notches at 2. The step of 0.6283185 is a tenth of a full turn, 36 degrees.
    const float r = i % 2 == 0 ? radius : radius * 0.4f;
    const float a = angle + static_cast<float>(i) * 0.6283185f;
    p[i] = {cx + r * std::cos(a), cy + r * std::sin(a)};
  }
  paint::FillPolygon(im, p, 10, c.r, c.g, c.b);
}
// Bands top to bottom, with their shares of the height.
void Rows(Image& im, int x, int y, std::initializer_list<std::pair<Rgb, float>> bands) {
  float total = 0;
  for (const auto& b : bands) total += b.second;
  // Starts at the top edge and works down, because y grows upwards while the bands are listed from
  // the top. The shares are relative: 1, 2, 1 add up to 4 and give heights of 10, 20 and 10.
  float top = y + kH;
  for (const auto& b : bands) {
    const float h = kH * b.second / total;
    Box(im, x, top - h, kW, h + 0.5f, b.first);
    top -= h;
  }
}
void Columns(Image& im, int x, int y, std::initializer_list<Rgb> bands) {
  // Equal widths from left to right: three bands are 20 wide and start at x, x + 20 and x + 40.
  const float w = static_cast<float>(kW) / static_cast<float>(bands.size());
  float left = x;
  for (Rgb c : bands) {
    Box(im, left, y, w + 0.5f, kH, c);
    left += w;
  }
}
// A cross set towards the hoist, as on the northern flags.
void NordicCross(Image& im, int x, int y, Rgb field, Rgb cross) {
  Box(im, x, y, kW, kH, field);
  // The upright is centred at 17 + 4 = 21, left of the middle at 30; the crossbar is centred at
  // 20, half the height.
  Box(im, x + 17, y, 8, kH, cross);
  Box(im, x, y + 16, kW, 8, cross);
}
// A band from corner to corner, `width` across.
void Diagonal(Image& im, glm::vec2 a, glm::vec2 b, float width, Rgb c) {
  const glm::vec2 d = b - a;
  const float len = std::hypot(d.x, d.y);
  // A vector at right angles to the band, half its width long; adding and subtracting it at both
  // ends gives the four corners. From (0, 0) to (60, 40) with width 8 it is about (-2.2, 3.3). The
  // two ends must differ, since the length is a divisor.
  const glm::vec2 n{-d.y / len * width / 2, d.x / len * width / 2};
  Poly(im, {a + n, b + n, b - n, a - n}, c);
}

using Painter = void (*)(Image&, int, int);

// The painter is a plain function pointer, so the lambdas in the table can't capture anything;
// what they need comes in as arguments.
struct Flag {
  std::string_view language;
  Painter paint;
};

// The language text is what FlagSpriteName turns into the sprite name, so it must be spelled as
// the settings menu spells it.
constexpr Flag kFlags[] = {
    {"English",
     [](Image& im, int x, int y) {
       Box(im, x, y, kW, kH, {1, 33, 105});
       const glm::vec2 bl{x + 0.f, y + 0.f}, tr{x + kW + 0.f, y + kH + 0.f};
       const glm::vec2 tl{x + 0.f, y + kH + 0.f}, br{x + kW + 0.f, y + 0.f};
       // White goes under red for the diagonals, and the upright cross follows in the same way, so
       // it covers the diagonals where they meet.
       Diagonal(im, bl, tr, 8, kWhite);
       Diagonal(im, tl, br, 8, kWhite);
       Diagonal(im, bl, tr, 3, {200, 16, 46});
       Diagonal(im, tl, br, 3, {200, 16, 46});
       Box(im, x + 24, y, 12, kH, kWhite);
       Box(im, x, y + 14, kW, 12, kWhite);
       Box(im, x + 26.5f, y, 7, kH, {200, 16, 46});
       Box(im, x, y + 16.5f, kW, 7, {200, 16, 46});
     }},
    {"Turkish",
     [](Image& im, int x, int y) {
       Box(im, x, y, kW, kH, {227, 10, 23});
       paint::FillCircle(im, x + 22.f, y + 20.f, 10, 255, 255, 255);
       // A smaller disc in the field colour, shifted 3 to the right, cuts the white disc into a
       // crescent. The white is 5 thick on the left, and the cut passes its right edge, 33 against
       // 32, so it opens there.
       paint::FillCircle(im, x + 25.f, y + 20.f, 8, 227, 10, 23);
       // An angle of half a turn points the star's first tip left, at the crescent.
       Star(im, x + 36.f, y + 20.f, 5, 3.14159f, kWhite);
     }},
    {"Danish", [](Image& im, int x, int y) { NordicCross(im, x, y, {200, 16, 46}, kWhite); }},
    {"Dutch", [](Image& im, int x, int y) { Rows(im, x, y, {{{174, 28, 40}, 1}, {kWhite, 1}, {{33, 70, 139}, 1}}); }},
    {"French", [](Image& im, int x, int y) { Columns(im, x, y, {{0, 35, 149}, kWhite, {237, 41, 57}}); }},
    {"German", [](Image& im, int x, int y) { Rows(im, x, y, {{{20, 20, 20}, 1}, {{221, 0, 0}, 1}, {{255, 206, 0}, 1}}); }},
    {"Hungarian",
     [](Image& im, int x, int y) { Rows(im, x, y, {{{205, 42, 62}, 1}, {kWhite, 1}, {{67, 111, 77}, 1}}); }},
    {"Italian", [](Image& im, int x, int y) { Columns(im, x, y, {{0, 146, 70}, kWhite, {206, 43, 55}}); }},
    {"Polish", [](Image& im, int x, int y) { Rows(im, x, y, {{kWhite, 1}, {{220, 20, 60}, 1}}); }},
    {"Portuguese",
     [](Image& im, int x, int y) {
       Box(im, x, y, kW, kH, {255, 0, 0});
       Box(im, x, y, 24, kH, {0, 102, 0});
       // Centred on x + 24, the seam between the two fields, so it lies half on each.
       paint::FillCircle(im, x + 24.f, y + 20.f, 9, 255, 204, 0);
       paint::FillCircle(im, x + 24.f, y + 20.f, 5, 255, 0, 0);
     }},
    {"Romanian", [](Image& im, int x, int y) { Columns(im, x, y, {{0, 43, 127}, {252, 209, 22}, kRed}); }},
    {"Russian", [](Image& im, int x, int y) { Rows(im, x, y, {{kWhite, 1}, {{0, 57, 166}, 1}, {{213, 43, 30}, 1}}); }},
    {"Spanish", [](Image& im, int x, int y) { Rows(im, x, y, {{{170, 21, 27}, 1}, {{241, 191, 0}, 2}, {{170, 21, 27}, 1}}); }},
    {"Swedish", [](Image& im, int x, int y) { NordicCross(im, x, y, {0, 106, 167}, kYellow); }},
    {"Indonesian", [](Image& im, int x, int y) { Rows(im, x, y, {{{255, 0, 0}, 1}, {kWhite, 1}}); }},
    {"Hindi",
     [](Image& im, int x, int y) {
       Rows(im, x, y, {{{255, 153, 51}, 1}, {kWhite, 1}, {{19, 136, 8}, 1}});
       // Three discs, large to small, make a ring 1.5 thick with a hub; drawn the other way round,
       // the largest would hide the rest.
       paint::FillCircle(im, x + 30.f, y + 20.f, 5.5f, 0, 0, 128);
       paint::FillCircle(im, x + 30.f, y + 20.f, 4, 255, 255, 255);
       paint::FillCircle(im, x + 30.f, y + 20.f, 1.2f, 0, 0, 128);
     }},
    {"Chinese",
     [](Image& im, int x, int y) {
       Box(im, x, y, kW, kH, {238, 28, 37});
       // A quarter turn, 1.5708, points the large star straight up. The small ones curve around
       // its right side, each turned 0.4 radians less than the one before.
       Star(im, x + 11.f, y + 29.f, 7, 1.5708f, {255, 255, 0});
       Star(im, x + 21.f, y + 36.f, 2.4f, 2.4f, {255, 255, 0});
       Star(im, x + 24.f, y + 31.f, 2.4f, 2.0f, {255, 255, 0});
       Star(im, x + 24.f, y + 25.f, 2.4f, 1.6f, {255, 255, 0});
       Star(im, x + 21.f, y + 20.f, 2.4f, 1.2f, {255, 255, 0});
     }},
    {"Japanese",
     [](Image& im, int x, int y) {
       Box(im, x, y, kW, kH, kWhite);
       paint::FillCircle(im, x + 30.f, y + 20.f, 12, 188, 0, 45);
     }},
    {"Korean",
     [](Image& im, int x, int y) {
       Box(im, x, y, kW, kH, kWhite);
       paint::FillCircle(im, x + 30.f, y + 20.f, 10, 0, 71, 160);
       // The red upper half with its swirl: a half disc and two small discs.
       glm::vec2 half[13];
       // Thirteen points 15 degrees apart span exactly half a turn. Starting at 0.5 radians, about
       // 29 degrees, tilts the straight edge of the half disc.
       for (int i = 0; i <= 12; ++i) {
         const float a = 0.5f + static_cast<float>(i) * 0.2618f;
         half[i] = {x + 30.f + 10 * std::cos(a), y + 20.f + 10 * std::sin(a)};
       }
       paint::FillPolygon(im, half, 13, 205, 46, 58);
       // The small discs have half the big one's radius and sit about halfway out along the tilted
       // edge, red at the lower left and blue at the upper right. They must come after the half
       // disc, as they bend its straight edge into the swirl.
       paint::FillCircle(im, x + 25.3f, y + 17.7f, 5, 205, 46, 58);
       paint::FillCircle(im, x + 34.7f, y + 22.3f, 5, 0, 71, 160);
       // The four trigrams, as short black bars towards the corners.
       const Rgb ink{20, 20, 20};
       // The bars mirror each other about the centre (30, 20): x = 8 pairs with 52, and y = 29
       // with 11.
       Diagonal(im, {x + 8.f, y + 29.f}, {x + 14.f, y + 36.f}, 5, ink);
       Diagonal(im, {x + 46.f, y + 36.f}, {x + 52.f, y + 29.f}, 5, ink);
       Diagonal(im, {x + 8.f, y + 11.f}, {x + 14.f, y + 4.f}, 5, ink);
       Diagonal(im, {x + 46.f, y + 4.f}, {x + 52.f, y + 11.f}, 5, ink);
     }},
};
// Stops the build when a language is added without a flag, or the reverse. It compares counts
// only, not names, so a misspelled or repeated language still compiles.
static_assert(std::size(kFlags) == Localization::kLanguages.size());

}  // namespace

void AddLanguageFlags(engine::Engine& engine) {
  ui::SpriteAtlas& atlas = ui::SpriteAtlas::For(engine);
  for (const Flag& f : kFlags) {
    const std::string name = MenuSettingsManager::FlagSpriteName(f.language);
    // A name already in the atlas keeps its picture, so calling this again for the same atlas adds
    // nothing twice.
    if (atlas.Find(name)) continue;
    const Painter paintFlag = f.paint;
    // The callback holds a copy of the function pointer, not a reference to the loop variable, so
    // it stays valid whenever the atlas runs it. The two unnamed arguments are ignored because the
    // painters assume kW by kH.
    atlas.Add(name, kW, kH, glm::vec4(0), [paintFlag](Image& im, int x, int y, int, int) { paintFlag(im, x, y); });
  }
}

}  // namespace ls::content::menu
