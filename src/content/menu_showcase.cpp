#include "content/menu_showcase.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "bike/motor_manager.h"
#include "content/bike_visuals.h"
#include "content/bikes.h"
#include "content/paint_art.h"
#include "menus/garage/menu_garage_manager.h"
#include "menus/garage/menu_motor_painter.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"

namespace ls::content {

namespace {
using engine::Color;
using engine::Mesh;
namespace meshes = engine::meshes;

// The stage's warm rim light (the stage is built at the origin).
constexpr glm::vec3 kRimLightPosition{-2.5f, 2.5f, 2.5f};
const Color kRimLightColor(1, 0.5f, 0.2f, 1);
constexpr float kRimLightIntensity = 1.2f, kRimLightRange = 8;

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

// A decal quad facing `normal`, u from `uStart` to `uEnd` and v from `vStart` to `vEnd`
// (corners counter-clockwise seen from the side it faces).
void AddDecalQuad(Mesh& m, glm::vec3 normal, glm::vec3 uStart, glm::vec3 uEnd, glm::vec3 vUp, bool flipU) {
  const uint32_t base = static_cast<uint32_t>(m.vertices.size());
  const glm::vec3 corners[4] = {uStart, uEnd, uEnd + vUp, uStart + vUp};
  const glm::vec2 uvs[4] = {{flipU ? 1.f : 0.f, 0}, {flipU ? 0.f : 1.f, 0}, {flipU ? 0.f : 1.f, 1}, {flipU ? 1.f : 0.f, 1}};
  for (int i = 0; i < 4; ++i) m.vertices.push_back(engine::Vertex{corners[i], normal, uvs[i], Color::White()});
  const glm::vec3 n = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
  if (glm::dot(n, normal) >= 0)
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  else
    m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

// Both sides of a panel at |x| = `x`: u runs from the front (`zFront`) back, on both sides.
void AddSideDecals(Mesh& m, float x, float y0, float y1, float zFront, float zRear) {
  for (float side : {-1.f, 1.f})
    AddDecalQuad(m, {side, 0, 0}, {side * x, y0, zFront}, {side * x, y0, zRear}, {0, y1 - y0, 0}, false);
}

// The kept look of the model's catalogue entry: paint and decals (the thumbnails and the
// garage start from it; the garage previews over it).
const MotorProperties* EntryOf(engine::Engine& e, std::string_view templateName) {
  engine::GameObject* root = e.Find(MotorManager::kCatalogueRootName);
  engine::Transform* t = root ? root->transform().Find(templateName) : nullptr;
  return t ? t->gameObject().GetComponent<MotorProperties>() : nullptr;
}

engine::GameObject& BuildShowcaseBike(engine::Engine& e, const BikeModelDef& def) {
  engine::GameObject& bike = e.CreateObject("Showcase_" + std::string(def.templateName));
  const BikeLook look = LookFor(def.uniqueId, def.powerBase);
  const MotorProperties* entry = EntryOf(e, def.templateName);
  // The painter and its materials exist without a renderer too: the garage's logic runs
  // headless the same way.
  auto& painter = bike.AddComponent<MenuMotorPainter>();
  auto paintMaterial = engine::MakeMaterial("ShowcasePaint", engine::ShaderKind::Lit,
                                            entry ? KeptPaint(*entry) : look.paint);
  painter.materialsToBeColored.push_back(paintMaterial);
  const PaintTextures& textures = PaintTexturesOf(e);
  for (int slot = 0; slot < MenuMotorPainter::kDecalSlotCount; ++slot) {
    auto decal = engine::MakeMaterial("ShowcaseDecal" + std::to_string(slot + 1), engine::ShaderKind::Lit,
                                      Color::White());
    decal->MakeTransparent();
    decal->depthWrite = false;
    painter.decalMaterials[static_cast<size_t>(slot)] = decal;
  }
  engine::GameObject& details = e.CreateObject("Details", &bike.transform());
  painter.toBeDeactivatedOnLowGfx.push_back(&details);
  std::array<engine::GameObject*, MenuMotorPainter::kDecalSlotCount> slots{};
  for (int slot = 0; slot < MenuMotorPainter::kDecalSlotCount; ++slot) {
    slots[static_cast<size_t>(slot)] = &e.CreateObject("Decal" + std::to_string(slot + 1), &bike.transform());
    painter.DecalObjects(slot)->push_back(slots[static_cast<size_t>(slot)]);
    const int32_t kept = !entry ? 0
                         : slot == 0 ? entry->decal1Index
                         : slot == 1 ? entry->decal2Index
                         : slot == 2 ? entry->decal3Index
                                     : entry->decal4Index;
    const bool shown = kept > 0 && kept < static_cast<int32_t>(textures.decals.size());
    slots[static_cast<size_t>(slot)]->SetActive(shown);
    if (shown) painter.SetDecalTexture(slot, textures.decals[static_cast<size_t>(kept)]);
  }

  engine::Renderer* renderer = engine::Renderer::Current();
  if (!renderer) return bike;  // headless: nothing to draw
  const Color trim = look.trim;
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
  meshes::AddBox(m, {0, 0.8f, -0.28f}, {0.28f, 0.08f, 0.38f}, Color::FromBytes(30, 30, 32));  // seat
  meshes::AddBox(m, {0, 0.84f, -0.72f}, {0.14f, 0.04f, 0.04f}, Color(0.9f, 0.1f, 0.08f, 1));  // tail lamp
  if (look.sportFairing) {
    meshes::AddBox(m, {0, 0.94f, 0.6f}, {0.3f, 0.1f, 0.14f}, Color(0.2f, 0.26f, 0.32f, 1));  // screen
    meshes::AddBox(m, {0, 0.74f, 0.69f}, {0.2f, 0.07f, 0.02f}, Color(1, 0.97f, 0.85f, 1));  // headlamp
  } else {
    meshes::Merge(m, meshes::Cylinder(0.09f, 0.08f, 14, chrome), Move({0, 0.86f, 0.66f}) * RotX(90));
    meshes::AddBox(m, {0, 0.98f, 0.5f}, {0.64f, 0.03f, 0.03f}, trim);
  }
  meshes::Finish(m);
  auto material = engine::MakeMaterial("ShowcaseBike", engine::ShaderKind::Lit, Color::White());
  bike.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(m)), material);

  // The painted panels: white vertices (shading only), the paint is the material's colour.
  engine::GameObject& body = e.CreateObject("Paint", &bike.transform());
  {
    Mesh p;
    meshes::AddBox(p, {0, 0.78f, 0.12f}, {0.34f, 0.22f, 0.46f}, Color::White());  // tank
    meshes::AddBox(p, {0, 0.9f, 0.1f}, {0.26f, 0.06f, 0.36f}, Color::White());
    meshes::AddBox(p, {0, 0.86f, -0.56f}, {0.2f, 0.1f, 0.3f}, Color::White());  // tail
    if (look.sportFairing) {
      meshes::AddBox(p, {0, 0.74f, 0.52f}, {0.38f, 0.3f, 0.32f}, Color::White());
      meshes::AddBox(p, {0, 0.5f, 0.3f}, {0.34f, 0.2f, 0.36f}, Color::White());
    } else {
      meshes::AddBox(p, {0, 0.62f, -0.2f}, {0.3f, 0.16f, 0.28f}, Color::White());  // side covers
    }
    meshes::Finish(p);
    body.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(p)), paintMaterial);
  }
  // Details that Low graphics leaves out: the exhaust and the stripe's pin line.
  {
    Mesh d;
    meshes::Merge(d, meshes::Cylinder(0.05f, 0.62f, 10, chrome), Move({0.17f, 0.3f, 0.05f}) * RotX(-100));
    meshes::AddBox(d, {0, 0.932f, 0.1f}, {0.05f, 0.006f, 0.34f}, Color::Grey(0.9f));
    meshes::Finish(d);
    details.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(d)), material);
  }
  // The four decal slots: tank top, tank sides, fairing or side covers, tail.
  for (int slot = 0; slot < MenuMotorPainter::kDecalSlotCount; ++slot) {
    Mesh q;
    switch (slot) {
      case 0: AddDecalQuad(q, {0, 1, 0}, {-0.11f, 0.936f, 0.27f}, {0.11f, 0.936f, 0.27f}, {0, 0, -0.3f}, false); break;
      case 1: AddSideDecals(q, 0.172f, 0.69f, 0.87f, 0.3f, 0.02f); break;
      case 2:
        if (look.sportFairing)
          AddSideDecals(q, 0.192f, 0.62f, 0.86f, 0.66f, 0.4f);
        else
          AddSideDecals(q, 0.152f, 0.55f, 0.69f, -0.08f, -0.3f);
        break;
      default: AddSideDecals(q, 0.102f, 0.815f, 0.905f, -0.46f, -0.66f); break;
    }
    meshes::Finish(q);
    slots[static_cast<size_t>(slot)]->AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(q)),
                                                                     painter.decalMaterials[static_cast<size_t>(slot)]);
  }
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
    // Back wall panels with slats of light, then the turntable, then the floor: what is in
    // front goes first, so the depth test spares the floor the pixels the walls cover.
    for (int i = -4; i <= 4; ++i) {
      meshes::AddBox(floor, {i * 2.2f, 2.2f, 6}, {2.1f, 4.4f, 0.2f}, Color::FromBytes(34, 37, 44));
      meshes::AddBox(floor, {i * 2.2f, 3.6f, 5.88f}, {1.6f, 0.06f, 0.04f}, Color::FromBytes(255, 120, 40));
    }
    // A lit turntable ring under the bike on a dark floor.
    meshes::AddCylinder(floor, {0, 0.02f, 0}, 1.85f, 0.012f, 48, Color::FromBytes(40, 43, 50));
    meshes::AddCylinder(floor, {0, 0, 0}, 2.0f, 0.02f, 48, Color::FromBytes(60, 64, 74));
    // The floor in cells, so the rim light's glow baked into its corners reads smoothly.
    const Color floorColor = Color::FromBytes(28, 30, 36);
    constexpr float kCell = 1.5f;
    for (float x = -15; x < 15; x += kCell)
      for (float z = -15; z < 15; z += kCell)
        meshes::AddQuad(floor, {x, 0, z + kCell}, {x + kCell, 0, z + kCell}, {x + kCell, 0, z}, {x, 0, z}, floorColor);
    // The orange rim light below lights only the bike per pixel; on the stage its glow is
    // baked into the vertex colours with the same falloff (a full-screen per-pixel light
    // cost more than the rest of the menu frame on a software renderer).
    for (engine::Vertex& v : floor.vertices) {
      const glm::vec3 toLight = kRimLightPosition - v.position;
      const float r2 = glm::dot(toLight, toLight) / (kRimLightRange * kRimLightRange);
      const float k = std::max(1.f - r2, 0.f);
      const float falloff = k * k / (1.f + 8.f * std::min(r2, 1.f));
      const float ndl = std::clamp(glm::dot(v.normal, glm::normalize(toLight)) * 0.7f + 0.3f, 0.f, 1.f);
      const float glow = falloff * ndl * kRimLightIntensity * 1.6f;
      v.color = Color(v.color.r * (1 + glow * kRimLightColor.r), v.color.g * (1 + glow * kRimLightColor.g),
                      v.color.b * (1 + glow * kRimLightColor.b), v.color.a);
    }
    meshes::Finish(floor);
    auto material = engine::MakeMaterial("GarageFloor", engine::ShaderKind::Lit, Color::White());
    material->receiveLocalLights = false;
    stage.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(floor)), material);
  }
  engine::GameObject& sun = e.CreateObject("KeyLight", &stage.transform());
  sun.transform().SetLocalEulerAngles({50, -35, 0});
  auto& key = sun.AddComponent<engine::Light>(engine::LightType::Directional);
  key.intensity = 1.1f;
  key.color = Color(1, 0.96f, 0.9f, 1);
  engine::GameObject& fill = e.CreateObject("RimLight", &stage.transform());
  fill.transform().localPosition = kRimLightPosition;
  auto& rim = fill.AddComponent<engine::Light>(engine::LightType::Point);
  rim.color = kRimLightColor;
  rim.intensity = kRimLightIntensity;
  rim.range = kRimLightRange;
  engine::GameObject& stand = e.CreateObject("BikeStand", &stage.transform());
  stand.transform().SetLocalEulerAngles({0, 150, 0});
  return stand.transform();
}

}  // namespace ls::content
