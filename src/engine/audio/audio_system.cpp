/*
 * Runs the game's side of sound: it holds the clips, engine recipes and slot tables and steers the
 * mixer by commands. In Device mode SDL's audio thread pulls samples through DeviceCallback;
 * otherwise EndFrame moves the mixer on by the frame's real time. Starts and stops are sent at
 * once, while changes of volume, pitch and position are gathered once per frame. Device recordings
 * travel through a queue to the game thread, which writes the file; in the other modes the
 * rendering code writes it directly.
 */
#include "engine/audio/audio_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/audio/audio_source.h"
#include "engine/audio/engine_sound_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace ls::engine {
namespace {
// Largest number of frames Pump renders in one pass; pumpBuffer_ holds two floats for each.
constexpr int kPumpFrames = 1024;
}

std::unique_ptr<AudioSystem> AudioSystem::Create(const AudioOptions& options) {
  if (options.noSound) return std::make_unique<AudioSystem>(AudioMode::Silent);
  if (options.offline) return std::make_unique<AudioSystem>(AudioMode::Offline);
  // Starts as Silent and becomes Device only once the device has opened, so a machine without
  // sound still gets a system whose mixer EndFrame keeps moving.
  auto system = std::make_unique<AudioSystem>(AudioMode::Silent);
  if (system->OpenDevice(options.bufferFrames)) system->mode_ = AudioMode::Device;
  return system;
}

AudioSystem& AudioSystem::Install(Engine& engine, const AudioOptions& options, const std::string& recordPath) {
  AudioSystem& system = engine.AddSystem(Create(options));
  if (!recordPath.empty()) system.StartRecording(recordPath);
  return system;
}

AudioSystem::AudioSystem(AudioMode mode) : mode_(mode), mixer_(std::make_unique<Mixer>()) {
  pumpBuffer_.resize(2 * kPumpFrames);
  recordQueue_ = std::make_unique<SpscQueue<RecordChunk>>(512);
  if (mode_ == AudioMode::Device) mode_ = AudioMode::Silent;  // only Create opens devices
}

AudioSystem::~AudioSystem() {
  // The device goes first: after that no callback can touch the mixer or the queue, and the chunks
  // still queued can be written before the file is closed.
  CloseDevice();
  DrainRecording();
  recorder_.Close();
}

bool AudioSystem::OpenDevice(int bufferFrames) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Logf("audio: no audio driver (%s); sound is off", SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  // Keeps the request between 64 and 4096 frames, which also fits SDL's 16-bit field.
  want.samples = static_cast<Uint16>(std::clamp(bufferFrames, 64, 4096));
  want.callback = &AudioSystem::DeviceCallback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts for devices that want something else.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    Logf("audio: cannot open a device (%s); sound is off", SDL_GetError());
    // SDL counts subsystem starts, so each successful init needs its own quit, here on failure and
    // otherwise in CloseDevice.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Logf("audio: %s, %d Hz, %d frames", SDL_GetCurrentAudioDriver(), have.freq, have.samples);
  // SDL opens devices paused; the callback begins to run from here on.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioSystem::CloseDevice() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Runs on SDL's audio thread, so it hands recordings over through a queue and leaves file access
// to the game thread.
void AudioSystem::DeviceCallback(void* user, unsigned char* stream, int len) {
  auto* self = static_cast<AudioSystem*>(user);
  float* out = reinterpret_cast<float*>(stream);
  // A stereo frame takes 8 bytes, so 8192 bytes are 1024 frames.
  const int frames = len / static_cast<int>(2 * sizeof(float));
  self->mixer_->Render(out, frames);
  if (!self->deviceRecording_.load(std::memory_order_acquire)) return;
  RecordChunk chunk;
  // Splits the block into chunks of up to 512 frames: 1200 become 512, 512 and 176.
  for (int done = 0; done < frames;) {
    const int n = std::min(frames - done, 512);
    chunk.frames = n;
    std::copy_n(out + 2 * done, 2 * n, chunk.data.begin());
    self->recordQueue_->Push(chunk);  // a full queue drops audio, never blocks
    done += n;
  }
}

// --- clips

void AudioSystem::RegisterClip(std::string name, ClipRecipe recipe) {
  ClipEntry& e = clips_[std::move(name)];
  // Clips already handed to the mixer stay valid: re-registering keeps the rendered one.
  if (!e.clip) e.recipe = std::move(recipe);
}

bool AudioSystem::HasClip(std::string_view name) const { return clips_.find(name) != clips_.end(); }

// Renders the clip on its first request, on the calling thread, and returns the same object
// afterwards. An unknown name or an empty recipe gives nullptr.
const AudioClip* AudioSystem::GetClip(std::string_view name) {
  auto it = clips_.find(name);
  if (it == clips_.end()) return nullptr;
  ClipEntry& e = it->second;
  if (!e.clip && e.recipe) e.clip = std::make_unique<AudioClip>(e.recipe());
  return e.clip.get();
}

// Renders the outstanding clips ahead of use, so that GetClip does not have to do it in the middle
// of a ride. It returns when all of them are done, and the clip table must not change meanwhile.
void AudioSystem::RenderAllClips() {
  // Recipes are pure functions of their own parameters: render them side by side.
  std::vector<ClipEntry*> todo;
  for (auto& [name, e] : clips_)
    if (!e.clip && e.recipe) todo.push_back(&e);
  std::atomic<size_t> next{0};
  auto work = [&] {
    // Each worker draws the next free index from the shared counter, so no entry is rendered twice
    // and a slow recipe does not hold up the others.
    for (size_t i; (i = next.fetch_add(1)) < todo.size();)
      todo[i]->clip = std::make_unique<AudioClip>(todo[i]->recipe());
  };
  const size_t workers = std::min<size_t>(todo.size(), std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::thread> threads;
  // The calling thread is one of the workers: 10 clips on 4 hardware threads start 3 extra
  // threads. With nothing to render none is started and work() returns at once.
  for (size_t i = 1; i < workers; ++i) threads.emplace_back(work);
  work();
  // The workers use locals of this function, so they must have ended before it returns.
  for (auto& t : threads) t.join();
}

// --- engine recipes and voices

void AudioSystem::RegisterEngineRecipe(std::string eventName, const EngineRecipe& recipe) {
  auto& slot = engineRecipes_[std::move(eventName)];
  if (!slot) slot = std::make_unique<EngineRecipe>(recipe);  // voices may point at the old one
}

const EngineRecipe* AudioSystem::FindEngineRecipe(std::string_view eventName) const {
  auto it = engineRecipes_.find(eventName);
  return it == engineRecipes_.end() ? nullptr : it->second.get();
}

// Takes the first free engine slot and returns its index as the voice's id, or -1 for an unknown
// recipe or when all slots are in use.
int AudioSystem::StartEngineVoice(std::string_view eventName, const EngineVoiceParams& params, float echoSend) {
  const EngineRecipe* recipe = FindEngineRecipe(eventName);
  if (!recipe) {
    Logf("audio: no engine voice named %.*s", static_cast<int>(eventName.size()), eventName.data());
    return -1;
  }
  for (int i = 0; i < kMaxEngineVoices; ++i) {
    if (engineSlotUsed_[static_cast<size_t>(i)]) continue;
    engineSlotUsed_[static_cast<size_t>(i)] = true;
    MixerCommand c;
    c.type = MixerCommand::Type::EngineStart;
    c.slot = static_cast<uint16_t>(i);
    c.recipe = recipe;
    c.engine = params;
    c.value = echoSend;
    Send(c);
    return i;
  }
  Log("audio: all engine voices are busy");
  return -1;
}

void AudioSystem::SetEngineVoice(int id, const EngineVoiceParams& params) {
  // Also swallows the -1 of a failed start, so callers can pass their id on unchecked.
  if (id < 0 || id >= kMaxEngineVoices) return;
  MixerCommand c;
  c.type = MixerCommand::Type::EngineParams;
  c.slot = static_cast<uint16_t>(id);
  c.engine = params;
  Send(c);
}

void AudioSystem::StopEngineVoice(int id) {
  // Stopping a voice twice sends nothing the second time, so it cannot cut off a new voice unless
  // the slot has been taken again.
  if (id < 0 || id >= kMaxEngineVoices || !engineSlotUsed_[static_cast<size_t>(id)]) return;
  engineSlotUsed_[static_cast<size_t>(id)] = false;
  MixerCommand c;
  c.type = MixerCommand::Type::EngineStop;
  c.slot = static_cast<uint16_t>(id);
  Send(c);
}

void AudioSystem::RegisterEngineSource(EngineSoundSource& source) {
  // A source is listed once however often it registers; otherwise EndFrame would flush it several
  // times. The list holds plain pointers, so a source must unregister before it is destroyed.
  if (std::find(engineSources_.begin(), engineSources_.end(), &source) == engineSources_.end())
    engineSources_.push_back(&source);
}

void AudioSystem::UnregisterEngineSource(EngineSoundSource& source) {
  engineSources_.erase(std::remove(engineSources_.begin(), engineSources_.end(), &source), engineSources_.end());
}

// --- listener, echo, master

void AudioSystem::SetListener(const glm::vec3& position, const glm::quat& rotation) {
  listenerPos_ = position;
  listenerRot_ = rotation;
}

void AudioSystem::SetEchoEnabled(bool on) {
  // Repeated calls with the same state cost no queue space.
  if (on == echoOn_) return;
  echoOn_ = on;
  MixerCommand c;
  c.type = MixerCommand::Type::Echo;
  c.value = on ? 1.f : 0.f;
  Send(c);
}

void AudioSystem::SetEchoSettings(const EchoSettings& settings) {
  MixerCommand c;
  c.type = MixerCommand::Type::EchoSettings;
  c.echo = settings;
  Send(c);
}

void AudioSystem::SetMasterVolume(float volume) {
  MixerCommand c;
  c.type = MixerCommand::Type::Master;
  c.value = volume;
  Send(c);
}

// --- sources

int AudioSystem::AcquireSourceSlot(AudioSource& source) {
  for (int i = 0; i < kMaxSources; ++i)
    if (!sources_[static_cast<size_t>(i)].source) {
      sources_[static_cast<size_t>(i)] = SourceEntry{&source, SourceMix{}};
      return i;
    }
  Log("audio: out of sound sources");
  return -1;
}

void AudioSystem::ReleaseSourceSlot(int slot) {
  if (slot < 0 || slot >= kMaxSources) return;
  // The sound is stopped before the entry is cleared; from then on EndFrame no longer follows the
  // source pointer and the slot can go to another source.
  StopSource(slot);
  sources_[static_cast<size_t>(slot)] = SourceEntry{};
}

// Turns the source's settings and its place relative to the listener into left and right gains.
// Out-of-range settings are clamped here, so the fields on the source can hold anything finite.
SourceMix AudioSystem::ComputeMix(const AudioSource& s) const {
  SourceMix m;
  m.pitch = std::max(0.01f, s.pitch);
  m.loop = s.loop;
  m.echoSend = std::clamp(s.echoSend, 0.f, 1.f);
  const float level = s.mute ? 0.f : std::max(0.f, s.volume);
  float gl = 1, gr = 1;
  const float blend = std::clamp(s.spatialBlend, 0.f, 1.f);
  if (blend > 0) {
    const glm::vec3 d = s.gameObject().transform().position() - listenerPos_;
    const float dist = glm::length(d);
    const float minD = std::max(0.01f, s.minDistance);
    // Keeps the far distance above the near one even when the two are set equal or swapped.
    const float maxD = std::max(minD + 0.01f, s.maxDistance);
    // Inverse-distance roll-off, faded out towards the far end.
    float att = minD / std::max(minD, dist);
    att *= 1.f - SmoothStep(maxD * 0.7f, maxD, dist);
    float pan = 0;
    // The share of the direction along the listener's right: -1 is fully left, 1 fully right. A
    // source at the listener's own position has no direction and stays in the centre.
    if (dist > 1e-4f) pan = glm::dot(d / dist, listenerRot_ * glm::vec3(1, 0, 0));
    // Equal-power pan, 1/1 in the centre.
    const float angle = (std::clamp(pan, -1.f, 1.f) + 1.f) * (kPi * 0.25f);
    const float pl = std::cos(angle) * 1.41421356f, pr = std::sin(angle) * 1.41421356f;
    // The blend mixes plain stereo with the placed gain: at 0.5 and a placed gain of 0.2 the
    // result is 0.6.
    gl = Lerp(1.f, pl * att, blend);
    gr = Lerp(1.f, pr * att, blend);
  }
  m.gainLeft = gl * level;
  m.gainRight = gr * level;
  return m;
}

// Starts or restarts the clip in the slot the source holds; a source without one is ignored.
void AudioSystem::PlaySource(AudioSource& source, const AudioClip* clip, uint32_t generation) {
  const int slot = [&] {
    for (int i = 0; i < kMaxSources; ++i)
      if (sources_[static_cast<size_t>(i)].source == &source) return i;
    return -1;
  }();
  if (slot < 0) return;
  MixerCommand c;
  c.type = MixerCommand::Type::Play;
  c.slot = static_cast<uint16_t>(slot);
  c.generation = generation;
  c.clip = clip;
  c.mix = ComputeMix(source);
  // Remembered so that EndFrame sends a new mix only once something differs from this one.
  sources_[static_cast<size_t>(slot)].sent = c.mix;
  Send(c);
}

void AudioSystem::StopSource(int slot) {
  if (slot < 0 || slot >= kMaxSources) return;
  MixerCommand c;
  c.type = MixerCommand::Type::Stop;
  c.slot = static_cast<uint16_t>(slot);
  Send(c);
}

bool AudioSystem::HasFinished(int slot, uint32_t generation) const {
  if (slot < 0 || slot >= kMaxSources) return true;
  // Matching the generation keeps the end of an earlier play from being taken for the end of the
  // current one.
  return mixer_->FinishedGeneration(slot) == generation;
}

void AudioSystem::Send(const MixerCommand& c) {
  // A full queue drops the command instead of waiting, and the warning is logged once rather than
  // for each loss.
  if (mixer_->Send(c) || warnedQueueFull_) return;
  warnedQueueFull_ = true;
  Log("audio: command queue full; dropping sound commands");
}

// --- the frame

void AudioSystem::EndFrame(Engine& engine) {
  for (int i = 0; i < kMaxSources; ++i) {
    SourceEntry& e = sources_[static_cast<size_t>(i)];
    if (!e.source || !e.source->IsPlaying()) continue;
    const SourceMix m = ComputeMix(*e.source);
    // Exact comparison is intended: a source that has not changed produces identical numbers and
    // sends nothing.
    if (m.gainLeft == e.sent.gainLeft && m.gainRight == e.sent.gainRight && m.pitch == e.sent.pitch &&
        m.loop == e.sent.loop && m.echoSend == e.sent.echoSend)
      continue;
    MixerCommand c;
    c.type = MixerCommand::Type::Mix;
    c.slot = static_cast<uint16_t>(i);
    c.mix = m;
    e.sent = m;
    Send(c);
  }
  for (EngineSoundSource* s : engineSources_) s->Flush(*this);

  // The audio thread renders by itself in this mode, so all that is left here is writing the
  // queued recording. Skipping this for long would fill the queue and lose audio.
  if (mode_ == AudioMode::Device) {
    DrainRecording();
    return;
  }
  // Unscaled time keeps the sound going while the game is paused. The fraction is carried over:
  // 800.4 frames pump 800 and leave 0.4 for the next frame, so sound and game time do not drift
  // apart.
  pendingFrames_ += static_cast<double>(engine.clock().unscaledDeltaTime) * kSampleRate;
  const int frames = static_cast<int>(pendingFrames_);
  pendingFrames_ -= frames;
  Pump(frames);
}

void AudioSystem::Pump(int frames) {
  // With no listener and no file the samples are not needed, so the mixer is only moved on.
  if (mode_ == AudioMode::Silent && !recorder_.isOpen()) {
    mixer_->Advance(frames);
    return;
  }
  while (frames > 0) {
    // 2500 frames are rendered as 1024, 1024 and 452, which keeps each pass within pumpBuffer_.
    const int n = std::min(frames, kPumpFrames);
    mixer_->Render(pumpBuffer_.data(), n);
    if (recorder_.isOpen()) recorder_.Write(pumpBuffer_.data(), n);
    frames -= n;
  }
}

void AudioSystem::RenderOffline(float* interleaved, int frames) {
  if (mode_ == AudioMode::Device) return;  // the device owns the mixer
  mixer_->Render(interleaved, frames);
  if (recorder_.isOpen()) recorder_.Write(interleaved, frames);
}

// --- recording

bool AudioSystem::StartRecording(const std::string& path) {
  // Finishes a running recording first, so its queued audio does not end up in the new file.
  StopRecording();
  if (!recorder_.Open(path, kSampleRate, 2)) {
    Logf("audio: cannot write %s", path.c_str());
    return false;
  }
  // Set only after the file is open. In the other modes the flag stays off, because the rendering
  // calls write to the recorder themselves.
  if (mode_ == AudioMode::Device) deviceRecording_.store(true, std::memory_order_release);
  return true;
}

void AudioSystem::StopRecording() {
  // The order matters: clear the flag so later callbacks queue nothing, write what is queued, then
  // close the file.
  deviceRecording_.store(false, std::memory_order_release);
  DrainRecording();
  recorder_.Close();
}

void AudioSystem::DrainRecording() {
  RecordChunk chunk;
  // Empties the queue even when no file is open; those chunks are discarded.
  while (recordQueue_ && recordQueue_->Pop(chunk))
    if (recorder_.isOpen()) recorder_.Write(chunk.data.data(), chunk.frames);
}

}  // namespace ls::engine
