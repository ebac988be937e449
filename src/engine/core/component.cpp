/*
 * Gives a component access to its owner's transform and engine, and passes changes of state and
 * routines on to them.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace ls::engine {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && !destroying_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  // Setting the same value again stops here, so the owner is refreshed only on a real change.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  owner_->RefreshActivity();
}

RoutineId Component::StartRoutine(Routine routine) {
  if (destroying_ || !owner_->activeInHierarchy()) return {};  // as a deactivated object can't run one
  // Started under this component, which is the key StopAllRoutines uses.
  return engine().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { engine().routines().Stop(id); }
void Component::StopAllRoutines() { engine().routines().StopAllOf(this); }

}  // namespace ls::engine
