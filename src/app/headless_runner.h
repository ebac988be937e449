#pragma once
// Runs the engine with no window and a fixed frame step, for tests, scripts and soak
// runs: step N frames or S seconds, inject input, load a scene by name.
#include <string_view>

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace ls::app {

class HeadlessRunner {
 public:
  // Adds an input system to the engine if it has none.
  explicit HeadlessRunner(engine::Engine& engine, double frameSeconds = 1.0 / 60.0);

  void StepFrames(int frames);
  // Real seconds of frames (game time follows the time scale).
  void StepSeconds(double seconds);
  // Frames until `done` holds or `maxSeconds` of frames have run; true if it held.
  template <typename Pred>
  bool StepUntil(Pred done, double maxSeconds) {
    const double end = engine_.clock().realTime + maxSeconds;
    while (!done()) {
      if (engine_.clock().realTime >= end - 1e-9) return false;
      engine_.Frame(frameSeconds_);
    }
    return true;
  }
  void LoadScene(std::string_view name);

  engine::InputState& input() { return input_->state(); }
  engine::Engine& engine() { return engine_; }
  double frameSeconds() const { return frameSeconds_; }

 private:
  engine::Engine& engine_;
  engine::InputSystem* input_;
  double frameSeconds_;
};

}  // namespace ls::app
