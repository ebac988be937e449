#pragma once
// What the ride reports as it happens. The ride controller raises these facts; screens
// subscribe when they start and decide how each one looks (colour, text, place). Nothing
// here allocates when raised.
#include <cstdint>

#include "core/records.h"
#include "engine/core/event.h"

namespace ls {

// A close pass the ride credited.
struct CloseCallReport {
  int32_t bonus = 0;       // points added; 0 in Career
  float secondsAdded = 0;  // Career: the time the pass bought
  CloseCallLocation where = CloseCallLocation::Center;
  ScoreBoostState band = ScoreBoostState::None;
  bool isWheeling = false;
};

// Why riding stopped. Raised on every step while the reason holds (a time-out stays below
// the threshold until a continue adds time); the listener acts on the first.
enum class RideEnd : int32_t { TimeOut = 0, MissionCompleted = 1, Idle = 2 };

struct RideEvents {
  engine::Event<const CloseCallReport&> closeCall;
  engine::Event<int32_t> comboChanged;      // the new combo
  engine::Event<int32_t> checkpointPassed;  // seconds added to the clock
  engine::Event<RideEnd> rideOver;
};

}  // namespace ls
