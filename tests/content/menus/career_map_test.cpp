// The career maps' plans: every pin stands on its road, in its mission's country, with room
// to tap it; the road crosses the map from edge to edge; the country names keep clear of
// the road and the pins. The picture shows the road under every pin.
#include <gtest/gtest.h>

#include <cmath>

#include "career/mission_manager.h"
#include "content/menus/career_map.h"
#include "engine/core/engine.h"

namespace ls::content::menu {
namespace {

// The built-in catalogue, as a fresh profile has it.
std::vector<std::vector<Mission>> Catalogue() {
  engine::Engine engine{1};
  MissionManager& missions = MissionManager::Instance();
  missions.BuildCatalogue();
  return missions.missionList;
}

float NearestRoad(const CareerMapPlan& plan, glm::vec2 p) {
  float best = 1e30f;
  for (glm::vec2 r : plan.road) best = std::min(best, glm::length(r - p));
  return best;
}

class CareerMapPlans : public testing::TestWithParam<int32_t> {};

TEST_P(CareerMapPlans, PinsStandOnTheRoadInTheirCountryWithRoomToTap) {
  const auto catalogue = Catalogue();
  const std::vector<Mission>& list = catalogue[static_cast<size_t>(GetParam())];
  const CareerMapPlan plan = PlanCareerMap(GetParam(), list);
  ASSERT_EQ(plan.pins.size(), list.size());
  ASSERT_EQ(plan.road.size(), plan.roadCountry.size());
  const glm::vec2 half = plan.size * 0.5f;
  // Larger than the screen's map view both ways, so it scrolls.
  EXPECT_GT(plan.size.x, 1000);
  EXPECT_GT(plan.size.y, 600);
  // The road comes in at the left edge and leaves at the right one.
  EXPECT_LT(plan.road.front().x, -half.x);
  EXPECT_GT(plan.road.back().x, half.x);
  for (size_t i = 0; i < plan.pins.size(); ++i) {
    const glm::vec2 p = plan.pins[i];
    EXPECT_LT(NearestRoad(plan, p), CareerMapPlan::kRoadStep) << "pin " << i + 1;
    EXPECT_EQ(plan.pinCountry[i], list[i].location) << "pin " << i + 1;
    // The pin (48 x 64 above its tip) and its bubble fit inside the map.
    EXPECT_LT(std::fabs(p.x), half.x - 30) << "pin " << i + 1;
    EXPECT_LT(std::fabs(p.y), half.y - 70) << "pin " << i + 1;
    if (i > 0) {
      EXPECT_GT(glm::length(p - plan.pins[i - 1]), 80) << "pins " << i << " and " << i + 1;
      EXPECT_GT(plan.pinDistance[i], plan.pinDistance[i - 1]);
    }
    // The road under a pin belongs to the pin's country.
    const size_t k = static_cast<size_t>(std::lround(plan.pinDistance[i] / CareerMapPlan::kRoadStep));
    ASSERT_LT(k, plan.roadCountry.size());
    EXPECT_EQ(plan.roadCountry[k], list[i].location) << "pin " << i + 1;
  }
  // Pins of different legs of the road keep apart too.
  for (size_t i = 0; i < plan.pins.size(); ++i)
    for (size_t j = i + 2; j < plan.pins.size(); ++j)
      EXPECT_GT(glm::length(plan.pins[i] - plan.pins[j]), 60) << "pins " << i + 1 << " and " << j + 1;
  EXPECT_GT(plan.finishDistance, plan.pinDistance.back());
  EXPECT_FALSE(plan.labels.empty());
  // A name's box is off the road and off every pin (48 x 64 above its tip).
  const glm::vec2 box = CareerMapPlan::kLabelSize * 0.5f;
  for (const CareerMapPlan::CountryLabel& label : plan.labels) {
    for (glm::vec2 r : plan.road)
      EXPECT_FALSE(std::fabs(r.x - label.at.x) < box.x + CareerMapPlan::kRoadHalfWidth &&
                   std::fabs(r.y - label.at.y) < box.y + CareerMapPlan::kRoadHalfWidth);
    for (glm::vec2 p : plan.pins)
      EXPECT_FALSE(std::fabs(p.x - label.at.x) < box.x + 24 && label.at.y + box.y > p.y && label.at.y - box.y < p.y + 64);
  }
}

INSTANTIATE_TEST_SUITE_P(Worlds, CareerMapPlans, testing::Values(0, 1));

TEST(CareerMapPicture, ShowsAsphaltUnderEveryPinAndTheSameMapEachTime) {
  const auto catalogue = Catalogue();
  const CareerMapPlan plan = PlanCareerMap(1, catalogue[1]);
  const engine::Image image = PaintCareerMap(plan);
  ASSERT_EQ(image.width, static_cast<int>(plan.size.x));
  ASSERT_EQ(image.height, static_cast<int>(plan.size.y));
  auto luma = [&](glm::vec2 local) {
    const int x = static_cast<int>(local.x + plan.size.x / 2), y = static_cast<int>(local.y + plan.size.y / 2);
    const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
    return (p[0] * 0.3f + p[1] * 0.59f + p[2] * 0.11f) / 255.f;
  };
  // Beside the centre line (the dashes are bright): dark asphalt, even in the snow.
  for (size_t i = 0; i < plan.pins.size(); ++i) {
    const size_t k = std::min(plan.road.size() - 2, static_cast<size_t>(plan.pinDistance[i] / CareerMapPlan::kRoadStep));
    const glm::vec2 dir = glm::normalize(plan.road[k + 1] - plan.road[k]);
    EXPECT_LT(luma(plan.pins[i] + glm::vec2(-dir.y, dir.x) * 6.f), 0.5f) << "pin " << i + 1;
  }
  EXPECT_EQ(PaintCareerMap(plan).pixels, image.pixels);
}

}  // namespace
}  // namespace ls::content::menu
