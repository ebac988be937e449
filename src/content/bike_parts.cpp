/*
 * Looks up a ride model's row in a fixed table and builds that row's parts under the bike.
 * AddBikeParts copies the row's numbers into a new MotorMover, then makes or reuses the child
 * objects and hands the mover pointers to their transforms and components. The renderers it adds
 * have empty meshes; AddBikeVisuals finds the same children by name afterwards and gives them
 * shapes and final positions, so it must run second and the names must agree in both.
 * RegisterGloveMaterials stands apart and shares just the glove colour table with the hands.
 */
#include "content/bike_parts.h"

#include <array>
#include <cstdio>
#include <string>

#include "bike/dash_text.h"
#include "bike/hand_animator.h"
#include "bike/motor_mover.h"
#include "content/paint_art.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace ls::content {
namespace {

using engine::Color;

// The amber and dark colours repeat the defaults of dashNight and dashDay in BikePartsDef. Rows
// that stop at rpmDialMax, such as Sparrow125, take those defaults, so change both places together
// to keep the digits alike.
constexpr Color kAmberDigits{1.f, 0.62f, 0.1f, 1.f};
constexpr Color kIceDigits{0.55f, 0.85f, 1.f, 1.f};
constexpr Color kDarkDigits{0.08f, 0.08f, 0.1f, 1.f};

// Metres, as the ride models are built. Sport bikes are narrow; cruisers and tourers are
// wide and long with the rear wheel further back. Every rev dial reaches at least the
// engine's rev limit (12000), so the needle never runs past the end of its face.
const std::array<BikePartsDef, 26> kParts = {{
    {"Sparrow125", 0.45f, 1.01f, {0, 0, -0.61f}, DashStyle::AnalogPair, 160, false, 12000},
    {"Wren250", 0.45f, 1.04f, {0, 0, -0.64f}, DashStyle::AnalogPair, 180, false, 14000},
    {"Kite320", 0.47f, 1.04f, {0, 0, -0.64f}, DashStyle::AnalogDigital, 200, false, 14000, 135, -135, true, true, false, kDarkDigits, kAmberDigits},
    {"Marlin400", 0.47f, 1.07f, {0, 0, -0.67f}, DashStyle::AnalogDigital, 200, false, 14000, 135, -135, true, true, false, kDarkDigits, kAmberDigits},
    {"HeronStreet500", 0.5f, 1.07f, {0, 0, -0.67f}, DashStyle::AnalogPair, 220, false, 12000},
    {"BisonCruiser1200", 0.57f, 1.2f, {0, 0, -0.78f}, DashStyle::AnalogPair, 140, true, 12000, 135, -135, true, true, true, kDarkDigits, kAmberDigits, 0.0042f, 0.0024f},
    {"Falcon600", 0.47f, 1.1f, {0, 0, -0.7f}, DashStyle::Digital, 300, false, 16000, 135, -135, true, true, false, kDarkDigits, kIceDigits},
    {"Lynx650Trail", 0.53f, 1.1f, {0, 0, -0.7f}, DashStyle::AnalogDigital, 220, false, 12000, 135, -135, true, true, false, kDarkDigits, kAmberDigits},
    {"Vortex700", 0.47f, 1.1f, {0, 0, -0.7f}, DashStyle::AnalogDigital, 260, false, 14000, 135, -135, true, true, false, kDarkDigits, kAmberDigits},
    {"NomadTourer1200", 0.6f, 1.2f, {0, 0, -0.78f}, DashStyle::AnalogPair, 180, true, 12000, 135, -135, true, true, true, kDarkDigits, kAmberDigits, 0.0042f, 0.0024f},
    {"Corsair750", 0.47f, 1.1f, {0, 0, -0.7f}, DashStyle::Digital, 300, false, 16000, 135, -135, true, true, false, kDarkDigits, kIceDigits},
    {"Raptor800", 0.47f, 1.1f, {0, 0, -0.7f}, DashStyle::AnalogDigital, 280, false, 14000, 135, -135, true, true, false, kDarkDigits, kAmberDigits},
    {"WraithStoreEdition", 0.47f, 1.1f, {0, 0, -0.7f}, DashStyle::Digital, 300, false, 16000, 135, -135, true, true, false, kDarkDigits, kIceDigits},
    {"Talon900", 0.47f, 1.1f, {0, 0, -0.7f}, DashStyle::Digital, 300, false, 16000, 135, -135, true, true, false, kDarkDigits, kIceDigits},
    {"Mistral1000", 0.47f, 1.14f, {0, 0, -0.72f}, DashStyle::Digital, 320, false, 16000, 135, -135, true, true, false, kDarkDigits, kIceDigits},
    {"Typhoon1020", 0.47f, 1.14f, {0, 0, -0.72f}, DashStyle::AnalogDigital, 320, false, 16000, 135, -135, true, true, false, kDarkDigits, kAmberDigits},
    {"Cobra1100", 0.55f, 1.17f, {0, 0, -0.75f}, DashStyle::AnalogPair, 200, true, 12000, 135, -135, true, true, true, kDarkDigits, kAmberDigits, 0.0048f, 0.0027f},
    {"Scorpion1150", 0.55f, 1.17f, {0, 0, -0.75f}, DashStyle::AnalogDigital, 220, true, 12000, 135, -135, true, true, true, kDarkDigits, kAmberDigits, 0.0048f, 0.0027f},
    {"Tempest1050X", 0.47f, 1.14f, {0, 0, -0.72f}, DashStyle::Digital, 340, false, 16000, 135, -135, true, true, false, kDarkDigits, kIceDigits},
    {"Kestrel1200", 0.5f, 1.14f, {0, 0, -0.72f}, DashStyle::AnalogDigital, 340, false, 14000, 135, -135, true, true, false, kDarkDigits, kAmberDigits},
    {"Phantom1300", 0.5f, 1.14f, {0, 0, -0.72f}, DashStyle::Digital, 360, false, 16000, 135, -135, true, true, false, kDarkDigits, kIceDigits},
    {"NovaStoreSpecial", 0.47f, 1.1f, {0, 0, -0.7f}, DashStyle::Digital, 340, false, 16000, 135, -135, true, true, false, kDarkDigits, kIceDigits},
    {"Banshee1400", 0.5f, 1.17f, {0, 0, -0.75f}, DashStyle::Digital, 380, false, 16000, 135, -135, true, true, false, kDarkDigits, kIceDigits},
    {"InfernoTurbo", 0.5f, 1.17f, {0, 0, -0.75f}, DashStyle::Digital, 400, false, 16000, 135, -135, true, true, false, kDarkDigits, kIceDigits},
    {"Goliath2000", 0.6f, 1.24f, {0, 0, -0.81f}, DashStyle::AnalogPair, 260, true, 12000, 135, -135, true, true, true, kDarkDigits, kAmberDigits, 0.0042f, 0.0024f},
    {"HyperionSupercharged", 0.5f, 1.17f, {0, 0, -0.75f}, DashStyle::Digital, 420, false, 18000, 135, -135, true, true, false, kDarkDigits, kIceDigits},
}};

// Glove colours, in shop order.
constexpr std::array<Color, kGloveCount> kGloveColors = {{
    {0.12f, 0.12f, 0.13f, 1}, {0.55f, 0.36f, 0.2f, 1}, {0.75f, 0.1f, 0.1f, 1}, {0.1f, 0.3f, 0.75f, 1},
    {0.9f, 0.9f, 0.9f, 1},    {0.95f, 0.75f, 0.1f, 1}, {0.2f, 0.6f, 0.25f, 1}, {0.95f, 0.45f, 0.1f, 1},
    {0.5f, 0.2f, 0.6f, 1},    {0.1f, 0.7f, 0.75f, 1},
}};

// The model's own child of that name (its authored position kept), else a new one at `at`.
engine::GameObject& ChildOrNew(engine::Engine& engine, engine::GameObject& parent, const char* name, glm::vec3 at) {
  if (engine::Transform* t = parent.transform().Find(name)) return t->gameObject();
  engine::GameObject& o = engine.CreateObject(name, &parent.transform());
  o.transform().localPosition = at;
  return o;
}

// Unlike ChildOrNew this makes a new object without looking for an existing one. AddBikeVisuals
// finds the texts by name ("SpeedText", "RpmText", "GearText"), moves them to its own layout and
// attaches the component that draws the digits, so `at` holds just until then.
DashText* AddDashText(engine::Engine& engine, engine::GameObject& dash, const char* name, glm::vec3 at) {
  engine::GameObject& o = engine.CreateObject(name, &dash.transform());
  o.transform().localPosition = at;
  return &o.AddComponent<DashText>();
}

}  // namespace

// The span views the static table, so it and references to its rows stay valid after the call.
std::span<const BikePartsDef> BikeParts() { return kParts; }

// For a newly made right hand this becomes its x, which AddBikeVisuals reads back to place the
// grips, levers and mirror. Bar and hands therefore follow one number.
float GripHalfSpan(const BikePartsDef& def) { return def.rotateHandleAroundZ ? 0.29f : 0.265f; }

// Compares whole names, case included, and takes the first hit. A misspelt name raises no error:
// it gets the parts of Sparrow125, so whichever row stands first also serves as the fallback.
const BikePartsDef& FindBikeParts(std::string_view templateName) {
  for (const BikePartsDef& row : kParts)
    if (row.templateName == templateName) return row;
  return kParts[0];
}

// Sets each indicator's flag in the same branch that creates its object, so a flag and its pointer
// agree. The returned mover is a component of `bike`, and its pointers lead to objects below that
// bike.
MotorMover& AddBikeParts(engine::Engine& engine, engine::GameObject& bike, std::string_view templateName,
                         std::span<const float> drivingGears) {
  const BikePartsDef& def = FindBikeParts(templateName);
  // No path leaves the function between here and EndBuild; keep it so, or the pair no longer
  // matches.
  engine.BeginBuild();
  MotorMover& m = bike.AddComponent<MotorMover>();
  // Two zero entries go ahead of the driving gears: ratios {a, b, c} become {0, 0, a, b, c}, which
  // puts first gear at index 2. An empty span leaves the mover's own ratios alone.
  if (!drivingGears.empty()) {
    m.GearRatio.assign({0.f, 0.f});
    m.GearRatio.insert(m.GearRatio.end(), drivingGears.begin(), drivingGears.end());
  }
  m.halfWidth = def.halfWidth;
  m.frontLength = def.frontLength;
  // Metres per degree of wheelie. At 36 degrees BisonCruiser1200 lifts the view 36 * 0.0042 = 0.15
  // m and shifts it 36 * 0.0024 = 0.09 m; the defaults give 0.22 m and 0.11 m.
  m.wheelieCamHeightCoeff = def.wheelieCamHeightCoeff;
  m.wheelieCamStrafeCoeff = def.wheelieCamStrafeCoeff;
  m.rotateHandleAroundZ = def.rotateHandleAroundZ;
  m.digitalIndicatorColorDay = def.dashDay;
  m.digitalIndicatorColorNight = def.dashNight;

  // The contact point is the table's: the wheelie lowering depends on it.
  engine::GameObject& wheelie = ChildOrNew(engine, bike, "WheeliePos", def.wheeliePoint);
  // ChildOrNew leaves an existing child where the model put it, so the row's point is written
  // again here.
  wheelie.transform().localPosition = def.wheeliePoint;
  m.wheeliePos = &wheelie.transform();

  // Dash, mirror and hands are made as children of this object, so they turn with the steering.
  // The forward offset scales with the bike: 1.01 * 0.4 = 0.40 m on Sparrow125.
  engine::GameObject& handlebar = ChildOrNew(engine, bike, "Handlebar", {0, 1, def.frontLength * 0.4f});
  m.handleWheelTrans = &handlebar.transform();

  // Dash: needles turn about z; texts sit on the face.
  engine::GameObject& dash = ChildOrNew(engine, handlebar, "Dash", {0, 0.08f, 0.05f});
  // The two flags cover the three styles: AnalogPair gives true and true, AnalogDigital false and
  // true, Digital false and false. AddBikeVisuals never sees the style; it picks its layout by
  // which needle objects exist.
  const bool analogSpeed = def.dash == DashStyle::AnalogPair;
  const bool analogRpm = def.dash != DashStyle::Digital;
  if (analogSpeed) {
    m.hasAnalogSpeedIndicator = true;
    m.analogSpeedIndicator = &engine.CreateObject("SpeedNeedle", &dash.transform()).transform();
    m.analogSpeedIndicator->localPosition = {-0.06f, 0, 0};
    m.maxAnalogSpeedIndicatorValue = def.speedDialMax;
    m.isAnalogSpeedIndicatorMph = def.speedDialMph;
    // AddBikeVisuals draws the marks over a fixed sweep of 270 degrees, 20 steps of 13.5. A row
    // with angles other than 135 and -135 would need a different face.
    m.analogSpeedIndicatorAngleAtZero = def.dialAngleAtZero;
    m.analogSpeedIndicatorAngleAtMax = def.dialAngleAtMax;
  } else {
    m.hasDigitalSpeedIndicator = true;
    m.digitalSpeedIndicatorText = AddDashText(engine, dash, "SpeedText", {0.03f, 0.01f, 0});
  }
  // Every dash shows the gear: a rider with manual gears looks for it there.
  m.hasDigitalGearIndicator = true;
  m.digitalGearIndicatorText = AddDashText(engine, dash, "GearText", {0.08f, 0.01f, 0});
  if (analogRpm) {
    m.hasAnalogRpmIndicator = true;
    m.analogRpmIndicator = &engine.CreateObject("RpmNeedle", &dash.transform()).transform();
    m.analogRpmIndicator->localPosition = {0.06f, 0, 0};
    // The face turns red at step 16 of 20 whatever this value is. On an even scale that is 9600
    // rpm for a 12000 dial and 11200 for a 14000 one.
    m.maxAnalogRpmIndicatorValue = def.rpmDialMax;
    m.analogRpmIndicatorAngleAtZero = def.dialAngleAtZero;
    m.analogRpmIndicatorAngleAtMax = def.dialAngleAtMax;
  } else {
    m.hasDigitalRpmIndicator = true;
    m.digitalRpmIndicatorText = AddDashText(engine, dash, "RpmText", {-0.05f, 0.01f, 0});
  }

  // Dash backlight: lit in tunnels by day and always after dark.
  auto dashDay = engine::MakeMaterial("Dash_Day", engine::ShaderKind::Lit, Color::Grey(0.2f));
  auto dashLit = engine::MakeMaterial("Dash_Lit", engine::ShaderKind::Emissive, Color{0.9f, 0.95f, 1, 1});
  // The renderer starts on the day material, matching the entry below. AddBikeVisuals later puts
  // the dial faces on this same renderer, so the swap covers them too.
  auto& dashFace = dash.AddComponent<engine::MeshRenderer>(engine::MeshId{}, dashDay);
  m.materialsToBeChanged.push_back({&dashFace, dashDay, dashLit});

  // Tail lamp and mirror share a renderer; the lamp glows only at night.
  if (def.hasMirror) {
    engine::GameObject& mirror = ChildOrNew(engine, handlebar, "Mirror", {def.halfWidth * 0.7f, 0.2f, 0});
    auto lampOff = engine::MakeMaterial("Lamp_Off", engine::ShaderKind::Lit, Color{0.4f, 0.1f, 0.1f, 1});
    auto lampOn = engine::MakeMaterial("Lamp_On", engine::ShaderKind::Emissive, Color{1, 0.2f, 0.15f, 1});
    auto glass = engine::MakeMaterial("Bike_Mirror", engine::ShaderKind::Mirror, Color::Grey(0.6f));
    glass->SetFloat("_FresnelPower", 2);
    glass->SetFloat("_EmissionFactor", 0.6f);
    // Slot order matters: AddBikeVisuals builds the mesh as lamp, bezel, then glass, and puts the
    // camera picture in a third slot after these two.
    auto& r = mirror.AddComponent<engine::MeshRenderer>(engine::MeshId{},
                                                       std::vector<engine::MaterialRef>{lampOff, glass});
    m.materialsToBeChangedOnlyAtNight.push_back({&r, lampOff, lampOn});
  }

  // Hands on the grips; the glove material is put on them when the bike wakes.
  auto glove = engine::MakeMaterial("GloveMat", engine::ShaderKind::Lit, kGloveColors[0]);
  // Side 0 is the left hand at negative x, side 1 the right: -0.265 and 0.265 on a sport bike.
  // Both share one glove material.
  for (int side = 0; side < 2; ++side) {
    engine::GameObject& hand = ChildOrNew(engine, handlebar, side == 0 ? "LeftHand" : "RightHand",
                                          {(side == 0 ? -1.f : 1.f) * GripHalfSpan(def), 0, 0});
    auto& mesh = hand.AddComponent<engine::MeshRenderer>(engine::MeshId{}, glove);
    auto& anim = hand.AddComponent<HandAnimator>();
    (side == 0 ? m.leftHandMesh : m.rightHandMesh) = &mesh;
    (side == 0 ? m.leftHandAnimator : m.rightHandAnimator) = &anim;
  }

  m.hasSpotlight = def.hasSpotlight;
  if (def.hasSpotlight) {
    // Hangs from the bike, not the handlebar, so turning the bars does not carry the lamp along.
    engine::GameObject& lamp = ChildOrNew(engine, bike, "Headlight", {0, 0.9f, def.frontLength * 0.6f});
    lamp.transform().SetLocalEulerAngles({8, 0, 0});  // a little down onto the road
    auto& light = lamp.AddComponent<engine::Light>(engine::LightType::Spot);
    light.color = Color{1, 0.97f, 0.88f, 1};
    light.lightsItsParent = false;  // the rider sees the tank behind the lamp, never in its beam
    m.spotLight = &light;
  }
  engine.EndBuild();
  return m;
}

// Names count from 1 and colours from 0: i = 0 registers GloveMat1 and i = 9 GloveMat10.
void RegisterGloveMaterials(engine::Engine& engine) {
  for (int i = 0; i < kGloveCount; ++i) {
    char path[40];
    std::snprintf(path, sizeof path, "_GloveMats/GloveMat%d", i + 1);
    const Color color = kGloveColors[static_cast<size_t>(i)];
    // Captures the index and colour by value, so the function does not depend on loop variables
    // that are gone once the loop ends.
    engine.RegisterTemplate(path, [i, color](engine::Engine& e) -> engine::GameObject& {
      char name[24];
      std::snprintf(name, sizeof name, "GloveMat%d", i + 1);
      engine::GameObject& o = e.CreateObject(name);
      engine::MaterialRef look = GloveMaterial(e, i);
      // When GloveMaterial gives nothing, a plain lit material in the shop colour stands in, so
      // the renderer still gets a material.
      o.AddComponent<engine::MeshRenderer>(engine::MeshId{},
                                           look ? look : engine::MakeMaterial(name, engine::ShaderKind::Lit, color));
      return o;
    });
  }
}

}  // namespace ls::content
