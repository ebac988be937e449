#include "app/app_lifecycle.h"

#include <csignal>

#include "engine/core/log.h"
#include "persistence/save_manager.h"
#include "persistence/save_status.h"

namespace ls::app {
namespace {

volatile std::sig_atomic_t quitSignal = 0;

extern "C" void OnQuitSignal(int signal) { quitSignal = signal; }

}  // namespace

void InstallQuitSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a blocking wait returns early, so the loop notices the flag soon.
  action.sa_flags = 0;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

bool QuitSignalReceived() { return quitSignal != 0; }

void ClearQuitSignal() { quitSignal = 0; }

LifecycleAction ClassifyLifecycleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      return LifecycleAction::Quit;
    case SDL_WINDOWEVENT:
      return e.window.event == SDL_WINDOWEVENT_CLOSE ? LifecycleAction::Quit : LifecycleAction::None;
    case SDL_APP_TERMINATING:
    case SDL_APP_WILLENTERBACKGROUND:
      return LifecycleAction::FlushNow;
    default:
      return LifecycleAction::None;
  }
}

bool FlushProfile() {
  SaveManager::SaveAllGameData();
  return !SaveStatus::LastSaveFailed();
}

bool FlushProfileOnExit() {
  // A profile that could not be opened, or that a newer game wrote, took none of this
  // run's writes, even though the stand-in store in memory did.
  const bool kept = SaveStatus::openNotice != ProfileOpenNotice::CannotOpen &&
                    SaveStatus::openNotice != ProfileOpenNotice::NewerVersion;
  const bool saved = FlushProfile() && kept;
  if (QuitSignalReceived()) Logf("app: quit signal %d; profile %s", static_cast<int>(quitSignal), saved ? "saved" : "NOT saved");
  return saved;
}

}  // namespace ls::app
