// The right info column's cards: which of the thirteen are in for each screen and choice,
// and the column in the menu following the player's choices.
#include <gtest/gtest.h>

#include "mainmenu/menu_world.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "menus/garage/menu_right_info_panel_manager.h"
#include "menus/garage/menu_thumbnail_manager.h"
#include "menus/menu_item_mover.h"

namespace ls {
namespace {

using Cards = MenuRightInfoPanelManager::Cards;
using Choices = MenuRightInfoPanelManager::Choices;

// CardsFor is called on values alone, with no menu built. A card group is an array with one slot
// per card, in enum order: Career, Endless, TimeTrial for the mode; OneWay, TwoWay for the
// direction; Noon, Evening for the time. An empty {} means that no card of the group is in.
TEST(RightInfoCards, FollowTheScreenAndTheChoices) {
  Cards fromModeScreen;  // what the game-mode screen left: Endless, two-way
  fromModeScreen.gameMode = {false, true, false, false};
  fromModeScreen.direction = {false, true};
  // kept is what the column showed before the call and expected what it shows after. The Location
  // rows depend on kept: the Desert row chooses OneWay, yet expects {false, true}, because the
  // two-way card from the game-mode screen is carried over and not worked out again.
  struct Case {
    const char* what;
    // The last two flags of Choices say whether the direction and then the time of day can be
    // chosen.
    Choices choices;
    Cards kept;
    Cards expected;
  };
  const Case cases[] = {
      {"the garage shows none",
       {MenuMode::Garage, GameMode::Endless, DifficultyMode::TwoWay, Location::City, TimeOfDay::Night, true, true},
       fromModeScreen,
       {}},
      {"game mode: the mode and the direction",
       {MenuMode::GameMode, GameMode::TimeTrial, DifficultyMode::OneWay, Location::City, TimeOfDay::Night, true, true},
       {},
       {{false, false, true, false}, {true, false}, {}, {}}},
      {"game mode with the direction locked: no direction",
       {MenuMode::GameMode, GameMode::Endless, DifficultyMode::TwoWay, Location::City, TimeOfDay::Night, false, true},
       {},
       {{false, true, false, false}, {}, {}, {}}},
      {"game mode Career: no direction",
       {MenuMode::GameMode, GameMode::Career, DifficultyMode::TwoWay, Location::City, TimeOfDay::Night, true, true},
       {},
       {{true, false, false, false}, {}, {}, {}}},
      {"location keeps the mode's cards and adds place and time",
       {MenuMode::Location, GameMode::Endless, DifficultyMode::OneWay, Location::Desert, TimeOfDay::Evening, false, true},
       fromModeScreen,
       {{false, true, false, false}, {false, true}, {false, true, false, false}, {false, true, false}}},
      {"a locked time of day hides all three time cards",
       {MenuMode::Location, GameMode::Endless, DifficultyMode::TwoWay, Location::Winter, TimeOfDay::Night, true, false},
       fromModeScreen,
       {{false, true, false, false}, {false, true}, {false, false, false, true}, {}}},
      {"career refreshes the mode and shows the time even when locked",
       {MenuMode::Career, GameMode::Career, DifficultyMode::TwoWay, Location::Highway, TimeOfDay::Noon, true, false},
       fromModeScreen,
       {{true, false, false, false}, {}, {true, false, false, false}, {true, false, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Cards got = MenuRightInfoPanelManager::CardsFor(c.choices, c.kept);
    // The four groups are compared one by one, so a failure names the group as well as the case.
    EXPECT_EQ(got.gameMode, c.expected.gameMode);
    EXPECT_EQ(got.direction, c.expected.direction);
    EXPECT_EQ(got.location, c.expected.location);
    EXPECT_EQ(got.timeOfDay, c.expected.timeOfDay);
  }
}

// Here the cards are reached by pressing the menu's own buttons, and the movers' isInside flags
// are read afterwards. Those flags say where a card should be, so the checks need not wait for a
// slide to end.
TEST(RightInfoColumn, TheMoversFollowTheChoicesAndThePictureIsTheBikes) {
  test::MenuWorld w;
  MenuRightInfoPanelManager& info = MenuRightInfoPanelManager::Instance();
  // The order matters: modes take 0 to 3, directions 4 and 5, locations 6 to 9 and times 10 to 12.
  // The location check further down indexes this list by 6 plus the enum value, so a new mover
  // must not shift these positions.
  MenuItemMover* const all[] = {
      info.panelRightInfoGameModeCareerMover,  info.panelRightInfoGameModeEndlessMover,
      info.panelRightInfoGameModeTimeTrialMover, info.panelRightInfoGameModeRelaxMover,
      info.panelRightInfoDifficultyOneWayMover, info.panelRightInfoDifficultyTwoWayMover,
      info.panelRightInfoLocationHighwayMover, info.panelRightInfoLocationDesertMover,
      info.panelRightInfoLocationCityMover,    info.panelRightInfoLocationWinterMover,
      info.panelRightInfoTimeOfDayNoonMover,   info.panelRightInfoTimeOfDayEveningMover,
      info.panelRightInfoTimeOfDayNightMover};
  auto inside = [&] {
    int n = 0;
    for (MenuItemMover* m : all) n += m && m->isInside;
    return n;
  };
  for (MenuItemMover* m : all) ASSERT_NE(m, nullptr);
  EXPECT_EQ(inside(), 0);  // the home screen
  w.Press(&MenuManager::OnStartButtonClicked);
  w.Press(&MenuManager::OnGameModeTimeTrialClicked);
  w.Seconds(0.2);
  EXPECT_TRUE(info.panelRightInfoGameModeTimeTrialMover->isInside);
  // Time Trial's own card is one; a direction card joins it only when the direction can be chosen.
  EXPECT_EQ(inside(), MenuGlobals::isDifficultyModeAvailable ? 2 : 1);
  const int32_t bike = GameStateManager::selectedMotorIndex;
  EXPECT_EQ(info.lblInfoBikeName->text(), MotorManager::Instance().GetMotor(bike)->nickName);
  // The picture is looked up by the bike's thumbnailName (headless there is no texture).
  EXPECT_EQ(info.bikeImage, MotorManager::Instance().GetMotor(bike)->thumbnailName);
  // Comparing with the thumbnail manager's answer, instead of asking for a non-null texture, lets
  // the check hold where no textures exist.
  EXPECT_EQ(info.imgInfoBikeThumbnail->texture, MenuThumbnailManager::Instance().GetThumbnailTexture(bike));
  // The same button now leads on from the game-mode screen to the location screen, where the Time
  // Trial card must still be in.
  w.Press(&MenuManager::OnStartButtonClicked);
  w.Seconds(0.2);
  EXPECT_EQ(MenuGlobals::menuMode, MenuMode::Location);
  EXPECT_TRUE(info.panelRightInfoGameModeTimeTrialMover->isInside);
  // Highway is 6 + 0 and Winter 6 + 3, which holds as long as the Location enum and the list above
  // agree.
  EXPECT_TRUE(all[6 + static_cast<int>(GameStateManager::location)]->isInside);
  // Start was pressed twice, so two Backs return to the home screen, where the count must be zero
  // again.
  w.Press(&MenuManager::OnBackButtonClicked);
  w.Press(&MenuManager::OnBackButtonClicked);
  w.Seconds(0.2);
  EXPECT_EQ(inside(), 0);
}

}  // namespace
}  // namespace ls
