#pragma once
// What every menu screen's builder shares: the menu root (the engine, the widget builder,
// MenuManager and the layers the screens go in), titled cards and close buttons, the slide
// animators, and a row of options with its glow and selection markers.
//
// BuildMenuScene (content/menu_scene.cpp) calls one builder per screen, in the order the
// widgets are created; each screen's builder lives in content/menus/<screen>_layout.cpp.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "content/menu_widgets.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "menus/menu_item_mover.h"
#include "menus/menu_item_tweener.h"
#include "menus/menu_manager.h"

namespace ls {
class CameraTweener;
class OrbitCameraControl;
}  // namespace ls

namespace ls::content::menu {

using Handler = void (MenuManager::*)();

// Width of the garage's right panel, which the play button and the info cards line up with
// (MenuGlobals::garageUiBarSize).
inline constexpr float kRightPanelWidth = 346;

void Bind(ui::Button& button, MenuManager& m, Handler handler);
MenuItemTweener& Tweener(engine::GameObject& o, ScreenOrientation side, bool startOutside, float distance = 1200);
MenuItemMover& Mover(engine::GameObject& o, ScreenOrientation side, glm::vec3 distance);

// The stand with the bike on show and the camera rig looking at it.
struct MenuStage {
  Transform& stand;
  OrbitCameraControl& orbit;
  CameraTweener& cameraTweener;
};

struct MenuRoot {
  engine::Engine& e;
  WidgetBuilder b;
  MenuManager& m;
  Transform& root;
  engine::GameObject& main;       // the screens and bars, depth 0
  engine::GameObject& overlays1;  // the level-1 panels over the screens
  engine::GameObject& overlays2;  // the level-2 panels (none built yet)

  // A titled card; the title by key.
  ui::Sprite& Card(const char* name, Transform& parent, std::string_view titleKey, glm::vec2 size, glm::vec2 pos,
                   glm::vec2 anchorAt = ui::anchor::kCenter);
  ui::Button& CloseButton(Transform& card, glm::vec2 cardSize, Handler handler);
  // Says why a card is empty until its screen's contents arrive (they replace this).
  void ComingSoon(Transform& card);
  ui::Sprite& Backdrop(int level, Transform& parent);
};

// The UiRoot, MenuManager on it, the layers, the three modal backdrops and the dashed band.
MenuRoot BuildMenuRoot(engine::Engine& e, const MenuStage& stage);

// Options laid out in a row: a button per option with a keyed label, the glow and selection
// markers behind them.
struct OptionSpec {
  std::string_view key;  // the button's name and its label's text key
  Handler onClick;
  Color color;
  std::string_view icon;  // empty: none
};
template <size_t N>
void OptionRow(MenuRoot& r, Transform& parent, const std::array<OptionSpec, N>& specs,
               std::array<MenuOption, N>& options, MenuMarkers& markers, glm::vec2 size, float y, float spacing) {
  WidgetBuilder& b = r.b;
  auto& glow = b.Sprite("Glow", parent, "button", size + glm::vec2(14, 14), {0, y}, Color(1, 0.55f, 0.15f, 0.95f));
  auto& selection = b.Sprite("Selection", parent, "bar", {size.x - 30, 6}, {0, y - size.y / 2 - 12}, kAccent);
  markers.glow = &glow.transform();
  markers.selection = &selection.transform();
  const float x0 = -spacing * static_cast<float>(N - 1) / 2;
  for (size_t i = 0; i < N; ++i) {
    const OptionSpec& spec = specs[i];
    auto& btn = b.Button(std::string(spec.key).c_str(), parent, size, {x0 + spacing * static_cast<float>(i), y},
                         spec.color);
    btn.gameObject().template GetComponent<ui::Widget>()->depth = 2;
    if (!spec.icon.empty())
      b.Sprite("Icon", btn.transform(), spec.icon, {size.y * 0.38f, size.y * 0.38f}, {0, size.y * 0.1f},
               Color(1, 1, 1, 0.9f));
    Bind(btn, r.m, spec.onClick);
    auto& label = b.Keyed("Label", btn.transform(), spec.key, 24, {size.x - 10, 34}, {0, -size.y / 2 + 26}, kText);
    label.effect = ui::TextEffect::Outline;
    label.effectColor = Color(0, 0, 0, 0.7f);
    options[i] = {&btn, &label};
  }
  // The glow draws behind the buttons and the selection bar over them; both move with them.
  glow.depth = 1;
  selection.depth = 3;
}

}  // namespace ls::content::menu
