// The sprite atlas: a painter draws only inside its sprite's cell, and a later atlas in the
// same process copies a picture painted before instead of painting it again.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/sprite_atlas.h"

namespace ls::ui {
namespace {

struct Cell {
  int x, y, w, h;
};
Cell CellOf(const SpriteInfo& s, int atlasSize) {
  return {static_cast<int>(std::lround(s.uvMin.x * atlasSize - 0.5f)),
          static_cast<int>(std::lround(s.uvMin.y * atlasSize - 0.5f)), s.pixelSize.x, s.pixelSize.y};
}
int AlphaAt(const engine::Image& im, int x, int y) {
  if (x < 0 || y < 0 || x >= im.width || y >= im.height) return 0;
  return im.pixels[(static_cast<size_t>(y) * static_cast<size_t>(im.width) + static_cast<size_t>(x)) * 4 + 3];
}
// The alpha of every texel of the cell grown by `margin` all round.
std::vector<int> Alphas(const engine::Image& im, Cell c, int margin) {
  std::vector<int> out;
  for (int y = c.y - margin; y < c.y + c.h + margin; ++y)
    for (int x = c.x - margin; x < c.x + c.w + margin; ++x) out.push_back(AlphaAt(im, x, y));
  return out;
}

TEST(SpriteAtlas, PaintsInsideTheCellAndCopiesAPictureOncePainted) {
  int calls = 0;
  // A circle twice the cell's size: it covers the whole cell and would reach the neighbours.
  const SpritePainter spill = [&calls](engine::Image& im, int x, int y, int w, int h) {
    ++calls;
    paint::FillCircle(im, x + w * 0.5f, y + h * 0.5f, static_cast<float>(w));
  };
  SpriteAtlas first;
  ASSERT_TRUE(first.Add("testSpillingCircle", 16, 16, glm::vec4(0), spill));
  const int size = first.image().width;
  const Cell cell = CellOf(*first.Find("testSpillingCircle"), size);
  for (int a : Alphas(first.image(), cell, 0)) ASSERT_EQ(a, 255);
  // The padding ring and the texels beyond it stay clear.
  for (int y = cell.y - 3; y < cell.y + cell.h + 3; ++y)
    for (int x = cell.x - 3; x < cell.x + cell.w + 3; ++x) {
      const bool inside = x >= cell.x && x < cell.x + cell.w && y >= cell.y && y < cell.y + cell.h;
      if (!inside) ASSERT_EQ(AlphaAt(first.image(), x, y), 0) << x << "," << y;
    }

  SpriteAtlas second;
  ASSERT_TRUE(second.Add("testSpillingCircle", 16, 16, glm::vec4(0), spill));
  EXPECT_EQ(calls, 1) << "the second atlas painted the picture again";
  EXPECT_EQ(Alphas(second.image(), CellOf(*second.Find("testSpillingCircle"), size), 1), Alphas(first.image(), cell, 1));
  // The same name at another size is another picture.
  SpriteAtlas third;
  ASSERT_TRUE(third.Add("testSpillingCircle", 8, 8, glm::vec4(0), spill));
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace ls::ui
