/*
 * Builds the strips that frame the home screen: the top bar, back button, avatar strip, bottom bar
 * and play button. The builders take a MenuRoot, create widgets through its WidgetBuilder, bind
 * clicks to MenuManager handlers and store pointers to the labels, bars and objects in MenuManager
 * fields, where the menu code can reach them later. Pills and bottom buttons come from tables,
 * whose member pointers say which field or handler a row belongs to. The moving strips are handed
 * to Tweener or Mover, and the result is stored as well. No builder here reads a field that
 * another one fills.
 */
#include "content/menus/menu_layouts.h"

#include "content/currency_icons.h"

#include <iterator>

#include "engine/ui/slider.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/widget.h"

namespace ls::content::menu {

using engine::GameObject;

namespace {

// The currencies in the top bar: icon, tint and the label MenuManager writes.
struct CurrencyPill {
  const char* icon;
  Color tint;
  // A pointer to member, so one loop can fill three different label fields; BuildTopBar resolves
  // it with m.*row.label.
  ui::Label* MenuManager::*label;
};
// Row order is the order on screen, left to right. BuildTopBar loops to a fixed 3, so a new row
// needs that bound and the spacing changed too.
constexpr CurrencyPill kPills[] = {{kCashIcon, kCashTint, &MenuManager::lblCash},
                                   {kGoldIcon, kGoldTint, &MenuManager::lblGold},
                                   {"key", Color(0.7f, 0.85f, 1, 1), &MenuManager::lblKeys}};

// The bottom bar's buttons, left to right (MenuManager::bottomButtonBackgrounds keeps this order).
struct BarButton {
  const char* name;
  const char* icon;
  const char* textKey;  // empty: captioned elsewhere, or not at all
  Handler onClick;
};
constexpr BarButton kBottomBar[] = {
    {"btnSettings", "IconGear", "Settings", &MenuManager::OnMainSettingsButtonClicked},
    {"btnGarage", "IconWrench", "Garage", &MenuManager::OnMainGarageButtonClicked},
    {"btnMoreGames", "IconGrid", "", &MenuManager::OnMainMoreGamesButtonClicked},
    {"btnSocial", "IconTrophy", "", &MenuManager::OnMainSocialButtonClicked},
    {"btnPrivacy", "IconShield", "", &MenuManager::OnMainPrivacyButtonClicked}};

}  // namespace

// The top bar: profile, currencies, store.
void BuildTopBar(MenuRoot& r) {
  WidgetBuilder& b = r.b;
  MenuManager& m = r.m;
  GameObject& main = r.main;
  GameObject& left = b.Group("TopBarLeft", main.transform());
  auto& profile = b.IconButton("btnProfile", left.transform(), "IconPerson", "Profile", {86, 86}, {0, 0});
  // The button is made at {0, 0} and then moved to the corner by hand: first the anchor, then an
  // offset from it, 150 to the right and 60 down.
  profile.gameObject().GetComponent<ui::Widget>()->anchor = ui::anchor::kTopLeft;
  profile.transform().localPosition = {150, -60, 0};
  Bind(profile, m, &MenuManager::OnProfileButtonClicked);
  // The slots of topBarPanels are fixed: 0 is the profile side, 1 the currencies, 2 the store.
  m.topBarPanels[0] = &Tweener(left, ScreenOrientation::Top, true, 400);

  GameObject& mid = b.Group("TopBarCurrencies", main.transform());
  for (int i = 0; i < 3; ++i) {
    const CurrencyPill& row = kPills[i];
    // Pill centres are 190 apart, at -200, -10 and 180; with a width of 170 that leaves gaps of
    // 20.
    auto& pill = b.Sprite("Pill", mid.transform(), "badge", {170, 48}, {-200 + 190.f * i, -52}, Color(0, 0, 0, 0.55f),
                          ui::anchor::kTop);
    b.Sprite("Icon", pill.transform(), row.icon, {34, 34}, {-62, 0}, row.tint);
    // "0" stands until MenuManager writes a balance. The box runs from -37 to 73 and the icon ends
    // at -45, so a right-aligned number grows leftwards without touching the icon while it fits
    // its 110 units.
    auto& value = b.Text("Value", pill.transform(), "0", 24, {110, 36}, {18, 1}, kText);
    value.align = ui::TextAlign::Right;
    m.*row.label = &value;
  }
  m.topBarPanels[1] = &Tweener(mid, ScreenOrientation::Top, true, 400);

  GameObject& right = b.Group("TopBarRight", main.transform());
  auto& store = b.Button("btnStore", right.transform(), {190, 62}, {-130, -56}, kAccent, "Store", 24,
                         ui::anchor::kTopRight);
  Bind(store, m, &MenuManager::OnMainStoreButtonClicked);
  m.topBarPanels[2] = &Tweener(right, ScreenOrientation::Top, true, 400);
}

// The back button and the avatar strip (self-driven slides).
void BuildBackButtonAndAvatar(MenuRoot& r) {
  WidgetBuilder& b = r.b;
  MenuManager& m = r.m;
  engine::Engine& e = r.e;
  GameObject& main = r.main;
  auto& back = b.Button("btnBack", main.transform(), {86, 86}, {60, -60}, kPanelLight, {}, 22, ui::anchor::kTopLeft);
  b.Sprite("Icon", back.transform(), "IconBack", {44, 44}, {0, 0}, kText);
  Bind(back, m, &MenuManager::OnBackButtonClicked);
  m.btnBackMover = &Mover(back.gameObject(), ScreenOrientation::Left, {300, 0, 0});

  auto& avatar = b.Sprite("panelAvatar", main.transform(), "badge", {300, 64}, {180, 56}, Color(0, 0, 0, 0.5f),
                          ui::anchor::kBottomLeft);
  // The picture is a UiTexture on an object created straight from the engine, not through the
  // builder, so its size and position have to be set here. It shares the centre {-116, 0} with the
  // frame and the guest icon.
  auto& picture = e.CreateObject("imgAvatar", &avatar.transform()).AddComponent<ui::UiTexture>();
  picture.size = {52, 52};
  picture.transform().localPosition = {-116, 0, 0};
  b.Sprite("Frame", avatar.transform(), "ring", {58, 58}, {-116, 0}, kAccent);
  b.Sprite("Guest", avatar.transform(), "IconPerson", {34, 34}, {-116, 0}, kDim);
  m.imgAvatar = &picture;
  auto& name = b.Text("lblAvatarName", avatar.transform(), "", 20, {190, 28}, {30, 12}, kText);
  name.align = ui::TextAlign::Left;
  m.lblAvatarName = &name;
  // The level bar is two sprites of equal size: the dim back carries the ProgressBar component,
  // and the fill is its foreground. The fill must be FilledHorizontal so that progress can show as
  // a part of its width.
  auto& levelBack = b.Sprite("sldAvatarLevel", avatar.transform(), "bar", {150, 10}, {10, -14}, Color(1, 1, 1, 0.15f));
  auto& levelFill = b.Sprite("Fill", levelBack.transform(), "bar", {150, 10}, {0, 0}, kAccent);
  levelFill.type = ui::SpriteType::FilledHorizontal;
  auto& levelBar = levelBack.gameObject().AddComponent<ui::ProgressBar>();
  levelBar.foreground = &levelFill;
  m.sldAvatarLevel = &levelBar;
  auto& levelBadge = b.Sprite("LevelBadge", avatar.transform(), "circle", {40, 40}, {118, -2}, kAccent);
  m.lblAvatarLevel = &b.Text("lblAvatarLevel", levelBadge.transform(), "1", 20, {40, 30}, {0, 1}, kText);
  m.panelAvatarMover = &Mover(avatar.gameObject(), ScreenOrientation::Left, {700, 0, 0});
}

// The bottom bar: settings, garage, more games, social, privacy.
void BuildBottomBar(MenuRoot& r) {
  WidgetBuilder& b = r.b;
  MenuManager& m = r.m;
  GameObject& main = r.main;
  GameObject& bar = b.Group("MainBottomButtons", main.transform());
  auto& left = b.Area("BottomLeftGroup", bar.transform(), {10, 10}, {0, 0}, {0.265f, 0});
  m.bottomLeftGroup = &left;
  for (size_t i = 0; i < std::size(kBottomBar); ++i) {
    const BarButton& row = kBottomBar[i];
    // The buttons are all placed at {0, 56}; this loop doesn't spread them out.
    auto& btn = b.IconButton(row.name, left.transform(), row.icon, row.textKey, {90, 84}, {0, 56});
    Bind(btn, m, row.onClick);
    // The table index is also the array index, and the code below relies on it: 2 is more games, 3
    // social, 4 privacy. Reordering kBottomBar without changing those numbers would hide or
    // caption the wrong button.
    m.bottomButtonBackgrounds[i] = btn.gameObject().GetComponent<ui::Sprite>();
  }
  // The more-games entry lives on the start screen on this platform (it shares the social
  // button's place in the bar).
  m.bottomButtonBackgrounds[2]->gameObject().SetActive(false);
  auto& social = *m.bottomButtonBackgrounds[3];
  m.lblSocial = &b.Text("lblSocial", social.transform(), "", 13, {84, 18}, {0, -27}, kDim);
  // Kept as a GameObject, not as a Sprite, so the icon can be switched on and off as a whole,
  // apart from the button it sits on.
  m.otherPlatformSocialIcon = &b.Sprite("GameCenterIcon", social.transform(), "star", {20, 20}, {30, 26}, kGold).gameObject();
  b.Keyed("Caption", m.bottomButtonBackgrounds[4]->transform(), "Privacy", 13, {84, 18}, {0, -27}, kDim);
  m.btnSocial = &social.gameObject();
  m.btnPrivacy = &m.bottomButtonBackgrounds[4]->gameObject();
  m.panelMainBottomButtonsTweener = &Tweener(bar, ScreenOrientation::Bottom, true, 400);
}

// The play button and the please-wait label.
void BuildPlayButton(MenuRoot& r) {
  WidgetBuilder& b = r.b;
  MenuManager& m = r.m;
  GameObject& main = r.main;
  Transform& root = r.root;
  // The button is centred half a right-hand panel plus 8 units in from the right edge, so it
  // follows kRightPanelWidth: a width of 300 would give -158. Its colour is read from MenuManager
  // at build time, so playButtonGreenColorDefault must be set before this runs.
  auto& play = b.Button("btnPlay", main.transform(), {256, 84}, {-(kRightPanelWidth / 2) - 8, 62},
                        m.playButtonGreenColorDefault, {}, 30, ui::anchor::kBottomRight);
  auto& label = b.Text("lblPlay", play.transform(), "", 32, {230, 50}, {-10, 2}, kText);
  label.effect = ui::TextEffect::Shadow;
  b.Sprite("Arrow", play.transform(), "arrow", {30, 30}, {100, 0}, kText);
  Bind(play, m, &MenuManager::OnStartButtonClicked);
  m.btnPlay = &play;
  m.lblPlay = &label;
  m.btnPlayMover = &Mover(play.gameObject(), ScreenOrientation::Right, {600, 0, 0});
  // Hangs from root, not from main like the play button, and takes its own depth. The field holds
  // the GameObject because the label is shown or hidden as a whole.
  auto& wait = b.Keyed("lblPleaseWait", root, "MessagePleaseWait", 30, {600, 50}, {0, 0}, kText);
  wait.depth = 60;
  m.lblPleaseWait = &wait.gameObject();
}

}  // namespace ls::content::menu
