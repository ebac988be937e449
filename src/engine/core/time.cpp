/*
 * Gives component code static access to the current engine's clock: reads fetch the clock anew on
 * each call, and a scale change is passed to the engine.
 */
#include "engine/core/time.h"

#include "engine/core/engine.h"

namespace ls::engine {

float Time::deltaTime() {
  const Clock& c = Engine::Current().clock();
  // Inside a physics step the caller sees the fixed step, so per-second motion written with
  // deltaTime works in both passes.
  return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::Current().clock().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Engine::Current().clock().fixedDeltaTime; }
float Time::timeScale() { return Engine::Current().clock().timeScale; }
void Time::SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }
float Time::time() { return static_cast<float>(Engine::Current().clock().gameTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(Engine::Current().clock().realTime); }
int64_t Time::frameCount() { return Engine::Current().clock().frameCount; }
int64_t Time::fixedStepCount() { return Engine::Current().clock().fixedStepCount; }

}  // namespace ls::engine
