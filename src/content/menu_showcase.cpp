#include "content/menu_showcase.h"

#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "menus/garage/menu_garage_manager.h"
#include "content/bike_visuals.h"
#include "content/bikes.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"

namespace ls::content {

namespace {
using engine::Color;
using engine::Mesh;
namespace meshes = engine::meshes;

glm::mat4 Move(glm::vec3 v) { return glm::translate(glm::mat4(1.f), v); }
glm::mat4 RotZ(float deg) { return glm::rotate(glm::mat4(1.f), glm::radians(deg), glm::vec3(0, 0, 1)); }
glm::mat4 RotX(float deg) { return glm::rotate(glm::mat4(1.f), glm::radians(deg), glm::vec3(1, 0, 0)); }

// A wheel at `at` turning about x: tyre, rim and a disc brake.
void AddWheel(Mesh& m, glm::vec3 at, float radius, float width, Color rubber, Color rim) {
  meshes::Merge(m, meshes::Cylinder(radius, width, 20, rubber), Move(at) * RotZ(90) * Move({0, -width / 2, 0}));
  meshes::Merge(m, meshes::Cylinder(radius * 0.7f, width + 0.01f, 16, rim),
                Move(at) * RotZ(90) * Move({0, -(width + 0.01f) / 2, 0}));
  meshes::Merge(m, meshes::Cylinder(radius * 0.45f, width + 0.03f, 12, rubber * Color::Grey(1.6f)),
                Move(at) * RotZ(90) * Move({0, -(width + 0.03f) / 2, 0}));
}

engine::GameObject& BuildShowcaseBike(engine::Engine& e, const BikeModelDef& def) {
  engine::GameObject& bike = e.CreateObject("Showcase_" + std::string(def.templateName));
  engine::Renderer* renderer = engine::Renderer::Current();
  if (!renderer) return bike;  // headless: nothing to draw
  const BikeLook look = LookFor(def.uniqueId, def.powerBase);
  const Color paint = look.paint, trim = look.trim;
  const Color rubber = Color::FromBytes(24, 24, 26), metal = Color::FromBytes(170, 174, 182);
  const Color chrome = Color::FromBytes(210, 214, 222);
  Mesh m;
  AddWheel(m, {0, 0.33f, 0.72f}, 0.33f, 0.12f, rubber, metal);
  AddWheel(m, {0, 0.34f, -0.7f}, 0.34f, 0.18f, rubber, metal);
  // Forks, swing arm, engine block and frame.
  for (float side : {-1.f, 1.f})
    meshes::Merge(m, meshes::Cylinder(0.028f, 0.62f, 8, chrome),
                  Move({side * 0.085f, 0.33f, 0.72f}) * RotX(-24) * Move({0, 0, 0}));
  meshes::AddBox(m, {0, 0.36f, -0.36f}, {0.16f, 0.07f, 0.62f}, trim);
  meshes::AddBox(m, {0, 0.42f, 0.02f}, {0.3f, 0.3f, 0.4f}, metal * Color::Grey(0.6f));
  meshes::AddBox(m, {0, 0.62f, 0.1f}, {0.12f, 0.08f, 0.8f}, trim);
  // Tank, seat and tail.
  meshes::AddBox(m, {0, 0.78f, 0.12f}, {0.34f, 0.22f, 0.46f}, paint);
  meshes::AddBox(m, {0, 0.9f, 0.1f}, {0.26f, 0.06f, 0.36f}, paint);
  meshes::AddBox(m, {0, 0.93f, 0.1f}, {0.05f, 0.012f, 0.34f}, paint * Color::Grey(1.3f));
  meshes::AddBox(m, {0, 0.8f, -0.28f}, {0.28f, 0.08f, 0.38f}, Color::FromBytes(30, 30, 32));
  meshes::AddBox(m, {0, 0.86f, -0.56f}, {0.2f, 0.1f, 0.3f}, paint);
  meshes::AddBox(m, {0, 0.84f, -0.72f}, {0.14f, 0.04f, 0.04f}, Color(0.9f, 0.1f, 0.08f, 1));
  // Exhaust down the right side.
  meshes::Merge(m, meshes::Cylinder(0.05f, 0.62f, 10, chrome), Move({0.17f, 0.3f, 0.05f}) * RotX(-100));
  if (look.sportFairing) {
    meshes::AddBox(m, {0, 0.74f, 0.52f}, {0.38f, 0.3f, 0.32f}, paint);
    meshes::AddBox(m, {0, 0.5f, 0.3f}, {0.34f, 0.2f, 0.36f}, paint);
    meshes::AddBox(m, {0, 0.94f, 0.6f}, {0.3f, 0.1f, 0.14f}, Color(0.2f, 0.26f, 0.32f, 1));
    meshes::AddBox(m, {0, 0.74f, 0.69f}, {0.2f, 0.07f, 0.02f}, Color(1, 0.97f, 0.85f, 1));
  } else {
    meshes::Merge(m, meshes::Cylinder(0.09f, 0.08f, 14, chrome), Move({0, 0.86f, 0.66f}) * RotX(90));
    meshes::AddBox(m, {0, 0.98f, 0.5f}, {0.64f, 0.03f, 0.03f}, trim);
  }
  meshes::Finish(m);
  auto material = engine::MakeMaterial("ShowcaseBike", engine::ShaderKind::Lit, Color::White());
  bike.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(m)), material);
  return bike;
}

}  // namespace

void RegisterShowcaseBikes(engine::Engine& engine) {
  for (const BikeModelDef& def : BikeModels())
    engine.RegisterTemplate(std::string(MenuGarageManager::kShowcasePathPrefix) +
                                std::string(def.templateName),
                            [&def](engine::Engine& e) -> engine::GameObject& { return BuildShowcaseBike(e, def); });
}

engine::Transform& BuildGarageStage(engine::Engine& e) {
  engine::GameObject& stage = e.CreateObject("GarageStage");
  if (engine::Renderer* renderer = engine::Renderer::Current()) {
    renderer->settings().ambientLight = Color(0.34f, 0.36f, 0.42f, 1);
    renderer->settings().fog = false;
    Mesh floor;
    // A dark floor with a lit turntable ring under the bike.
    meshes::AddBox(floor, {0, -0.05f, 0}, {30, 0.1f, 30}, Color::FromBytes(28, 30, 36));
    meshes::AddCylinder(floor, {0, 0, 0}, 2.0f, 0.02f, 48, Color::FromBytes(60, 64, 74));
    meshes::AddCylinder(floor, {0, 0.02f, 0}, 1.85f, 0.012f, 48, Color::FromBytes(40, 43, 50));
    // Back wall panels with slats of light.
    for (int i = -4; i <= 4; ++i) {
      meshes::AddBox(floor, {i * 2.2f, 2.2f, 6}, {2.1f, 4.4f, 0.2f}, Color::FromBytes(34, 37, 44));
      meshes::AddBox(floor, {i * 2.2f, 3.6f, 5.88f}, {1.6f, 0.06f, 0.04f}, Color::FromBytes(255, 120, 40));
    }
    meshes::Finish(floor);
    auto material = engine::MakeMaterial("GarageFloor", engine::ShaderKind::Lit, Color::White());
    stage.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(floor)), material);
  }
  engine::GameObject& sun = e.CreateObject("KeyLight", &stage.transform());
  sun.transform().SetLocalEulerAngles({50, -35, 0});
  auto& key = sun.AddComponent<engine::Light>(engine::LightType::Directional);
  key.intensity = 1.1f;
  key.color = Color(1, 0.96f, 0.9f, 1);
  engine::GameObject& fill = e.CreateObject("RimLight", &stage.transform());
  fill.transform().localPosition = {-2.5f, 2.5f, 2.5f};
  auto& rim = fill.AddComponent<engine::Light>(engine::LightType::Point);
  rim.color = Color(1, 0.5f, 0.2f, 1);
  rim.intensity = 1.2f;
  rim.range = 8;
  engine::GameObject& stand = e.CreateObject("BikeStand", &stage.transform());
  stand.transform().SetLocalEulerAngles({0, 150, 0});
  return stand.transform();
}

}  // namespace ls::content
