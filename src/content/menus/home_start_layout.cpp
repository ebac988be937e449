/*
 * Builds the start screen as a full-size touch area with three sliding groups over it: title on
 * the left, prompt and share button at the bottom, promotions on the right. Depth decides who gets
 * a tap: the groups lie one step above the touch area, so their buttons win and the rest of the
 * screen starts the game. The groups' tweeners go into startScreenPanels in the order left,
 * bottom, right.
 */
#include "content/menus/menu_layouts.h"

#include "engine/ui/widget.h"

namespace ls::content::menu {

using engine::GameObject;

namespace {

// The maker's other games on the start screen.
struct Promo {
  const char* name;
  const char* title;
  Color color;
  Handler onClick;
  // The MenuManager field that receives the finished button's GameObject, so each promotion can be
  // shown or hidden by itself.
  engine::GameObject* MenuManager::*button;
};
constexpr Promo kPromos[] = {
    {"btnKestrun", "KESTRUN", Color(0.2f, 0.5f, 0.85f, 1), &MenuManager::OnDownloadKestrun, &MenuManager::btnDownloadKestrun},
    {"btnMorvalo", "MORVALO", Color(0.75f, 0.3f, 0.55f, 1), &MenuManager::OnDownloadMorvalo, &MenuManager::btnDownloadMorvalo}};

}  // namespace

// The start screen: title, touch to start, cross-promotion; the share screen's buttons.
void BuildStartScreen(MenuRoot& r) {
  WidgetBuilder& b = r.b;
  MenuManager& m = r.m;
  GameObject& main = r.main;
  // Created with no size; fillParent below stretches it over its parent. It draws nothing and gets
  // a plain Button component, which makes any free spot a start button.
  auto& touch = b.Area("btnTouchToStart", main.transform(), {0, 0}, {0, 0});
  touch.fillParent = true;
  touch.depth = 5;
  touch.gameObject().AddComponent<ui::Button>().onClick.Subscribe([&m] { m.OnTouchToStartButtonClicked(); });
  m.btnTouchToStart = &touch.gameObject();

  GameObject& left = b.Group("StartLeft", main.transform());
  // One above the touch area's 5. With an equal or lower depth the area could take the taps meant
  // for the buttons in these groups.
  left.GetComponent<ui::Widget>()->depth = 6;
  auto& title = b.Text("Title", left.transform(), "LANESPLIT", 92, {620, 110}, {70, -120}, kText);
  title.anchor = ui::anchor::kTopLeft;
  // With the pivot on the left edge, x = 70 is where the title begins, not its centre. The
  // underline is placed by its centre: 206 - 130 = 76, close to the same edge.
  title.pivot = {0, 0.5f};
  title.align = ui::TextAlign::Left;
  title.effect = ui::TextEffect::Shadow;
  title.effectDistance = {4, -4};
  auto& underline = b.Sprite("Underline", left.transform(), "bar", {260, 10}, {206, -190}, kAccent, ui::anchor::kTopLeft);
  (void)underline;
  m.startScreenPanels[0] = &Tweener(left, ScreenOrientation::Left, true, 900);

  GameObject& bottom = b.Group("StartBottom", main.transform());
  bottom.GetComponent<ui::Widget>()->depth = 6;
  auto& tap = b.Keyed("lblTouchToStart", bottom.transform(), "TapToStart", 40, {700, 60}, {0, 90}, kText);
  tap.anchor = ui::anchor::kBottom;
  m.lblTouchToStart = &tap;
  // A child of the bottom group, so it slides with the touch prompt; separate handles let either
  // be hidden without the other.
  GameObject& shareButtons = b.Group("ShareScreenButtons", bottom.transform());
  auto& closeShare = b.IconButton("btnShareClose", shareButtons.transform(), "IconBack", "Back", {100, 90}, {0, 0});
  closeShare.gameObject().GetComponent<ui::Widget>()->anchor = ui::anchor::kBottomLeft;
  closeShare.transform().localPosition = {80, 80, 0};
  Bind(closeShare, m, &MenuManager::OnShareScreenCloseButtonClicked);
  m.shareScreenButtons = &shareButtons;
  m.startScreenPanels[1] = &Tweener(bottom, ScreenOrientation::Bottom, true, 500);

  GameObject& right = b.Group("StartRight", main.transform());
  right.GetComponent<ui::Widget>()->depth = 6;
  for (int i = 0; i < 2; ++i) {
    const Promo& row = kPromos[i];
    // Rows are 86 apart: -80 for the first and -166 for the second, a gap of 14 between buttons 72
    // high. The more-games button continues the column at -260.
    auto& promo = b.Button(row.name, right.transform(), {190, 72}, {-120, -80.f - 86 * i}, row.color, {}, 20,
                           ui::anchor::kTopRight);
    b.Text("Name", promo.transform(), row.title, 22, {170, 30}, {0, 8}, kText);
    b.Sprite("Stars", promo.transform(), "star", {18, 18}, {0, -18}, kGold);
    Bind(promo, m, row.onClick);
    m.*row.button = &promo.gameObject();
  }
  // Calls the same handler as the more-games button in the bottom bar, which BuildBottomBar
  // switches off.
  auto& more = b.IconButton("btnMoreGames", right.transform(), "IconGrid", "", {80, 72}, {0, 0});
  more.gameObject().GetComponent<ui::Widget>()->anchor = ui::anchor::kTopRight;
  more.transform().localPosition = {-120, -260, 0};
  Bind(more, m, &MenuManager::OnMainMoreGamesButtonClicked);
  m.btnMoreGames = &more.gameObject();
  m.startScreenPanels[2] = &Tweener(right, ScreenOrientation::Right, true, 600);
}

}  // namespace ls::content::menu
