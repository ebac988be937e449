#pragma once
// What the bike and its input read from, and call into, the subsystems around them:
// camera shake and follow, sounds, the ride HUD, the road streamer, traffic, weather and
// the start-up object. Each owning subsystem fills its links when it starts; an empty
// link does nothing (or reads as the documented default), which is also what headless
// tests of the bike get.
#include <string_view>

#include "bike/lane_detection.h"
#include "core/records.h"
#include "engine/render/color.h"

namespace ls {

namespace engine {
class Transform;
}
class EngineSoundVoice;

struct BikeLinks {
  using Op = void (*)();
  using FloatOp = void (*)(float);
  using Flag = bool (*)();

  // Camera (shaker on the main camera, mover on the bike).
  static inline FloatOp shakeWithSpeed = nullptr;
  static inline FloatOp crashWithSpeed = nullptr;
  static inline FloatOp fallShake = nullptr;
  static inline Op cameraPush = nullptr;
  static inline Op cameraReset = nullptr;

  // Sounds.
  static inline Op playCarImpact = nullptr;
  static inline Op playCarCrash = nullptr;
  static inline Op playMetalScrapeLoop = nullptr;
  static inline Op stopMetalScrapeLoop = nullptr;
  static inline Op playWheelieEnd = nullptr;
  static inline Op playMotorHorn = nullptr;
  static inline Op stopMotorHorn = nullptr;
  static inline Op playRain = nullptr;
  static inline void (*playHorn)(HornType) = nullptr;  // a hit vehicle's horn
  static inline Flag isSfxMuted = nullptr;           // empty: not muted
  static inline float (*sfxVolume)() = nullptr;      // empty: 1
  // Opens the synthesizer voice of a bike sound event, attached to the main camera;
  // empty or nullptr: the bike's own silent voice.
  static inline EngineSoundVoice* (*openEngineVoice)(std::string_view eventName) = nullptr;

  // Ride HUD. The horn key goes through the HUD's handlers; empty: straight to the bike.
  static inline Op onHornPressed = nullptr;
  static inline Op onHornReleased = nullptr;
  // Reports the end of riding; empty: the ride is simply marked Finished.
  static inline Op handleGameOver = nullptr;
  static inline Op startCrashEffect = nullptr;

  // Road streaming.
  static inline Flag isMotorInTunnel = nullptr;
  static inline Flag isMotorInTunnelShadow = nullptr;
  // The scene's lens-flare object; empty or nullptr: none.
  static inline engine::Transform* (*lensFlare)() = nullptr;

  // Traffic layout in force; false leaves the layout empty (lane 0, own side).
  static inline bool (*getLaneLayout)(LaneLayout& out) = nullptr;

  // Weather: the active preset's fog colour; false keeps the mirror's colour.
  static inline bool (*getFogColor)(engine::Color& out) = nullptr;

  // Start-up object: the frame time that runs on while paused; empty: the engine's
  // unscaled frame time.
  static inline float (*smartRealTime)() = nullptr;

  // Empties every link (tests call it between cases).
  static void ResetToDefaults();
};

inline void CallLink(BikeLinks::Op op) {
  if (op) op();
}
inline void CallLink(BikeLinks::FloatOp op, float v) {
  if (op) op(v);
}
inline bool ReadLink(BikeLinks::Flag flag, bool fallback = false) { return flag ? flag() : fallback; }

}  // namespace ls
