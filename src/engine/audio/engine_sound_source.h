#pragma once
// The engine-sound voice of a bike, addressed by its event name ("Engine_Twin_A"): start,
// stop, volume, rpm, load and pitch. Values are sent to the mixer once per frame.
#include <string>

#include "engine/audio/engine_synth.h"
#include "engine/audio/mixer.h"
#include "engine/core/component.h"

namespace ls::engine {

class AudioSystem;

class EngineSoundSource : public Component {
 public:
  std::string eventName;
  float echoSend = 1;

  EngineSoundSource() = default;
  explicit EngineSoundSource(std::string name) : eventName(std::move(name)) {}
  ~EngineSoundSource() override;

  void StartVoice();
  void StopVoice();
  bool isStarted() const { return isStarted_; }

  void SetVolume(float v) { Set(params_.volume, v); }
  void SetRpm(float rpm) { Set(params_.rpm, rpm); }
  void SetLoad(float load) { Set(params_.load, load); }
  void SetPitch(float pitch) { Set(params_.pitch, pitch); }
  const EngineVoiceParams& params() const { return params_; }

  // Called by the AudioSystem at the end of each frame.
  void Flush(AudioSystem& system);

 private:
  void Set(float& field, float v) {
    if (field != v) {
      field = v;
      dirty_ = true;
    }
  }
  AudioSystem* System();
  AudioSystem* system_ = nullptr;
  EngineVoiceParams params_;
  int voice_ = -1;
  bool isStarted_ = false;
  bool dirty_ = false;
};

// The tunnel echo: on while this object is active.
class AudioEchoZone : public Component {
 public:
  EchoSettings settings;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace ls::engine
