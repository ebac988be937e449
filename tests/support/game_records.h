#pragma once
// The game's static records back to their defaults, between tests that share a process.
#include "bike/bike_links.h"
#include "bike/controller_states.h"
#include "bike/key_bindings.h"
#include "core/display_settings.h"
#include "core/lock_info.h"
#include "core/records.h"

namespace ls::test {

inline void ResetGameRecords() {
  PlayerStats::ResetToDefaults();
  Globals::ResetToDefaults();
  MenuGlobals::ResetToDefaults();
  GameStateManager::ResetToDefaults();
  LockInfo::ResetToDefaults();
  ControllerStates::ResetToDefaults();
  BikeLinks::ResetToDefaults();
  DisplaySettings::ResetToDefaults();
  KeyBindings::ResetToDefaults();
}

}  // namespace ls::test
