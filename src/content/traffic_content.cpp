#include "content/traffic_content.h"

#include "content/soft_shadow.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/collider.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "traffic/traffic_mover.h"

namespace ls::content {
namespace {
using engine::Color;
using engine::GameObject;
using engine::Mesh;
namespace meshes = engine::meshes;

constexpr float kLane = 2.96184f;

enum class Body : int32_t { Compact, Sedan, Suv, Van, Pickup, Bus, BoxTruck, Semi };

struct VehicleDef {
  const char* name;
  Body body;
  float length, width, height;
  Color paint;
  HornType horn;
};

// Eight body types in variants of size and colour; pool order mixes them so random
// picks spread the kinds. Sizes in metres.
constexpr VehicleDef kVehicles[] = {
    {"Pebble_Red", Body::Compact, 3.7f, 1.65f, 1.45f, Color::FromBytes(196, 40, 36), HornType::Car},
    {"Ferrow_Silver", Body::Sedan, 4.6f, 1.8f, 1.42f, Color::FromBytes(180, 184, 190), HornType::Car},
    {"Stallbus_Yellow", Body::Bus, 11.5f, 2.5f, 3.1f, Color::FromBytes(236, 180, 20), HornType::Bus},
    {"Crate_White", Body::BoxTruck, 7.2f, 2.35f, 3.2f, Color::FromBytes(232, 232, 228), HornType::Truck},
    {"Tundrel_Green", Body::Suv, 4.7f, 1.9f, 1.75f, Color::FromBytes(52, 98, 70), HornType::Car},
    {"Hauler_Blue", Body::Semi, 15.5f, 2.5f, 3.6f, Color::FromBytes(34, 74, 160), HornType::Truck},
    {"Porter_Grey", Body::Van, 5.1f, 1.95f, 2.2f, Color::FromBytes(120, 124, 130), HornType::Car},
    {"Rancher_Brown", Body::Pickup, 5.3f, 1.95f, 1.8f, Color::FromBytes(120, 78, 46), HornType::Car},
    {"Pebble_Blue", Body::Compact, 3.6f, 1.62f, 1.44f, Color::FromBytes(46, 110, 200), HornType::Car},
    {"Ferrow_Black", Body::Sedan, 4.8f, 1.82f, 1.4f, Color::FromBytes(28, 30, 34), HornType::Car},
    {"Stallbus_Red", Body::Bus, 12.0f, 2.55f, 3.2f, Color::FromBytes(190, 32, 40), HornType::Bus},
    {"Crate_Orange", Body::BoxTruck, 6.8f, 2.3f, 3.0f, Color::FromBytes(230, 110, 30), HornType::Truck},
    {"Tundrel_White", Body::Suv, 4.6f, 1.88f, 1.72f, Color::FromBytes(236, 236, 236), HornType::Car},
    {"Hauler_Red", Body::Semi, 16.0f, 2.5f, 3.7f, Color::FromBytes(170, 26, 26), HornType::Truck},
    {"Porter_White", Body::Van, 5.3f, 2.0f, 2.4f, Color::FromBytes(240, 240, 240), HornType::Car},
    {"Rancher_Red", Body::Pickup, 5.4f, 2.0f, 1.85f, Color::FromBytes(160, 30, 30), HornType::Car},
    {"Pebble_Lime", Body::Compact, 3.8f, 1.66f, 1.5f, Color::FromBytes(140, 200, 60), HornType::Car},
    {"Ferrow_Teal", Body::Sedan, 4.5f, 1.78f, 1.43f, Color::FromBytes(30, 140, 150), HornType::Car},
    {"Tundrel_Black", Body::Suv, 4.9f, 1.95f, 1.8f, Color::FromBytes(24, 26, 30), HornType::Car},
    {"Porter_Yellow", Body::Van, 4.9f, 1.9f, 2.1f, Color::FromBytes(242, 200, 40), HornType::Car},
    {"Rancher_Silver", Body::Pickup, 5.6f, 2.0f, 1.9f, Color::FromBytes(170, 174, 178), HornType::Car},
    {"Crate_Green", Body::BoxTruck, 7.6f, 2.4f, 3.3f, Color::FromBytes(40, 120, 60), HornType::Truck},
    {"Pebble_Purple", Body::Compact, 3.7f, 1.64f, 1.46f, Color::FromBytes(110, 60, 150), HornType::Car},
    {"Ferrow_White", Body::Sedan, 4.7f, 1.8f, 1.41f, Color::FromBytes(230, 230, 226), HornType::Car},
    {"Stallbus_Blue", Body::Bus, 11.0f, 2.5f, 3.0f, Color::FromBytes(40, 100, 180), HornType::Bus},
    {"Hauler_Green", Body::Semi, 15.0f, 2.5f, 3.5f, Color::FromBytes(30, 100, 50), HornType::Truck},
    {"Tundrel_Red", Body::Suv, 4.8f, 1.92f, 1.76f, Color::FromBytes(150, 20, 30), HornType::Car},
    {"Porter_Blue", Body::Van, 5.2f, 1.96f, 2.3f, Color::FromBytes(40, 70, 140), HornType::Car},
};

const Color kGlass = Color::FromBytes(34, 44, 58);
const Color kTyre = Color::FromBytes(22, 22, 24);
const Color kTrim = Color::FromBytes(40, 40, 44);
const Color kChrome = Color::FromBytes(200, 204, 210);

float WheelRadius(const VehicleDef& v) {
  switch (v.body) {
    case Body::Bus:
    case Body::BoxTruck:
    case Body::Semi: return 0.5f;
    case Body::Suv:
    case Body::Pickup:
    case Body::Van: return 0.38f;
    default: return 0.32f;
  }
}

bool IsHeavy(const VehicleDef& v) { return v.body == Body::Bus || v.body == Body::BoxTruck || v.body == Body::Semi; }
// Where the lamp quads sit: half the distance between a pair, and the height.
float LampX(const VehicleDef& v) { return v.width * 0.5f - 0.2f; }
float LampY(const VehicleDef& v) { return IsHeavy(v) ? 0.9f : WheelRadius(v) + 0.45f; }

// Lamp housings, plates, grille and mirrors: what makes a box read as a car by day (the
// lamp quads of the night sit just in front of the housings).
void AddBodyDetails(Mesh& m, const VehicleDef& v) {
  const float L = v.length, W = v.width, back = -L * 0.5f, front = L * 0.5f;
  const float lx = LampX(v), ly = LampY(v);
  const Color lens = Color::FromBytes(214, 218, 222), tail = Color::FromBytes(120, 18, 16);
  const Color plate = Color::FromBytes(236, 236, 226), amber = Color::FromBytes(210, 120, 20);
  for (float side : {-1.f, 1.f}) {
    meshes::AddBox(m, {side * lx, ly, front - 0.015f}, {0.48f, 0.27f, 0.03f}, kTrim);  // bezel: lit lamps stand out on pale paint
    meshes::AddBox(m, {side * lx, ly, front - 0.005f}, {0.4f, 0.2f, 0.03f}, lens);
    meshes::AddBox(m, {side * lx, ly, back + 0.005f}, {0.36f, 0.2f, 0.03f}, tail);
    meshes::AddBox(m, {side * (W * 0.5f - 0.05f), ly + 0.18f, back + 0.005f}, {0.18f, 0.14f, 0.03f}, amber);
  }
  const float plateY = IsHeavy(v) ? 0.55f : ly - 0.2f;
  meshes::AddBox(m, {0, plateY, front + 0.01f}, {0.52f, 0.12f, 0.02f}, plate);
  meshes::AddBox(m, {0, plateY, back - 0.01f}, {0.52f, 0.12f, 0.02f}, Color::FromBytes(240, 200, 40));
  if (!IsHeavy(v)) {
    meshes::AddBox(m, {0, ly, front + 0.005f}, {W - 0.95f, 0.16f, 0.02f}, kTrim);  // grille
    // Door mirrors at the front of the cabin.
    const float mz = front - L * (v.body == Body::Van ? 0.22f : 0.4f);
    const float my = v.body == Body::Van ? v.height * 0.6f : WheelRadius(v) * 0.9f + (v.height - WheelRadius(v)) * 0.52f;
    for (float side : {-1.f, 1.f}) meshes::AddBox(m, {side * (W * 0.5f + 0.08f), my, mz}, {0.14f, 0.1f, 0.06f}, kTrim);
  } else if (v.body == Body::Bus) {
    // Destination board over the windscreen and the front door.
    meshes::AddBox(m, {0, v.height * 0.93f, front + 0.02f}, {W * 0.7f, 0.22f, 0.03f}, Color::FromBytes(30, 30, 30));
    meshes::AddBox(m, {0, v.height * 0.93f, front + 0.035f}, {W * 0.5f, 0.12f, 0.01f}, amber);
    meshes::AddBox(m, {W * 0.5f + 0.01f, v.height * 0.45f, front - 1.2f}, {0.03f, v.height * 0.7f, 1.0f}, kGlass);
  } else {
    // Cab: a grille and mirrors on arms.
    meshes::AddBox(m, {0, 1.3f, front + 0.01f}, {W * 0.55f, 0.7f, 0.03f}, kTrim);
    for (float side : {-1.f, 1.f}) meshes::AddBox(m, {side * (W * 0.5f + 0.14f), v.height * 0.62f, front - 0.6f}, {0.1f, 0.5f, 0.08f}, kTrim);
  }
}

// The body without wheels, in the vehicle's frame: x across, y up from the road, z forward.
Mesh BodyMesh(const VehicleDef& v) {
  Mesh m;
  const float L = v.length, W = v.width, H = v.height, r = WheelRadius(v);
  const float floor = r * 0.9f;
  auto box = [&](float z0, float z1, float y0, float y1, float w, Color c) {
    meshes::AddBox(m, {0, (y0 + y1) * 0.5f, (z0 + z1) * 0.5f}, {w, y1 - y0, z1 - z0}, c);
  };
  const float back = -L * 0.5f, front = L * 0.5f;
  switch (v.body) {
    case Body::Compact:
    case Body::Sedan:
    case Body::Suv: {
      const float belt = floor + (H - floor) * (v.body == Body::Suv ? 0.55f : 0.48f);
      box(back, front, floor, belt, W, v.paint);
      const float cabinBack = back + L * (v.body == Body::Sedan ? 0.24f : 0.16f);
      const float cabinFront = front - L * (v.body == Body::Compact ? 0.34f : 0.38f);
      box(cabinBack, cabinFront, belt, H - 0.06f, W * 0.86f, kGlass);
      box(cabinBack + 0.1f, cabinFront - 0.15f, H - 0.06f, H, W * 0.84f, v.paint);  // roof
      box(back - 0.04f, back + 0.2f, floor, floor + 0.22f, W * 1.01f, kTrim);      // bumpers
      box(front - 0.2f, front + 0.04f, floor, floor + 0.22f, W * 1.01f, kTrim);
      break;
    }
    case Body::Van: {
      box(back, front, floor, H, W, v.paint);
      box(front - 1.1f, front - 0.35f, H * 0.58f, H - 0.12f, W * 1.005f, kGlass);  // windscreen band
      box(back + 0.6f, front - 1.4f, H * 0.62f, H - 0.3f, W * 1.01f, kGlass);
      box(back - 0.04f, back + 0.2f, floor, floor + 0.25f, W * 1.01f, kTrim);
      break;
    }
    case Body::Pickup: {
      const float cabBack = back + L * 0.45f;
      box(back, front, floor, floor + 0.55f, W, v.paint);
      box(cabBack, front - L * 0.22f, floor + 0.55f, H - 0.05f, W * 0.9f, kGlass);
      box(cabBack + 0.08f, front - L * 0.24f, H - 0.05f, H, W * 0.88f, v.paint);
      box(front - L * 0.22f, front, floor + 0.55f, floor + 0.75f, W, v.paint);  // bonnet
      // Open bed: side walls and tailgate.
      box(back, cabBack, floor + 0.55f, floor + 0.95f, 0.08f * 2, v.paint);
      meshes::AddBox(m, {W * 0.46f, floor + 0.75f, (back + cabBack) * 0.5f}, {0.08f, 0.4f, cabBack - back}, v.paint);
      meshes::AddBox(m, {-W * 0.46f, floor + 0.75f, (back + cabBack) * 0.5f}, {0.08f, 0.4f, cabBack - back}, v.paint);
      box(back, back + 0.08f, floor + 0.55f, floor + 0.95f, W, v.paint);
      break;
    }
    case Body::Bus: {
      box(back, front, floor, H, W, v.paint);
      box(back + 0.4f, front - 0.3f, H * 0.5f, H * 0.85f, W * 1.01f, kGlass);  // window band
      box(front - 0.08f, front + 0.02f, floor + 0.6f, H * 0.9f, W * 0.9f, kGlass);
      box(back, front, H - 0.08f, H, W * 0.96f, Color::Grey(0.85f));
      break;
    }
    case Body::BoxTruck:
    case Body::Semi: {
      const float cabLen = v.body == Body::Semi ? 2.6f : 2.2f;
      const float cabH = H * 0.82f;
      box(front - cabLen, front, floor, cabH, W, v.paint);
      box(front - 0.9f, front + 0.01f, cabH * 0.58f, cabH - 0.15f, W * 0.92f, kGlass);
      box(front - 0.25f, front + 0.03f, floor, floor + 0.35f, W * 1.01f, kChrome);
      const Color cargo = v.body == Body::Semi ? Color::Grey(0.9f) : v.paint;
      box(back, front - cabLen - 0.25f, floor + 0.3f, H, W * 1.02f, cargo);
      box(back, front - cabLen - 0.25f, floor + 0.15f, floor + 0.3f, W * 0.5f, kTrim);  // chassis
      if (v.body == Body::Semi)  // a stripe along the trailer
        box(back + 0.5f, front - cabLen - 0.8f, H * 0.62f, H * 0.72f, W * 1.03f, v.paint);
      break;
    }
  }
  AddBodyDetails(m, v);
  meshes::Finish(m);
  return m;
}

Mesh WheelMesh(float radius, float width) {
  Mesh m;
  Mesh tyre = meshes::Cylinder(radius, width, 10, kTyre);
  // The cylinder runs along +y from its base: turn it onto the x axis, centred.
  glm::mat4 t = glm::rotate(glm::mat4(1.f), glm::radians(90.f), glm::vec3(0, 0, 1));
  t = glm::translate(t, glm::vec3(0, -width * 0.5f, 0));
  meshes::Merge(m, tyre, t);
  Mesh hub = meshes::Cylinder(radius * 0.55f, width * 1.04f, 8, kChrome);
  meshes::Merge(m, hub, glm::translate(glm::rotate(glm::mat4(1.f), glm::radians(90.f), glm::vec3(0, 0, 1)),
                                       glm::vec3(0, -width * 0.52f, 0)));
  meshes::Finish(m);
  return m;
}

struct SharedLooks {
  engine::MaterialRef body, wheel, stop, back, head, signal, shadow, ground;
};

SharedLooks& Looks(engine::Engine& e) {
  // One set per engine, loaded through its resources.
  auto looks = e.resources().Load<SharedLooks>("_Traffic/Looks");
  return *looks;
}

GameObject& Lamp(engine::Engine& e, GameObject& parent, const char* name, glm::vec3 pos, glm::vec2 size,
                 const engine::MaterialRef& mat, bool facingBack) {
  GameObject& lamp = e.CreateObject(name, &parent.transform());
  lamp.transform().localPosition = pos;
  if (auto* r = engine::Renderer::Current()) {
    Mesh quad;
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    if (facingBack)
      meshes::AddQuad(quad, {hx, -hy, 0}, {-hx, -hy, 0}, {-hx, hy, 0}, {hx, hy, 0});
    else
      meshes::AddQuad(quad, {-hx, -hy, 0}, {hx, -hy, 0}, {hx, hy, 0}, {-hx, hy, 0});
    meshes::Finish(quad);
    lamp.AddComponent<engine::MeshRenderer>(r->CreateMesh(std::move(quad)), mat);
  }
  lamp.SetActive(false);
  return lamp;
}

GameObject& BuildVehicle(engine::Engine& e, const VehicleDef& v, bool highGfx) {
  GameObject& root = e.CreateObject(v.name);
  root.tag = "TrafficVehicle";
  const float L = v.length, W = v.width, r = WheelRadius(v);
  SharedLooks& looks = Looks(e);
  engine::Renderer* renderer = engine::Renderer::Current();

  GameObject& body = e.CreateObject("body", &root.transform());
  Mesh bodyMesh = renderer ? BodyMesh(v) : Mesh{};

  auto& mover = root.AddComponent<TrafficMover>();
  mover.hornType = v.horn;
  mover.halfWidth = W * 0.5f;
  mover.frontLength = L * 0.5f;
  mover.wheelRadiusForHighGfx = r;

  auto& collider = root.AddComponent<engine::BoxCollider>();
  collider.size = {W, v.height, L};
  collider.center = {0, v.height * 0.5f, 0};

  // Wheels: two axles, three on long vehicles.
  std::vector<float> axles = {L * 0.5f - r - 0.5f, -L * 0.5f + r + 0.5f};
  if (L > 10) axles.push_back(-L * 0.5f + r * 3 + 0.8f);
  // Wheels that never turn (low graphics) are part of the body's mesh: one draw a vehicle.
  const Mesh wheel = renderer ? WheelMesh(r, 0.26f) : Mesh{};
  engine::MeshId wheelMesh = renderer && highGfx ? renderer->CreateMesh(Mesh(wheel)) : engine::MeshId{};
  int wheelNo = 0;
  for (float z : axles)
    for (float side : {-1.f, 1.f}) {
      GameObject& w = e.CreateObject("wheel" + std::to_string(wheelNo++), &root.transform());
      w.transform().localPosition = {side * (W * 0.5f - 0.1f), r, z};
      if (renderer && highGfx) w.AddComponent<engine::MeshRenderer>(wheelMesh, looks.wheel);
      if (renderer && !highGfx) meshes::Merge(bodyMesh, wheel, glm::translate(glm::mat4(1.f), w.transform().localPosition));
      if (highGfx) mover.wheelsForHighGfx.push_back(&w.transform());
    }
  if (renderer) {
    meshes::Finish(bodyMesh);
    meshes::DrawLastAddedFirst(bodyMesh);  // glass, lamps and trim before the body they sit on
    body.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(bodyMesh)), looks.body);
  }

  const float back = -L * 0.5f - 0.02f, front = L * 0.5f + 0.02f;
  const float lampY = LampY(v), lampX = LampX(v);
  Lamp(e, root, "backlight_left", {-lampX, lampY, back}, {0.3f, 0.14f}, looks.back, true);
  Lamp(e, root, "backlight_right", {lampX, lampY, back}, {0.3f, 0.14f}, looks.back, true);
  Lamp(e, root, "stop_left", {-lampX, lampY, back - 0.01f}, {0.32f, 0.16f}, looks.stop, true);
  Lamp(e, root, "stop_right", {lampX, lampY, back - 0.01f}, {0.32f, 0.16f}, looks.stop, true);
  if (v.body == Body::Sedan || v.body == Body::Suv)
    Lamp(e, root, "stop_middle", {0, v.height * 0.8f, back + L * 0.22f}, {0.4f, 0.06f}, looks.stop, true);
  Lamp(e, root, "signal_left", {-W * 0.5f + 0.05f, lampY + 0.18f, back - 0.01f}, {0.16f, 0.12f}, looks.signal, true);
  Lamp(e, root, "signal_right", {W * 0.5f - 0.05f, lampY + 0.18f, back - 0.01f}, {0.16f, 0.12f}, looks.signal, true);
  Lamp(e, root, "shortlight_left", {-lampX, lampY, front}, {0.34f, 0.16f}, looks.head, false);
  Lamp(e, root, "shortlight_right", {lampX, lampY, front}, {0.34f, 0.16f}, looks.head, false);

  // Soft shadows on the road and the light their lamps throw ahead at night.
  for (const char* name : {"shadow", "shadowHigh"}) {
    GameObject& s = e.CreateObject(name, &root.transform());
    s.transform().localPosition = {0.35f, 0.02f, -0.3f};
    // The blob fades inside its quad: a little wider and longer than the body.
    if (renderer) s.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(SoftShadowQuad(W * 0.78f, L * 0.62f)), looks.shadow);
  }
  GameObject& ground = e.CreateObject("tr_light_ground", &root.transform());
  ground.transform().localPosition = {0, 0.03f, front + 6};
  if (renderer) {
    Mesh q;
    meshes::AddQuad(q, {-W * 0.7f, 0, -5}, {-W * 1.1f, 0, 6}, {W * 1.1f, 0, 6}, {W * 0.7f, 0, -5});
    meshes::Finish(q);
    // Each vehicle fades its own patch, so the material is its own.
    ground.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(q)), looks.ground->Clone("TrafficGround"));
  }
  mover.lightColor = engine::Color(1, 0.95f, 0.8f, 1);
  if (highGfx) {
    // Wet-road streaks of the rear lamps, shown in rain.
    GameObject& wet = Lamp(e, root, "rain_reflection", {0, 0.03f, back - 1.6f}, {W * 0.7f, 3.f}, looks.back, true);
    wet.transform().SetLocalEulerAngles({90, 0, 0});
    mover.lightsForHighGfx.push_back(&wet);
  }
  return root;
}

std::vector<std::string> MakePaths(const char* prefix) {
  std::vector<std::string> out;
  for (const VehicleDef& v : kVehicles) out.push_back(std::string(prefix) + v.name);
  return out;
}
}  // namespace

const std::vector<std::string>& TrafficTemplatePaths() {
  static const std::vector<std::string> paths = MakePaths("_Traffic/");
  return paths;
}
const std::vector<std::string>& TrafficTemplatePathsHighGfx() {
  static const std::vector<std::string> paths = MakePaths("_TrafficHigh/");
  return paths;
}

void RegisterTrafficVehicles(engine::Engine& engine) {
  engine.resources().Register<SharedLooks>("_Traffic/Looks", [] {
    auto l = std::make_shared<SharedLooks>();
    using engine::MakeMaterial;
    using engine::ShaderKind;
    l->body = MakeMaterial("TrafficCars", ShaderKind::Lit);
    // Vehicles stand on the road and in front of the scenery: drawn before them, they
    // hide what is behind from the pixel shader.
    l->body->renderQueue = engine::RenderQueue::kGeometry - 50;
    l->wheel = MakeMaterial("TrafficWheels", ShaderKind::Lit);
    l->stop = MakeMaterial("TrafficStop", ShaderKind::Emissive, Color(1, 0.08f, 0.05f, 1));
    l->stop->SetFloat("_EmissionFactor", 2.2f);
    l->back = MakeMaterial("TrafficBack", ShaderKind::Emissive, Color(0.75f, 0.05f, 0.04f, 1));
    l->head = MakeMaterial("TrafficHead", ShaderKind::Emissive, Color(1, 0.97f, 0.85f, 1));
    l->head->SetFloat("_EmissionFactor", 2.5f);
    l->signal = MakeMaterial("TrafficSignal", ShaderKind::Emissive, Color(1, 0.6f, 0.05f, 1));
    l->signal->SetFloat("_EmissionFactor", 2.f);
    l->shadow = MakeSoftShadowMaterial(engine::Renderer::Current(), 0.6f);
    l->shadow->name = "TrafficShadow";
    l->ground = MakeMaterial("TrafficGround", ShaderKind::Unlit, Color(1, 0.95f, 0.8f, 0.f));
    l->ground->MakeTransparent(engine::BlendMode::Additive);
    return l;
  });
  for (const VehicleDef& v : kVehicles) {
    engine.RegisterTemplate(std::string("_Traffic/") + v.name,
                            [&v](engine::Engine& e) -> GameObject& { return BuildVehicle(e, v, false); });
    engine.RegisterTemplate(std::string("_TrafficHigh/") + v.name,
                            [&v](engine::Engine& e) -> GameObject& { return BuildVehicle(e, v, true); });
  }
}

std::vector<TrafficSegment> LaneLayouts() {
  const float h = kLane * 0.5f;
  return {
      {"Generic_OneWay", {-h - kLane, -h, h, h + kLane}, kLane, false, {}},
      {"Generic_TwoWay", {h, h + kLane}, kLane, true, {-h, -h - kLane}},
      {"City_OneWay", {-h, h, h + kLane}, kLane, false, {}},
      {"City_TwoWay", {h}, kLane, true, {-h}},
  };
}

void AuthorTraffic(MainTrafficManager& main) {
  main.trafficTemplates = TrafficTemplatePaths();
  main.trafficTemplatesHighGfx = TrafficTemplatePathsHighGfx();
  main.trafficSegmentTypes = LaneLayouts();
}

}  // namespace ls::content
