#pragma once
// The authored parts of each ride model: footprint, dash (needles and digital texts),
// hands, headlight, wheelie point and the materials swapped on dark stretches. One row
// per catalogue template name; a model without a row gets the first row's parts.
#include <span>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/engine.h"
#include "engine/render/color.h"

namespace ls {
class MotorMover;
}

namespace ls::content {

enum class DashStyle : int32_t {
  AnalogPair,    // speed and rev needles
  AnalogDigital, // rev needle, digital speed and gear
  Digital,       // speed, rpm and gear as digits
};

struct BikePartsDef {
  std::string_view templateName;
  float halfWidth = 0.45f;   // metres
  float frontLength = 1.1f;  // half length, metres
  // Rear-wheel contact point in the bike's space.
  glm::vec3 wheeliePoint{0, 0, -0.68f};
  DashStyle dash = DashStyle::AnalogPair;
  float speedDialMax = 300;  // dial top, km/h (or mph with speedDialMph)
  bool speedDialMph = false;
  float rpmDialMax = 14000;
  float dialAngleAtZero = 135;
  float dialAngleAtMax = -135;
  bool hasSpotlight = true;
  bool hasMirror = true;
  bool rotateHandleAroundZ = false;
  // Digits on the dash's display: dark on the daylight panel, lit after dark.
  engine::Color dashDay{0.08f, 0.08f, 0.1f, 1.f};
  engine::Color dashNight{1.f, 0.62f, 0.1f, 1.f};
  // Metres the rider's view rises and moves aside per degree of wheelie (36 at the most):
  // a hand's breadth up and a little out, so the road stays in view.
  float wheelieCamHeightCoeff = 0.006f;
  float wheelieCamStrafeCoeff = 0.003f;
};

std::span<const BikePartsDef> BikeParts();
const BikePartsDef& FindBikeParts(std::string_view templateName);
// Metres from the bar's centre to the middle of each grip (where the hands hold): wide bars
// on the cruisers, whose bars turn about z.
float GripHalfSpan(const BikePartsDef& def);

// Adds the bike component and its authored parts to a ride model: the driving gears
// (first to top), the dash, hands, headlight, mirror and wheelie point as named children
// ("Dash", "LeftHand", "RightHand", "Headlight", "Mirror", "WheeliePos", "Handlebar";
// existing children of those names are reused).
MotorMover& AddBikeParts(engine::Engine& engine, engine::GameObject& bike, std::string_view templateName,
                         std::span<const float> drivingGears);

constexpr int kGloveCount = 10;
// The glove materials "_GloveMats/GloveMat1" .. "GloveMat10": each template is an object
// whose renderer carries the material.
void RegisterGloveMaterials(engine::Engine& engine);

}  // namespace ls::content
