#include "audio/audio_manager.h"

#include <algorithm>

#include "audio/bike_engine_voice.h"
#include "core/service_hooks.h"
#include "core/utility.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace ls {
namespace {

// The effects list, in its registration order: slot and base volume.
struct SlotDef {
  const char* name;
  AudioManager::Source* AudioManager::*source;
  float AudioManager::*volume;
};
constexpr SlotDef kEffectSlots[] = {
    {"carCrash1", &AudioManager::carCrash1Source, &AudioManager::carCrash1Volume},
    {"carCrash2", &AudioManager::carCrash2Source, &AudioManager::carCrash2Volume},
    {"carCrash3", &AudioManager::carCrash3Source, &AudioManager::carCrash3Volume},
    {"carCrash4", &AudioManager::carCrash4Source, &AudioManager::carCrash4Volume},
    {"carImpact1", &AudioManager::carImpact1Source, &AudioManager::carImpact1Volume},
    {"carImpact2", &AudioManager::carImpact2Source, &AudioManager::carImpact2Volume},
    {"carImpact3", &AudioManager::carImpact3Source, &AudioManager::carImpact3Volume},
    {"trafficPass1", &AudioManager::trafficPass1Source, &AudioManager::trafficPass1Volume},
    {"trafficPass2", &AudioManager::trafficPass2Source, &AudioManager::trafficPass2Volume},
    {"trafficPass3", &AudioManager::trafficPass3Source, &AudioManager::trafficPass3Volume},
    {"carHorn1", &AudioManager::carHorn1Source, &AudioManager::carHorn1Volume},
    {"carHorn2", &AudioManager::carHorn2Source, &AudioManager::carHorn2Volume},
    {"busHorn1", &AudioManager::busHorn1Source, &AudioManager::busHorn1Volume},
    {"busHorn2", &AudioManager::busHorn2Source, &AudioManager::busHorn2Volume},
    {"truckHorn1", &AudioManager::truckHorn1Source, &AudioManager::truckHorn1Volume},
    {"truckHorn2", &AudioManager::truckHorn2Source, &AudioManager::truckHorn2Volume},
    {"metalScrapeLoop", &AudioManager::metalScrapeLoopSource, &AudioManager::metalScrapeLoopVolume},
    {"coinLoop", &AudioManager::coinLoopSource, &AudioManager::coinLoopVolume},
    {"explosion", &AudioManager::explosionSource, &AudioManager::explosionVolume},
    {"hit", &AudioManager::hitSource, &AudioManager::hitVolume},
    {"levelUp", &AudioManager::levelUpSource, &AudioManager::levelUpVolume},
    {"featureUnlock", &AudioManager::featureUnlockSource, &AudioManager::featureUnlockVolume},
    {"missionReward", &AudioManager::missionRewardSource, &AudioManager::missionRewardVolume},
    {"buy", nullptr, &AudioManager::buyVolume},  // both buy sources go here
    {"motorHorn", &AudioManager::motorHornSource, &AudioManager::motorHornVolume},
    {"buttonClick", &AudioManager::buttonClickSource, &AudioManager::buttonClickVolume},
    {"wheelieEnd", &AudioManager::wheelieEndSource, &AudioManager::wheelieEndVolume},
    {"rain", &AudioManager::rainSource, &AudioManager::rainVolume},
    {"thunder1", &AudioManager::thunder1Source, &AudioManager::thunder1Volume},
    {"thunder2", &AudioManager::thunder2Source, &AudioManager::thunder2Volume},
    {"thunder3", &AudioManager::thunder3Source, &AudioManager::thunder3Volume},
};
constexpr size_t kBuySources = 2;

}  // namespace

float AudioManager::SmartRealTime() {
  if (Utility::IsGamePaused()) return std::min(0.1f, engine::Time::unscaledDeltaTime());
  return engine::Time::deltaTime();
}

void AudioManager::Awake() {
  // Our own stream: which crash or horn plays must not shift the ride's draws.
  random_ = engine().random().Stream("audio");
  engine().DontDestroyOnLoad(gameObject());
  if (reverbZone) reverbZone->SetActive(false);
  CreateMissingSources();
  sfxList.clear();
  for (const SlotDef& slot : kEffectSlots) {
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
  AudioHooks::stopAll = [](bool stopMusic, bool stopSfx) { AudioManager::Instance().StopAll(stopSfx, stopMusic); };
  InstallBikeSoundLinks();
}

void AudioManager::OnDestroy() {
  AudioHooks::fadeIn = nullptr;
  AudioHooks::fadeOut = nullptr;
  AudioHooks::fadeInOnlySfx = nullptr;
  AudioHooks::fadeOutOnlySfx = nullptr;
  AudioHooks::stopAll = nullptr;
  RemoveBikeSoundLinks();
}

// Slots that were not authored get a plain source of their own, so no operation ever
// meets an empty slot.
void AudioManager::CreateMissingSources() {
  auto make = [&](const char* name) -> Source* {
    engine::GameObject& o = engine().CreateObject(std::string(name) + "Source", &transform());
    return &o.AddComponent<Source>();
  };
  for (const SlotDef& slot : kEffectSlots)
    if (slot.source && !(this->*slot.source)) this->*slot.source = make(slot.name);
  while (buySourceList.size() < kBuySources) buySourceList.push_back(nullptr);
  for (Source*& s : buySourceList)
    if (!s) s = make("buy");
  if (!clockTickSource) clockTickSource = make("clockTick");
  if (!menuMusicSource) menuMusicSource = make("menuMusic");
}

// --- playing

void AudioManager::PlayFromStart(Source* s) {
  if (s) s->Play();
}

void AudioManager::StopSource(Source* s) {
  if (s) s->Stop();
}

void AudioManager::PlayOneOf(std::initializer_list<Source*> sources) {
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
  if (metalScrapeLoopSource && !metalScrapeLoopSource->IsPlaying()) metalScrapeLoopSource->Play();
}

void AudioManager::StopMetalScrapeLoop() {
  if (metalScrapeLoopSource && metalScrapeLoopSource->IsPlaying()) metalScrapeLoopSource->Stop();
}

void AudioManager::PlayHit() {
  if (!hitSource) return;
  hitSource->pitch = random_.Range(0.7f, 1.3f);
  hitSource->Play();
}

void AudioManager::PlayBuy() {
  if (buySourceList.empty()) return;
  buySourceIndex = std::clamp<int32_t>(buySourceIndex, 0, static_cast<int32_t>(buySourceList.size()) - 1);
  PlayFromStart(buySourceList[static_cast<size_t>(buySourceIndex)]);
  buySourceIndex = (buySourceIndex + 1) % static_cast<int32_t>(buySourceList.size());
}

void AudioManager::SetClockTickVolume(float volume) {
  if (clockTickSource) clockTickSource->volume = sfxMute ? 0.f : sfxVolume * volume * clockTickVolume;
}

// --- settings

void AudioManager::ApplyLevel(const SourceList& list, float level) {
  for (const auto& [source, base] : list)
    if (source) source->volume = level * base;
}

void AudioManager::SetSfxVolume(float value) {
  sfxVolume = value;
  ApplyLevel(sfxList, value);
}

void AudioManager::SetMusicVolume(float value) {
  musicVolume = value;
  ApplyLevel(musicList, value);
}

void AudioManager::SetSfxMute(bool value) {
  sfxMute = value;
  for (const auto& entry : sfxList)
    if (entry.first) entry.first->mute = value;
}

void AudioManager::SetMusicMute(bool value) {
  musicMute = value;
  for (const auto& entry : musicList)
    if (entry.first) entry.first->mute = value;
}

void AudioManager::StopAll(bool stopSfx, bool stopMusic) {
  if (stopSfx)
    for (const auto& entry : sfxList) StopSource(entry.first);
  if (stopMusic)
    for (const auto& entry : musicList) StopSource(entry.first);
}

// --- fades

engine::Routine AudioManager::FadeInRoutine(float* level, const float* setting, SourceList* list) {
  while (*level < *setting) {
    *level = std::min(*setting, *level + SmartRealTime() * kFadeSpeed);
    ApplyLevel(*list, *level);
    co_await engine::NextFrame();
  }
}

engine::Routine AudioManager::FadeOutRoutine(float* level, SourceList* list) {
  while (*level > kFadeOutFloor) {
    *level = std::max(0.f, *level - SmartRealTime() * kFadeSpeed);
    ApplyLevel(*list, *level);
    co_await engine::NextFrame();
  }
}

void AudioManager::StartFade(FadeKind kind) {
  // A new fade of a list ends the list's running fade at once: two fades of one level
  // would otherwise add up (same direction) or undo each other's steps (opposite ones).
  const bool music = kind == kMusicIn || kind == kMusicOut;
  const FadeKind sameList[2] = {music ? kMusicIn : kSfxIn, music ? kMusicOut : kSfxOut};
  for (FadeKind k : sameList)
    if (fades_[k]) {
      StopRoutine(fades_[k]);
      fades_[k] = {};
    }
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
  if (isVideoShowingAd) return;
  isVideoShowingAd = true;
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

const BikeSoundPair* AudioManager::FindBikeSound(std::string_view eventName) const {
  for (const BikeSoundPair& p : bikeSounds)
    if (p.eventName == eventName) return &p;
  return nullptr;
}

}  // namespace ls
