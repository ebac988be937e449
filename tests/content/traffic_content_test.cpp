// The traffic's models: each fills the collider the traffic logic and crashes rely on, stands
// on its wheels, carries every lamp the behaviour switches where it can be seen, and costs
// one draw by day and one a lit pair of lamps.
#include "content/traffic_content.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/traffic_models.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_renderer.h"
#include "traffic/traffic_mover.h"

namespace ls {
namespace {

using content::VehicleDef;

TEST(TrafficModels, FillTheirCollidersAndStandOnTheirWheels) {
  for (const VehicleDef& v : content::TrafficVehicleDefs()) {
    SCOPED_TRACE(v.name);
    const content::VehicleModel m = content::BuildVehicleModel(v);
    ASSERT_FALSE(m.body.bounds.empty());
    const engine::Bounds& b = m.body.bounds;
    // Mirrors may stand a little proud of the sides; nothing else leaves the box.
    EXPECT_GE(b.min.x, -v.width * 0.5f - 0.16f);
    EXPECT_LE(b.max.x, v.width * 0.5f + 0.16f);
    EXPECT_GE(b.min.y, 0.f);
    EXPECT_LE(b.max.y, v.height + 0.02f);
    EXPECT_GE(b.min.z, -v.length * 0.5f - 0.03f);
    EXPECT_LE(b.max.z, v.length * 0.5f + 0.03f);
    // ...and the body fills it: a car that hits or is hit where it shows.
    EXPECT_GT(b.max.y, v.height - 0.03f);
    EXPECT_LT(b.min.z, -v.length * 0.5f + 0.03f);
    EXPECT_GT(b.max.z, v.length * 0.5f - 0.03f);
    EXPECT_GT(b.max.x - b.min.x, v.width - 0.05f);
    // Wheels reach the road, sit inside the body's width and under it.
    ASSERT_GE(m.axleZ.size(), 2u);
    const engine::Bounds& a = m.axle.bounds;
    EXPECT_NEAR(a.min.y + m.wheelRadius, 0.f, 0.01f);
    EXPECT_LE(a.max.x, v.width * 0.5f);
    EXPECT_GT(a.max.x, v.width * 0.5f - 0.1f);
    for (float z : m.axleZ) {
      EXPECT_GT(z - m.wheelRadius, -v.length * 0.5f);
      EXPECT_LT(z + m.wheelRadius, v.length * 0.5f);
    }
  }
}

class TrafficTemplates : public testing::Test {
 protected:
  void SetUp() override {
    renderer_ = &engine_.AddSystem(std::make_unique<engine::NullRenderer>());
    content::RegisterTrafficVehicles(engine_);
  }
  engine::Engine engine_{3};
  engine::NullRenderer* renderer_ = nullptr;
};

// Renderers of the object and its children that would draw now.
int ActiveDraws(const engine::Transform& t, bool countShadows) {
  const engine::GameObject& o = t.gameObject();
  if (!o.activeSelf()) return 0;
  const std::string name = o.name;
  if (!countShadows && (name == "shadow" || name == "shadowHigh" || name == "tr_light_ground")) return 0;
  int n = o.GetComponent<engine::MeshRenderer>() ? 1 : 0;
  for (const engine::Transform* c : t.children()) n += ActiveDraws(*c, countShadows);
  return n;
}

TEST_F(TrafficTemplates, CarryEveryLampOnTheirBodyAndDrawOnceByDay) {
  const auto defs = content::TrafficVehicleDefs();
  ASSERT_EQ(content::TrafficTemplatePaths().size(), defs.size());
  for (bool high : {false, true}) {
    const auto& paths = high ? content::TrafficTemplatePathsHighGfx() : content::TrafficTemplatePaths();
    for (size_t i = 0; i < defs.size(); ++i) {
      const VehicleDef& v = defs[i];
      SCOPED_TRACE(paths[i]);
      engine::GameObject* car = engine_.Instantiate(paths[i]);
      ASSERT_NE(car, nullptr);
      auto* collider = car->GetComponent<engine::BoxCollider>();
      ASSERT_NE(collider, nullptr);
      EXPECT_EQ(collider->size, glm::vec3(v.width, v.height, v.length));
      const float front = v.length * 0.5f, back = -front;
      struct Lamp {
        const char* name;
        bool atFront;
      };
      for (Lamp l : {Lamp{"shortlight_left", true},
                     {"shortlight_right", true},
                     {"backlight_left", false},
                     {"backlight_right", false},
                     {"stop_left", false},
                     {"stop_right", false},
                     {"signal_left", false},
                     {"signal_right", false}}) {
        SCOPED_TRACE(l.name);
        engine::Transform* lamp = car->transform().FindDeep(l.name);
        ASSERT_NE(lamp, nullptr);
        EXPECT_FALSE(lamp->gameObject().activeSelf());  // the behaviour turns them on
        // A pair is drawn by its left lamp, whose mesh spans both: centred on the vehicle.
        const std::string name = l.name;
        const bool drawn = name.starts_with("signal") || name.ends_with("_left");
        auto* r = lamp->gameObject().GetComponent<engine::MeshRenderer>();
        ASSERT_EQ(r != nullptr, drawn);
        if (r) {
          EXPECT_EQ(r->material()->shader, engine::ShaderKind::Emissive);
          EXPECT_FALSE(r->material()->receiveFog);  // far lamps read at night
          const engine::Mesh* mesh = renderer_->GetMesh(r->mesh);
          ASSERT_NE(mesh, nullptr);
          if (!name.starts_with("signal")) {
            EXPECT_NEAR(lamp->localPosition.x + mesh->bounds.center().x, 0.f, 0.01f);
          }
        }
        // On the body's front or back face, within its width and height.
        const glm::vec3 p = lamp->localPosition;
        EXPECT_NEAR(p.z, l.atFront ? front : back, 0.03f);
        EXPECT_LT(std::abs(p.x), v.width * 0.5f - 0.05f);
        EXPECT_GT(p.y, 0.3f);
        EXPECT_LT(p.y, v.height * 0.6f);
        // The left lamp of a pair is on the left.
        if (std::string(l.name).ends_with("_left")) {
          EXPECT_LT(p.x, 0.f);
        }
      }
      const bool middle = car->transform().FindDeep("stop_middle") != nullptr;
      EXPECT_EQ(middle, v.kind == content::VehicleKind::Saloon || v.kind == content::VehicleKind::Estate ||
                            v.kind == content::VehicleKind::Suv);
      // By day, lamps off: the body (with its wheels below High graphics, which turns them
      // one axle at a time), and the shadow under it.
      auto& mover = *car->GetComponent<TrafficMover>();
      const int axles = high ? static_cast<int>(mover.wheelsForHighGfx.size()) : 0;
      EXPECT_EQ(ActiveDraws(car->transform(), false), 1 + axles);
      EXPECT_EQ(mover.halfWidth, v.width * 0.5f);
      EXPECT_EQ(mover.frontLength, v.length * 0.5f);
      EXPECT_EQ(mover.hornType, v.horn);
      engine_.Destroy(*car);
    }
  }
}

// Every ride builds its pool again: the models' meshes are made once and shared, so rides
// do not pile up copies on the renderer.
TEST_F(TrafficTemplates, ShareTheirMeshesBetweenPools) {
  const std::string& path = content::TrafficTemplatePaths().front();
  engine::GameObject* a = engine_.Instantiate(path);
  engine::GameObject* b = engine_.Instantiate(path);
  ASSERT_TRUE(a && b);
  auto body = [](engine::GameObject* o) {
    return o->transform().FindDeep("body")->gameObject().GetComponent<engine::MeshRenderer>()->mesh;
  };
  EXPECT_TRUE(body(a));
  EXPECT_EQ(body(a), body(b));
}

}  // namespace
}  // namespace ls
