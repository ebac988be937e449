// The store screen: every item pays only after a sponsor video reported success, once per
// video, into both the total and the lifetime counters; a result that comes late, twice or
// out of range pays nothing; the waiting box always ends; the timed offers count down by
// the step and keep their time across a restart and a clock set back.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "bike/motor_manager.h"
#include "bike/motor_properties.h"
#include "core/records.h"
#include "engine/ui/label.h"
#include "localization/language_helper.h"
#include "mainmenu/menu_world.h"
#include "menus/menu_message_manager.h"
#include "menus/store/menu_store_manager.h"
#include "rewards/ad_facades.h"
#include "support/fake_java_bridge.h"

namespace ls {
namespace {

using test::FakeJavaBridge;
using test::MenuWorld;

// The menu opened on its store screen, with a fake video bridge the tests answer by hand. store()
// and box() look the singletons up on each call, so after a menu reload they give the new scene's
// objects and not stale ones.
struct StoreWorld : MenuWorld {
  StoreWorld() {
    // The engine owns the bridge; the pointer kept here is only borrowed and is good for as long
    // as this world lives. It is added before the store opens, so no video can be asked for
    // without it.
    bridge = &engine.AddSystem(std::make_unique<FakeJavaBridge>());
    Press(&MenuManager::OnMainStoreButtonClicked);
  }
  MenuStoreManager& store() { return MenuStoreManager::Instance(); }
  MenuMessageManager& box() { return MenuMessageManager::Instance(); }
  std::string boxText() { return box().lblMessage ? box().lblMessage->text() : std::string(); }
  // Taps an item and answers its video with these states.
  void Watch(void (MenuStoreManager::*item)(), std::initializer_list<int> states) {
    (store().*item)();
    // Time is stepped on both sides of the answer, so callers can read balances and box text
    // straight after Watch without stepping again.
    Seconds(0.05);
    bridge->Answer(states);
    Seconds(0.05);
  }
  FakeJavaBridge* bridge = nullptr;
};

// A snapshot of the balances, for comparing all of them in one check. The order of the fields is
// the order of every braced Purse, and keys have no lifetime counterpart.
struct Purse {
  int32_t cash, lifetimeCash, gold, lifetimeGold, keys;
  static Purse Now() {
    return {PlayerStats::totalCash, PlayerStats::lifetimeCash, PlayerStats::totalGold, PlayerStats::lifetimeGold,
            PlayerStats::totalKeys};
  }
  bool operator==(const Purse&) const = default;
};

// The one state that pays. The other numbers sent to the bridge are labelled by the cases of
// PaysOnlyOnSuccess: 0 is an error, 2 shown, 3 closed, 4 clicked.
constexpr int kSucc = 1;

TEST(StoreVideo, CallsTheServicesShowVideoWithACallback) {
  StoreWorld w;
  w.store().OnStoreGold1Clicked();
  // This has to stop the test on failure, as calls[0] below would read past the end of an empty
  // list. No time is stepped first, so the request must go out within the click itself.
  ASSERT_EQ(w.bridge->calls.size(), 1u);
  EXPECT_EQ(w.bridge->calls[0].className, "com.zelkit.mini_game.JSBridge");
  EXPECT_EQ(w.bridge->calls[0].method, "showVideo");
  EXPECT_NE(w.bridge->calls[0].callback, nullptr);
  // A waiting box until the card is up; it cannot be closed by a tap.
  EXPECT_TRUE(w.box().IsActive());
  EXPECT_FALSE(w.box().CanBeClosed());
}

TEST(StoreVideo, PaysOnlyOnSuccess) {
  struct Case {
    const char* what;
    // The list does not own its numbers. They last as long as the cases array because each Case is
    // brace-initialised in place; a Case copied out of it would not keep them alive.
    std::initializer_list<int> states;
    bool pays;
  };
  const Case cases[] = {
      {"watched to the end", {2, 1, 3}, true},
      {"error", {0}, false},
      {"closed early", {2, 3}, false},
      {"shown and clicked, no end", {2, 4}, false},
      {"numbers outside the states", {7, -1, 99}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoreWorld w;
    PlayerStats::totalGold = PlayerStats::lifetimeGold = 5;
    w.Watch(&MenuStoreManager::OnStoreGold2Clicked, c.states);
    // The second gold item is worth 60, so 5 becomes 65 in both counters. Starting from 5 and not
    // 0 tells adding from overwriting, which would leave 60.
    EXPECT_EQ(PlayerStats::totalGold, c.pays ? 65 : 5);
    EXPECT_EQ(PlayerStats::lifetimeGold, c.pays ? 65 : 5);
    EXPECT_EQ(w.store().grantCount, c.pays ? 1 : 0);
    if (c.pays) {
      EXPECT_EQ(w.boxText(), LanguageHelper::GetMessagePurchaseSuccessText());
    }
  }
}

TEST(StoreVideo, EveryProductsGrantAddsToTotalAndLifetime) {
  // Each row gives the whole effect of one item, zeros included: a cash item must leave gold and
  // keys exactly as they were.
  struct Case {
    void (MenuStoreManager::*item)();
    int32_t cash, gold, keys;
  };
  const Case cases[] = {
      {&MenuStoreManager::OnStoreCash1Clicked, 20000, 0, 0},   {&MenuStoreManager::OnStoreCash2Clicked, 60000, 0, 0},
      {&MenuStoreManager::OnStoreCash3Clicked, 250000, 0, 0},  {&MenuStoreManager::OnStoreCash4Clicked, 700000, 0, 0},
      {&MenuStoreManager::OnStoreCash5Clicked, 1800000, 0, 0}, {&MenuStoreManager::OnStoreGold1Clicked, 0, 20, 0},
      {&MenuStoreManager::OnStoreGold2Clicked, 0, 60, 0},      {&MenuStoreManager::OnStoreGold3Clicked, 0, 250, 0},
      {&MenuStoreManager::OnStoreGold4Clicked, 0, 700, 0},     {&MenuStoreManager::OnStoreGold5Clicked, 0, 1800, 0},
      {&MenuStoreManager::OnStoreUnlockKeyClicked, 0, 0, 1},
  };
  for (const Case& c : cases) {
    StoreWorld w;
    PlayerStats::totalCash = PlayerStats::lifetimeCash = 100;
    PlayerStats::totalGold = PlayerStats::lifetimeGold = 10;
    PlayerStats::totalKeys = 2;
    w.Watch(c.item, {2, kSucc, 3});
    // For the third cash item this expects 100 + 250000 = 250100 in both cash counters, gold still
    // 10 and keys still 2. Total and lifetime start equal, so a grant that reached only one of
    // them would split the pair.
    EXPECT_EQ(Purse::Now(), (Purse{100 + c.cash, 100 + c.cash, 10 + c.gold, 10 + c.gold, 2 + c.keys}));
    // Saved at once: the store's copy says the same.
    SaveManager::LoadPlayerStats();
    // The 100 was only assigned in memory, so even the gold and key rows, which add no cash, need
    // the grant to have saved the stats for it to be read back.
    EXPECT_EQ(PlayerStats::totalCash, 100 + c.cash);
  }
}

TEST(StoreVideo, PermanentItemsSetTheirFlagAndHideTheirButton) {
  StoreWorld w;
  w.Watch(&MenuStoreManager::OnStoreRemoveAdsClicked, {kSucc});
  // Watched a second time on purpose: a repeat must leave the flag set and the button hidden.
  w.Watch(&MenuStoreManager::OnStoreRemoveAdsClicked, {kSucc});
  w.Watch(&MenuStoreManager::OnStoreDoubleCashClicked, {kSucc});
  // Still on show after the other two purchases, so its disappearance below can only come from its
  // own.
  EXPECT_TRUE(w.store().btnExtraLife->gameObject().activeSelf());
  w.Watch(&MenuStoreManager::OnStoreExtraLifeClicked, {kSucc});
  w.Seconds(0.1);
  EXPECT_TRUE(PlayerStats::hasPermanentRemoveAds);
  EXPECT_TRUE(PlayerStats::hasPermanentDoubleCash);
  EXPECT_EQ(PlayerStats::extraLifeCount, 1);
  for (auto [button, owned] : {std::pair{w.store().btnRemoveAds, w.store().lblRemoveAdsPurchased},
                               std::pair{w.store().btnDoubleCash, w.store().lblDoubleCashPurchased},
                               std::pair{w.store().btnExtraLife, w.store().lblExtraLifePurchased}}) {
    EXPECT_FALSE(button->gameObject().activeSelf());
    EXPECT_TRUE(owned->gameObject().activeSelf());
  }
  // A grant that comes again (a restore) never lowers lives the player has beyond it.
  PlayerStats::extraLifeCount = 2;
  // Grants by product id with no video in between. Simply setting the count to the one life this
  // item gives would turn 2 into 1.
  w.store().OnPurchaseNonconsumableSuccess(TPIAPManager::extralifeStr);
  EXPECT_EQ(PlayerStats::extraLifeCount, 2);
}

TEST(StoreVideo, ShowsAndGrantsEveryStoreBike) {
  StoreWorld w;
  MotorManager& motors = MotorManager::Instance();
  int rows = 0;
  for (int row = 0; row < MenuStoreManager::kMaxBikeRows; ++row) {
    // There can be more rows than bikes for sale; a row with an empty id is unused and is skipped.
    const std::string id = w.store().bikeProductIds[row];
    if (id.empty()) continue;
    ++rows;
    MotorProperties* bike = motors.GetMotor(motors.GetSelectionIndexBy_IAP_Id(id));
    ASSERT_NE(bike, nullptr) << id;
    // The bike must start unowned, or the ownership check after the video would prove nothing.
    ASSERT_FALSE(bike->isOwned);
    // Watch takes only handlers without arguments, so its steps are spelled out here for the row.
    w.store().OnStoreBikeClicked(row);
    w.Seconds(0.05);
    w.bridge->Answer({kSucc});
    w.Seconds(0.1);
    EXPECT_TRUE(bike->isOwned) << id;
    EXPECT_FALSE(w.store().btnBikes[row]->gameObject().activeSelf());
  }
  // Every catalogue bike sold by product id has its tile.
  int sold = 0;
  for (MotorProperties* bike : motors.motorProperties)
    sold += !TPIAPManager::GetBikePrice(bike->iapId_Android).empty();
  // The catalogue is counted from its own side, by bikes whose product id has a price, so a bike
  // added there without a tile makes the two numbers differ.
  EXPECT_EQ(rows, sold);
  // Without this floor an empty catalogue would pass as 0 equal to 0.
  EXPECT_GE(rows, 2);
}

TEST(StoreVideo, OneVideoPaysOnceEvenWhenReportedTwice) {
  StoreWorld w;
  // Three successes within one video, one of them after the close, must still add 20000 once and
  // not 60000.
  w.Watch(&MenuStoreManager::OnStoreCash1Clicked, {2, kSucc, kSucc, 3, kSucc});
  EXPECT_EQ(PlayerStats::totalCash, 20000);
  // The same callback reporting again later pays nothing either.
  w.bridge->Answer({kSucc});
  w.Seconds(0.1);
  EXPECT_EQ(PlayerStats::totalCash, 20000);
  EXPECT_EQ(w.store().grantCount, 1);
}

TEST(StoreVideo, AResultAfterTheScreenClosedPaysNothing) {
  StoreWorld w;
  w.store().OnStoreCash2Clicked();
  w.Seconds(0.05);
  // Copied out while the store that asked for the video still exists, so the result can be sent to
  // that very request after the reload.
  auto callback = w.bridge->calls.back().callback;
  w.ReloadMenu();  // the menu scene built anew: the old store is gone
  w.bridge->PostResult(callback, kSucc);
  w.Seconds(0.1);
  EXPECT_EQ(PlayerStats::totalCash, 0);
  // This asks the new store, so it also shows that the late result was not credited to the screen
  // that replaced the old one.
  EXPECT_EQ(w.store().grantCount, 0);
}

TEST(StoreVideo, TheWaitingBoxEndsWithAMessageAndALateResultPaysNothing) {
  StoreWorld w;
  w.store().OnStoreGold3Clicked();
  // Half a second past the limit for an answer, with the bridge silent all the while. The box that
  // no tap could close must by then have become one the player can dismiss.
  w.Seconds(RewardedVideo::kAnswerSeconds + 0.5);
  EXPECT_TRUE(w.box().IsActive());
  EXPECT_TRUE(w.box().CanBeClosed());
  EXPECT_EQ(w.boxText(), LanguageHelper::GetVideoFailText());
  w.bridge->Answer({2, kSucc});
  w.Seconds(0.1);
  EXPECT_EQ(PlayerStats::totalGold, 0);
  // The screen is usable again: the next video pays.
  w.box().OnOKButtonClicked();
  w.Seconds(0.5);
  w.Watch(&MenuStoreManager::OnStoreGold1Clicked, {kSucc});
  // Exactly 20, the first gold item alone: had the late result of the third item counted, 250 more
  // would be here.
  EXPECT_EQ(PlayerStats::totalGold, 20);
}

TEST(StoreOffers, NoneShowsWithoutProductData) {
  StoreWorld w;
  // Plenty of rides, so that a low ride count cannot be what keeps the offers away.
  PlayerStats::lifetimePlayCount = 100;
  const float before = PlayerStats::cashPromTime;
  w.Seconds(5);
  EXPECT_FALSE(Globals::starterKitAvailable || Globals::cashPromAvailable || Globals::bikePromAvailable);
  EXPECT_FALSE(w.store().IsStarterKitButtonInside() || w.store().IsCashPromButtonInside());
  // Exact equality is meant: without product data the countdown must not run at all, not even by
  // one frame.
  EXPECT_EQ(PlayerStats::cashPromTime, before);
}

TEST(StoreOffers, TimersCountByTheStepAcrossARestartAndAClockSetBack) {
  // Declared outside the block so that the saved profile outlives the first world and can be
  // handed to the second.
  std::unique_ptr<engine::KeyValueStore> profile;
  {
    StoreWorld w;
    TPIAPManager::requestState = IAPRequestState::RequestSuccess;
    PlayerStats::starterKitTime = 100;
    w.Seconds(10);
    EXPECT_TRUE(Globals::starterKitAvailable);
    // The tolerance absorbs the rounding of frame steps. The count goes 100, 90, 85, 55 as 10, 5
    // and 30 seconds are stepped.
    EXPECT_NEAR(PlayerStats::starterKitTime, 90, 0.1);
    // A clock set back a day gives the offer no time.
    w.platform->Advance(-std::chrono::hours(24));
    w.Seconds(5);
    EXPECT_NEAR(PlayerStats::starterKitTime, 85, 0.1);
    // Past a whole minute: the count is written (flushed at the next checkpoint).
    w.Seconds(30);
    EXPECT_NEAR(PlayerStats::starterKitTime, 55, 0.1);
    SaveManager::SaveAllGameData();
    profile = w.Close();
  }
  MenuWorld again(std::move(profile), true);
  // The value written on crossing the whole minute comes back, so 60 and not 55: the five seconds
  // after it are given again. The stats are static and last held 55, so this also shows that they
  // were read from the profile.
  EXPECT_NEAR(PlayerStats::starterKitTime, 60, 0.1);
}

TEST(StoreOffers, AnOfferEndsWhenItsTimeRunsOut) {
  StoreWorld w;
  TPIAPManager::requestState = IAPRequestState::RequestSuccess;
  PlayerStats::starterKitTime = 1.5f;
  w.Seconds(3);
  // Three seconds are stepped against 1.5 left, so the count has to stop at exactly 0 and not run
  // on to -1.5.
  EXPECT_EQ(PlayerStats::starterKitTime, 0);
  EXPECT_FALSE(Globals::starterKitAvailable);
  EXPECT_FALSE(w.store().IsStarterKitButtonInside());
}

TEST(StoreOffers, TheStarterKitSlidesInAndItsBuyGrantsTheKitOnce) {
  MenuWorld w;  // the home screen, in garage mode
  TPIAPManager::requestState = IAPRequestState::RequestSuccess;
  MenuStoreManager& store = MenuStoreManager::Instance();
  // Time for the offer to become available and its button to slide in; the button must be inside
  // before it is clicked.
  w.Seconds(1.5);
  ASSERT_TRUE(Globals::starterKitAvailable);
  ASSERT_TRUE(store.IsStarterKitButtonInside());
  EXPECT_FALSE(store.offers[MenuStoreManager::kStarterKit].lblTimer->text().empty());
  store.OnStarterKitButtonClicked();
  w.Seconds(0.5);
  EXPECT_TRUE(MenuGlobals::isStartingKitPanelActive);
  EXPECT_TRUE(MenuGlobals::hasClickedStarterKitButton);
  EXPECT_FALSE(store.offers[MenuStoreManager::kStarterKit].redDot->gameObject().activeSelf());
  // Only the price has to appear somewhere in the label, so the wording around it can change with
  // the language.
  EXPECT_NE(store.offers[MenuStoreManager::kStarterKit].lblBuy->text().find(TPIAPManager::starterkitPrice),
            std::string::npos);
  store.OnStarterKitBuyClicked();
  w.Seconds(0.5);
  EXPECT_EQ(PlayerStats::totalCash, 20000);
  EXPECT_EQ(PlayerStats::lifetimeGold, 20);
  EXPECT_TRUE(PlayerStats::hasPermanentRemoveAds);
  EXPECT_TRUE(PlayerStats::hasReceivedStarterKitRewards);
  EXPECT_TRUE(MotorManager::Instance().GetMotor(MotorManager::indexKite)->isOwned);
  // Buying also closes the panel; nothing here closes it separately.
  EXPECT_FALSE(MenuGlobals::isStartingKitPanelActive);
  w.Seconds(1.5);
  // Granted: the offer is over for good.
  EXPECT_FALSE(Globals::starterKitAvailable);
  EXPECT_FALSE(store.IsStarterKitButtonInside());
}

}  // namespace
}  // namespace ls
