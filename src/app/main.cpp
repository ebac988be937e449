// lanesplit: the game's entry point. Builds the engine and its systems, registers the
// game's content, then runs either the window loop or the headless runner.
#include <cstdio>
#include <memory>

#include "app/command_line.h"
#include "app/headless_runner.h"
#include "content/content.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

namespace {

int RunHeadless(ls::engine::Engine& engine, const ls::app::AppOptions& opts) {
  ls::app::HeadlessRunner runner(engine);
  runner.StepSeconds(opts.seconds);
  std::printf("headless: scene %s, %.1f s, %lld frames\n", engine.activeSceneName().c_str(), engine.clock().realTime,
              static_cast<long long>(engine.clock().frameCount));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  ls::app::AppOptions opts;
  if (auto code = ls::app::ParseCommandLine(argc, argv, opts)) return *code;

  ls::engine::Engine engine(opts.seed);
  engine.AddSystem(std::make_unique<ls::engine::InputSystem>());
  ls::content::RegisterContent(engine);
  engine.LoadScene(opts.scene.empty() ? ls::content::kStartScene : opts.scene);

  if (opts.headless) return RunHeadless(engine, opts);
  ls::Log("the window is not available in this build; running headless");
  if (opts.seconds <= 0) opts.seconds = 1;
  return RunHeadless(engine, opts);
}
