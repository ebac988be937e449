/*
 * Builds the frame the menu screens hang on: a UiRoot object with MenuManager below it, three
 * layer groups, and modal backdrops set between the layers by depth. BuildMenuRoot returns these
 * as a MenuRoot, whose methods, together with Bind, Tweener and Mover, give the screen builders
 * their cards, clicks and slides. MenuManager is handed pointers to the backdrops and the dashed
 * band as they are made.
 */
#include "content/menus/menu_builder.h"

#include "engine/ui/event_trigger.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/widget.h"
#include "menus/menu_item_alpha.h"
#include "menus/orbit_camera_control.h"
#include "world/camera_shaker.h"

namespace ls::content::menu {

using engine::GameObject;

// The click keeps a raw pointer to the manager, so the manager must outlive the button.
void Bind(ui::Button& button, MenuManager& m, Handler handler) {
  MenuManager* mm = &m;
  button.onClick.Subscribe([mm, handler] { (mm->*handler)(); });
}

// A widget that starts outside also starts inactive. The vertical travel is 0.6 of the horizontal:
// a distance of 1200 gives 1200 sideways and 720 up.
MenuItemTweener& Tweener(GameObject& o, ScreenOrientation side, bool startOutside, float distance) {
  auto& t = o.AddComponent<MenuItemTweener>();
  t.screenOrientation = side;
  t.startOutside = startOutside;
  t.startDeactive = startOutside;
  t.moveRightVec = {distance, 0, 0};
  t.moveUpVec = {0, distance * 0.6f, 0};
  return t;
}

// Unlike in Tweener, one vector serves both directions, so the caller picks its axis to suit the
// side.
MenuItemMover& Mover(GameObject& o, ScreenOrientation side, glm::vec3 distance) {
  auto& m = o.AddComponent<MenuItemMover>();
  m.screenOrientation = side;
  m.startOutside = true;
  m.isInside = false;
  m.moveRightVec = distance;
  m.moveUpVec = distance;
  return m;
}

// An empty key gives a card with no title or bar. Positions count from the card's middle: the
// title of a card 586 high sits at 293 - 34 = 259.
ui::Sprite& MenuRoot::Card(const char* name, Transform& parent, std::string_view titleKey, glm::vec2 size,
                           glm::vec2 pos, glm::vec2 anchorAt) {
  auto& card = b.Panel(name, parent, size, pos, kPanel, anchorAt);
  if (!titleKey.empty()) {
    auto& title = b.Keyed("Title", card.transform(), titleKey, 26, {size.x - 40, 36}, {0, size.y / 2 - 34}, kText);
    title.effect = ui::TextEffect::Shadow;
    b.Sprite("TitleBar", card.transform(), "bar", {60, 5}, {0, size.y / 2 - 58}, kAccent);
  }
  return card;
}

ui::Button& MenuRoot::CloseButton(Transform& card, glm::vec2 cardSize, Handler handler) {
  auto& close = b.Button("btnClose", card, {52, 52}, {cardSize.x / 2 - 30, cardSize.y / 2 - 30},
                         Color(0.85f, 0.2f, 0.16f, 1));
  b.Text("X", close.transform(), "X", 24, {40, 40}, {0, 1});
  Bind(close, m, handler);
  return close;
}

// Says why a card is empty until its screen's contents arrive (they replace this).
void MenuRoot::ComingSoon(Transform& card) {
  b.Sprite("ComingSoonIcon", card, "IconWrench", {64, 64}, {0, 40}, kDim);
  b.Keyed("lblComingSoon", card, "ComingSoon", 28, {500, 40}, {0, -30}, kDim);
}

// The level is the depth to draw at, not an index. The backdrop starts transparent and inactive.
ui::Sprite& MenuRoot::Backdrop(int level, Transform& parent) {
  auto& s = b.Sprite("ModalBackground", parent, "white", {0, 0}, {0, 0}, Color(0.02f, 0.03f, 0.05f, 1));
  s.fillParent = true;
  s.alpha = 0;
  s.raycastTarget = true;
  s.depth = level;
  s.gameObject().AddComponent<ui::TouchBlocker>();
  s.gameObject().SetActive(false);
  return s;
}

MenuRoot BuildMenuRoot(engine::Engine& e, const MenuStage& stage) {
  WidgetBuilder b{e};
  GameObject& rootObject = e.CreateObject("UiRoot");
  // Drawn from the menu's first step on, once every panel has taken its place.
  rootObject.AddComponent<ui::UiRoot>().SetEnabled(false);
  Transform& root = rootObject.transform();
  auto& m = e.CreateObject("MenuManager", &root).AddComponent<MenuManager>();
  m.cameraTweener = &stage.cameraTweener;
  m.cameraRotator = &stage.orbit;

  // Depths step by ten so that a backdrop falls between two layers: main 0, backdrop 10, overlays1
  // 20, backdrop 30, overlays2 40, backdrop 50.
  GameObject& main = b.Group("Main", root);
  main.GetComponent<ui::Widget>()->depth = 0;
  GameObject& overlays1 = b.Group("Overlays1", root);
  overlays1.GetComponent<ui::Widget>()->depth = 20;
  GameObject& overlays2 = b.Group("Overlays2", root);
  overlays2.GetComponent<ui::Widget>()->depth = 40;
  MenuRoot r{e, b, m, root, main, overlays1, overlays2};
  m.modalBackgrounds[0] = &r.Backdrop(10, root);
  m.modalBackgrounds[1] = &r.Backdrop(30, root);
  m.modalBackgrounds[2] = &r.Backdrop(50, root);

  // Dashed background behind the choice screens: a darkening band.
  auto& dashed = b.Sprite("DashedBackground", main.transform(), "white", {0, 0}, {0, 0}, Color(0.02f, 0.03f, 0.05f, 0.6f));
  dashed.fillParent = true;
  dashed.depth = -10;
  auto& dashedAlpha = dashed.gameObject().AddComponent<MenuItemAlpha>();
  dashedAlpha.startInvisible = true;
  m.dashedBackgroundAlpha = &dashedAlpha;
  return r;
}

}  // namespace ls::content::menu
