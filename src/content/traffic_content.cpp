#include "content/traffic_content.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

#include "content/soft_shadow.h"
#include "content/traffic_models.h"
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

bool IsBig(const VehicleDef& v) { return v.horn != HornType::Car; }
// Lamps stand this far off the body's front and back.
constexpr float kLampStandOff = 0.012f;

// Meshes of one model, made once per renderer and shared by every ride's pool.
struct ModelMeshes {
  engine::Renderer* renderer = nullptr;
  engine::MeshId bodyLow, bodyHigh, axle, head, tail, stop, signal, shadow, ground, wet;
  LampPlaces lamps;
  float wheelRadius = 0.3f;
  std::vector<float> axleZ;
};

struct SharedLooks {
  engine::MaterialRef body, wheel, stop, back, head, signal, shadow, ground;
  std::vector<ModelMeshes> models;
};

SharedLooks& Looks(engine::Engine& e) {
  // One set per engine, loaded through its resources.
  auto looks = e.resources().Load<SharedLooks>("_Traffic/Looks");
  return *looks;
}

// A lamp: a bright lens and a soft glow around it, additive, so it reads from far away at
// night and as a lit lens by day. Faces +z, or -z when `back`.
Mesh LampMesh(glm::vec2 size, float glow, bool back) {
  Mesh m;
  auto quad = [&](float hx, float hy, Color c) {
    glm::vec3 a{-hx, -hy, 0}, b{hx, -hy, 0}, cc{hx, hy, 0}, d{-hx, hy, 0};
    if (back) std::swap(a, b), std::swap(cc, d);
    const uint32_t i = static_cast<uint32_t>(m.vertices.size());
    for (glm::vec3 p : {a, b, cc, d}) m.vertices.push_back(engine::Vertex{p, {0, 0, back ? -1.f : 1.f}, {0, 0}, c});
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(i + k);
  };
  quad(size.x * 0.5f, size.y * 0.5f, Color::White());
  if (glow > 0) {
    // A fan: bright at the lens, nothing at its rim (additive, so black adds nothing).
    constexpr int kSides = 10;
    const uint32_t centre = static_cast<uint32_t>(m.vertices.size());
    const glm::vec3 n{0, 0, back ? -1.f : 1.f};
    m.vertices.push_back(engine::Vertex{{0, 0, 0.002f * n.z}, n, {0, 0}, Color::Grey(0.32f)});
    for (int i = 0; i < kSides; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / kSides;
      m.vertices.push_back(
          engine::Vertex{{std::cos(a) * glow, std::sin(a) * glow * 0.7f, 0.002f * n.z}, n, {0, 0}, Color::Black()});
    }
    for (int i = 0; i < kSides; ++i) {
      const uint32_t a = centre + 1 + i, b = centre + 1 + (i + 1) % kSides;
      m.indices.push_back(centre);
      m.indices.push_back(back ? b : a);
      m.indices.push_back(back ? a : b);
    }
  }
  meshes::Finish(m);
  return m;
}

// The pool of light the headlamps throw on the road ahead: brightest by the bumper and along
// the middle, fading to nothing at its sides and far end (vertex alpha), so no edge shows.
Mesh GroundLightMesh(float width) {
  Mesh m;
  const float zs[] = {-5, 0.5f, 6};
  const float half[] = {width * 0.7f, width * 0.95f, width * 1.1f};
  const float mid[] = {0.42f, 0.26f, 0};
  auto at = [&](int row, int col) {
    const float x = (col - 1) * half[row];
    const float a = col == 1 ? mid[row] : 0.f;
    return engine::Vertex{{x, 0, zs[row]}, {0, 1, 0}, {0, 0}, Color(1, 1, 1, a)};
  };
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) m.vertices.push_back(at(row, col));
  for (uint32_t row = 0; row < 2; ++row)
    for (uint32_t col = 0; col < 2; ++col) {
      const uint32_t a = row * 3 + col, b = a + 1, c = a + 4, d = a + 3;  // counter-clockwise seen from above
      m.indices.insert(m.indices.end(), {a, d, c, a, c, b});
    }
  meshes::Finish(m);
  return m;
}

const ModelMeshes& MeshesOf(engine::Engine& e, size_t index) {
  SharedLooks& looks = Looks(e);
  if (looks.models.size() <= index) looks.models.resize(TrafficVehicleDefs().size());
  ModelMeshes& mm = looks.models[index];
  engine::Renderer* r = engine::Renderer::Current();
  if (!r || mm.renderer == r) return mm;
  const VehicleDef& v = TrafficVehicleDefs()[index];
  VehicleModel model = BuildVehicleModel(v);
  mm = ModelMeshes{};
  mm.renderer = r;
  mm.lamps = model.lamps;
  mm.wheelRadius = model.wheelRadius;
  mm.axleZ = model.axleZ;
  // Wheels that never turn (below High graphics) are part of the body: one draw a vehicle.
  // Drawn front to back (lenses and trim, the shell, the wheels, the wells), the depth test
  // spares the pixel shader what the nearer parts cover.
  Mesh low = model.hidden, high = model.hidden;
  for (float z : model.axleZ)
    meshes::Merge(low, model.axle, glm::translate(glm::mat4(1.f), glm::vec3(0, model.wheelRadius, z)));
  for (Mesh* m : {&low, &high}) {
    meshes::Merge(*m, model.body);
    meshes::Finish(*m);
    meshes::DrawLastAddedFirst(*m);
  }
  mm.bodyLow = r->CreateMesh(std::move(low));
  mm.bodyHigh = r->CreateMesh(std::move(high));
  mm.axle = r->CreateMesh(std::move(model.axle));
  const LampPlaces& l = mm.lamps;
  const float big = IsBig(v) ? 1.25f : 1.f;
  // The behaviour switches head, rear and stop lamps a pair at a time, so the left lamp's
  // mesh carries both (and the third stop lamp): one draw a pair.
  auto pair = [](Mesh lamp, glm::vec3 toRight, const Mesh* extra = nullptr, glm::vec3 toExtra = {}) {
    Mesh both = lamp;
    meshes::Merge(both, lamp, glm::translate(glm::mat4(1.f), toRight));
    if (extra) meshes::Merge(both, *extra, glm::translate(glm::mat4(1.f), toExtra));
    meshes::Finish(both);
    return both;
  };
  mm.head = r->CreateMesh(pair(LampMesh(l.headSize, 0.5f * big, false), {2 * l.headX, 0, 0}));
  mm.tail = r->CreateMesh(pair(LampMesh(l.tailSize, 0.34f * big, true), {2 * l.tailX, 0, 0}));
  const Mesh middle = LampMesh({0.36f, 0.05f}, 0.f, true);
  const glm::vec3 stopLeft{-l.tailX, l.tailY, -v.length * 0.5f - kLampStandOff - 0.004f};
  mm.stop = r->CreateMesh(pair(LampMesh(l.tailSize + glm::vec2(0.02f), 0.42f * big, true), {2 * l.tailX, 0, 0},
                               l.hasMiddleStop ? &middle : nullptr, l.middleStop - stopLeft));
  mm.signal = r->CreateMesh(LampMesh({0.1f, l.tailSize.y}, 0.3f, true));
  // The blob fades inside its quad: a little wider and longer than the body.
  mm.shadow = r->CreateMesh(SoftShadowQuad(v.width * 0.78f, v.length * 0.62f));
  mm.ground = r->CreateMesh(GroundLightMesh(v.width));
  Mesh wet;
  const float W = v.width;
  meshes::AddQuad(wet, {W * 0.35f, -1.5f, 0}, {-W * 0.35f, -1.5f, 0}, {-W * 0.35f, 1.5f, 0}, {W * 0.35f, 1.5f, 0});
  meshes::Finish(wet);
  mm.wet = r->CreateMesh(std::move(wet));
  return mm;
}

GameObject& Lamp(engine::Engine& e, GameObject& parent, const char* name, glm::vec3 pos, engine::MeshId mesh,
                 const engine::MaterialRef& mat) {
  GameObject& lamp = e.CreateObject(name, &parent.transform());
  lamp.transform().localPosition = pos;
  if (mesh) lamp.AddComponent<engine::MeshRenderer>(mesh, mat);
  lamp.SetActive(false);
  return lamp;
}

GameObject& BuildVehicle(engine::Engine& e, size_t index, bool highGfx) {
  const VehicleDef& v = TrafficVehicleDefs()[index];
  GameObject& root = e.CreateObject(v.name);
  root.tag = "TrafficVehicle";
  const float L = v.length, W = v.width;
  SharedLooks& looks = Looks(e);
  const ModelMeshes& mm = MeshesOf(e, index);
  const float r = mm.wheelRadius;

  GameObject& body = e.CreateObject("body", &root.transform());
  if (mm.renderer) body.AddComponent<engine::MeshRenderer>(highGfx ? mm.bodyHigh : mm.bodyLow, looks.body);

  auto& mover = root.AddComponent<TrafficMover>();
  mover.hornType = v.horn;
  mover.halfWidth = W * 0.5f;
  mover.frontLength = L * 0.5f;
  mover.wheelRadiusForHighGfx = r;

  auto& collider = root.AddComponent<engine::BoxCollider>();
  collider.size = {W, v.height, L};
  collider.center = {0, v.height * 0.5f, 0};

  // At High graphics the wheels turn: one object per axle carries both its wheels.
  if (highGfx) {
    int axleNo = 0;
    for (float z : mm.axleZ) {
      GameObject& a = e.CreateObject("axle" + std::to_string(axleNo++), &root.transform());
      a.transform().localPosition = {0, r, z};
      if (mm.renderer) a.AddComponent<engine::MeshRenderer>(mm.axle, looks.wheel);
      mover.wheelsForHighGfx.push_back(&a.transform());
    }
  }

  const LampPlaces& l = mm.lamps;
  const float back = -L * 0.5f - kLampStandOff, front = L * 0.5f + kLampStandOff;
  Lamp(e, root, "backlight_left", {-l.tailX, l.tailY, back}, mm.tail, looks.back);
  Lamp(e, root, "backlight_right", {l.tailX, l.tailY, back}, {}, looks.back);
  Lamp(e, root, "stop_left", {-l.tailX, l.tailY, back - 0.004f}, mm.stop, looks.stop);
  Lamp(e, root, "stop_right", {l.tailX, l.tailY, back - 0.004f}, {}, looks.stop);
  if (l.hasMiddleStop) Lamp(e, root, "stop_middle", l.middleStop, {}, looks.stop);
  Lamp(e, root, "signal_left", {-l.signal.x, l.signal.y, back - 0.004f}, mm.signal, looks.signal);
  Lamp(e, root, "signal_right", {l.signal.x, l.signal.y, back - 0.004f}, mm.signal, looks.signal);
  Lamp(e, root, "shortlight_left", {-l.headX, l.headY, front}, mm.head, looks.head);
  Lamp(e, root, "shortlight_right", {l.headX, l.headY, front}, {}, looks.head);

  // Soft shadows on the road and the light their lamps throw ahead at night.
  for (const char* name : {"shadow", "shadowHigh"}) {
    GameObject& s = e.CreateObject(name, &root.transform());
    s.transform().localPosition = {0.35f, 0.02f, -0.3f};
    if (mm.renderer) s.AddComponent<engine::MeshRenderer>(mm.shadow, looks.shadow);
  }
  GameObject& ground = e.CreateObject("tr_light_ground", &root.transform());
  ground.transform().localPosition = {0, 0.03f, front + 6};
  // Each vehicle fades its own patch, so the material is its own.
  if (mm.renderer) ground.AddComponent<engine::MeshRenderer>(mm.ground, looks.ground->Clone("TrafficGround"));
  mover.lightColor = engine::Color(1, 0.95f, 0.8f, 1);
  if (highGfx) {
    // Wet-road streaks of the rear lamps, shown in rain.
    GameObject& wet = Lamp(e, root, "rain_reflection", {0, 0.03f, back - 1.6f}, mm.wet, looks.back);
    wet.transform().SetLocalEulerAngles({90, 0, 0});
    mover.lightsForHighGfx.push_back(&wet);
  }
  return root;
}

std::vector<std::string> MakePaths(const char* prefix) {
  std::vector<std::string> out;
  for (const VehicleDef& v : TrafficVehicleDefs()) out.push_back(std::string(prefix) + v.name);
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
    // Lamps add their light over what is behind them and pierce the fog: far headlamps
    // read at night long before the car does.
    auto lamp = [](const char* name, Color c, float emission) {
      auto m = MakeMaterial(name, ShaderKind::Emissive, c);
      m->SetFloat("_EmissionFactor", emission);
      m->MakeTransparent(engine::BlendMode::Additive);
      m->depthWrite = false;
      m->receiveFog = false;
      return m;
    };
    l->stop = lamp("TrafficStop", Color(1, 0.1f, 0.06f, 1), 2.2f);
    l->back = lamp("TrafficBack", Color(0.8f, 0.06f, 0.04f, 1), 1.f);
    l->head = lamp("TrafficHead", Color(1, 0.96f, 0.84f, 1), 2.5f);
    l->signal = lamp("TrafficSignal", Color(1, 0.58f, 0.06f, 1), 2.f);
    l->shadow = MakeSoftShadowMaterial(engine::Renderer::Current(), 0.6f);
    l->shadow->name = "TrafficShadow";
    // Blended by alpha: the behaviour fades the pool in by the alpha of its colour as the
    // vehicle comes near (an additive blend would show it at full strength all along).
    l->ground = MakeMaterial("TrafficGround", ShaderKind::Unlit, Color(1, 0.95f, 0.8f, 0.f));
    l->ground->MakeTransparent(engine::BlendMode::AlphaBlend);
    l->ground->depthWrite = false;
    return l;
  });
  const auto defs = TrafficVehicleDefs();
  for (size_t i = 0; i < defs.size(); ++i) {
    engine.RegisterTemplate(std::string("_Traffic/") + defs[i].name,
                            [i](engine::Engine& e) -> GameObject& { return BuildVehicle(e, i, false); });
    engine.RegisterTemplate(std::string("_TrafficHigh/") + defs[i].name,
                            [i](engine::Engine& e) -> GameObject& { return BuildVehicle(e, i, true); });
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
