// The small scenery components: rotors, signs, scrolling materials, the rev strip and the
// light-map hand-over.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "bike/motor_mover.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "world/lightmap_connection.h"
#include "world/scenery_animators.h"
#include "world/sky_backdrop.h"
#include "world/weather_manager.h"

namespace ls::test {
namespace {

// Degrees the rotation `q` turns the vector `v` about `axis` (v and axis perpendicular).
float TurnedDegrees(const glm::quat& q, glm::vec3 v, glm::vec3 axis) {
  const glm::vec3 w = q * v;
  // The cross product along the axis is the sine and the dot product the cosine, both scaled by
  // the same lengths, which atan2 cancels. X turned a quarter about Y becomes (0, 0, -1): the
  // cross gives 1, the dot 0, the result 90. The sign follows the axis, and turns past 180 wrap to
  // negative, so the tests keep their angles below that.
  return glm::degrees(std::atan2(glm::dot(glm::cross(v, w), axis), glm::dot(v, w)));
}

// A bare engine with no ride scene: a test creates just the objects its component needs and
// advances time by calling Frame with a chosen length, so the expected angles and offsets can be
// worked out exactly. GoogleTest builds a new fixture, and with it a new engine, for each test.
class Scenery : public testing::Test {
 protected:
  void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
  engine::Engine engine{3};
};

TEST_F(Scenery, RotorsAndSignsTurnAtTheirRates) {
  engine::GameObject& mill = engine.CreateObject("Mill");
  engine::GameObject& rotor = engine.CreateObject("Rotor", &mill.transform());
  mill.AddComponent<WindMillRotator>().rotatorTrans = &rotor.transform();
  engine::GameObject& sign = engine.CreateObject("Sign");
  sign.AddComponent<Rotate>();  // 2 degrees a frame
  Frames(1);  // 0.02 s: 3 degrees of the wheel, 2 of the sign
  // Ten frames of 0.01 s add 0.1 s: 15 degrees for the wheel at 150 a second, 18 in total, but 10
  // x 2 for the sign, 22 in total.
  Frames(10, 0.01);
  EXPECT_NEAR(TurnedDegrees(rotor.transform().localRotation, {1, 0, 0}, {0, 1, 0}), 18, 0.05);
  EXPECT_NEAR(TurnedDegrees(sign.transform().rotation(), {1, 0, 0}, {0, 1, 0}), 22, 0.05);
  Frames(10, 0.05);  // the sign's turn is per frame, whatever the frame's length
  EXPECT_NEAR(TurnedDegrees(sign.transform().rotation(), {1, 0, 0}, {0, 1, 0}), 42, 0.05);
}

TEST_F(Scenery, TurbinesStartFromTheirOwnPhase) {
  Rotate1* blades[2];
  // A reference to the pointer, so that the assignment fills the array itself.
  for (Rotate1*& b : blades) {
    b = &engine.CreateObject("Blades").AddComponent<Rotate1>();
    b->speed = 90;
  }
  // No time passes in this frame, so speed adds nothing and the angle read is the starting phase.
  Frames(1, 0.0);  // the phases alone
  const float a = TurnedDegrees(blades[0]->transform().localRotation, {1, 0, 0}, {0, 0, 1});
  const float b = TurnedDegrees(blades[1]->transform().localRotation, {1, 0, 0}, {0, 0, 1});
  EXPECT_GE(a, 0);
  EXPECT_LE(a, 90);
  EXPECT_NE(a, b);
  Frames(10, 0.02);  // 90 degrees a second
  // Ten frames of 0.02 s at 90 degrees a second make 18. The phase is subtracted first; as it is
  // at most 90, the sum stays below 180 and cannot wrap.
  EXPECT_NEAR(TurnedDegrees(blades[0]->transform().localRotation, {1, 0, 0}, {0, 0, 1}) - a, 18, 0.05);
}

TEST_F(Scenery, ScrollSpeedRunsTheMaterialsTimer) {
  // One material serves both passes. The second must end at -0.5 although the first left 0.5 in
  // it, so the timer has to start anew with the new component; carrying on would end at 0.
  auto water = engine::MakeMaterial("Water", engine::ShaderKind::Scrolling);
  for (const bool flip : {false, true}) {
    engine::GameObject& o = engine.CreateObject("River");
    o.AddComponent<engine::MeshRenderer>(engine::MeshId{}, water);
    auto& s = o.AddComponent<SetScrollSpeed>();
    s.speed = 0.5f;
    s.flipDirection = flip;
    Frames(1, 0.0);
    // 50 frames of 0.02 s are one second, which at speed 0.5 moves the timer by half a unit.
    Frames(50);
    EXPECT_NEAR(water->GetFloat("_EnvTimer"), flip ? -0.5f : 0.5f, 1e-4);
    // Removed before the next pass, or the old component would go on driving the shared material.
    engine.DestroyImmediate(o);
  }
}

TEST_F(Scenery, RevStripStretchesWithRpmAndKeepsItsTextureSize) {
  engine::GameObject& dash = engine.CreateObject("Dash");
  // The parent's scale doubles the strip's width in the world, so a tiling worked out from the
  // local scale alone would come out at half the expected value.
  dash.transform().localScale = {2, 1, 1};
  engine::GameObject& strip = engine.CreateObject("RevStrip", &dash.transform());
  auto tex = engine::MakeMaterial("Segments", engine::ShaderKind::Unlit);
  strip.AddComponent<engine::MeshRenderer>(engine::MeshId{}, tex);
  engine::GameObject& bikeObject = engine.CreateObject("Bike");
  auto& bike = bikeObject.AddComponent<MotorMover>();
  bike.SetEnabled(false);  // only its rpm is read
  auto& c = strip.AddComponent<TextureTilingController>();
  c.motorMover = &bike;
  struct Case {
    float rpm, scale;
  };
  // 500 and 3000 rpm both give the smallest strip, 0.1. The other two fit a straight line from
  // there to 1 at 15000: 9000 is half way, 0.1 + 0.9 / 2 = 0.55.
  for (const Case k : {Case{500, 0.1f}, Case{3000, 0.1f}, Case{9000, 0.55f}, Case{15000, 1}}) {
    bike.curRpm = k.rpm;
    Frames(1);
    EXPECT_NEAR(strip.transform().localScale.x, k.scale, 1e-5) << k.rpm;
    // World x scale x 10 / (texture-to-mesh 2 x aspect 1).
    EXPECT_NEAR(tex->mainTextureScale.x, 2 * k.scale * 10 / 2, 1e-4) << k.rpm;
    // Only the tiling along the strip changes; at 9000 rpm it is 2 x 0.55 x 10 / 2 = 5.5.
    EXPECT_EQ(tex->mainTextureScale.y, 1);
  }
}

TEST_F(Scenery, LightmapComesFromTheOverrideThenTheConnectionThenItsOwn) {
  // Makes a baked renderer whose offset z is a tenth of its index, 0.3 for 3, so the checks below
  // can tell that index and offset came from the same source.
  auto lit = [&](int32_t index) -> engine::MeshRenderer& {
    auto& r = engine.CreateObject("Baked").AddComponent<engine::MeshRenderer>();
    r.lightmapIndex = index;
    r.lightmapScaleOffset = {0.5f, 0.5f, 0.1f * static_cast<float>(index), 0};
    return r;
  };
  engine::MeshRenderer& overrideRenderer = lit(3);
  engine::MeshRenderer& connected = lit(5);
  struct Case {
    bool useOverride, connect;
    int32_t expected;
  };
  for (const Case k : {Case{true, true, 3}, Case{false, true, 5}, Case{false, false, 7}}) {
    engine::GameObject& piece = engine.CreateObject("Piece");
    auto& mine = piece.AddComponent<engine::MeshRenderer>();
    auto& link = piece.AddComponent<LightmapConnection>();
    link.useoverrideObject = k.useOverride;
    // Set in all three cases, so it is the flag alone that decides whether the override counts.
    link.overrideObject = &overrideRenderer.gameObject();
    if (k.connect) link.AddRendererConnection(&connected);
    // The piece's own data follows the same pattern, 7 with 0.7, and is present in all three
    // cases, so it must lose to both other sources.
    link.AddData(7, {1, 1, 0.7f, 0});
    Frames(1);
    EXPECT_EQ(mine.lightmapIndex, k.expected);
    EXPECT_FLOAT_EQ(mine.lightmapScaleOffset.z, 0.1f * static_cast<float>(k.expected));
  }
}

// The backdrop stays put around the rider (along the ground only) and shows the layer of
// the preset the ride got, once it is chosen.
TEST_F(Scenery, SkyBackdropFollowsTheCameraAndShowsItsPresetsLayer) {
  WeatherManager& weather = engine.CreateObject("Weather").AddComponent<WeatherManager>();
  engine::GameObject& eye = engine.CreateObject("Main Camera");
  eye.tag = "MainCamera";
  eye.AddComponent<engine::Camera>();
  engine::GameObject& root = engine.CreateObject("Backdrop");
  auto& backdrop = root.AddComponent<SkyBackdrop>();
  engine::GameObject& clear = engine.CreateObject("Clear", &root.transform());
  engine::GameObject& storm = engine.CreateObject("Storm", &root.transform());
  backdrop.layers = {{"Clear", &clear}, {"Storm", &storm}};
  Frames(1);
  EXPECT_FALSE(clear.activeSelf());  // no preset yet
  EXPECT_FALSE(storm.activeSelf());
  // Written straight into the active weather without a random pick; the backdrop finds its layer
  // by this name.
  weather.activeWeather.weatherName = "Storm";
  eye.transform().localPosition = {1.5f, 2.2f, 340};
  Frames(1);
  EXPECT_FALSE(clear.activeSelf());
  EXPECT_TRUE(storm.activeSelf());
  // The eye is 2.2 high but the backdrop stays at 0. One frame is enough to catch up, so it does
  // not trail behind the rider.
  EXPECT_EQ(root.transform().position(), glm::vec3(1.5f, 0, 340));
  eye.transform().localPosition = {-2, 3, 900};
  Frames(1);
  EXPECT_EQ(root.transform().position(), glm::vec3(-2, 0, 900));
}

}  // namespace
}  // namespace ls::test
