#include "content/menus/menu_layouts.h"

#include "engine/ui/event_trigger.h"
#include "menus/menu_tutorial_manager.h"

namespace ls::content::menu {

using engine::GameObject;

// The tutorials' mask: over every panel, under the message box. Each tutorial brings its
// own bubble; until it has one it never shows.
void BuildTutorialMask(MenuRoot& r) {
  WidgetBuilder& b = r.b;
  engine::Engine& e = r.e;
  Transform& root = r.root;
  auto& tutorials = e.CreateObject("MenuTutorialManager").AddComponent<MenuTutorialManager>();
  auto& mask = b.Sprite("panelTutorialMask", root, "white", {0, 0}, {0, 0}, Color(0.02f, 0.03f, 0.05f, 0.8f));
  mask.fillParent = true;
  mask.raycastTarget = true;
  mask.depth = 45;
  mask.gameObject().AddComponent<ui::TouchBlocker>();
  mask.gameObject().SetActive(false);
  tutorials.panelTutorialMask = &mask.gameObject();
}

}  // namespace ls::content::menu
