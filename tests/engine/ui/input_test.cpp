// Hit testing and routing of touches and the mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/popup_list.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "ui_test_util.h"

namespace ls::ui {
namespace {

using test::AddWidget;
using test::MakeRoot;

class Pointers : public testing::Test {
 protected:
  Pointers() {
    button = &AddWidget<Sprite>(engine, root.transform(), "button", {200, 80});
    btn = &button->gameObject().AddComponent<Button>();
    btn->onClick.Subscribe([this] { ++clicks; });
    root.Layout();
  }
  void Tap(glm::vec2 at) {
    root.PointerDown(0, at);
    root.PointerUp(0, at);
  }
  engine::Engine engine{1};
  UiRoot& root = MakeRoot(engine);
  Sprite* button = nullptr;
  Button* btn = nullptr;
  int clicks = 0;
};

TEST_F(Pointers, TapOnButtonClicksAndPressShowsPressedLook) {
  root.PointerDown(0, {640, 360});
  EXPECT_TRUE(btn->isPressed());
  EXPECT_EQ(button->color, btn->pressedColor);
  root.PointerUp(0, {650, 370});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(btn->isPressed());
  EXPECT_EQ(button->color, btn->normalColor);
}

TEST_F(Pointers, ReleaseOutsideOrDisabledDoesNotClick) {
  root.PointerDown(0, {640, 360});
  root.PointerUp(0, {100, 100});
  btn->SetInteractable(false);
  Tap({640, 360});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button->color, btn->disabledColor);
}

TEST_F(Pointers, TouchBlockerOverButtonSwallowsTheTapUntilItGoes) {
  auto& dimmer = AddWidget<Sprite>(engine, root.transform(), "dimmer", {1, 1});
  dimmer.fillParent = true;
  dimmer.depth = 10;
  auto& blocker = dimmer.gameObject().AddComponent<TouchBlocker>();
  // A dialog button above the dimmer still works.
  auto& dialogButton = AddWidget<Sprite>(engine, dimmer.transform(), "ok", {100, 50}, {0, 200});
  int okClicks = 0;
  dialogButton.gameObject().AddComponent<Button>().onClick.Subscribe([&] { ++okClicks; });
  root.Layout();

  EXPECT_EQ(root.HitTest({640, 360}), &dimmer.gameObject());
  Tap({640, 360});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(blocker.blockedPresses, 1);
  Tap({640, 560});
  EXPECT_EQ(okClicks, 1);

  dimmer.gameObject().SetActive(false);
  root.Layout();
  Tap({640, 360});
  EXPECT_EQ(clicks, 1);
}

TEST_F(Pointers, WidgetsWithoutHandlersLetTouchesThrough) {
  // A label-like child on top of the button does not take the press.
  AddWidget<Sprite>(engine, button->transform(), "caption", {180, 60});
  root.Layout();
  Tap({640, 360});
  EXPECT_EQ(clicks, 1);
}

TEST_F(Pointers, MouseAndTouchesArriveThroughTheEngineInput) {
  auto& input = engine.AddSystem(std::make_unique<engine::InputSystem>());
  input.state().mousePosition = {640, 360};
  input.state().mouseButtons[0] = true;
  engine.Frame(1.0 / 60);
  input.state().mouseButtons[0] = false;
  engine.Frame(1.0 / 60);
  EXPECT_EQ(clicks, 1);

  input.state().touches.push_back(engine::Touch{3, {600, 350}});
  engine.Frame(1.0 / 60);
  EXPECT_TRUE(btn->isPressed());
  input.state().touches.clear();
  engine.Frame(1.0 / 60);
  EXPECT_EQ(clicks, 2);
}

TEST_F(Pointers, AClickPressedAndReleasedWithinOneFrameCounts) {
  auto& input = engine.AddSystem(std::make_unique<engine::InputSystem>());
  input.state().mousePosition = {640, 360};
  input.state().SetMouseButton(0, true);
  input.state().SetMouseButton(0, false);
  engine.Frame(1.0 / 60);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(clicks, 1);

  input.state().AddTouch(7, {600, 350});
  input.state().RemoveTouch(7);
  engine.Frame(1.0 / 60);
  EXPECT_TRUE(btn->isPressed());
  engine.Frame(1.0 / 60);
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(btn->isPressed());
}

TEST_F(Pointers, EventTriggerReportsPressDragAndReleasePerFinger) {
  auto& pedal = AddWidget<Sprite>(engine, root.transform(), "pedal", {100, 100}, {-500, 0});
  auto& trigger = pedal.gameObject().AddComponent<EventTrigger>();
  int presses = 0, releases = 0;
  glm::vec2 dragged{0};
  trigger.onPress.Subscribe([&] { ++presses; });
  trigger.onRelease.Subscribe([&] { ++releases; });
  trigger.onDrag.Subscribe([&](glm::vec2 d) { dragged += d; });
  root.Layout();
  root.PointerDown(1, {140, 360});
  root.PointerDown(2, {640, 360});  // another finger on the button meanwhile
  root.PointerMove(1, {170, 360});
  EXPECT_TRUE(trigger.isHeld());
  EXPECT_FLOAT_EQ(dragged.x, 30);
  root.PointerUp(1, {170, 360});
  root.PointerUp(2, {640, 360});
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(releases, 1);
  EXPECT_FALSE(trigger.isHeld());
  EXPECT_EQ(clicks, 1);
}

TEST_F(Pointers, SliderFollowsTheDragInSteps) {
  auto& bar = AddWidget<Sprite>(engine, root.transform(), "bar", {400, 30}, {0, -200});
  auto& fill = AddWidget<Sprite>(engine, bar.transform(), "fill", {400, 30});
  fill.type = SpriteType::FilledHorizontal;
  auto& slider = bar.gameObject().AddComponent<Slider>();
  slider.foreground = &fill;
  slider.numberOfSteps = 11;
  root.Layout();
  root.PointerDown(0, {440 + 10, 160});
  EXPECT_FLOAT_EQ(slider.value(), 0.f);
  root.PointerMove(0, {440 + 290, 160});
  EXPECT_NEAR(slider.value(), 0.7f, 1e-5);  // 0.725 snaps to the 0.7 step
  root.PointerMove(0, {2000, 160});
  EXPECT_FLOAT_EQ(slider.value(), 1.f);
  EXPECT_FLOAT_EQ(fill.fillAmount, 1.f);
  root.PointerUp(0, {2000, 160});
}

// A list taller than its view: drags scroll, overshoots spring back, a drag that starts on a
// button in the list scrolls instead of clicking.
class Scrolling : public testing::Test {
 protected:
  Scrolling() {
    view = &AddWidget<ScrollView>(engine, root.transform(), "view", {300, 200});
    content = &AddWidget<Widget>(engine, view->transform(), "content", {300, 600});
    content->anchor = anchor::kTop;
    content->pivot = {0.5f, 1};
    view->content = content;
    auto& item = AddWidget<Sprite>(engine, content->transform(), "item", {280, 60}, {0, -40});
    item.anchor = anchor::kTop;
    item.gameObject().AddComponent<Button>().onClick.Subscribe([this] { ++clicks; });
    root.Layout();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
  }
  float contentY() const { return content->transform().localPosition.y; }
  engine::Engine engine{1};
  UiRoot& root = MakeRoot(engine);
  ScrollView* view = nullptr;
  Widget* content = nullptr;
  int clicks = 0;
};

TEST_F(Scrolling, DragPastTheTopResistsThenSpringsBack) {
  // Pull the list down by 100 px at its top edge.
  root.PointerDown(0, {640, 420});
  root.PointerMove(0, {640, 380});
  root.PointerMove(0, {640, 320});
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(view->isDragging());
  EXPECT_LT(contentY(), 0.f);
  EXPECT_GT(contentY(), -100.f);  // followed at reduced speed
  root.PointerUp(0, {640, 320});
  EXPECT_EQ(clicks, 0);
  Frames(120);
  EXPECT_NEAR(contentY(), 0.f, 1e-3);
  EXPECT_EQ(view->Overshoot(), glm::vec2(0));
}

TEST_F(Scrolling, DragWithinRangeStaysAndPastTheBottomSpringsToTheEnd) {
  root.PointerDown(0, {640, 300});
  root.PointerMove(0, {640, 400});
  root.PointerUp(0, {640, 400});
  Frames(120);
  EXPECT_GT(contentY(), 99.f);  // moved up, and a flick may glide further
  EXPECT_LE(contentY(), 400.f);
  // Far past the end: springs back to the last full page (600 - 200 = 400).
  content->transform().localPosition.y = 700;
  Frames(120);
  EXPECT_NEAR(contentY(), 400.f, 1e-3);
}

TEST_F(Scrolling, TapOnAnItemStillClicks) {
  root.PointerDown(0, {640, 420});
  root.PointerMove(0, {640, 423});  // under the drag threshold
  root.PointerUp(0, {640, 423});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace ls::ui

namespace ls::ui {
namespace {

TEST_F(Pointers, ToggleFlipsOnClickAndPopupListPicksAnItem) {
  auto& box = test::AddWidget<Sprite>(engine, root.transform(), "toggle", {40, 40}, {-300, 0});
  auto& check = test::AddWidget<Sprite>(engine, box.transform(), "check", {30, 30});
  auto& toggle = box.gameObject().AddComponent<Toggle>();
  toggle.checkmark = &check.gameObject();
  int changes = 0;
  toggle.onChange.Subscribe([&](bool) { ++changes; });
  root.Layout();
  Tap({340, 360});
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(check.gameObject().activeSelf());
  Tap({340, 360});
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(check.gameObject().activeSelf());
  EXPECT_EQ(changes, 2);

  auto& field = test::AddWidget<Sprite>(engine, root.transform(), "popup", {200, 40}, {300, 100});
  auto& popup = field.gameObject().AddComponent<PopupList>();
  popup.items = {"Noon", "Evening", "Night"};
  popup.rowHeight = 40;
  int picked = -1;
  popup.onChange.Subscribe([&](int i) { picked = i; });
  root.Layout();
  Tap({940, 460});
  ASSERT_TRUE(popup.isOpen());
  root.Layout();
  // The rows hang under the field: the third row's centre is 4 + 2.5 rows below its bottom.
  Tap({940, 460 - 20 - 4 - 40 * 2.5f});
  EXPECT_FALSE(popup.isOpen());
  EXPECT_EQ(picked, 2);
  EXPECT_EQ(popup.valueText(), "Night");
}

}  // namespace
}  // namespace ls::ui

namespace ls::ui {
namespace {

// A settings card: a list field with two more rows built after it, inside a clipping panel
// that ends at the field. The open list must show and take taps over all of that.
TEST_F(Pointers, OpenListIsOnTopOfLaterWidgetsAndOutsideItsPanelsClip) {
  auto& panel = test::AddWidget<Sprite>(engine, root.transform(), "panel", {400, 60}, {0, 200});
  panel.clipsChildren = true;
  auto& field = test::AddWidget<Sprite>(engine, panel.transform(), "field", {200, 40});
  auto& popup = field.gameObject().AddComponent<PopupList>();
  popup.items = {"Tilt", "Buttons", "Handlebar"};
  popup.rowHeight = 40;
  int picked = -1;
  popup.onChange.Subscribe([&](int i) { picked = i; });
  auto& later = test::AddWidget<Sprite>(engine, root.transform(), "laterButton", {300, 200}, {0, 60});
  int laterClicks = 0;
  later.gameObject().AddComponent<Button>().onClick.Subscribe([&] { ++laterClicks; });
  root.Layout();

  const glm::vec2 fieldCentre{640, 360 + 200};
  Tap(fieldCentre);
  ASSERT_TRUE(popup.isOpen());
  root.Layout();
  // Every row draws after the later button and is not cut by the panel.
  const auto& order = root.drawOrder();
  const auto laterAt = std::find(order.begin(), order.end(), &later);
  int rows = 0;
  for (auto it = laterAt; it != order.end(); ++it)
    if ((*it)->gameObject().name == "Item") {
      ++rows;
      EXPECT_FALSE((*it)->clip().enabled());
    }
  EXPECT_EQ(rows, 3);
  // The second row lies over the later button: the tap picks it and nothing else.
  const glm::vec2 secondRow = fieldCentre - glm::vec2(0, 20 + 4 + 40 * 1.5f);
  ASSERT_EQ(root.HitTest(secondRow) ? root.HitTest(secondRow)->name : "", "Item");
  Tap(secondRow);
  EXPECT_EQ(picked, 1);
  EXPECT_FALSE(popup.isOpen());
  EXPECT_EQ(laterClicks, 0);

  // A tap beside an open list closes it and changes nothing.
  root.Layout();
  Tap(fieldCentre);
  ASSERT_TRUE(popup.isOpen());
  root.Layout();
  Tap({100, 100});
  EXPECT_FALSE(popup.isOpen());
  EXPECT_EQ(picked, 1);
  EXPECT_EQ(laterClicks, 0);
}

}  // namespace
}  // namespace ls::ui
