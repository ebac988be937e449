#pragma once
// The game's one sound component: every effect and the menu music by operation, the two
// sound settings (effects and music, each a volume and a mute), the fades of pause,
// resume and ride start, the tunnel echo zone and the bike engine-sound list. Lives for
// the whole run (survives scene loads).
//
// An effect's volume is always its base volume times a level: the setting, or the fade
// level while a fade runs. Mute is the source's own flag and leaves volumes alone.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/records.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/single_component.h"

namespace ls {

struct BikeSoundPair {
  std::string eventName;     // the engine voice a bike model names
  std::string templateName;  // loaded from "_BikeSounds/" + templateName
};

class AudioManager : public engine::SingleComponent<AudioManager> {
 public:
  using Source = engine::AudioSource;
  using SourceList = std::vector<std::pair<Source*, float>>;

  // --- effect slots (authored), in the order of the effects list
  Source* carCrash1Source = nullptr;
  Source* carCrash2Source = nullptr;
  Source* carCrash3Source = nullptr;
  Source* carCrash4Source = nullptr;
  Source* carImpact1Source = nullptr;
  Source* carImpact2Source = nullptr;
  Source* carImpact3Source = nullptr;
  Source* trafficPass1Source = nullptr;
  Source* trafficPass2Source = nullptr;
  Source* trafficPass3Source = nullptr;
  Source* carHorn1Source = nullptr;
  Source* carHorn2Source = nullptr;
  Source* busHorn1Source = nullptr;
  Source* busHorn2Source = nullptr;
  Source* truckHorn1Source = nullptr;
  Source* truckHorn2Source = nullptr;
  Source* metalScrapeLoopSource = nullptr;
  Source* coinLoopSource = nullptr;
  Source* explosionSource = nullptr;
  Source* hitSource = nullptr;
  Source* levelUpSource = nullptr;
  Source* featureUnlockSource = nullptr;
  Source* missionRewardSource = nullptr;
  std::vector<Source*> buySourceList;  // two entries
  Source* motorHornSource = nullptr;
  Source* buttonClickSource = nullptr;
  Source* wheelieEndSource = nullptr;
  Source* rainSource = nullptr;
  Source* thunder1Source = nullptr;
  Source* thunder2Source = nullptr;
  Source* thunder3Source = nullptr;
  // Outside the effects list.
  Source* clockTickSource = nullptr;
  Source* menuMusicSource = nullptr;

  // --- base volumes
  float carCrash1Volume = 0.7f, carCrash2Volume = 0.6f, carCrash3Volume = 0.6f, carCrash4Volume = 0.6f;
  float carImpact1Volume = 1, carImpact2Volume = 1, carImpact3Volume = 1;
  float trafficPass1Volume = 1, trafficPass2Volume = 1, trafficPass3Volume = 1;
  float carHorn1Volume = 1, carHorn2Volume = 1;
  float busHorn1Volume = 1, busHorn2Volume = 1;
  float truckHorn1Volume = 1, truckHorn2Volume = 1;
  float metalScrapeLoopVolume = 0.4f;
  float coinLoopVolume = 1;
  float explosionVolume = 1;
  float hitVolume = 1;
  float levelUpVolume = 1;
  float featureUnlockVolume = 1;
  float missionRewardVolume = 1;
  float buyVolume = 0.8f;
  float motorHornVolume = 1;
  float buttonClickVolume = 0.5f;
  float wheelieEndVolume = 1;
  float rainVolume = 1;
  float thunder1Volume = 1, thunder2Volume = 1, thunder3Volume = 1;
  float clockTickVolume = 1;
  float menuMusicVolume = 1;

  // --- other fields
  std::vector<BikeSoundPair> bikeSounds;
  engine::GameObject* reverbZone = nullptr;
  int32_t buySourceIndex = 0;
  float sfxVolume = 0.7f;
  bool sfxMute = false;
  float musicVolume = 0.7f;
  bool musicMute = false;
  SourceList sfxList;
  SourceList musicList;
  float fadingMusicVolume = 0;
  float fadingSfxVolume = 0;
  bool isVideoShowingAd = false;
  bool musicMutedForAd = false;
  bool sfxMutedForAd = false;

  // Fades move the level by this much per second of the start-up object's frame time
  // (real time while paused, at most 0.1 s a frame).
  static constexpr float kFadeSpeed = 2.5f;
  // A fade-out ends once its level is at or below this.
  static constexpr float kFadeOutFloor = 0.02f;

  void Awake() override;
  void OnDestroy() override;

  // --- operations
  void PlayMenuMusic();
  void PlayInGameMusic() {}
  void StopInGameMusic() {}
  void PlayCarCrash();
  void PlayCarImpact();
  void PlayTrafficPass();
  void PlayThunder();
  void PlayCarHorn();
  void PlayBusHorn();
  void PlayTruckHorn();
  void PlayHorn(HornType hornType);
  void PlayMetalScrapeLoop();
  void StopMetalScrapeLoop();
  void PlayCoinCounter() { PlayFromStart(coinLoopSource); }
  void PlayExplosion() { PlayFromStart(explosionSource); }
  void PlayLevelUp() { PlayFromStart(levelUpSource); }
  void PlayFeatureUnlock() { PlayFromStart(featureUnlockSource); }
  void PlayMissionReward() { PlayFromStart(missionRewardSource); }
  void PlayButtonClick() { PlayFromStart(buttonClickSource); }
  void PlayWheelieEnd() { PlayFromStart(wheelieEndSource); }
  void PlayMotorHorn() { PlayFromStart(motorHornSource); }
  void PlayRain() { PlayFromStart(rainSource); }
  void PlayClockTick() { PlayFromStart(clockTickSource); }
  void StopMotorHorn() { StopSource(motorHornSource); }
  void StopRain() { StopSource(rainSource); }
  void StopClockTick() { StopSource(clockTickSource); }
  void PlayHit();
  void PlayBuy();
  void SetClockTickVolume(float volume);

  // --- the four settings (properties)
  float SfxVolume() const { return sfxVolume; }
  void SetSfxVolume(float value);
  float MusicVolume() const { return musicVolume; }
  void SetMusicVolume(float value);
  bool SfxMute() const { return sfxMute; }
  void SetSfxMute(bool value);
  bool MusicMute() const { return musicMute; }
  void SetMusicMute(bool value);

  void StopAll(bool stopSfx, bool stopMusic);
  void FadeOut();
  void FadeOutOnyMusic();
  void FadeOutOnlySfx();
  void FadeIn();
  void FadeInOnlyMusic();
  void FadeInOnlySfx();

  void OnVideoStarted();
  void OnVideoEnded();

  // The engine-sound pair of a voice, or nullptr.
  const BikeSoundPair* FindBikeSound(std::string_view eventName) const;

 private:
  enum FadeKind { kMusicIn, kMusicOut, kSfxIn, kSfxOut, kFadeKinds };
  void PlayFromStart(Source* s);
  void StopSource(Source* s);
  void PlayOneOf(std::initializer_list<Source*> sources);
  void StartFade(FadeKind kind);
  engine::Routine FadeInRoutine(float* level, const float* setting, SourceList* list);
  engine::Routine FadeOutRoutine(float* level, SourceList* list);
  static void ApplyLevel(const SourceList& list, float level);
  void CreateMissingSources();

  engine::RoutineId fades_[kFadeKinds]{};
  engine::Random random_;
};

}  // namespace ls
