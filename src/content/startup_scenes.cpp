/*
 * Builds the start-up scenes in code and registers each builder under its scene name. The logo and
 * loading scenes share a pattern: add the menu sprites, make a stage of camera and UI root, create
 * the controlling component, build the widgets, and hand that component pointers to the ones it
 * needs. The main scene creates just its manager objects, with no camera or UI root.
 */
#include "content/startup_scenes.h"

#include "audio/audio_manager.h"
#include "career/mission_manager.h"
#include "content/content.h"
#include "content/menu_widgets.h"
#include "core/logo_manager.h"
#include "core/main_manager.h"
#include "core/scene_loader.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_root.h"

namespace ls::content {

namespace {
using namespace menu;

// Keeps a label's alpha with the logo's colour as it fades.
class FollowColorAlpha : public engine::Component {
 public:
  ui::Widget* source = nullptr;
  ui::Label* label = nullptr;
  // Copies alpha alone, so the label keeps its own red, green and blue; nothing happens until both
  // pointers are set.
  void LateUpdate() override {
    if (source && label) label->color.a = source->color.a;
  }
};

// Makes a camera that clears to the given colour and a separate UiRoot object, whose transform is
// returned as the parent for the scene's widgets.
engine::Transform& MakeStage(engine::Engine& e, Color background) {
  engine::GameObject& camera = e.CreateObject("Main Camera");
  camera.tag = "MainCamera";
  auto& lens = camera.AddComponent<engine::Camera>();
  lens.clearFlags = engine::CameraClearFlags::SolidColor;
  lens.backgroundColor = background;
  engine::GameObject& root = e.CreateObject("UiRoot");
  root.AddComponent<ui::UiRoot>();
  return root.transform();
}

void BuildLogoScene(engine::Engine& e) {
  AddMenuSprites(e);
  WidgetBuilder b{e};
  Transform& root = MakeStage(e, kInk);
  auto& logo = e.CreateObject("Logo", &root).AddComponent<LogoManager>();

  auto& img = b.Sprite("imgVortelle", root, "StudioLogo", {220, 220}, {0, 40});
  // Image and label both start fully transparent, so neither shows until the image's alpha is
  // raised; the label then follows it through FollowColorAlpha.
  img.color = Color(1, 1, 1, 0);
  auto& studio = b.Text("Studio", img.transform(), "TARNWICK GAMES", 30, {420, 40}, {0, -150});
  studio.color = Color(1, 1, 1, 0);
  auto& follow = img.gameObject().AddComponent<FollowColorAlpha>();
  follow.source = &img;
  follow.label = &studio;
  logo.imgVortelle = &img;

  // Terms: a dimmed stage with a card; the card is what a returning player never sees.
  engine::GameObject& related = b.Group("panelTermsRelated", root);
  engine::GameObject& terms = b.Group("panelTerms", related.transform());
  b.Sprite("Dimmer", terms.transform(), "white", {0, 0}, {0, 0}, Color(0, 0, 0, 0.55f)).fillParent = true;
  auto& card = b.Panel("Card", terms.transform(), {640, 380}, {0, 0}, kPanel);
  b.Sprite("Badge", card.transform(), "StudioLogo", {84, 84}, {0, 128});
  auto& title = b.Keyed("Title", card.transform(), "TermsTitle", 34, {560, 44}, {0, 56}, kText);
  title.effect = ui::TextEffect::Shadow;
  auto& text = b.Keyed("Text", card.transform(), "TermsText", 21, {560, 96}, {0, -14}, kDim);
  text.SetWrapWidth(560);
  auto& accept = b.Button("btnStart", card.transform(), {300, 70}, {0, -124}, kGreen, "Accept", 28);
  // The handler keeps a reference to the LogoManager, so that component must live as long as the
  // button can be clicked; both sit under the same root.
  accept.onClick.Subscribe([&logo] { logo.OnStartButtonClicked(); });
  logo.panelTerms = &terms;
  logo.panelTermsRelated = &related;
}

void BuildMainScene(engine::Engine& e) {
  e.CreateObject("AudioManager").AddComponent<AudioManager>();
  e.CreateObject("MissionManager").AddComponent<MissionManager>();
  e.CreateObject("MainManager").AddComponent<MainManager>();
}

void BuildLoadingScene(engine::Engine& e) {
  AddMenuSprites(e);
  WidgetBuilder b{e};
  Transform& root = MakeStage(e, Color(0.05f, 0.06f, 0.08f, 1));
  auto& loader = e.CreateObject("SceneLoader", &root).AddComponent<SceneLoader>();

  // Road stripes rushing to the horizon behind the title.
  engine::GameObject& road = b.Group("Road", root);
  for (int i = 0; i < 5; ++i) {
    // t runs from 0 for the nearest stripe to 1 for the farthest: i = 0 gives 140 x 14 at y -250
    // with alpha 0.16, i = 4 gives 50 x 6 at y -130 with alpha 0.06.
    const float t = static_cast<float>(i) / 4.f;
    b.Sprite("Stripe", road.transform(), "RoadStripe", {140 - 90 * t, 14 - 8 * t}, {0, -250 + 120 * t},
             Color(1, 1, 1, 0.16f - 0.025f * static_cast<float>(i)));
  }
  auto& title = b.Text("Title", root, "LANESPLIT", 86, {900, 100}, {0, 90}, kText);
  title.effect = ui::TextEffect::Shadow;
  title.effectDistance = {3, -3};
  b.Sprite("TitleUnderline", root, "bar", {220, 8}, {0, 30}, kAccent);

  auto& loading = b.Keyed("lblLoading", root, "Loading", 28, {300, 40}, {0, -70}, kText);
  auto& dots = b.Text("lblPoint", root, "", 28, {60, 40}, {60, -70}, kText);
  // Left alignment and a left pivot pin the start of the text at x = 60, so it grows rightwards
  // instead of spreading both ways.
  dots.align = ui::TextAlign::Left;
  dots.pivot = {0, 0.5f};
  auto& barBack = b.Sprite("sldProgress", root, "bar", {520, 14}, {0, -120}, Color(1, 1, 1, 0.12f));
  auto& barFill = b.Sprite("Fill", barBack.transform(), "bar", {520, 14}, {0, 0}, kAccent);
  barFill.type = ui::SpriteType::FilledHorizontal;
  auto& progress = barBack.gameObject().AddComponent<ui::ProgressBar>();
  progress.foreground = &barFill;
  // Starts empty; the fill has the same size as its back, so a fillAmount of 1 covers the whole
  // bar.
  barFill.fillAmount = 0;

  auto& hint = b.Keyed("lblDrifeSafely", root, "DriveSafely", 22, {900, 36}, {0, 60}, kGold);
  // With the bottom anchor, the y of 60 counts up from the root's lower edge, not from its centre.
  hint.anchor = ui::anchor::kBottom;
  hint.SetWrapWidth(900);

  loader.lblLoading = &loading;
  loader.lblPoint = &dots;
  loader.sldProgress = &progress;
  loader.lblDrifeSafelyObj = &hint.gameObject();
}

}  // namespace

void RegisterStartupScenes(engine::Engine& engine) {
  engine.RegisterScene(kStartScene, BuildLogoScene);
  engine.RegisterScene("mainScene", BuildMainScene);
  engine.RegisterScene("loadingScene", BuildLoadingScene);
}

}  // namespace ls::content
