#include "content/menus/menu_layouts.h"

#include "bike/motor_manager.h"
#include "content/menu_showcase.h"
#include "core/records.h"
#include "engine/render/camera.h"
#include "menus/garage/menu_garage_manager.h"
#include "menus/orbit_camera_control.h"
#include "world/camera_shaker.h"

namespace ls::content::menu {

using engine::GameObject;

namespace {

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


}  // namespace

// The stand with the bike on show, the garage and the bike catalogue, and the camera rig.
MenuStage BuildMenuStage(engine::Engine& e) {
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
  return {stand, orbit, cameraTweener};
}

// The garage panels: right panel, arrows, top tabs, thumbnails strip.
void BuildGarageLayout(MenuRoot& r) {
  WidgetBuilder& b = r.b;
  MenuManager& m = r.m;
  engine::Engine& e = r.e;
  GameObject& main = r.main;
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
    MenuGarageManager& garage = MenuGarageManager::Instance();
    arrow.onClick.Subscribe([&garage, isLeft] {
      isLeft ? garage.OnGarageLeftArrowClicked() : garage.OnGarageRightArrowClicked();
    });
    (isLeft ? garage.btnLeftArrow : garage.btnRightArrow) = &arrow;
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
  m.garagePanels[4] = &Tweener(strip, ScreenOrientation::Bottom, true, 320);
}

}  // namespace ls::content::menu
