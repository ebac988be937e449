/*
 * Lays out a dusk road by code: it finds or plugs in a renderer, sets the fog and sky, then
 * creates materials, meshes and objects, from the road surface to the rain. Static scenery is
 * built in 40 m pieces or per building, while cars and the rider's parts stay movable. Scattered
 * values come from small generators with fixed seeds, so the order of the draws is part of the
 * layout. Both registered scenes run the same builder and differ only in whether the headlight is
 * enabled.
 */
#include "engine/render/render_demo.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtx/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/render/lens_flare.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/null_renderer.h"
#include "engine/render/renderer.h"

namespace ls::engine {
namespace {

// Scenery layout must not depend on the game's seeded random source.
struct Lcg {
  // The whole state is one 32-bit word. Unsigned overflow wraps in a defined way, which gives the
  // modulo the generator relies on.
  uint32_t s;
  float Next() {
    s = s * 1664525u + 1013904223u;
    // Keeps the upper 24 bits, as many as a float holds exactly, so the result lies in [0, 1) and
    // cannot round up to 1.
    return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
  }
  // Takes exactly one draw. The upper end can still be reached by rounding in the multiply and
  // add.
  float Range(float a, float b) { return a + (b - a) * Next(); }
};

// The road is centred on x = 0, so the lane centres fall at -3.6, 0 and 3.6.
constexpr float kLaneWidth = 3.6f;
constexpr int kLanes = 3;
constexpr float kRoadHalf = kLaneWidth * kLanes * 0.5f;  // 5.4 m

// Moves an object along +z at a fixed speed, wrapping it back to stay ahead of the camera.
class DemoMover : public Component {
 public:
  DemoMover(float speedMps, float wrapFrom, float wrapTo) : speed_(speedMps), from_(wrapFrom), to_(wrapTo) {}
  void Update() override {
    glm::vec3 p = transform().localPosition;
    p.z += speed_ * engine().clock().deltaTime;
    // The overshoot is carried over so that the motion stays even: with a span of 10 to 260, a car
    // at 260.5 continues from 10.5.
    if (p.z > to_) p.z = from_ + (p.z - to_);
    transform().localPosition = p;
  }

 private:
  float speed_, from_, to_;
};

// Shortest turn that takes +z onto dir. Roll is not controlled, and dir must not be zero because
// it is normalized.
glm::quat LookRotation(glm::vec3 dir) { return glm::rotation(glm::vec3(0, 0, 1), glm::normalize(dir)); }

// Each call stores its own mesh in the renderer, and material i dresses sub-mesh i. Pass isStatic
// only for objects that stay put: batching bakes their world position into merged vertices, so a
// later move would not show.
GameObject& AddRenderer(Engine& engine, const char* name, Renderer& r, Mesh mesh, std::vector<MaterialRef> mats,
                        bool isStatic, Transform* parent = nullptr) {
  GameObject& o = engine.CreateObject(name, parent);
  auto& mr = o.AddComponent<MeshRenderer>(r.CreateMesh(std::move(mesh)), std::move(mats));
  mr.isStatic = isStatic;
  return o;
}

// Asphalt: fine grain over a few lighter stones.
Image NoiseImage(int size, uint8_t base, uint8_t spread, uint32_t seed) {
  Image img = Image::Solid(size, size, base, base, base);
  Lcg rng{seed};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // With base 118 and spread 46 the grain runs from 95 to 141, and a stone on the next line
      // adds 27.6.
      float v = base + (rng.Next() - 0.5f) * spread;
      if (rng.Next() < 0.04f) v += spread * 0.6f;
      const uint8_t c = static_cast<uint8_t>(std::clamp(v, 0.f, 255.f));
      // The sum is made and capped as an int before it is narrowed, so a texel of 254 becomes 255
      // in blue instead of wrapping to 1.
      img.SetPixel(x, y, c, c, static_cast<uint8_t>(std::min(255, c + 3)));
    }
  return img;
}

// A low-poly car in local space: body and cabin (sub-mesh 0), glass (1), tail lights (2).
Mesh CarMesh(Color body, int wheelSides) {
  // The sub-mesh order is a contract with the caller, which passes its materials as body, glass,
  // tail.
  Mesh m;
  meshes::AddBox(m, {0, 0.62f, 0}, {1.8f, 0.62f, 4.3f}, body);
  meshes::AddBox(m, {0, 1.18f, -0.25f}, {1.58f, 0.5f, 2.2f}, body);
  // Wheels are merged before the first BeginSubMesh, so they share the body material and get their
  // dark tone from vertex colour alone.
  for (float x : {-0.82f, 0.82f})
    for (float z : {-1.35f, 1.35f}) {
      Mesh wheel = meshes::Cylinder(0.34f, 0.26f, wheelSides, Color(0.08f, 0.08f, 0.08f));
      // The cylinder stands along +y; lay it on its side, centred on the axle.
      meshes::Merge(m, wheel, glm::translate(glm::mat4(1.f), glm::vec3(x, 0.34f, z)) *
                                  glm::mat4_cast(QuatFromEuler({0, 0, 90})) * glm::translate(glm::mat4(1.f), {0, -0.13f, 0}));
    }
  meshes::BeginSubMesh(m);
  // 4 cm wider and longer than the cabin, so the glass shows outside it, but lower, which leaves
  // body colour above and below as roof and sill.
  meshes::AddBox(m, {0, 1.18f, -0.25f}, {1.62f, 0.38f, 2.24f}, Color::White());
  meshes::BeginSubMesh(m);
  // The body ends at z = -2.15 and these boxes reach -2.18, so the lights stand 3 cm proud of the
  // rear face.
  for (float x : {-0.7f, 0.7f}) meshes::AddBox(m, {x, 0.78f, -2.16f}, {0.32f, 0.14f, 0.04f}, Color::White());
  meshes::Finish(m);
  return m;
}

}  // namespace

void BuildRenderDemoScene(Engine& engine, DemoHeadlight headlight) {
  Renderer* rp = engine.GetSystem<Renderer>();
  // Without a renderer a null one is plugged in, so everything below can use r without checks.
  if (!rp) rp = &engine.AddSystem(std::make_unique<NullRenderer>());
  Renderer& r = *rp;
  // One sequence feeds the buildings, their windows and then the cars. A draw added or removed
  // anywhere shifts all that follows it.
  Lcg rng{20261222u};

  RenderSettings& rs = r.settings();
  rs.ambientLight = Color(0.16f, 0.15f, 0.22f);
  rs.fog = true;
  rs.fogMode = FogMode::Linear;
  rs.fogColor = Color(0.36f, 0.27f, 0.32f);
  // The fog range also limits drawing: when the renderer culls at the fog's end, nothing past 300
  // m is drawn although the camera's far plane is at 500.
  rs.fogStartDistance = 25.f;
  rs.fogEndDistance = 300.f;
  auto sky = std::make_shared<Material>("SkyboxMat_Dusk", ShaderKind::Sky);
  sky->SetColor("_Color", Color(0.07f, 0.09f, 0.24f));
  sky->SetColor("_HorizonColor", Color(0.86f, 0.46f, 0.34f));
  sky->SetColor("_BottomColor", Color(0.25f, 0.18f, 0.22f));
  sky->SetColor("_SunColor", Color(1.f, 0.62f, 0.35f));
  sky->SetFloat("_SunSize", 1.5f);
  rs.skybox = sky;

  GameObject& sun = engine.CreateObject("Directional light");
  auto& sunLight = sun.AddComponent<Light>(LightType::Directional);
  sunLight.color = Color(1.f, 0.72f, 0.52f);
  sunLight.intensity = 0.55f;
  // Low and ahead: the glow sits on the horizon at the end of the road.
  const glm::vec3 towardSun = glm::normalize(glm::vec3(-0.03f, 0.05f, 1.f));
  // The light's +z is the way its rays travel, away from the sun, hence the minus.
  sun.transform().SetRotation(LookRotation(-towardSun));
  GameObject& flare = engine.CreateObject("LensFlare");
  // Uses the same direction as the light. At 20 km the bearing barely changes along the road, so
  // the flare stays over the glow.
  flare.transform().localPosition = towardSun * 20000.f;
  flare.AddComponent<LensFlare>().brightness = 0.7f;

  // --- materials
  const TextureId asphalt = r.CreateTexture(NoiseImage(128, 118, 46, 7));
  auto road = MakeMaterial("Road", ShaderKind::Lit, Color(0.4f, 0.4f, 0.43f));
  road->SetMainTexture(asphalt);
  road->mainTextureScale = {3.f, 1.f};
  auto marks = MakeMaterial("LaneMarks", ShaderKind::Lit, Color(0.92f, 0.92f, 0.86f));
  auto ground = MakeMaterial("Ground", ShaderKind::Lit, Color(0.17f, 0.2f, 0.13f));
  auto pavement = MakeMaterial("Pavement", ShaderKind::Lit, Color(0.36f, 0.35f, 0.34f));
  auto rail = MakeMaterial("Rail_Mirror", ShaderKind::Mirror, Color(0.62f, 0.64f, 0.68f));
  rail->SetFloat("_FresnelPower", 3.f);
  rail->SetFloat("_EmissionFactor", 0.35f);
  // Building tones are vertex colours, which lets all buildings share this one material and be
  // merged into common batches. The car paints work the same way.
  auto building = MakeMaterial("Building", ShaderKind::Lit);
  auto windows = MakeMaterial("LitWindows", ShaderKind::Emissive, Color(1.f, 0.8f, 0.48f));
  windows->SetVector("_echoRGBA", {1.f, 0.95f, 0.85f, 1.f});
  windows->SetFloat("_EmissionFactor", 1.1f);
  auto carBody = MakeMaterial("CarBody", ShaderKind::Lit, Color::Grey(0.85f));
  auto glass = MakeMaterial("CarGlass_Mirror", ShaderKind::Mirror, Color(0.1f, 0.12f, 0.16f));
  glass->SetFloat("_FresnelPower", 2.f);
  glass->SetFloat("_EmissionFactor", 0.6f);
  auto tail = MakeMaterial("TailLight", ShaderKind::Emissive, Color(1.f, 0.1f, 0.06f));
  tail->SetFloat("_EmissionFactor", 1.6f);
  auto lampHead = MakeMaterial("LampHead", ShaderKind::Emissive, Color(1.f, 0.78f, 0.45f));
  lampHead->SetFloat("_EmissionFactor", 1.4f);
  auto pole = MakeMaterial("LampPole", ShaderKind::Lit, Color(0.3f, 0.31f, 0.33f));
  auto dash = MakeMaterial("BikeDash", ShaderKind::Lit, Color(0.09f, 0.09f, 0.1f));
  auto gauge = MakeMaterial("BikeGauge", ShaderKind::Emissive, Color(0.25f, 0.6f, 0.8f));
  gauge->SetFloat("_EmissionFactor", 0.8f);

  // --- road, marks, ground: long static strips in 40 m pieces
  const float zStart = -20.f, zEnd = 420.f, piece = 40.f;
  // Eleven pieces cover -20 to 420. Short pieces keep bounds small, so those out of view can be
  // culled.
  for (float z0 = zStart; z0 < zEnd; z0 += piece) {
    const float z1 = z0 + piece;
    Mesh roadMesh;
    std::vector<glm::vec3> left, right;
    // The extra 0.01 keeps the last point at z1 in spite of rounding. Each side gets five points,
    // and neighbouring pieces meet on the same line.
    for (float z = z0; z <= z1 + 0.01f; z += 10.f) {
      left.push_back({-kRoadHalf - 0.6f, 0, z});
      right.push_back({kRoadHalf + 0.6f, 0, z});
    }
    meshes::AddQuadStrip(roadMesh, left, right, Color::White(), 0.25f);
    AddRenderer(engine, "Road", r, std::move(roadMesh), {road}, true);

    Mesh markMesh;
    // Two dividing lines for three lanes, at x = -1.8 and 1.8. The marks lie 1.5 cm above the
    // asphalt so that the surfaces do not fight for the same depth.
    for (int lane = 1; lane < kLanes; ++lane) {
      const float x = -kRoadHalf + kLaneWidth * static_cast<float>(lane);
      // Dashes start at 0, 9, 18, 27 and 36 m, and the last one ends at 39, so none crosses into
      // the next piece.
      for (float z = z0; z < z1; z += 9.f)
        meshes::AddQuad(markMesh, {x - 0.07f, 0.015f, z}, {x - 0.07f, 0.015f, z + 3.f}, {x + 0.07f, 0.015f, z + 3.f},
                        {x + 0.07f, 0.015f, z}, Color::White());
    }
    for (float x : {-kRoadHalf + 0.15f, kRoadHalf - 0.15f})
      meshes::AddQuad(markMesh, {x - 0.08f, 0.015f, z0}, {x - 0.08f, 0.015f, z1}, {x + 0.08f, 0.015f, z1},
                      {x + 0.08f, 0.015f, z0}, Color::White());
    AddRenderer(engine, "LaneMarks", r, std::move(markMesh), {marks}, true);

    Mesh sideMesh;
    for (float sx : {-1.f, 1.f}) {
      // The inner edge repeats the road's half width of 6 m, so ground and asphalt meet; change
      // both together.
      const float inner = kRoadHalf + 0.6f, outer = 160.f;
      const float a = sx * inner, b = sx * outer;
      // On the left side a is greater than b. Sorting them keeps the quad's winding the same on
      // both sides, so both face up.
      const float lo = std::min(a, b), hi = std::max(a, b);
      meshes::AddQuad(sideMesh, {lo, -0.02f, z0}, {lo, -0.02f, z1}, {hi, -0.02f, z1}, {hi, -0.02f, z0});
    }
    AddRenderer(engine, "Ground", r, std::move(sideMesh), {ground}, true);

    Mesh walk;
    for (float sx : {-1.f, 1.f}) meshes::AddBox(walk, {sx * (kRoadHalf + 3.2f), 0.08f, z0 + piece * 0.5f}, {4.f, 0.16f, piece});
    AddRenderer(engine, "Pavement", r, std::move(walk), {pavement}, true);

    Mesh rails;
    for (float sx : {-1.f, 1.f}) {
      // The rail stands at 6.3 m, between the asphalt edge at 6.0 and the pavement, which starts
      // at 6.6.
      const float x = sx * (kRoadHalf + 0.9f);
      meshes::AddBox(rails, {x, 0.62f, z0 + piece * 0.5f}, {0.08f, 0.28f, piece});
      // Posts sit on the far side of the rail and reach from the ground to 0.7 m. Stopping short
      // of z1 leaves the post at the joint to the next piece.
      for (float z = z0; z < z1; z += 4.f) meshes::AddBox(rails, {x + sx * 0.06f, 0.35f, z}, {0.1f, 0.7f, 0.1f});
    }
    AddRenderer(engine, "GuardRail", r, std::move(rails), {rail}, true);
  }

  // --- buildings on both sides with lit windows facing the road
  Mesh windowMesh;
  for (float sx : {-1.f, 1.f}) {
    float z = zStart + rng.Range(0.f, 10.f);
    // Only the start of a building is tested, so the last one may reach past zEnd.
    while (z < zEnd) {
      const float w = rng.Range(10.f, 22.f), d = rng.Range(10.f, 18.f), h = rng.Range(9.f, 42.f);
      // d / 2 is added so that the depth grows away from the road: the near wall is 11.4 to 14.4 m
      // from the centre line, clear of the pavement's outer edge at 10.6.
      const float x = sx * (kRoadHalf + 6.f + d * 0.5f + rng.Range(0.f, 3.f));
      const float tone = rng.Range(0.35f, 0.7f);
      const Color c(tone * rng.Range(0.85f, 1.05f), tone * rng.Range(0.8f, 0.95f), tone * rng.Range(0.8f, 1.f));
      Mesh b;
      meshes::AddBox(b, {x, h * 0.5f, z + w * 0.5f}, {d, h, w}, c);
      meshes::AddBox(b, {x, h + 0.6f, z + w * 0.5f}, {d * 0.4f, 1.2f, w * 0.3f}, c * 0.8f);
      AddRenderer(engine, "Building", r, std::move(b), {building}, true);
      // The window plane lies 3 cm in front of the wall that faces the road, which is towards
      // smaller |x| on both sides.
      const float face = x - sx * (d * 0.5f + 0.03f);
      // The margins keep windows off the ground and the roof edge. A 9 m building gets two rows,
      // at 2.5 and 5.7.
      for (float wy = 2.5f; wy < h - 1.5f; wy += 3.2f)
        for (float wz = z + 1.5f; wz < z + w - 1.5f; wz += 2.6f) {
          // A dark window uses one draw and a lit one four, so a change to the grid also moves
          // every later building.
          if (rng.Next() < 0.45f) continue;
          const float glow = rng.Range(0.55f, 1.f);
          const Color wc(glow, glow * rng.Range(0.8f, 1.f), glow * rng.Range(0.6f, 0.9f));
          const glm::vec3 a{face, wy, wz}, b2{face, wy, wz + 1.4f}, c2{face, wy + 1.6f, wz + 1.4f}, d2{face, wy + 1.6f, wz};
          // The corners run the other way round on the left, so the quads face the road on both
          // sides.
          if (sx > 0)
            meshes::AddQuad(windowMesh, a, b2, c2, d2, wc);
          else
            meshes::AddQuad(windowMesh, b2, a, d2, c2, wc);
        }
      z += w + rng.Range(2.f, 9.f);
    }
  }
  // All windows go out as a single mesh, so they are also culled as one.
  AddRenderer(engine, "LitWindows", r, std::move(windowMesh), {windows}, true);

  // --- street lamps on the right with sodium point lights
  for (float z = 12.f; z < 320.f; z += 36.f) {
    const float x = kRoadHalf + 1.6f;
    Mesh p;
    meshes::AddCylinder(p, {x, 0, z}, 0.1f, 8.f, 8);
    meshes::AddBox(p, {x - 1.2f, 7.9f, z}, {2.4f, 0.12f, 0.16f});
    AddRenderer(engine, "LampPole", r, std::move(p), {pole}, true);
    Mesh head;
    // The arm carries the head to x = 4.7, over the right lane. The light itself hangs just below
    // this box, at 7.5 m.
    meshes::AddBox(head, {x - 2.3f, 7.78f, z}, {0.7f, 0.14f, 0.34f});
    AddRenderer(engine, "LampHead", r, std::move(head), {lampHead}, true);
    GameObject& lamp = engine.CreateObject("StreetLamp");
    lamp.transform().localPosition = {x - 2.3f, 7.5f, z};
    auto& l = lamp.AddComponent<Light>(LightType::Point);
    l.color = Color(1.f, 0.72f, 0.42f);
    l.intensity = 1.6f;
    l.range = 15.f;
  }

  // --- traffic ahead, tail lights towards the rider
  const Color paints[] = {{0.75f, 0.08f, 0.07f}, {0.1f, 0.25f, 0.6f}, {0.85f, 0.85f, 0.82f}, {0.12f, 0.12f, 0.13f},
                          {0.9f, 0.6f, 0.1f},    {0.2f, 0.45f, 0.3f}, {0.55f, 0.56f, 0.6f}};
  // carZ and carLane are read with the same index and must keep equal lengths, matching the loop's
  // count.
  const float carZ[] = {16.f, 30.f, 46.f, 63.f, 85.f, 110.f, 140.f, 175.f};
  const int carLane[] = {0, 2, 1, 0, 2, 1, 0, 2};
  for (int i = 0; i < 8; ++i) {
    // Lane 0 has its centre at -5.4 + 1.8 = -3.6, and the random offset moves a car at most 0.3 m
    // from it.
    const float x = -kRoadHalf + kLaneWidth * (static_cast<float>(carLane[i]) + 0.5f) + rng.Range(-0.3f, 0.3f);
    // There are seven paints for eight cars, so the last car repeats the first. Cars are not
    // static because DemoMover changes their position.
    GameObject& car = AddRenderer(engine, "TrafficCar", r, CarMesh(paints[i % 7], 10), {carBody, glass, tail}, false);
    car.tag = "TrafficVehicle";
    car.transform().localPosition = {x, 0, carZ[i]};
    car.AddComponent<DemoMover>(rng.Range(1.5f, 4.f), 10.f, 260.f);
  }

  // --- the rider: camera, dash and headlight
  GameObject& bike = engine.CreateObject("Motor");
  bike.tag = "Motor";
  // Works out to x = 0, the centre of the middle lane. The camera, dash and headlight are children
  // and keep their offsets from this point.
  bike.transform().localPosition = {kLaneWidth * 0.5f - kRoadHalf + kLaneWidth, 0, 0};
  GameObject& camObj = engine.CreateObject("Main Camera", &bike.transform());
  camObj.tag = "MainCamera";
  camObj.transform().localPosition = {0, 1.45f, -0.25f};
  camObj.transform().SetLocalEulerAngles({5.f, 0, 0});
  auto& cam = camObj.AddComponent<Camera>();
  cam.fieldOfView = 62.f;
  cam.nearClipPlane = 0.1f;
  cam.farClipPlane = 500.f;
  cam.clearFlags = CameraClearFlags::Skybox;

  Mesh dashMesh;
  meshes::AddBox(dashMesh, {0, 1.04f, 0.42f}, {0.44f, 0.14f, 0.26f});
  meshes::AddBox(dashMesh, {0, 1.08f, 0.55f}, {0.78f, 0.04f, 0.04f});
  for (float x : {-0.39f, 0.39f}) meshes::AddCylinder(dashMesh, {x, 1.08f, 0.55f}, 0.03f, 0.02f, 6);
  // Opens sub-mesh 1 for the two gauge faces, matching the {dash, gauge} material list. They lie 3
  // mm above the dash top at 1.11.
  meshes::BeginSubMesh(dashMesh);
  for (float x : {-0.1f, 0.1f})
    meshes::AddQuad(dashMesh, {x - 0.07f, 1.113f, 0.38f}, {x - 0.07f, 1.113f, 0.46f}, {x + 0.07f, 1.113f, 0.46f},
                    {x + 0.07f, 1.113f, 0.38f});
  meshes::Finish(dashMesh);
  AddRenderer(engine, "BikeDash", r, std::move(dashMesh), {dash, gauge}, false, &bike.transform());

  GameObject& head = engine.CreateObject("SpotLight", &bike.transform());
  head.transform().localPosition = {0, 0.95f, 0.9f};
  head.transform().SetLocalEulerAngles({7.f, 0, 0});
  auto& spot = head.AddComponent<Light>(LightType::Spot);
  spot.color = Color(1.f, 0.96f, 0.88f);
  spot.spotAngle = 75.f;
  spot.range = 60.f;
  spot.intensity = 4.2f;
  // The light is created either way and only disabled, so the two scenes stay alike in everything
  // else.
  if (headlight == DemoHeadlight::Off) spot.SetEnabled(false);

  // --- rain falling through the headlight beam
  GameObject& rain = engine.CreateObject("Rain");
  // Copies the bike's position once, since the rain is not its child, and would stay behind if the
  // bike moved.
  rain.transform().localPosition = bike.transform().localPosition + glm::vec3(0, 9.f, 22.f);
  rain.transform().SetLocalEulerAngles({90.f, 0, 0});
  auto& drops = rain.AddComponent<ParticleEmitter>();
  drops.shape = ParticleShape::Box;
  // After the 90 degree tilt the emitter's +z points down and its y axis runs along the road: 26 m
  // across, 40 m along and half a metre thick.
  drops.boxSize = {26.f, 40.f, 0.5f};
  drops.startSpeed = 16.f;
  drops.startSpeedRandom = 0.2f;
  // At 16 m/s a drop falls 12 m in this time, enough to reach the road from 9 m up.
  drops.startLifetime = 0.75f;
  drops.startSize = 0.012f;
  // About 2600 * 0.75 = 1950 drops live at once, which stays under the cap of 2200; raise rate,
  // lifetime and cap together.
  drops.emissionRate = 2600.f;
  drops.maxParticles = 2200;
  drops.renderMode = ParticleRenderMode::StretchedBillboard;
  drops.lengthScale = 0.f;
  drops.velocityScale = 0.035f;
  drops.blend = BlendMode::AlphaBlend;
  drops.startColor = Color(0.75f, 0.8f, 0.9f, 0.45f);
  drops.endColor = Color(0.75f, 0.8f, 0.9f, 0.3f);
}

// Only stores the builders under their names. The lambdas capture nothing and use the engine
// handed to them when they run.
void RegisterRenderDemoScenes(Engine& engine) {
  engine.RegisterScene("render-demo", [](Engine& e) { BuildRenderDemoScene(e, DemoHeadlight::On); });
  engine.RegisterScene("render-demo-dark", [](Engine& e) { BuildRenderDemoScene(e, DemoHeadlight::Off); });
}

}  // namespace ls::engine
