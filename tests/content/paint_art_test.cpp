// The paint shop's pictures: the spectrum runs from white to black with every hue between,
// each bike's factory paint is a place on it, the decals are pictures (none at 0), and the
// ten gloves are ten looks that the rider's hands wear in a ride.
#include <gtest/gtest.h>

#include <set>

#include "bike/motor_manager.h"
#include "content/bike_visuals.h"
#include "content/bikes.h"
#include "content/paint_art.h"
#include "engine/render/mesh_renderer.h"
#include "support/scene_ride.h"

namespace ls {
namespace {

float Distance(engine::Color a, engine::Color b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST(PaintSpectrum, HoldsWhiteBlackGreysAndFullColours) {
  const glm::vec2 half = content::kPaintSpectrumSize / 2.f;
  struct Case {
    const char* what;
    glm::vec3 at;
    engine::Color color;
  };
  const Case cases[] = {
      {"top edge: white", {-half.x * 0.5f, half.y, 0}, {1, 1, 1}},
      {"bottom edge: black", {half.x * 0.2f, -half.y, 0}, {0, 0, 0}},
      {"left at mid height: red", {-half.x, 0, 0}, {0.94f, 0.06f, 0.06f}},
      {"grey strip at mid height", {half.x, 0, 0}, {0.5f, 0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_LT(Distance(content::PaintColorAt(c.at), c.color), 0.08f);
  }
}

TEST(PaintSpectrum, EveryFactoryPaintIsAPlaceThatGivesItsColourBack) {
  for (const content::BikeModelDef& def : content::BikeModels()) {
    SCOPED_TRACE(def.templateName);
    const engine::Color look = content::LookFor(def.uniqueId, def.powerBase).paint;
    const glm::vec3 at = content::ThumbPositionNearest(look);
    EXPECT_EQ(at, glm::round(at));  // whole units survive the profile's round trips
    EXPECT_LT(Distance(content::PaintColorAt(at), look), 0.2f);
  }
}

TEST(DecalArt, NoneIsClearAndEveryOtherDecalIsAPictureOfItsOwn) {
  std::set<std::vector<uint8_t>> seen;
  for (int i = 0; i < content::kDecalCount; ++i) {
    SCOPED_TRACE(i);
    const engine::Image& im = content::DecalImage(i);
    ASSERT_GT(im.width, 0);
    size_t covered = 0;
    for (size_t p = 3; p < im.pixels.size(); p += 4) covered += im.pixels[p] > 128;
    const size_t all = im.pixels.size() / 4;
    if (i == 0) {
      EXPECT_EQ(covered, 0u);
    } else {
      EXPECT_GT(covered, all / 10);  // a decal shows
      EXPECT_LT(covered, all);       // and the paint shows round it
    }
    EXPECT_TRUE(seen.insert(im.pixels).second);
  }
}

class GloveLooks : public test::SceneRide {};

TEST_F(GloveLooks, TheRidersHandsWearTheChosenGlove) {
  for (int glove : {0, 5, 9}) {
    SCOPED_TRACE(glove);
    Globals::selectedGloveIndex = glove;
    Start();
    const engine::MaterialRef expected = content::GloveMaterial(*engine, glove);
    ASSERT_NE(expected, nullptr);
    ASSERT_NE(bike->leftHandMesh, nullptr);
    EXPECT_EQ(bike->leftHandMesh->material(), expected);
    EXPECT_EQ(bike->rightHandMesh->material(), expected);
  }
  // Ten looks, one material each, and nothing outside them.
  std::set<engine::Material*> materials;
  for (int g = 0; g < content::kGloveLookCount; ++g) materials.insert(content::GloveMaterial(*engine, g).get());
  EXPECT_EQ(materials.size(), 10u);
  EXPECT_EQ(content::GloveMaterial(*engine, -1), nullptr);
  EXPECT_EQ(content::GloveMaterial(*engine, 10), nullptr);
}

}  // namespace
}  // namespace ls
