// Menu and HUD animators: slides, fades, pops, self-driven movers, wobbles, the click gate.
#include <gtest/gtest.h>

#include <cmath>

#include "core/records.h"
#include "core/utility.h"
#include "engine/core/engine.h"
#include "engine/ui/sprite.h"
#include "menus/menu_item_alpha.h"
#include "menus/menu_item_mover.h"
#include "menus/menu_item_scaler.h"
#include "menus/menu_item_shower.h"
#include "menus/menu_item_tweener.h"
#include "menus/panel_rotator.h"
#include "menus/panel_shaker.h"

namespace ls {
namespace {

// Runs the click gate's timer down each frame, as the start-up object does.
class GateTicker : public engine::Component {
 public:
  // The gate is fed menu frame time, which keeps running in a pause; the gate test below relies on
  // that to see it reopen while paused.
  void Update() override { MenuGlobals::TickButtonGate(MenuFrameTime()); }
};

// The engine is a member, so it exists before the constructor body adds the ticker to it.
class Animators : public testing::Test {
 protected:
  // The menu and game globals are static and outlive a test, so both are reset before anything is
  // built. A test that changes one, such as the notch flag, need not restore it for the next test
  // of this fixture.
  Animators() {
    MenuGlobals::ResetToDefaults();
    Globals::ResetToDefaults();
    engine.CreateObject("Main").AddComponent<GateTicker>();
  }
  ~Animators() override { MenuGlobals::ResetToDefaults(); }
  // Time passes in whole frames of 1/60 s. Rounding, not truncating, keeps a product just under a
  // whole number from losing a frame: 0.05 gives 3 frames, 0.35 gives 21, and 0.12 (7.2) gives 7.
  void Seconds(float s) {
    const int frames = static_cast<int>(std::lround(s * 60));
    for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60);
  }
  // The sprite is the widget whose alpha the fading animators change. The position is set before
  // the caller adds an animator, because animators take their home place from it.
  engine::GameObject& Item(glm::vec3 position = {0, 0, 0}) {
    auto& o = engine.CreateObject("item");
    o.AddComponent<ui::Sprite>();
    o.transform().localPosition = position;
    return o;
  }
  engine::Engine engine{7};
};

// --- MenuItemTweener

struct OrientationCase {
  ScreenOrientation orientation;
  glm::vec3 outside;
};
class TweenerOrientation : public Animators, public testing::WithParamInterface<OrientationCase> {};

// Both items get the same side. The first works out its outside place from its own position and
// that side; the second must ignore both and use inPos and outPos as given.
TEST_P(TweenerOrientation, OutsideLiesOffItsSideUnlessGenericPositionsAreUsed) {
  auto& a = Item({10, 20, 0}).AddComponent<MenuItemTweener>();
  a.screenOrientation = GetParam().orientation;
  a.startOutside = true;
  auto& b = Item({10, 20, 0}).AddComponent<MenuItemTweener>();
  b.screenOrientation = GetParam().orientation;
  b.useGenericPositions = true;
  b.inPos = {1, 2, 0};
  b.outPos = {-7, -8, 0};
  b.startOutside = true;
  Seconds(0.05f);
  EXPECT_EQ(a.outPosition, GetParam().outside);
  EXPECT_EQ(a.transform().localPosition, GetParam().outside);
  EXPECT_EQ(b.outPosition, glm::vec3(-7, -8, 0));
  EXPECT_EQ(b.transform().localPosition, glm::vec3(-7, -8, 0));
  // The arguments are the delay, whether to activate the object, and whether to close the click
  // gate.
  a.MoveIn(0, false, false);
  b.MoveIn(0, false, false);
  Seconds(0.35f);
  EXPECT_EQ(a.transform().localPosition, glm::vec3(10, 20, 0));
  EXPECT_EQ(b.transform().localPosition, glm::vec3(1, 2, 0));
}

// Each side moves one axis by 1000 from the item's place at (10, 20): Left is 10 - 1000 = -990,
// Top is 20 + 1000 = 1020. The other axis stays as it was.
INSTANTIATE_TEST_SUITE_P(Sides, TweenerOrientation,
                         testing::Values(OrientationCase{ScreenOrientation::Left, {-990, 20, 0}},
                                         OrientationCase{ScreenOrientation::Right, {1010, 20, 0}},
                                         OrientationCase{ScreenOrientation::Top, {10, 1020, 0}},
                                         OrientationCase{ScreenOrientation::Bottom, {10, -980, 0}}));

TEST_F(Animators, MoveOutDeactivatesOnlyWhenAskedAndOnlyAtTheEnd) {
  auto& keep = Item().AddComponent<MenuItemTweener>();
  auto& drop = Item().AddComponent<MenuItemTweener>();
  Seconds(0.05f);
  keep.MoveOut(0, false);
  drop.MoveOut(0, true);
  // Twelve frames in, the slide is still running, so an object switched off already would vanish
  // on its way out.
  Seconds(0.2f);
  EXPECT_TRUE(drop.gameObject().activeSelf());
  Seconds(0.15f);
  EXPECT_TRUE(keep.gameObject().activeSelf());
  EXPECT_EQ(keep.transform().localPosition, keep.outPosition);
  EXPECT_FALSE(drop.gameObject().activeSelf());
  EXPECT_EQ(drop.transform().localPosition, drop.outPosition);
  // Coming back in activates first.
  drop.MoveIn(0.1f, true, false);
  EXPECT_TRUE(drop.gameObject().activeSelf());
  // The 0.1 s delay comes on top of the slide, hence 0.45 s here against 0.35 s for slides without
  // a delay.
  Seconds(0.45f);
  EXPECT_EQ(drop.transform().localPosition, drop.inPosition);
}

// Both start flags would put the panel away on its first frame. A MoveIn asked for before that
// frame must win, or the panel would stay hidden or off screen.
TEST_F(Animators, StartDeactiveAndMoveInBeforeTheFirstFrame) {
  auto& t = Item({5, 0, 0}).AddComponent<MenuItemTweener>();
  t.startDeactive = true;
  t.startOutside = true;
  // A screen asks for the slide in the same frame the panel was made.
  t.MoveIn(0, true, false);
  EXPECT_TRUE(t.gameObject().activeSelf());
  Seconds(0.4f);
  EXPECT_EQ(t.transform().localPosition, glm::vec3(5, 0, 0));
}

// The same 21 frames that finish a slide in a running game must finish it in a paused one.
TEST_F(Animators, TweensRunInRealTimeWhilePaused) {
  auto& t = Item().AddComponent<MenuItemTweener>();
  Seconds(0.05f);
  Utility::PauseGame(false);
  t.MoveOut(0, false);
  Seconds(0.35f);
  EXPECT_EQ(t.transform().localPosition, t.outPosition);
  Utility::ResumeGame();
}

// --- the click gate

TEST_F(Animators, StartingAnAnimatorClosesTheClickGateForAnimationDuration) {
  auto& t = Item().AddComponent<MenuItemTweener>();
  Seconds(0.05f);
  ASSERT_TRUE(MenuGlobals::IsButtonsReady());
  t.MoveIn(0, false, true);
  EXPECT_FALSE(MenuGlobals::IsButtonsReady());
  // The gate is still closed after 0.25 s and open by 0.35 s, which brackets its closing time
  // without tying the test to an exact frame.
  Seconds(0.25f);
  EXPECT_FALSE(MenuGlobals::IsButtonsReady());
  Seconds(0.1f);
  EXPECT_TRUE(MenuGlobals::IsButtonsReady());
  // Same while the ride is paused: the gate runs on menu time.
  Utility::PauseGame(false);
  Item().AddComponent<MenuItemAlpha>().Show(0, true);
  EXPECT_FALSE(MenuGlobals::IsButtonsReady());
  Seconds(0.35f);
  EXPECT_TRUE(MenuGlobals::IsButtonsReady());
  Utility::ResumeGame();
}

// --- MenuItemAlpha and MenuItemShower

TEST_F(Animators, ShowRightAfterHideIsNotUndoneByTheHidesDeactivation) {
  auto& o = Item();
  auto& a = o.AddComponent<MenuItemAlpha>();
  auto& w = *o.GetComponent<ui::Widget>();
  Seconds(0.05f);
  a.Hide(0);
  // Six frames leave the hide half done, with its deactivation still to come. The half second
  // after Show runs well past that moment, so a leftover deactivation would be caught.
  Seconds(0.1f);
  a.Show(0, false);
  Seconds(0.5f);
  EXPECT_TRUE(o.activeSelf());
  EXPECT_FLOAT_EQ(w.alpha, 1.f);
  a.Hide(0);
  Seconds(0.35f);
  EXPECT_FALSE(o.activeSelf());
  EXPECT_FLOAT_EQ(w.alpha, 0.f);
  auto& invisible = Item().AddComponent<MenuItemAlpha>();
  invisible.startInvisible = true;
  Seconds(0.1f);
  EXPECT_FALSE(invisible.gameObject().activeSelf());
}

TEST_F(Animators, ShowerPopsUpAndDeactivatesATenthAfterClosing) {
  auto& o = Item();
  auto& s = o.AddComponent<MenuItemShower>();
  auto& w = *o.GetComponent<ui::Widget>();
  Seconds(0.05f);
  s.Show(0, true, false);
  // The jump to the small scale happens inside Show itself; no frame has run since the call.
  EXPECT_EQ(o.transform().localScale, s.outScale);
  Seconds(0.35f);
  EXPECT_EQ(o.transform().localScale, s.inScale);
  EXPECT_FLOAT_EQ(w.alpha, 1.f);
  s.Close(0, true);
  Seconds(0.35f);  // the tween is over, the tenth of a second not yet
  EXPECT_FLOAT_EQ(w.alpha, s.outAlpha);
  EXPECT_TRUE(o.activeSelf());
  Seconds(0.12f);
  EXPECT_FALSE(o.activeSelf());
}

// --- MenuItemScaler

TEST_F(Animators, ScalerStartStepRunsAtOnceForShortDelaysAndAfterLongOnes) {
  // A short delay runs the start step, which brings the item home and closes the gate, inside the
  // call. A long delay puts that step off until it has passed, so the item stays outside and the
  // buttons keep working meanwhile.
  auto& a = Item({30, 40, 0}).AddComponent<MenuItemScaler>();
  a.startOutside = true;
  Seconds(0.05f);
  ASSERT_EQ(a.transform().localPosition, a.outPos);
  a.ScaleToBig(0.1f, true, false, AlphaTweenType::None);
  EXPECT_FALSE(MenuGlobals::IsButtonsReady());  // in the call, not after the delay
  EXPECT_EQ(a.transform().localPosition, glm::vec3(30, 40, 0));

  // This lets the first item's gate closing run out, so that the closing seen below can only come
  // from the second item.
  Seconds(0.5f);
  auto& b = Item({1, 2, 0}).AddComponent<MenuItemScaler>();
  b.startOutside = true;
  Seconds(0.05f);
  ASSERT_TRUE(MenuGlobals::IsButtonsReady());
  b.ScaleToSmall(0.5f, true, true, AlphaTweenType::ToZero);
  EXPECT_TRUE(MenuGlobals::IsButtonsReady());
  EXPECT_EQ(b.transform().localPosition, b.outPos);
  // 0.55 s is just past the 0.5 s delay: the start step has run and the scaling is still under
  // way.
  Seconds(0.55f);
  EXPECT_FALSE(MenuGlobals::IsButtonsReady());
  EXPECT_EQ(b.transform().localPosition, glm::vec3(1, 2, 0));
  Seconds(0.3f);  // delay + 0.3 s: finished, goes out
  EXPECT_EQ(b.transform().localPosition, b.outPos);
  EXPECT_FLOAT_EQ(b.transform().localScale.x, 1.f);
  EXPECT_FLOAT_EQ(b.gameObject().GetComponent<ui::Widget>()->alpha, 0.f);
}

// --- movers

TEST_F(Animators, MoverSlidesOutAndTurnsAroundFromWhereItIs) {
  // A mover has no start call. The test only writes isInside, and the mover steps toward that side
  // each frame and reports its progress in state.
  auto& m = Item({100, 0, 0}).AddComponent<MenuItemMover>();
  Seconds(0.05f);
  ASSERT_EQ(m.state, MenuItemMoveState::Inside);
  m.isInside = false;
  Seconds(0.1f);
  EXPECT_EQ(m.state, MenuItemMoveState::Moving);
  // Lying strictly between 100 and -400 proves the slide is unfinished, and the value is the base
  // for the one-frame check after the turn.
  const float midway = m.transform().localPosition.x;
  EXPECT_LT(midway, 100.f);
  EXPECT_GT(midway, -400.f);
  m.isInside = true;
  engine.Frame(1.0 / 60);
  // One frame's step back toward the start, no jump to either end.
  EXPECT_NEAR(m.transform().localPosition.x, midway + 5 * kMenuUnit / 60, 1e-2);
  Seconds(0.3f);
  EXPECT_EQ(m.state, MenuItemMoveState::Inside);
  EXPECT_EQ(m.transform().localPosition, glm::vec3(100, 0, 0));
  m.isInside = false;
  Seconds(0.4f);
  EXPECT_EQ(m.state, MenuItemMoveState::Outside);
  // With the default side and distance the outside place is 500 to the left: 100 - 500 = -400.
  EXPECT_EQ(m.transform().localPosition, glm::vec3(-400, 0, 0));
}

TEST_F(Animators, MoverShiftsForTheNotchAndTakesCustomDistances) {
  Globals::hasNotch = true;
  auto& m = Item({0, 0, 0}).AddComponent<MenuItemMover>();
  m.isAffectedByNotch = true;
  m.hasCustomMovement = true;
  m.customMoveVertical = 300;
  m.screenOrientation = ScreenOrientation::Bottom;
  m.startOutside = true;
  m.isInside = false;  // else it slides straight in
  Seconds(0.05f);
  // The notch moves the home place 50 to the right, and the outside place is measured from there:
  // the custom 300 downward gives (50, -300).
  EXPECT_EQ(m.startPosition, glm::vec3(50, 0, 0));
  EXPECT_EQ(m.transform().localPosition, glm::vec3(50, -300, 0));
  EXPECT_EQ(m.state, MenuItemMoveState::Outside);
}

TEST_F(Animators, OptimizedMoverKeepsItsTargetOffWhileOutside) {
  auto& holder = engine.CreateObject("holder");
  auto& target = Item({0, 0, 0});
  target.transform().SetParent(&holder.transform());
  // The mover sits on the holder and not on the target, so it keeps running while the target is
  // switched off and can switch it on again.
  auto& m = holder.AddComponent<MenuItemMoverOptimized>();
  m.targetObj = &target;
  m.startOutside = true;
  m.isInside = false;
  m.screenOrientation = ScreenOrientation::Right;
  Seconds(0.05f);
  EXPECT_FALSE(target.activeSelf());
  EXPECT_EQ(target.transform().localPosition, glm::vec3(500, 0, 0));
  m.isInside = true;
  // One frame must be enough to switch the target on, or the start of its slide would not be seen.
  engine.Frame(1.0 / 60);
  EXPECT_TRUE(target.activeSelf());
  EXPECT_EQ(m.state, MenuItemMoveState::Moving);
  Seconds(0.4f);
  EXPECT_EQ(m.state, MenuItemMoveState::Inside);
  m.isInside = false;
  Seconds(0.4f);
  EXPECT_EQ(m.state, MenuItemMoveState::Outside);
  EXPECT_FALSE(target.activeSelf());
}

// --- wobbles

TEST_F(Animators, ShakerRestartsOnASecondShakeAndSettlesAtItsOrigin) {
  auto& o = Item({3, 4, 0});
  auto& s = o.AddComponent<PanelShaker>();
  Seconds(0.05f);
  s.Shake();
  Seconds(0.2f);
  EXPECT_LT(s.shakeIntensity, 0.08f);
  EXPECT_NE(o.transform().position(), glm::vec3(3, 4, 0));
  // The second shake begins while the panel is displaced. The origin must still be the resting
  // place and not the current one, or the panel would settle away from (3, 4, 0).
  s.Shake();
  EXPECT_FLOAT_EQ(s.shakeIntensity, 0.08f);
  Seconds(0.6f);
  // The intensity falls until it drops below zero, which ends the shake and puts the panel back
  // exactly, hence the comparison without a tolerance.
  EXPECT_LT(s.shakeIntensity, 0.f);
  EXPECT_EQ(o.transform().position(), glm::vec3(3, 4, 0));
}

TEST_F(Animators, RotatorWobblesOnPhysicsStepsAndKeepsItsLastAngle) {
  auto& o = Item();
  auto& r = o.AddComponent<PanelRotator>();
  Seconds(0.1f);
  EXPECT_EQ(o.transform().localRotation, glm::quat(1, 0, 0, 0));
  r.Shake();
  Seconds(0.3f);
  EXPECT_NE(r.oldShakeZ, 0.f);
  Seconds(0.5f);  // 25.08 / 40.18 s later the wobble has stopped
  // The wobble must be over before the angle is read, or the comparison after the next twelve
  // frames would mean nothing.
  ASSERT_LT(r.shakeIntensity, 0.f);
  const glm::quat last = o.transform().localRotation;
  Seconds(0.2f);
  EXPECT_EQ(o.transform().localRotation, last);
}

}  // namespace
}  // namespace ls
