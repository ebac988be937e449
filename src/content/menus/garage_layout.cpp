/*
 * Builds the garage screen in two halves: BuildMenuStage makes the 3D scene with its bike stand,
 * clock and camera rig, and BuildGarageLayout makes the widgets laid over it. Neither half holds
 * garage logic. They create objects, then store pointers to them in MenuGarageManager and
 * MenuManager, and clicks travel back through lambdas that call the garage's handlers.
 * BuildMenuStage adds the MenuGarageManager component that BuildGarageLayout fetches through
 * Instance(), so the stage has to be built first. The slots of MenuManager::garagePanels are
 * filled by fixed index, and the thumbnail strip looks up slot 4.
 */
#include "content/menus/menu_layouts.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "bike/motor_manager.h"
#include "content/menu_showcase.h"
#include "core/records.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "menus/garage/menu_garage_manager.h"
#include "menus/orbit_camera_control.h"
#include "world/camera_shaker.h"

namespace ls::content::menu {

using engine::GameObject;

namespace {

// Shows the selected bike's name at the top of the garage's right panel.
class GarageInfoView : public engine::Component {
 public:
  // May be null: the selection is then still marked as shown, so a label assigned later stays as
  // it is until another bike is selected.
  ui::Label* lblName = nullptr;
  // Polls the selected index instead of listening for a change, so the label follows the selection
  // whoever changes it, and the text is set only when the index differs from the last one shown.
  void LateUpdate() override {
    if (shown_ == GameStateManager::selectedMotorIndex) return;
    MotorProperties* bike = MotorManager::Instance().GetMotor(GameStateManager::selectedMotorIndex);
    // Leaves before shown_ is updated, so a bike that can't be found yet is looked up again on the
    // next frame.
    if (!bike) return;
    shown_ = GameStateManager::selectedMotorIndex;
    if (lblName) lblName->SetText(bike->nickName);
  }

 private:
  // Index whose name is on the label; -1 differs from any index from zero up, which makes the
  // first update fill the label.
  int32_t shown_ = -1;
};

// A wall clock on the showroom's back wall: a face with twelve marks and three hands that
// the garage turns about the face's axis (0 degrees: pointing at twelve).
void BuildGarageClock(engine::Engine& e, MenuGarageManager& garage) {
  GameObject& clock = e.CreateObject("GarageClock");
  clock.transform().localPosition = {3.4f, 1.2f, 5.88f};
  // The sizes below are in the clock's own units and shrink with this scale: a mark 0.41 from the
  // centre ends up 0.246 from it in the scene.
  clock.transform().localScale = glm::vec3(0.6f);
  engine::Renderer* renderer = engine::Renderer::Current();
  auto material = [](const char* name) { return engine::MakeMaterial(name, engine::ShaderKind::Lit, Color::White()); };
  // Without a renderer no mesh is made, but the clock object and its hands are still created, so
  // the garage's hand pointers are set either way.
  if (renderer) {
    engine::Mesh face;
    namespace meshes = engine::meshes;
    // Turning -90 degrees about x takes +y to -z, so the cylinders lie with their flat side to the
    // front. The front of the clock is -z, which is why marks and hands have negative z.
    const glm::mat4 towardViewer = glm::rotate(glm::mat4(1.f), glm::radians(-90.f), glm::vec3(1, 0, 0));
    meshes::Merge(face, meshes::Cylinder(0.56f, 0.05f, 40, Color::FromBytes(255, 120, 40)), towardViewer);
    // Narrower than the orange disc but deeper, so it stands out in front of it and leaves an
    // orange rim 0.06 wide.
    meshes::Merge(face, meshes::Cylinder(0.5f, 0.07f, 40, Color::FromBytes(236, 236, 230)), towardViewer);
    for (int i = 0; i < 12; ++i) {
      // Marks start at twelve and step 30 degrees. For i = 3 the angle is 90, so sin and cos put
      // the mark at (0.41, 0), and the turn by -90 lays its long side along x, pointing away from
      // the centre.
      const float a = glm::radians(30.f * static_cast<float>(i));
      // Every third mark, at twelve, three, six and nine, is twice as long and also wider.
      const float len = i % 3 == 0 ? 0.1f : 0.05f;
      const glm::mat4 at = glm::translate(glm::mat4(1.f), {std::sin(a) * 0.41f, std::cos(a) * 0.41f, -0.075f}) *
                           glm::rotate(glm::mat4(1.f), -a, glm::vec3(0, 0, 1));
      engine::Mesh tick;
      meshes::AddBox(tick, {0, 0, 0}, {i % 3 == 0 ? 0.035f : 0.02f, len, 0.01f}, Color::FromBytes(30, 32, 38));
      meshes::Merge(face, tick, at);
    }
    meshes::Finish(face);
    clock.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(face)), material("GarageClockFace"));
  }
  // One row per hand. The member pointer names the garage field that receives the hand's
  // transform, so a single loop can fill three different fields.
  struct Hand {
    const char* name;
    float length, width, z;
    Color color;
    engine::Transform* MenuGarageManager::*field;
  };
  // Each hand lies 0.01 further to the front than the one before, which is exactly the thickness
  // of a hand. The boxes therefore stack without cutting into each other or into the marks, which
  // end at z = -0.08.
  const Hand hands[3] = {
      {"clockAkrep", 0.26f, 0.05f, -0.085f, Color::FromBytes(30, 32, 38), &MenuGarageManager::clockAkrep},
      {"clockYelkovan", 0.4f, 0.035f, -0.095f, Color::FromBytes(30, 32, 38), &MenuGarageManager::clockYelkovan},
      {"clockSaniye", 0.44f, 0.014f, -0.105f, Color::FromBytes(220, 40, 30), &MenuGarageManager::clockSaniye}};
  for (const Hand& h : hands) {
    // The hand's origin is the centre of the face and the mesh is offset inside it, so turning the
    // transform about z swings the hand round the centre.
    GameObject& hand = e.CreateObject(h.name, &clock.transform());
    hand.transform().localPosition = {0, 0, h.z};
    // Set before the renderer check, so the garage has a transform to turn even when nothing is
    // drawn.
    garage.*h.field = &hand.transform();
    if (!renderer) continue;
    engine::Mesh mesh;
    // From a little behind the centre out to the tip, pointing at twelve.
    engine::meshes::AddBox(mesh, {0, h.length / 2 - 0.06f, 0}, {h.width, h.length + 0.12f, 0.01f}, h.color);
    engine::meshes::Finish(mesh);
    hand.AddComponent<engine::MeshRenderer>(renderer->CreateMesh(std::move(mesh)), material("GarageClockHand"));
  }
}

}  // namespace

// The stand with the bike on show, the garage and the bike catalogue, and the camera rig.
MenuStage BuildMenuStage(engine::Engine& e) {
  Transform& stand = BuildGarageStage(e);
  auto& garage = e.CreateObject("MenuGarageManager").AddComponent<MenuGarageManager>();
  garage.bikeStand = &stand;
  // Needs the garage component from above, because it writes the three hand transforms into it.
  BuildGarageClock(e, garage);
  e.CreateObject("MotorManager").AddComponent<MotorManager>();
  // The camera hangs under this pivot, so turning the pivot carries the camera round the stage;
  // the 28 degrees of yaw are the opening view.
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
  // The three stops are in the pivot's local space, so they keep their distance while the pivot
  // turns: about 3.65, 4.0 and 7.1 units from it.
  cameraTweener.closePosition = {1.0f, 1.2f, -3.3f};
  cameraTweener.normalPosition = {0.9f, 1.3f, -3.7f};
  cameraTweener.farPosition = {1.6f, 2.1f, -6.6f};
  // Starts at the far stop, so the camera's real place agrees with a position the tweener knows.
  cameraObject.transform().localPosition = cameraTweener.farPosition;
  cameraObject.AddComponent<MenuCameraAim>().target = &stand;
  return {stand, orbit, cameraTweener};
}

namespace {

// The lock panel over the bottom of the right panel: the level a bike opens at, its price
// in cash or gold and the buy or early-unlock button; for a store bike its store price.
void BuildGarageLock(WidgetBuilder& b, Transform& panel, MenuGarageManager& garage) {
  auto& lock = b.Panel("panelGarageLock", panel, {326, 104}, {0, -166}, kPanelLight);
  garage.panelGarageLock = &lock.gameObject();
  b.Sprite("imgLock", lock.transform(), "lock", {30, 40}, {-136, 0}, kDim);
  auto& level = b.Text("lblGarageRequiredLevel", lock.transform(), "", 18, {150, 24}, {-36, 28}, kGold);
  level.align = ui::TextAlign::Left;
  garage.lblGarageRequiredLevel = &level;
  // The cash and gold icons occupy the same spot beside the price, so only one of them should be
  // active at a time. The garage gets the objects rather than the sprites in order to switch them.
  garage.imgGarageCash = &b.Sprite("imgGarageCash", lock.transform(), "coin", {28, 28}, {-96, -6}, kGold).gameObject();
  garage.imgGarageGold =
      &b.Sprite("imgGarageGold", lock.transform(), "circle", {28, 28}, {-96, -6}, Color(1, 0.86f, 0.3f, 1)).gameObject();
  auto& price = b.Text("lblGaragePrice", lock.transform(), "", 26, {120, 34}, {-16, -6}, kText);
  price.align = ui::TextAlign::Left;
  garage.lblGaragePrice = &price;
  // Lies across the place of the currency icon and normal price, as an alternative to them and not
  // an addition.
  auto& storePrice = b.Text("lblGarageStorePrice", lock.transform(), "", 28, {150, 36}, {-36, 0}, kText);
  storePrice.align = ui::TextAlign::Left;
  garage.lblGarageStorePrice = &storePrice;
  auto& unavailable = b.Keyed("lblGarageStoreUnavailable", lock.transform(), "MessageStoreRequestNotAvailable", 15,
                              {150, 90}, {-44, 0}, kDim);
  unavailable.SetWrapWidth(150);
  garage.lblGarageStoreUnavailable = &unavailable;
  auto& buy = b.Button("btnGarageBuyBike", lock.transform(), {112, 56}, {98, 0}, kGreen, "Buy", 22);
  // Captures the garage by reference, as the other click handlers here do, so the garage must live
  // as long as its buttons can be clicked.
  buy.onClick.Subscribe([&garage] { garage.OnGarageBuyBikeClicked(); });
  garage.btnGarageBuyBike = &buy;
  // Same size and place as the buy button: the two replace each other, and showing both would
  // stack them.
  auto& unlock = b.Button("btnGarageUnlockBike", lock.transform(), {112, 56}, {98, 0}, kAccent, "Unlock", 20);
  b.Sprite("Key", unlock.transform(), "key", {20, 20}, {0, 38}, Color(0.7f, 0.85f, 1, 1));
  unlock.onClick.Subscribe([&garage] { garage.OnGarageUnlockBikeClicked(); });
  garage.btnGarageUnlockBike = &unlock;
  // Hidden only after its children are built and stored; the garage activates the panel when it
  // has something to show in it.
  lock.gameObject().SetActive(false);
}

// The three characteristics: caption, value and maximum, and the bars of the current value,
// the next step and the maximum from one left edge; the upgrade rows under them slide in
// with the upgrade tab, inside the stat panel that only an owned bike shows.
void BuildGarageStats(WidgetBuilder& b, Transform& panel, MenuGarageManager& garage) {
  struct StatRow {
    const char* key;
    const char* button;
    void (MenuGarageManager::*onUpgrade)();
  };
  // The row order is also the index into garage.stats, so Power must stay 0, Handling 1 and
  // Braking 2 for the garage to fill the right row.
  static constexpr StatRow kRows[3] = {
      {"Power", "btnUpgradePower", &MenuGarageManager::OnGarageUpgradePowerClicked},
      {"Handling", "btnUpgradeHandling", &MenuGarageManager::OnGarageUpgradeHandlingClicked},
      {"Braking", "btnUpgradeBraking", &MenuGarageManager::OnGarageUpgradeBrakingClicked}};
  // Rows come out at y = 132, 38 and -56. The bars start at -163 because the track is 326 wide, so
  // it ends at 163 and is centred on the panel.
  constexpr float kTop = 132, kRowStep = 94, kBarLeft = -163;
  const Color kTrack(1, 1, 1, 0.08f), kMaxBar(1, 0.42f, 0.08f, 0.28f), kNextBar(1, 0.78f, 0.5f, 0.95f);
  // Holds the upgrade rows and the continue count. The captions, values and bars are children of
  // the right panel itself, so they stay visible when this group is hidden.
  GameObject& props = b.Group("panelGarageMotorProperties", panel);
  garage.panelGarageMotorPropertiesTrans = &props.transform();
  GameObject& upgrades = b.Group("panelUpgrade", props.transform());
  garage.panelUpgradeMover = &Mover(upgrades, ScreenOrientation::Right, {420, 0, 0});
  for (size_t i = 0; i < 3; ++i) {
    const StatRow& row = kRows[i];
    GarageStatWidgets& w = garage.stats[i];
    const float y = kTop - kRowStep * static_cast<float>(i);
    auto& caption = b.Keyed("Stat", panel, row.key, 19, {180, 28}, {-73, y + 16}, kDim);
    caption.align = ui::TextAlign::Left;
    auto& value = b.Text("lblValue", panel, "", 22, {70, 28}, {64, y + 16}, kText);
    value.align = ui::TextAlign::Right;
    w.lblValue = &value;
    b.Text("Slash", panel, "/", 18, {14, 28}, {107, y + 15}, kDim);
    auto& max = b.Text("lblMax", panel, "", 18, {52, 28}, {141, y + 15}, kDim);
    max.align = ui::TextAlign::Left;
    w.lblMax = &max;
    auto bar = [&](const char* name, float width, Color color) -> ui::Sprite& {
      auto& s = b.Sprite(name, panel, "bar", {width, 14}, {kBarLeft, y - 12}, color);
      // With the pivot on the left edge, a change of width moves only the right end, and the bars
      // keep their common start.
      s.pivot = {0, 0.5f};
      return s;
    };
    bar("Track", 326, kTrack);
    // The three value bars start at zero width and show nothing until the garage sizes them; only
    // the track has a fixed width.
    w.barMax = &bar("barMax", 0, kMaxBar);
    w.barNext = &bar("barNext", 0, kNextBar);
    w.barCurrent = &bar("barCurrent", 0, kAccent);

    auto& upgrade = b.Button(row.button, upgrades.transform(), {156, 36}, {85, y - 46}, kGreen, {}, 20);
    // The handler pointer is copied into the lambda, so nothing in it refers to the loop's row.
    upgrade.onClick.Subscribe([&garage, click = row.onUpgrade] { (garage.*click)(); });
    w.btnUpgrade = &upgrade;
    // Groups the arrow, coin and price, so they can be switched off together while the button
    // itself stays.
    GameObject& buyGroup = b.Group("buyGroup", upgrade.transform());
    auto& up = b.Sprite("Up", buyGroup.transform(), "arrow", {18, 18}, {-58, 0}, kText);
    up.transform().SetLocalEulerAngles({0, 0, 90});
    b.Sprite("Coin", buyGroup.transform(), "coin", {20, 20}, {-34, 0}, kGold);
    auto& price = b.Text("lblPrice", buyGroup.transform(), "", 20, {92, 28}, {22, 0}, kText);
    price.effect = ui::TextEffect::Shadow;
    w.buyGroup = &buyGroup;
    w.lblPrice = &price;
    // A child of the upgrade panel and not of the button, so it can be shown while the button is
    // hidden. Its parts therefore repeat the button's y - 46.
    GameObject& maxed = b.Group("maxedMark", upgrades.transform());
    b.Sprite("Check", maxed.transform(), "check", {22, 22}, {30, y - 46}, kGreen);
    auto& maxText = b.Keyed("lblMaxed", maxed.transform(), "Max", 19, {100, 28}, {98, y - 46}, kGreen);
    maxText.align = ui::TextAlign::Left;
    w.maxedMark = &maxed;
  }
  auto& lives = b.Keyed("Continues", props.transform(), "TotalContinues", 18, {200, 26}, {-63, -176}, kDim);
  lives.align = ui::TextAlign::Left;
  auto& count = b.Text("lblContinueCount", props.transform(), "", 22, {80, 28}, {120, -176}, kText);
  count.align = ui::TextAlign::Right;
  garage.lblContinueCount = &count;
}

}  // namespace

// The garage panels: right panel, arrows, top tabs, thumbnails strip.
void BuildGarageLayout(MenuRoot& r) {
  WidgetBuilder& b = r.b;
  MenuManager& m = r.m;
  engine::Engine& e = r.e;
  GameObject& main = r.main;
  MenuGarageManager& garage = MenuGarageManager::Instance();
  GameObject& rightPanel = e.CreateObject("GarageRightPanel", &main.transform());
  auto& panelWidget = rightPanel.AddComponent<ui::Sprite>();
  panelWidget.SetSprite("white");
  panelWidget.color = Color(0.06f, 0.07f, 0.09f, 0.86f);
  // Anchored to the screen's right edge but pivoted on its own left edge: moving it left by its
  // full width brings its right edge exactly to the screen's edge.
  panelWidget.anchor = {1, 0.5f};
  panelWidget.pivot = {0, 0.5f};
  panelWidget.size = {kRightPanelWidth, 460};
  panelWidget.depth = -5;  // under the top bar and the play button
  rightPanel.transform().localPosition = {-kRightPanelWidth, 20, 0};
  m.garageRightPanel = &panelWidget;
  auto& info = rightPanel.AddComponent<GarageInfoView>();
  auto& name = b.Text("lblBikeName", rightPanel.transform(), "", 30, {310, 44}, {0, 196}, kText);
  name.effect = ui::TextEffect::Shadow;
  info.lblName = &name;
  BuildGarageStats(b, rightPanel.transform(), garage);
  BuildGarageLock(b, rightPanel.transform(), garage);
  // Slots in garagePanels: 0 is this panel, 1 and 2 the left and right arrows, 3 the tabs, 4 the
  // bottom strip.
  m.garagePanels[0] = &Tweener(rightPanel, ScreenOrientation::Right, true, 600);

  for (int side = 0; side < 2; ++side) {
    const bool isLeft = side == 0;
    GameObject& arrowGroup = b.Group(isLeft ? "GarageLeftArrow" : "GarageRightArrow", main.transform());
    // The left arrow is centred 70 from the screen edge, the right one 70 from the edge of the
    // right panel, so the panel never covers it. Being 70 wide, each leaves a gap of 35.
    auto& arrow = b.Button(isLeft ? "btnLeftArrow" : "btnRightArrow", arrowGroup.transform(), {70, 110},
                           {isLeft ? 70.f : -(kRightPanelWidth + 70), 0}, Color(0, 0, 0, 0.45f), {}, 22,
                           isLeft ? ui::anchor::kLeft : ui::anchor::kRight);
    auto& icon = b.Sprite("Icon", arrow.transform(), "arrow", {40, 40}, {0, 0}, kText);
    // The arrow picture points right, so the left button turns it half round.
    if (isLeft) icon.transform().SetLocalEulerAngles({0, 0, 180});
    arrow.onClick.Subscribe([&garage, isLeft] {
      isLeft ? garage.OnGarageLeftArrowClicked() : garage.OnGarageRightArrowClicked();
    });
    (isLeft ? garage.btnLeftArrow : garage.btnRightArrow) = &arrow;
    m.garagePanels[static_cast<size_t>(1 + side)] =
        &Tweener(arrowGroup, isLeft ? ScreenOrientation::Left : ScreenOrientation::Right, true, 600);
  }

  // The sub-panel tabs, each with its glow behind it while its panel is open.
  struct Tab {
    const char* name;
    const char* key;
    GarageSubPanel panel;
    void (MenuGarageManager::*onClick)();
  };
  static constexpr Tab kTabs[4] = {
      {"btnUpgrade", "Upgrade", GarageSubPanel::Upgrade, &MenuGarageManager::OnGarageUpgradeClicked},
      {"btnPaint", "Paint", GarageSubPanel::Paint, &MenuGarageManager::OnGaragePaintClicked},
      {"btnDecals", "Decals", GarageSubPanel::Decals, &MenuGarageManager::OnGarageDecalsClicked},
      {"btnGloves", "Gloves", GarageSubPanel::Gloves, &MenuGarageManager::OnGarageGlovesClicked}};
  GameObject& tabs = b.Group("GarageTopButtons", main.transform());
  for (int i = 0; i < 4; ++i) {
    const Tab& row = kTabs[i];
    // Laid out from the right: the last tab's centre is 75, half its width, plus a gap of 20 from
    // the right panel. Each earlier tab is 165 further left, its width of 150 plus 15, so the
    // first is at -(kRightPanelWidth + 590).
    const glm::vec2 at{-(kRightPanelWidth + 20) - 75 - 165.f * static_cast<float>(3 - i), -130};
    // Larger than the 150 by 50 tab by 14 each way, so a border of 7 shows round it; depth 1
    // against the tab's 2 keeps it behind.
    auto& glow = b.Sprite("Glow", tabs.transform(), "button", {164, 64}, at, Color(1, 0.55f, 0.15f, 0.95f),
                          ui::anchor::kTopRight);
    glow.depth = 1;
    // Indexed by the panel's enum value and not by i, so the tabs can be reordered without
    // lighting the wrong glow.
    garage.subPanelGlows[static_cast<size_t>(row.panel)] = &glow.gameObject();
    auto& tab = b.Button(row.name, tabs.transform(), {150, 50}, at, kPanelLight, row.key, 19, ui::anchor::kTopRight);
    tab.gameObject().GetComponent<ui::Widget>()->depth = 2;
    tab.onClick.Subscribe([&garage, click = row.onClick] { (garage.*click)(); });
  }
  m.garagePanels[3] = &Tweener(tabs, ScreenOrientation::Top, true, 500);

  GameObject& strip = b.Group("GarageThumbnails", main.transform());
  auto& share = b.IconButton("btnShare", strip.transform(), "IconShare", "Share", {90, 84}, {0, 0});
  share.gameObject().GetComponent<ui::Widget>()->anchor = ui::anchor::kBottomLeft;
  share.transform().localPosition = {70, 150, 0};
  Bind(share, m, &MenuManager::OnShareScreenButtonClicked);
  // The share button has its own mover besides the strip's tweener, so it can slide away while the
  // thumbnails stay.
  garage.btnShareMover = &Mover(share.gameObject(), ScreenOrientation::Left, {300, 0, 0});
  // BuildThumbnails puts its scroll view under this slot and falls back to the main object when it
  // is null, so this must run first for the thumbnails to slide with the strip.
  m.garagePanels[4] = &Tweener(strip, ScreenOrientation::Bottom, true, 320);
}

}  // namespace ls::content::menu
