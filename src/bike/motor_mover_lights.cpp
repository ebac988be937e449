// MotorMover: headlight, tunnel and night material swaps, the tunnel-shadow darkening,
// sun and mirror set-up, dash gauges and lane detection.
#include <algorithm>
#include <string_view>

#include "bike/bike_links.h"
#include "bike/bike_math.h"
#include "bike/dash_text.h"
#include "bike/input_controller.h"
#include "bike/lane_detection.h"
#include "bike/motor_mover.h"
#include "core/utility.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"

namespace ls {

using bike_math::Lerp;
using engine::Color;

namespace {

// Evening counts as dark as well as night.
bool IsDark() { return GameStateManager::timeOfDay != TimeOfDay::Noon; }

Color ScaleRgb(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

bool NameContains(const engine::MaterialRef& m, std::string_view part) {
  return m && m->name.find(part) != std::string::npos;
}

// Changes z alone, so the needle keeps the tilt of its dial.
void TurnNeedle(engine::Transform* needle, float angleDeg) {
  if (!needle) return;
  glm::vec3 e = needle->localEulerAngles();
  e.z = angleDeg;
  needle->SetLocalEulerAngles(e);
}

}  // namespace

// Finds slots by name rather than by pointer, so a material whose name merely contains the wanted
// name is replaced too. Entries run in list order and each sees the slots as the earlier ones left
// them. An entry without a renderer or either material is skipped.
void MotorMover::ApplyMaterialChanges(const std::vector<MaterialChange>& changes, bool reverse) {
  for (const MaterialChange& change : changes) {
    if (!change.objToBeChanged) continue;
    const engine::MaterialRef& from = reverse ? change.newMaterial : change.oldMaterial;
    const engine::MaterialRef& to = reverse ? change.oldMaterial : change.newMaterial;
    if (!from || !to) continue;
    for (engine::MaterialRef& slot : change.objToBeChanged->materials)
      if (NameContains(slot, from->name)) slot = to;
  }
}

// Puts the headlight, materials and sun into their starting state and records the values that
// SetDarkness later scales from. The ambient light must already have its final colour when this
// runs, because it is read here as the full-brightness reference.
void MotorMover::SetUpLightsAndMaterials() {
  if (hasSpotlight && spotLight) {
    spotLight->intensity = 4.2f;
    spotLight->spotAngle = 65;
    spotLight->range = 60;
    spotLight->SetEnabled(false);
  }
  spotLightState = oldSpotLightState = SpotLightState::Closed;

  if (IsDark()) {
    ApplyMaterialChanges(materialsToBeChanged, false);
    ApplyMaterialChanges(materialsToBeChangedOnlyAtNight, false);
  }
  SetDashColor(IsDark() ? digitalIndicatorColorNight : digitalIndicatorColorDay);

  Color sunColor = Color::White();
  float sunIntensity = 1.2f;
  if (GameStateManager::timeOfDay == TimeOfDay::Evening) {
    sunColor = Color::Grey(0.6f);
    sunIntensity = 0.4f;
  } else if (GameStateManager::timeOfDay == TimeOfDay::Night) {
    sunColor = Color::Grey(0.26f);
    sunIntensity = 0.2f;
  }
  // Without such an object sun_ keeps its earlier value, and the colour is still recorded below.
  if (engine::GameObject* sunObject = engine().Find("Directional light"))
    sun_ = sunObject->GetComponent<engine::Light>();
  if (sun_) {
    sun_->color = sunColor;
    sun_->intensity = sunIntensity;
  }
  orjDirectionalColor = sunColor;
  orjAmbientColor = engine::RenderSettings::Current().ambientLight;

  hasMirror = false;
  // Runs after the night swaps above, so mirrorMat is the material now sitting in the slot. The
  // inner break leaves one loop, hence the flag test that ends the outer one.
  for (const MaterialChange& change : materialsToBeChangedOnlyAtNight) {
    if (!change.objToBeChanged) continue;
    for (const engine::MaterialRef& m : change.objToBeChanged->materials)
      if (NameContains(m, "_Mirror")) {
        hasMirror = true;
        mirrorMat = m;
        break;
      }
    if (hasMirror) break;
  }
  if (hasMirror) {
    Color fog;
    if (BikeLinks::getFogColor && BikeLinks::getFogColor(fog)) mirrorMat->SetColor("_Color", fog);
    // These are the open-air ends of the mirror blend in SetDarkness.
    orjMirrorFresnelPower = mirrorMat->GetFloat("_FresnelPower");
    orjMirrorEmissionFactor = mirrorMat->GetFloat("_EmissionFactor");
  }
}

void MotorMover::SetDashColor(Color color) {
  for (DashText* text : {digitalSpeedIndicatorText, digitalRpmIndicatorText, digitalGearIndicatorText})
    if (text) text->color = color;
}

void MotorMover::ApplySpotLightState(SpotLightState state) {
  // Recorded even when there is no light, so UpdateLights does not ask for the same change again
  // on each call.
  oldSpotLightState = state;
  if (!spotLight) return;
  if (state == SpotLightState::Closed) {
    spotLight->SetEnabled(false);
    return;
  }
  // The state's numeric value is the index into the beam table, so the enum order and the table
  // order must agree.
  const SpotLightBeam& beam = beams_[static_cast<size_t>(state)];
  spotLight->spotAngle = beam.spotAngle;
  spotLight->range = beam.range;
  spotLight->intensity = beam.intensity;
  spotLight->SetEnabled(true);
}

// Acts on changes: each tunnel, beam or shadow state is compared with the last one seen, and work
// is done when they differ.
void MotorMover::UpdateLights() {
  const bool inTunnel = ReadLink(BikeLinks::isMotorInTunnel);
  if (inTunnel != oldIsInTunnel) {
    oldIsInTunnel = inTunnel;
    // In the evening and at night the swap was made at set-up and has to survive leaving a tunnel,
    // so tunnels switch materials by day alone.
    if (!IsDark()) ApplyMaterialChanges(materialsToBeChanged, /*reverse=*/!inTunnel);
  }

  if (hasSpotlight && Globals::graphicsQuality != GraphicsQuality::Low) {
    if (IsDark())
      spotLightState = isHorning ? SpotLightState::LongInDark : SpotLightState::ShortInDark;
    else if (inTunnel)
      spotLightState = isHorning ? SpotLightState::LongInTunnel : SpotLightState::ShortInTunnel;
    else
      spotLightState = isHorning ? SpotLightState::LongInLight : SpotLightState::Closed;
    if (spotLightState != oldSpotLightState) ApplySpotLightState(spotLightState);
  }

  const bool inShadow = ReadLink(BikeLinks::isMotorInTunnelShadow);
  if (inShadow != oldIsInTunnelShadow) {
    oldIsInTunnelShadow = inShadow;
    // A new transition replaces one still under way, so the two never fight.
    StopRoutine(shadowRoutine_);
    shadowRoutine_ = StartRoutine(inShadow ? DarkenForTunnelShadow() : BrightenAfterTunnelShadow());
  }
}

// Here c is brightness: 1 is open air and 0 is the darkest. Sun and ambient light stop dimming at
// 0.2, while the far plane and the mirror go on to their dark ends. With the default distances, c
// = 0.5 halves the light and puts the far plane at 350.
void MotorMover::SetDarkness(float c) {
  const float k = std::max(0.2f, c);
  engine::RenderSettings::Current().ambientLight = ScaleRgb(orjAmbientColor, k);
  if (sun_) sun_->color = ScaleRgb(orjDirectionalColor, k);
  if (engine::Camera* cam = engine::Camera::main())
    cam->farClipPlane = Lerp(nightCameraFarDistance, orjCameraFarDistance, c);
  if (hasMirror) {
    mirrorMat->SetFloat("_FresnelPower", Lerp(nightMirrorFresnelPower, orjMirrorFresnelPower, c));
    mirrorMat->SetFloat("_EmissionFactor", Lerp(nightMirrorEmissionFactor, orjMirrorEmissionFactor, c));
  }
  // In the dark the dash already has its night colour.
  if (!IsDark()) SetDashColor(Color::Lerp(digitalIndicatorColorNight, digitalIndicatorColorDay, c));
}

// Each frame closes a share of the remaining gap that grows with speed: at 40 units per second and
// a 0.02 s frame the share is 0.048, taking c from 1 to 0.952. The fade therefore follows
// distance, about 77 units of travel, and waits while the bike stands still.
engine::Routine MotorMover::DarkenForTunnelShadow() {
  float c = 1;
  while (c > 0.01f) {
    c = Lerp(c, 0, curSpeed * 0.06f * engine::Time::deltaTime());
    SetDarkness(c);
    co_await engine::NextFrame();
  }
  // The loop stops just short of the end, so the exact value is set here.
  SetDarkness(0);
}

// Mirror image of the darkening, with the same dependence on speed.
engine::Routine MotorMover::BrightenAfterTunnelShadow() {
  float c = 0;
  while (c < 0.99f) {
    c = Lerp(c, 1, curSpeed * 0.06f * engine::Time::deltaTime());
    SetDarkness(c);
    co_await engine::NextFrame();
  }
  SetDarkness(1);
}

// Needles map linearly from the zero angle to the maximum angle: with the defaults, 100 km/h of
// 300 gives -90 degrees. Nothing clamps the value, so a reading above the maximum turns the needle
// past its end mark. The maximum must be positive because it is the divisor.
void MotorMover::UpdateGauges() {
  const float kmh = GetSpeedKmh();
  if (hasAnalogSpeedIndicator && maxAnalogSpeedIndicatorValue > 0) {
    const float v = isAnalogSpeedIndicatorMph ? Utility::KmhToMph(kmh) : kmh;
    TurnNeedle(analogSpeedIndicator,
               analogSpeedIndicatorAngleAtZero +
                   v * (analogSpeedIndicatorAngleAtMax - analogSpeedIndicatorAngleAtZero) /
                       maxAnalogSpeedIndicatorValue);
  }
  if (hasAnalogRpmIndicator && maxAnalogRpmIndicatorValue > 0)
    TurnNeedle(analogRpmIndicator,
               analogRpmIndicatorAngleAtZero +
                   curRpm * (analogRpmIndicatorAngleAtMax - analogRpmIndicatorAngleAtZero) /
                       maxAnalogRpmIndicatorValue);
  if (hasDigitalSpeedIndicator && digitalSpeedIndicatorText) {
    // The digital unit follows the player's setting, whereas the analog dial's unit belongs to the
    // model. The cast drops the fraction, so 99.9 shows as 99.
    const float v = Globals::speedUnit == SpeedUnit::Mph ? Utility::KmhToMph(kmh) : kmh;
    digitalSpeedIndicatorText->SetNumber(static_cast<int32_t>(v));
  }
  if (hasDigitalRpmIndicator && digitalRpmIndicatorText)
    digitalRpmIndicatorText->SetNumber(static_cast<int32_t>(curRpm));
  if (hasDigitalGearIndicator && digitalGearIndicatorText) digitalGearIndicatorText->SetGear(curGear - 1);
}

void MotorMover::UpdateLane(float x) {
  LaneLayout layout;
  // A failed call may have written part of the layout, so it is reset to the defaults.
  if (!BikeLinks::getLaneLayout || !BikeLinks::getLaneLayout(layout)) layout = {};
  const LanePosition lane = DetectLane(x, layout, Globals::driveOnLeft);
  laneId = lane.laneId;
  isOnOppositeLane = lane.isOnOppositeLane;
}

}  // namespace ls
