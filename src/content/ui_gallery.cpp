/*
 * Builds a scene that lays the widgets out on cards and keeps them moving. A small builder makes
 * the objects, placing them by an offset from an anchor point with y upwards, and hands back
 * references that the scene code goes on to adjust. A component on the UI root holds pointers to
 * the moving pieces: its frame update fills the bars and its coroutine sends the animators out and
 * in. The scene function adds that component first and fills its pointers while it makes the
 * cards, so a new animated piece needs a pointer there and a step in the loop.
 */
#include "content/ui_gallery.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/label.h"
#include "engine/ui/popup_list.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_root.h"
#include "localization/localization.h"
#include "menus/menu_item_alpha.h"
#include "menus/menu_item_mover.h"
#include "menus/menu_item_scaler.h"
#include "menus/menu_item_shower.h"
#include "menus/menu_item_tweener.h"
#include "menus/menu_message_manager.h"
#include "menus/panel_rotator.h"
#include "menus/panel_shaker.h"

namespace ls::content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;

// The alpha of 0.95 lets a little of the dark camera background through the cards.
const Color kPanel{0.16f, 0.18f, 0.24f, 0.95f};
const Color kAccent{0.98f, 0.62f, 0.12f, 1};
const Color kText{0.93f, 0.95f, 1, 1};

// Shorthand for making widgets, used while the scene is built. It holds a reference to the engine,
// and the references it returns are to components the engine created, so callers may keep their
// addresses, as the driver does.
struct Builder {
  engine::Engine& e;

  // The position is an offset from the chosen anchor, at z 0. Size and anchor are plain fields set
  // after the component exists, so a caller can still change them: the header is made with the
  // centre anchor and then moved to the top one.
  template <typename W>
  W& Add(const char* name, Transform& parent, glm::vec2 size, glm::vec2 pos, glm::vec2 anchorAt = ui::anchor::kCenter) {
    auto& o = e.CreateObject(name, &parent);
    auto& w = o.AddComponent<W>();
    w.size = size;
    w.anchor = anchorAt;
    o.transform().localPosition = {pos, 0};
    return w;
  }
  ui::Sprite& Sprite(const char* name, Transform& parent, const char* sprite, glm::vec2 size, glm::vec2 pos,
                     Color color = Color::White(), glm::vec2 anchorAt = ui::anchor::kCenter) {
    auto& s = Add<ui::Sprite>(name, parent, size, pos, anchorAt);
    s.SetSprite(sprite);
    s.color = color;
    // These four pictures are stretched over many sizes here, from a 40 x 40 toggle to a 620 x 330
    // card, so they are drawn sliced. The test goes by the sprite's name: a new stretchable
    // picture has to be added to it. The other names keep the default type, and callers that want
    // a fill set the type after this returns.
    if (std::string(sprite) == "panel" || std::string(sprite) == "button" || std::string(sprite) == "bar" ||
        std::string(sprite) == "badge")
      s.type = ui::SpriteType::Sliced;
    return s;
  }
  ui::Label& Label(const char* name, Transform& parent, std::string_view text, float fontSize, glm::vec2 size,
                   glm::vec2 pos, Color color = kText) {
    auto& l = Add<ui::Label>(name, parent, size, pos);
    l.SetFontSize(fontSize);
    l.SetText(text);
    l.color = color;
    return l;
  }
  // A titled card at a position of the 1280 x 720 layout.
  Transform& Card(const char* title, Transform& parent, glm::vec2 size, glm::vec2 topLeft) {
    // Layout positions count down from the top left corner, while widgets are placed by their
    // centre with y upwards. A 400 x 250 card at {20, 70} therefore lands at {20 + 200, -(70 +
    // 125)} = {220, -195}. Children of the card are then placed from its centre.
    auto& card = Sprite(title, parent, "panel", size, {topLeft.x + size.x / 2, -(topLeft.y + size.y / 2)}, kPanel,
                        ui::anchor::kTopLeft);
    // The title sits 18 below the card's top edge: at y 107 in a card 250 high. Content placed
    // higher than about y 95 in such a card runs into it.
    auto& l = Label("title", card.transform(), title, 18, {size.x - 20, 24}, {0, size.y / 2 - 18}, kAccent);
    l.align = ui::TextAlign::Left;
    return card.transform();
  }
  ui::Button& Button(const char* name, Transform& parent, std::string_view caption, glm::vec2 size, glm::vec2 pos,
                     Color color) {
    auto& s = Sprite(name, parent, "button", size, pos, color);
    auto& b = s.gameObject().AddComponent<ui::Button>();
    b.normalColor = color;
    // Darkens the colour to three quarters and keeps its alpha: {0.3, 0.7, 0.25} turns into
    // {0.225, 0.525, 0.1875} while pressed.
    b.pressedColor = color * Color(0.75f, 0.75f, 0.75f, 1);
    auto& l = Label("caption", s.transform(), caption, 20, size, {0, 2});
    l.effect = ui::TextEffect::Outline;
    l.effectColor = Color(0, 0, 0, 0.6f);
    l.effectDistance = {1.2f, 1.2f};
    return b;
  }
};

// Drives the gallery: fills, counters and each animator on a loop; opens the message box.
class GalleryDriver : public engine::Component {
 public:
  // The scene function sets these while it builds. The driver tests the ones it uses for null
  // first, so a gallery with a piece left out still runs.
  ui::Sprite* barFill = nullptr;
  ui::Sprite* radialFill = nullptr;
  ui::ProgressBar* progress = nullptr;
  ui::Label* clickLabel = nullptr;
  ui::Label* padLabel = nullptr;
  MenuItemTweener* tweener = nullptr;
  MenuItemAlpha* alpha = nullptr;
  MenuItemShower* shower = nullptr;
  MenuItemScaler* scaler = nullptr;
  MenuItemMover* mover = nullptr;
  PanelRotator* rotator = nullptr;
  PanelShaker* shaker = nullptr;
  MenuMessageManager* box = nullptr;
  int clicks = 0;

  void Start() override { StartRoutine(Loop()); }
  void Update() override {
    const float t = engine::Time::realtimeSinceStartup();
    // Swings between 0 and 1 once in about 4.8 seconds (2 pi / 1.3). The two fills below climb
    // from 0 and drop back instead: the radial one in 4 seconds, the progress bar in 5.
    const float wave = 0.5f + 0.5f * std::sin(t * 1.3f);
    if (barFill) barFill->fillAmount = wave;
    if (radialFill) radialFill->fillAmount = std::fmod(t * 0.25f, 1.f);
    if (progress) progress->SetValue(std::fmod(t * 0.2f, 1.f));
  }
  void Clicked() {
    ++clicks;
    // The longest text is 8 letters, an 11 character number and the closing zero, 20 in all, so 32
    // is enough.
    char text[32];
    std::snprintf(text, sizeof text, "Clicks: %d", clicks);
    if (clickLabel) clickLabel->SetText(text);
  }

 private:
  engine::Routine Loop() {
    co_await engine::WaitRealSeconds(0.2);
    // The box gets its text once, before the first round. The loop below only hides and shows it
    // again with that text.
    if (box)
      box->Show(MessageBoxType::PopupIAPRequest, "金币不足！观看视频即可免费获得 5 金币。", "领取", true, true,
                MessageBoxImage::Gold3x, "Not enough gold: watch a video for 5 free gold.");
    // Runs without end: half a round with the pieces sent out, half with them brought back, 2.4
    // seconds together. Both halves must name the same pieces, or one that went out stays out.
    for (int round = 0;; ++round) {
      if (tweener) tweener->MoveOut(0, false);
      if (alpha) alpha->Hide(0);
      if (shower) shower->Close(0, false);
      if (scaler) scaler->ScaleToBig(0, false, false, AlphaTweenType::ToZero);
      // The mover has no call to start it here: the loop flips its flag, and it moves by the
      // custom settings given in the scene function.
      if (mover) mover->isInside = false;
      if (rotator) rotator->Shake();
      if (shaker) shaker->Shake();
      co_await engine::WaitRealSeconds(1.2);
      if (tweener) tweener->MoveIn(0, true, false);
      if (alpha) alpha->Show(0, false);
      if (shower) shower->Show(0, true, false);
      if (scaler) scaler->ScaleToSmall(0, false, false, AlphaTweenType::ToOne);
      if (mover) mover->isInside = true;
      co_await engine::WaitRealSeconds(1.2);
      // The box closes and comes back every few rounds.
      if (box && round % 4 == 3) {
        // Reached in rounds 3, 7, 11 and so on, first about 9.8 seconds after the start (0.2 + 4 x
        // 2.4). The box swaps its state each time, so it stays in one state for four rounds, or
        // 9.6 seconds.
        if (box->IsActive()) box->HideMessageBox();
        else box->ShowMessageBox();
      }
    }
  }
};

// Without a renderer, as in a headless run, the result is an empty texture id and the texture
// widget is still made.
engine::TextureId MakeCheckerTexture(engine::Engine& e) {
  auto* renderer = e.GetSystem<engine::Renderer>();
  if (!renderer) return {};
  engine::Image img = engine::Image::Solid(64, 64, 255, 255, 255);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Squares of 8 pixels, told apart by whether the sum of their column and row is even. Pixel
      // (0, 0) gives 0 and is blue, pixel (8, 0) gives 1 and is yellow.
      const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
      img.SetPixel(x, y, dark ? 40 : 230, dark ? 120 : 200, dark ? 200 : 90);
    }
  img.name = "gallery_checker";
  // Nearest filtering keeps the edges of the squares hard when the 64 pixel picture is drawn at 80
  // x 60.
  img.filter = engine::TextureFilter::Nearest;
  return renderer->CreateTexture(std::move(img));
}

}  // namespace

void BuildUiGallery(engine::Engine& e) {
  // The text lookup goes in before any label is made, since one of the labels below takes a key
  // instead of a text.
  Localization::InstallLookup();
  Builder b{e};
  auto& cameraObject = e.CreateObject("Camera");
  cameraObject.AddComponent<engine::Camera>().backgroundColor = Color(0.07f, 0.08f, 0.11f, 1);

  auto& rootObject = e.CreateObject("UiRoot");
  rootObject.AddComponent<ui::UiRoot>();
  Transform& root = rootObject.transform();
  // Made before the cards, because they store their widgets in it and the Play button's handler
  // refers to it.
  auto& driver = rootObject.AddComponent<GalleryDriver>();

  auto& header = b.Label("header", root, "Lanesplit widget gallery", 34, {800, 48}, {0, -34});
  // From here the header's y of -34 counts from the top edge of the screen instead of the middle.
  header.anchor = ui::anchor::kTop;
  header.effect = ui::TextEffect::Shadow;

  // Texts.
  Transform& texts = b.Card("Labels", root, {400, 250}, {20, 70});
  b.Label("english", texts, "English: ride close, earn more", 22, {380, 30}, {0, 70});
  auto& zh = b.Label("chinese", texts, "中文：在对向车道超车得三倍分数", 22, {380, 30}, {0, 35});
  zh.color = Color(1, 0.85f, 0.4f, 1);
  b.Label("korean", texts, "한국어: 게임 시작", 22, {380, 30}, {0, 0});
  b.Label("hindi", texts, "हिन्दी: खेल शुरू करें", 22, {380, 30}, {0, -35});
  auto& wrapped = b.Label("wrapped", texts, "A long line wraps inside its box when it has a wrap width set.", 16,
                          {360, 50}, {0, -85});
  wrapped.SetWrapWidth(360);
  auto& keyed = b.Add<ui::Label>("keyed", texts, {380, 24}, {0, 100});
  keyed.SetFontSize(14);
  keyed.SetKey("Go");

  // Sprites and fills.
  Transform& sprites = b.Card("Sprites, fills, texture", root, {400, 250}, {440, 70});
  b.Sprite("circle", sprites, "circle", {56, 56}, {-150, 60}, Color(0.3f, 0.7f, 1, 1));
  b.Sprite("star", sprites, "star", {56, 56}, {-85, 60}, kAccent);
  b.Sprite("coin", sprites, "gold", {56, 56}, {-20, 60}, Color(1, 0.8f, 0.2f, 1));
  b.Sprite("key", sprites, "key", {56, 56}, {45, 60}, Color(1, 0.85f, 0.35f, 1));
  b.Sprite("lock", sprites, "lock", {42, 56}, {105, 60}, Color(0.8f, 0.8f, 0.85f, 1));
  auto& badge = b.Sprite("badge", sprites, "badge", {70, 34}, {160, 60}, Color(0.9f, 0.2f, 0.25f, 1));
  b.Label("badgeText", badge.transform(), "NEW", 16, {70, 30}, {0, 1});
  b.Sprite("barBg", sprites, "bar", {240, 22}, {-60, -10}, Color(0, 0, 0, 0.4f));
  // Same size and place as the dark bar made just before it, so the unfilled part of the bar shows
  // that one. The radial fill below works in the same way.
  auto& bar = b.Sprite("barFill", sprites, "white", {240, 22}, {-60, -10}, Color(0.35f, 0.85f, 0.3f, 1));
  bar.type = ui::SpriteType::FilledHorizontal;
  driver.barFill = &bar;
  b.Sprite("radialBg", sprites, "circle", {80, 80}, {130, -30}, Color(0, 0, 0, 0.4f));
  auto& radial = b.Sprite("radial", sprites, "circle", {80, 80}, {130, -30}, kAccent);
  radial.type = ui::SpriteType::FilledRadial;
  driver.radialFill = &radial;
  auto& tex = b.Add<ui::UiTexture>("texture", sprites, {80, 60}, {-140, -80});
  tex.texture = MakeCheckerTexture(e);
  b.Sprite("sliced", sprites, "panel", {120, 50}, {-20, -80}, Color(0.45f, 0.5f, 0.65f, 1));

  // Controls.
  Transform& controls = b.Card("Buttons, toggle, slider, list", root, {400, 250}, {860, 70});
  auto& play = b.Button("btnPlay", controls, "Play", {150, 56}, {-100, 60}, Color(0.3f, 0.7f, 0.25f, 1));
  // The handler holds a reference to the driver, not a copy. The driver sits on the UI root above
  // this button, so keep it there for as long as the button can be clicked.
  play.onClick.Subscribe([&driver] { driver.Clicked(); });
  b.Button("btnLocked", controls, "Locked", {150, 56}, {80, 60}, Color(0.3f, 0.5f, 0.9f, 1)).SetInteractable(false);
  driver.clickLabel = &b.Label("clicks", controls, "Clicks: 0", 16, {150, 20}, {-100, 20});
  auto& toggleBox = b.Sprite("toggle", controls, "badge", {40, 40}, {-160, -30}, Color(0.85f, 0.87f, 0.92f, 1));
  auto& check = b.Sprite("check", toggleBox.transform(), "check", {34, 34}, {0, 0}, Color(0.2f, 0.6f, 0.2f, 1));
  auto& toggle = toggleBox.gameObject().AddComponent<ui::Toggle>();
  toggle.normalColor = toggleBox.color;
  toggle.checkmark = &check.gameObject();
  toggle.SetOn(true, false);
  b.Label("toggleText", controls, "Sound", 18, {80, 24}, {-100, -30});
  auto& sliderBg = b.Sprite("slider", controls, "bar", {170, 18}, {70, -30}, Color(0, 0, 0, 0.45f));
  auto& sliderFill = b.Sprite("fill", sliderBg.transform(), "white", {170, 18}, {0, 0}, kAccent);
  sliderFill.type = ui::SpriteType::FilledHorizontal;
  // The slider sits on the background and is told which child shows its value. The fill is as
  // large as the background, so a full value covers it exactly. The progress bar below is wired
  // alike, but its value comes from the driver.
  auto& slider = sliderBg.gameObject().AddComponent<ui::Slider>();
  slider.foreground = &sliderFill;
  slider.SetValue(0.6f);
  auto& progressBg = b.Sprite("progress", controls, "bar", {340, 12}, {0, -65}, Color(0, 0, 0, 0.45f));
  auto& progressFill = b.Sprite("fill", progressBg.transform(), "white", {340, 12}, {0, 0}, Color(0.3f, 0.75f, 1, 1));
  progressFill.type = ui::SpriteType::FilledHorizontal;
  auto& progress = progressBg.gameObject().AddComponent<ui::ProgressBar>();
  progress.foreground = &progressFill;
  driver.progress = &progress;
  auto& popupBg = b.Sprite("popup", controls, "button", {220, 40}, {0, -100}, Color(0.35f, 0.38f, 0.48f, 1));
  popupBg.depth = 5;  // its open list draws over the card
  auto& popup = popupBg.gameObject().AddComponent<ui::PopupList>();
  popup.items = {"English", "Chinese", "Korean", "Hindi"};
  popup.label = &b.Label("value", popupBg.transform(), "", 18, {200, 36}, {0, 1});
  popup.rowHeight = 34;
  popup.fontSize = 18;

  // Scroll view.
  Transform& scrollCard = b.Card("Scroll view", root, {300, 330}, {20, 340});
  auto& view = b.Add<ui::ScrollView>("view", scrollCard, {270, 270}, {0, -15});
  // The height is 20 rows of 44, or 880. The number 20 stands here and in the loop below; change
  // both together, or the scroll range no longer fits the rows.
  auto& content = b.Add<ui::Widget>("content", view.transform(), {270, 20 * 44.f}, {0, 0}, ui::anchor::kTop);
  // A pivot at the top edge makes the content hang down from the top of the view, with its first
  // row in sight.
  content.pivot = {0.5f, 1};
  view.content = &content;
  for (int i = 0; i < 20; ++i) {
    char text[32];
    std::snprintf(text, sizeof text, "Mission %d", i + 1);
    // Rows are 40 high on a step of 44, which leaves 4 between them. Row 0 is centred at -22 and
    // row 19 at -858, so the last one ends at -878, just inside the content.
    auto& row = b.Sprite("row", content.transform(), "panel", {260, 40}, {0, -22.f - 44.f * i},
                         i % 2 ? Color(0.24f, 0.27f, 0.35f, 1) : Color(0.2f, 0.23f, 0.3f, 1), ui::anchor::kTop);
    // The button takes over the row's own shade as its normal colour, so the two alternating
    // shades survive.
    row.gameObject().AddComponent<ui::Button>().normalColor = row.color;
    b.Label("text", row.transform(), text, 18, {240, 36}, {0, 1}).align = ui::TextAlign::Left;
  }

  // Event trigger.
  Transform& padCard = b.Card("Event trigger", root, {280, 330}, {340, 340});
  auto& pad = b.Sprite("pad", padCard, "circle", {180, 180}, {0, -10}, Color(0.3f, 0.35f, 0.5f, 1));
  auto& trigger = pad.gameObject().AddComponent<ui::EventTrigger>();
  driver.padLabel = &b.Label("padState", pad.transform(), "Hold me", 18, {160, 30}, {0, 0});
  ui::Label* padLabel = driver.padLabel;
  ui::Sprite* padSprite = &pad;
  // The handlers copy the two pointers, as the local variables are gone by the time they run. The
  // label is a child of the pad and moves with it.
  trigger.onPress.Subscribe([padLabel, padSprite] {
    padLabel->SetText("Pressed");
    padSprite->color = Color(0.45f, 0.55f, 0.85f, 1);
  });
  trigger.onRelease.Subscribe([padLabel, padSprite] {
    padLabel->SetText("Released");
    // The same colour the pad was made with. Its place is not restored, so a dragged pad stays
    // where it was let go.
    padSprite->color = Color(0.3f, 0.35f, 0.5f, 1);
  });
  // The pad follows at a fifth of the drag: a movement of 50 shifts it by 10.
  trigger.onDrag.Subscribe([padSprite](glm::vec2 d) { padSprite->transform().localPosition += glm::vec3(d * 0.2f, 0); });

  // Animators.
  Transform& animCard = b.Card("Animators", root, {620, 330}, {640, 340});
  // From here each piece is a picture or text with one animator on it, and its pointer goes to the
  // driver, whose loop starts the movement. The captions are children, so they travel with their
  // piece.
  auto& slide = b.Sprite("tweener", animCard, "button", {160, 44}, {-190, 90}, Color(0.3f, 0.6f, 0.9f, 1));
  b.Label("t", slide.transform(), "Tweener", 18, {150, 40}, {0, 1});
  auto& tw = slide.gameObject().AddComponent<MenuItemTweener>();
  tw.moveRightVec = {120, 0, 0};
  tw.screenOrientation = ScreenOrientation::Left;
  driver.tweener = &tw;
  auto& fade = b.Sprite("alpha", animCard, "button", {160, 44}, {0, 90}, Color(0.7f, 0.35f, 0.8f, 1));
  b.Label("t", fade.transform(), "Alpha", 18, {150, 40}, {0, 1});
  driver.alpha = &fade.gameObject().AddComponent<MenuItemAlpha>();
  auto& bubble = b.Sprite("shower", animCard, "badge", {150, 44}, {190, 90}, Color(0.95f, 0.75f, 0.2f, 1));
  b.Label("t", bubble.transform(), "Shower", 18, {140, 40}, {0, 1}, Color(0.2f, 0.1f, 0, 1));
  driver.shower = &bubble.gameObject().AddComponent<MenuItemShower>();
  auto& pop = b.Label("scaler", animCard, "+300", 26, {120, 40}, {-190, 10}, kAccent);
  pop.effect = ui::TextEffect::Outline;
  auto& sc = pop.gameObject().AddComponent<MenuItemScaler>();
  sc.scaleBig = 1.8f;
  driver.scaler = &sc;
  auto& slider2 = b.Sprite("mover", animCard, "button", {160, 44}, {0, 10}, Color(0.3f, 0.75f, 0.5f, 1));
  b.Label("t", slider2.transform(), "Mover", 18, {150, 40}, {0, 1});
  auto& mv = slider2.gameObject().AddComponent<MenuItemMover>();
  mv.screenOrientation = ScreenOrientation::Bottom;
  // Uses the distance given below, 80 upwards or downwards, in place of one worked out by the
  // component.
  mv.hasCustomMovement = true;
  mv.customMoveVertical = 80;
  mv.moveSpeed = 1;
  driver.mover = &mv;
  auto& wobble = b.Sprite("rotator", animCard, "button", {160, 44}, {190, 10}, Color(0.9f, 0.4f, 0.3f, 1));
  b.Label("t", wobble.transform(), "Rotator", 18, {150, 40}, {0, 1});
  driver.rotator = &wobble.gameObject().AddComponent<PanelRotator>();
  auto& shake = b.Sprite("shaker", animCard, "badge", {160, 44}, {0, -80}, Color(0.55f, 0.55f, 0.6f, 1));
  b.Label("t", shake.transform(), "Shaker", 18, {150, 40}, {0, 1});
  auto& sh = shake.gameObject().AddComponent<PanelShaker>();
  sh.shakeDecay = 0.12f;
  driver.shaker = &sh;
  b.Label("boxNote", animCard, "Optimized mover: the message box", 16, {560, 24}, {0, -135},
          Color(0.7f, 0.75f, 0.85f, 1));

  // The message box over its dimmer (the dimmer blocks touches behind it).
  driver.box = &BuildMessageBox(e, root, true, true);
}

void RegisterUiGallery(engine::Engine& engine) { engine.RegisterScene(kUiGalleryScene, &BuildUiGallery); }

}  // namespace ls::content
