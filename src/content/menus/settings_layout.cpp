#include "content/menus/menu_layouts.h"

#include "menus/settings/menu_settings_manager.h"

namespace ls::content::menu {

using engine::GameObject;

// The settings screen (a card until its contents arrive).
void BuildSettingsLayout(MenuRoot& r) {
  WidgetBuilder& b = r.b;
  MenuManager& m = r.m;
  engine::Engine& e = r.e;
  GameObject& overlays1 = r.overlays1;
  Transform& o1 = overlays1.transform();
  GameObject& settings = b.Group("panelSettings", o1);
  const glm::vec2 settingsSize{640, 420};
  auto& settingsCard = r.Card("Card", settings.transform(), "Settings", settingsSize, {0, 0});
  r.CloseButton(settingsCard.transform(), settingsSize, &MenuManager::OnSettingsCloseButtonClicked);
  r.ComingSoon(settingsCard.transform());
  e.CreateObject("MenuSettingsManager", &settings.transform()).AddComponent<MenuSettingsManager>();
  m.panelSettingsTweener = &Tweener(settings, ScreenOrientation::Top, true, 1200);
}

}  // namespace ls::content::menu
