// The garage's paint, decals and gloves as a player meets them: a dragged colour is a
// preview until it is paid for, and the kept colour is a thumb position that a restart
// brings back; decal slots cycle round their textures and charge only for a new decal;
// gloves are bought once and then worn for nothing. A shortage opens the cash offer, and
// the offer's completion runs the same purchase again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bike/motor_manager.h"
#include "core/records.h"
#include "engine/ui/button.h"
#include "mainmenu/menu_world.h"
#include "menus/garage/menu_garage_manager.h"
#include "menus/garage/menu_motor_painter.h"
#include "menus/garage/my_color_picker.h"
#include "menus/menu_message_manager.h"
#include "rewards/ad_facades.h"
#include "rewards/popup_iap_manager.h"

namespace ls {
namespace {

using test::MenuWorld;

MenuGarageManager& Garage() { return MenuGarageManager::Instance(); }
MotorProperties& Shown() { return *MotorManager::Instance().GetMotor(GameStateManager::selectedMotorIndex); }

// The garage open on the starter bike.
void OpenGarage(MenuWorld& w) {
  w.Press(&MenuManager::OnMainGarageButtonClicked);
  w.Seconds(0.5);
}

void Open(MenuWorld& w, bool& flag) {
  MenuGarageManager::CloseSubPanels();
  flag = true;
  w.Seconds(0.4);
}

// What a completed cash offer does: the cash arrives, the action it was asked for runs
// again through the retry the garage registered under its name.
void CompleteOffer(MenuWorld& w, int32_t cash) {
  PlayerStats::totalCash += cash;
  w.Seconds(0.4);
  ASSERT_EQ(PopupIAPManager::lastCallbackClass, "MenuGarageManager");
  const PopupRetry* retry =
      PopupIAPManager::FindRetry(PopupIAPManager::lastCallbackClass, PopupIAPManager::lastCallbackMethod);
  ASSERT_NE(retry, nullptr) << PopupIAPManager::lastCallbackMethod;
  ASSERT_EQ(PopupIAPManager::actionObjectId, Garage().gameObject().id());
  retry->run(PopupIAPManager::actionObjectId);
}

TEST(GaragePaint, APaidColourIsAThumbPositionThatARestartBringsBack) {
  std::unique_ptr<engine::KeyValueStore> profile;
  const glm::vec3 chosen{-120, 40, 0};
  glm::vec3 factory{};
  engine::Color paid;
  {
    MenuWorld w;
    OpenGarage(w);
    MyColorPicker* picker = Garage().colorPicker;
    ASSERT_NE(picker, nullptr);
    ASSERT_NE(Garage().activeMotorPainter, nullptr);
    factory = Shown().selectedColorThumbPosition;
    PlayerStats::totalCash = 800;
    Open(w, MenuGlobals::isPaintActive);
    // Opening the panel starts nothing.
    EXPECT_FALSE(MenuGlobals::isPaintPreviewActive);
    picker->SetThumbPosition(chosen);  // as a drag leaves it
    paid = picker->Value();
    EXPECT_TRUE(MenuGlobals::isPaintPreviewActive);
    EXPECT_EQ(Garage().activeMotorPainter->GetColor(), paid);
    EXPECT_EQ(Shown().selectedColorThumbPosition, factory);  // only a preview so far
    Garage().OnGaragePaintConfirmClicked();
    EXPECT_FALSE(MenuGlobals::isPaintPreviewActive);
    EXPECT_EQ(Shown().selectedColorThumbPosition, chosen);
    EXPECT_EQ(PlayerStats::totalCash, 300);
    // A second confirm has nothing to buy.
    Garage().OnGaragePaintConfirmClicked();
    EXPECT_EQ(PlayerStats::totalCash, 300);
    profile = w.Close();
  }
  MenuWorld again(std::move(profile), true);
  EXPECT_EQ(Shown().selectedColorThumbPosition, chosen);
  EXPECT_EQ(PlayerStats::totalCash, 300);
  OpenGarage(again);
  EXPECT_EQ(Garage().colorPicker->GetThumbPosition(), chosen);
  EXPECT_EQ(Garage().activeMotorPainter->GetColor(), paid);
  EXPECT_NE(chosen, factory);
}

TEST(GaragePaint, CancelAndEveryWayOutPutTheKeptColourBackForNothing) {
  MenuWorld w;
  OpenGarage(w);
  MyColorPicker& picker = *Garage().colorPicker;
  const glm::vec3 kept = Shown().selectedColorThumbPosition;
  const engine::Color keptColor = Garage().activeMotorPainter->GetColor();
  PlayerStats::totalCash = 5000;
  struct Way {
    const char* what;
    void (*leave)(MenuWorld&);
  };
  const Way ways[] = {
      {"cancel", [](MenuWorld&) { Garage().OnGaragePaintCancelClicked(); }},
      {"another tab", [](MenuWorld& w) { Open(w, MenuGlobals::isGlovesActive); }},
      {"back key", [](MenuWorld& w) { w.BackKey(); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    Open(w, MenuGlobals::isPaintActive);
    picker.SetThumbPosition({90, -30, 0});
    ASSERT_TRUE(MenuGlobals::isPaintPreviewActive);
    way.leave(w);
    w.Seconds(0.4);
    EXPECT_FALSE(MenuGlobals::isPaintPreviewActive);
    EXPECT_EQ(picker.GetThumbPosition(), kept);
    EXPECT_EQ(Garage().activeMotorPainter->GetColor(), keptColor);
    EXPECT_EQ(Shown().selectedColorThumbPosition, kept);
    EXPECT_EQ(PlayerStats::totalCash, 5000);
  }
}

TEST(GaragePaint, PlayDuringAPreviewAsksFirstAndTheAnswerPaysOrPutsTheColourBack) {
  for (bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    MenuWorld w;
    OpenGarage(w);
    const glm::vec3 kept = Shown().selectedColorThumbPosition;
    PlayerStats::totalCash = 1000;
    Open(w, MenuGlobals::isPaintActive);
    Garage().colorPicker->SetThumbPosition({-40, 20, 0});
    w.Press(&MenuManager::OnStartButtonClicked);
    w.Seconds(0.6);
    MenuMessageManager& box = MenuMessageManager::Instance();
    ASSERT_TRUE(box.IsActive());
    EXPECT_EQ(box.messageBoxType, static_cast<int32_t>(MessageBoxType::ApplyPaint));
    EXPECT_EQ(w.scene(), "menuScene");  // no ride yet
    yes ? box.OnOKButtonClicked() : box.OnCloseButtonClicked();
    w.Seconds(0.6);
    EXPECT_FALSE(MenuGlobals::isPaintPreviewActive);
    EXPECT_EQ(Shown().selectedColorThumbPosition, yes ? glm::vec3(-40, 20, 0) : kept);
    EXPECT_EQ(PlayerStats::totalCash, yes ? 500 : 1000);
  }
}

TEST(GaragePaint, ShortOfCashOpensTheOfferWhoseCompletionPaysForThePreview) {
  MenuWorld w;
  OpenGarage(w);
  PlayerStats::totalCash = 499;
  Open(w, MenuGlobals::isPaintActive);
  Garage().colorPicker->SetThumbPosition({60, 60, 0});
  Garage().OnGaragePaintConfirmClicked();
  EXPECT_EQ(PopupIAPManager::cashPopupCount, 1);
  EXPECT_EQ(PopupIAPManager::lastValue, 500);
  EXPECT_EQ(PopupIAPManager::lastCallbackMethod, "OnGaragePaintConfirmClicked");
  EXPECT_EQ(PlayerStats::totalCash, 499);
  EXPECT_TRUE(MenuGlobals::isPaintPreviewActive);
  CompleteOffer(w, 1000);
  EXPECT_EQ(Shown().selectedColorThumbPosition, glm::vec3(60, 60, 0));
  EXPECT_EQ(PlayerStats::totalCash, 999);
}

TEST(GaragePaint, TheBikeOnShowLeavesItsDetailsOutAtLowGraphics) {
  MenuWorld w;
  OpenGarage(w);
  const GraphicsQuality qualities[] = {GraphicsQuality::Low, GraphicsQuality::Medium, GraphicsQuality::High};
  for (GraphicsQuality q : qualities) {
    SCOPED_TRACE(static_cast<int>(q));
    Globals::graphicsQuality = q;
    // Each bike shown is a new model: it takes the quality in force.
    Garage().CheckAndLoadMotor(1);
    Garage().CheckAndLoadMotor(0);
    MenuMotorPainter* painter = Garage().activeMotorPainter;
    ASSERT_NE(painter, nullptr);
    ASSERT_FALSE(painter->toBeDeactivatedOnLowGfx.empty());
    for (engine::GameObject* detail : painter->toBeDeactivatedOnLowGfx)
      EXPECT_EQ(detail->activeSelf(), q != GraphicsQuality::Low);
  }
}

TEST(GarageDecals, SlotsCycleRoundTheirTexturesBothWays) {
  MenuWorld w;
  OpenGarage(w);
  MenuGarageManager& garage = Garage();
  struct Case {
    const char* what;
    size_t textures;
    int32_t from;
    bool left;
    int32_t to;
  };
  const Case cases[] = {
      {"right from none", 9, 0, false, 1}, {"left from none wraps", 9, 0, true, 8},
      {"right from the last wraps", 9, 8, false, 0}, {"left", 9, 5, true, 4},
      {"one texture: left", 1, 0, true, 0}, {"one texture: right", 1, 0, false, 0},
  };
  const std::vector<engine::TextureId> all = garage.decals;
  ASSERT_EQ(all.size(), 9u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    garage.decals.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(c.textures));
    for (int slot = 0; slot < MenuGarageManager::kDecalSlots; ++slot) {
      garage.tmpSelectedDecalIndex[static_cast<size_t>(slot)] = c.from;
      c.left ? garage.OnDecalLeftClicked(slot) : garage.OnDecalRightClicked(slot);
      EXPECT_EQ(garage.tmpSelectedDecalIndex[static_cast<size_t>(slot)], c.to);
      // The preview is on the bike: its slot shows exactly when a decal is chosen.
      auto* objects = garage.activeMotorPainter->DecalObjects(slot);
      ASSERT_FALSE(objects->empty());
      EXPECT_EQ(objects->front()->activeSelf(), c.to != 0);
      w.Seconds(0.4);
    }
  }
}

TEST(GarageDecals, OnlyANewDecalCostsAndTheKeptOnesComeBackWithThePanel) {
  MenuWorld w;
  OpenGarage(w);
  MenuGarageManager& garage = Garage();
  MotorProperties& bike = Shown();
  PlayerStats::totalCash = 1000;
  Open(w, MenuGlobals::isDecalsActive);
  // A new decal in slot 2: the apply button offers it for the decal price.
  garage.OnDecal2RightClicked();
  w.Seconds(0.4);
  garage.OnDecal2RightClicked();
  w.Seconds(0.4);
  ASSERT_TRUE(garage.btnDecalApply[1]->gameObject().activeSelf());
  EXPECT_TRUE(garage.panelDecalPrice[1]->activeSelf());
  garage.OnDecal2ApplyClicked();
  w.Seconds(0.4);
  EXPECT_EQ(bike.decal2Index, 2);
  EXPECT_EQ(PlayerStats::totalCash, 900);
  // The kept decal again: nothing to apply, nothing charged.
  EXPECT_FALSE(garage.btnDecalApply[1]->gameObject().activeSelf());
  garage.OnDecal2ApplyClicked();
  EXPECT_EQ(PlayerStats::totalCash, 900);
  // Back to none: the apply shows without a price, and takes the decal off for free.
  garage.OnDecal2LeftClicked();
  w.Seconds(0.4);
  garage.OnDecal2LeftClicked();
  w.Seconds(0.4);
  EXPECT_TRUE(garage.btnDecalApply[1]->gameObject().activeSelf());
  EXPECT_FALSE(garage.panelDecalPrice[1]->activeSelf());
  garage.OnDecal2ApplyClicked();
  w.Seconds(0.4);
  EXPECT_EQ(bike.decal2Index, 0);
  EXPECT_EQ(PlayerStats::totalCash, 900);
  // A preview left unapplied goes when the panel closes.
  garage.OnDecal4RightClicked();
  w.Seconds(0.4);
  EXPECT_TRUE(garage.activeMotorPainter->decal4Objects.front()->activeSelf());
  MenuGlobals::isDecalsActive = false;
  w.Seconds(0.4);
  EXPECT_EQ(garage.tmpSelectedDecalIndex[3], 0);
  EXPECT_FALSE(garage.activeMotorPainter->decal4Objects.front()->activeSelf());
  EXPECT_EQ(bike.decal4Index, 0);
}

TEST(GarageDecals, ShortOfCashOpensTheOfferWhoseCompletionAppliesTheDecal) {
  MenuWorld w;
  OpenGarage(w);
  MenuGarageManager& garage = Garage();
  PlayerStats::totalCash = 99;
  Open(w, MenuGlobals::isDecalsActive);
  garage.OnDecal3LeftClicked();
  w.Seconds(0.4);
  garage.OnDecal3ApplyClicked();
  EXPECT_EQ(PopupIAPManager::cashPopupCount, 1);
  EXPECT_EQ(PopupIAPManager::lastValue, 100);
  EXPECT_EQ(PopupIAPManager::lastCallbackMethod, "OnDecal3ApplyClicked");
  EXPECT_EQ(Shown().decal3Index, 0);
  CompleteOffer(w, 500);
  EXPECT_EQ(Shown().decal3Index, 8);
  EXPECT_EQ(PlayerStats::totalCash, 499);
}

TEST(GarageGloves, BoughtOnceThenWornForNothingAndKeptAcrossARestart) {
  std::unique_ptr<engine::KeyValueStore> profile;
  {
    MenuWorld w;
    OpenGarage(w);
    MenuGarageManager& garage = Garage();
    ASSERT_EQ(garage.gloveButtons.size(), 10u);
    Open(w, MenuGlobals::isGlovesActive);
    auto glove = [&](int number) { return &garage.gloveButtons[static_cast<size_t>(number - 1)]->gameObject(); };
    struct Case {
      const char* what;
      int number;  // 1-based, as on the buttons
      int32_t cashBefore;
      int32_t wornAfter;
      int32_t cashAfter;
      bool offer;
    };
    const Case cases[] = {
        {"buy the third (1500)", 3, 2000, 2, 500, false},
        {"short for the fifth (2500)", 5, 500, 2, 500, true},
        {"the first is owned from the start", 1, 500, 0, 500, false},
        {"the third again: worn for nothing", 3, 500, 2, 500, false},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      PlayerStats::totalCash = c.cashBefore;
      const int32_t offers = PopupIAPManager::cashPopupCount;
      garage.OnGloveClicked(glove(c.number));
      w.Seconds(0.4);
      EXPECT_EQ(Globals::selectedGloveIndex, c.wornAfter);
      EXPECT_EQ(PlayerStats::totalCash, c.cashAfter);
      EXPECT_EQ(PopupIAPManager::cashPopupCount - offers, c.offer ? 1 : 0);
    }
    EXPECT_TRUE(Globals::gloveOwningList[2]);
    EXPECT_FALSE(Globals::gloveOwningList[4]);
    EXPECT_FALSE(garage.gloveBuyPanels[2]->activeSelf());
    EXPECT_TRUE(garage.gloveBuyPanels[4]->activeSelf());
    // The marker glides to the worn glove.
    w.Seconds(1);
    EXPECT_NEAR(glm::distance(garage.imgGloveSelectionTrans->localPosition, garage.gloveButtons[2]->localPosition), 0,
                0.5f);
    // The offer for the fifth glove, once completed, buys the glove that was clicked even
    // though another was clicked since (the gate was closed for that click).
    PlayerStats::totalCash = 0;
    garage.OnGloveClicked(glove(5));
    EXPECT_EQ(PopupIAPManager::lastCallbackMethod, "ClickLastSelectedGlove");
    MenuGlobals::BlockButtons();
    garage.OnGloveClicked(glove(5));
    CompleteOffer(w, 2600);
    EXPECT_TRUE(Globals::gloveOwningList[4]);
    EXPECT_EQ(Globals::selectedGloveIndex, 4);
    EXPECT_EQ(PlayerStats::totalCash, 100);
    w.Seconds(0.4);
    garage.OnGloveClicked(glove(3));  // choosing is saved like a purchase
    profile = w.Close();
  }
  MenuWorld again(std::move(profile), true);
  EXPECT_EQ(Globals::selectedGloveIndex, 2);
  EXPECT_TRUE(Globals::gloveOwningList[2]);
  EXPECT_TRUE(Globals::gloveOwningList[4]);
  EXPECT_EQ(PlayerStats::totalCash, 100);
  OpenGarage(again);
  EXPECT_FALSE(Garage().gloveBuyPanels[4]->activeSelf());
  EXPECT_TRUE(Garage().gloveBuyPanels[5]->activeSelf());
}

}  // namespace
}  // namespace ls
