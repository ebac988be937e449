#include "content/bike_visuals.h"

#include "content/soft_shadow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "bike/dash_text.h"
#include "bike/hand_animator.h"
#include "bike/mirror_view.h"
#include "bike/motor_mover.h"
#include "content/rider_view_shapes.h"
#include "engine/render/camera.h"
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

// Seven-segment digits, as a dash display draws them: slanted, with pointed segments.
// Bits a..g: top, upper right, lower right, bottom, lower left, upper left, middle.
constexpr std::array<uint8_t, 10> kSegmentDigits = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
constexpr size_t kMaxDashChars = 6;
constexpr float kDigitWidth = 0.56f, kDigitGap = 0.3f, kSlant = 0.1f;  // of the height

// One segment from p to q, `t` thick, facing -z (the rider).
void AddSegment(Mesh& m, glm::vec2 p, glm::vec2 q, float t, float z, Color c) {
  const glm::vec2 d = glm::normalize(q - p), n(-d.y, d.x);
  const float gap = t * 0.3f, h = t * 0.5f;
  p += d * gap;
  q -= d * gap;
  const glm::vec2 pts[6] = {p, p + d * h + n * h, q - d * h + n * h, q, q - d * h - n * h, p + d * h - n * h};
  const uint32_t first = static_cast<uint32_t>(m.vertices.size());
  for (glm::vec2 v : pts) m.vertices.push_back(engine::Vertex{{v.x, v.y, z}, {0, 0, -1}, {0.5f, 0.5f}, c});
  // Wound to face -z whichever way the segment runs.
  const bool flip = (pts[1].x - pts[0].x) * (pts[2].y - pts[0].y) - (pts[1].y - pts[0].y) * (pts[2].x - pts[0].x) > 0;
  for (uint32_t i = 1; i < 5; ++i) {
    m.indices.push_back(first);
    m.indices.push_back(first + (flip ? i + 1 : i));
    m.indices.push_back(first + (flip ? i : i + 1));
  }
}

// A short text of digits (and "N", "-") with its baseline at y = 0; align -1 puts its left
// edge at x = 0, 0 its middle, 1 its right edge. Appends only: with reserved buffers it
// allocates nothing.
void AddDashDigits(Mesh& m, std::string_view text, float height, int align, Color c, float z = -0.0025f) {
  const size_t count = std::min(text.size(), kMaxDashChars);
  const float w = height * kDigitWidth, step = w + height * kDigitGap, t = height * 0.15f;
  const float total = static_cast<float>(count) * step - height * kDigitGap;
  float x = align < 0 ? 0.f : align == 0 ? -total * 0.5f : -total;
  x += w * 0.5f;
  for (size_t i = 0; i < count; ++i, x += step) {
    const char ch = text[i];
    const float l = x - w * 0.5f + t * 0.5f, r = x + w * 0.5f - t * 0.5f;
    const float b = t * 0.5f, top = height - t * 0.5f, mid = height * 0.5f;
    auto at = [&](float px, float py) { return glm::vec2(px + py * kSlant, py); };
    auto seg = [&](glm::vec2 p, glm::vec2 q) { AddSegment(m, p, q, t, z, c); };
    uint8_t bits = 0;
    if (ch >= '0' && ch <= '9') bits = kSegmentDigits[static_cast<size_t>(ch - '0')];
    else if (ch == '-') bits = 0x40;
    else if (ch == 'N') {
      bits = 0x36;  // both verticals of each side
      seg(at(l, top), at(r, b));
    }
    if (bits & 0x01) seg(at(l, top), at(r, top));
    if (bits & 0x02) seg(at(r, top), at(r, mid));
    if (bits & 0x04) seg(at(r, mid), at(r, b));
    if (bits & 0x08) seg(at(l, b), at(r, b));
    if (bits & 0x10) seg(at(l, b), at(l, mid));
    if (bits & 0x20) seg(at(l, mid), at(l, top));
    if (bits & 0x40) seg(at(l, mid), at(r, mid));
  }
}

// Draws a DashText's digits in its colour on the display behind it; the glyphs are rebuilt
// in place when the text changes (several times a second for the speed).
class DashTextRenderer : public engine::Component {
 public:
  DashText* text = nullptr;
  float height = 0.024f;  // metres
  int align = 0;
  bool boxed = false;  // a frame round it, in its colour (the gear, set apart from the speed)

  void Start() override {
    engine::Renderer* r = engine::Renderer::Current();
    if (!r) return;
    Mesh empty;
    empty.vertices.reserve((kMaxDashChars * 7 + 4) * 6);
    empty.indices.reserve((kMaxDashChars * 7 + 4) * 12);
    mesh_ = r->CreateMesh(std::move(empty));
    material_ = engine::MakeMaterial("DashDigits", engine::ShaderKind::Unlit, text ? text->color : Color::Black());
    material_->receiveFog = false;
    material_->renderQueue = engine::RenderQueue::kGeometry - 110;
    gameObject().AddComponent<engine::MeshRenderer>(mesh_, material_);
  }
  void LateUpdate() override {
    if (!text || !mesh_) return;
    if (!(text->color == color_)) {
      color_ = text->color;
      material_->SetColor(color_);
    }
    if (text->revision() == revision_) return;
    engine::Renderer* r = engine::Renderer::Current();
    Mesh* m = r ? r->BeginMeshEdit(mesh_) : nullptr;
    if (!m) return;
    revision_ = text->revision();
    m->vertices.clear();
    m->indices.clear();
    AddDashDigits(*m, text->text(), height, align, Color::White());
    if (boxed) {
      const float total = static_cast<float>(std::min(text->text().size(), kMaxDashChars)) * height * (kDigitWidth + kDigitGap) -
                          height * kDigitGap;
      const float x0 = (align < 0 ? 0.f : align == 0 ? -total * 0.5f : -total) - height * 0.2f;
      const float x1 = x0 + total + height * 0.5f, y0 = -height * 0.2f, y1 = height * 1.2f, t = height * 0.07f;
      for (auto [p, q] : {std::pair{glm::vec2(x0, y0), glm::vec2(x1, y0)}, std::pair{glm::vec2(x1, y0), glm::vec2(x1, y1)},
                          std::pair{glm::vec2(x1, y1), glm::vec2(x0, y1)}, std::pair{glm::vec2(x0, y1), glm::vec2(x0, y0)}})
        AddSegment(*m, p, q, t, -0.0025f, Color::White());
    }
    r->EndMeshEdit(mesh_);
  }

 private:
  engine::MeshId mesh_;
  engine::MaterialRef material_;
  Color color_{-1, -1, -1, -1};
  uint32_t revision_ = ~0u;
};

namespace shapes = content::shapes;
using shapes::Ring;

// A rounded rectangle outline, counter-clockwise, for extrusions.
std::vector<glm::vec2> RoundedRect(float w, float h, float r, int perCorner = 3) {
  std::vector<glm::vec2> out;
  const glm::vec2 centres[4] = {{w / 2 - r, -h / 2 + r}, {w / 2 - r, h / 2 - r}, {-w / 2 + r, h / 2 - r}, {-w / 2 + r, -h / 2 + r}};
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= perCorner; ++i) {
      const float a = glm::radians(-90.f + 90.f * static_cast<float>(c) + 90.f * static_cast<float>(i) / static_cast<float>(perCorner));
      out.push_back(centres[c] + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
  return out;
}

// A flat rectangle facing -z at depth z.
void AddPanel(Mesh& m, glm::vec2 centre, glm::vec2 size, float z, Color c) {
  const glm::vec2 h = size * 0.5f;
  shapes::AddFlat(m, {{centre.x - h.x, centre.y - h.y, z}, {centre.x + h.x, centre.y - h.y, z},
                      {centre.x + h.x, centre.y + h.y, z}, {centre.x - h.x, centre.y + h.y, z}},
                  {0, 0, -1}, c);
}

// A radial mark on a dial face from radius r0 to r1 at angle a (degrees, 0 up, clockwise).
void AddTick(Mesh& m, glm::vec2 centre, float r0, float r1, float aDeg, float width, float z, Color c) {
  const float a = glm::radians(90.f - aDeg);
  const glm::vec2 d(std::cos(a), std::sin(a)), n(-d.y, d.x);
  const glm::vec2 p0 = centre + d * r0, p1 = centre + d * r1;
  const float hw = width * 0.5f;
  shapes::AddFlat(m, {{p0.x - n.x * hw, p0.y - n.y * hw, z}, {p1.x - n.x * hw, p1.y - n.y * hw, z},
                      {p1.x + n.x * hw, p1.y + n.y * hw, z}, {p0.x + n.x * hw, p0.y + n.y * hw, z}},
                  {0, 0, -1}, c);
}

// Where a dash places its dials and read-outs (dash-local metres; the face looks at -z).
struct DashSpot {
  glm::vec2 at{0};
  float height = 0.024f;
  int align = 0;
  int chars = 3;
  bool boxed = false;
};
struct DashLayout {
  glm::vec2 size{0.196f, 0.1f};
  glm::vec2 speedDial{-0.048f, 0.004f}, rpmDial{0.048f, 0.004f};
  float dialRadius = 0.041f;
  DashSpot speed, rpm, gear;
  glm::vec2 displayCentre{0}, displaySize{0};
  bool hasSecondDisplay = false;
  glm::vec2 displayCentre2{0}, displaySize2{0};
};

DashLayout LayoutFor(bool speedNeedle, bool rpmNeedle) {
  DashLayout l;
  if (speedNeedle && rpmNeedle) {
    // Two dials, the gear in a window under the gap between them.
    l.size = {0.196f, 0.124f};
    l.speedDial = {-0.048f, 0.016f};
    l.rpmDial = {0.048f, 0.016f};
    l.gear = {{0, -0.054f}, 0.034f, 0, 1};
    l.displayCentre = {0, -0.036f};
    l.displaySize = {0.034f, 0.046f};
  } else if (rpmNeedle) {
    // A rev dial on the left, a display with the speed and the gear on the right.
    l.size = {0.204f, 0.1f};
    l.rpmDial = {-0.054f, 0.002f};
    l.dialRadius = 0.042f;
    l.speed = {{0.055f, -0.01f}, 0.024f, 1, 3};
    l.gear = {{0.073f, -0.014f}, 0.03f, 0, 1, true};
    l.displayCentre = {0.046f, 0.0f};
    l.displaySize = {0.094f, 0.076f};
  } else {
    // One wide display: rev bar along the top, revs under it, speed large, gear on the right.
    l.size = {0.2f, 0.098f};
    l.rpm = {{0.082f, 0.011f}, 0.015f, 1, 5};
    l.speed = {{-0.033f, -0.034f}, 0.04f, 0, 3};
    l.gear = {{0.06f, -0.034f}, 0.032f, 0, 1, true};
    l.displayCentre = {0, 0};
    l.displaySize = {0.182f, 0.084f};
  }
  return l;
}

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
  const Color black = look.trim, metal = Color::FromBytes(150, 154, 160), rubber = Color::FromBytes(30, 30, 33),
              chrome = Color::FromBytes(205, 208, 214), alloy = Color::FromBytes(92, 94, 100),
              jacket = Color::FromBytes(38, 42, 50), gold = Color::FromBytes(200, 150, 50);
  MotorMover* mover = bike.GetComponent<MotorMover>();

  // A soft shadow under the bike, seen when the rider looks round and on the bike put back.
  {
    GameObject& shadow = Child(e, bike, "Shadow", {0, 0.02f, 0});
    shadow.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(SoftShadowQuad(0.55f, 1.3f)),
                                              MakeSoftShadowMaterial(renderer, 0.55f));
  }

  // Tank, seat and (on sport bikes) the upper fairing round the dash, fixed to the frame.
  GameObject& body = Child(e, bike, "Body", {0, 0.55f, 0});
  {
    Mesh m;
    shapes::AddTube(m, {Ring{{0, 0.3f, -0.22f}, {0.14f, 0.08f}}, Ring{{0, 0.34f, -0.05f}, {0.18f, 0.13f}},
                        Ring{{0, 0.36f, 0.16f}, {0.18f, 0.14f}}, Ring{{0, 0.34f, 0.3f}, {0.14f, 0.12f}}},
                    12, look.paint);
    meshes::AddBox(m, {0, 0.502f, 0.0f}, {0.06f, 0.004f, 0.3f}, look.paint * Color::Grey(1.3f));  // stripe
    meshes::AddCylinder(m, {0, 0.49f, -0.1f}, 0.035f, 0.012f, 10, metal);                          // filler cap
    shapes::AddTube(m, {Ring{{0, 0.25f, -0.5f}, {0.15f, 0.05f}}, Ring{{0, 0.26f, -0.26f}, {0.13f, 0.05f}}}, 8, black);  // seat
    if (look.sportFairing) {
      // The upper fairing seen from the saddle: a painted cowl edge curving round the front
      // of the dash, its dark inside behind the dash and its flanks falling away outside.
      const glm::vec3 rim[] = {{-0.21f, 0.46f, 0.5f}, {-0.2f, 0.56f, 0.64f}, {-0.13f, 0.64f, 0.77f}, {0, 0.665f, 0.81f},
                               {0.13f, 0.64f, 0.77f}, {0.2f, 0.56f, 0.64f}, {0.21f, 0.46f, 0.5f}};
      // Its inside in a darker shade of the paint, a dark trim along its edge.
      shapes::AddTube(m, {Ring{rim[0], {0.007f, 0.007f}}, Ring{rim[1], {0.007f, 0.007f}}, Ring{rim[2], {0.007f, 0.007f}},
                          Ring{rim[3], {0.007f, 0.007f}}, Ring{rim[4], {0.007f, 0.007f}}, Ring{rim[5], {0.007f, 0.007f}},
                          Ring{rim[6], {0.007f, 0.007f}}},
                      6, Color::Grey(0.08f), {0, 1, 0});
      shapes::AddFlat(m, {rim[0] + glm::vec3(0.01f, 0, 0.05f), rim[1] + glm::vec3(0.01f, 0, 0), rim[2], rim[3], rim[4],
                          rim[5] - glm::vec3(0.01f, 0, 0), rim[6] - glm::vec3(0.01f, 0, -0.05f)},
                      {0, 0.35f, -1}, look.paint * Color::Grey(0.55f));
      for (float side : {-1.f, 1.f})
        shapes::AddFlat(m, {{side * 0.21f, 0.46f, 0.5f}, {side * 0.2f, 0.56f, 0.64f}, {side * 0.25f, 0.36f, 0.7f}, {side * 0.26f, 0.3f, 0.5f}},
                        {side, 0.3f, -0.2f}, look.paint * Color::Grey(0.85f));
    }
    meshes::Finish(m);
    auto& r = RendererOn(body);
    r.mesh = renderer->CreateMesh(std::move(m));
    r.materials = {paint};
  }
  if (look.sportFairing) {
    GameObject& screen = Child(e, body, "Screen", {0, 0.675f, 0.815f});
    Mesh m;
    meshes::AddQuad(m, {-0.14f, 0, 0}, {0.14f, 0, 0}, {0.1f, 0.13f, -0.04f}, {-0.1f, 0.13f, -0.04f},
                    Color(0.35f, 0.45f, 0.55f, 0.3f));
    meshes::Finish(m);
    auto glass = engine::MakeMaterial("BikeScreen", engine::ShaderKind::Unlit, Color::White());
    glass->MakeTransparent();
    glass->doubleSided = true;
    screen.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(m)), glass);
  }

  // Handlebar: bars, grips, levers, switches, the top of the fork and (on naked bikes) the
  // headlamp shell; all of it turns with the steering. The sleeves of the rider's jacket
  // ride with it up to the gloves' cuffs.
  GameObject& handlebar = Child(e, bike, "Handlebar", {0, 1.11f, 0.48f});
  float grip = 0.265f;
  if (engine::Transform* hand = handlebar.transform().Find("RightHand")) grip = std::fabs(hand->localPosition.x);
  const float gripIn = grip - 0.062f, gripOut = grip + 0.062f;
  const glm::vec3 mirrorAt{grip + 0.1f, 0.13f, 0.06f};
  {
    GameObject& bar = Child(e, handlebar, "BarMesh", {0, 0, 0});
    Mesh m;
    for (float s : {-1.f, 1.f}) {
      auto x = [s](float v) { return s * v; };
      // Bar from the top clamp out to the grip.
      shapes::AddTube(m, {Ring{{x(0.05f), -0.012f, 0.004f}, {0.012f, 0.012f}}, Ring{{x(gripIn), 0, -0.004f}, {0.011f, 0.011f}}},
                      8, look.sportFairing ? alloy : metal, {0, 1, 0}, false, false);
      // Rubber grip with a flange and ribs; a bar-end weight past it.
      shapes::AddTube(m, {Ring{{x(gripIn), 0, 0}, {0.023f, 0.023f}}, Ring{{x(gripIn + 0.007f), 0, 0}, {0.0185f, 0.0185f}},
                          Ring{{x(grip), 0, 0}, {0.0175f, 0.0175f}}, Ring{{x(gripOut), 0, 0}, {0.0185f, 0.0185f}}},
                      8, rubber, {0, 1, 0}, false, true);
      shapes::AddTube(m, {Ring{{x(gripOut), 0, 0}, {0.014f, 0.014f}}, Ring{{x(gripOut + 0.014f), 0, 0}, {0.016f, 0.016f}},
                          Ring{{x(gripOut + 0.022f), 0, 0}, {0.013f, 0.013f}}},
                      8, chrome, {0, 1, 0}, false, true);
      // Switch housing next to the grip, the lever's perch inboard of it.
      shapes::AddTube(m, {Ring{{x(gripIn - 0.036f), 0.002f, 0}, {0.022f, 0.02f}}, Ring{{x(gripIn - 0.018f), 0.004f, 0}, {0.026f, 0.024f}},
                          Ring{{x(gripIn), 0.002f, 0}, {0.022f, 0.02f}}},
                      8, black, {0, 1, 0});
      shapes::AddTube(m, {Ring{{x(gripIn - 0.048f), 0, -0.02f}, {0.011f, 0.014f}}, Ring{{x(gripIn - 0.048f), 0, 0.036f}, {0.011f, 0.014f}}},
                      8, alloy, {0, 1, 0});
      // Jacket sleeve from inside the cuff back towards the elbow.
      shapes::AddTube(m, {Ring{{x(grip + 0.012f), 0.012f, -0.13f}, {0.04f, 0.032f}}, Ring{{x(grip + 0.03f), -0.03f, -0.27f}, {0.05f, 0.045f}},
                          Ring{{x(grip + 0.065f), -0.13f, -0.46f}, {0.058f, 0.052f}}},
                      8, jacket, {0, 1, 0}, false, false);
      // Fork tube: gold preload cap over the clamp, the stanchion raked down towards the wheel.
      meshes::AddCylinder(m, {x(0.09f), -0.03f, 0.01f}, 0.018f, 0.016f, 10, gold);
      shapes::AddTube(m, {Ring{{x(0.09f), -0.03f, 0.01f}, {0.021f, 0.021f}}, Ring{{x(0.09f), -0.66f, 0.2f}, {0.021f, 0.021f}}}, 10,
                      metal, {0, 0, 1}, false, false);
    }
    // Brake fluid cup on the right perch; kill switch and horn button on the housings.
    meshes::AddCylinder(m, {gripIn - 0.048f, 0.014f, 0.004f}, 0.013f, 0.016f, 10, Color::FromBytes(70, 72, 78));
    meshes::AddCylinder(m, {gripIn - 0.048f, 0.03f, 0.004f}, 0.014f, 0.004f, 10, black);
    meshes::AddBox(m, {gripIn - 0.018f, 0.028f, 0.0f}, {0.012f, 0.008f, 0.016f}, Color::FromBytes(190, 30, 25));
    meshes::AddBox(m, {-(gripIn - 0.018f), 0.012f, -0.024f}, {0.014f, 0.01f, 0.006f}, Color::FromBytes(120, 122, 128));
    // Top clamp and steering stem nut; the lower clamp further down.
    shapes::AddTube(m, {Ring{{-0.115f, -0.036f, 0.012f}, {0.03f, 0.01f}}, Ring{{0, -0.036f, 0.0f}, {0.04f, 0.01f}},
                        Ring{{0.115f, -0.036f, 0.012f}, {0.03f, 0.01f}}},
                    8, black);
    meshes::AddCylinder(m, {0, -0.027f, 0.004f}, 0.014f, 0.01f, 6, alloy);
    // Mirror stalk from the right perch up to the mirror.
    if (handlebar.transform().Find("Mirror"))
      shapes::AddTube(m, {Ring{{gripIn - 0.05f, 0.012f, 0.0f}, {0.006f, 0.006f}}, Ring{{gripIn - 0.01f, 0.085f, 0.03f}, {0.0055f, 0.0055f}},
                        Ring{mirrorAt + glm::vec3(-0.02f, -0.02f, 0.02f), {0.005f, 0.005f}}},
                    6, black);
    if (!look.sportFairing) {
      // Round headlamp shell in the bike's paint, on ears from the fork, with a chrome rim.
      const glm::vec3 c{0, -0.1f, 0.17f};
      shapes::AddTube(m, {Ring{c + glm::vec3(0, 0, -0.075f), {0.05f, 0.05f}}, Ring{c + glm::vec3(0, 0, -0.05f), {0.09f, 0.09f}},
                          Ring{c + glm::vec3(0, 0, -0.012f), {0.117f, 0.117f}}, Ring{c + glm::vec3(0, 0, 0.03f), {0.125f, 0.125f}}},
                      12, look.paint, {0, 1, 0}, true, false);
      shapes::AddTube(m, {Ring{c + glm::vec3(0, 0, 0.03f), {0.128f, 0.128f}}, Ring{c + glm::vec3(0, 0, 0.045f), {0.124f, 0.124f}}},
                      12, chrome, {0, 1, 0}, false, false);
      for (float s : {-1.f, 1.f}) meshes::AddBox(m, {s * 0.105f, c.y, 0.09f}, {0.012f, 0.03f, 0.1f}, alloy);
    }
    meshes::Finish(m);
    bar.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(m)), dark);
  }
  // Levers, pivoting on the perches: the brake on the right, the clutch on the left; the
  // hands pull them on the brake and on a gear change.
  for (float s : {-1.f, 1.f}) {
    auto x = [s](float v) { return s * v; };
    const glm::vec3 pivot{x(gripIn - 0.048f), 0.0f, 0.034f};
    GameObject& lever = Child(e, handlebar, s > 0 ? "BrakeLever" : "ClutchLever", pivot);
    Mesh m;
    shapes::AddTube(m, {Ring{glm::vec3(0), {0.004f, 0.008f}}, Ring{glm::vec3(x(0.028f), -0.001f, 0.018f), {0.004f, 0.007f}},
                        Ring{glm::vec3(x(0.078f), -0.004f, 0.03f), {0.004f, 0.007f}}, Ring{glm::vec3(x(0.15f), -0.01f, 0.029f), {0.004f, 0.006f}},
                        Ring{glm::vec3(x(0.166f), -0.016f, 0.021f), {0.005f, 0.006f}}},
                    6, s > 0 ? chrome : metal, {0, 1, 0});
    meshes::AddCylinder(m, {0, -0.009f, 0}, 0.008f, 0.018f, 8, alloy);  // pivot bolt
    meshes::Finish(m);
    lever.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(m)), dark);
    if (engine::Transform* hand = handlebar.transform().Find(s > 0 ? "RightHand" : "LeftHand"))
      if (auto* anim = hand->gameObject().GetComponent<HandAnimator>()) anim->SetLever(&lever.transform(), s * 16.f);
  }

  // Dash: housing, dial faces, needles, a display for the digits (light by day, lit dark
  // after dark and in tunnels) and the digital read-outs.
  if (engine::Transform* dashT = handlebar.transform().Find("Dash")) {
    GameObject& dash = dashT->gameObject();
    dash.transform().localPosition = {0, 0.072f, 0.085f};
    dash.transform().SetLocalEulerAngles({22, 0, 0});  // its top leans away: the face looks up at the rider
    engine::Transform* speedNeedle = dash.transform().Find("SpeedNeedle");
    engine::Transform* rpmNeedle = dash.transform().Find("RpmNeedle");
    const DashLayout layout = LayoutFor(speedNeedle != nullptr, rpmNeedle != nullptr);
    GameObject& housing = Child(e, dash, "DashHousing", {0, 0, 0});
    {
      Mesh m;
      meshes::AddExtrusion(m, RoundedRect(layout.size.x, layout.size.y, 0.018f), 0.002f, 0.045f, black);
      // A visor over the top edge against glare.
      shapes::AddTube(m, {Ring{{-layout.size.x * 0.5f, layout.size.y * 0.5f, 0.006f}, {0.022f, 0.005f}},
                          Ring{{layout.size.x * 0.5f, layout.size.y * 0.5f, 0.006f}, {0.022f, 0.005f}}},
                      6, black);
      meshes::Finish(m);
      housing.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(m)), dark);
    }
    {
      // Dial faces on the dash's own renderer (its day and lit materials swap after dark). A
      // face colour well over one brings the day face to a readable light grey under the dim
      // day material; the lit one only saturates to white. Marks stay dark in both.
      Mesh faces;
      auto dial = [&](glm::vec2 c, bool revs) {
        Mesh d;
        AddDisc(d, layout.dialRadius + 0.003f, 28, Color::Grey(0.35f * kDayFaceGain), 0.0004f);  // bezel
        AddDisc(d, layout.dialRadius, 28, Color::Grey(0.92f * kDayFaceGain));
        meshes::Merge(faces, d, Move({c.x, c.y, 0}));
        const float r = layout.dialRadius;
        for (int i = 0; i <= 20; ++i) {
          const float a = -135.f + 13.5f * static_cast<float>(i);
          const bool major = i % 2 == 0, red = revs && i >= 16;
          const Color col = red ? Color(0.85f * kDayFaceGain, 0.06f, 0.05f, 1) : Color::Grey(0.05f);
          AddTick(faces, c, major ? r * 0.74f : r * 0.84f, r * 0.95f, a, major ? r * 0.09f : r * 0.05f, -0.0006f, col);
        }
        if (revs)  // the red zone as a band inside the marks
          for (int i = 16; i < 20; ++i)
            AddTick(faces, c, r * 0.95f, r * 0.99f, -135.f + 13.5f * (static_cast<float>(i) + 0.5f), r * 0.24f, -0.0005f,
                    Color(0.85f * kDayFaceGain, 0.06f, 0.05f, 1));
      };
      if (speedNeedle) dial(layout.speedDial, false);
      if (rpmNeedle) dial(layout.rpmDial, true);
      meshes::Finish(faces);
      RendererOn(dash).mesh = renderer->CreateMesh(std::move(faces));
    }
    if (speedNeedle) speedNeedle->localPosition = {layout.speedDial.x, layout.speedDial.y, 0};
    if (rpmNeedle) rpmNeedle->localPosition = {layout.rpmDial.x, layout.rpmDial.y, 0};
    auto needle = engine::MakeMaterial("Needle", engine::ShaderKind::Unlit, Color::White());
    needle->receiveFog = false;
    for (engine::Transform* n : {speedNeedle, rpmNeedle})
      if (n) {
        GameObject& needleMesh = Child(e, n->gameObject(), "NeedleMesh", {0, 0, -0.003f});
        Mesh m;
        const float len = layout.dialRadius * 0.9f;
        shapes::AddFlat(m, {{-0.0028f, -0.008f, 0}, {0.0028f, -0.008f, 0}, {0.0009f, len, 0}, {-0.0009f, len, 0}}, {0, 0, -1},
                        Color(1, 0.32f, 0.08f, 1));
        AddDisc(m, 0.0065f, 12, Color::Grey(0.12f), -0.0008f);  // hub
        meshes::Finish(m);
        needleMesh.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(m)), needle);
      }

    // The display: a panel with the unlit segments of every digit faintly showing.
    GameObject& display = Child(e, dash, "DashDisplay", {0, 0, 0});
    {
      Mesh m;
      AddPanel(m, layout.displayCentre, layout.displaySize + glm::vec2(0.006f), -0.0004f, Color::Grey(0.3f));  // frame
      AddPanel(m, layout.displayCentre, layout.displaySize, -0.0008f, Color::White());
      const Color ghost = Color::Grey(0.9f);
      const std::pair<const char*, const DashSpot*> spots[] = {
          {"SpeedText", &layout.speed}, {"RpmText", &layout.rpm}, {"GearText", &layout.gear}};
      for (const auto& [name, spot] : spots) {
        engine::Transform* t = dash.transform().Find(name);
        if (!t) continue;
        t->localPosition = {spot->at.x, spot->at.y, 0};
        Mesh g;
        AddDashDigits(g, std::string_view("888888", static_cast<size_t>(spot->chars)), spot->height, spot->align, ghost,
                      -0.0012f);
        meshes::Merge(m, g, Move({spot->at.x, spot->at.y, 0}));
        if (auto* text = t->gameObject().GetComponent<DashText>()) {
          auto& digits = t->gameObject().AddComponent<DashTextRenderer>();
          digits.text = text;
          digits.height = spot->height;
          digits.align = spot->align;
          digits.boxed = spot->boxed;
        }
      }
      meshes::Finish(m);
      auto lcdDay = engine::MakeMaterial("Lcd_Day", engine::ShaderKind::Lit, Color(0.62f, 0.68f, 0.6f, 1));
      auto lcdLit = engine::MakeMaterial("Lcd_Lit", engine::ShaderKind::Emissive, Color(0.05f, 0.07f, 0.09f, 1));
      lcdDay->renderQueue = lcdLit->renderQueue = engine::RenderQueue::kGeometry - 100;
      auto& r = display.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(m)), lcdDay);
      if (mover) mover->materialsToBeChanged.push_back({&r, lcdDay, lcdLit});
    }
    // Digital dashes: an amber rev bar along the top of the display that grows with the
    // revs; its segments keep their size however long it gets.
    if (!rpmNeedle) {
      const float barLeft = layout.displayCentre.x - layout.displaySize.x * 0.5f + 0.006f;
      GameObject& strip = Child(e, dash, "RevStrip", {barLeft, layout.displayCentre.y + layout.displaySize.y * 0.5f - 0.011f, -0.003f});
      Mesh m;
      meshes::AddBox(m, {0.5f, 0, 0}, {1, 0.009f, 0.001f}, Color::White());  // grows to the right
      meshes::Finish(m);
      engine::Image segments = engine::Image::Solid(2, 1, 20, 14, 8);
      segments.SetPixel(0, 0, 255, 170, 40);
      segments.name = "RevSegments";
      segments.filter = engine::TextureFilter::Nearest;
      segments.mipmaps = false;
      auto lit = engine::MakeMaterial("RevStrip", engine::ShaderKind::Unlit, Color::White());
      lit->SetMainTexture(renderer->CreateTexture(std::move(segments)));
      lit->receiveFog = false;
      strip.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(m)), lit);
      auto& revs = strip.AddComponent<TextureTilingController>();
      revs.scaleAt3000Rpm = 0.03f;
      revs.scaleAt15000Rpm = layout.displaySize.x - 0.012f;
      revs.textureToMeshZ = 0.1f;
      revs.textureAspect = 2;  // two pixels wide, one high: a lit and a dark half
      revs.motorMover = mover;
    }
  }

  // Mirror on the right of the bar. Its renderer carries the indicator lamp, the chrome
  // bezel (the material the bike dims on dark stretches) and the glass, which shows what a
  // small camera on the bar sees of the road behind.
  if (engine::Transform* mirrorT = handlebar.transform().Find("Mirror")) {
    GameObject& mirror = mirrorT->gameObject();
    mirror.transform().localPosition = mirrorAt;
    mirror.transform().SetLocalEulerAngles({15, 30, 0});  // the glass turned to the rider's eyes
    const float w = 0.13f, h = 0.066f, gw = 0.114f, gh = 0.052f;
    Mesh m;
    meshes::AddBox(m, {w * 0.5f - 0.008f, 0, 0.012f}, {0.02f, 0.014f, 0.02f}, Color::White());  // indicator lamp
    meshes::BeginSubMesh(m);
    const float bz = -0.0015f, bw = gw * 0.5f + 0.004f, bh = gh * 0.5f + 0.004f;
    shapes::AddFlat(m, {{-bw, -bh, bz}, {bw, -bh, bz}, {bw, -gh * 0.5f, bz}, {-bw, -gh * 0.5f, bz}}, {0, 0, -1}, Color::White());
    shapes::AddFlat(m, {{-bw, gh * 0.5f, bz}, {bw, gh * 0.5f, bz}, {bw, bh, bz}, {-bw, bh, bz}}, {0, 0, -1}, Color::White());
    shapes::AddFlat(m, {{-bw, -bh, bz}, {-gw * 0.5f, -bh, bz}, {-gw * 0.5f, bh, bz}, {-bw, bh, bz}}, {0, 0, -1}, Color::White());
    shapes::AddFlat(m, {{gw * 0.5f, -bh, bz}, {bw, -bh, bz}, {bw, bh, bz}, {gw * 0.5f, bh, bz}}, {0, 0, -1}, Color::White());
    meshes::BeginSubMesh(m);
    // Left and right swap in a mirror: u runs from the glass's right edge.
    meshes::AddQuad(m, {gw * 0.5f, -gh * 0.5f, -0.001f}, {-gw * 0.5f, -gh * 0.5f, -0.001f}, {-gw * 0.5f, gh * 0.5f, -0.001f},
                    {gw * 0.5f, gh * 0.5f, -0.001f}, Color::White());
    meshes::Finish(m);
    auto& r = RendererOn(mirror);
    r.mesh = renderer->CreateMesh(std::move(m));
    GameObject& housing = Child(e, mirror, "MirrorHousing", {0, 0, 0});
    {
      Mesh hm;
      meshes::AddExtrusion(hm, RoundedRect(w, h, 0.022f), 0.0f, 0.03f, black);
      meshes::Finish(hm);
      housing.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(hm)), dark);
    }
    // The camera looks back and a little out past the rider's shoulder; the bike's own
    // parts are on a layer it leaves out.
    const engine::RenderTargetId target = renderer->CreateRenderTarget(256, 128);
    if (target) {
      GameObject& eye = Child(e, handlebar, "MirrorCamera", mirrorAt);
      eye.transform().SetLocalEulerAngles({4, 170, 0});
      auto& cam = eye.AddComponent<engine::Camera>();
      cam.fieldOfView = 24;
      cam.nearClipPlane = 0.5f;
      cam.farClipPlane = 70;  // what closes in from behind; the rest costs triangles for a few pixels
      cam.targetTexture = target;
      cam.depth = -10;
      auto& view = eye.AddComponent<MirrorView>();
      view.camera = &cam;
      view.target = target;
      view.cullingMask = ~(1u << kRiderViewLayer);
      view.refreshEvery = 3;  // 20 pictures a second at 60 frames
      auto glass = engine::MakeMaterial("MirrorGlass", engine::ShaderKind::Unlit, Color::Grey(0.9f));
      glass->SetMainTexture(renderer->RenderTargetTexture(target));
      glass->receiveFog = false;
      if (r.materials.size() < 3) r.materials.resize(3);
      r.materials[2] = glass;
    }
  }

  // Gloved hands round the grips. The glove's material (the garage's choice) brings its
  // pattern; the mesh adds only shading: lighter knuckle armour and cuff strap.
  for (const char* name : {"LeftHand", "RightHand"})
    if (engine::Transform* t = handlebar.transform().Find(name)) {
      const float s = name[0] == 'L' ? -1.f : 1.f;
      auto x = [s](float v) { return s * v; };
      const Color leather = Color::Grey(1.25f), armour = Color::Grey(2.1f), strap = Color::Grey(1.8f),
                  shade = Color::Grey(1.05f);
      Mesh m;
      // Back of the hand over the top of the grip, wrist to knuckles.
      shapes::AddTube(m, {Ring{{x(0.004f), 0.03f, -0.078f}, {0.032f, 0.02f}}, Ring{{0, 0.038f, -0.042f}, {0.042f, 0.019f}},
                          Ring{{x(-0.002f), 0.036f, -0.008f}, {0.044f, 0.016f}}},
                      8, leather, {0, 1, 0});
      // Four fingers curled over the grip and round its front, index finger inboard.
      constexpr float kFingerX[4] = {-0.03f, -0.0105f, 0.0085f, 0.0265f};
      constexpr float kFingerR[4] = {0.0098f, 0.0102f, 0.0096f, 0.0084f};
      for (int f = 0; f < 4; ++f) {
        const float fx = x(kFingerX[f]), fr = kFingerR[f];
        const Color c = f % 2 ? leather : leather * Color::Grey(0.94f);
        shapes::AddTube(m, {Ring{{fx, 0.037f, -0.01f}, {fr, fr}}, Ring{{fx, 0.03f, 0.02f}, {fr, fr * 0.95f}},
                            Ring{{fx, 0.004f, 0.032f}, {fr * 0.95f, fr * 0.9f}}, Ring{{fx, -0.02f, 0.017f}, {fr * 0.8f, fr * 0.75f}}},
                        6, c, {1, 0, 0}, false, true);
      }
      // Knuckle armour and a plate over the back of the hand.
      shapes::AddTube(m, {Ring{{x(-0.042f), 0.05f, -0.012f}, {0.011f, 0.006f}}, Ring{{x(0.036f), 0.049f, -0.012f}, {0.01f, 0.006f}}}, 8,
                      armour);
      shapes::AddTube(m, {Ring{{x(-0.028f), 0.055f, -0.045f}, {0.014f, 0.005f}}, Ring{{x(0.026f), 0.055f, -0.045f}, {0.014f, 0.005f}}},
                      8, armour);
      // Thumb, wrapped round the inboard side under the grip.
      shapes::AddTube(m, {Ring{{x(-0.034f), 0.02f, -0.062f}, {0.012f, 0.012f}}, Ring{{x(-0.046f), 0.006f, -0.032f}, {0.011f, 0.011f}},
                          Ring{{x(-0.041f), -0.008f, -0.006f}, {0.0105f, 0.0105f}}, Ring{{x(-0.03f), -0.017f, 0.012f}, {0.009f, 0.009f}}},
                      6, shade, {0, 1, 0}, false, true);
      // Gauntlet cuff flaring back over the sleeve, with its strap.
      shapes::AddTube(m, {Ring{{x(0.004f), 0.028f, -0.07f}, {0.035f, 0.026f}}, Ring{{x(0.008f), 0.022f, -0.11f}, {0.043f, 0.033f}},
                          Ring{{x(0.012f), 0.012f, -0.155f}, {0.048f, 0.038f}}},
                      8, leather * Color::Grey(0.9f), {0, 1, 0}, false, false);
      shapes::AddTube(m, {Ring{{x(0.007f), 0.024f, -0.097f}, {0.042f, 0.032f}}, Ring{{x(0.008f), 0.022f, -0.111f}, {0.045f, 0.035f}}}, 8,
                      strap, {0, 1, 0}, false, false);
      meshes::Finish(m);
      RendererOn(t->gameObject()).mesh = renderer->CreateMesh(std::move(m));
    }

  // Everything above is the rider's own bike: the mirror leaves it out.
  auto onLayer = [](auto& self, engine::Transform& t) -> void {
    t.gameObject().layer = kRiderViewLayer;
    for (engine::Transform* c : t.children()) self(self, *c);
  };
  onLayer(onLayer, bike.transform());
}

}  // namespace ls::content
