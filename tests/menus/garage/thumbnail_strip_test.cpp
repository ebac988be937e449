// The garage's thumbnail strip: its scroll limits and targets (an inverted range centres the
// strip instead of clamping with reversed bounds), and the strip in the menu: one thumbnail
// per bike with its lock, the glow and the spring following the shown bike, clicks showing
// bikes, and the first opening fixing the limits once.
#include <gtest/gtest.h>

#include "bike/motor_manager.h"
#include "core/records.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_root.h"
#include "mainmenu/menu_world.h"
#include "menus/garage/menu_garage_manager.h"
#include "menus/garage/menu_thumbnail.h"
#include "menus/garage/menu_thumbnail_manager.h"

namespace ls {
namespace {

using Limits = MenuThumbnailManager::ScrollLimits;
using test::MenuWorld;

TEST(ThumbnailScrollLimits, FollowTheCatalogueAndTheStripWidth) {
  struct Case {
    const char* what;
    int32_t bikes, width;  // width 0: before the first opening
    Limits limits;
  };
  const Case cases[] = {
      {"7 bikes at creation", 7, 0, {-276, 100}},
      {"the authored width leaves them", 7, 1152, {-276, 100}},
      {"a narrower strip scrolls further", 7, 1000, {-352, 176}},
      {"a wider one less", 7, 1400, {-152, -24}},
      // (w - 1152) / 2 truncates toward zero.
      {"one narrower: no change", 7, 1151, {-276, 100}},
      {"three narrower: by one", 7, 1149, {-277, 101}},
      {"five narrower: by two", 7, 1147, {-278, 102}},
      {"three wider: by one", 7, 1155, {-275, 99}},
      {"26 bikes", 26, 0, {-4076, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Limits l = MenuThumbnailManager::CreationLimits(c.bikes);
    if (c.width) l = MenuThumbnailManager::WidenedLimits(l, c.width);
    EXPECT_EQ(l.minScroll, c.limits.minScroll);
    EXPECT_EQ(l.maxScroll, c.limits.maxScroll);
  }
}

TEST(ThumbnailScrollLimits, TargetsClampIntoTheRangeOrCentreAnInvertedOne) {
  struct Case {
    const char* what;
    Limits limits;
    int32_t index, target;
  };
  const Case cases[] = {
      {"bike 0 stops at the upper limit", {-276, 100}, 0, 100},
      {"bike 1 too", {-276, 100}, 1, 100},
      {"a middle bike is brought to its place", {-276, 100}, 3, 11},
      {"the last bike stops at the lower limit", {-276, 100}, 6, -276},
      {"past the end the same", {-276, 100}, 9, -276},
      // Two bikes: 1124 - 400 = 724 is above 100; the strip stays in the middle of the two.
      {"two bikes, the first", {724, 100}, 0, 412},
      {"two bikes, the second", {724, 100}, 1, 412},
      {"a wide strip, any bike", MenuThumbnailManager::WidenedLimits({-276, 100}, 2200), 5, -88},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MenuThumbnailManager::ScrollTargetFor(c.limits, c.index), c.target);
  }
}

MenuThumbnailManager& Strip() { return MenuThumbnailManager::Instance(); }

TEST(ThumbnailStrip, OneThumbnailPerBikeWithItsNameAndLock) {
  MenuWorld w;
  MotorManager& motors = MotorManager::Instance();
  const int32_t n = motors.GetMotorCount();
  ASSERT_EQ(static_cast<int32_t>(Strip().thumbnails.size()), n);
  EXPECT_FALSE(Strip().arePicturesPending());  // a few a frame, all drawn by now
  EXPECT_EQ(Strip().minScroll, MenuThumbnailManager::kLastBase - n * MenuThumbnailManager::kSpacing);
  for (int32_t i = 0; i < n; ++i) {
    const MenuThumbnail& t = *Strip().thumbnails[static_cast<size_t>(i)];
    EXPECT_EQ(t.GetIndex(), i);
    EXPECT_EQ(t.lblText->text(), motors.GetMotor(i)->nickName);
    EXPECT_EQ(t.IsLocked(), !motors.GetMotor(i)->isOwned) << i;
  }
  // A cloud load or a purchase elsewhere: the locks follow ownership again.
  motors.GetMotor(3)->isOwned = true;
  Strip().RefreshAllThumbnails();
  EXPECT_FALSE(Strip().thumbnails[3]->IsLocked());
  motors.GetMotor(3)->isOwned = false;
  Strip().RefreshAllThumbnails();
  EXPECT_TRUE(Strip().thumbnails[3]->IsLocked());
}

TEST(ThumbnailStrip, OpeningTheGarageFixesTheLimitsOnceAndFollowsTheShownBike) {
  MenuWorld w;
  const Limits atCreation = Strip().limits();
  w.Press(&MenuManager::OnMainGarageButtonClicked);
  w.Seconds(1);
  const Limits opened = Strip().limits();
  EXPECT_EQ(Strip().initializeCount, 1);
  // The strip between the side widgets is narrower than the authored width: both limits
  // move out by the same amount.
  EXPECT_GT(opened.maxScroll, atCreation.maxScroll);
  EXPECT_EQ(opened.maxScroll - atCreation.maxScroll, atCreation.minScroll - opened.minScroll);
  // The shown bike glows, alone, and the strip has sprung to it.
  const int32_t shown = GameStateManager::selectedMotorIndex;
  for (size_t i = 0; i < Strip().thumbnails.size(); ++i)
    EXPECT_EQ(Strip().thumbnails[i]->IsSelected(), static_cast<int32_t>(i) == shown);
  EXPECT_NEAR(Strip().ScrollOffset(), MenuThumbnailManager::ScrollTargetFor(opened, shown), 0.5f);

  // A thumbnail click shows its bike; the glow and the strip follow.
  Strip().thumbnails[5]->gameObject().GetComponent<ui::Button>()->Click();
  w.Seconds(1.5);
  EXPECT_EQ(GameStateManager::selectedMotorIndex, 5);
  EXPECT_EQ(MenuGarageManager::Instance().shownMotorIndex, 5);
  EXPECT_TRUE(Strip().thumbnails[5]->IsSelected());
  EXPECT_FALSE(Strip().thumbnails[static_cast<size_t>(shown)]->IsSelected());
  EXPECT_NEAR(Strip().ScrollOffset(), MenuThumbnailManager::ScrollTargetFor(opened, 5), 0.5f);

  // Closing and opening again leaves the limits alone.
  w.Press(&MenuManager::OnBackButtonClicked);
  w.Seconds(1);
  w.Press(&MenuManager::OnMainGarageButtonClicked);
  w.Seconds(1);
  EXPECT_EQ(Strip().initializeCount, 1);
  EXPECT_EQ(Strip().limits().minScroll, opened.minScroll);
  EXPECT_EQ(Strip().limits().maxScroll, opened.maxScroll);
}

TEST(ThumbnailStrip, ClicksOutsideTheCatalogueOnTheShownBikeOrThroughAClosedGateDoNothing) {
  MenuWorld w;
  w.Press(&MenuManager::OnMainGarageButtonClicked);
  w.Seconds(1);
  MenuGarageManager& garage = MenuGarageManager::Instance();
  const int32_t shown = GameStateManager::selectedMotorIndex;
  const int32_t loads = garage.loadCount;
  garage.OnGarageThumbnailClicked(-1);
  garage.OnGarageThumbnailClicked(MotorManager::Instance().GetMotorCount());
  garage.OnGarageThumbnailClicked(shown);
  EXPECT_EQ(garage.loadCount, loads);
  MenuGlobals::BlockButtons();
  garage.OnGarageThumbnailClicked(shown + 1);
  EXPECT_EQ(GameStateManager::selectedMotorIndex, shown);
  w.Seconds(0.5);  // the gate reopens
  garage.OnGarageThumbnailClicked(shown + 1);
  EXPECT_EQ(GameStateManager::selectedMotorIndex, shown + 1);
}

TEST(ThumbnailStrip, AnInvertedRangeCentresTheStripAndADragSpringsBack) {
  MenuWorld w;
  // A strip far wider than all the thumbnails together.
  Strip().sizeHelperInset = -6000;
  w.Press(&MenuManager::OnMainGarageButtonClicked);
  w.Seconds(1);
  ASSERT_TRUE(Strip().limits().IsInverted());
  const float centre = (Strip().minScroll + Strip().maxScroll) / 2.f;
  EXPECT_NEAR(Strip().ScrollOffset(), centre, 0.5f);
  // Showing another bike does not move it, nor does a drag for long.
  Strip().thumbnails[7]->gameObject().GetComponent<ui::Button>()->Click();
  w.Seconds(1);
  EXPECT_NEAR(Strip().ScrollOffset(), centre, 0.5f);
  ui::ScrollView& view = *Strip().scrollView;
  view.OnPointerDown({});
  view.OnPointerDrag({.delta = {-300, 0}});
  view.OnPointerUp({});
  w.Seconds(2);
  EXPECT_NEAR(Strip().ScrollOffset(), centre, 0.5f);
}

TEST(ThumbnailStrip, AFingerDragsTheStripWithoutClickingAThumbnail) {
  MenuWorld w;
  w.Press(&MenuManager::OnMainGarageButtonClicked);
  w.Seconds(1);
  const int32_t shown = GameStateManager::selectedMotorIndex;
  engine::GameObject& thumb = Strip().thumbnails[1]->gameObject();
  ui::UiRoot& root = *ui::UiRoot::Of(thumb);
  root.Layout();
  const glm::vec2 at = thumb.GetComponent<ui::Widget>()->screenBounds().center();
  ASSERT_EQ(root.HitTest(at), &thumb);  // nothing covers the strip
  const float before = Strip().ScrollOffset();
  root.PointerDown(1, at);
  for (int i = 1; i <= 10; ++i) {
    root.PointerMove(1, at - glm::vec2(30.f * i, 0));
    w.engine.Frame(MenuWorld::kFrame);
  }
  root.PointerUp(1, at - glm::vec2(300, 0));
  EXPECT_LT(Strip().ScrollOffset(), before - 200);
  EXPECT_EQ(GameStateManager::selectedMotorIndex, shown);  // a drag is not a click
  // It glides and stays within the limits.
  w.Seconds(3);
  EXPECT_GE(Strip().ScrollOffset(), Strip().minScroll - 0.5f);
  EXPECT_LE(Strip().ScrollOffset(), Strip().maxScroll + 0.5f);
}

TEST(ThumbnailStrip, ABuyUnlocksTheBikesThumbnail) {
  MenuWorld w;
  w.Press(&MenuManager::OnMainGarageButtonClicked);
  MotorProperties& bike = *MotorManager::Instance().GetMotor(2);
  bike.isOwned = false;
  bike.isIAP = false;
  bike.isGold = false;
  bike.price = 100;
  bike.requiredLevel = 1;
  PlayerStats::totalCash = 1000;
  Strip().RefreshAllThumbnails();
  MenuGarageManager::Instance().CheckAndLoadMotor(2);
  ASSERT_TRUE(Strip().thumbnails[2]->IsLocked());
  w.Seconds(0.5);
  MenuGarageManager::Instance().OnGarageBuyBikeClicked();
  ASSERT_TRUE(bike.isOwned);
  EXPECT_FALSE(Strip().thumbnails[2]->IsLocked());
}

}  // namespace
}  // namespace ls
