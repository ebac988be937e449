#include "menus/menu_item_types.h"

#include <algorithm>

#include "core/utility.h"

namespace ls {

float MenuFrameTime() {
  // Stands in for the start-up object's smart real time: same rule, read from the clock.
  if (Utility::IsGamePaused()) return std::min(0.1f, engine::Time::unscaledDeltaTime());
  return engine::Time::deltaTime();
}

engine::TweenOptions MenuTweenOptions(float delaySeconds, engine::Ease ease) {
  engine::TweenOptions o;
  o.delaySeconds = delaySeconds;
  o.ease = ease;
  o.realTime = engine::Time::timeScale() <= 0.9f;
  return o;
}

engine::Routine WaitMenuSeconds(float seconds) {
  float waited = 0;
  while (waited < seconds) {
    co_await engine::NextFrame();
    waited += MenuFrameTime();
  }
}

}  // namespace ls
