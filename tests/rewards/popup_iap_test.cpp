// The shortage offers: without product data each shows its not-enough message; with it, the
// pack that covers the shortfall, a waiting box that always gets its result and a way out,
// the action tried again by its registered name, and a free key only for the offer taken.
#include <gtest/gtest.h>

#include <string>

#include "core/lock_info.h"
#include "core/records.h"
#include "engine/platform/device.h"
#include "engine/ui/label.h"
#include "localization/language_helper.h"
#include "mainmenu/menu_world.h"
#include "menus/menu_message_manager.h"
#include "menus/store/menu_store_manager.h"
#include "rewards/ad_facades.h"

namespace ls {
namespace {

using test::MenuWorld;
using M = TPIAPManager;

std::string BoxText() {
  MenuMessageManager& box = MenuMessageManager::Instance();
  // A box without its label reads as empty text, so a test fails on the comparison and not on a
  // null pointer.
  return box.lblMessage ? box.lblMessage->text() : std::string();
}

TEST(PopupPacks, TheSmallestPackThatCoversTheShortfall) {
  struct Case {
    int32_t shortfall;
    const std::string* cash;
    const std::string* gold;
  };
  // The rows sit on both sides of a step: cash1xStr covers up to 20000 and cash2xStr starts at
  // 20001, while gold1xStr covers up to 20 and gold2xStr starts at 21. From 701 on, gold stays at
  // gold5xStr, even for 700001.
  const Case cases[] = {{1, &M::cash1xStr, &M::gold1xStr},         {20, &M::cash1xStr, &M::gold1xStr},
                        {21, &M::cash1xStr, &M::gold2xStr},        {700, &M::cash1xStr, &M::gold4xStr},
                        {701, &M::cash1xStr, &M::gold5xStr},       {20000, &M::cash1xStr, &M::gold5xStr},
                        {20001, &M::cash2xStr, &M::gold5xStr},     {700000, &M::cash4xStr, &M::gold5xStr},
                        {700001, &M::cash5xStr, &M::gold5xStr}};
  for (const Case& c : cases) {
    // id is a pointer to the product's string, so this compares which string is meant, not its
    // text.
    EXPECT_EQ(PopupIAPManager::CashPackFor(c.shortfall).id, c.cash) << c.shortfall;
    EXPECT_EQ(PopupIAPManager::GoldPackFor(c.shortfall).id, c.gold) << c.shortfall;
  }
}

TEST(PopupOffers, WithoutProductDataEachShowsItsNotEnoughMessage) {
  MenuWorld w;
  struct Case {
    // The four offers share this signature, so one loop can call them all.
    void (*offer)(int32_t, engine::GameObject*, std::string_view, std::string_view);
    int32_t keys, cash, gold;
    std::string expected;
  };
  // An unlock needs a key as well as money, and the missing key is named first: with 0 keys and 0
  // cash the message is about the key. Only with a key in hand does it turn to cash or gold.
  const Case cases[] = {
      {&PopupIAPManager::HandleCashPopup, 0, 0, 0, LanguageHelper::GetMessageSpendCashFailText()},
      {&PopupIAPManager::HandleGoldPopup, 0, 0, 0, LanguageHelper::GetMessageSpendGoldFailText()},
      {&PopupIAPManager::HandleUnlockCashPopup, 0, 5000, 0, LanguageHelper::GetMessageSpendKeyFailText()},
      {&PopupIAPManager::HandleUnlockCashPopup, 0, 0, 0, LanguageHelper::GetMessageSpendKeyFailText()},
      {&PopupIAPManager::HandleUnlockCashPopup, 1, 0, 0, LanguageHelper::GetMessageSpendCashFailText()},
      {&PopupIAPManager::HandleUnlockGoldPopup, 1, 0, 0, LanguageHelper::GetMessageSpendGoldFailText()},
  };
  for (const Case& c : cases) {
    PlayerStats::totalKeys = c.keys;
    PlayerStats::totalCash = c.cash;
    PlayerStats::totalGold = c.gold;
    c.offer(1000, &w.menu().gameObject(), "MenuManager", "OnTimeOfDayBuyNightClicked");
    EXPECT_EQ(BoxText(), c.expected);
    EXPECT_EQ(MenuMessageManager::Instance().messageBoxType, static_cast<int32_t>(MessageBoxType::Info));
    EXPECT_FALSE(M::giveBonusKeyAfterCashPurchase || M::giveBonusKeyAfterGoldPurchase);
    MenuMessageManager::Instance().OnOKButtonClicked();
    // Time for the box to close before the next case opens it again.
    w.Seconds(0.4);
  }
}

struct SaleWorld : MenuWorld {
  SaleWorld() {
    Press(&MenuManager::OnMainStoreButtonClicked);  // the store's grant handlers
    // Product data counts as loaded, which turns the offers from a plain message into a sale.
    M::requestState = IAPRequestState::RequestSuccess;
  }
  MenuMessageManager& box() { return MenuMessageManager::Instance(); }
};

TEST(PopupOffers, TheSaleEndsInAResultWithAWayOutAndTriesTheActionAgain) {
  SaleWorld w;
  GameStateManager::location = Location::Desert;
  bool* owned = LockInfo::TimeOfDayOwnedFlag(Location::Desert, TimeOfDay::Night);
  ASSERT_NE(owned, nullptr);
  *owned = false;
  // Read from the table, so the sums below hold whatever the price is.
  const int32_t price = LockInfo::TimeOfDayPrice(Location::Desert, TimeOfDay::Night);
  PlayerStats::totalCash = 0;
  w.menu().OnTimeOfDayBuyNightClicked();
  w.Seconds(0.4);
  ASSERT_EQ(w.box().messageBoxType, static_cast<int32_t>(MessageBoxType::PopupIAPRequest));
  // The purchase finishes inside this click: the checks that follow run with no frame in between.
  w.box().OnOKButtonClicked();
  // The waiting box got its result and its OK: it can be closed.
  EXPECT_EQ(w.box().messageBoxType, static_cast<int32_t>(MessageBoxType::PopupIAPResult));
  EXPECT_TRUE(w.box().CanBeClosed());
  EXPECT_TRUE(w.box().btnMessageOK->gameObject().activeSelf());
  EXPECT_EQ(BoxText(), LanguageHelper::GetMessagePurchaseSuccessText());
  // With no cash in hand the shortfall is the whole price.
  const int32_t pack = PopupIAPManager::CashPackFor(price).amount;
  EXPECT_EQ(PlayerStats::totalCash, pack);
  EXPECT_EQ(PlayerStats::lifetimeCash, pack);
  w.Seconds(0.4);
  // OK on the result is what runs the night purchase again, now with the pack's cash, leaving pack
  // - price.
  w.box().OnOKButtonClicked();
  w.Seconds(0.4);
  // The purchase the player wanted went through.
  EXPECT_TRUE(*owned);
  EXPECT_EQ(PlayerStats::totalCash, pack - price);
  EXPECT_FALSE(w.box().IsActive());
}

TEST(PopupOffers, AnActionNobodyRegisteredIsNeverRun) {
  SaleWorld w;
  PlayerStats::totalCash = 0;
  PopupIAPManager::HandleCashPopup(500, &w.menu().gameObject(), "MenuManager", "OnExitPanelYesClicked");
  w.box().OnOKButtonClicked();
  w.Seconds(0.4);
  w.box().OnOKButtonClicked();
  w.Seconds(0.4);
  // The lookup by class and method name finds nothing, so the sale goes through its boxes without
  // a second action; the menu stays and no quit is asked for.
  EXPECT_EQ(PopupIAPManager::FindRetry("MenuManager", "OnExitPanelYesClicked"), nullptr);
  EXPECT_EQ(w.scene(), "menuScene");
  EXPECT_FALSE(engine::Device::quitRequested());
}

TEST(PopupOffers, DecliningAnUnlockOfferTakesItsFreeKeyBack) {
  SaleWorld w;
  PlayerStats::totalKeys = 0;
  PlayerStats::totalCash = 0;
  PopupIAPManager::HandleUnlockCashPopup(5000, &w.menu().gameObject(), "MenuManager", "OnTimeOfDayUnlockNightClicked");
  // The key is promised when the offer opens, before any payment, so closing the box has to
  // withdraw it.
  EXPECT_TRUE(M::giveBonusKeyAfterCashPurchase);
  EXPECT_EQ(BoxText(), LanguageHelper::GetMessageUnlockNeedKeyAndCashText(5000));
  w.box().OnCloseButtonClicked();
  w.Seconds(0.4);
  EXPECT_FALSE(M::giveBonusKeyAfterCashPurchase);
  // The next cash pack pays cash only.
  M::PurchaseConsumableProduct(M::cash1xStr);
  EXPECT_EQ(PlayerStats::totalKeys, 0);
  EXPECT_EQ(PlayerStats::totalCash, 20000);
}

TEST(PopupOffers, ATakenUnlockOfferPaysItsFreeKeyOnce) {
  SaleWorld w;
  PlayerStats::totalKeys = 0;
  PlayerStats::totalGold = 0;
  PopupIAPManager::HandleUnlockGoldPopup(30, &w.menu().gameObject(), "MenuManager", "OnTimeOfDayUnlockNightClicked");
  EXPECT_TRUE(M::giveBonusKeyAfterGoldPurchase);
  w.box().OnOKButtonClicked();
  EXPECT_EQ(PlayerStats::totalKeys, 1);
  // The shortfall of 30 is more than the 20 that gold1xStr covers, so a larger pack was sold and
  // paid 60.
  EXPECT_EQ(PlayerStats::totalGold, 60);
  EXPECT_FALSE(M::giveBonusKeyAfterGoldPurchase);
  // The promise was used up above, so a second pack adds no key.
  M::PurchaseConsumableProduct(M::gold1xStr);
  EXPECT_EQ(PlayerStats::totalKeys, 1);
}

}  // namespace
}  // namespace ls
