#pragma once
// The bike's side of the engine-sound synthesizer: one voice per ride, addressed by the
// bike's sound event name. The sound subsystem supplies the real voice through
// BikeLinks::openEngineVoice; without one the bike feeds a silent voice that only keeps
// the last values (what tests read).
namespace ls {

class EngineSoundVoice {
 public:
  virtual ~EngineSoundVoice() = default;
  virtual void Start() = 0;
  virtual void SetVolume(float volume) = 0;
  virtual void SetRpm(float rpm) = 0;
  virtual void SetLoad(float load) = 0;
  virtual void SetPitch(float pitch) = 0;
};

class SilentEngineSoundVoice final : public EngineSoundVoice {
 public:
  void Start() override { isStarted = true; }
  void SetVolume(float v) override { volume = v; }
  void SetRpm(float r) override { rpm = r; }
  void SetLoad(float l) override { load = l; }
  void SetPitch(float p) override { pitch = p; }

  bool isStarted = false;
  float volume = 0, rpm = 0, load = 0, pitch = 1;
};

}  // namespace ls
