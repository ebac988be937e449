// The garage's purchases: a bike bought with cash or gold at its level, or early with a key
// and the price together; the three upgrades step by step to their maxima. A shortage takes
// nothing and opens the offer that can cover it.
#include <gtest/gtest.h>

#include <string>

#include "bike/motor_manager.h"
#include "core/records.h"
#include "engine/ui/button.h"
#include "mainmenu/menu_world.h"
#include "menus/garage/menu_garage_manager.h"
#include "rewards/ad_facades.h"

namespace ls {
namespace {

using test::MenuWorld;

constexpr int32_t kBike = 2;  // not owned by a fresh profile

MotorProperties& ShowBike(bool isGold, int32_t price, int32_t requiredLevel) {
  MotorProperties& bike = *MotorManager::Instance().GetMotor(kBike);
  bike.isOwned = false;
  bike.isIAP = false;
  bike.isGold = isGold;
  bike.price = price;
  bike.requiredLevel = requiredLevel;
  MenuGarageManager::Instance().CheckAndLoadMotor(kBike);
  return bike;
}

enum class Offer { None, Cash, Gold, UnlockCash, UnlockGold };

TEST(GarageBuy, PaysWithTheBikesCurrencyOrOpensTheMatchingOffer) {
  struct Case {
    const char* what;
    bool early;  // the unlock button (before the level) rather than buy
    bool isGold;
    int32_t level, cash, gold, keys;
    bool owned;
    int32_t cashAfter, goldAfter, keysAfter;
    Offer offer;
  };
  // The bike costs 1000 and opens at level 5.
  const Case cases[] = {
      {"cash bike, enough cash", false, false, 5, 1200, 50, 1, true, 200, 50, 1, Offer::None},
      {"cash bike, short of cash", false, false, 5, 999, 5000, 1, false, 999, 5000, 1, Offer::Cash},
      {"gold bike, enough gold", false, true, 9, 50, 1000, 0, true, 50, 0, 0, Offer::None},
      {"gold bike, short of gold", false, true, 9, 5000, 10, 0, false, 5000, 10, 0, Offer::Gold},
      {"early, key and cash", true, false, 2, 1500, 0, 2, true, 500, 0, 1, Offer::None},
      {"early, key but short of cash", true, false, 2, 300, 0, 2, false, 300, 0, 2, Offer::UnlockCash},
      {"early, cash but no key", true, false, 2, 5000, 0, 0, false, 5000, 0, 0, Offer::UnlockCash},
      {"early gold, key but short of gold", true, true, 2, 5000, 10, 3, false, 5000, 10, 3, Offer::UnlockGold},
      {"early gold, key and gold", true, true, 2, 0, 1000, 1, true, 0, 0, 0, Offer::None},
      // The buy button is not offered below the level, nor the unlock at it.
      {"buy below the level", false, false, 2, 5000, 0, 1, false, 5000, 0, 1, Offer::None},
      {"unlock at the level", true, false, 5, 5000, 0, 1, false, 5000, 0, 1, Offer::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuWorld w;
    MotorProperties& bike = ShowBike(c.isGold, 1000, 5);
    PlayerStats::level = c.level;
    PlayerStats::totalCash = c.cash;
    PlayerStats::totalGold = c.gold;
    PlayerStats::totalKeys = c.keys;
    MenuGarageManager& garage = MenuGarageManager::Instance();
    w.Seconds(0.4);
    c.early ? garage.OnGarageUnlockBikeClicked() : garage.OnGarageBuyBikeClicked();
    EXPECT_EQ(bike.isOwned, c.owned);
    EXPECT_EQ(PlayerStats::totalCash, c.cashAfter);
    EXPECT_EQ(PlayerStats::totalGold, c.goldAfter);
    EXPECT_EQ(PlayerStats::totalKeys, c.keysAfter);
    EXPECT_EQ(garage.lastSelectableMotorIndex == kBike, c.owned);
    const int32_t offers = PopupIAPManager::cashPopupCount + PopupIAPManager::goldPopupCount +
                           PopupIAPManager::unlockPopupCount;
    EXPECT_EQ(offers, c.offer == Offer::None ? 0 : 1);
    if (c.offer == Offer::None) continue;
    EXPECT_EQ(PopupIAPManager::lastValue, 1000);  // the price, not the shortfall
    EXPECT_EQ(PopupIAPManager::lastCallbackClass, "MenuGarageManager");
    EXPECT_EQ(PopupIAPManager::lastCallbackMethod, c.early ? "OnGarageUnlockBikeClicked" : "OnGarageBuyBikeClicked");
    switch (c.offer) {
      case Offer::Cash: EXPECT_EQ(PopupIAPManager::cashPopupCount, 1); break;
      case Offer::Gold: EXPECT_EQ(PopupIAPManager::goldPopupCount, 1); break;
      default: EXPECT_EQ(PopupIAPManager::unlockPopupCount, 1); break;
    }
  }
}

TEST(GarageBuy, ABoughtBikeAndItsPriceAreSavedAndTheClickGateIsKept) {
  std::unique_ptr<engine::KeyValueStore> profile;
  {
    MenuWorld w;
    ShowBike(false, 1000, 1);
    PlayerStats::totalCash = 1500;
    MenuGlobals::BlockButtons();
    MenuGarageManager::Instance().OnGarageBuyBikeClicked();
    EXPECT_FALSE(MotorManager::Instance().GetMotor(kBike)->isOwned);  // the gate was closed
    w.Seconds(0.4);
    MenuGarageManager::Instance().OnGarageBuyBikeClicked();
    ASSERT_TRUE(MotorManager::Instance().GetMotor(kBike)->isOwned);
    profile = w.Close();
  }
  MenuWorld again(std::move(profile), true);
  EXPECT_TRUE(MotorManager::Instance().GetMotor(kBike)->isOwned);
  EXPECT_EQ(PlayerStats::totalCash, 500);
  EXPECT_EQ(GameStateManager::selectedMotorIndex, kBike);
}

TEST(GarageUpgrade, EachStepCostsMoreUpToTheMaximumAndOnePastDoesNothing) {
  struct Stat {
    const char* what;
    void (MenuGarageManager::*click)();
    int32_t MotorProperties::*cur;
  };
  const Stat stats[] = {
      {"power", &MenuGarageManager::OnGarageUpgradePowerClicked, &MotorProperties::powerUpgradeCur},
      {"handling", &MenuGarageManager::OnGarageUpgradeHandlingClicked, &MotorProperties::handlingUpgradeCur},
      {"braking", &MenuGarageManager::OnGarageUpgradeBrakingClicked, &MotorProperties::brakingUpgradeCur},
  };
  for (const Stat& s : stats) {
    SCOPED_TRACE(s.what);
    MenuWorld w;
    MotorProperties& bike = ShowBike(false, 0, 1);
    bike.isOwned = true;
    bike.baseUpgradePrice = 501;  // odd: the half step rounds down
    bike.powerUpgradeMax = bike.handlingUpgradeMax = bike.brakingUpgradeMax = 3;
    bike.powerUpgradeCur = bike.handlingUpgradeCur = bike.brakingUpgradeCur = 0;
    PlayerStats::totalCash = 10000;
    MenuGarageManager& garage = MenuGarageManager::Instance();
    // The upgrade buttons answer even while the click gate is closed.
    MenuGlobals::BlockButtons();
    const int32_t prices[] = {501, 751, 1001};
    int32_t cash = 10000;
    for (int32_t step = 0; step < 3; ++step) {
      (garage.*s.click)();
      cash -= prices[step];
      EXPECT_EQ(bike.*s.cur, step + 1);
      EXPECT_EQ(PlayerStats::totalCash, cash);
    }
    (garage.*s.click)();  // one past the maximum
    EXPECT_EQ(bike.*s.cur, 3);
    EXPECT_EQ(PlayerStats::totalCash, cash);
    EXPECT_EQ(PopupIAPManager::cashPopupCount, 0);
  }
}

TEST(GarageUpgrade, ShortOfCashOrNotOwnedChangesNothing) {
  MenuWorld w;
  MotorProperties& bike = ShowBike(false, 0, 1);
  bike.isOwned = true;
  bike.baseUpgradePrice = 500;
  bike.powerUpgradeMax = 3;
  bike.powerUpgradeCur = 2;
  PlayerStats::totalCash = 999;
  MenuGarageManager& garage = MenuGarageManager::Instance();
  garage.OnGarageUpgradePowerClicked();
  EXPECT_EQ(bike.powerUpgradeCur, 2);
  EXPECT_EQ(PlayerStats::totalCash, 999);
  EXPECT_EQ(PopupIAPManager::cashPopupCount, 1);
  EXPECT_EQ(PopupIAPManager::lastValue, 1000);
  EXPECT_EQ(PopupIAPManager::lastCallbackMethod, "OnGarageUpgradePowerClicked");

  bike.isOwned = false;
  PlayerStats::totalCash = 5000;
  garage.OnGarageUpgradePowerClicked();
  EXPECT_EQ(bike.powerUpgradeCur, 2);
  EXPECT_EQ(PlayerStats::totalCash, 5000);
  EXPECT_EQ(PopupIAPManager::cashPopupCount, 1);
}

TEST(GarageBrowse, ArrowsStepThroughTheCatalogueAndStopAtItsEnds) {
  MenuWorld w;
  w.Press(&MenuManager::OnMainGarageButtonClicked);
  MenuGarageManager& garage = MenuGarageManager::Instance();
  ASSERT_NE(garage.btnLeftArrow, nullptr);
  ASSERT_NE(garage.btnRightArrow, nullptr);
  const int32_t last = MotorManager::Instance().GetMotorCount() - 1;
  ASSERT_GE(last, 2);
  struct Case {
    const char* what;
    int32_t from;
    bool left;
    int32_t to;
  };
  const Case cases[] = {
      {"left from the first stays", 0, true, 0},
      {"right from the first", 0, false, 1},
      {"left from the second", 1, true, 0},
      {"right from the last stays", last, false, last},
      {"left from the last", last, true, last - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    garage.CheckAndLoadMotor(c.from);
    EXPECT_EQ(garage.btnLeftArrow->isInteractable(), c.from != 0);
    EXPECT_EQ(garage.btnRightArrow->isInteractable(), c.from != last);
    // Through the button the player presses; at its end the button is off, and its handler
    // alone does nothing either.
    ui::Button& arrow = c.left ? *garage.btnLeftArrow : *garage.btnRightArrow;
    if (arrow.isInteractable())
      ASSERT_TRUE(w.Tap(arrow.gameObject()));
    else
      c.left ? garage.OnGarageLeftArrowClicked() : garage.OnGarageRightArrowClicked();
    EXPECT_EQ(GameStateManager::selectedMotorIndex, c.to);
    w.Seconds(0.4);
  }
  // The arrows wait for the click gate.
  garage.CheckAndLoadMotor(1);
  MenuGlobals::BlockButtons();
  garage.OnGarageRightArrowClicked();
  EXPECT_EQ(GameStateManager::selectedMotorIndex, 1);
}

}  // namespace
}  // namespace ls
