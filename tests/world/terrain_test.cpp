// Road streaming: part placement, loop counts, quality, tunnel flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/records.h"
#include "engine/core/engine.h"
#include "world/terrain_manager.h"

namespace ls {
namespace {

// Checks how the terrain manager lays road parts ahead of the bike and takes away those behind it.
// The groups are made by hand from empty named objects, Build hands them to a manager and starts
// it, and the tests then call StreamTo with growing z values in place of a riding bike; no engine
// frames are run. Which part went where is read from the names and positions of the active parts.
// The graphics quality is global state, so it is reset before and after each test.
class Streaming : public testing::Test {
 protected:
  void SetUp() override { Globals::ResetToDefaults(); }
  void TearDown() override { Globals::ResetToDefaults(); }

  // The suffixes _S, _0, _1 and so on, and _E name the starting, inner and ending parts, so a test
  // can read the order of the road from names alone.
  RoadGroup Group(const std::string& name, int inner, int loops = 1, GraphicsQuality q = GraphicsQuality::Low,
                  bool tunnel = false) {
    RoadGroup g;
    g.groupName = name;
    g.loopCount = loops;
    g.requiredGfxQuality = q;
    g.hasTunnel = tunnel;
    g.startingRoadPart = &engine.CreateObject(name + "_S", &root.transform());
    for (int i = 0; i < inner; ++i)
      g.innerRoadParts.push_back(&engine.CreateObject(name + "_" + std::to_string(i), &root.transform()));
    g.endingRoadPart = &engine.CreateObject(name + "_E", &root.transform());
    return g;
  }
  // Adds the manager to the shared root, so it is meant to be called once in a test. Start is
  // called by hand because no frame runs to do it.
  TerrainManager& Build(std::vector<RoadGroup> groups) {
    auto& t = root.AddComponent<TerrainManager>();
    t.roadGroups = std::move(groups);
    t.Awake();  // re-run with the groups (AddComponent woke it empty)
    t.Start();
    return t;
  }
  // Names of the parts placed while the bike rides from z0 to z1.
  std::vector<std::string> Ride(TerrainManager& t, float z0, float z1) {
    std::vector<std::string> placed;
    for (float z = z0; z <= z1; z += 1) {
      // back() on an empty vector is undefined, hence the size check. The last part is compared by
      // pointer, since the number of active parts can stay the same when one is placed and another
      // parked.
      const size_t n = t.activeTerrains.size();
      engine::GameObject* last = n ? t.activeTerrains.back() : nullptr;
      t.StreamTo(z);
      if (!t.activeTerrains.empty() && t.activeTerrains.back() != last) placed.push_back(t.activeTerrains.back()->name);
    }
    return placed;
  }

  // Has to be declared before root: members are initialized in this order, and root is created
  // through the engine.
  engine::Engine engine{3};
  engine::GameObject& root = engine.CreateObject("Terrain");
};

TEST_F(Streaming, FirstPartGoesTo360WhenPassing45AndTheRearOneIsParked) {
  // The four parts laid at the start are A_S, A_0, A_1 and A_2, the first at 0; the next one at
  // 360 makes them 90 apart.
  TerrainManager& t = Build({Group("A", 6)});
  ASSERT_EQ(t.activeTerrains.size(), 4u);
  engine::GameObject* rear = t.activeTerrains.front();
  EXPECT_FLOAT_EQ(rear->transform().localPosition.z, 0);
  t.StreamTo(45);
  EXPECT_EQ(t.activeTerrains.back()->name, "A_2") << "not yet: strictly past 45";
  t.StreamTo(45.01f);
  EXPECT_EQ(t.activeTerrains.back()->name, "A_3");
  EXPECT_FLOAT_EQ(t.activeTerrains.back()->transform().localPosition.z, 360);
  EXPECT_EQ(rear->transform().localPosition, glm::vec3(5000, 5000, -5000));
  EXPECT_FALSE(rear->activeSelf());
  EXPECT_EQ(t.activeTerrains.size(), 4u);
}

TEST_F(Streaming, LoopCountRepeatsTheInnerParts) {
  // B's pass should hold 1 + 2 x 5 + 1 = 12 parts, A's just 7.
  TerrainManager& t = Build({Group("A", 5, 1), Group("B", 5, 2)});
  // Far enough to meet a whole pass of B, whichever group came first.
  const std::vector<std::string> placed = Ride(t, 0, 90 * 40);
  std::vector<std::string> b;
  bool inB = false;
  for (auto& n : placed) {
    // The flag is set before the name is stored, so B_S is kept. If B was the first group, Build
    // had already laid its start, and collecting waits for the next pass.
    if (n == "B_S") inB = true;
    if (inB) b.push_back(n);
    if (inB && n == "B_E") break;
  }
  const std::vector<std::string> expected = {"B_S", "B_0", "B_1", "B_2", "B_3", "B_4", "B_0",
                                             "B_1", "B_2", "B_3", "B_4", "B_E"};
  EXPECT_EQ(b, expected);
}

TEST_F(Streaming, GroupsAboveTheQualityAreSkipped) {
  Globals::graphicsQuality = GraphicsQuality::Medium;
  TerrainManager& t = Build({Group("A", 5), Group("High", 5, 1, GraphicsQuality::High), Group("C", 5)});
  // rfind with position 0 can match only at the very start, which makes it a prefix test.
  for (auto& n : Ride(t, 0, 90 * 40)) EXPECT_EQ(n.rfind("High", 0), std::string::npos) << n;
}

TEST_F(Streaming, TunnelShadowFlagsLeadTheEntranceAndTheExit) {
  TerrainManager& t = Build({Group("Open", 5), Group("Tunnel", 3, 1, GraphicsQuality::Low, true)});
  t.tunnelObject = &engine.CreateObject("Tunnel", &root.transform());
  t.tunnelTrans = &t.tunnelObject->transform();
  t.tunnelHalfLength = 100;
  t.tunnelShadowLength = 30;
  // The limit of 5000 ends the loop even if no tunnel ever comes, and the assertion after it then
  // reports that.
  float z = 0;
  while (!t.isTunnelActive && z < 5000) t.StreamTo(z += 1);
  ASSERT_TRUE(t.isTunnelActive);
  // tunnelPosZ is the middle: at 1000 the tunnel runs from 900 to 1100. The shadow flag covers the
  // same length moved 30 back, 870 to 1070, so the checks sit one unit to either side of its
  // edges.
  const float entrance = t.tunnelPosZ - 100, exit = t.tunnelPosZ + 100;
  t.StreamTo(entrance - 31);
  EXPECT_FALSE(t.isMotorInTunnelShadow);
  t.StreamTo(entrance - 29);
  EXPECT_TRUE(t.isMotorInTunnelShadow);
  EXPECT_FALSE(t.isMotorInTunnel);
  t.StreamTo(entrance + 1);
  EXPECT_TRUE(t.isMotorInTunnel);
  EXPECT_TRUE(t.IsInTunnel(entrance + 1));
  t.StreamTo(exit - 29);
  EXPECT_FALSE(t.isMotorInTunnelShadow) << "the dark stretch ends before the exit";
  t.StreamTo(exit + 1);
  EXPECT_FALSE(t.isMotorInTunnel);
  EXPECT_FALSE(t.isTunnelActive);
}

TEST_F(Streaming, BadlyAuthoredGroupsStillStream) {
  // No group qualifies as a first group (all short or with tunnels): no hang, parts flow.
  TerrainManager& t = Build({Group("Short", 3), Group("T", 4, 1, GraphicsQuality::Low, true)});
  EXPECT_EQ(t.activeTerrains.size(), 4u);
  // 900 is the length of ten parts, enough for new ones to be due.
  EXPECT_FALSE(Ride(t, 0, 900).empty());
}

}  // namespace
}  // namespace ls
