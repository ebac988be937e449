#pragma once
// The engine-sound voices, by event name. The bike catalogue names one of these per
// model (its sound event name); AudioManager pairs each with its "_BikeSounds/" object.
#include <array>
#include <string_view>

#include "engine/audio/engine_synth.h"

namespace ls::content {

inline constexpr std::array<std::string_view, 8> kEngineVoiceNames = {
    "Engine_Single_A",  // big thumper
    "Engine_Single_B",  // small, revvy single
    "Engine_Twin_A",    // parallel twin, 360 degree crank
    "Engine_Twin_B",    // parallel twin, 270 degree crank
    "Engine_Triple_A",  // inline triple
    "Engine_Four_A",    // inline four, flat crank: the screamer
    "Engine_Four_B",    // inline four, cross-plane crank
    "Engine_VTwin_A",   // narrow-angle V-twin: the lope
};

// The voices that fire at even intervals (their firing rate is rpm x cylinders / 120).
inline constexpr std::array<std::string_view, 5> kEvenFiringVoiceNames = {
    "Engine_Single_A", "Engine_Single_B", "Engine_Twin_A", "Engine_Triple_A", "Engine_Four_A"};

// The recipe of a voice; a name not in the list gets the first voice.
const engine::EngineRecipe& GetEngineRecipe(std::string_view eventName);

}  // namespace ls::content
