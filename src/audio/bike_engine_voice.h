#pragma once
// The bike's engine voice, carried by its "_BikeSounds/" object: forwards the bike's
// start, volume, rpm, load and pitch to the synthesizer voice on the same object.
#include <string_view>

#include "bike/engine_sound_voice.h"
#include "engine/audio/engine_sound_source.h"
#include "engine/core/component.h"

namespace ls {

class BikeEngineVoice : public engine::Component {
 public:
  EngineSoundVoice& voice() { return voice_; }
  engine::EngineSoundSource* source() const { return voice_.source; }
  void Awake() override;

  // Loads the sound object of `eventName` (through AudioManager::bikeSounds, else the
  // object named after the voice), attaches it to the main camera at zero offset and
  // returns its voice; nullptr when there is no such object.
  static EngineSoundVoice* Open(std::string_view eventName);

 private:
  struct Forwarder final : EngineSoundVoice {
    engine::EngineSoundSource* source = nullptr;
    void Start() override {
      if (source) source->StartVoice();
    }
    void SetVolume(float v) override {
      if (source) source->SetVolume(v);
    }
    void SetRpm(float r) override {
      if (source) source->SetRpm(r);
    }
    void SetLoad(float l) override {
      if (source) source->SetLoad(l);
    }
    void SetPitch(float p) override {
      if (source) source->SetPitch(p);
    }
  };
  Forwarder voice_;
};

// Fills the bike's sound links (effects, settings and the engine voice) with the sound
// manager's operations.
void InstallBikeSoundLinks();
void RemoveBikeSoundLinks();

}  // namespace ls
