#include "content/bike_visuals.h"

#include "content/soft_shadow.h"

#include <array>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "bike/dash_text.h"
#include "bike/motor_mover.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "world/scenery_animators.h"

namespace ls::content {
namespace {
using engine::Color;
using engine::GameObject;
using engine::Mesh;
namespace meshes = engine::meshes;

glm::mat4 RotZ(float deg) { return glm::rotate(glm::mat4(1.f), glm::radians(deg), glm::vec3(0, 0, 1)); }
glm::mat4 Move(glm::vec3 v) { return glm::translate(glm::mat4(1.f), v); }

// Dial faces: vertex colour gain over the dash material's grey.
constexpr float kDayFaceGain = 5.2f;

// A disc facing -z (towards the rider), centred on the origin.
void AddDisc(Mesh& m, float radius, int sides, Color c, float z = 0) {
  const uint32_t centre = static_cast<uint32_t>(m.vertices.size());
  engine::Vertex v;
  v.position = {0, 0, z};
  v.normal = {0, 0, -1};
  v.color = c;
  m.vertices.push_back(v);
  for (int i = 0; i <= sides; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
    v.position = {std::cos(a) * radius, std::sin(a) * radius, z};
    m.vertices.push_back(v);
  }
  for (int i = 0; i < sides; ++i)
    m.indices.insert(m.indices.end(), {centre, centre + 2 + static_cast<uint32_t>(i), centre + 1 + static_cast<uint32_t>(i)});
}

engine::MeshRenderer& RendererOn(GameObject& o) {
  if (auto* r = o.GetComponent<engine::MeshRenderer>()) return *r;
  return o.AddComponent<engine::MeshRenderer>();
}

GameObject& Child(engine::Engine& e, GameObject& parent, const char* name, glm::vec3 at) {
  if (engine::Transform* t = parent.transform().Find(name)) return t->gameObject();
  GameObject& o = e.CreateObject(name, &parent.transform());
  o.transform().localPosition = at;
  return o;
}

// Seven segments per digit, lit segments only; rebuilt when the text changes.
class DashTextRenderer : public engine::Component {
 public:
  DashText* text = nullptr;
  void Start() override {
    if (engine::Renderer* r = engine::Renderer::Current()) {
      Mesh empty;
      meshes::Finish(empty);
      mesh_ = r->CreateMesh(std::move(empty));
      auto mat = engine::MakeMaterial("DashDigits", engine::ShaderKind::Emissive, Color(0.55f, 0.95f, 1, 1));
      mat->SetFloat("_EmissionFactor", 1.4f);
      gameObject().AddComponent<engine::MeshRenderer>(mesh_, mat);
    }
  }
  void LateUpdate() override {
    if (!text || !mesh_ || text->revision() == revision_) return;
    revision_ = text->revision();
    engine::Renderer* r = engine::Renderer::Current();
    if (!r) return;
    // Segment bits a..g for 0-9.
    static constexpr std::array<uint8_t, 10> kDigits = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    Mesh m;
    const std::string_view s = text->text();
    const float w = 0.012f, h = 0.022f, t = 0.0028f, step = 0.017f;
    float x = -step * static_cast<float>(s.size()) * 0.5f;
    for (char ch : s) {
      if (ch >= '0' && ch <= '9') {
        const uint8_t bits = kDigits[static_cast<size_t>(ch - '0')];
        auto seg = [&](int bit, glm::vec3 c, glm::vec3 size) {
          if (bits & (1 << bit)) meshes::AddBox(m, c, size, Color::White());
        };
        seg(0, {x, h, 0}, {w, t, t});
        seg(1, {x + w * 0.5f, h * 0.75f, 0}, {t, h * 0.5f, t});
        seg(2, {x + w * 0.5f, h * 0.25f, 0}, {t, h * 0.5f, t});
        seg(3, {x, 0, 0}, {w, t, t});
        seg(4, {x - w * 0.5f, h * 0.25f, 0}, {t, h * 0.5f, t});
        seg(5, {x - w * 0.5f, h * 0.75f, 0}, {t, h * 0.5f, t});
        seg(6, {x, h * 0.5f, 0}, {w, t, t});
      } else if (ch == 'N') {
        meshes::AddBox(m, {x - w * 0.5f, h * 0.5f, 0}, {t, h, t}, Color::White());
        meshes::AddBox(m, {x + w * 0.5f, h * 0.5f, 0}, {t, h, t}, Color::White());
        meshes::AddBox(m, {x, h * 0.5f, 0}, {t, h * 1.1f, t}, Color::White());
      }
      x += step;
    }
    meshes::Finish(m);
    r->UpdateMesh(mesh_, std::move(m));
  }

 private:
  engine::MeshId mesh_;
  uint32_t revision_ = ~0u;
};

}  // namespace

BikeLook LookFor(int32_t uniqueId, float powerBase) {
  static constexpr std::array<Color, 8> kPaints = {
      Color(0.78f, 0.08f, 0.08f, 1), Color(0.1f, 0.3f, 0.75f, 1),  Color(0.95f, 0.6f, 0.05f, 1),
      Color(0.12f, 0.12f, 0.13f, 1), Color(0.9f, 0.9f, 0.92f, 1),  Color(0.1f, 0.55f, 0.3f, 1),
      Color(0.5f, 0.12f, 0.6f, 1),   Color(0.95f, 0.85f, 0.1f, 1),
  };
  BikeLook l;
  l.paint = kPaints[static_cast<size_t>(uniqueId) % kPaints.size()];
  l.sportFairing = powerBase >= 60;
  return l;
}

void AddBikeVisuals(engine::Engine& e, GameObject& bike, const BikeLook& look) {
  engine::Renderer* renderer = engine::Renderer::Current();
  if (!renderer) return;  // headless: nothing to draw
  auto paint = engine::MakeMaterial("BikePaint", engine::ShaderKind::Lit, Color::White());
  auto dark = engine::MakeMaterial("BikeDark", engine::ShaderKind::Lit, Color::White());
  // The rider's bike fills the bottom of the screen and is nearest of all: drawn first, it
  // hides the road behind it from the pixel shader.
  paint->renderQueue = dark->renderQueue = engine::RenderQueue::kGeometry - 100;
  const Color black = look.trim, metal = Color::FromBytes(150, 154, 160), rubber = Color::FromBytes(26, 26, 28);

  // A soft shadow under the bike, seen when the rider looks round and on the bike put back.
  {
    GameObject& shadow = Child(e, bike, "Shadow", {0, 0.02f, 0});
    shadow.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(SoftShadowQuad(0.55f, 1.3f)),
                                              MakeSoftShadowMaterial(renderer, 0.55f));
  }

  // Tank and fairing on the body (fixed to the frame).
  GameObject& body = Child(e, bike, "Body", {0, 0.55f, 0});
  {
    Mesh m;
    // Tank: a stepped low-poly hump in front of the rider.
    meshes::AddBox(m, {0, 0.3f, 0.05f}, {0.36f, 0.22f, 0.5f}, look.paint);
    meshes::AddBox(m, {0, 0.43f, 0.08f}, {0.28f, 0.06f, 0.4f}, look.paint);
    meshes::AddBox(m, {0, 0.462f, 0.08f}, {0.05f, 0.01f, 0.36f}, look.paint * Color::Grey(1.25f));  // stripe
    meshes::AddBox(m, {0, 0.47f, -0.05f}, {0.1f, 0.012f, 0.1f}, metal);                            // filler cap
    meshes::AddBox(m, {0, 0.25f, -0.32f}, {0.3f, 0.1f, 0.3f}, black);                              // seat front
    if (look.sportFairing) {
      // Upper fairing around the dash, with a tinted screen above it.
      meshes::AddBox(m, {0, 0.56f, 0.58f}, {0.5f, 0.14f, 0.2f}, look.paint);
      meshes::AddBox(m, {-0.22f, 0.45f, 0.5f}, {0.08f, 0.3f, 0.3f}, look.paint);
      meshes::AddBox(m, {0.22f, 0.45f, 0.5f}, {0.08f, 0.3f, 0.3f}, look.paint);
    } else {
      // Naked bike: a round headlamp shell ahead of the bars, in the bike's paint (the one
      // painted part its rider sees over the dash).
      meshes::AddCylinder(m, {0, 0.42f, 0.72f}, 0.1f, 0.12f, 10, look.paint);
    }
    meshes::Finish(m);
    auto& r = RendererOn(body);
    r.mesh = renderer->CreateMesh(std::move(m));
    r.materials = {paint};
  }
  if (look.sportFairing) {
    GameObject& screen = Child(e, body, "Screen", {0, 0.66f, 0.66f});
    Mesh m;
    meshes::AddQuad(m, {-0.22f, 0, 0}, {0.22f, 0, 0}, {0.17f, 0.16f, 0.06f}, {-0.17f, 0.16f, 0.06f},
                    Color(0.35f, 0.45f, 0.55f, 0.35f));
    meshes::Finish(m);
    auto glass = engine::MakeMaterial("BikeScreen", engine::ShaderKind::Unlit, Color::White());
    glass->MakeTransparent();
    glass->doubleSided = true;
    screen.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(m)), glass);
  }

  // Handlebar: turns with the steering.
  GameObject& handlebar = Child(e, bike, "Handlebar", {0, 1, 0.44f});
  {
    GameObject& bar = Child(e, handlebar, "BarMesh", {0, 0, 0});
    Mesh m;
    Mesh tube = meshes::Cylinder(0.014f, 0.62f, 8, metal);
    meshes::Merge(m, tube, RotZ(90) * Move({0, -0.31f, 0}));
    for (float side : {-1.f, 1.f}) {
      Mesh grip = meshes::Cylinder(0.02f, 0.12f, 8, rubber);
      meshes::Merge(m, grip, Move({side * 0.36f, 0, 0}) * RotZ(90) * Move({0, -0.06f, 0}));
      meshes::AddBox(m, {side * 0.26f, 0, 0}, {0.04f, 0.05f, 0.05f}, black);        // switch blocks
      meshes::AddBox(m, {side * 0.36f, 0.02f, 0.07f}, {0.1f, 0.008f, 0.02f}, metal);  // levers
      meshes::AddCylinder(m, {side * 0.09f, -0.35f, 0.02f}, 0.025f, 0.33f, 8, metal);  // fork tops
    }
    meshes::AddBox(m, {0, -0.02f, 0.01f}, {0.22f, 0.03f, 0.07f}, black);  // top clamp
    meshes::Finish(m);
    bar.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(m)), dark);
  }

  // Dash: a housing, two dial faces and the needles the bike turns.
  if (engine::Transform* dashT = handlebar.transform().Find("Dash")) {
    GameObject& dash = dashT->gameObject();
    dash.transform().SetLocalEulerAngles({-38, 0, 0});  // tilted back towards the rider
    GameObject& housing = Child(e, dash, "DashHousing", {0, 0, 0.012f});
    {
      Mesh m;
      meshes::AddBox(m, {0, 0, 0.012f}, {0.26f, 0.12f, 0.03f}, black);
      meshes::AddBox(m, {0, 0.065f, 0.0f}, {0.27f, 0.012f, 0.05f}, black);  // visor
      meshes::Finish(m);
      housing.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(m)), dark);
    }
    {
      Mesh faces;
      const bool speedNeedle = dash.transform().Find("SpeedNeedle") != nullptr;
      const bool rpmNeedle = dash.transform().Find("RpmNeedle") != nullptr;
      for (float side : {-1.f, 1.f}) {
        const bool dial = side < 0 ? speedNeedle : rpmNeedle;
        Mesh d;
        if (dial) {
          // The face's material is a dim grey by day and a bright backlight after dark: a
          // face colour well over one brings the day face to a readable light grey, and the
          // lit one only saturates to white. Marks stay dark in both.
          AddDisc(d, 0.05f, 24, Color::Grey(0.92f * kDayFaceGain));
          AddDisc(d, 0.036f, 24, Color::Grey(0.8f * kDayFaceGain), -0.0004f);  // inner ring
          // Tick marks round the dial.
          for (int i = 0; i <= 10; ++i) {
            const float a = glm::radians(135.f - 27.f * static_cast<float>(i));
            const bool major = i % 2 == 0;
            meshes::AddBox(d, {std::cos(a) * 0.042f, std::sin(a) * 0.042f, -0.001f},
                           {major ? 0.006f : 0.0035f, major ? 0.006f : 0.0035f, 0.001f},
                           i >= 8 && side > 0 ? Color(0.85f * kDayFaceGain, 0.06f, 0.05f, 1) : Color::Grey(0.05f));
          }
          meshes::AddBox(d, {0, -0.022f, -0.001f}, {0.02f, 0.008f, 0.001f}, Color::Grey(0.05f));  // odometer window
        } else {
          meshes::AddBox(d, {0, 0, 0}, {0.1f, 0.06f, 0.002f}, Color::Grey(0.08f));  // LCD panel
        }
        meshes::Merge(faces, d, Move({side * 0.06f, 0, 0}));
      }
      meshes::Finish(faces);
      RendererOn(dash).mesh = renderer->CreateMesh(std::move(faces));
    }
    for (const char* name : {"SpeedNeedle", "RpmNeedle"})
      if (engine::Transform* n = dash.transform().Find(name)) {
        GameObject& needleMesh = Child(e, n->gameObject(), "NeedleMesh", {0, 0, -0.003f});
        Mesh m;
        meshes::AddBox(m, {0, 0.018f, 0}, {0.004f, 0.04f, 0.002f}, Color(0.95f, 0.15f, 0.1f, 1));
        meshes::AddBox(m, {0, 0, -0.001f}, {0.008f, 0.008f, 0.003f}, Color::Grey(0.2f));
        meshes::Finish(m);
        auto needle = engine::MakeMaterial("Needle", engine::ShaderKind::Unlit, Color::White());
        needleMesh.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(m)), needle);
      }
    // Digital dashes: an amber rev strip below the panels that grows with the revs; its
    // segments keep their size however long it gets.
    if (!dash.transform().Find("RpmNeedle")) {
      GameObject& strip = Child(e, dash, "RevStrip", {-0.12f, -0.043f, -0.004f});
      Mesh m;
      meshes::AddBox(m, {0.5f, 0, 0}, {1, 0.007f, 0.001f}, Color::White());  // grows to the right
      meshes::Finish(m);
      engine::Image segments = engine::Image::Solid(2, 1, 20, 14, 8);
      segments.SetPixel(0, 0, 255, 170, 40);
      segments.name = "RevSegments";
      segments.filter = engine::TextureFilter::Nearest;
      segments.mipmaps = false;
      auto lit = engine::MakeMaterial("RevStrip", engine::ShaderKind::Unlit, Color::White());
      lit->SetMainTexture(renderer->CreateTexture(std::move(segments)));
      strip.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(m)), lit);
      auto& revs = strip.AddComponent<TextureTilingController>();
      revs.scaleAt3000Rpm = 0.04f;
      revs.scaleAt15000Rpm = 0.24f;
      revs.textureToMeshZ = 0.1f;
      revs.textureAspect = 2;  // two pixels wide, one high: a lit and a dark half
      revs.motorMover = bike.GetComponent<MotorMover>();
    }
    for (const char* name : {"SpeedText", "RpmText", "GearText"})
      if (engine::Transform* t = dash.transform().Find(name))
        if (auto* text = t->gameObject().GetComponent<DashText>())
          t->gameObject().AddComponent<DashTextRenderer>().text = text;
  }

  // Mirror on the right of the bar (its renderer: lamp, glass); its stalk and housing.
  if (engine::Transform* mirrorT = handlebar.transform().Find("Mirror")) {
    GameObject& mirror = mirrorT->gameObject();
    Mesh m;
    meshes::AddBox(m, {0, 0, 0.015f}, {0.012f, 0.012f, 0.012f}, Color::White());  // indicator lamp
    meshes::BeginSubMesh(m);
    meshes::AddQuad(m, {0.05f, -0.025f, -0.001f}, {-0.05f, -0.025f, -0.001f}, {-0.05f, 0.025f, -0.001f},
                    {0.05f, 0.025f, -0.001f}, Color::White());
    meshes::Finish(m);
    RendererOn(mirror).mesh = renderer->CreateMesh(std::move(m));
    GameObject& housing = Child(e, mirror, "MirrorHousing", {0, 0, 0.01f});
    Mesh h;
    meshes::AddBox(h, {0, 0, 0.012f}, {0.11f, 0.06f, 0.02f}, black);
    meshes::AddBox(h, {-0.02f, -0.1f, 0.01f}, {0.01f, 0.16f, 0.01f}, black);  // stalk
    meshes::Finish(h);
    housing.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(h)), dark);
  }

  // Gloved hands round the grips (the glove material comes from the garage's choice, so
  // the mesh carries only shading: lighter knuckle armour and cuff strap, darker seams).
  for (const char* name : {"LeftHand", "RightHand"})
    if (engine::Transform* t = handlebar.transform().Find(name)) {
      const float side = name[0] == 'L' ? -1.f : 1.f;
      // Gains over the glove colour: even the black pair shows its shape.
      const Color leather(1.9f, 1.78f, 1.64f, 1), seam = Color::Grey(0.6f), armour = Color::Grey(3.4f),
                  strap = Color::Grey(2.8f);
      Mesh m;
      // Back of the hand over the grip, sloping to the wrist.
      meshes::AddBox(m, {0, 0.03f, -0.03f}, {0.085f, 0.03f, 0.07f}, leather);
      // Four fingers curled round the grip: a row over the top and a row in front.
      for (int f = 0; f < 4; ++f) {
        const float x = -side * (0.03f - 0.02f * static_cast<float>(f));
        meshes::AddBox(m, {x, 0.022f, 0.012f}, {0.017f, 0.026f, 0.03f}, f % 2 ? leather : leather * Color::Grey(0.92f));
        meshes::AddBox(m, {x, -0.004f, 0.03f}, {0.016f, 0.03f, 0.016f}, leather * Color::Grey(0.85f));
        meshes::AddBox(m, {x + side * 0.0092f, 0.022f, 0.012f}, {0.0016f, 0.027f, 0.031f}, seam);
      }
      meshes::AddBox(m, {0, 0.045f, -0.005f}, {0.07f, 0.012f, 0.03f}, armour);  // knuckle armour
      meshes::AddBox(m, {-side * 0.045f, 0.012f, -0.03f}, {0.022f, 0.024f, 0.055f}, leather * Color::Grey(0.9f));  // thumb
      // Gauntlet cuff, wider than the wrist, with a strap.
      meshes::AddBox(m, {side * 0.01f, 0.014f, -0.085f}, {0.08f, 0.062f, 0.05f}, leather * Color::Grey(0.8f));
      meshes::AddBox(m, {side * 0.01f, 0.047f, -0.083f}, {0.074f, 0.005f, 0.026f}, strap);
      meshes::Finish(m);
      RendererOn(t->gameObject()).mesh = renderer->CreateMesh(std::move(m));
    }
}

}  // namespace ls::content
