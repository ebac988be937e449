#include <gtest/gtest.h>

#include <ostream>

#include <array>

#include "bike/lane_detection.h"
#include "bike_fixture.h"

namespace ls::test {
namespace {

// Two lanes each way, 4 m wide, both lists from the centre line outwards: own side at 2
// and 6, oncoming at -2 and -6.
constexpr std::array<float, 2> kOwn{2, 6};
constexpr std::array<float, 2> kOncoming{-2, -6};
const LaneLayout kTwoWay{kOwn, kOncoming, 4, true};
const LaneLayout kOneWay{kOwn, {}, 4, false};

struct LaneCase {
  float x;
  bool twoWay;
  bool driveOnLeft;
  int lane;
  bool opposite;
};
inline std::ostream& operator<<(std::ostream& os, const LaneCase& c) {
  return os << "x " << c.x << (c.twoWay ? " two-way" : " one-way") << (c.driveOnLeft ? " keep-left" : "");
}
class LaneDetection : public testing::TestWithParam<LaneCase> {};

TEST_P(LaneDetection, MapsOffsetToLaneAndSide) {
  const LaneCase c = GetParam();
  const LanePosition p = DetectLane(c.x, c.twoWay ? kTwoWay : kOneWay, c.driveOnLeft);
  EXPECT_EQ(p.laneId, c.lane);
  EXPECT_EQ(p.isOnOppositeLane, c.opposite);
}
INSTANTIATE_TEST_SUITE_P(
    Edges, LaneDetection,
    testing::Values(LaneCase{1.9f, true, false, 0, false},  // own side starts at lanes[0] - 2 = 0
                    LaneCase{3.9f, true, false, 0, false}, LaneCase{4.1f, true, false, 1, false},
                    LaneCase{99, true, false, 1, false},    // beyond the last lane: the last
                    LaneCase{-0.1f, true, false, 0, true},  // oncoming lane -2 covers -4 .. 0
                    LaneCase{-4.1f, true, false, 1, true}, LaneCase{-99, true, false, 1, true},
                    LaneCase{-3, false, false, 0, false},   // one-way roads have no oncoming side
                    // Keep-left: the positive list is the oncoming side.
                    LaneCase{3, true, true, 0, true}, LaneCase{-3, true, true, 0, false},
                    LaneCase{3, false, true, 0, false}));

std::array<float, 3> gLanes{-3, 0, 3};
class BikeLane : public BikeFixture {};

TEST_F(BikeLane, BikeReadsTheTrafficLayoutEachStep) {
  BikeLinks::getLaneLayout = [](LaneLayout& out) {
    out = {gLanes, gLanes, 3, true};
    return true;
  };
  MotorMover& bike = MakeBike();
  bike.lastLocalPos.x = 3.2f;
  Step(2);  // the step reads the position the previous frame left
  EXPECT_EQ(bike.laneId, 2);
  EXPECT_FALSE(bike.isOnOppositeLane);
  bike.lastLocalPos.x = -5;
  Step(2);
  EXPECT_TRUE(bike.isOnOppositeLane);
}

}  // namespace
}  // namespace ls::test
