// Reference-resolution scaling and anchoring on desktop and phone screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "ui_test_util.h"

namespace ls::ui {
namespace {

using test::AddWidget;
using test::MakeRoot;

// A screen in pixels with the scale and root size it should produce.
struct ScreenCase {
  int width, height;
  float scale;         // pixels per root unit
  glm::vec2 rootSize;  // root units
};

class LayoutScaling : public testing::TestWithParam<ScreenCase> {
 protected:
  engine::Engine engine{1};
};

TEST_P(LayoutScaling, KeepsAspectAndPinsAnchoredWidgetsToTheirEdges) {
  const ScreenCase c = GetParam();
  UiRoot& root = MakeRoot(engine, c.width, c.height);
  auto& parent = root.transform();

  // Screen y grows upwards, so the negative offset moves the sprite left and down, inwards from
  // the top right. With pivot {1, 1} it is the sprite's own top right corner that lands there.
  auto& corner = AddWidget<Sprite>(engine, parent, "corner", {100, 60}, {-50, -30});
  corner.anchor = anchor::kTopRight;
  corner.pivot = {1, 1};
  auto& left = AddWidget<Sprite>(engine, parent, "left", {80, 80}, {20, 0});
  // Pivot {0, 0.5} puts the middle of the sprite's left edge 20 units in from the middle of the
  // screen's left edge.
  left.anchor = anchor::kLeft;
  left.pivot = {0, 0.5f};
  auto& centre = AddWidget<Sprite>(engine, parent, "centre", {200, 100});
  auto& dimmer = AddWidget<Sprite>(engine, parent, "dimmer", {1, 1});
  // Filling the parent overrides the 1x1 size given above; the bounds checked at the end are the
  // whole screen.
  dimmer.fillParent = true;

  root.Layout();
  EXPECT_FLOAT_EQ(root.scale(), c.scale);
  EXPECT_NEAR(root.size().x, c.rootSize.x, 1e-3);
  EXPECT_NEAR(root.size().y, c.rootSize.y, 1e-3);

  const float w = static_cast<float>(c.width), h = static_cast<float>(c.height), s = c.scale;
  const Rect cb = corner.screenBounds();
  // Offsets scale together with sizes: at 1920x1080 the right edge is at 1920 - 75 = 1845 and the
  // top at 1080 - 45 = 1035.
  EXPECT_NEAR(cb.max.x, w - 50 * s, 0.01);
  EXPECT_NEAR(cb.max.y, h - 30 * s, 0.01);
  EXPECT_NEAR(cb.size().x, 100 * s, 0.01);  // sizes scale, never stretch
  EXPECT_NEAR(cb.size().y, 60 * s, 0.01);

  const Rect lb = left.screenBounds();
  EXPECT_NEAR(lb.min.x, 20 * s, 0.01);
  EXPECT_NEAR(lb.center().y, h / 2, 0.01);

  const Rect mb = centre.screenBounds();
  EXPECT_NEAR(mb.center().x, w / 2, 0.01);
  EXPECT_NEAR(mb.center().y, h / 2, 0.01);
  EXPECT_NEAR(mb.size().x / mb.size().y, 2.f, 1e-4);

  const Rect db = dimmer.screenBounds();
  EXPECT_NEAR(db.min.x, 0, 0.01);
  EXPECT_NEAR(db.min.y, 0, 0.01);
  EXPECT_NEAR(db.max.x, w, 0.01);
  EXPECT_NEAR(db.max.y, h, 0.01);
}

// The scale is the smaller of width / 1280 and height / 720, and the root grows along the other
// axis. For 2400x1080 that is min(1.875, 1.5) = 1.5, giving a root 1600 wide; for 1024x768 it is
// min(0.8, 1.07) = 0.8, giving a root 960 high.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutScaling,
                         testing::Values(ScreenCase{1280, 720, 1.f, {1280, 720}},
                                         ScreenCase{1920, 1080, 1.5f, {1280, 720}},
                                         ScreenCase{2400, 1080, 1.5f, {1600, 720}},  // a phone
                                         ScreenCase{1024, 768, 0.8f, {1280, 960}}));

class Layout : public testing::Test {
 protected:
  engine::Engine engine{1};
  UiRoot& root = MakeRoot(engine);
};

TEST_F(Layout, ChildrenFollowParentScaleRotationAndAlpha) {
  auto& panel = AddWidget<Widget>(engine, root.transform(), "panel", {400, 300}, {100, 0});
  panel.alpha = 0.5f;
  panel.transform().localScale = {2, 2, 1};
  auto& child = AddWidget<Sprite>(engine, panel.transform(), "child", {10, 10}, {50, 0});
  child.alpha = 0.5f;
  root.Layout();
  EXPECT_FLOAT_EQ(child.worldAlpha(), 0.25f);
  // The panel's scale doubles the child's offset but not the panel's own: 640 + 100 + 100 = 840.
  EXPECT_NEAR(child.screenBounds().center().x, 640 + 100 + 2 * 50, 1e-3);
  EXPECT_NEAR(child.screenBounds().size().x, 20, 1e-3);

  // A quarter turn carries the child's scaled offset from (100, 0) to (0, 100), so it sits
  // straight above the panel's centre at (740, 460).
  panel.transform().SetLocalEulerAngles({0, 0, 90});
  root.Layout();
  EXPECT_NEAR(child.screenBounds().center().x, 740, 1e-3);
  EXPECT_NEAR(child.screenBounds().center().y, 360 + 100, 1e-3);
}

TEST_F(Layout, DepthOrdersSiblingsAndChildrenDrawOverParents) {
  auto& back = AddWidget<Sprite>(engine, root.transform(), "back", {10, 10});
  auto& front = AddWidget<Sprite>(engine, root.transform(), "front", {10, 10});
  auto& backChild = AddWidget<Sprite>(engine, back.transform(), "backChild", {10, 10});
  // The depths run against the names: the higher depth draws later, on top. backChild sets no
  // depth and still comes after back, as children follow their parent.
  back.depth = 5;
  front.depth = 1;
  root.Layout();
  const auto& order = root.drawOrder();
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], &front);
  EXPECT_EQ(order[1], &back);
  EXPECT_EQ(order[2], &backChild);
}

TEST_F(Layout, InactiveBranchesAreSkipped) {
  auto& panel = AddWidget<Widget>(engine, root.transform(), "panel", {10, 10});
  AddWidget<Sprite>(engine, panel.transform(), "child", {10, 10});
  panel.gameObject().SetActive(false);
  root.Layout();
  EXPECT_TRUE(root.drawOrder().empty());
}

TEST_F(Layout, ScrollViewClipsItsChildren) {
  engine::Canvas canvas;
  auto& view = AddWidget<Widget>(engine, root.transform(), "view", {200, 100});
  view.clipsChildren = true;
  auto& inner = AddWidget<Sprite>(engine, view.transform(), "inner", {400, 400});
  root.BuildDrawList(canvas, 1280, 720);
  // The clip is the view's rectangle in pixels: centre (640, 360) less half of 200x100 gives the
  // corner (540, 310). The inner sprite is larger than that on both axes.
  EXPECT_EQ(inner.clip(), (ClipRect{540, 310, 200, 100}));
  ASSERT_FALSE(canvas.batches().empty());
  EXPECT_EQ(canvas.batches().back().clip, (ClipRect{540, 310, 200, 100}));
}

// Frames only mark the layout due; every read must still see the tree as it is now.
struct Tree {
  // Members are initialised in the order declared and each uses those above it, with MakeLabel
  // reading engine and root. Reordering them would use objects that do not exist yet.
  engine::Engine engine{1};
  UiRoot& root = MakeRoot(engine);
  Widget& panel = AddWidget<Widget>(engine, root.transform(), "panel", {400, 200});
  Sprite& box = AddWidget<Sprite>(engine, panel.transform(), "box", {100, 50});
  Label& label = MakeLabel();

  Label& MakeLabel() {
    // Placed 200 units below the centre, clear of the panel, which reaches down only 100. The
    // 10x10 size is replaced by the text's own size through resizeToText.
    auto& l = AddWidget<Label>(engine, root.transform(), "label", {10, 10}, {0, -200});
    l.resizeToText = true;
    l.SetText("Go");
    return l;
  }
  bool Drawn(const Widget& w) const {
    const auto& order = root.drawOrder();
    // Compares addresses, so it finds this very widget and not one with an equal name or size.
    return std::find(order.begin(), order.end(), &w) != order.end();
  }
};

struct LiveCase {
  const char* name;
  std::function<void(Tree&)> change;
  std::function<void(Tree&)> expect;  // read straight after a frame, no explicit layout
};

// GoogleTest calls this to show the parameter in its output; the name is the only member worth
// printing.
void PrintTo(const LiveCase& c, std::ostream* os) { *os << c.name; }

class LayoutReads : public testing::TestWithParam<LiveCase> {};

TEST_P(LayoutReads, SeeChangesMadeSinceTheLastRead) {
  Tree t;
  t.engine.Frame(1.0 / 60);
  // This read matters: it leaves a finished layout behind, so an accessor that failed to notice
  // the change would return old values. Without it, the first layout would happen after the change
  // and hide such a failure.
  ASSERT_NEAR(t.box.screenBounds().center().x, 640, 1e-3);  // laid out once, by this read
  GetParam().change(t);
  t.engine.Frame(1.0 / 60);
  GetParam().expect(t);
}

// Each case starts from a 1280x720 screen at scale 1, with panel and box both centred on (640,
// 360). The panel therefore begins at (440, 260), which is the clip corner in ParentClips.
// Destroying the panel takes the box along, leaving the label as the one widget drawn.
const LiveCase kLiveCases[] = {
    {"Moved", [](Tree& t) { t.box.transform().localPosition.x = 120; },
     [](Tree& t) {
       // The box moves from 640 to 760, and the reverse mapping must use the same fresh position,
       // turning 760 back into 0.
       EXPECT_NEAR(t.box.LocalToScreen({0, 0}).x, 760, 1e-3);
       EXPECT_NEAR(t.box.ScreenToLocal({760, 360}).x, 0, 1e-3);
     }},
    {"Resized", [](Tree& t) { t.box.size = {300, 50}; },
     [](Tree& t) { EXPECT_NEAR(t.box.screenBounds().size().x, 300, 1e-3); }},
    {"Reanchored",
     [](Tree& t) {
       t.box.anchor = anchor::kLeft;
       t.box.pivot = {0, 0.5f};
     },
     [](Tree& t) { EXPECT_NEAR(t.box.screenBounds().min.x, 640 - 200, 1e-3); }},
    {"ParentFaded", [](Tree& t) { t.panel.alpha = 0.5f; }, [](Tree& t) { EXPECT_FLOAT_EQ(t.box.worldAlpha(), 0.5f); }},
    {"ParentClips", [](Tree& t) { t.panel.clipsChildren = true; },
     [](Tree& t) { EXPECT_EQ(t.box.clip(), (ClipRect{440, 260, 400, 200})); }},
    {"LabelTextGrew", [](Tree& t) { t.label.SetText("Go a good deal further"); },
     [](Tree& t) {
       EXPECT_NEAR(t.label.screenBounds().size().x, t.label.printedWidth(), 1e-3);
       // Well beyond the 10 units given at creation, so the width must come from the new text.
       EXPECT_GT(t.label.layoutSize().x, 100.f);
     }},
    {"Hidden", [](Tree& t) { t.box.gameObject().SetActive(false); },
     [](Tree& t) {
       EXPECT_FALSE(t.Drawn(t.box));
       EXPECT_FALSE(t.box.isLaidOut());
       EXPECT_EQ(t.root.HitTest({640, 360}), nullptr);
     }},
    {"Disabled", [](Tree& t) { t.box.SetEnabled(false); }, [](Tree& t) { EXPECT_FALSE(t.Drawn(t.box)); }},
    {"Added",
     [](Tree& t) {
       auto& dot = AddWidget<Sprite>(t.engine, t.box.transform(), "dot", {10, 10});
       // The dot is centred on the box, so it lies under the point tested below; the flag makes it
       // a candidate for HitTest.
       dot.raycastTarget = true;
     },
     [](Tree& t) {
       ASSERT_NE(t.root.HitTest({640, 360}), nullptr);
       EXPECT_EQ(t.root.HitTest({640, 360})->name, "dot");
     }},
    {"Removed", [](Tree& t) { t.engine.Destroy(t.panel.gameObject()); },
     [](Tree& t) { EXPECT_EQ(t.root.drawOrder().size(), 1u); }},
    {"ScreenResized", [](Tree& t) { t.root.SetScreenSize(1920, 1080); },
     [](Tree& t) {
       EXPECT_FLOAT_EQ(t.root.scale(), 1.5f);
       // 100 units at the new scale of 1.5.
       EXPECT_NEAR(t.box.screenBounds().size().x, 150, 1e-3);
     }},
    // A hidden branch reads where it would show now, not where it was when hidden.
    {"MovedWhileHidden",
     [](Tree& t) {
       t.panel.gameObject().SetActive(false);
       // This frame passes with the panel already hidden, so the move that follows happens
       // entirely while the branch is inactive.
       t.engine.Frame(1.0 / 60);
       t.panel.transform().localPosition.x = -300;
     },
     [](Tree& t) {
       EXPECT_FALSE(t.box.isLaidOut());
       // 640 - 300 = 340: the position follows the panel's current transform although the box is
       // not laid out.
       EXPECT_NEAR(t.box.LocalToScreen({0, 0}).x, 340, 1e-3);
     }},
};

INSTANTIATE_TEST_SUITE_P(Changes, LayoutReads, testing::ValuesIn(kLiveCases),
                         [](const testing::TestParamInfo<LiveCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ls::ui
