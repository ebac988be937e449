/*
 * Builds the cloud save panel, the panel that compares saves before an action, and the
 * achievements panel, all on the second overlay layer. For each manager component the code creates
 * the component first, then the widgets, because the widgets' click callbacks need the component's
 * address and its fields receive pointers to the finished widgets. Nothing here reads a save or
 * decides what to show: it sets positions, colours and wiring, and the managers work later through
 * the stored pointers. Several widgets share one spot on purpose, so their visibility has to be
 * switched from outside.
 */
#include "content/menus/menu_layouts.h"

#include "menus/cloud/menu_achievements_panel.h"
#include "menus/cloud/menu_cloud_manager.h"
#include "rewards/achievements.h"

namespace ls::content::menu {

using engine::GameObject;

namespace {

using C = MenuCloudManager;

// The callback keeps a bare pointer to the manager and a copy of the member function pointer, so
// the manager must stay at the same address for as long as the button can be clicked. The handler
// takes no arguments, so a button that needs to say which item it stands for needs a handler of
// its own.
ui::Button& Act(WidgetBuilder& b, C& c, const char* name, Transform& parent, std::string_view key, glm::vec2 size,
                glm::vec2 pos, Color color, void (C::*handler)()) {
  auto& btn = b.Button(name, parent, size, pos, color, key, 22);
  C* self = &c;
  btn.onClick.Subscribe([self, handler] { (self->*handler)(); });
  return btn;
}

// The position is worked out from cardSize, which must be the size the card was made with. For the
// 760 by 420 card the centre lands at (350, 180), and the 52 unit button ends 4 units inside the
// card's right and top edges.
ui::Button& Close(WidgetBuilder& b, C& c, Transform& card, glm::vec2 cardSize, void (C::*handler)()) {
  auto& close = b.Button("btnClose", card, {52, 52}, {cardSize.x / 2 - 30, cardSize.y / 2 - 30},
                         Color(0.85f, 0.2f, 0.16f, 1));
  b.Text("X", close.transform(), "X", 24, {40, 40}, {0, 1});
  C* self = &c;
  close.onClick.Subscribe([self, handler] { (self->*handler)(); });
  return close;
}

// Returns the label pointers by value for the manager to fill in. The four lines under the title
// are 34 units apart, from 26 down to -76; the box reaches 100 units below its centre, so a fifth
// line at -110 would fall outside it.
C::Column SummaryColumn(WidgetBuilder& b, Transform& card, const char* name, float x) {
  C::Column col;
  auto& box = b.Panel(name, card, {300, 200}, {x, 10}, kPanelLight);
  col.root = &box.gameObject();
  Transform& t = box.transform();
  col.title = &b.Text("lblTitle", t, "", 24, {280, 34}, {0, 72}, kAccent);
  col.date = &b.Text("lblDate", t, "", 19, {280, 30}, {0, 26}, kText);
  col.cash = &b.Text("lblCash", t, "", 19, {280, 30}, {0, -8}, kText);
  col.gold = &b.Text("lblGold", t, "", 19, {280, 30}, {0, -42}, kGold);
  col.bikes = &b.Text("lblBikes", t, "", 19, {280, 30}, {0, -76}, kText);
  return col;
}

}  // namespace

// The cloud screen: the panel with what this device and the cloud hold and its four
// actions, and the info panel that compares them before an action is confirmed.
void BuildCloudLayout(MenuRoot& r) {
  WidgetBuilder& b = r.b;
  C& c = r.e.CreateObject("MenuCloudManager").AddComponent<C>();
  Transform& o2 = r.overlays2.transform();

  GameObject& panel = b.Group("panelCloud", o2);
  const glm::vec2 size{760, 420};
  auto& card = r.Card("Card", panel.transform(), "Cloud", size, {0, 0});
  Transform& ct = card.transform();
  Close(b, c, ct, size, &C::OnCloudCloseClicked);
  auto& summary = b.Text("lblCloudSummary", ct, "", 22, {680, 90}, {0, 40}, kText);
  c.lblCloudSummary = &summary;
  // The waiting text lies over the same strip as the button row below (y -110 against -120), so
  // the two are meant to replace each other. That is why the manager gets the whole button group
  // as one object as well as the single buttons.
  c.lblPleaseWait = &b.Keyed("lblPleaseWait", ct, "MessagePleaseWait", 26, {600, 40}, {0, -110}, kDim).gameObject();
  GameObject& picker = b.Group("SnapshotPicker", ct, {0, -34});
  c.snapshotPicker = &picker;
  c.lblSnapshotPick = &b.Text("lblSnapshotPick", picker.transform(), "", 20, {340, 34}, {0, 0}, kDim);
  auto& previous = Act(b, c, "btnCloudSnapshotPrevious", picker.transform(), "", {52, 44}, {-210, 0}, kPanelLight,
                       &C::OnCloudSnapshotPreviousClicked);
  // Both buttons use the same arrow sprite; the half turn makes this one point the other way.
  b.Sprite("Arrow", previous.transform(), "arrow", {24, 24}, {0, 0}, kText).transform().SetLocalEulerAngles({0, 0, 180});
  auto& next = Act(b, c, "btnCloudSnapshotNext", picker.transform(), "", {52, 44}, {210, 0}, kPanelLight,
                   &C::OnCloudSnapshotNextClicked);
  b.Sprite("Arrow", next.transform(), "arrow", {24, 24}, {0, 0}, kText);
  c.btnSnapshotPrevious = &previous.gameObject();
  c.btnSnapshotNext = &next.gameObject();
  // The picker starts hidden, after its children are built and their pointers stored, and is shown
  // through c.snapshotPicker.
  picker.SetActive(false);
  GameObject& buttons = b.Group("Buttons", ct, {0, -120});
  c.cloudButtonGroup = &buttons;
  // x0 is the centre of the first of four buttons in a row centred on the group. The row is 4 *
  // 160 + 3 * 14 = 682 wide, so x0 = -341 + 80 = -261 and the others follow at -87, 87 and 261. A
  // fifth button needs both counts in the formula changed.
  const float bw = 160, gap = 14, x0 = -(bw * 4 + gap * 3) / 2 + bw / 2;
  c.btnSave = &Act(b, c, "btnCloudSave", buttons.transform(), "Save", {bw, 64}, {x0, 0}, kGreen, &C::OnCloudSaveClicked)
                   .gameObject();
  c.btnLoad = &Act(b, c, "btnCloudLoad", buttons.transform(), "Load", {bw, 64}, {x0 + (bw + gap), 0},
                   Color(0.2f, 0.42f, 0.7f, 1), &C::OnCloudLoadClicked).gameObject();
  c.btnDelete = &Act(b, c, "btnCloudDelete", buttons.transform(), "Delete", {bw, 64}, {x0 + 2 * (bw + gap), 0},
                     Color(0.7f, 0.22f, 0.18f, 1), &C::OnCloudDeleteClicked).gameObject();
  c.btnRestore = &Act(b, c, "btnCloudRestore", buttons.transform(), "CloudRestore", {bw, 64}, {x0 + 3 * (bw + gap), 0},
                      kPanelLight, &C::OnCloudRestoreClicked).gameObject();
  c.panelCloudTweener = &Tweener(panel, ScreenOrientation::Top, true, 1200);

  GameObject& info = b.Group("panelCloudInfo", o2);
  const glm::vec2 infoSize{900, 560};
  auto& infoCard = r.Card("Card", info.transform(), "", infoSize, {0, 0});
  Transform& it = infoCard.transform();
  Close(b, c, it, infoSize, &C::OnCloudInfoCloseClicked);
  c.lblInfoHeader = &b.Text("lblHeader", it, "", 30, {700, 44}, {0, 236}, kText);
  c.lblInfoWarning = &b.Text("lblWarning", it, "", 21, {820, 60}, {0, 176}, kAccent);
  // The boxes are 300 wide, so Left and Right leave 160 units between them, where the arrow sits,
  // while Middle overlaps each of them by 70. Middle therefore suits a single summary, and the
  // pair suits a comparison.
  c.left = SummaryColumn(b, it, "Left", -230);
  c.middle = SummaryColumn(b, it, "Middle", 0);
  c.right = SummaryColumn(b, it, "Right", 230);
  c.imgArrow = &b.Sprite("imgArrow", it, "arrow", {56, 56}, {0, 10}, kAccent).gameObject();
  // The save, load and delete buttons are stacked at the same place; one should be active at a
  // time, matching the action being confirmed.
  c.btnInfoSave = &Act(b, c, "btnCloudInfoSave", it, "Save", {260, 70}, {0, -200}, kGreen, &C::OnCloudInfoSaveClicked).gameObject();
  c.btnInfoLoad = &Act(b, c, "btnCloudInfoLoad", it, "Load", {260, 70}, {0, -200}, Color(0.2f, 0.42f, 0.7f, 1),
                       &C::OnCloudInfoLoadClicked).gameObject();
  c.btnInfoDelete = &Act(b, c, "btnCloudInfoDelete", it, "Delete", {260, 70}, {0, -200}, Color(0.7f, 0.22f, 0.18f, 1),
                         &C::OnCloudInfoDeleteClicked).gameObject();
  c.panelCloudInfoTweener = &Tweener(info, ScreenOrientation::Right, true, 1400);

  // Achievements, over the social panel: two columns of milestones, lit once reached.
  auto& a = r.e.CreateObject("MenuAchievementsPanel").AddComponent<MenuAchievementsPanel>();
  GameObject& achievements = b.Group("panelAchievements", o2);
  const glm::vec2 achSize{1000, 530};
  auto& achCard = r.Card("Card", achievements.transform(), "Achievements", achSize, {0, -10});
  Transform& at = achCard.transform();
  // Close() accepts handlers of the cloud manager only, so this panel repeats the same button with
  // a callback to its own component.
  auto& close = b.Button("btnClose", at, {52, 52}, {achSize.x / 2 - 30, achSize.y / 2 - 30}, Color(0.85f, 0.2f, 0.16f, 1));
  b.Text("X", close.transform(), "X", 24, {40, 40}, {0, 1});
  close.onClick.Subscribe([&a] { a.OnAchievementsCloseClicked(); });
  a.lblCount = &b.Text("lblAchievementsCount", at, "", 20, {600, 30}, {0, achSize.y / 2 - 94}, kDim);
  const size_t count = AllAchievements().size();
  // Rounded up, so an odd count puts the extra row on the left: 7 milestones give 4 and 3. With no
  // milestones this is 0, but the loop does not run, so the modulo below is not reached.
  const size_t perColumn = (count + 1) / 2;
  for (size_t i = 0; i < count; ++i) {
    const float x = i < perColumn ? -240.f : 240.f;
    // The first row is at 265 - 140 = 125 and each next one 50 lower. The eighth is at -225 and
    // still fits above the card's bottom edge at -265; a ninth would not, so 16 milestones is the
    // limit at this card size.
    const float y = achSize.y / 2 - 140 - 50.f * static_cast<float>(i % perColumn);
    auto& back = b.Sprite("Row", at, "badge", {460, 44}, {x, y}, Color(1, 1, 1, 0.05f));
    auto& icon = b.Sprite("Icon", back.transform(), "lock", {20, 26}, {-205, 0}, kDim);
    auto& text = b.Text("Text", back.transform(), "", 18, {390, 30}, {18, 1}, kDim);
    text.align = ui::TextAlign::Left;
    // Rows are pushed in the order of AllAchievements(), so the index of a row is the index of its
    // milestone.
    a.rows.push_back({&back, &icon, &text});
  }
  a.panelTweener = &Tweener(achievements, ScreenOrientation::Top, true, 1300);
}

}  // namespace ls::content::menu
