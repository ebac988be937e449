/*
 * Owns the game's sound sources and sets what plays and how loud. Awake fills empty slots from the
 * kEffectSlots table, then builds sfxList and musicList, which pair each source with its base
 * volume. Volume, mute, stop and fade calls work by walking those lists, while the play calls go
 * straight to the slots. Ride code reaches the fades through AudioHooks, set in Awake and cleared
 * in OnDestroy.
 */
#include "audio/audio_manager.h"

#include <algorithm>

#include "audio/bike_engine_voice.h"
#include "core/main_manager.h"
#include "core/service_hooks.h"
#include "engine/audio/engine_sound_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace ls {
namespace {

// The effects list, in its registration order: slot, base volume, and how a source made
// for an unauthored slot is set up (clip, loop, whether the tunnel echo repeats it).
struct SlotDef {
  // Serves as both the new object's name and the clip given to its source.
  const char* clip;
  // A pointer to member, so one constant table can name slots before any manager exists; null
  // marks the row that stands for buySourceList.
  AudioManager::Source* AudioManager::*source;
  float AudioManager::*volume;
  bool loop = false;
  bool echo = true;
};
using M = AudioManager;
constexpr SlotDef kEffectSlots[] = {
    {"CarCrash1", &M::carCrash1Source, &M::carCrash1Volume},
    {"CarCrash2", &M::carCrash2Source, &M::carCrash2Volume},
    {"CarCrash3", &M::carCrash3Source, &M::carCrash3Volume},
    {"CarCrash4", &M::carCrash4Source, &M::carCrash4Volume},
    {"CarImpact1", &M::carImpact1Source, &M::carImpact1Volume},
    {"CarImpact2", &M::carImpact2Source, &M::carImpact2Volume},
    {"CarImpact3", &M::carImpact3Source, &M::carImpact3Volume},
    {"TrafficPass1", &M::trafficPass1Source, &M::trafficPass1Volume},
    {"TrafficPass2", &M::trafficPass2Source, &M::trafficPass2Volume},
    {"TrafficPass3", &M::trafficPass3Source, &M::trafficPass3Volume},
    {"CarHorn1", &M::carHorn1Source, &M::carHorn1Volume},
    {"CarHorn2", &M::carHorn2Source, &M::carHorn2Volume},
    {"BusHorn1", &M::busHorn1Source, &M::busHorn1Volume},
    {"BusHorn2", &M::busHorn2Source, &M::busHorn2Volume},
    {"TruckHorn1", &M::truckHorn1Source, &M::truckHorn1Volume},
    {"TruckHorn2", &M::truckHorn2Source, &M::truckHorn2Volume},
    {"MetalScrapeLoop", &M::metalScrapeLoopSource, &M::metalScrapeLoopVolume, true},
    // Replayed every 0.05 s while counting; a loop would ring on after the count ends.
    {"CoinCounter", &M::coinLoopSource, &M::coinLoopVolume, false, false},
    {"Explosion", &M::explosionSource, &M::explosionVolume, false, false},
    {"Hit", &M::hitSource, &M::hitVolume, false, false},
    {"LevelUp", &M::levelUpSource, &M::levelUpVolume, false, false},
    {"FeatureUnlock", &M::featureUnlockSource, &M::featureUnlockVolume, false, false},
    {"MissionReward", &M::missionRewardSource, &M::missionRewardVolume, false, false},
    {nullptr, nullptr, &M::buyVolume},  // both buy sources go here
    {"MotorHorn", &M::motorHornSource, &M::motorHornVolume, true},
    {"ButtonClick", &M::buttonClickSource, &M::buttonClickVolume, false, false},
    {"WheelieEnd", &M::wheelieEndSource, &M::wheelieEndVolume},
    {"RainLoop", &M::rainSource, &M::rainVolume, true},
    {"Thunder1", &M::thunder1Source, &M::thunder1Volume},
    {"Thunder2", &M::thunder2Source, &M::thunder2Volume},
    {"Thunder3", &M::thunder3Source, &M::thunder3Volume},
};
constexpr const char* kBuyClips[] = {"Buy1", "Buy2"};
// Must not exceed the number of names in kBuyClips, which is indexed modulo this count.
constexpr size_t kBuySources = 2;

// The tunnel's echo: short slap-back off the walls, darkened repeats.
constexpr engine::EchoSettings kTunnelEcho{
    .delayLeftSeconds = 0.17f, .delayRightSeconds = 0.21f, .feedback = 0.45f, .damping = 0.5f, .wet = 0.4f};

}  // namespace

void AudioManager::Awake() {
  // Our own stream: which crash or horn plays must not shift the ride's draws.
  random_ = engine().random().Stream("audio");
  engine().DontDestroyOnLoad(gameObject());
  // Has to come before the lists are built, since they take the source pointers as they are now,
  // and before reverbZone is used without a null check.
  CreateMissingSources();
  reverbZone->SetActive(false);
  sfxList.clear();
  for (const SlotDef& slot : kEffectSlots) {
    // The buy row has no slot of its own: every source in buySourceList goes in at this point, all
    // with buyVolume.
    if (!slot.source) {
      for (Source* s : buySourceList) sfxList.emplace_back(s, this->*slot.volume);
      continue;
    }
    sfxList.emplace_back(this->*slot.source, this->*slot.volume);
  }
  musicList.clear();
  musicList.emplace_back(menuMusicSource, menuMusicVolume);

  // The core's ride start, pause and resume reach the fades through these.
  AudioHooks::fadeIn = [] { AudioManager::Instance().FadeIn(); };
  AudioHooks::fadeOut = [] { AudioManager::Instance().FadeOut(); };
  AudioHooks::fadeInOnlySfx = [] { AudioManager::Instance().FadeInOnlySfx(); };
  AudioHooks::fadeOutOnlySfx = [] { AudioManager::Instance().FadeOutOnlySfx(); };
  // The hook takes the music flag first and StopAll takes the effects flag first, so the two are
  // swapped on the way through.
  AudioHooks::stopAll = [](bool stopMusic, bool stopSfx) { AudioManager::Instance().StopAll(stopSfx, stopMusic); };
  InstallBikeSoundLinks();
}

void AudioManager::OnDestroy() {
  // The hooks look up AudioManager::Instance() when called, so they must not stay set once this
  // manager goes.
  AudioHooks::fadeIn = nullptr;
  AudioHooks::fadeOut = nullptr;
  AudioHooks::fadeInOnlySfx = nullptr;
  AudioHooks::fadeOutOnlySfx = nullptr;
  AudioHooks::stopAll = nullptr;
  RemoveBikeSoundLinks();
}

// Slots that were not authored get a source of their own with the game's clip for the
// slot, so a manager added without authoring sounds the same and no operation meets an
// empty slot. Interface sounds and the music stay dry in tunnels.
void AudioManager::CreateMissingSources() {
  auto make = [&](const char* clip, bool loop, bool echo) -> Source* {
    engine::GameObject& o = engine().CreateObject(clip, &transform());
    Source& s = o.AddComponent<Source>(clip, loop);
    s.echoSend = echo ? 1.f : 0.f;
    return &s;
  };
  // Sources already assigned keep their own clip, loop and echo settings; only null slots are
  // filled, and the buy row is skipped because it has no member to fill.
  for (const SlotDef& slot : kEffectSlots)
    if (slot.source && !(this->*slot.source)) this->*slot.source = make(slot.clip, slot.loop, slot.echo);
  while (buySourceList.size() < kBuySources) buySourceList.push_back(nullptr);
  // A longer authored list with gaps reuses the two clips in turn: an empty entry 2 gives 2 % 2 =
  // 0, so Buy1.
  for (size_t i = 0; i < buySourceList.size(); ++i)
    if (!buySourceList[i]) buySourceList[i] = make(kBuyClips[i % kBuySources], false, false);
  // The clock tick joins neither list, so fades, StopAll and the volume setters pass it by;
  // SetClockTickVolume works out its level.
  if (!clockTickSource) clockTickSource = make("ClockTick", true, false);
  if (!menuMusicSource) menuMusicSource = make("MenuMusic", true, false);
  if (!reverbZone) {
    reverbZone = &engine().CreateObject("TunnelEchoZone", &transform());
    reverbZone->AddComponent<engine::AudioEchoZone>().settings = kTunnelEcho;
  }
}

// --- playing

void AudioManager::PlayFromStart(Source* s) {
  if (s) s->Play();
}

void AudioManager::StopSource(Source* s) {
  if (s) s->Stop();
}

void AudioManager::PlayOneOf(std::initializer_list<Source*> sources) {
  // The pick is used as an index, so it relies on Range leaving out its upper bound: four crash
  // sources give 0 to 3. The list must not be empty, and a null source that is picked plays
  // nothing.
  const int pick = random_.Range(0, static_cast<int32_t>(sources.size()));
  PlayFromStart(*(sources.begin() + pick));
}

void AudioManager::PlayMenuMusic() { PlayFromStart(menuMusicSource); }
void AudioManager::PlayCarCrash() { PlayOneOf({carCrash1Source, carCrash2Source, carCrash3Source, carCrash4Source}); }
void AudioManager::PlayCarImpact() { PlayOneOf({carImpact1Source, carImpact2Source, carImpact3Source}); }
void AudioManager::PlayTrafficPass() { PlayOneOf({trafficPass1Source, trafficPass2Source, trafficPass3Source}); }
void AudioManager::PlayThunder() { PlayOneOf({thunder1Source, thunder2Source, thunder3Source}); }
void AudioManager::PlayCarHorn() { PlayOneOf({carHorn1Source, carHorn2Source}); }
void AudioManager::PlayBusHorn() { PlayOneOf({busHorn1Source, busHorn2Source}); }
void AudioManager::PlayTruckHorn() { PlayOneOf({truckHorn1Source, truckHorn2Source}); }

void AudioManager::PlayHorn(HornType hornType) {
  switch (hornType) {
    case HornType::Car: PlayCarHorn(); break;
    case HornType::Bus: PlayBusHorn(); break;
    case HornType::Truck: PlayTruckHorn(); break;
  }
}

void AudioManager::PlayMetalScrapeLoop() {
  // A scrape already sounding is left alone, so repeated calls during one slide do not start the
  // loop again.
  if (metalScrapeLoopSource && !metalScrapeLoopSource->IsPlaying()) metalScrapeLoopSource->Play();
}

void AudioManager::StopMetalScrapeLoop() {
  if (metalScrapeLoopSource && metalScrapeLoopSource->IsPlaying()) metalScrapeLoopSource->Stop();
}

void AudioManager::PlayHit() {
  if (!hitSource) return;
  // A new pitch for each hit, between 0.7 and 1.3, keeps repeated hits from sounding identical.
  hitSource->pitch = random_.Range(0.7f, 1.3f);
  hitSource->Play();
}

void AudioManager::PlayBuy() {
  if (buySourceList.empty()) return;
  // Brings an index left outside the list back into range before it is used: with two sources, 5
  // becomes 1, that source plays, and the next turn is 0.
  buySourceIndex = std::clamp<int32_t>(buySourceIndex, 0, static_cast<int32_t>(buySourceList.size()) - 1);
  PlayFromStart(buySourceList[static_cast<size_t>(buySourceIndex)]);
  buySourceIndex = (buySourceIndex + 1) % static_cast<int32_t>(buySourceList.size());
}

void AudioManager::SetClockTickVolume(float volume) {
  // Three factors multiply: a setting of 0.5, a request of 0.8 and a base of 0.5 give 0.2. Mute is
  // applied here as a zero volume.
  if (clockTickSource) clockTickSource->volume = sfxMute ? 0.f : sfxVolume * volume * clockTickVolume;
}

// --- settings

void AudioManager::ApplyLevel(const SourceList& list, float level) {
  // The level always multiplies the stored base, never the source's current volume, so repeated
  // calls do not compound: level 0.5 on base 0.8 gives 0.4 each time.
  for (const auto& [source, base] : list)
    if (source) source->volume = level * base;
}

void AudioManager::SetSfxVolume(float value) {
  // A running fade-in reads this setting through a pointer. If its level is still below the new
  // value, its next step replaces the volumes applied below and climbs to that value.
  sfxVolume = value;
  ApplyLevel(sfxList, value);
}

void AudioManager::SetMusicVolume(float value) {
  musicVolume = value;
  ApplyLevel(musicList, value);
}

void AudioManager::SetSfxMute(bool value) {
  sfxMute = value;
  // Mute is a flag apart from volume, so levels set by fades or settings while muted are in place
  // when it is lifted.
  for (const auto& entry : sfxList)
    if (entry.first) entry.first->mute = value;
}

void AudioManager::SetMusicMute(bool value) {
  musicMute = value;
  for (const auto& entry : musicList)
    if (entry.first) entry.first->mute = value;
}

// Stops the sources only; a fade in progress goes on changing their volumes.
void AudioManager::StopAll(bool stopSfx, bool stopMusic) {
  if (stopSfx)
    for (const auto& entry : sfxList) StopSource(entry.first);
  if (stopMusic)
    for (const auto& entry : musicList) StopSource(entry.first);
}

// --- fades

engine::Routine AudioManager::FadeInRoutine(float* level, const float* setting, SourceList* list) {
  // The setting is read again on each pass, and min makes the last step land exactly on it: 0.9
  // plus a step of 0.2 towards 1 gives 1. The pointers refer to the manager's own members, because
  // the routine runs on across frames.
  while (*level < *setting) {
    *level = std::min(*setting, *level + MainManager::SmartRealTime() * kFadeSpeed);
    ApplyLevel(*list, *level);
    co_await engine::NextFrame();
  }
}

engine::Routine AudioManager::FadeOutRoutine(float* level, SourceList* list) {
  // Ends once the level is at or below the floor, so the last volume applied may be slightly above
  // 0. The sources are not stopped and play on at that level.
  while (*level > kFadeOutFloor) {
    *level = std::max(0.f, *level - MainManager::SmartRealTime() * kFadeSpeed);
    ApplyLevel(*list, *level);
    co_await engine::NextFrame();
  }
}

void AudioManager::StartFade(FadeKind kind) {
  // A new fade of a list ends the list's running fade at once: two fades of one level
  // would otherwise add up (same direction) or undo each other's steps (opposite ones).
  const bool music = kind == kMusicIn || kind == kMusicOut;
  // Music and effects fade independently, so only the two kinds that share this list are
  // cancelled.
  const FadeKind sameList[2] = {music ? kMusicIn : kSfxIn, music ? kMusicOut : kSfxOut};
  for (FadeKind k : sameList)
    if (fades_[k]) {
      StopRoutine(fades_[k]);
      fades_[k] = {};
    }
  // Each fade begins at its own end of the range, not where the last one stopped: a fade-out that
  // cuts off a fade-in at 0.3, with the setting at 0.8, starts from 0.8.
  switch (kind) {
    case kMusicIn:
      fadingMusicVolume = 0;
      fades_[kind] = StartRoutine(FadeInRoutine(&fadingMusicVolume, &musicVolume, &musicList));
      break;
    case kMusicOut:
      fadingMusicVolume = musicVolume;
      fades_[kind] = StartRoutine(FadeOutRoutine(&fadingMusicVolume, &musicList));
      break;
    case kSfxIn:
      fadingSfxVolume = 0;
      fades_[kind] = StartRoutine(FadeInRoutine(&fadingSfxVolume, &sfxVolume, &sfxList));
      break;
    case kSfxOut:
      fadingSfxVolume = sfxVolume;
      fades_[kind] = StartRoutine(FadeOutRoutine(&fadingSfxVolume, &sfxList));
      break;
    default:
      break;
  }
}

void AudioManager::FadeOut() {
  FadeOutOnyMusic();
  FadeOutOnlySfx();
}
void AudioManager::FadeOutOnyMusic() { StartFade(kMusicOut); }
void AudioManager::FadeOutOnlySfx() { StartFade(kSfxOut); }
void AudioManager::FadeIn() {
  FadeInOnlyMusic();
  FadeInOnlySfx();
}
void AudioManager::FadeInOnlyMusic() { StartFade(kMusicIn); }
void AudioManager::FadeInOnlySfx() { StartFade(kSfxIn); }

// --- full-screen video

void AudioManager::OnVideoStarted() {
  // A second start without an end would find everything muted already, clear both flags below, and
  // leave the sound muted after the video.
  if (isVideoShowingAd) return;
  isVideoShowingAd = true;
  // Records whether the mute is the video's doing, so one the player had set is still on
  // afterwards.
  musicMutedForAd = !musicMute;
  if (musicMutedForAd) SetMusicMute(true);
  sfxMutedForAd = !sfxMute;
  if (sfxMutedForAd) SetSfxMute(true);
}

void AudioManager::OnVideoEnded() {
  if (!isVideoShowingAd) return;
  isVideoShowingAd = false;
  if (musicMutedForAd) {
    SetMusicMute(false);
    musicMutedForAd = false;
  }
  if (sfxMutedForAd) {
    SetSfxMute(false);
    sfxMutedForAd = false;
  }
}

// Returns the first entry with that name, or null if there is none. The pointer leads into
// bikeSounds itself, so it holds only while that entry stays in place.
const BikeSoundPair* AudioManager::FindBikeSound(std::string_view eventName) const {
  for (const BikeSoundPair& p : bikeSounds)
    if (p.eventName == eventName) return &p;
  return nullptr;
}

}  // namespace ls
