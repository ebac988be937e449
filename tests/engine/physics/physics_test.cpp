/*
 * Checks trigger contacts between box colliders and the motion of a rigid body, mostly by running
 * frames of 0.02 s. Contacts reach components through OnTriggerEnter and OnTriggerExit or are
 * counted by PhysicsWorld, while the box overlap test is also called directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace ls::engine {
namespace {

// Keeps the name of the other object with true for an enter and false for an exit.
struct ContactLog : Component {
  std::vector<std::pair<std::string, bool>> events;
  void OnTriggerEnter(Collider& c) override { events.push_back({c.gameObject().name, true}); }
  void OnTriggerExit(Collider& c) override { events.push_back({c.gameObject().name, false}); }
};

TEST(Triggers, EnterOnceWhileOverlappingThenExit) {
  Engine engine;
  GameObject& bike = engine.CreateObject("bike");
  auto& trigger = bike.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = {0.8f, 1.2f, 2.f};
  auto& log = bike.AddComponent<ContactLog>();
  GameObject& car = engine.CreateObject("car");
  car.AddComponent<BoxCollider>().size = {2.f, 1.5f, 4.5f};
  auto& carLog = car.AddComponent<ContactLog>();
  car.transform().localPosition = {0, 0, 10};
  engine.Frame(0.02);
  EXPECT_TRUE(log.events.empty());
  // The car passes right through the bike, from z 10 to -9.5, and overlaps it for several frames
  // in a row. A repeated enter would make the list longer than two.
  for (float z = 10; z > -10; z -= 0.5f) {
    car.transform().localPosition.z = z;
    engine.Frame(0.02);
  }
  ASSERT_EQ(log.events.size(), 2u);
  EXPECT_EQ(log.events[0], (std::pair<std::string, bool>{"car", true}));
  EXPECT_EQ(log.events[1], (std::pair<std::string, bool>{"car", false}));
  EXPECT_EQ(carLog.events.size(), 2u) << "both sides hear the contact";
}

TEST(Triggers, RotatedBoxesUseTheirOrientation) {
  Collider::WorldBox a{{0, 0, 0}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {2, 0.5f, 0.5f}};
  Collider::WorldBox b = a;
  // Along z both boxes are short, so 1.2 keeps them apart until a's long side is turned that way.
  b.center = {0, 0, 1.2f};
  EXPECT_FALSE(Overlaps(a, b));
  // Turned 90 degrees about y, a's long side reaches b.
  a.axis[0] = {0, 0, 1};
  // Negative so that the three axes stay a right-handed set.
  a.axis[2] = {-1, 0, 0};
  EXPECT_TRUE(Overlaps(a, b));
}

TEST(Triggers, DestroyingAToucherDropsTheContact) {
  Engine engine;
  GameObject& a = engine.CreateObject("a");
  a.AddComponent<BoxCollider>().isTrigger = true;
  GameObject& b = engine.CreateObject("b");
  b.AddComponent<BoxCollider>();
  engine.Frame(0.02);
  EXPECT_EQ(PhysicsWorld::Of(engine).contactCount(), 1);
  engine.Destroy(b);
  // The contact count is brought up to date by the next frame.
  engine.Frame(0.02);
  EXPECT_EQ(PhysicsWorld::Of(engine).contactCount(), 0);
}

TEST(Body, FallsToTheGroundAndSpinsFromAnOffCentreForce) {
  Engine engine;
  GameObject& head = engine.CreateObject("head");
  head.transform().localPosition = {0, 1.5f, 0};
  auto& body = head.AddComponent<RigidBody>();
  body.radius = 0.15f;
  engine.Frame(0.02);
  // The push acts 0.1 above the head's position: (0, 0.1, 0) x (0, 0, 5) = (0.5, 0, 0), so the
  // body moves along z and turns about x.
  body.AddForceAtPosition({0, 0, 5}, head.transform().position() + glm::vec3(0, 0.1f, 0), ForceMode::Impulse);
  EXPECT_GT(glm::length(body.angularVelocity), 0.f);
  for (int i = 0; i < 200; ++i) engine.Frame(0.02);
  // At rest the centre lies one radius above the ground at y = 0.
  EXPECT_NEAR(head.transform().position().y, 0.15f, 0.02f);
  EXPECT_GT(head.transform().position().z, 0.5f);
}

}  // namespace
}  // namespace ls::engine
