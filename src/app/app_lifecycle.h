#pragma once
// How the app leaves, whatever ends it: the window closing, the exit dialog's Yes (the
// engine's quit request), SIGTERM or SIGINT, or the system telling a mobile app it is
// going away. Each of these ends the loop, and the loop's end flushes the profile; the
// system's "terminating" and "going to the background" notices flush at once, because
// the process may be killed without another frame.
#include <SDL2/SDL_events.h>

namespace ls::app {

// SIGTERM and SIGINT only raise a flag (the one thing a handler may safely do); the loops
// poll it between frames and end as if the window had closed.
void InstallQuitSignalHandlers();
bool QuitSignalReceived();
void ClearQuitSignal();  // tests

enum class LifecycleAction { None, Quit, FlushNow };
LifecycleAction ClassifyLifecycleEvent(const SDL_Event& e);

// Commits every buffered write of the current engine's store. True when the profile is on
// disk (or there was nothing to write).
bool FlushProfile();

// The window and headless loops call this once, on their way out; a headless run exits
// non-zero when it returns false.
bool FlushProfileOnExit();

}  // namespace ls::app
