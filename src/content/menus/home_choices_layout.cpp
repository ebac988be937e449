/*
 * Builds the screens where a run is set up: game mode, traffic direction with the high score,
 * location and time of day. Constant tables describe the options, and OptionRow turns a table into
 * buttons while filling the matching option and marker arrays in MenuManager. Lock covers and
 * decorations are then attached to those buttons, so OptionRow has to run before anything that
 * reads an option's btn. The upper card slides with its screen group, while the lower cards hang
 * directly from main and have movers of their own. Table position is what ties a button, its lock
 * and its extras together.
 */
#include "content/menus/menu_layouts.h"

#include "content/currency_icons.h"

#include <array>

namespace ls::content::menu {

using engine::GameObject;

namespace {

// The choices, in the order of their enumerations.
constexpr std::array<OptionSpec, 4> kGameModes = {{
    {"Career", &MenuManager::OnGameModeCareerClicked, Color(0.55f, 0.18f, 0.62f, 1), "star"},
    {"Endless", &MenuManager::OnGameModeEndlessClicked, Color(0.14f, 0.44f, 0.82f, 1), "arrow"},
    {"TimeTrial", &MenuManager::OnGameModeTimeTrialClicked, Color(0.86f, 0.36f, 0.1f, 1), "ring"},
    {"Relax", &MenuManager::OnGameModeRelaxClicked, Color(0.16f, 0.6f, 0.5f, 1), "circle"},
}};
// Index 0 gets the first lock and a single arrow, index 1 the second lock and a pair of arrows;
// BuildGameModeScreen addresses them by these numbers.
constexpr std::array<OptionSpec, 2> kDirections = {{
    {"OneWay", &MenuManager::OnDifficultyOneWayClicked, Color(0.2f, 0.46f, 0.72f, 1), ""},
    {"TwoWay", &MenuManager::OnDifficultyTwoWayClicked, Color(0.78f, 0.28f, 0.18f, 1), ""},
}};
constexpr std::array<OptionSpec, 4> kLocations = {{
    {"Highway", &MenuManager::OnLocationHighwayClicked, Color(0.3f, 0.5f, 0.3f, 1), "RoadStripe"},
    {"Desert", &MenuManager::OnLocationDesertClicked, Color(0.8f, 0.58f, 0.3f, 1), "circle"},
    {"City", &MenuManager::OnLocationCityClicked, Color(0.36f, 0.38f, 0.5f, 1), "IconGrid"},
    {"Winter", &MenuManager::OnLocationWinterClicked, Color(0.58f, 0.74f, 0.88f, 1), "star"},
}};
// BuildLocationScreen pairs these rows with kTimeLocks by index and gives cash badges to indices 1
// and 2, so the three places must change together.
constexpr std::array<OptionSpec, 3> kTimesOfDay = {{
    {"Noon", &MenuManager::OnTimeOfDayNoonClicked, Color(0.95f, 0.72f, 0.2f, 1), "circle"},
    {"Evening", &MenuManager::OnTimeOfDayEveningClicked, Color(0.86f, 0.4f, 0.3f, 1), "ring"},
    {"Night", &MenuManager::OnTimeOfDayNightClicked, Color(0.16f, 0.2f, 0.42f, 1), "star"},
}};

// A time of day's lock: buying it for cash, or unlocking it early with a key and the cash.
struct TimeLockSpec {
  // Points to a MenuLockPanel held by value in MenuManager; the finished lock is assigned into it.
  MenuLockPanel MenuManager::*lock;
  Handler onBuy, onUnlock;
};
// Must stay in the order of kTimesOfDay: row i is placed on timeOfDayOptions[i].
constexpr TimeLockSpec kTimeLocks[3] = {
    {&MenuManager::panelNoonLock, &MenuManager::OnTimeOfDayBuyNoonClicked, &MenuManager::OnTimeOfDayUnlockNoonClicked},
    {&MenuManager::panelEveningLock, &MenuManager::OnTimeOfDayBuyEveningClicked,
     &MenuManager::OnTimeOfDayUnlockEveningClicked},
    {&MenuManager::panelNightLock, &MenuManager::OnTimeOfDayBuyNightClicked, &MenuManager::OnTimeOfDayUnlockNightClicked},
};

// Covers an option button with a dark panel holding a lock icon, a requirement text and an unlock
// button, and returns pointers to the parts that change. It sets panel, unlockGroup and
// lblRequirement; buyGroup and lblPrice keep their MenuLockPanel defaults, so code that handles
// both kinds of lock must not count on them. Widths and x offsets follow size, but the y offsets
// are fixed and suit the 110-high direction buttons.
MenuLockPanel DirectionLock(MenuRoot& r, Transform& button, glm::vec2 size, Handler unlock) {
  MenuLockPanel lock;
  auto& panel = r.b.Sprite("Lock", button, "button", size, {0, 0}, Color(0.05f, 0.05f, 0.07f, 0.88f));
  // The cover is itself a pointer target, as it lies over the whole option button and should take
  // the taps meant for it.
  panel.raycastTarget = true;
  r.b.Sprite("LockIcon", panel.transform(), "lock", {30, 40}, {0, 34}, kDim);
  auto& req = r.b.Text("lblRequirement", panel.transform(), "", 16, {size.x - 12, 24}, {0, 2}, kText);
  auto& btn = r.b.Button("btnUnlock", panel.transform(), {size.x - 40, 40}, {0, -38}, kAccent);
  // Placed from the left edge: for a width of 220 the button is 180 wide, and the key's centre is
  // -110 + 46 = -64, which is 26 inside the button's edge at -90.
  r.b.Sprite("Key", btn.transform(), "key", {26, 26}, {-size.x / 2 + 46, 0}, kGold);
  auto& caption = r.b.Keyed("Unlock", btn.transform(), "Unlock", 18, {size.x - 80, 30}, {14, 1}, kText);
  (void)caption;
  Bind(btn, r.m, unlock);
  lock.panel = &panel.gameObject();
  lock.unlockGroup = &btn.gameObject();
  lock.lblRequirement = &req;
  return lock;
}

// Like DirectionLock, but with two ways to open: a buy button with a price, and a group with a
// requirement and its own unlock button. Both sit in the lower half of the cover, the buy button
// from -53 to -7 and the unlock button from -56 to -16, so one must be hidden while the other is
// shown. Neither is hidden here.
MenuLockPanel TimeLock(MenuRoot& r, Transform& button, glm::vec2 size, Handler buy, Handler unlock) {
  MenuLockPanel lock;
  auto& panel = r.b.Sprite("Lock", button, "button", size, {0, 0}, Color(0.05f, 0.05f, 0.07f, 0.88f));
  panel.raycastTarget = true;
  r.b.Sprite("LockIcon", panel.transform(), "lock", {30, 40}, {0, 40}, kDim);
  // Buy: the price in cash.
  auto& buyBtn = r.b.Button("BuyGroup", panel.transform(), {size.x - 30, 46}, {0, -30}, kGreen);
  // For a width of 200 the button is 170 wide and the coin's centre is -100 + 40 = -60, 25 inside
  // its left edge.
  r.b.Sprite("Coin", buyBtn.transform(), kCashIcon, {30, 30}, {-size.x / 2 + 40, 0}, kCashTint);
  auto& price = r.b.Text("lblPrice", buyBtn.transform(), "", 20, {size.x - 80, 30}, {14, 1}, kText);
  Bind(buyBtn, r.m, buy);
  // Unlock early: the level it opens at, and a key plus the price.
  auto& unlockGroup = r.b.Group("UnlockGroup", panel.transform());
  auto& req = r.b.Text("lblRequirement", unlockGroup.transform(), "", 16, {size.x - 12, 24}, {0, 4}, kText);
  auto& unlockBtn = r.b.Button("btnUnlock", unlockGroup.transform(), {size.x - 30, 40}, {0, -36}, kAccent);
  r.b.Sprite("Key", unlockBtn.transform(), "key", {24, 24}, {-size.x / 2 + 40, 0}, kGold);
  r.b.Keyed("Unlock", unlockBtn.transform(), "Unlock", 18, {size.x - 80, 30}, {12, 1}, kText);
  Bind(unlockBtn, r.m, unlock);
  lock.panel = &panel.gameObject();
  lock.buyGroup = &buyBtn.gameObject();
  // This is the group and not the button, so hiding it takes the requirement text along; buyGroup
  // is the buy button itself, with its price as a child.
  lock.unlockGroup = &unlockGroup;
  lock.lblPrice = &price;
  lock.lblRequirement = &req;
  return lock;
}

}  // namespace

// The game mode screen, the direction panel and the high score strip.
void BuildGameModeScreen(MenuRoot& r) {
  WidgetBuilder& b = r.b;
  MenuManager& m = r.m;
  GameObject& main = r.main;
  GameObject& screen = b.Group("panelGameMode", main.transform());
  // The cards are stacked around x = -150 without touching: this one spans y from -5 to 265, the
  // direction card -260 to -40, and the high score strip -325 to -275.
  auto& card = r.Card("Card", screen.transform(), "SelectMode", {780, 270}, {-150, 130});
  OptionRow(r, card.transform(), kGameModes, m.gameModeOptions, m.gameModeMarkers, {165, 130}, -20, 182);
  // Lines up with the first option, Career: four centres 182 apart around the middle start at -1.5
  // * 182 = -273. The text lies below the buttons, whose lower edge is at -20 - 65 = -85.
  auto& power = b.Text("lblCareerMissionPower", card.transform(), "", 17, {300, 26}, {-273, -110}, kText);
  m.lblCareerMissionPower = &power;
  // An empty group that starts hidden; this builder puts nothing in it and just keeps the handle.
  m.missionWarning = &b.Group("MissionWarning", card.transform());
  m.missionWarning->SetActive(false);
  m.panelGameModeTweener = &Tweener(screen, ScreenOrientation::Left, true, 1400);

  // Direction: one-way / two-way with their locks, and the high score strip.
  auto& difficulty = r.Card("panelDifficulty", main.transform(), "SelectTraffic", {520, 220}, {-150, -150});
  OptionRow(r, difficulty.transform(), kDirections, m.difficultyOptions, m.difficultyMarkers, {220, 110}, -22, 240);
  // The arrow sprite is turned about z: 90 degrees makes it point up, -90 down. One-way gets one
  // arrow, two-way a pair 40 units apart.
  b.Sprite("Arrows", m.difficultyOptions[0].btn->transform(), "arrow", {34, 34}, {0, 16}, kText)
      .transform().SetLocalEulerAngles({0, 0, 90});
  b.Sprite("ArrowUp", m.difficultyOptions[1].btn->transform(), "arrow", {30, 30}, {-20, 16}, kText)
      .transform().SetLocalEulerAngles({0, 0, 90});
  b.Sprite("ArrowDown", m.difficultyOptions[1].btn->transform(), "arrow", {30, 30}, {20, 16}, kText)
      .transform().SetLocalEulerAngles({0, 0, -90});
  // The size passed here must equal the button size given to OptionRow above, {220, 110}, or the
  // cover won't match the button.
  m.panelOneWayLock = DirectionLock(r, m.difficultyOptions[0].btn->transform(), {220, 110},
                                    &MenuManager::OnDifficultyModeUnlockOneWayClicked);
  m.panelTwoWayLock = DirectionLock(r, m.difficultyOptions[1].btn->transform(), {220, 110},
                                    &MenuManager::OnDifficultyModeUnlockTwoWayClicked);
  m.panelDifficultyMover = &Mover(difficulty.gameObject(), ScreenOrientation::Bottom, {0, 600, 0});

  auto& highScore = b.Sprite("panelHighScore", main.transform(), "badge", {360, 50}, {-150, -300},
                             Color(0, 0, 0, 0.6f));
  b.Sprite("Star", highScore.transform(), "star", {30, 30}, {-150, 0}, kGold);
  auto& hsCaption = b.Keyed("Caption", highScore.transform(), "HighScore", 20, {160, 30}, {-50, 1}, kDim);
  hsCaption.align = ui::TextAlign::Left;
  // The dashes stand in until a score is written.
  auto& hsValue = b.Text("lblHighScore", highScore.transform(), "---", 24, {150, 30}, {90, 1}, kGold);
  hsValue.align = ui::TextAlign::Right;
  m.lblHighScore = &hsValue;
  m.panelHighScoreMover = &Mover(highScore.gameObject(), ScreenOrientation::Bottom, {0, 300, 0});
}

// The location screen and its time of day.
void BuildLocationScreen(MenuRoot& r) {
  WidgetBuilder& b = r.b;
  MenuManager& m = r.m;
  GameObject& main = r.main;
  GameObject& screen = b.Group("panelLocation", main.transform());
  auto& card = r.Card("Card", screen.transform(), "SelectLocation", {780, 270}, {-150, 130});
  OptionRow(r, card.transform(), kLocations, m.locationOptions, m.locationMarkers, {165, 130}, -20, 182);
  m.panelLocationTweener = &Tweener(screen, ScreenOrientation::Left, true, 1400);

  // A child of main rather than of panelLocation, so the location tweener doesn't carry it;
  // panelTimeOfDayMover has to be driven as well.
  auto& times = r.Card("panelTimeOfDay", main.transform(), "SelectTime", {700, 250}, {-150, -150});
  OptionRow(r, times.transform(), kTimesOfDay, m.timeOfDayOptions, m.timeOfDayMarkers, {200, 130}, -30, 220);
  for (size_t i = 0; i < 3; ++i)
    m.*kTimeLocks[i].lock =
        TimeLock(r, m.timeOfDayOptions[i].btn->transform(), {200, 130}, kTimeLocks[i].onBuy, kTimeLocks[i].onUnlock);
  // Starts at 1 because Noon has no cash badge; 1 fills the evening field and 2 the night field.
  // On a 200 by 130 button the badge reaches x = 98 and y = 65, which puts it in the top right
  // corner.
  for (size_t i = 1; i < 3; ++i) {
    auto& bonus = b.Sprite("CashBonus", m.timeOfDayOptions[i].btn->transform(), "badge", {64, 30}, {66, 50}, kGreen);
    b.Sprite("Coin", bonus.transform(), kCashIcon, {24, 24}, {-16, 0}, Color::White());
    b.Text("Plus", bonus.transform(), "+", 22, {20, 26}, {12, 1}, kText);
    (i == 1 ? m.lblEveningCashBonus : m.lblNightCashBonus) = &bonus.gameObject();
  }
  m.panelTimeOfDayMover = &Mover(times.gameObject(), ScreenOrientation::Bottom, {0, 600, 0});
}

}  // namespace ls::content::menu
