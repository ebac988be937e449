// Locks of directions and times of day, buying and early unlocks: both currencies are taken
// together or nothing is, and a shortage hands over to the offer with the handler's name.
#include <gtest/gtest.h>

#include <string>

#include "core/lock_info.h"
#include "engine/ui/label.h"
#include "mainmenu/menu_world.h"
#include "persistence/save_manager.h"
#include "rewards/ad_facades.h"

namespace ls {
namespace {

using test::MenuWorld;

// One check of a direction's lock, with the player's level given relative to the requirement so
// that the table needs no absolute levels.
struct LockCase {
  GameMode mode;
  DifficultyMode direction;
  int levelOffset;  // player level minus the requirement
  bool locked;
};

class DirectionLocks : public testing::TestWithParam<LockCase> {};

TEST_P(DirectionLocks, OpenAtExactlyTheRequiredLevel) {
  MenuWorld w;
  const LockCase c = GetParam();
  // An offset of -1 puts the player one level short and 0 exactly on the requirement, which must
  // already open the direction.
  PlayerStats::level = LockInfo::DifficultyModeLevelRequirement(c.mode, c.direction) + c.levelOffset;
  GameStateManager::gameMode = c.mode;
  GameStateManager::difficultyMode = c.direction;
  MenuManager& m = w.menu();
  // The mode, direction and level were written straight into the shared state, so the menu has to
  // be told to work out its locks again.
  m.HandleGameModeSelection();
  MenuLockPanel& lock = c.direction == DifficultyMode::OneWay ? m.panelOneWayLock : m.panelTwoWayLock;
  EXPECT_EQ(lock.panel->activeSelf(), c.locked);
  if (c.locked) {
    // The number is searched for inside the text, so the wording around it may change with the
    // language.
    EXPECT_NE(lock.lblRequirement->text().find(
                  std::to_string(LockInfo::DifficultyModeLevelRequirement(c.mode, c.direction))),
              std::string::npos);
  }
}

// The -1 and 0 pairs enclose the threshold from both sides. The last row, five levels above it,
// only checks that one-way in Relax is open.
INSTANTIATE_TEST_SUITE_P(
    Levels, DirectionLocks,
    testing::Values(LockCase{GameMode::Endless, DifficultyMode::TwoWay, -1, true},
                    LockCase{GameMode::Endless, DifficultyMode::TwoWay, 0, false},
                    LockCase{GameMode::TimeTrial, DifficultyMode::OneWay, -1, true},
                    LockCase{GameMode::TimeTrial, DifficultyMode::OneWay, 0, false},
                    LockCase{GameMode::Relax, DifficultyMode::TwoWay, -1, true},
                    LockCase{GameMode::Relax, DifficultyMode::TwoWay, 0, false},
                    LockCase{GameMode::Relax, DifficultyMode::OneWay, 5, false}));

TEST(DirectionLocks, LockedChoiceMovesToTheOpenDirectionOrDisablesPlay) {
  MenuWorld w;
  MenuManager& m = w.menu();
  GameStateManager::gameMode = GameMode::Endless;
  PlayerStats::level = LockInfo::endlessOneWayLevelRequirement;  // one-way open, two-way not
  // The chosen direction is the locked one, so the handler has to move the choice to one-way, and
  // play stays available.
  GameStateManager::difficultyMode = DifficultyMode::TwoWay;
  m.HandleGameModeSelection();
  EXPECT_EQ(GameStateManager::difficultyMode, DifficultyMode::OneWay);
  EXPECT_TRUE(MenuGlobals::isDifficultyModeAvailable);

  // Nothing open at all: the choice stays and play is off on the mode screen.
  PlayerStats::level = 1;
  GameStateManager::gameMode = GameMode::TimeTrial;
  m.HandleGameModeSelection();
  EXPECT_FALSE(MenuGlobals::isDifficultyModeAvailable);
  // Play on the home screen still opens the mode screen with no direction open; the button is
  // disabled only there.
  w.Press(&MenuManager::OnStartButtonClicked);
  ASSERT_EQ(MenuGlobals::menuMode, MenuMode::GameMode);
  w.Seconds(0.1);
  EXPECT_FALSE(m.btnPlay->isInteractable());
  // A locked direction cannot be picked.
  w.Press(&MenuManager::OnDifficultyTwoWayClicked);
  // One-way was left over from the first half of the test, and pressing the locked two-way must
  // not replace it.
  EXPECT_EQ(GameStateManager::difficultyMode, DifficultyMode::OneWay);
}

TEST(DirectionLocks, UnlockWithAKeyOwnsTheRowOfTheModeOrAsksForAKey) {
  MenuWorld w;
  MenuManager& m = w.menu();
  GameStateManager::gameMode = GameMode::TimeTrial;
  PlayerStats::level = 1;
  PlayerStats::totalKeys = 0;
  // Without a key nothing is owned and one unlock offer is made. Its value is 0 because a
  // direction costs a key and no cash, and it carries the class and method names of the handler
  // that fell short.
  w.Press(&MenuManager::OnDifficultyModeUnlockTwoWayClicked);
  EXPECT_FALSE(LockInfo::timeTrialTwoWayLevelOwned);
  EXPECT_EQ(PopupIAPManager::unlockPopupCount, 1);
  EXPECT_EQ(PopupIAPManager::lastValue, 0);
  EXPECT_EQ(PopupIAPManager::lastCallbackClass, "MenuManager");
  EXPECT_EQ(PopupIAPManager::lastCallbackMethod, "OnDifficultyModeUnlockTwoWayClicked");

  PlayerStats::totalKeys = 2;
  w.Press(&MenuManager::OnDifficultyModeUnlockTwoWayClicked);
  EXPECT_TRUE(LockInfo::timeTrialTwoWayLevelOwned);
  // Ownership is kept for each mode separately: the key opens two-way for the time trial and
  // leaves the endless row alone.
  EXPECT_FALSE(LockInfo::endlessTwoWayLevelOwned);
  EXPECT_EQ(PlayerStats::totalKeys, 1);
  // A successful unlock also selects the direction, even though the player is still at level 1.
  EXPECT_EQ(GameStateManager::difficultyMode, DifficultyMode::TwoWay);
  EXPECT_FALSE(m.panelTwoWayLock.panel->activeSelf());

  // Saved at once: a fresh load of the lock group keeps it.
  LockInfo::timeTrialTwoWayLevelOwned = false;
  // The flag was cleared in memory just before, so only the saved data can turn it back on.
  SaveManager::LoadLockInfo();
  EXPECT_TRUE(LockInfo::timeTrialTwoWayLevelOwned);
}

// One purchase attempt on Desert evening. The handler's name is repeated as text because the offer
// reports a string, which cannot be compared with a member pointer. The cashOffer field is read
// only when the attempt fails.
struct PurchaseCase {
  const char* name;
  void (MenuManager::*handler)();
  const char* handlerName;
  int32_t level;  // vs Desert evening's requirement of 18
  int32_t cash;
  int32_t keys;
  bool succeeds;
  bool cashOffer;  // else the key-and-cash offer
};

class Purchases : public testing::TestWithParam<PurchaseCase> {};

TEST_P(Purchases, TakeCashAndKeysTogetherOrNothing) {
  MenuWorld w;
  const PurchaseCase c = GetParam();
  MenuManager& m = w.menu();
  GameStateManager::location = Location::Desert;
  // Starting at noon makes the move to evening after a successful purchase visible.
  GameStateManager::timeOfDay = TimeOfDay::Noon;
  PlayerStats::level = c.level;
  PlayerStats::totalCash = c.cash;
  PlayerStats::totalKeys = c.keys;
  // Refreshes the locks for the location, level and amounts just written, before the handler is
  // pressed.
  m.HandleLocationSelection();
  const int32_t price = LockInfo::desertEveningPrice;
  w.Press(c.handler);
  if (c.succeeds) {
    EXPECT_TRUE(LockInfo::desertEveningOwned);
    EXPECT_EQ(PlayerStats::totalCash, c.cash - price);
    // The comparison yields 1 for an unlock handler and 0 for a buy handler, so only an unlock
    // costs a key. In UnlockKeyAndCash one key becomes 0 and 12000 cash becomes 2000.
    EXPECT_EQ(PlayerStats::totalKeys, c.keys - (std::string(c.handlerName).find("Unlock") != std::string::npos));
    EXPECT_EQ(GameStateManager::timeOfDay, TimeOfDay::Evening);
    EXPECT_FALSE(m.panelEveningLock.panel->activeSelf());
    EXPECT_EQ(PopupIAPManager::cashPopupCount + PopupIAPManager::unlockPopupCount, 0);
  } else {
    EXPECT_FALSE(LockInfo::desertEveningOwned);
    // A failed attempt must leave both amounts whole: the key is not spent when the cash falls
    // short, nor the cash when the key is lacking.
    EXPECT_EQ(PlayerStats::totalCash, c.cash);
    EXPECT_EQ(PlayerStats::totalKeys, c.keys);
    // Exactly one offer of the expected kind: a buy short of cash asks for cash, while an unlock
    // short of either currency uses the key-and-cash offer.
    EXPECT_EQ(c.cashOffer ? PopupIAPManager::cashPopupCount : PopupIAPManager::unlockPopupCount, 1);
    EXPECT_EQ(PopupIAPManager::lastValue, price);  // the full price, not the shortfall
    EXPECT_EQ(PopupIAPManager::lastCallbackMethod, c.handlerName);
  }
}

// At level 18 cash alone is enough, and 10000 against 9999 fixes the price limit to the unit. At
// level 5 the evening is still locked, so a key is needed on top of the full price.
INSTANTIATE_TEST_SUITE_P(
    DesertEvening, Purchases,
    testing::Values(
        PurchaseCase{"BuyEnoughCash", &MenuManager::OnTimeOfDayBuyEveningClicked, "OnTimeOfDayBuyEveningClicked", 18,
                     10000, 0, true, true},
        PurchaseCase{"BuyShortByOne", &MenuManager::OnTimeOfDayBuyEveningClicked, "OnTimeOfDayBuyEveningClicked", 18,
                     9999, 3, false, true},
        PurchaseCase{"UnlockKeyAndCash", &MenuManager::OnTimeOfDayUnlockEveningClicked,
                     "OnTimeOfDayUnlockEveningClicked", 5, 12000, 1, true, false},
        PurchaseCase{"UnlockKeyButShortCash", &MenuManager::OnTimeOfDayUnlockEveningClicked,
                     "OnTimeOfDayUnlockEveningClicked", 5, 500, 1, false, false},
        PurchaseCase{"UnlockCashButNoKey", &MenuManager::OnTimeOfDayUnlockEveningClicked,
                     "OnTimeOfDayUnlockEveningClicked", 5, 50000, 0, false, false}),
    [](const testing::TestParamInfo<PurchaseCase>& info) { return std::string(info.param.name); });

TEST(TimeLocks, BuyOrUnlockGroupByLevelAndPriceInPlainDigits) {
  MenuWorld w;
  MenuManager& m = w.menu();
  GameStateManager::location = Location::City;
  PlayerStats::level = LockInfo::cityEveningLevelRequirement;  // evening buyable, night not yet
  m.HandleLocationSelection();
  // The two groups exclude each other: buying is offered once the level is reached, unlocking
  // while it is not.
  EXPECT_TRUE(m.panelEveningLock.buyGroup->activeSelf());
  EXPECT_FALSE(m.panelEveningLock.unlockGroup->activeSelf());
  // The price is written without a separator, unlike the cash counter, which shows 4321 as
  // "4,321".
  EXPECT_EQ(m.panelEveningLock.lblPrice->text(), "25000");
  EXPECT_FALSE(m.panelNightLock.buyGroup->activeSelf());
  EXPECT_TRUE(m.panelNightLock.unlockGroup->activeSelf());
  EXPECT_NE(m.panelNightLock.lblRequirement->text().find("36"), std::string::npos);
  // Highway at noon has no lock at all.
  GameStateManager::location = Location::Highway;
  m.HandleLocationSelection();
  EXPECT_FALSE(m.panelNoonLock.panel->activeSelf());
}

TEST(TimeLocks, EveryTimeLockedKeepsTheChoiceAndDisablesPlay) {
  MenuWorld w;
  MenuManager& m = w.menu();
  PlayerStats::level = 50;
  GameStateManager::gameMode = GameMode::Endless;
  GameStateManager::location = Location::Winter;
  // None of Winter's times is open here even at level 50, so there is nothing to move to: evening
  // stays chosen and only the availability flag turns false.
  GameStateManager::timeOfDay = TimeOfDay::Evening;
  w.Press(&MenuManager::OnStartButtonClicked);
  w.Press(&MenuManager::OnStartButtonClicked);
  ASSERT_EQ(MenuGlobals::menuMode, MenuMode::Location);
  EXPECT_EQ(GameStateManager::timeOfDay, TimeOfDay::Evening);
  EXPECT_FALSE(MenuGlobals::isTimeOfDayAvailable);
  // The flag is correct as soon as the screen opens; the button is read after a few more frames.
  w.Seconds(0.1);
  EXPECT_FALSE(m.btnPlay->isInteractable());
  // Owning night moves the choice there.
  LockInfo::winterNightOwned = true;
  // One owned time is enough: the choice leaves the locked evening for night, and play becomes
  // available again.
  m.HandleLocationSelection();
  EXPECT_EQ(GameStateManager::timeOfDay, TimeOfDay::Night);
  EXPECT_TRUE(MenuGlobals::isTimeOfDayAvailable);
}

TEST(Selections, SameOptionAgainChangesNothingAndChoicesAreSaved) {
  MenuWorld w;
  PlayerStats::level = 40;
  GameStateManager::gameMode = GameMode::Endless;
  w.Press(&MenuManager::OnGameModeTimeTrialClicked);
  EXPECT_EQ(GameStateManager::gameMode, GameMode::TimeTrial);
  // Only the green channel is compared: the chosen option takes the selection colour, and the
  // option at index 1 keeps the full value of 1.
  EXPECT_EQ(w.menu().gameModeOptions[2].lbl->color.g, w.menu().selectionColor.g);
  EXPECT_EQ(w.menu().gameModeOptions[1].lbl->color.g, 1);
  w.Press(&MenuManager::OnLocationCityClicked);
  // Both choices are overwritten in memory first, so the time trial and the city can come back
  // only from what the clicks saved.
  GameStateManager::gameMode = GameMode::Endless;
  GameStateManager::location = Location::Highway;
  SaveManager::LoadSelections();
  EXPECT_EQ(GameStateManager::gameMode, GameMode::TimeTrial);
  EXPECT_EQ(GameStateManager::location, Location::City);
}

}  // namespace
}  // namespace ls
