/*
 * Decides which on-screen control groups are visible and applies that to the HUD objects.
 * ControlSettings::Current copies the static control settings, ShownControlGroups turns such a
 * copy into one flag per group without touching any object, and AdjustControllerGUI walks the
 * object lists with those flags. A changed setting therefore shows only after AdjustControllerGUI
 * is called again.
 */
#include "bike/controller_gui_manager.h"

#include "bike/controller_states.h"
#include "engine/core/game_object.h"
#include "engine/ui/event_trigger.h"

namespace ls {

// Indexed by ControlGroup, so the entries must keep the order of that enum.
const std::array<std::string_view, kControlGroupCount> kControlGroupListNames = {
    "goTiltList",          "goGamepadList",         "goLeftHandleList",
    "goRightHandleList",   "goLeftArrowLeftList",   "goLeftArrowRightList",
    "goRightArrowLeftList", "goRightArrowRightList", "goBottomBrakeList",
    "goLeftThrottleBrakeList", "goLeftBigBrakeList", "goLeftBigThrottleList",
    "goLeftBrakeList",     "goLeftThrottleList",    "goRightThrottleBrakeList",
    "goRightBigBrakeList", "goRightBigThrottleList", "goRightBrakeList",
    "goRightThrottleList",
};

ControlSettings ControlSettings::Current() {
  return {ControllerStates::steeringType, ControllerStates::throttleType,
          ControllerStates::detachBrakes, ControllerStates::invertControls};
}

ControlGroupMask ShownControlGroups(const ControlSettings& c) {
  using S = SteeringType;
  const S s = c.steeringType;
  const bool m = c.throttleType == ThrottleType::Manual;
  const bool d = c.detachBrakes, i = c.invertControls;
  // Buttons with automatic throttle: one arrow on each side and a brake at the bottom.
  const bool b = s == S::Buttons && !m;
  // Only tilt steering leaves both sides free, so detachBrakes has an effect with Tilt alone and
  // then puts pedals on both sides. Otherwise they sit on one side, opposite the arrows or
  // handlebar: Buttons with manual throttle, not inverted, has arrows on the left and pedals on
  // the right.
  const bool tiltDetached = s == S::Tilt && d;
  const bool pedalsLeft = s != S::Gamepad && (i || tiltDetached);
  const bool pedalsRight = s != S::Gamepad && (!i || tiltDetached);

  ControlGroupMask shown{};
  auto set = [&](ControlGroup g, bool v) { shown[static_cast<size_t>(g)] = v; };
  set(ControlGroup::Tilt, !b && s == S::Tilt);
  set(ControlGroup::Gamepad, !b && s == S::Gamepad);
  set(ControlGroup::LeftHandle, !b && s == S::Handlebar && !i);
  set(ControlGroup::RightHandle, !b && s == S::Handlebar && i);
  set(ControlGroup::LeftArrowLeft, b || (s == S::Buttons && !i));
  set(ControlGroup::LeftArrowRight, !b && s == S::Buttons && !i);
  set(ControlGroup::RightArrowLeft, !b && s == S::Buttons && i);
  set(ControlGroup::RightArrowRight, b || (s == S::Buttons && i));
  set(ControlGroup::BottomBrake, b);

  const bool leftPl = !b && pedalsLeft;
  // Automatic throttle needs no throttle pad, so a pedal side shows just the big brake. With
  // detached tilt and manual throttle, the left side is the brake normally and the throttle when
  // inverted.
  const bool leftBigBrake = leftPl && (!m || (tiltDetached && !i));
  const bool leftBigThrottle = leftPl && m && tiltDetached && i;
  const bool leftPair = leftPl && m && !leftBigBrake && !leftBigThrottle;
  set(ControlGroup::LeftThrottleBrake, leftPl);
  set(ControlGroup::LeftBigBrake, leftBigBrake);
  set(ControlGroup::LeftBigThrottle, leftBigThrottle);
  set(ControlGroup::LeftBrake, leftPair);
  set(ControlGroup::LeftThrottle, leftPair);

  const bool rightPr = !b && pedalsRight;
  // Mirror of the left side with the inversion test swapped, so detached manual pedals never show
  // the same pad twice.
  const bool rightBigBrake = rightPr && (!m || (tiltDetached && i));
  const bool rightBigThrottle = rightPr && m && tiltDetached && !i;
  // Brake and throttle share one side when neither big pad applies: Handlebar, Manual, not
  // inverted gives both on the right and none on the left.
  const bool rightPair = rightPr && m && !rightBigBrake && !rightBigThrottle;
  set(ControlGroup::RightThrottleBrake, rightPr);
  set(ControlGroup::RightBigBrake, rightBigBrake);
  set(ControlGroup::RightBigThrottle, rightBigThrottle);
  set(ControlGroup::RightBrake, rightPair);
  set(ControlGroup::RightThrottle, rightPair);
  return shown;
}

void ControllerGUIManager::AdjustControllerGUI() {
  const ControlGroupMask shown = ShownControlGroups(ControlSettings::Current());
  for (size_t g = 0; g < kControlGroupCount; ++g)
    for (engine::GameObject* object : lists[g]) {
      if (!object) continue;
      // A pad hidden under the finger never hears the finger lift: let go of it first, or
      // its pedal or arrow would stay pressed.
      if (!shown[g] && object->activeSelf())
        if (auto* pad = object->GetComponent<ui::EventTrigger>(); pad && pad->isHeld()) pad->OnPointerCancel();
      // Groups are applied in enum order, so an object listed in two groups ends up as the later
      // group says.
      object->SetActive(shown[g]);
    }
}

}  // namespace ls
