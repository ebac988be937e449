/*
 * Drives the engine frame by frame at a fixed step, reusing its input system or adding one, and
 * stops stepping early once a quit is requested.
 */
#include "app/headless_runner.h"

#include <cmath>
#include <memory>

namespace ls::app {

HeadlessRunner::HeadlessRunner(engine::Engine& engine, double frameSeconds)
    : engine_(engine), frameSeconds_(frameSeconds) {
  input_ = engine.GetSystem<engine::InputSystem>();
  if (!input_) input_ = &engine.AddSystem(std::make_unique<engine::InputSystem>());
}

void HeadlessRunner::StepFrames(int frames) {
  for (int i = 0; i < frames && !engine_.quitRequested(); ++i) engine_.Frame(frameSeconds_);
}

void HeadlessRunner::StepSeconds(double seconds) {
  // Rounds to the nearest frame, so 0.1 seconds at 1/60 gives 6 frames even if the division lands
  // just below 6.
  StepFrames(static_cast<int>(std::llround(seconds / frameSeconds_)));
}

void HeadlessRunner::LoadScene(std::string_view name) {
  engine_.LoadScene(name);
  // One frame so the scene's components Start.
  engine_.Frame(frameSeconds_);
}

}  // namespace ls::app
