#pragma once
// The phone's game service behind the game's interface (Android builds only): every call goes
// to the static methods of org.lanesplit.services.GameServiceBridge (android/), which talks to
// the platform's service and answers through native methods from whatever thread it uses.
// Answers are queued and handed to their callbacks on the main thread at the start of the next
// frame, so the binding is also an engine system. What the interface reads at once (signed in,
// the player's name, achievements, best scores) comes from what the answers left here.
#if defined(__ANDROID__)
#include <memory>

#include "engine/core/engine_system.h"
#include "engine/platform/game_services.h"

namespace ls::engine {

class AndroidGameService : public GameService, public EngineSystem {};

// Add it to the engine (for its frames) and attach it to the game's facade.
std::unique_ptr<AndroidGameService> CreateAndroidGameService();

}  // namespace ls::engine
#endif
