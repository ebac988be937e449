/*
 * Plays scripted input before each frame, samples the ride after it and settles the exit code at
 * the end. A script failure stays in failed_, so later BeforeFrame calls return false without
 * playing more.
 */
#include "app/scripted_run.h"

#include <cstdio>

namespace ls::app {

bool ScriptedRun::BeforeFrame(engine::Engine& engine, double seconds, const ScriptSurface& surface,
                              const std::function<void(const SDL_Event&)>& deliver) {
  if (!input_ || failed_) return !failed_;
  if (!input_->Play(seconds, engine, surface, deliver)) {
    std::fprintf(stderr, "%s\n", input_->error().c_str());
    failed_ = true;
  }
  return !failed_;
}

void ScriptedRun::AfterFrame(engine::Engine& engine, double seconds) {
  if (!summaryPath_.empty()) watch_.Observe(engine, seconds);
}

int ScriptedRun::Finish(int exitCode) {
  // The summary is still written after a failed script.
  if (failed_) exitCode = 1;
  if (summaryPath_.empty()) return exitCode;
  std::string error;
  if (!WriteSummary(watch_.summary(), summaryPath_, error)) {
    std::fprintf(stderr, "summary: %s\n", error.c_str());
    return 1;
  }
  return exitCode;
}

}  // namespace ls::app
