#include "content/menu_scene.h"

#include <string>

#include "bike/motor_manager.h"
#include "content/menu_showcase.h"
#include "content/menu_widgets.h"
#include "core/records.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_root.h"
#include "menus/career/menu_career_manager.h"
#include "menus/garage/menu_garage_manager.h"
#include "menus/menu_item_alpha.h"
#include "menus/menu_item_mover.h"
#include "menus/menu_item_tweener.h"
#include "menus/menu_manager.h"
#include "menus/menu_message_manager.h"
#include "menus/cloud/menu_cloud_manager.h"
#include "menus/free_cash/menu_free_cash_manager.h"
#include "menus/garage/menu_right_info_panel_manager.h"
#include "menus/garage/menu_thumbnail_manager.h"
#include "menus/settings/menu_settings_manager.h"
#include "menus/store/menu_store_manager.h"
#include "content/save_notice_layout.h"
#include "menus/menu_tutorial_manager.h"
#include "menus/orbit_camera_control.h"
#include "world/camera_shaker.h"

namespace ls::content {

namespace {
using namespace menu;
using engine::GameObject;
using Handler = void (MenuManager::*)();

constexpr float kRightPanelWidth = 346;  // MenuGlobals::garageUiBarSize

void Bind(ui::Button& button, MenuManager& m, Handler handler) {
  MenuManager* mm = &m;
  button.onClick.Subscribe([mm, handler] { (mm->*handler)(); });
}

MenuItemTweener& Tweener(GameObject& o, ScreenOrientation side, bool startOutside, float distance = 1200) {
  auto& t = o.AddComponent<MenuItemTweener>();
  t.screenOrientation = side;
  t.startOutside = startOutside;
  t.startDeactive = startOutside;
  t.moveRightVec = {distance, 0, 0};
  t.moveUpVec = {0, distance * 0.6f, 0};
  return t;
}

MenuItemMover& Mover(GameObject& o, ScreenOrientation side, glm::vec3 distance) {
  auto& m = o.AddComponent<MenuItemMover>();
  m.screenOrientation = side;
  m.startOutside = true;
  m.isInside = false;
  m.moveRightVec = distance;
  m.moveUpVec = distance;
  return m;
}

struct MenuBuilder {
  engine::Engine& e;
  WidgetBuilder b;
  MenuManager& m;
  Transform& root;

  // A titled card; the title by key.
  ui::Sprite& Card(const char* name, Transform& parent, std::string_view titleKey, glm::vec2 size, glm::vec2 pos,
                   glm::vec2 anchorAt = ui::anchor::kCenter) {
    auto& card = b.Panel(name, parent, size, pos, kPanel, anchorAt);
    if (!titleKey.empty()) {
      auto& title = b.Keyed("Title", card.transform(), titleKey, 26, {size.x - 40, 36}, {0, size.y / 2 - 34}, kText);
      title.effect = ui::TextEffect::Shadow;
      b.Sprite("TitleBar", card.transform(), "bar", {60, 5}, {0, size.y / 2 - 58}, kAccent);
    }
    return card;
  }
  ui::Button& CloseButton(Transform& card, glm::vec2 cardSize, Handler handler) {
    auto& close = b.Button("btnClose", card, {52, 52}, {cardSize.x / 2 - 30, cardSize.y / 2 - 30},
                           Color(0.85f, 0.2f, 0.16f, 1));
    b.Text("X", close.transform(), "X", 24, {40, 40}, {0, 1});
    Bind(close, m, handler);
    return close;
  }
  // Says why a card is empty until its screen's contents arrive (they replace this).
  void ComingSoon(Transform& card) {
    b.Sprite("ComingSoonIcon", card, "IconWrench", {64, 64}, {0, 40}, kDim);
    b.Keyed("lblComingSoon", card, "ComingSoon", 28, {500, 40}, {0, -30}, kDim);
  }
  ui::Sprite& Backdrop(int level, Transform& parent) {
    auto& s = b.Sprite("ModalBackground", parent, "white", {0, 0}, {0, 0}, Color(0.02f, 0.03f, 0.05f, 1));
    s.fillParent = true;
    s.alpha = 0;
    s.raycastTarget = true;
    s.depth = level;
    s.gameObject().AddComponent<ui::TouchBlocker>();
    s.gameObject().SetActive(false);
    return s;
  }
};

// Options laid out in a row: a button per option with a keyed label, the glow and selection
// markers behind them.
template <size_t N>
void OptionRow(MenuBuilder& mb, Transform& parent, const std::array<std::string_view, N>& keys,
               const std::array<Handler, N>& handlers, std::array<MenuOption, N>& options, MenuMarkers& markers,
               glm::vec2 size, float y, float spacing, const std::array<Color, N>& colors,
               const std::array<std::string_view, N>& icons) {
  auto& glow = mb.b.Sprite("Glow", parent, "button", size + glm::vec2(14, 14), {0, y}, Color(1, 0.55f, 0.15f, 0.95f));
  auto& selection = mb.b.Sprite("Selection", parent, "bar", {size.x - 30, 6}, {0, y - size.y / 2 - 12}, kAccent);
  markers.glow = &glow.transform();
  markers.selection = &selection.transform();
  const float x0 = -spacing * static_cast<float>(N - 1) / 2;
  for (size_t i = 0; i < N; ++i) {
    auto& btn = mb.b.Button(std::string(keys[i]).c_str(), parent, size, {x0 + spacing * static_cast<float>(i), y},
                            colors[i]);
    btn.gameObject().template GetComponent<ui::Widget>()->depth = 2;
    if (!icons[i].empty())
      mb.b.Sprite("Icon", btn.transform(), icons[i], {size.y * 0.38f, size.y * 0.38f}, {0, size.y * 0.1f},
                  Color(1, 1, 1, 0.9f));
    Bind(btn, mb.m, handlers[i]);
    auto& label = mb.b.Keyed("Label", btn.transform(), keys[i], 24, {size.x - 10, 34}, {0, -size.y / 2 + 26}, kText);
    label.effect = ui::TextEffect::Outline;
    label.effectColor = Color(0, 0, 0, 0.7f);
    options[i] = {&btn, &label};
  }
  // The glow draws behind the buttons and the selection bar over them; both move with them.
  glow.depth = 1;
  selection.depth = 3;
}

MenuLockPanel DirectionLock(MenuBuilder& mb, Transform& button, glm::vec2 size, Handler unlock) {
  MenuLockPanel lock;
  auto& panel = mb.b.Sprite("Lock", button, "button", size, {0, 0}, Color(0.05f, 0.05f, 0.07f, 0.88f));
  panel.raycastTarget = true;
  mb.b.Sprite("LockIcon", panel.transform(), "lock", {30, 40}, {0, 34}, kDim);
  auto& req = mb.b.Text("lblRequirement", panel.transform(), "", 16, {size.x - 12, 24}, {0, 2}, kText);
  auto& btn = mb.b.Button("btnUnlock", panel.transform(), {size.x - 40, 40}, {0, -38}, kAccent);
  mb.b.Sprite("Key", btn.transform(), "key", {26, 26}, {-size.x / 2 + 46, 0}, kGold);
  auto& caption = mb.b.Keyed("Unlock", btn.transform(), "Unlock", 18, {size.x - 80, 30}, {14, 1}, kText);
  (void)caption;
  Bind(btn, mb.m, unlock);
  lock.panel = &panel.gameObject();
  lock.unlockGroup = &btn.gameObject();
  lock.lblRequirement = &req;
  return lock;
}

MenuLockPanel TimeLock(MenuBuilder& mb, Transform& button, glm::vec2 size, Handler buy, Handler unlock) {
  MenuLockPanel lock;
  auto& panel = mb.b.Sprite("Lock", button, "button", size, {0, 0}, Color(0.05f, 0.05f, 0.07f, 0.88f));
  panel.raycastTarget = true;
  mb.b.Sprite("LockIcon", panel.transform(), "lock", {30, 40}, {0, 40}, kDim);
  // Buy: the price in cash.
  auto& buyBtn = mb.b.Button("BuyGroup", panel.transform(), {size.x - 30, 46}, {0, -30}, kGreen);
  mb.b.Sprite("Coin", buyBtn.transform(), "coin", {26, 26}, {-size.x / 2 + 40, 0}, kGold);
  auto& price = mb.b.Text("lblPrice", buyBtn.transform(), "", 20, {size.x - 80, 30}, {14, 1}, kText);
  Bind(buyBtn, mb.m, buy);
  // Unlock early: the level it opens at, and a key plus the price.
  auto& unlockGroup = mb.b.Group("UnlockGroup", panel.transform());
  auto& req = mb.b.Text("lblRequirement", unlockGroup.transform(), "", 16, {size.x - 12, 24}, {0, 4}, kText);
  auto& unlockBtn = mb.b.Button("btnUnlock", unlockGroup.transform(), {size.x - 30, 40}, {0, -36}, kAccent);
  mb.b.Sprite("Key", unlockBtn.transform(), "key", {24, 24}, {-size.x / 2 + 40, 0}, kGold);
  mb.b.Keyed("Unlock", unlockBtn.transform(), "Unlock", 18, {size.x - 80, 30}, {12, 1}, kText);
  Bind(unlockBtn, mb.m, unlock);
  lock.panel = &panel.gameObject();
  lock.buyGroup = &buyBtn.gameObject();
  lock.unlockGroup = &unlockGroup;
  lock.lblPrice = &price;
  lock.lblRequirement = &req;
  return lock;
}

// Shows the selected bike's name and characteristics in the garage's right panel.
class GarageInfoView : public engine::Component {
 public:
  ui::Label* lblName = nullptr;
  std::array<ui::Sprite*, 3> bars{};
  void LateUpdate() override {
    if (shown_ == GameStateManager::selectedMotorIndex) return;
    MotorProperties* bike = MotorManager::Instance().GetMotor(GameStateManager::selectedMotorIndex);
    if (!bike) return;
    shown_ = GameStateManager::selectedMotorIndex;
    if (lblName) lblName->SetText(bike->nickName);
    const float values[3] = {bike->GetPower(), bike->GetHandling(), bike->GetBraking()};
    for (size_t i = 0; i < bars.size(); ++i)
      if (bars[i]) bars[i]->fillAmount = values[i] / static_cast<float>(MotorProperties::maxUpgrade);
  }

 private:
  int32_t shown_ = -1;
};

void StepBike(int32_t step) {
  MotorManager& motors = MotorManager::Instance();
  const int32_t count = motors.GetMotorCount();
  if (count <= 0) return;
  const int32_t next = (GameStateManager::selectedMotorIndex + step + count) % count;
  MenuGarageManager::Instance().CheckAndLoadMotor(next);
}

}  // namespace

void BuildMenuScene(engine::Engine& e) {
  AddMenuSprites(e);
  WidgetBuilder b{e};

  // --- the garage stage, the bike on show and the camera rig
  Transform& stand = BuildGarageStage(e);
  auto& garage = e.CreateObject("MenuGarageManager").AddComponent<MenuGarageManager>();
  garage.bikeStand = &stand;
  e.CreateObject("MotorManager").AddComponent<MotorManager>();
  GameObject& pivot = e.CreateObject("CameraPivot");
  pivot.transform().SetLocalEulerAngles({0, 28, 0});
  auto& orbit = pivot.AddComponent<OrbitCameraControl>();
  GameObject& cameraObject = e.CreateObject("Main Camera", &pivot.transform());
  cameraObject.tag = "MainCamera";
  auto& lens = cameraObject.AddComponent<engine::Camera>();
  // Off until the menu's first step, like the canvas below: the frame that builds the scene
  // would show the stage from an unaimed camera and without its bike.
  lens.SetEnabled(false);
  lens.clearFlags = engine::CameraClearFlags::SolidColor;
  lens.backgroundColor = Color(0.05f, 0.055f, 0.07f, 1);
  lens.fieldOfView = 42;
  lens.farClipPlane = 80;
  auto& cameraTweener = cameraObject.AddComponent<CameraTweener>();
  cameraTweener.closePosition = {1.0f, 1.2f, -3.3f};
  cameraTweener.normalPosition = {0.9f, 1.3f, -3.7f};
  cameraTweener.farPosition = {1.6f, 2.1f, -6.6f};
  cameraObject.transform().localPosition = cameraTweener.farPosition;
  cameraObject.AddComponent<MenuCameraAim>().target = &stand;

  // --- the widgets
  GameObject& rootObject = e.CreateObject("UiRoot");
  // Drawn from the menu's first step on, once every panel has taken its place.
  rootObject.AddComponent<ui::UiRoot>().SetEnabled(false);
  Transform& root = rootObject.transform();
  auto& m = e.CreateObject("MenuManager", &root).AddComponent<MenuManager>();
  m.cameraTweener = &cameraTweener;
  m.cameraRotator = &orbit;
  MenuBuilder mb{e, b, m, root};

  GameObject& main = b.Group("Main", root);
  main.GetComponent<ui::Widget>()->depth = 0;
  GameObject& overlays1 = b.Group("Overlays1", root);
  overlays1.GetComponent<ui::Widget>()->depth = 20;
  GameObject& overlays2 = b.Group("Overlays2", root);
  overlays2.GetComponent<ui::Widget>()->depth = 40;
  m.modalBackgrounds[0] = &mb.Backdrop(10, root);
  m.modalBackgrounds[1] = &mb.Backdrop(30, root);
  m.modalBackgrounds[2] = &mb.Backdrop(50, root);

  // Dashed background behind the choice screens: a darkening band.
  auto& dashed = b.Sprite("DashedBackground", main.transform(), "white", {0, 0}, {0, 0}, Color(0.02f, 0.03f, 0.05f, 0.6f));
  dashed.fillParent = true;
  dashed.depth = -10;
  auto& dashedAlpha = dashed.gameObject().AddComponent<MenuItemAlpha>();
  dashedAlpha.startInvisible = true;
  m.dashedBackgroundAlpha = &dashedAlpha;

  // --- top bar: profile, currencies, store
  {
    GameObject& left = b.Group("TopBarLeft", main.transform());
    auto& profile = b.IconButton("btnProfile", left.transform(), "IconPerson", "Profile", {86, 86}, {0, 0});
    profile.gameObject().GetComponent<ui::Widget>()->anchor = ui::anchor::kTopLeft;
    profile.transform().localPosition = {150, -60, 0};
    Bind(profile, m, &MenuManager::OnProfileButtonClicked);
    m.topBarPanels[0] = &Tweener(left, ScreenOrientation::Top, true, 400);

    GameObject& mid = b.Group("TopBarCurrencies", main.transform());
    struct Pill {
      const char* icon;
      Color tint;
      ui::Label** label;
    };
    const Pill pills[3] = {{"coin", kGold, &m.lblCash}, {"circle", Color(1, 0.86f, 0.3f, 1), &m.lblGold},
                           {"key", Color(0.7f, 0.85f, 1, 1), &m.lblKeys}};
    for (int i = 0; i < 3; ++i) {
      auto& pill = b.Sprite("Pill", mid.transform(), "badge", {170, 48}, {-200 + 190.f * i, -52}, Color(0, 0, 0, 0.55f),
                            ui::anchor::kTop);
      b.Sprite("Icon", pill.transform(), pills[i].icon, {34, 34}, {-62, 0}, pills[i].tint);
      auto& value = b.Text("Value", pill.transform(), "0", 24, {110, 36}, {18, 1}, kText);
      value.align = ui::TextAlign::Right;
      *pills[i].label = &value;
    }
    m.topBarPanels[1] = &Tweener(mid, ScreenOrientation::Top, true, 400);

    GameObject& right = b.Group("TopBarRight", main.transform());
    auto& store = b.Button("btnStore", right.transform(), {190, 62}, {-130, -56}, kAccent, "Store", 24,
                           ui::anchor::kTopRight);
    Bind(store, m, &MenuManager::OnMainStoreButtonClicked);
    m.topBarPanels[2] = &Tweener(right, ScreenOrientation::Top, true, 400);
  }

  // --- back button and avatar strip (self-driven slides)
  {
    auto& back = b.Button("btnBack", main.transform(), {86, 86}, {60, -60}, kPanelLight, {}, 22, ui::anchor::kTopLeft);
    b.Sprite("Icon", back.transform(), "IconBack", {44, 44}, {0, 0}, kText);
    Bind(back, m, &MenuManager::OnBackButtonClicked);
    m.btnBackMover = &Mover(back.gameObject(), ScreenOrientation::Left, {300, 0, 0});

    auto& avatar = b.Sprite("panelAvatar", main.transform(), "badge", {300, 64}, {180, 56}, Color(0, 0, 0, 0.5f),
                            ui::anchor::kBottomLeft);
    auto& picture = e.CreateObject("imgAvatar", &avatar.transform()).AddComponent<ui::UiTexture>();
    picture.size = {52, 52};
    picture.transform().localPosition = {-116, 0, 0};
    b.Sprite("Frame", avatar.transform(), "ring", {58, 58}, {-116, 0}, kAccent);
    b.Sprite("Guest", avatar.transform(), "IconPerson", {34, 34}, {-116, 0}, kDim);
    m.imgAvatar = &picture;
    auto& name = b.Text("lblAvatarName", avatar.transform(), "", 20, {190, 28}, {30, 12}, kText);
    name.align = ui::TextAlign::Left;
    m.lblAvatarName = &name;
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

  // --- bottom bar: settings, garage, more games, social, privacy
  {
    GameObject& bar = b.Group("MainBottomButtons", main.transform());
    auto& left = b.Area("BottomLeftGroup", bar.transform(), {10, 10}, {0, 0}, {0.265f, 0});
    m.bottomLeftGroup = &left;
    struct Item {
      const char* name;
      const char* icon;
      const char* key;
      Handler handler;
    };
    const Item items[5] = {{"btnSettings", "IconGear", "Settings", &MenuManager::OnMainSettingsButtonClicked},
                           {"btnGarage", "IconWrench", "Garage", &MenuManager::OnMainGarageButtonClicked},
                           {"btnMoreGames", "IconGrid", "", &MenuManager::OnMainMoreGamesButtonClicked},
                           {"btnSocial", "IconTrophy", "", &MenuManager::OnMainSocialButtonClicked},
                           {"btnPrivacy", "IconShield", "", &MenuManager::OnMainPrivacyButtonClicked}};
    for (size_t i = 0; i < 5; ++i) {
      auto& btn = b.IconButton(items[i].name, left.transform(), items[i].icon, items[i].key, {90, 84}, {0, 56});
      Bind(btn, m, items[i].handler);
      m.bottomButtonBackgrounds[i] = btn.gameObject().GetComponent<ui::Sprite>();
    }
    // The more-games entry lives on the start screen on this platform (it shares the social
    // button's place in the bar).
    m.bottomButtonBackgrounds[2]->gameObject().SetActive(false);
    auto& social = *m.bottomButtonBackgrounds[3];
    m.lblSocial = &b.Text("lblSocial", social.transform(), "", 13, {84, 18}, {0, -27}, kDim);
    m.otherPlatformSocialIcon = &b.Sprite("GameCenterIcon", social.transform(), "star", {20, 20}, {30, 26}, kGold).gameObject();
    b.Keyed("Caption", m.bottomButtonBackgrounds[4]->transform(), "Privacy", 13, {84, 18}, {0, -27}, kDim);
    m.btnSocial = &social.gameObject();
    m.btnPrivacy = &m.bottomButtonBackgrounds[4]->gameObject();
    m.panelMainBottomButtonsTweener = &Tweener(bar, ScreenOrientation::Bottom, true, 400);
  }

  // --- play button
  {
    auto& play = b.Button("btnPlay", main.transform(), {256, 84}, {-(kRightPanelWidth / 2) - 8, 62},
                          m.playButtonGreenColorDefault, {}, 30, ui::anchor::kBottomRight);
    auto& label = b.Text("lblPlay", play.transform(), "", 32, {230, 50}, {-10, 2}, kText);
    label.effect = ui::TextEffect::Shadow;
    b.Sprite("Arrow", play.transform(), "arrow", {30, 30}, {100, 0}, kText);
    Bind(play, m, &MenuManager::OnStartButtonClicked);
    m.btnPlay = &play;
    m.lblPlay = &label;
    m.btnPlayMover = &Mover(play.gameObject(), ScreenOrientation::Right, {600, 0, 0});
    auto& wait = b.Keyed("lblPleaseWait", root, "MessagePleaseWait", 30, {600, 50}, {0, 0}, kText);
    wait.depth = 60;
    m.lblPleaseWait = &wait.gameObject();
  }

  // --- garage panels: right panel, arrows, top tabs, thumbnails strip
  {
    GameObject& rightPanel = e.CreateObject("GarageRightPanel", &main.transform());
    auto& panelWidget = rightPanel.AddComponent<ui::Sprite>();
    panelWidget.SetSprite("white");
    panelWidget.color = Color(0.06f, 0.07f, 0.09f, 0.86f);
    panelWidget.anchor = {1, 0.5f};
    panelWidget.pivot = {0, 0.5f};
    panelWidget.size = {kRightPanelWidth, 460};
    panelWidget.depth = -5;  // under the top bar and the play button
    rightPanel.transform().localPosition = {-kRightPanelWidth, 20, 0};
    m.garageRightPanel = &panelWidget;
    auto& info = rightPanel.AddComponent<GarageInfoView>();
    auto& name = b.Text("lblBikeName", rightPanel.transform(), "", 30, {300, 44}, {0, 170}, kText);
    name.effect = ui::TextEffect::Shadow;
    info.lblName = &name;
    const char* stats[3] = {"Power", "Handling", "Braking"};
    for (int i = 0; i < 3; ++i) {
      const float y = 90 - 70.f * i;
      auto& caption = b.Keyed("Stat", rightPanel.transform(), stats[i], 18, {280, 26}, {0, y + 16}, kDim);
      caption.align = ui::TextAlign::Left;
      auto& back = b.Sprite("Bar", rightPanel.transform(), "bar", {280, 14}, {0, y - 10}, Color(1, 1, 1, 0.12f));
      auto& fill = b.Sprite("Fill", back.transform(), "bar", {280, 14}, {0, 0}, kAccent);
      fill.type = ui::SpriteType::FilledHorizontal;
      info.bars[static_cast<size_t>(i)] = &fill;
    }
    m.garagePanels[0] = &Tweener(rightPanel, ScreenOrientation::Right, true, 600);

    for (int side = 0; side < 2; ++side) {
      const bool isLeft = side == 0;
      GameObject& arrowGroup = b.Group(isLeft ? "GarageLeftArrow" : "GarageRightArrow", main.transform());
      auto& arrow = b.Button("btnArrow", arrowGroup.transform(), {70, 110},
                             {isLeft ? 70.f : -(kRightPanelWidth + 70), 0}, Color(0, 0, 0, 0.45f), {}, 22,
                             isLeft ? ui::anchor::kLeft : ui::anchor::kRight);
      auto& icon = b.Sprite("Icon", arrow.transform(), "arrow", {40, 40}, {0, 0}, kText);
      if (isLeft) icon.transform().SetLocalEulerAngles({0, 0, 180});
      arrow.onClick.Subscribe([isLeft] {
        if (MenuGlobals::IsButtonsReady()) StepBike(isLeft ? -1 : 1);
      });
      m.garagePanels[static_cast<size_t>(1 + side)] =
          &Tweener(arrowGroup, isLeft ? ScreenOrientation::Left : ScreenOrientation::Right, true, 600);
    }

    GameObject& tabs = b.Group("GarageTopButtons", main.transform());
    const char* tabKeys[4] = {"Upgrade", "Paint", "Decals", "Gloves"};
    bool* tabFlags[4] = {&MenuGlobals::isUpgradeActive, &MenuGlobals::isPaintActive, &MenuGlobals::isDecalsActive,
                         &MenuGlobals::isGlovesActive};
    for (int i = 0; i < 4; ++i) {
      auto& tab = b.Button("btnTab", tabs.transform(), {150, 50}, {-(kRightPanelWidth + 20) - 75 - 165.f * (3 - i), -130},
                           kPanelLight, tabKeys[i], 19, ui::anchor::kTopRight);
      bool* flag = tabFlags[i];
      tab.onClick.Subscribe([flag, tabFlags] {
        if (!MenuGlobals::IsButtonsReady()) return;
        for (bool* f : tabFlags) *f = false;
        *flag = true;
      });
    }
    m.garagePanels[3] = &Tweener(tabs, ScreenOrientation::Top, true, 500);

    GameObject& strip = b.Group("GarageThumbnails", main.transform());
    auto& share = b.IconButton("btnShare", strip.transform(), "IconShare", "Share", {90, 84}, {0, 0});
    share.gameObject().GetComponent<ui::Widget>()->anchor = ui::anchor::kBottomLeft;
    share.transform().localPosition = {70, 150, 0};
    Bind(share, m, &MenuManager::OnShareScreenButtonClicked);
    m.garagePanels[4] = &Tweener(strip, ScreenOrientation::Left, true, 500);
  }

  // --- right info panels (the choice screens): bike name, picture caption, selection border
  {
    MenuRightInfoPanelManager& rightInfo = e.CreateObject("MenuRightInfoPanelManager").AddComponent<MenuRightInfoPanelManager>();
    const char* names[3] = {"RightInfoName", "RightInfoImage", "RightInfoBorder"};
    for (int i = 0; i < 3; ++i) {
      GameObject& group = b.Group(names[i], main.transform());
      auto& card = b.Sprite("Card", group.transform(), "panel", {300, i == 2 ? 8.f : 70.f},
                            {-(kRightPanelWidth / 2) - 8, i == 0 ? 150.f : i == 1 ? 78.f : 34.f},
                            i == 2 ? kAccent : kPanel, ui::anchor::kRight);
      if (i == 0) rightInfo.lblBikeName = &b.Text("lblBikeName", card.transform(), "", 26, {280, 40}, {0, 0}, kText);
      if (i == 1) {
        auto& caption = b.Keyed("Power", card.transform(), "Power", 16, {250, 22}, {0, 14}, kDim);
        caption.align = ui::TextAlign::Left;
        auto& back = b.Sprite("Bar", card.transform(), "bar", {250, 12}, {0, -12}, Color(1, 1, 1, 0.12f));
        auto& fill = b.Sprite("Fill", back.transform(), "bar", {250, 12}, {0, 0}, kAccent);
        fill.type = ui::SpriteType::FilledHorizontal;
        card.gameObject().AddComponent<GarageInfoView>().bars[0] = &fill;
      }
      if (i == 2) m.imgInfoBackgroundBorder = &card;
      m.rightInfoPanels[static_cast<size_t>(i)] = &Tweener(group, ScreenOrientation::Right, true, 700);
    }
  }

  // --- game mode screen
  {
    GameObject& screen = b.Group("panelGameMode", main.transform());
    auto& card = mb.Card("Card", screen.transform(), "SelectMode", {780, 270}, {-150, 130});
    const std::array<std::string_view, 4> keys = {"Career", "Endless", "TimeTrial", "Relax"};
    const std::array<Handler, 4> handlers = {&MenuManager::OnGameModeCareerClicked, &MenuManager::OnGameModeEndlessClicked,
                                             &MenuManager::OnGameModeTimeTrialClicked, &MenuManager::OnGameModeRelaxClicked};
    const std::array<Color, 4> colors = {Color(0.55f, 0.18f, 0.62f, 1), Color(0.14f, 0.44f, 0.82f, 1),
                                         Color(0.86f, 0.36f, 0.1f, 1), Color(0.16f, 0.6f, 0.5f, 1)};
    OptionRow(mb, card.transform(), keys, handlers, m.gameModeOptions, m.gameModeMarkers, {165, 130}, -20, 182, colors,
              std::array<std::string_view, 4>{"star", "arrow", "ring", "circle"});
    auto& power = b.Text("lblCareerMissionPower", card.transform(), "", 17, {300, 26}, {-273, -110}, kText);
    m.lblCareerMissionPower = &power;
    m.missionWarning = &b.Group("MissionWarning", card.transform());
    m.missionWarning->SetActive(false);
    m.panelGameModeTweener = &Tweener(screen, ScreenOrientation::Left, true, 1400);

    // Direction: one-way / two-way with their locks, and the high score strip.
    auto& difficulty = mb.Card("panelDifficulty", main.transform(), "SelectTraffic", {520, 220}, {-150, -150});
    const std::array<std::string_view, 2> dirKeys = {"OneWay", "TwoWay"};
    const std::array<Handler, 2> dirHandlers = {&MenuManager::OnDifficultyOneWayClicked,
                                                &MenuManager::OnDifficultyTwoWayClicked};
    const std::array<Color, 2> dirColors = {Color(0.2f, 0.46f, 0.72f, 1), Color(0.78f, 0.28f, 0.18f, 1)};
    OptionRow(mb, difficulty.transform(), dirKeys, dirHandlers, m.difficultyOptions, m.difficultyMarkers, {220, 110},
              -22, 240, dirColors, std::array<std::string_view, 2>{"", ""});
    b.Sprite("Arrows", m.difficultyOptions[0].btn->transform(), "arrow", {34, 34}, {0, 16}, kText)
        .transform().SetLocalEulerAngles({0, 0, 90});
    b.Sprite("ArrowUp", m.difficultyOptions[1].btn->transform(), "arrow", {30, 30}, {-20, 16}, kText)
        .transform().SetLocalEulerAngles({0, 0, 90});
    b.Sprite("ArrowDown", m.difficultyOptions[1].btn->transform(), "arrow", {30, 30}, {20, 16}, kText)
        .transform().SetLocalEulerAngles({0, 0, -90});
    m.panelOneWayLock = DirectionLock(mb, m.difficultyOptions[0].btn->transform(), {220, 110},
                                      &MenuManager::OnDifficultyModeUnlockOneWayClicked);
    m.panelTwoWayLock = DirectionLock(mb, m.difficultyOptions[1].btn->transform(), {220, 110},
                                      &MenuManager::OnDifficultyModeUnlockTwoWayClicked);
    m.panelDifficultyMover = &Mover(difficulty.gameObject(), ScreenOrientation::Bottom, {0, 600, 0});

    auto& highScore = b.Sprite("panelHighScore", main.transform(), "badge", {360, 50}, {-150, -300},
                               Color(0, 0, 0, 0.6f));
    b.Sprite("Star", highScore.transform(), "star", {30, 30}, {-150, 0}, kGold);
    auto& hsCaption = b.Keyed("Caption", highScore.transform(), "HighScore", 20, {160, 30}, {-50, 1}, kDim);
    hsCaption.align = ui::TextAlign::Left;
    auto& hsValue = b.Text("lblHighScore", highScore.transform(), "---", 24, {150, 30}, {90, 1}, kGold);
    hsValue.align = ui::TextAlign::Right;
    m.lblHighScore = &hsValue;
    m.panelHighScoreMover = &Mover(highScore.gameObject(), ScreenOrientation::Bottom, {0, 300, 0});
  }

  // --- location screen and its time of day
  {
    GameObject& screen = b.Group("panelLocation", main.transform());
    auto& card = mb.Card("Card", screen.transform(), "SelectLocation", {780, 270}, {-150, 130});
    const std::array<std::string_view, 4> keys = {"Highway", "Desert", "City", "Winter"};
    const std::array<Handler, 4> handlers = {&MenuManager::OnLocationHighwayClicked, &MenuManager::OnLocationDesertClicked,
                                             &MenuManager::OnLocationCityClicked, &MenuManager::OnLocationWinterClicked};
    const std::array<Color, 4> colors = {Color(0.3f, 0.5f, 0.3f, 1), Color(0.8f, 0.58f, 0.3f, 1),
                                         Color(0.36f, 0.38f, 0.5f, 1), Color(0.58f, 0.74f, 0.88f, 1)};
    OptionRow(mb, card.transform(), keys, handlers, m.locationOptions, m.locationMarkers, {165, 130}, -20, 182, colors,
              std::array<std::string_view, 4>{"RoadStripe", "circle", "IconGrid", "star"});
    m.panelLocationTweener = &Tweener(screen, ScreenOrientation::Left, true, 1400);

    auto& times = mb.Card("panelTimeOfDay", main.transform(), "SelectTime", {700, 250}, {-150, -150});
    const std::array<std::string_view, 3> timeKeys = {"Noon", "Evening", "Night"};
    const std::array<Handler, 3> timeHandlers = {&MenuManager::OnTimeOfDayNoonClicked,
                                                 &MenuManager::OnTimeOfDayEveningClicked,
                                                 &MenuManager::OnTimeOfDayNightClicked};
    const std::array<Color, 3> timeColors = {Color(0.95f, 0.72f, 0.2f, 1), Color(0.86f, 0.4f, 0.3f, 1),
                                             Color(0.16f, 0.2f, 0.42f, 1)};
    OptionRow(mb, times.transform(), timeKeys, timeHandlers, m.timeOfDayOptions, m.timeOfDayMarkers, {200, 130}, -30,
              220, timeColors, std::array<std::string_view, 3>{"circle", "ring", "star"});
    const Handler buys[3] = {&MenuManager::OnTimeOfDayBuyNoonClicked, &MenuManager::OnTimeOfDayBuyEveningClicked,
                             &MenuManager::OnTimeOfDayBuyNightClicked};
    const Handler unlocks[3] = {&MenuManager::OnTimeOfDayUnlockNoonClicked, &MenuManager::OnTimeOfDayUnlockEveningClicked,
                                &MenuManager::OnTimeOfDayUnlockNightClicked};
    MenuLockPanel* locks[3] = {&m.panelNoonLock, &m.panelEveningLock, &m.panelNightLock};
    for (size_t i = 0; i < 3; ++i) {
      *locks[i] = TimeLock(mb, m.timeOfDayOptions[i].btn->transform(), {200, 130}, buys[i], unlocks[i]);
    }
    for (size_t i = 1; i < 3; ++i) {
      auto& bonus = b.Sprite("CashBonus", m.timeOfDayOptions[i].btn->transform(), "badge", {64, 30}, {66, 50}, kGreen);
      b.Sprite("Coin", bonus.transform(), "coin", {20, 20}, {-16, 0}, kGold);
      b.Text("Plus", bonus.transform(), "+", 22, {20, 26}, {12, 1}, kText);
      (i == 1 ? m.lblEveningCashBonus : m.lblNightCashBonus) = &bonus.gameObject();
    }
    m.panelTimeOfDayMover = &Mover(times.gameObject(), ScreenOrientation::Bottom, {0, 600, 0});
  }

  // --- career screen
  {
    GameObject& screen = b.Group("panelCareer", main.transform());
    auto& card = mb.Card("Card", screen.transform(), "Career", {780, 460}, {-150, 10});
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

  // --- start screen: title, touch to start, cross-promotion; the share screen's buttons
  {
    auto& touch = b.Area("btnTouchToStart", main.transform(), {0, 0}, {0, 0});
    touch.fillParent = true;
    touch.depth = 5;
    touch.gameObject().AddComponent<ui::Button>().onClick.Subscribe([&m] { m.OnTouchToStartButtonClicked(); });
    m.btnTouchToStart = &touch.gameObject();

    GameObject& left = b.Group("StartLeft", main.transform());
    left.GetComponent<ui::Widget>()->depth = 6;
    auto& title = b.Text("Title", left.transform(), "LANESPLIT", 92, {620, 110}, {70, -120}, kText);
    title.anchor = ui::anchor::kTopLeft;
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
    GameObject& shareButtons = b.Group("ShareScreenButtons", bottom.transform());
    auto& closeShare = b.IconButton("btnShareClose", shareButtons.transform(), "IconBack", "Back", {100, 90}, {0, 0});
    closeShare.gameObject().GetComponent<ui::Widget>()->anchor = ui::anchor::kBottomLeft;
    closeShare.transform().localPosition = {80, 80, 0};
    Bind(closeShare, m, &MenuManager::OnShareScreenCloseButtonClicked);
    m.shareScreenButtons = &shareButtons;
    m.startScreenPanels[1] = &Tweener(bottom, ScreenOrientation::Bottom, true, 500);

    GameObject& right = b.Group("StartRight", main.transform());
    right.GetComponent<ui::Widget>()->depth = 6;
    struct Promo {
      const char* name;
      const char* title;
      Color color;
      Handler handler;
    };
    const Promo promos[2] = {{"btnKestrun", "KESTRUN", Color(0.2f, 0.5f, 0.85f, 1), &MenuManager::OnDownloadKestrun},
                             {"btnMorvalo", "MORVALO", Color(0.75f, 0.3f, 0.55f, 1), &MenuManager::OnDownloadMorvalo}};
    for (int i = 0; i < 2; ++i) {
      auto& promo = b.Button(promos[i].name, right.transform(), {190, 72}, {-120, -80.f - 86 * i}, promos[i].color, {}, 20,
                             ui::anchor::kTopRight);
      b.Text("Name", promo.transform(), promos[i].title, 22, {170, 30}, {0, 8}, kText);
      b.Sprite("Stars", promo.transform(), "star", {18, 18}, {0, -18}, kGold);
      Bind(promo, m, promos[i].handler);
      (i == 0 ? m.btnDownloadKestrun : m.btnDownloadMorvalo) = &promo.gameObject();
    }
    auto& more = b.IconButton("btnMoreGames", right.transform(), "IconGrid", "", {80, 72}, {0, 0});
    more.gameObject().GetComponent<ui::Widget>()->anchor = ui::anchor::kTopRight;
    more.transform().localPosition = {-120, -260, 0};
    Bind(more, m, &MenuManager::OnMainMoreGamesButtonClicked);
    m.btnMoreGames = &more.gameObject();
    m.startScreenPanels[2] = &Tweener(right, ScreenOrientation::Right, true, 600);
  }

  // --- level-1 overlays: settings, store, traffic density, profile, social, exit
  {
    Transform& o1 = overlays1.transform();
    GameObject& settings = b.Group("panelSettings", o1);
    const glm::vec2 settingsSize{640, 420};
    auto& settingsCard = mb.Card("Card", settings.transform(), "Settings", settingsSize, {0, 0});
    mb.CloseButton(settingsCard.transform(), settingsSize, &MenuManager::OnSettingsCloseButtonClicked);
    mb.ComingSoon(settingsCard.transform());
    e.CreateObject("MenuSettingsManager", &settings.transform()).AddComponent<MenuSettingsManager>();
    m.panelSettingsTweener = &Tweener(settings, ScreenOrientation::Top, true, 1200);

    GameObject& store = b.Group("panelStore", o1);
    const glm::vec2 storeSize{820, 460};
    auto& storeCard = mb.Card("Card", store.transform(), "Store", storeSize, {0, 0});
    mb.CloseButton(storeCard.transform(), storeSize, &MenuManager::OnStoreCloseButtonClicked);
    mb.ComingSoon(storeCard.transform());
    e.CreateObject("MenuStoreManager", &store.transform()).AddComponent<MenuStoreManager>();
    m.panelStoreTweener = &Tweener(store, ScreenOrientation::Top, true, 1200);

    GameObject& density = b.Group("panelTrafficDensity", o1);
    const glm::vec2 densitySize{600, 320};
    auto& densityCard = mb.Card("Card", density.transform(), "TrafficDensity", densitySize, {0, 0});
    mb.CloseButton(densityCard.transform(), densitySize, &MenuManager::OnTrafficDensityCloseClicked);
    auto& sliderBack = b.Sprite("sldTrafficDensity", densityCard.transform(), "bar", {440, 22}, {0, 0},
                                Color(1, 1, 1, 0.15f));
    auto& sliderFill = b.Sprite("Fill", sliderBack.transform(), "bar", {440, 22}, {0, 0}, kAccent);
    sliderFill.type = ui::SpriteType::FilledHorizontal;
    auto& thumb = b.Sprite("Thumb", sliderBack.transform(), "circle", {44, 44}, {0, 0}, kText);
    auto& slider = sliderBack.gameObject().AddComponent<ui::Slider>();
    slider.foreground = &sliderFill;
    slider.thumb = &thumb;
    slider.numberOfSteps = 11;
    sliderBack.raycastTarget = true;
    slider.onValueChanged.Subscribe([&m](float) { m.OnTrafficDensitySliderValueChanged(); });
    m.sldTrafficDensity = &slider;
    m.lblTrafficDensity = &b.Text("lblTrafficDensity", densityCard.transform(), "30%", 34, {200, 44}, {0, 56}, kGold);
    auto& densityPlay = b.Button("btnPlay", densityCard.transform(), {240, 64}, {0, -100}, kGreen, "Play", 26);
    Bind(densityPlay, m, &MenuManager::OnTrafficDensityPlayClicked);
    m.panelTrafficDensityTweener = &Tweener(density, ScreenOrientation::Top, true, 1200);

    // Profile: a header, a two-column grid of lifetime figures and the level bars.
    GameObject& profile = b.Group("panelProfile", o1);
    const glm::vec2 profileSize{860, 540};
    auto& profileCard = mb.Card("Card", profile.transform(), "", profileSize, {0, -10});
    mb.CloseButton(profileCard.transform(), profileSize, &MenuManager::OnProfileCloseClicked);
    // The header sits higher when the player's name is shown under it.
    GameObject& header = b.Group("Header", profileCard.transform(), {0, 170});
    auto& headerTitle = b.Keyed("Title", header.transform(), "Profile", 28, {500, 38}, {0, 4}, kText);
    headerTitle.effect = ui::TextEffect::Shadow;
    b.Sprite("TitleBar", header.transform(), "bar", {60, 5}, {0, -28}, kAccent);
    m.profileHeader = &header.transform();
    m.lblProfileName = &b.Text("lblProfileName", profileCard.transform(), "", 20, {500, 28}, {0, 134}, kDim);
    struct Row {
      const char* key;
      ui::Label** value;
    };
    const Row rows[14] = {{"PlayCount", &m.lblProfilePlayCountValue},       {"PlayTime", &m.lblProfilePlayTimeValue},
                          {"TotalDistance", &m.lblProfileTotalDistanceValue}, {"MaxSpeed", &m.lblProfileMaxSpeedValue},
                          {"AverageSpeed", &m.lblProfileAverageSpeedValue},   {"Overtakes", &m.lblProfileTotalOvertakesValue},
                          {"OppositeLane", &m.lblProfileOpposingLaneValue},   {"WheelieTime", &m.lblProfileWheelieValue},
                          {"TotalCrashes", &m.lblProfileTotalCrashesValue},   {"TotalContinues", &m.lblProfileTotalContinueValue},
                          {"CashCollected", &m.lblProfileCashCollectedValue}, {"GoldCollected", &m.lblProfileGoldCollectedValue},
                          {"Grade", &m.lblProfileGradeValue},                 {"Level", &m.lblProfileLevelValue}};
    for (int i = 0; i < 14; ++i) {
      const float x = i % 2 == 0 ? -205.f : 205.f;
      const float y = 104 - 44.f * static_cast<float>(i / 2);
      auto& rowBack = b.Sprite("Row", profileCard.transform(), "badge", {390, 38}, {x, y}, Color(1, 1, 1, 0.05f));
      auto& caption = b.Keyed("Caption", rowBack.transform(), rows[i].key, 17, {220, 28}, {-70, 1}, kDim);
      caption.align = ui::TextAlign::Left;
      auto& value = b.Text("Value", rowBack.transform(), "", 19, {170, 28}, {100, 1},
                           i >= 12 ? kGold : kText);
      value.align = ui::TextAlign::Right;
      *rows[i].value = &value;
    }
    for (int side = 0; side < 2; ++side) {
      auto& back = b.Sprite(side == 0 ? "sldProfileLevelLeft" : "sldProfileLevelRight", profileCard.transform(), "bar",
                            {380, 14}, {side == 0 ? -205.f : 205.f, -226}, Color(1, 1, 1, 0.12f));
      auto& fill = b.Sprite("Fill", back.transform(), "bar", {380, 14}, {0, 0}, kAccent);
      fill.type = ui::SpriteType::FilledHorizontal;
      if (side == 1) fill.fillReversed = true;
      auto& bar = back.gameObject().AddComponent<ui::ProgressBar>();
      bar.foreground = &fill;
      (side == 0 ? m.sldProfileLevelLeft : m.sldProfileLevelRight) = &bar;
    }
    m.panelProfileTweener = &Tweener(profile, ScreenOrientation::Top, true, 1200);

    // Social: leaderboards, achievements, sign in or out.
    GameObject& social = b.Group("panelSocial", o1);
    const glm::vec2 socialSize{560, 380};
    auto& socialCard = mb.Card("Card", social.transform(), "Social", socialSize, {0, 0});
    mb.CloseButton(socialCard.transform(), socialSize, &MenuManager::OnSocialCloseButtonClicked);
    auto& leaderboards = b.Button("btnLeaderboards", socialCard.transform(), {220, 110}, {-120, 20},
                                  Color(0.18f, 0.55f, 0.3f, 1), {}, 20);
    b.Sprite("Icon", leaderboards.transform(), "IconTrophy", {46, 46}, {0, 16}, kText);
    b.Keyed("Caption", leaderboards.transform(), "Leaderboards", 17, {200, 24}, {0, -32}, kText);
    Bind(leaderboards, m, &MenuManager::OnGooglePlayLeaderboardsClicked);
    auto& achievements = b.Button("btnAchievements", socialCard.transform(), {220, 110}, {120, 20},
                                  Color(0.2f, 0.42f, 0.7f, 1), {}, 20);
    b.Sprite("Icon", achievements.transform(), "star", {46, 46}, {0, 16}, kGold);
    b.Keyed("Caption", achievements.transform(), "Reward", 17, {200, 24}, {0, -32}, kText);
    Bind(achievements, m, &MenuManager::OnGooglePlayAchievementsClicked);
    auto& signIn = b.Button("btnSignIn", socialCard.transform(), {300, 60}, {0, -120}, kGreen, "SignIn", 22);
    Bind(signIn, m, &MenuManager::OnGooglePlaySignInClicked);
    auto& signOut = b.Button("btnSignOut", socialCard.transform(), {300, 60}, {0, -120}, kPanelLight, "SignOut", 22);
    Bind(signOut, m, &MenuManager::OnGooglePlaySignOutClicked);
    m.btnGooglePlaySignIn = &signIn.gameObject();
    m.btnGooglePlaySignOut = &signOut.gameObject();
    m.panelSocialTweener = &Tweener(social, ScreenOrientation::Top, true, 1200);

    // Exit: the question slides down from the top, the answers up from the bottom.
    GameObject& exitTop = b.Group("panelExitTop", o1);
    auto& question = mb.Card("Card", exitTop.transform(), "", {620, 150}, {0, 70});
    b.Sprite("Icon", question.transform(), "IconExit", {54, 54}, {-250, 0}, kAccent);
    auto& quitText = b.Keyed("lblQuit", question.transform(), "MessageQuit", 26, {460, 80}, {30, 0}, kText);
    quitText.SetWrapWidth(460);
    m.panelExitTopTweener = &Tweener(exitTop, ScreenOrientation::Top, true, 700);
    GameObject& exitBottom = b.Group("panelExitBottom", o1);
    auto& yes = b.Button("btnExitYes", exitBottom.transform(), {240, 70}, {-130, -80}, Color(0.85f, 0.2f, 0.16f, 1),
                         "Yes", 26);
    yes.onClick.Subscribe([&m] { m.OnExitPanelYesClicked(); });
    auto& no = b.Button("btnExitNo", exitBottom.transform(), {240, 70}, {130, -80}, kGreen, "No", 26);
    Bind(no, m, &MenuManager::OnExitPanelNoClicked);
    m.panelExitBottomTweener = &Tweener(exitBottom, ScreenOrientation::Bottom, true, 700);
  }
  (void)overlays2;

  // The stand-ins of the screens that other screens own.
  // The tutorials' mask: over every panel, under the message box. Each tutorial brings its
  // own bubble; until it has one it never shows.
  {
    auto& tutorials = e.CreateObject("MenuTutorialManager").AddComponent<MenuTutorialManager>();
    auto& mask = b.Sprite("panelTutorialMask", root, "white", {0, 0}, {0, 0}, Color(0.02f, 0.03f, 0.05f, 0.8f));
    mask.fillParent = true;
    mask.raycastTarget = true;
    mask.depth = 45;
    mask.gameObject().AddComponent<ui::TouchBlocker>();
    mask.gameObject().SetActive(false);
    tutorials.panelTutorialMask = &mask.gameObject();
  }
  e.CreateObject("MenuFreeCashManager").AddComponent<MenuFreeCashManager>();
  e.CreateObject("MenuCloudManager").AddComponent<MenuCloudManager>();
  e.CreateObject("MenuThumbnailManager").AddComponent<MenuThumbnailManager>();

  // Profile notices: below the top bar, over the screens, under the modal boxes.
  BuildSaveNotice(e, root, /*isMenu=*/true, nullptr, 46, kMenuNoticePlace);
  auto& box = BuildMessageBox(e, root, true, false);
  (void)box;
}

void RegisterMenuScene(engine::Engine& engine) {
  engine.RegisterScene("menuScene", BuildMenuScene);
  RegisterShowcaseBikes(engine);
}

}  // namespace ls::content
