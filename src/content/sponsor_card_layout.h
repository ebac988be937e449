#pragma once
// The desktop stand-in ad service's sponsor card, registered as the template
// SponsorCard::kTemplate (instantiated over the current screen's widget root).
#include "engine/core/engine.h"

namespace ls::content {
void RegisterSponsorCard(engine::Engine& engine);
}
