#pragma once
// A sound source on an object: a clip (by recipe name) with play, stop, is-playing,
// volume, pitch, mute and loop, placed in 3D by its transform when spatialBlend > 0.
// Without an AudioSystem it keeps its state and plays nothing (tests, --no-sound).
#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace ls::engine {

class AudioSystem;

class AudioSource : public Component {
 public:
  std::string clipName;
  float volume = 1;
  float pitch = 1;
  bool mute = false;
  bool loop = false;
  bool playOnAwake = false;
  float spatialBlend = 0;     // 0 plain stereo, 1 placed by distance and pan
  float minDistance = 2;      // full volume inside this distance
  float maxDistance = 250;    // silent beyond
  float echoSend = 1;         // share that the echo zone repeats

  AudioSource() = default;
  explicit AudioSource(std::string clip, bool looping = false) : clipName(std::move(clip)), loop(looping) {}
  ~AudioSource() override;

  // Plays the clip from the start (restarting it when it plays already).
  void Play();
  void Stop();
  bool IsPlaying() const;
  // How many times Play has started the clip.
  uint32_t playCount() const { return generation_; }

  void Awake() override;
  void OnDisable() override;

 private:
  AudioSystem* System() const;
  mutable AudioSystem* system_ = nullptr;
  int slot_ = -1;
  uint32_t generation_ = 0;
  bool isPlaying_ = false;
};

}  // namespace ls::engine
