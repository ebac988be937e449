// The garage's purchases: a bike bought with cash or gold at its level, or early with a key
// and the price together, a store bike through the store; the three upgrades step by step to
// their maxima with their bars; the lock panel, the tabs, the clock, and which bike a ride
// and a restart take. A shortage takes nothing and opens the offer that can cover it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>

#include "bike/motor_manager.h"
#include "core/records.h"
#include "core/utility.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "localization/language_helper.h"
#include "mainmenu/menu_world.h"
#include "menus/garage/menu_garage_manager.h"
#include "menus/menu_item_mover.h"
#include "menus/menu_message_manager.h"
#include "persistence/save_constants.h"
#include "persistence/save_helper.h"
#include "rewards/ad_facades.h"

namespace ls {
namespace {

using test::MenuWorld;

// Runs the garage screen's handlers inside a simulated menu and checks what they leave in the
// player's balances, the bike catalogue, the saved profile and the widgets. A case usually builds
// its own MenuWorld, sets up one catalogue bike, writes the balances and level straight into
// PlayerStats, calls or taps a handler, and then lets simulated time pass. Managers, PlayerStats,
// MenuGlobals and the store's request state are reached through singletons or statics, so the
// world must exist before they are touched, and what a case leaves in them matters to the next
// one. Restart tests close one world and build a second from the store it hands back.
constexpr int32_t kBike = 2;  // not owned by a fresh profile

// Edits the catalogue's own entry in place and only then loads it, so the garage reads the new
// fields. The returned reference is that same entry. A caller that changes it further, for example
// to make it a store bike, has to call AdjustGarageLock for the lock panel to follow.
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

// The popup a refused purchase must open. The two unlock kinds share one counter,
// unlockPopupCount, which is why the switch below handles them together in its default branch.
enum class Offer { None, Cash, Gold, UnlockCash, UnlockGold };

TEST(GarageBuy, PaysWithTheBikesCurrencyOrOpensTheMatchingOffer) {
  struct Case {
    const char* what;
    // Selects the handler, not the outcome: the last two rows press the button that does not fit
    // the level and expect nothing to change, although the cash would cover the price.
    bool early;  // the unlock button (before the level) rather than buy
    bool isGold;
    // The balances before the press; the three After fields are the same balances afterwards.
    // Example: "early, key and cash" starts at level 2 with 1500 cash and 2 keys, pays 1000 and
    // one key, and ends with 500 and 1.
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
  // A fresh world for each row, because the popup counts below are compared with 0 or 1 and must
  // not carry over from the row before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuWorld w;
    MotorProperties& bike = ShowBike(c.isGold, 1000, 5);
    // Level and balances are set after the bike was loaded, so the handlers must read them at the
    // press and not keep values from loading.
    PlayerStats::level = c.level;
    PlayerStats::totalCash = c.cash;
    PlayerStats::totalGold = c.gold;
    PlayerStats::totalKeys = c.keys;
    MenuGarageManager& garage = MenuGarageManager::Instance();
    // Lets the click gate open before the press. The next test shows that 0.4 seconds is enough
    // even after BlockButtons.
    w.Seconds(0.4);
    c.early ? garage.OnGarageUnlockBikeClicked() : garage.OnGarageBuyBikeClicked();
    EXPECT_EQ(bike.isOwned, c.owned);
    EXPECT_EQ(PlayerStats::totalCash, c.cashAfter);
    EXPECT_EQ(PlayerStats::totalGold, c.goldAfter);
    EXPECT_EQ(PlayerStats::totalKeys, c.keysAfter);
    // The last selectable bike may move to this one only when it was really bought; a refused
    // purchase leaves the earlier choice standing.
    EXPECT_EQ(garage.lastSelectableMotorIndex == kBike, c.owned);
    // Adding up the three kinds catches a wrong or a second popup too. Once the sum is known to be
    // 1, the switch below needs to check only the expected counter.
    const int32_t offers = PopupIAPManager::cashPopupCount + PopupIAPManager::goldPopupCount +
                           PopupIAPManager::unlockPopupCount;
    EXPECT_EQ(offers, c.offer == Offer::None ? 0 : 1);
    // The last value and callback mean something only after a popup has opened, so rows without an
    // offer stop here.
    if (c.offer == Offer::None) continue;
    EXPECT_EQ(PopupIAPManager::lastValue, 1000);  // the price, not the shortfall
    EXPECT_EQ(PopupIAPManager::lastCallbackClass, "MenuGarageManager");
    // The offer names the handler that was refused as text, so renaming either handler means
    // changing the string passed to the popup and the one here.
    EXPECT_EQ(PopupIAPManager::lastCallbackMethod, c.early ? "OnGarageUnlockBikeClicked" : "OnGarageBuyBikeClicked");
    switch (c.offer) {
      case Offer::Cash: EXPECT_EQ(PopupIAPManager::cashPopupCount, 1); break;
      case Offer::Gold: EXPECT_EQ(PopupIAPManager::goldPopupCount, 1); break;
      default: EXPECT_EQ(PopupIAPManager::unlockPopupCount, 1); break;
    }
  }
}

TEST(GarageBuy, ABoughtBikeAndItsPriceAreSavedAndTheClickGateIsKept) {
  // Declared outside the inner block so that the saved store outlives the first world and can be
  // handed to the second.
  std::unique_ptr<engine::KeyValueStore> profile;
  {
    MenuWorld w;
    ShowBike(false, 1000, 1);
    PlayerStats::totalCash = 1500;
    // Closes the gate by hand. Cash and level are both sufficient, so the gate alone can be what
    // stops the first press.
    MenuGlobals::BlockButtons();
    MenuGarageManager::Instance().OnGarageBuyBikeClicked();
    EXPECT_FALSE(MotorManager::Instance().GetMotor(kBike)->isOwned);  // the gate was closed
    w.Seconds(0.4);
    MenuGarageManager::Instance().OnGarageBuyBikeClicked();
    ASSERT_TRUE(MotorManager::Instance().GetMotor(kBike)->isOwned);
    // Taken while the first world still exists. That world is gone by the end of the block, before
    // the second one is built, so the two never overlap.
    profile = w.Close();
  }
  MenuWorld again(std::move(profile), true);
  EXPECT_TRUE(MotorManager::Instance().GetMotor(kBike)->isOwned);
  EXPECT_EQ(PlayerStats::totalCash, 500);
  // Buying also made the bike the saved choice. A bike that was merely browsed does not come back
  // like this, as the GarageChoice tests show.
  EXPECT_EQ(GameStateManager::selectedMotorIndex, kBike);
}

TEST(GarageUpgrade, EachStepCostsMoreUpToTheMaximumAndOnePastDoesNothing) {
  struct Stat {
    const char* what;
    // Pointers to the handler and to the counter it raises let one loop drive all three upgrades
    // through the same steps.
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
    // Ownership is set directly, without a purchase, so the cash below changes through upgrades
    // alone.
    bike.isOwned = true;
    bike.baseUpgradePrice = 501;  // odd: the half step rounds down
    bike.powerUpgradeMax = bike.handlingUpgradeMax = bike.brakingUpgradeMax = 3;
    bike.powerUpgradeCur = bike.handlingUpgradeCur = bike.brakingUpgradeCur = 0;
    PlayerStats::totalCash = 10000;
    MenuGarageManager& garage = MenuGarageManager::Instance();
    // The upgrade buttons answer even while the click gate is closed.
    MenuGlobals::BlockButtons();
    // The price is base + cur × (base / 2) in whole numbers: 501 / 2 is 250, giving 501, 751 and
    // 1001. The three steps take 2253 of the 10000 and leave 7747.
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
    // The press past the maximum is not treated as a shortage: 7747 cash remains, nothing is taken
    // and no offer opens.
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
  // The third step costs 500 + 2 × 250 = 1000, so 999 is one short, the closest balance that must
  // still be refused.
  PlayerStats::totalCash = 999;
  MenuGarageManager& garage = MenuGarageManager::Instance();
  garage.OnGarageUpgradePowerClicked();
  EXPECT_EQ(bike.powerUpgradeCur, 2);
  EXPECT_EQ(PlayerStats::totalCash, 999);
  EXPECT_EQ(PopupIAPManager::cashPopupCount, 1);
  EXPECT_EQ(PopupIAPManager::lastValue, 1000);
  EXPECT_EQ(PopupIAPManager::lastCallbackMethod, "OnGarageUpgradePowerClicked");

  bike.isOwned = false;
  // Now the cash is ample and only ownership is missing. The popup count staying at 1 below is the
  // offer from the first half, so this press opened none.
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
  // With at least three bikes the first, second and last positions differ, and the gate check at
  // the end has a bike to the right of index 1 that it could wrongly move to.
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
    // Loads the starting bike directly, so a row does not depend on where the row before it ended.
    garage.CheckAndLoadMotor(c.from);
    EXPECT_EQ(garage.btnLeftArrow->isInteractable(), c.from != 0);
    EXPECT_EQ(garage.btnRightArrow->isInteractable(), c.from != last);
    // Through the button the player presses; at its end the button is off, and its handler
    // alone does nothing either.
    ui::Button& arrow = c.left ? *garage.btnLeftArrow : *garage.btnRightArrow;
    // A disabled button cannot be tapped, so at an end of the catalogue the handler is called by
    // itself to show that it checks the limit too.
    if (arrow.isInteractable())
      ASSERT_TRUE(w.Tap(arrow.gameObject()));
    else
      c.left ? garage.OnGarageLeftArrowClicked() : garage.OnGarageRightArrowClicked();
    EXPECT_EQ(GameStateManager::selectedMotorIndex, c.to);
    // Reopens the gate after this row's press; otherwise the next tap could be ignored.
    w.Seconds(0.4);
  }
  // The arrows wait for the click gate.
  garage.CheckAndLoadMotor(1);
  MenuGlobals::BlockButtons();
  garage.OnGarageRightArrowClicked();
  EXPECT_EQ(GameStateManager::selectedMotorIndex, 1);
}

// ---------------------------------------------------------------------------------------
// Figures

TEST(GarageFigures, PricesBarsAndTextsFollowTheirFormulas) {
  struct PriceCase {
    int32_t base, cur, price;
  };
  // base + cur × (base / 2), the half in whole cash.
  const PriceCase prices[] = {{500, 0, 500}, {500, 1, 750}, {500, 2, 1000}, {501, 2, 1001}, {1, 2, 1}, {0, 3, 0}};
  // With base 501 and two steps done the price is 501 + 2 × 250 = 1001, not 1002, because the half
  // is rounded before it is multiplied. With base 1 the half is 0, so the price never rises.
  for (const PriceCase& c : prices) {
    MotorProperties bike;
    bike.baseUpgradePrice = c.base;
    EXPECT_EQ(bike.GetUpgradePrice(c.cur), c.price) << c.base << " after " << c.cur;
  }
  struct BarCase {
    float value;
    int32_t width;
  };
  // value × 346 / 330, truncated: 60 gives 62.9 and must draw 62, as the current bar would.
  const BarCase bars[] = {{0, 0}, {50, 52}, {55, 57}, {60, 62}, {62.5f, 65}, {65, 68}, {330, 346}};
  // A value of 330 fills the whole 346. 62.5 gives 65.53 and 55 gives 57.67; both lose their
  // fraction, so rounding to the nearest would fail here.
  for (const BarCase& c : bars) EXPECT_EQ(MenuGarageManager::BarWidth(c.value), c.width) << c.value;
  struct TextCase {
    float value;
    const char* text;
  };
  // The fractions used are exact in a float, so the text must carry no rounding digits. 250 and 0
  // guard against trimming zeros that belong to a whole number.
  const TextCase texts[] = {{65, "65"}, {62.5f, "62.5"}, {50.25f, "50.25"}, {0, "0"}, {250, "250"}};
  for (const TextCase& c : texts) EXPECT_EQ(MenuGarageManager::ShortestDecimal(c.value), c.text);
}

TEST(GarageFigures, ClockHandsTurnByTheirShareOfTheDial) {
  struct Case {
    int32_t h, m, s, ms;
    float hour, minute, second;
  };
  // At 15:30:45.500 the hour hand is at 3 × 30 + 30 × 0.5 = 105, with the seconds left out. The
  // minute hand is at 30 × 6 + 45 × 0.1 = 184.5, without the milliseconds. The second hand counts
  // them: 45.5 × 6 = 273.
  const Case cases[] = {{0, 0, 0, 0, 0, 0, 0},
                        {15, 30, 45, 500, 105, 184.5f, 273},
                        {12, 0, 0, 0, 0, 0, 0},
                        {23, 59, 59, 999, 359.5f, 359.9f, 359.994f}};
  for (const Case& c : cases) {
    const MenuGarageManager::ClockAngles a = MenuGarageManager::ClockHandAngles(c.h, c.m, c.s, c.ms);
    EXPECT_NEAR(a.hour, c.hour, 1e-3f) << c.h << ":" << c.m;
    EXPECT_NEAR(a.minute, c.minute, 1e-3f);
    EXPECT_NEAR(a.second, c.second, 1e-3f);
  }
}

TEST(GarageFigures, EveryStoreBikeOfTheCatalogueHasAPrice) {
  MenuWorld w;
  MotorManager& motors = MotorManager::Instance();
  int32_t storeBikes = 0;
  for (int32_t i = 0; i < motors.GetMotorCount(); ++i) {
    const MotorProperties& bike = *motors.GetMotor(i);
    if (!bike.isIAP) continue;
    ++storeBikes;
    EXPECT_FALSE(TPIAPManager::GetBikePrice(bike.iapId_Android).empty()) << bike.nickName << " " << bike.iapId_Android;
    // The id must lead back to the same index. If two bikes shared an id, the lookup could return
    // only one of them and the other would fail here.
    EXPECT_EQ(motors.GetSelectionIndexBy_IAP_Id(bike.iapId_Android), i);
  }
  // Without this the test would pass on a catalogue with no store bikes, since the loop would
  // check nothing.
  EXPECT_GT(storeBikes, 0);
  EXPECT_EQ(TPIAPManager::GetBikePrice("bike2"), "19,99");
  // An id that is not a bike's, or an empty one, gives an empty price and not some default text.
  EXPECT_TRUE(TPIAPManager::GetBikePrice("cash1x").empty());
  EXPECT_TRUE(TPIAPManager::GetBikePrice("").empty());
}

// ---------------------------------------------------------------------------------------
// The stat bars and the upgrade rows

template <typename C>
bool Shown(C* c) {
  // A GameObject is asked directly, a component through the object it sits on. The branch is
  // chosen at compile time, so GameObject needs no gameObject() of its own. A null pointer counts
  // as not shown.
  if constexpr (std::is_same_v<C, engine::GameObject>)
    return c && c->activeSelf();
  else
    return c && c->gameObject().activeSelf();
}

TEST(GarageBars, AStepBelowTheMaximumOffersItsPriceAndTheLastStepShowsTheMark) {
  MenuWorld w;
  MotorProperties& bike = *MotorManager::Instance().GetMotor(0);
  ASSERT_TRUE(bike.isOwned);
  // Each step adds 5 points: two steps on a base of 50 show 60, and the maximum of three gives 65.
  // The fields are set before the garage opens, so its first drawing already uses them.
  bike.powerBase = 50;
  bike.powerUpgradeMax = 3;
  bike.powerUpgradeCur = 2;
  bike.baseUpgradePrice = 500;
  PlayerStats::totalCash = 5000;
  w.Press(&MenuManager::OnMainGarageButtonClicked);
  ASSERT_TRUE(MenuGlobals::isUpgradeActive);  // opened by itself: the bike can be upgraded
  MenuGarageManager& garage = MenuGarageManager::Instance();
  GarageStatWidgets& power = garage.stats[static_cast<size_t>(GarageStat::Power)];
  ASSERT_NE(power.barNext, nullptr);
  EXPECT_EQ(power.lblValue->text(), "60");
  EXPECT_EQ(power.lblMax->text(), "65");
  EXPECT_EQ(power.barCurrent->size.x, MenuGarageManager::BarWidth(60));
  EXPECT_TRUE(Shown(power.barNext));
  EXPECT_EQ(power.barNext->size.x, 68);  // 65 × 346 / 330 = 68.15
  EXPECT_TRUE(Shown(power.barMax));
  // Only one step is left, so the next value and the maximum are both 65 and the two bars have the
  // same width.
  EXPECT_EQ(power.barMax->size.x, 68);
  EXPECT_TRUE(Shown(power.buyGroup));
  EXPECT_EQ(power.lblPrice->text(), Utility::IntToStr(1000));
  EXPECT_TRUE(power.btnUpgrade->isInteractable());
  EXPECT_FALSE(Shown(power.maxedMark));

  // Goes through the button itself, so the tap also proves it can be reached. The step costs 500 +
  // 2 × 250 = 1000, taking 5000 down to 4000.
  ASSERT_TRUE(w.Tap(power.btnUpgrade->gameObject()));
  EXPECT_EQ(bike.powerUpgradeCur, 3);
  EXPECT_EQ(PlayerStats::totalCash, 4000);
  EXPECT_EQ(power.lblValue->text(), "65");
  EXPECT_EQ(power.barCurrent->size.x, 68);
  EXPECT_FALSE(power.btnUpgrade->isInteractable());
  EXPECT_FALSE(Shown(power.barNext));
  EXPECT_FALSE(Shown(power.barMax));
  EXPECT_FALSE(Shown(power.buyGroup));
  EXPECT_TRUE(Shown(power.maxedMark));

  // With the upgrade panel shut nothing is offered, and no mark shows.
  garage.OnGarageUpgradeClicked();
  w.Seconds(0.4);
  ASSERT_FALSE(MenuGlobals::isUpgradeActive);
  // Covers all three stats: power is at its maximum, yet even its mark must disappear when the
  // panel is shut.
  for (const GarageStatWidgets& s : garage.stats) {
    EXPECT_FALSE(Shown(s.barNext));
    EXPECT_FALSE(Shown(s.buyGroup));
    EXPECT_FALSE(Shown(s.maxedMark));
    EXPECT_FALSE(s.btnUpgrade->isInteractable());
  }
  EXPECT_EQ(garage.lblContinueCount->text(), "+" + std::to_string(bike.lifeCount));
  PlayerStats::extraLifeCount = 2;  // a store grant: the count follows on the next step
  w.Seconds(0.05);
  EXPECT_EQ(garage.lblContinueCount->text(), "+" + std::to_string(bike.lifeCount + 2));
}

TEST(GarageBars, HalfPointsShowAsTheyAreAndBothBarsTruncateAlike) {
  MenuWorld w;
  MotorProperties& bike = *MotorManager::Instance().GetMotor(0);
  bike.handlingBase = 52.5f;  // 52.5 → 55.0 bar; next 57.5 → 60.28
  bike.handlingUpgradeCur = 0;
  bike.handlingUpgradeMax = 3;
  // The base of 52.5 with no steps done shows as it is. Three steps of 5 give the 67.5 expected as
  // the maximum.
  w.Press(&MenuManager::OnMainGarageButtonClicked);
  ASSERT_TRUE(MenuGlobals::isUpgradeActive);
  const GarageStatWidgets& handling = MenuGarageManager::Instance().stats[static_cast<size_t>(GarageStat::Handling)];
  EXPECT_EQ(handling.lblValue->text(), "52.5");
  EXPECT_EQ(handling.lblMax->text(), "67.5");
  EXPECT_EQ(handling.barCurrent->size.x, 55);
  EXPECT_EQ(handling.barNext->size.x, 60);
  EXPECT_EQ(handling.barMax->size.x, 70);  // 70.77
}

// ---------------------------------------------------------------------------------------
// The lock panel

TEST(GarageLock, ShowsWhatTheShownBikeAsksFor) {
  enum class Button { None, Buy, BuyOff, Unlock };
  struct Case {
    const char* what;
    // storeReady decides whether the store's product data has arrived. It matters only to the
    // store bikes: with it the buy button works and a store price shows, without it the button is
    // off and the unavailable text shows.
    bool owned, isIAP, isGold, storeReady;
    // Compared with the required level 5: 4 turns buying into unlocking and shows the level text.
    // The store bike with product data is offered for purchase at level 1, so the level does not
    // hold it back.
    int32_t level;
    bool lockShown;
    Button button;
    bool cashIcon, goldIcon, levelShown, priceShown, storePriceShown, unavailableShown;
  };
  // The bike costs 7500 and opens at level 5.
  const Case cases[] = {
      {"owned", true, false, false, false, 9, false, Button::None, false, false, false, false, false, false},
      {"cash, at its level", false, false, false, false, 5, true, Button::Buy, true, false, false, true, false, false},
      {"gold, below its level", false, false, true, false, 4, true, Button::Unlock, false, true, true, true, false,
       false},
      {"store bike, no product data", false, true, false, false, 9, true, Button::BuyOff, false, false, false, false,
       false, true},
      {"store bike, product data", false, true, false, true, 1, true, Button::Buy, false, false, false, false, true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuWorld w;
    w.Press(&MenuManager::OnMainGarageButtonClicked);
    TPIAPManager::requestState = c.storeReady ? IAPRequestState::RequestSuccess : IAPRequestState::NotAvailable;
    PlayerStats::level = c.level;
    MotorProperties& bike = ShowBike(c.isGold, 7500, 5);
    // Written after ShowBike because ShowBike resets both ownership and the store flag.
    // AdjustGarageLock then makes the panel follow the final fields.
    bike.isOwned = c.owned;
    bike.isIAP = c.isIAP;
    bike.iapId_Android = c.isIAP ? "bike1" : "";
    MenuGarageManager& garage = MenuGarageManager::Instance();
    garage.AdjustGarageLock();
    w.Seconds(0.1);
    EXPECT_EQ(Shown(garage.panelGarageLock), c.lockShown);
    // The widgets on the panel are checked only while it is shown; for an owned bike their state
    // does not matter.
    if (c.lockShown) {
      EXPECT_EQ(Shown(garage.btnGarageBuyBike), c.button == Button::Buy || c.button == Button::BuyOff);
      if (c.button == Button::Buy || c.button == Button::BuyOff)
        EXPECT_EQ(garage.btnGarageBuyBike->isInteractable(), c.button == Button::Buy);
      EXPECT_EQ(Shown(garage.btnGarageUnlockBike), c.button == Button::Unlock);
      EXPECT_EQ(Shown(garage.imgGarageCash), c.cashIcon);
      EXPECT_EQ(Shown(garage.imgGarageGold), c.goldIcon);
      EXPECT_EQ(Shown(garage.lblGarageRequiredLevel), c.levelShown);
      EXPECT_EQ(Shown(garage.lblGaragePrice), c.priceShown);
      EXPECT_EQ(Shown(garage.lblGarageStorePrice), c.storePriceShown);
      EXPECT_EQ(Shown(garage.lblGarageStoreUnavailable), c.unavailableShown);
      if (c.priceShown) EXPECT_EQ(garage.lblGaragePrice->text(), Utility::IntToStr(7500));
      if (c.levelShown) EXPECT_EQ(garage.lblGarageRequiredLevel->text(), LanguageHelper::GetRequireLevelText(5));
      if (c.storePriceShown) EXPECT_EQ(garage.lblGarageStorePrice->text(), "9,99");
    }
    // The stat panel and the share button belong to an owned bike.
    EXPECT_EQ(garage.panelGarageMotorPropertiesTrans->localPosition.y,
              c.owned ? 0.f : MenuGarageManager::kOutOfViewY);
    EXPECT_EQ(garage.btnShareMover->isInside, c.owned);
    // The request state is static, so it is put back before the next row or test can see it.
    TPIAPManager::requestState = IAPRequestState::NotAvailable;
  }
}

TEST(GarageLock, HiddenWhileTheGarageIsClosed) {
  MenuWorld w;
  // The garage was never opened here. The bike is not owned and would otherwise bring up the lock
  // panel, so the closed garage alone keeps it hidden.
  ShowBike(false, 7500, 1);
  MenuGarageManager& garage = MenuGarageManager::Instance();
  garage.AdjustGarageLock();
  EXPECT_FALSE(Shown(garage.panelGarageLock));
}

// ---------------------------------------------------------------------------------------
// Store bikes

struct StoreBikeFixture {
  // Declared first, so the world is ready before the constructor body uses it, and it is destroyed
  // only after the destructor body has run.
  MenuWorld w;
  MotorProperties* bike = nullptr;
  int32_t purchases = 0;
  uint64_t countSub = 0;
  // `withStore`: the store screen's own grant answers the purchase; else nothing does.
  StoreBikeFixture(IAPRequestState state, bool withStore) {
    // Must come after the world is built, so that the store screen's subscription is there to
    // remove, and before the subscription below, which it would otherwise drop as well.
    if (!withStore) TPIAPManager::ClearAllEvents();
    w.Press(&MenuManager::OnMainGarageButtonClicked);
    TPIAPManager::requestState = state;
    PlayerStats::totalCash = 100000;
    bike = &ShowBike(false, 0, 1);
    // Set after ShowBike, which clears the store flag. The lock panel is then refreshed so that
    // the bike is offered through the store.
    bike->isIAP = true;
    bike->iapId_Android = "bike2";
    MenuGarageManager::Instance().AdjustGarageLock();
    // Counts how often the store reports a purchase. The callback holds this fixture's address, so
    // the fixture must stay where it was built.
    countSub = TPIAPManager::iapPurchaseNonconsumableSuccessEvent.Subscribe([this](std::string_view) { ++purchases; });
  }
  ~StoreBikeFixture() { TPIAPManager::requestState = IAPRequestState::NotAvailable; }
  MenuMessageManager& box() { return MenuMessageManager::Instance(); }
};

TEST(GarageStoreBike, AGrantThatNeverComesEndsTheWaitWithAMessageAndNothingBought) {
  StoreBikeFixture f(IAPRequestState::RequestSuccess, /*withStore=*/false);
  MenuGarageManager::Instance().OnGarageBuyBikeClicked();
  // The store's event arrives within the press itself. With no one left to grant the bike, the
  // garage stays waiting behind a message that cannot be closed.
  EXPECT_EQ(f.purchases, 1);
  EXPECT_TRUE(f.box().IsActive());
  EXPECT_FALSE(f.box().CanBeClosed());
  EXPECT_EQ(f.box().lblMessage->text(), LanguageHelper::GetMessagePleaseWaitText());
  // A second press while waiting asks the store nothing more.
  f.w.Seconds(0.4);
  // The 0.4 seconds before this press reopen the gate, so it is the running wait, not the gate,
  // that turns the press away.
  MenuGarageManager::Instance().OnGarageBuyBikeClicked();
  EXPECT_EQ(f.purchases, 1);
  // Goes half a second past the limit, so the timeout has surely been noticed and the message
  // replaced by one that can be closed.
  f.w.Seconds(MenuGarageManager::kStoreGrantTimeoutSeconds + 0.5);
  EXPECT_TRUE(f.box().IsActive());
  EXPECT_TRUE(f.box().CanBeClosed());
  EXPECT_EQ(f.box().lblMessage->text(), LanguageHelper::GetMessagePurchaseFailText());
  EXPECT_FALSE(f.bike->isOwned);
  EXPECT_EQ(PlayerStats::totalCash, 100000);
  EXPECT_TRUE(Shown(MenuGarageManager::Instance().panelGarageLock));
  // The player can try again.
  f.box().OnOKButtonClicked();
  // Time for the message to go and the clicks to be accepted again. The second purchase proves
  // that the failed wait was fully cleared.
  f.w.Seconds(0.6);
  MenuGarageManager::Instance().OnGarageBuyBikeClicked();
  EXPECT_EQ(f.purchases, 2);
}

TEST(GarageStoreBike, TheStoresGrantDuringTheCallUnlocksTheBikeAndEndsTheWait) {
  StoreBikeFixture f(IAPRequestState::RequestSuccess, /*withStore=*/true);
  MenuGarageManager& garage = MenuGarageManager::Instance();
  garage.OnGarageBuyBikeClicked();
  EXPECT_EQ(f.purchases, 1);
  // Owned at once, with no time passed: the grant came inside the handler's own call. The message
  // changes afterwards, which is why half a second follows.
  EXPECT_TRUE(f.bike->isOwned);
  f.w.Seconds(0.5);
  EXPECT_TRUE(f.box().IsActive());
  EXPECT_TRUE(f.box().CanBeClosed());
  EXPECT_EQ(f.box().lblMessage->text(), LanguageHelper::GetMessagePurchaseSuccessText());
  EXPECT_FALSE(Shown(garage.panelGarageLock));
  EXPECT_EQ(garage.lastSelectableMotorIndex, kBike);
  // A store bike never touches the game's cash, although 100000 is there.
  EXPECT_EQ(PlayerStats::totalCash, 100000);
}

TEST(GarageStoreBike, WithoutProductDataTheBuyAsksNothing) {
  // The store screen's grant stays connected, so a purchase asked for by mistake would show up as
  // ownership as well as in the count.
  StoreBikeFixture f(IAPRequestState::NotAvailable, /*withStore=*/true);
  MenuGarageManager::Instance().OnGarageBuyBikeClicked();
  // The unlock handler is tried too, since neither button may start a purchase without product
  // data.
  MenuGarageManager::Instance().OnGarageUnlockBikeClicked();
  EXPECT_EQ(f.purchases, 0);
  EXPECT_FALSE(f.box().IsActive());
  EXPECT_FALSE(f.bike->isOwned);
}

// ---------------------------------------------------------------------------------------
// Which bike a ride and a restart take

TEST(GarageChoice, ABrowsedBikeIsNeitherRiddenNorReopenedAfterARestart) {
  std::unique_ptr<engine::KeyValueStore> profile;
  {
    MenuWorld w;
    w.Press(&MenuManager::OnMainGarageButtonClicked);
    MenuGarageManager& garage = MenuGarageManager::Instance();
    ASSERT_TRUE(MotorManager::Instance().GetMotor(0)->isOwned);
    ASSERT_FALSE(MotorManager::Instance().GetMotor(1)->isOwned);
    ASSERT_TRUE(w.Tap(garage.btnRightArrow->gameObject()));
    ASSERT_EQ(GameStateManager::selectedMotorIndex, 1);
    // Play is off, and a start that comes anyway rides the owned bike.
    EXPECT_FALSE(w.menu().btnPlay->isInteractable());
    // Starts the ride routine directly, past the disabled button. It moves the selection back to
    // the owned bike 0 straight away, with no time passing.
    w.menu().StartRoutine(w.menu().PrepareToStartGame());
    EXPECT_EQ(GameStateManager::selectedMotorIndex, 0);
    // The routine above has just reset the selection, so the browsed bike is put back to close the
    // app in the state being tested.
    GameStateManager::selectedMotorIndex = 1;
    profile = w.Close();  // the app closes while the bike is shown
  }
  MenuWorld again(std::move(profile), true);
  EXPECT_EQ(GameStateManager::selectedMotorIndex, 0);
  EXPECT_EQ(MenuGarageManager::Instance().lastSelectableMotorIndex, 0);
  EXPECT_EQ(MenuGarageManager::Instance().shownMotorIndex, 0);
}

TEST(GarageChoice, AProfileSavedOnABikeNotOwnedOpensOnTheLastOwnedBelowIt) {
  auto profile = MenuWorld::SavedProfile([] {
    // The catalogue has to be filled before a bike can be fetched from it and marked as owned.
    MotorManager::Instance().EnsureCatalogue();
    MotorManager& motors = MotorManager::Instance();
    motors.GetMotor(2)->isOwned = true;
    SaveManager::SaveAllMotorStats();
    // As an older build saved it: the choice on a bike never bought.
    SaveHelper::SaveInt(SaveConstants::lastSelectedMotorId, motors.GetMotorIdBySelectionIndex(4));
  });
  MenuWorld w(std::move(profile), true);
  // The saved choice is index 4, which is not owned. Bike 0 is owned as well, so 2 shows that the
  // search goes down from the saved bike and does not fall back to the first.
  EXPECT_EQ(GameStateManager::selectedMotorIndex, 2);
  EXPECT_TRUE(w.menu().btnPlay->isInteractable());
}

// ---------------------------------------------------------------------------------------
// The sub-panel tabs and the clock

TEST(GarageTabs, EachTabTogglesItsPanelAndClosesTheOthers) {
  MenuWorld w;
  w.Press(&MenuManager::OnMainGarageButtonClicked);
  MenuGarageManager& garage = MenuGarageManager::Instance();
  struct Tab {
    void (MenuGarageManager::*click)();
    GarageSubPanel panel;
    bool* flag;
  };
  const Tab tabs[] = {{&MenuGarageManager::OnGarageUpgradeClicked, GarageSubPanel::Upgrade, &MenuGlobals::isUpgradeActive},
                      {&MenuGarageManager::OnGaragePaintClicked, GarageSubPanel::Paint, &MenuGlobals::isPaintActive},
                      {&MenuGarageManager::OnGarageGlovesClicked, GarageSubPanel::Gloves, &MenuGlobals::isGlovesActive},
                      {&MenuGarageManager::OnGarageDecalsClicked, GarageSubPanel::Decals, &MenuGlobals::isDecalsActive}};
  // Opening the garage may have opened the upgrade panel by itself. Everything is closed first, so
  // the first tab press opens its panel and does not shut it.
  MenuGarageManager::CloseSubPanels();
  w.Seconds(0.1);
  for (const Tab& t : tabs) {
    (garage.*t.click)();
    w.Seconds(0.4);
    for (const Tab& other : tabs) {
      // Both references point into the same array, so comparing addresses tells whether this is
      // the tab just pressed. Only its flag and glow may be on.
      const bool open = &other == &t;
      EXPECT_EQ(*other.flag, open);
      EXPECT_EQ(Shown(garage.subPanelGlows[static_cast<size_t>(other.panel)]), open);
      if (other.panel == GarageSubPanel::Upgrade) EXPECT_EQ(garage.panelUpgradeMover->isInside, open);
    }
  }
  // A second press closes its own panel; a press behind the closed gate does nothing.
  garage.OnGarageDecalsClicked();
  // Decals was the last tab opened by the loop, so this press finds it open and closes it.
  EXPECT_FALSE(MenuGlobals::isDecalsActive);
  MenuGlobals::BlockButtons();
  garage.OnGaragePaintClicked();
  EXPECT_FALSE(MenuGlobals::isPaintActive);
}

TEST(GarageClock, HandsShowTheLocalTimeOnceASecond) {
  MenuWorld w;
  w.platform->SetLocalNow({.year = 2026, .month = 12, .day = 24, .hour = 15, .minute = 30, .second = 45});
  // Just over a second, so the once-a-second update runs at least once after the time was set.
  w.Seconds(1.1);
  MenuGarageManager& garage = MenuGarageManager::Instance();
  ASSERT_NE(garage.clockAkrep, nullptr);
  // Clockwise as seen from the front is a negative turn about the face's axis.
  auto turn = [](engine::Transform* t) { return std::fmod(360.f - t->localEulerAngles().z, 360.f); };
  EXPECT_NEAR(turn(garage.clockAkrep), 105, 0.1f);
  EXPECT_NEAR(turn(garage.clockYelkovan), 184.5f, 0.1f);
  // 45 × 6 = 270, although 1.1 simulated seconds have passed: the local time stays where it was
  // set and does not move with the world's steps.
  EXPECT_NEAR(turn(garage.clockSaniye), 270, 0.1f);
}

}  // namespace
}  // namespace ls
