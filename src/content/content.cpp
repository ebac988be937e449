#include "content/content.h"

namespace ls::content {

void RegisterContent(engine::Engine& engine) {
  // Until the logo and menus exist, the start scene is an empty stage.
  engine.RegisterScene(kStartScene, [](engine::Engine& e) { e.CreateObject("Stage"); });
}

}  // namespace ls::content
