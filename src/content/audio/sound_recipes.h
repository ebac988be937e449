#pragma once
// The game's sound effects and the menu music, each a recipe our own code renders once
// at start. Names are the clip names that the sound objects play.
#include <array>
#include <vector>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace ls::engine {
class AudioSystem;
}

namespace ls::content {

namespace clips {
inline constexpr std::string_view kCarCrash[4] = {"CarCrash1", "CarCrash2", "CarCrash3", "CarCrash4"};
inline constexpr std::string_view kCarImpact[3] = {"CarImpact1", "CarImpact2", "CarImpact3"};
inline constexpr std::string_view kTrafficPass[3] = {"TrafficPass1", "TrafficPass2", "TrafficPass3"};
inline constexpr std::string_view kCarHorn[2] = {"CarHorn1", "CarHorn2"};
inline constexpr std::string_view kBusHorn[2] = {"BusHorn1", "BusHorn2"};
inline constexpr std::string_view kTruckHorn[2] = {"TruckHorn1", "TruckHorn2"};
inline constexpr std::string_view kMetalScrapeLoop = "MetalScrapeLoop";
inline constexpr std::string_view kCoinCounter = "CoinCounter";
inline constexpr std::string_view kExplosion = "Explosion";
inline constexpr std::string_view kHit = "Hit";
inline constexpr std::string_view kLevelUp = "LevelUp";
inline constexpr std::string_view kFeatureUnlock = "FeatureUnlock";
inline constexpr std::string_view kMissionReward = "MissionReward";
inline constexpr std::string_view kBuy[2] = {"Buy1", "Buy2"};
inline constexpr std::string_view kMotorHorn = "MotorHorn";
inline constexpr std::string_view kButtonClick = "ButtonClick";
inline constexpr std::string_view kWheelieEnd = "WheelieEnd";
inline constexpr std::string_view kRainLoop = "RainLoop";
inline constexpr std::string_view kThunder[3] = {"Thunder1", "Thunder2", "Thunder3"};
inline constexpr std::string_view kClockTick = "ClockTick";
inline constexpr std::string_view kMenuMusic = "MenuMusic";
}  // namespace clips

struct SoundRecipe {
  std::string_view name;
  engine::ClipRecipe render;
  bool loops = false;  // made to loop without a seam
};

// Every effect and the music, in a fixed order.
const std::vector<SoundRecipe>& SoundRecipes();
const SoundRecipe* FindSoundRecipe(std::string_view name);

// The menu music: a loop of about a minute (drums, bass, chords, lead), stereo.
engine::AudioClip RenderMenuMusic();

// Registers the clips and the engine voices with the system.
void RegisterSoundRecipes(engine::AudioSystem& audio);

}  // namespace ls::content
