#pragma once
// Engine clock. Game time = real time x time scale; physics steps spend game time in
// fixed 0.02 s steps. A time scale of 0.0000001 (the game's pause) stops steps and
// game-time waits while real time runs on.
#include <cstdint>

namespace ls::engine {

struct Clock {
  double realTime = 0;        // seconds since start
  double gameTime = 0;        // scaled seconds since start
  float deltaTime = 0;        // this frame's game-time delta (fixedDeltaTime inside a step)
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maxDeltaTime = 0.25f;  // caps catch-up after a stall
  int64_t frameCount = 0;
  int64_t fixedStepCount = 0;
  bool inFixedStep = false;
  double fixedAccumulator = 0;
};

// Static view of the current engine's clock, for component code.
struct Time {
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float time();                  // game seconds
  static float realtimeSinceStartup();  // real seconds
  static int64_t frameCount();
  static int64_t fixedStepCount();
};

}  // namespace ls::engine
