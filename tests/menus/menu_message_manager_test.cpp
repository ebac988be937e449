// The modal message box in the menu and in a ride.
#include <gtest/gtest.h>

#include <string>

#include "core/records.h"
#include "core/utility.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/ui_root.h"
#include "menus/menu_item_mover.h"
#include "menus/menu_message_manager.h"

namespace ls {
namespace {

// The tests drive a box made by BuildMessageBox and read its effects from this log. The hooks
// append a name and a semicolon, so one string comparison shows which follow-ups ran and in which
// order. Because the box slides in before it takes clicks, the tests step the engine frame by
// frame, then call a handler or tap a button. The hooks are lambdas that capture nothing, so the
// log has to be reachable without a capture.
std::string gCalls;

// The parameter picks the scene the box is built for, true for the menu and false for a ride, so
// every TEST_P on this fixture runs twice.
class MessageBox : public testing::TestWithParam<bool> {
 protected:
  // Hooks and menu globals are static, so they are reset first to keep an earlier test's state
  // out. The hooks go in before the box is built, so calls made while building are logged too.
  MessageBox() {
    gCalls.clear();
    MenuGlobals::ResetToDefaults();
    MessageBoxHooks::ResetToDefaults();
    MessageBoxHooks::onGaragePaintConfirmClicked = [] { gCalls += "paintConfirm;"; };
    MessageBoxHooks::onGaragePaintCancelClicked = [] { gCalls += "paintCancel;"; };
    MessageBoxHooks::onPopupSellRequestClicked = [] { gCalls += "sellRequest;"; };
    MessageBoxHooks::onPopupSellResultClicked = [] { gCalls += "sellResult;"; };
    MessageBoxHooks::onGooglePlayGameServicesInspectClicked = [] { gCalls += "inspect;"; };
    MessageBoxHooks::clearBonusKeyFlags = [] { gCalls += "clearBonus;"; };
    MessageBoxHooks::setRideModalBackgroundLevel2 = [](bool on) { gCalls += on ? "backdrop2on;" : "backdrop2off;"; };
    auto& rootObject = engine.CreateObject("UiRoot");
    root = &rootObject.AddComponent<ui::UiRoot>();
    box = &BuildMessageBox(engine, rootObject.transform(), isMenu(), true);
    Seconds(0.1f);
  }
  // Puts the static state back, so tests of other fixtures in this process do not write to gCalls.
  ~MessageBox() override {
    MessageBoxHooks::ResetToDefaults();
    MenuGlobals::ResetToDefaults();
  }
  bool isMenu() const { return GetParam(); }
  void Seconds(float s) {
    // Adding 0.5 rounds to the nearest frame: 0.05 s gives 3 frames and 1 s gives 60. Plain
    // truncation could lose a frame when the product falls just short of a whole number.
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) engine.Frame(1.0 / 60);
  }
  // Shows a box and waits for it to settle in.
  void ShowSettled(MessageBoxType type, bool ok, bool close, MessageBoxImage image = MessageBoxImage::None) {
    box->Show(type, "Apply this paint?", "Yes", ok, close, image, "small print");
    Seconds(1);
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_EQ(box->panelMessageBoxMover->state, MenuItemMoveState::Inside);
    // Drops what Show itself logged, such as "backdrop2on;" in a ride, so the next comparison sees
    // only the click.
    gCalls.clear();
  }
  engine::Engine engine{3};
  ui::UiRoot* root = nullptr;
  MenuMessageManager* box = nullptr;
};

TEST_P(MessageBox, StartsHiddenAndShowsTextsButtonsAndBackdrop) {
  EXPECT_FALSE(box->IsActive());
  EXPECT_FALSE(box->panelMessageBoxMover->targetObj->activeSelf());
  box->Show(MessageBoxType::Info, "Not enough cash", "OK", true, false, MessageBoxImage::Cash2x, "+500");
  EXPECT_TRUE(box->IsActive());
  EXPECT_EQ(box->lblMessage->text(), "Not enough cash");
  EXPECT_EQ(box->lblMessageOK->text(), "OK");
  EXPECT_EQ(box->lblPassiveMessage->text(), "+500");
  EXPECT_TRUE(box->btnMessageOK->gameObject().activeSelf());
  EXPECT_FALSE(box->btnMessageClose->gameObject().activeSelf());
  EXPECT_TRUE(box->CanBeClosed());
  EXPECT_EQ(box->imgPromotion->spriteName(), "BAG OF CASH");
  EXPECT_EQ(box->imgPromotionBg->color, box->greenColor);
  // The menu marks its backdrop in a global, while the ride asks for one through a hook and pauses
  // the game.
  if (isMenu()) {
    EXPECT_TRUE(MenuGlobals::isModalBackgroundLevel3Active);
  } else {
    EXPECT_EQ(gCalls, "backdrop2on;");
    EXPECT_TRUE(Utility::IsGamePaused());
  }
  // A new message also empties the small print, so the old "+500" does not stay under an unrelated
  // text.
  box->SetMessage("Changed");
  EXPECT_EQ(box->lblPassiveMessage->text(), "");
}

TEST_P(MessageBox, GoldAndKeyPicturesAreOrangeAndOddValuesShowNone) {
  box->Show(MessageBoxType::Info, "m", "OK", true, false, MessageBoxImage::Key);
  EXPECT_EQ(box->imgPromotion->spriteName(), "KEY");
  EXPECT_EQ(box->imgPromotionBg->color, box->orangeColor);
  box->Show(MessageBoxType::Info, "m", "OK", true, false, MessageBoxImage::Gold5x);
  EXPECT_EQ(box->imgPromotion->spriteName(), "MINE OF GOLD");
  // Every picture is drawn into the atlas under its name.
  for (int v = 1; v <= 11; ++v) {
    const char* name = MenuMessageManager::PictureSprite(static_cast<MessageBoxImage>(v));
    ASSERT_NE(name, nullptr) << v;
    EXPECT_NE(ui::SpriteAtlas::For(engine).Find(name), nullptr) << name;
  }
  // Values on both sides of the 1 to 11 range hide the picture and its background together, even
  // though the box before them showed one.
  for (int bad : {12, -1, 0}) {
    box->Show(MessageBoxType::Info, "m", "OK", true, false, static_cast<MessageBoxImage>(bad));
    EXPECT_FALSE(box->imgPromotion->gameObject().activeSelf()) << bad;
    EXPECT_FALSE(box->imgPromotionBg->gameObject().activeSelf()) << bad;
  }
}

TEST_P(MessageBox, ClicksDuringTheSlideAreIgnored) {
  box->Show(MessageBoxType::ApplyPaint, "Apply?", "Yes", true, true);
  // Three frames leave the box partway through its slide; the assertion below makes sure of that
  // before the click is tried.
  Seconds(0.05f);
  ASSERT_EQ(box->panelMessageBoxMover->state, MenuItemMoveState::Moving);
  gCalls.clear();
  box->OnOKButtonClicked();
  EXPECT_EQ(gCalls, "");
  EXPECT_TRUE(box->IsActive());
}

// One click and its result. The calls leave out the ride's backdrop entry, which the test adds
// itself.
struct DispatchCase {
  MessageBoxType type;
  bool ok;  // else Close
  const char* calls;
  bool staysOpen;
};

TEST_P(MessageBox, OkAndCloseRunTheTypesFollowUp) {
  const DispatchCase cases[] = {
      {MessageBoxType::Info, true, "", false},
      {MessageBoxType::Info, false, "", false},
      {MessageBoxType::ApplyPaint, true, "paintConfirm;", false},
      {MessageBoxType::ApplyPaint, false, "paintCancel;", false},
      {MessageBoxType::PopupIAPRequest, true, "sellRequest;", true},
      {MessageBoxType::PopupIAPRequest, false, "", false},
      {MessageBoxType::PopupIAPResult, true, "sellResult;", false},
      {MessageBoxType::PopupIAPResult, false, "sellResult;", false},
      {MessageBoxType::GPGS, true, "inspect;", false},
      {MessageBoxType::GPGS, false, "", false},
  };
  for (const DispatchCase& c : cases) {
    // Both buttons are shown for every row, so either handler can be tried on the same kind of
    // box.
    ShowSettled(c.type, true, true);
    if (c.ok) box->OnOKButtonClicked();
    else box->OnCloseButtonClicked();
    std::string expected = c.calls;
    // Closing in a ride logs the backdrop after the follow-up: OK on ApplyPaint gives
    // "paintConfirm;backdrop2off;". The offer's OK keeps the box open, so nothing is added.
    if (!isMenu() && !c.staysOpen) expected += "backdrop2off;";
    EXPECT_EQ(gCalls, expected) << static_cast<int>(c.type) << (c.ok ? " OK" : " Close");
    EXPECT_EQ(box->IsActive(), c.staysOpen) << static_cast<int>(c.type);
    if (isMenu()) {
      EXPECT_EQ(MenuGlobals::isModalBackgroundLevel3Active, c.staysOpen);
    }
    // The offer is still open after OK and is hidden by hand, so the next row starts from a closed
    // box.
    if (c.staysOpen) box->HideMessageBox();
    Seconds(1);
  }
}

TEST_P(MessageBox, ShowReplacesTheOpenBoxAndItsFollowUp) {
  ShowSettled(MessageBoxType::ApplyPaint, true, true);
  box->Show(MessageBoxType::Info, "Saved", "OK", true, false);
  EXPECT_EQ(box->messageBoxType, static_cast<int32_t>(MessageBoxType::Info));
  EXPECT_EQ(box->lblMessage->text(), "Saved");
  box->OnOKButtonClicked();
  box->OnCloseButtonClicked();
  // Looks for "paint" instead of comparing the whole log, because a ride may log backdrop calls as
  // well. Either paint follow-up would be found.
  EXPECT_EQ(gCalls.find("paint"), std::string::npos);
}

TEST_P(MessageBox, OfferClearsBonusKeyFlagsAndABoxWithoutButtonsCannotBeClosed) {
  box->Show(MessageBoxType::PopupIAPRequest, "Get cash", "Buy", true, true, MessageBoxImage::Cash1x);
  EXPECT_NE(gCalls.find("clearBonus;"), std::string::npos);
  box->Show(MessageBoxType::PopupIAPResult, "Please wait", "", false, false);
  EXPECT_FALSE(box->CanBeClosed());
  EXPECT_FALSE(box->btnMessageOK->gameObject().activeSelf());
  // A box shown without buttons can get them back later, without another Show.
  box->SetOKButtonActive(true);
  box->SetCanBeClosed(true);
  EXPECT_TRUE(box->CanBeClosed());
}

TEST_P(MessageBox, ABoxWithOnlyOkClosesThroughCloseAsTheBackKeyDoes) {
  // The scene's back key calls Close when the box can be closed.
  for (auto [type, expected] : {std::pair{MessageBoxType::ApplyPaint, "paintCancel;"},
                                std::pair{MessageBoxType::PopupIAPResult, "sellResult;"}}) {
    ShowSettled(type, true, false);
    ASSERT_TRUE(box->CanBeClosed());
    EXPECT_FALSE(box->btnMessageClose->gameObject().activeSelf());
    box->OnCloseButtonClicked();
    // Only the start is compared, since a ride adds its backdrop call after the follow-up.
    EXPECT_EQ(gCalls.substr(0, std::string(expected).size()), expected);
    EXPECT_FALSE(box->IsActive());
    Seconds(1);
  }
}

TEST_P(MessageBox, ClicksOnTheRealButtonsReachTheHandlers) {
  ShowSettled(MessageBoxType::ApplyPaint, true, true);
  // A tap on OK over the dimmer reaches the button.
  root->Layout();
  // The tap point comes from the laid-out bounds, so Layout has to run first.
  const glm::vec2 ok = box->btnMessageOK->gameObject().GetComponent<ui::Widget>()->screenBounds().center();
  root->PointerDown(0, ok);
  root->PointerUp(0, ok);
  EXPECT_NE(gCalls.find("paintConfirm;"), std::string::npos);
  EXPECT_FALSE(box->IsActive());
  Seconds(1);
  // IsActive is false right after the tap, but the object is checked only after a second, when the
  // slide out is over.
  EXPECT_FALSE(box->panelMessageBoxMover->targetObj->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Scenes, MessageBox, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Menu" : "Ride"; });

// Pausing concerns only the ride, so this fixture builds the ride's box alone and logs nothing.
class RideMessageBox : public testing::Test {
 protected:
  RideMessageBox() {
    MessageBoxHooks::ResetToDefaults();
    auto& rootObject = engine.CreateObject("UiRoot");
    rootObject.AddComponent<ui::UiRoot>();
    box = &BuildMessageBox(engine, rootObject.transform(), false);
  }
  void Settle() {
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
  }
  engine::Engine engine{3};
  MenuMessageManager* box = nullptr;
};

TEST_F(RideMessageBox, OkResumesOnlyARideThatWasRunning) {
  Settle();
  box->Show(MessageBoxType::Info, "Continue?", "OK", true, false);
  EXPECT_TRUE(Utility::IsGamePaused());
  Settle();
  box->OnOKButtonClicked();
  EXPECT_FALSE(Utility::IsGamePaused());

  // The game is paused before the box appears, so OK must leave it paused.
  Utility::PauseGame(false);
  box->Show(MessageBoxType::Info, "Paused already", "OK", true, false);
  Settle();
  box->OnOKButtonClicked();
  EXPECT_TRUE(Utility::IsGamePaused());
  // The pause is static and would carry over into later tests.
  Utility::ResumeGame();
}

}  // namespace
}  // namespace ls
