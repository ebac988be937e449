#include "content/menus/menu_layouts.h"

#include "menus/career/menu_career_manager.h"

namespace ls::content::menu {

using engine::GameObject;

// The career screen.
void BuildCareerLayout(MenuRoot& r) {
  WidgetBuilder& b = r.b;
  MenuManager& m = r.m;
  engine::Engine& e = r.e;
  GameObject& main = r.main;
  GameObject& screen = b.Group("panelCareer", main.transform());
  auto& card = r.Card("Card", screen.transform(), "Career", {780, 460}, {-150, 10});
  MenuCareerManager& career = e.CreateObject("MenuCareerManager").AddComponent<MenuCareerManager>();
  auto& mission = b.Text("lblSelectedMission", card.transform(), "", 26, {700, 200}, {0, 30}, kText);
  mission.SetWrapWidth(680);
  career.lblSelectedMission = &mission;
  auto& upgrade = b.Button("btnUpgrade", card.transform(), {300, 64}, {-170, -170}, kAccent, "Upgrade", 22);
  Bind(upgrade, m, &MenuManager::GoToGarageFromCareerMenuForUpgrade);
  auto& newBike = b.Button("btnNewBike", card.transform(), {300, 64}, {170, -170}, kPanelLight, "Garage", 22);
  Bind(newBike, m, &MenuManager::GoToGarageFromCareerMenuForNewBike);
  m.panelCareerTweener = &Tweener(screen, ScreenOrientation::Left, true, 1400);
}

}  // namespace ls::content::menu
