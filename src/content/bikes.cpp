#include "content/bikes.h"

#include "content/bike_parts.h"
#include "content/bike_visuals.h"
#include "content/paint_art.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "world/camera_mover.h"

#include <string>

#include "bike/motor_manager.h"
#include "bike/motor_mover.h"
#include "bike/motor_properties.h"

namespace ls::content {
namespace {

// Top gear reaches the rev ceiling just past the model's top speed with every power
// upgrade, so the last upgrade is never lost to the rev cut; lower gears step down
// geometrically, so the automatic box shifts through every gear on the way up.
const std::vector<BikeModelDef> kBikes = {
    {"Sparrow 125", 1, "Sparrow125", "Engine_Single_A", 1, false, 0, "", 1, 50, 50, 50,
     {11.97f, 8.94f, 6.68f, 4.98f}},
    {"Wren 250", 2, "Wren250", "Engine_Single_B", 2, false, 4000, "", 1, 58, 56, 54,
     {12.81f, 9.99f, 7.80f, 6.09f, 4.74f}},
    {"Kite 320", 8, "Kite320", "Engine_Twin_A", 3, false, 7500, "", 1, 66, 64, 60,
     {13.57f, 10.90f, 8.74f, 7.02f, 5.64f, 4.53f}},
    {"Marlin 400", 3, "Marlin400", "Engine_Twin_B", 5, false, 11000, "", 1, 74, 66, 64,
     {12.97f, 10.41f, 8.36f, 6.71f, 5.39f, 4.33f}},
    {"Heron Street 500", 4, "HeronStreet500", "Engine_Twin_A", 7, false, 15000, "", 1, 82, 72, 70,
     {12.45f, 10.00f, 8.03f, 6.44f, 5.17f, 4.15f}},
    {"Bison Cruiser 1200", 10, "BisonCruiser1200", "Engine_VTwin_A", 9, false, 19000, "", 2, 88, 60,
     66, {11.00f, 8.58f, 6.69f, 5.22f, 4.07f}},
    {"Falcon 600", 5, "Falcon600", "Engine_Four_A", 11, false, 24000, "", 1, 96, 82, 78,
     {11.71f, 9.40f, 7.54f, 6.06f, 4.86f, 3.90f}},
    {"Lynx 650 Trail", 6, "Lynx650Trail", "Engine_Twin_B", 13, true, 60, "", 1, 102, 88, 80,
     {11.35f, 9.11f, 7.31f, 5.87f, 4.71f, 3.78f}},
    {"Vortex 700", 7, "Vortex700", "Engine_Triple_A", 15, false, 30000, "", 1, 110, 92, 86,
     {10.90f, 8.75f, 7.02f, 5.64f, 4.53f, 3.63f}},
    {"Nomad Tourer 1200", 22, "NomadTourer1200", "Engine_VTwin_A", 17, false, 36000, "", 2, 118, 96,
     92, {10.49f, 8.42f, 6.76f, 5.42f, 4.35f, 3.50f}},
    {"Corsair 750", 9, "Corsair750", "Engine_Four_A", 19, true, 120, "", 1, 126, 104, 96,
     {10.10f, 8.11f, 6.51f, 5.23f, 4.20f, 3.37f}},
    {"Raptor 800", 11, "Raptor800", "Engine_Triple_A", 21, false, 44000, "", 1, 134, 108, 102,
     {9.75f, 7.83f, 6.28f, 5.04f, 4.05f, 3.25f}},
    {"Wraith Store Edition", 20, "WraithStoreEdition", "Engine_Four_A", 1, false, 0,
     "bike1", 2, 140, 112, 106, {9.50f, 7.62f, 6.12f, 4.91f, 3.94f, 3.17f}},
    {"Talon 900", 12, "Talon900", "Engine_Four_A", 23, false, 52000, "", 1, 146, 114, 108,
     {9.26f, 7.43f, 5.97f, 4.79f, 3.85f, 3.09f}},
    {"Mistral 1000", 18, "Mistral1000", "Engine_Four_B", 25, false, 62000, "", 1, 156, 120, 114,
     {8.89f, 7.14f, 5.73f, 4.60f, 3.69f, 2.96f}},
    {"Typhoon 1020", 16, "Typhoon1020", "Engine_Four_B", 27, true, 240, "", 1, 166, 126, 120,
     {8.55f, 6.86f, 5.51f, 4.42f, 3.55f, 2.85f}},
    {"Cobra 1100", 13, "Cobra1100", "Engine_VTwin_A", 30, false, 78000, "", 2, 174, 128, 126,
     {8.29f, 6.66f, 5.34f, 4.29f, 3.44f, 2.76f}},
    {"Scorpion 1150", 19, "Scorpion1150", "Engine_VTwin_A", 32, false, 88000, "", 1, 182, 134, 132,
     {8.05f, 6.46f, 5.19f, 4.16f, 3.34f, 2.68f}},
    {"Tempest 1050X", 14, "Tempest1050X", "Engine_Four_B", 34, false, 98000, "", 1, 190, 140, 138,
     {7.82f, 6.28f, 5.04f, 4.05f, 3.25f, 2.61f}},
    {"Kestrel 1200", 15, "Kestrel1200", "Engine_Triple_A", 36, true, 380, "", 1, 198, 146, 142,
     {7.61f, 6.11f, 4.90f, 3.94f, 3.16f, 2.54f}},
    {"Phantom 1300", 17, "Phantom1300", "Engine_Four_B", 38, false, 118000, "", 1, 206, 150, 148,
     {7.40f, 5.94f, 4.77f, 3.83f, 3.07f, 2.47f}},
    {"Nova Store Special", 26, "NovaStoreSpecial", "Engine_Triple_A", 1, false, 0,
     "bike2", 3, 212, 156, 152, {7.26f, 5.83f, 4.68f, 3.75f, 3.01f, 2.42f}},
    {"Banshee 1400", 21, "Banshee1400", "Engine_Four_B", 41, false, 135000, "", 1, 218, 158, 156,
     {7.12f, 5.71f, 4.59f, 3.68f, 2.96f, 2.37f}},
    {"Inferno Turbo", 23, "InfernoTurbo", "Engine_Four_B", 44, true, 550, "", 1, 228, 164, 162,
     {6.90f, 5.54f, 4.44f, 3.57f, 2.86f, 2.30f}},
    {"Goliath 2000", 25, "Goliath2000", "Engine_VTwin_A", 47, false, 165000, "", 2, 238, 166, 170,
     {6.02f, 4.70f, 3.66f, 2.86f, 2.23f}},
    {"Hyperion Supercharged", 24, "HyperionSupercharged", "Engine_Four_B", 50, true, 900, "", 1,
     250, 176, 180, {6.46f, 5.18f, 4.16f, 3.34f, 2.68f, 2.15f}},
};

void FillEntry(MotorProperties& entry, const BikeModelDef& def, size_t index) {
  entry.nickName = std::string(def.nickName);
  entry.uniqueId = def.uniqueId;
  entry.templateName = std::string(def.templateName);
  entry.soundEventName = std::string(def.soundEventName);
  entry.thumbnailName = "Thumb_" + entry.templateName;
  entry.iconName = "Icon_" + entry.templateName;
  entry.requiredLevel = def.requiredLevel;
  entry.isIAP = !def.iapId.empty();
  entry.iapId_Android = std::string(def.iapId);
  entry.iapId_IOS = std::string(def.iapId);
  entry.iapId_WP8 = std::string(def.iapId);
  entry.isGold = def.isGold;
  entry.price = def.price;
  // The first model is the starter bike every profile owns.
  entry.isOwned = index == 0;
  entry.lifeCount = def.lifeCount;
  // Stronger models cost more to upgrade.
  entry.baseUpgradePrice = 500 + static_cast<int32_t>(index / 4) * 250;
  entry.powerBase = def.powerBase;
  entry.handlingBase = def.handlingBase;
  entry.brakingBase = def.brakingBase;
  // The factory paint is a place on the garage's spectrum, like every paint after it.
  entry.defaultColorThumbPosition = ThumbPositionNearest(LookFor(def.uniqueId, def.powerBase).paint);
  entry.selectedColorThumbPosition = entry.defaultColorThumbPosition;
}

// The catalogue entry of a model (its player's paint), if the catalogue is built.
const MotorProperties* CatalogueEntry(engine::Engine& engine, std::string_view templateName) {
  engine::GameObject* root = engine.Find(MotorManager::kCatalogueRootName);
  if (!root) return nullptr;
  engine::Transform* entry = root->transform().Find(templateName);
  return entry ? entry->gameObject().GetComponent<MotorProperties>() : nullptr;
}

// The kept fairing decal on the nose the rider looks over (sport bikes: the only decal place
// in the rider's view), upright to the rider.
void AddRideFairingDecal(engine::Engine& engine, engine::GameObject& bike, const MotorProperties& entry) {
  engine::Renderer* renderer = engine::Renderer::Current();
  engine::Transform* body = bike.transform().Find("Body");
  const std::vector<engine::TextureId>& decals = PaintTexturesOf(engine).decals;
  const int32_t index = entry.decal3Index;
  if (!renderer || !body || index <= 0 || index >= static_cast<int32_t>(decals.size())) return;
  engine::Mesh m;
  // Just over the upper fairing's top face (bike_visuals: 0.63 above the body, 0.48..0.68 along).
  const float y = 0.633f, x = 0.11f, z0 = 0.5f, z1 = 0.66f;
  const glm::vec3 up{0, 1, 0};
  // The rider's right is -x: u runs from +x to -x so the picture reads the right way round.
  m.vertices = {{{-x, y, z0}, up, {1, 0}, engine::Color::White()},
                {{x, y, z0}, up, {0, 0}, engine::Color::White()},
                {{x, y, z1}, up, {0, 1}, engine::Color::White()},
                {{-x, y, z1}, up, {1, 1}, engine::Color::White()}};
  m.indices = {0, 2, 1, 0, 3, 2};
  engine::meshes::Finish(m);
  auto material = engine::MakeMaterial("RideDecal", engine::ShaderKind::Lit, engine::Color::White());
  material->MakeTransparent();
  material->depthWrite = false;
  material->SetMainTexture(decals[static_cast<size_t>(index)]);
  engine::GameObject& decal = engine.CreateObject("FairingDecal", body);
  decal.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(m)), material);
}

engine::GameObject& BuildCatalogue(engine::Engine& engine) {
  engine::GameObject& root = engine.CreateObject(MotorManager::kCatalogueRootName);
  for (size_t i = 0; i < kBikes.size(); ++i) {
    engine::GameObject& child =
        engine.CreateObject(std::string(kBikes[i].templateName), &root.transform());
    FillEntry(child.AddComponent<MotorProperties>(), kBikes[i], i);
  }
  return root;
}

// The ride model: the bike object tagged "Motor" with its authored parts as children and
// the bike component set up with the model's gears.
engine::GameObject& BuildRideModel(engine::Engine& engine, const BikeModelDef& def) {
  engine::GameObject& bike = engine.CreateObject(std::string(def.templateName));
  bike.tag = "Motor";
  auto part = [&](const char* name, glm::vec3 at, engine::Transform* parent = nullptr) -> engine::Transform& {
    engine::Transform& t = engine.CreateObject(name, parent ? parent : &bike.transform()).transform();
    t.localPosition = at;
    return t;
  };
  part("Body", {0, 0.55f, 0});
  part("FrontWheel", {0, 0.32f, 0.72f});
  part("RearWheel", {0, 0.32f, -0.68f});
  part("Handlebar", {0, 1.11f, 0.48f});
  part("WheeliePos", {0, 0, -0.68f});
  engine::Transform& rider = part("Rider", {0, 1.05f, -0.1f});
  part("Head", {0, 0.55f, 0.1f}, &rider).gameObject().tag = "Head";
  // The rider's eyes: the ride camera follows this point.
  part("CameraAnchor", {0, 1.38f, -0.05f}).SetLocalEulerAngles({5, 0, 0});

  // The authored parts (dash, hands, lights, mirror) and what the rider sees of them.
  MotorMover& mover = AddBikeParts(engine, bike, def.templateName, def.drivingGears);
  // The trigger volume that meets traffic.
  auto& trigger = bike.AddComponent<engine::BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = {mover.halfWidth * 2, 1.4f, mover.frontLength * 2};
  trigger.center = {0, 0.7f, 0};
  BikeLook look = LookFor(def.uniqueId, def.powerBase);
  // The rider's bike wears the paint kept in the garage.
  const MotorProperties* entry = CatalogueEntry(engine, def.templateName);
  if (entry) look.paint = KeptPaint(*entry);
  AddBikeVisuals(engine, bike, look);
  if (entry && look.sportFairing) AddRideFairingDecal(engine, bike, *entry);
  bike.AddComponent<CameraMover>();
  return bike;
}

}  // namespace

std::span<const BikeModelDef> BikeModels() { return kBikes; }

void RegisterBikes(engine::Engine& engine) {
  engine.RegisterTemplate(MotorManager::kCatalogueTemplate, BuildCatalogue);
  for (const BikeModelDef& def : kBikes)
    engine.RegisterTemplate(std::string(MotorManager::kIngamePathPrefix) + std::string(def.templateName),
                            [&def](engine::Engine& e) -> engine::GameObject& { return BuildRideModel(e, def); });
}

}  // namespace ls::content
