#pragma once
// The sound layer as an engine system: owns the mixer, the clips and engine recipes, the
// listener and the output. Three ways to run:
//   Device   an SDL audio device (48 kHz stereo float, small buffer); SDL's "dummy" and
//            "disk" drivers (SDL_AUDIODRIVER) work as any other device
//   Offline  no device; the mixer is pulled by the engine's frames (simulated time), so a
//            headless run can record exactly what it would have played
//   Silent   --no-sound or no device: playheads move, nothing is mixed
#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/engine_synth.h"
#include "engine/audio/mixer.h"
#include "engine/audio/wav_writer.h"
#include "engine/core/engine_system.h"

namespace ls::engine {

class AudioSource;
class EngineSoundSource;

enum class AudioMode : int32_t { Device, Offline, Silent };

struct AudioOptions {
  bool noSound = false;    // --no-sound
  bool offline = false;    // headless runs: pull the mixer by simulated time
  int bufferFrames = 256;  // ~5 ms at 48 kHz
};

class AudioSystem : public EngineSystem {
 public:
  // Opens a device unless told not to; with no usable device, falls back to Silent
  // (Offline when asked for it) with one log line.
  static std::unique_ptr<AudioSystem> Create(const AudioOptions& options);
  // What the app calls: adds the system the command line asks for (--no-sound; headless
  // runs pull the mixer by their frames) and starts --record-audio when a path is given.
  static AudioSystem& Install(Engine& engine, const AudioOptions& options, const std::string& recordPath = {});
  explicit AudioSystem(AudioMode mode);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  AudioMode mode() const { return mode_; }

  // --- clips: recipes are rendered once, on first use or by RenderAllClips at start
  void RegisterClip(std::string name, ClipRecipe recipe);
  bool HasClip(std::string_view name) const;
  // nullptr when unknown.
  const AudioClip* GetClip(std::string_view name);
  void RenderAllClips();

  // --- engine-sound recipes, by the voice's event name
  void RegisterEngineRecipe(std::string eventName, const EngineRecipe& recipe);
  const EngineRecipe* FindEngineRecipe(std::string_view eventName) const;

  // --- placement: the camera sets the listener each frame
  void SetListener(const glm::vec3& position, const glm::quat& rotation);
  glm::vec3 listenerPosition() const { return listenerPos_; }

  // --- the echo zone
  void SetEchoEnabled(bool on);
  bool echoEnabled() const { return echoOn_; }
  void SetEchoSettings(const EchoSettings& settings);

  void SetMasterVolume(float volume);

  // --- engine voices: ids are slots, -1 for none
  int StartEngineVoice(std::string_view eventName, const EngineVoiceParams& params, float echoSend = 1.f);
  void SetEngineVoice(int id, const EngineVoiceParams& params);
  void StopEngineVoice(int id);

  // --- recording: what the mixer plays, as a 16-bit stereo WAV (--record-audio)
  bool StartRecording(const std::string& path);
  void StopRecording();
  bool isRecording() const { return recorder_.isOpen(); }
  int64_t recordedFrames() const { return recorder_.framesWritten(); }

  // Pulls `frames` frames from the mixer (Offline and Silent modes; tests). In Offline
  // mode while recording, they are recorded too.
  void RenderOffline(float* interleaved, int frames);

  // --- used by the components
  int AcquireSourceSlot(AudioSource& source);
  void ReleaseSourceSlot(int slot);
  void PlaySource(AudioSource& source, const AudioClip* clip, uint32_t generation);
  void StopSource(int slot);
  bool HasFinished(int slot, uint32_t generation) const;
  void RegisterEngineSource(EngineSoundSource& source);
  void UnregisterEngineSource(EngineSoundSource& source);
  // The gains a source plays with now (volume, mute, distance and pan).
  SourceMix ComputeMix(const AudioSource& source) const;

  // Pushes changed volumes and positions; pumps Offline and Silent output.
  void EndFrame(Engine& engine) override;

  Mixer& mixer() { return *mixer_; }

 private:
  struct ClipEntry {
    ClipRecipe recipe;
    std::unique_ptr<AudioClip> clip;
  };
  struct SourceEntry {
    AudioSource* source = nullptr;
    SourceMix sent;
  };
  struct RecordChunk {
    int frames = 0;
    std::array<float, 2 * 512> data{};
  };
  static void DeviceCallback(void* user, unsigned char* stream, int len);
  bool OpenDevice(int bufferFrames);
  void CloseDevice();
  void Send(const MixerCommand& c);
  void Pump(int frames);
  void DrainRecording();

  AudioMode mode_;
  std::unique_ptr<Mixer> mixer_;
  std::map<std::string, ClipEntry, std::less<>> clips_;
  std::map<std::string, std::unique_ptr<EngineRecipe>, std::less<>> engineRecipes_;
  std::array<SourceEntry, kMaxSources> sources_{};
  std::array<bool, kMaxEngineVoices> engineSlotUsed_{};
  std::vector<EngineSoundSource*> engineSources_;
  glm::vec3 listenerPos_{0};
  glm::quat listenerRot_{1, 0, 0, 0};
  bool echoOn_ = false;
  uint32_t device_ = 0;
  double pendingFrames_ = 0;
  std::vector<float> pumpBuffer_;
  WavWriter recorder_;
  std::unique_ptr<SpscQueue<RecordChunk>> recordQueue_;
  std::atomic<bool> deviceRecording_{false};
  bool warnedQueueFull_ = false;
};

}  // namespace ls::engine
