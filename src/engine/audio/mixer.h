#pragma once
// The mixer runs on the audio callback (or is pulled by simulated time offline). The
// game thread talks to it only through a lock-free command queue; the mixer reports
// finished one-shots back through atomics. Render never allocates or locks.
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/engine_synth.h"
#include "engine/audio/spsc_queue.h"

namespace ls::engine {

inline constexpr int kMaxSources = 96;
inline constexpr int kMaxEngineVoices = 8;
inline constexpr int kMixBlockFrames = 256;

struct EchoSettings {
  float delayLeftSeconds = 0.19f;
  float delayRightSeconds = 0.23f;
  float feedback = 0.42f;
  float damping = 0.45f;  // 0 bright .. 1 dark repeats
  float wet = 0.35f;
};

// What a source plays with; gains already hold volume, mute and 3D placement.
struct SourceMix {
  float gainLeft = 0, gainRight = 0;
  float pitch = 1;
  float echoSend = 0;
  bool loop = false;
};

struct MixerCommand {
  enum class Type : uint8_t { Play, Stop, Mix, Echo, EchoSettings, EngineStart, EngineStop, EngineParams, Master };
  Type type = Type::Stop;
  uint16_t slot = 0;
  uint32_t generation = 0;
  const AudioClip* clip = nullptr;
  const EngineRecipe* recipe = nullptr;
  SourceMix mix;
  EngineVoiceParams engine;
  EchoSettings echo;
  float value = 0;
};

class Mixer {
 public:
  Mixer();

  // --- game thread
  // False when the queue is full (the command is dropped).
  bool Send(const MixerCommand& command);
  // The generation a slot last finished (a one-shot reached its end).
  uint32_t FinishedGeneration(int slot) const {
    return finished_[static_cast<size_t>(slot)].load(std::memory_order_acquire);
  }

  // --- audio thread (or the offline pump)
  // Interleaved stereo float, `frames` frames; every sample finite and within +-1.
  void Render(float* out, int frames);
  // Consumes commands and moves playheads without producing sound (the silent mode).
  void Advance(int frames);

  // Peak gain reduction of the limiter in the last block (1 = none), for tests.
  float lastLimiterGain() const { return limiterGainMin_; }

 private:
  struct Voice {
    const AudioClip* clip = nullptr;
    double position = 0;
    uint32_t generation = 0;
    bool playing = false;
    bool stopping = false;  // fading out over the current block
    SourceMix target, cur;
  };
  struct EngineSlot {
    EngineVoice voice;
    float echoSend = 1;
  };
  void DrainCommands();
  void Apply(const MixerCommand& c);
  void Finish(Voice& v, int slot);
  void MixVoice(Voice& v, int slot, int frames);
  void RenderBlock(float* out, int frames);

  SpscQueue<MixerCommand> queue_;
  std::array<Voice, kMaxSources> voices_{};
  std::array<std::atomic<uint32_t>, kMaxSources> finished_{};
  std::array<EngineSlot, kMaxEngineVoices> engines_{};
  uint32_t engineSeed_ = 1;

  // Buffers for one block.
  std::array<float, kMixBlockFrames> dryL_{}, dryR_{}, sendL_{}, sendR_{}, mono_{};

  // Echo zone: two damped feedback delays.
  std::vector<float> delayL_, delayR_;
  size_t delayPos_ = 0;
  EchoSettings echo_;
  bool echoOn_ = false;
  float echoLevel_ = 0;  // ramps so switching never clicks
  int echoTailFrames_ = 0;
  float dampL_ = 0, dampR_ = 0;

  float master_ = 1;
  float limiterGain_ = 1;
  float limiterGainMin_ = 1;
};

}  // namespace ls::engine
