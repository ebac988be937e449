#pragma once
// What the window and headless loops do around each frame for --input and --summary:
// play the script's due actions as SDL events before the frame, watch the ride after it,
// and write the summary when the run ends.
#include <functional>
#include <optional>
#include <string>

#include "app/input_script.h"
#include "app/run_summary.h"

namespace ls::app {

class ScriptedRun {
 public:
  ScriptedRun(std::optional<ScriptedInput> input, std::string summaryPath)
      : input_(std::move(input)), summaryPath_(std::move(summaryPath)) {}

  // Before a frame, at `seconds` into the run. False once the script cannot go on (its
  // error is printed); the run should stop.
  bool BeforeFrame(engine::Engine& engine, double seconds, const ScriptSurface& surface,
                   const std::function<void(const SDL_Event&)>& deliver);
  // After a frame, with the run's seconds after it.
  void AfterFrame(engine::Engine& engine, double seconds);
  // At the end of the run: writes the summary. Returns the exit code to use: `exitCode`,
  // or 1 when the script failed or the summary could not be written.
  int Finish(int exitCode);

  bool hasInput() const { return input_.has_value(); }

 private:
  std::optional<ScriptedInput> input_;
  std::string summaryPath_;
  RunWatch watch_;
  bool failed_ = false;
};

}  // namespace ls::app
