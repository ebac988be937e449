#include "content/menus/menu_layouts.h"

#include "menus/store/menu_store_manager.h"

namespace ls::content::menu {

using engine::GameObject;

// The store screen (a card until its contents arrive).
void BuildStoreLayout(MenuRoot& r) {
  WidgetBuilder& b = r.b;
  MenuManager& m = r.m;
  engine::Engine& e = r.e;
  GameObject& overlays1 = r.overlays1;
  Transform& o1 = overlays1.transform();
  GameObject& store = b.Group("panelStore", o1);
  const glm::vec2 storeSize{820, 460};
  auto& storeCard = r.Card("Card", store.transform(), "Store", storeSize, {0, 0});
  r.CloseButton(storeCard.transform(), storeSize, &MenuManager::OnStoreCloseButtonClicked);
  r.ComingSoon(storeCard.transform());
  e.CreateObject("MenuStoreManager", &store.transform()).AddComponent<MenuStoreManager>();
  m.panelStoreTweener = &Tweener(store, ScreenOrientation::Top, true, 1200);
}

}  // namespace ls::content::menu
