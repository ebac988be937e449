#include "content/audio/audio_content.h"

#include <string>

#include "audio/audio_manager.h"
#include "audio/bike_engine_voice.h"
#include "content/audio/engine_voices.h"
#include "content/audio/sound_recipes.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/engine_sound_source.h"
#include "engine/core/game_object.h"

namespace ls::content {
namespace {
using engine::AudioSource;

inline constexpr const char* kBikeSoundsPath = "_BikeSounds/";

AudioSource* AddSource(engine::Engine& engine, engine::GameObject& parent, std::string_view clip, bool loop) {
  engine::GameObject& o = engine.CreateObject(std::string(clip), &parent.transform());
  AudioSource& s = o.AddComponent<AudioSource>(std::string(clip), loop);
  // The manager's sounds are heard at the rider (2D), and the tunnel repeats them.
  s.spatialBlend = 0;
  s.echoSend = 1;
  return &s;
}

}  // namespace

void RegisterAudioContent(engine::Engine& engine) {
  if (auto* audio = engine.GetSystem<engine::AudioSystem>()) {
    RegisterSoundRecipes(*audio);
    // With a device, render everything now rather than stall on a first play (the music
    // takes the longest); silent and offline runs render each clip when first played.
    if (audio->mode() == engine::AudioMode::Device) audio->RenderAllClips();
  }
  for (std::string_view voice : kEngineVoiceNames) {
    const std::string name(voice);
    engine.RegisterTemplate(kBikeSoundsPath + name, [name](engine::Engine& e) -> engine::GameObject& {
      engine::GameObject& o = e.CreateObject(name);
      o.AddComponent<engine::EngineSoundSource>(name);
      o.AddComponent<BikeEngineVoice>();
      return o;
    });
  }
}

engine::GameObject& BuildAudioManager(engine::Engine& engine) {
  engine.BeginBuild();
  engine::GameObject& root = engine.CreateObject("AudioManager");
  AudioManager& m = root.AddComponent<AudioManager>();
  auto one = [&](std::string_view clip, bool loop = false) { return AddSource(engine, root, clip, loop); };
  m.carCrash1Source = one(clips::kCarCrash[0]);
  m.carCrash2Source = one(clips::kCarCrash[1]);
  m.carCrash3Source = one(clips::kCarCrash[2]);
  m.carCrash4Source = one(clips::kCarCrash[3]);
  m.carImpact1Source = one(clips::kCarImpact[0]);
  m.carImpact2Source = one(clips::kCarImpact[1]);
  m.carImpact3Source = one(clips::kCarImpact[2]);
  m.trafficPass1Source = one(clips::kTrafficPass[0]);
  m.trafficPass2Source = one(clips::kTrafficPass[1]);
  m.trafficPass3Source = one(clips::kTrafficPass[2]);
  m.carHorn1Source = one(clips::kCarHorn[0]);
  m.carHorn2Source = one(clips::kCarHorn[1]);
  m.busHorn1Source = one(clips::kBusHorn[0]);
  m.busHorn2Source = one(clips::kBusHorn[1]);
  m.truckHorn1Source = one(clips::kTruckHorn[0]);
  m.truckHorn2Source = one(clips::kTruckHorn[1]);
  m.metalScrapeLoopSource = one(clips::kMetalScrapeLoop, true);
  // Replayed every 0.05 s while counting; a loop would ring on after the count ends.
  m.coinLoopSource = one(clips::kCoinCounter);
  m.explosionSource = one(clips::kExplosion);
  m.hitSource = one(clips::kHit);
  m.levelUpSource = one(clips::kLevelUp);
  m.featureUnlockSource = one(clips::kFeatureUnlock);
  m.missionRewardSource = one(clips::kMissionReward);
  m.buySourceList = {one(clips::kBuy[0]), one(clips::kBuy[1])};
  m.motorHornSource = one(clips::kMotorHorn, true);
  m.buttonClickSource = one(clips::kButtonClick);
  m.wheelieEndSource = one(clips::kWheelieEnd);
  m.rainSource = one(clips::kRainLoop, true);
  m.thunder1Source = one(clips::kThunder[0]);
  m.thunder2Source = one(clips::kThunder[1]);
  m.thunder3Source = one(clips::kThunder[2]);
  m.clockTickSource = one(clips::kClockTick, true);
  m.menuMusicSource = one(clips::kMenuMusic, true);
  // Interface sounds and the music stay dry in tunnels.
  for (AudioSource* s : {m.buttonClickSource, m.buySourceList[0], m.buySourceList[1], m.coinLoopSource,
                         m.levelUpSource, m.featureUnlockSource, m.missionRewardSource, m.clockTickSource,
                         m.menuMusicSource, m.hitSource, m.explosionSource})
    s->echoSend = 0;

  engine::GameObject& zone = engine.CreateObject("TunnelEchoZone", &root.transform());
  zone.AddComponent<engine::AudioEchoZone>().settings =
      engine::EchoSettings{.delayLeftSeconds = 0.17f, .delayRightSeconds = 0.21f, .feedback = 0.45f, .damping = 0.5f,
                           .wet = 0.4f};
  m.reverbZone = &zone;

  for (std::string_view voice : kEngineVoiceNames) m.bikeSounds.push_back({std::string(voice), std::string(voice)});
  engine.EndBuild();
  return root;
}

}  // namespace ls::content
