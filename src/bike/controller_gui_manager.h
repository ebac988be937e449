#pragma once
// Shows the on-screen control groups that fit the control settings: steering arrows or
// the handlebar on one side, the pedals on the other, swapped when inverted. Each group
// is a list of authored HUD objects; which groups show is a pure function of the
// settings, so the HUD and the settings preview share it.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "engine/core/single_component.h"

namespace ls {

enum class ControlGroup : int32_t {
  Tilt,
  Gamepad,
  LeftHandle,
  RightHandle,
  LeftArrowLeft,
  LeftArrowRight,
  RightArrowLeft,
  RightArrowRight,
  BottomBrake,
  LeftThrottleBrake,
  LeftBigBrake,
  LeftBigThrottle,
  LeftBrake,
  LeftThrottle,
  RightThrottleBrake,
  RightBigBrake,
  RightBigThrottle,
  RightBrake,
  RightThrottle,
  Count
};
constexpr size_t kControlGroupCount = static_cast<size_t>(ControlGroup::Count);

// The authored list name of each group ("goTiltList", ...), in ControlGroup order.
extern const std::array<std::string_view, kControlGroupCount> kControlGroupListNames;

struct ControlSettings {
  SteeringType steeringType = SteeringType::Tilt;
  ThrottleType throttleType = ThrottleType::Manual;
  bool detachBrakes = true;
  bool invertControls = false;

  static ControlSettings Current();
};

using ControlGroupMask = std::array<bool, kControlGroupCount>;
ControlGroupMask ShownControlGroups(const ControlSettings& settings);

class ControllerGUIManager : public engine::SingleComponent<ControllerGUIManager> {
 public:
  // The authored objects of each group, by ControlGroup.
  std::array<std::vector<engine::GameObject*>, kControlGroupCount> lists;

  std::vector<engine::GameObject*>& List(ControlGroup g) { return lists[static_cast<size_t>(g)]; }

  // Called when the ride HUD starts and whenever a control setting changes.
  void AdjustControllerGUI();
};

}  // namespace ls
