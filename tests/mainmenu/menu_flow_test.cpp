// The menu's screens and moves, the back key, the requests a ride leaves behind and the
// start into a ride.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lock_info.h"
#include "core/utility.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_root.h"
#include "mainmenu/menu_world.h"
#include "menus/career/menu_career_manager.h"
#include "menus/garage/menu_garage_manager.h"
#include "menus/menu_item_mover.h"
#include "menus/menu_message_manager.h"

namespace ls {
namespace {

using test::MenuWorld;
using H = void (MenuManager::*)();

// One row of the table: the game mode to start with, the handlers pressed in order from the home
// screen, and the menu mode they must end in.
struct Move {
  const char* name;
  GameMode mode;
  std::vector<H> presses;
  MenuMode expected;
};

class ScreenMoves : public testing::TestWithParam<Move> {};

TEST_P(ScreenMoves, LandOnTheScreenOfTheTable) {
  MenuWorld w;
  PlayerStats::level = 40;  // every direction open
  // Set before the presses because the second play press branches on it: Career leads to the
  // career screen, Endless and TimeTrial to the location screen.
  GameStateManager::gameMode = GetParam().mode;
  for (H press : GetParam().presses) w.Press(press);
  EXPECT_EQ(MenuGlobals::menuMode, GetParam().expected);
}

// One play handler serves several screens, so its effect depends on where the menu stands: home
// goes to the mode screen, the mode screen goes on to career or location, and the location screen
// starts the ride.
const H kPlay = &MenuManager::OnStartButtonClicked;
const H kBack = &MenuManager::OnBackButtonClicked;

// MenuMode::Garage is also the mode of the home screen, which is why ModeBack expects it. From a
// garage reached through the career screen, both back and play return to Career, where play from
// home would give GameMode.
INSTANTIATE_TEST_SUITE_P(
    Table, ScreenMoves,
    testing::Values(Move{"HomePlay", GameMode::Endless, {kPlay}, MenuMode::GameMode},
                    Move{"ModePlayCareer", GameMode::Career, {kPlay, kPlay}, MenuMode::Career},
                    Move{"ModePlayEndless", GameMode::Endless, {kPlay, kPlay}, MenuMode::Location},
                    Move{"ModeBack", GameMode::Endless, {kPlay, kBack}, MenuMode::Garage},
                    Move{"LocationBack", GameMode::TimeTrial, {kPlay, kPlay, kBack}, MenuMode::GameMode},
                    Move{"CareerBack", GameMode::Career, {kPlay, kPlay, kBack}, MenuMode::GameMode},
                    Move{"CareerToGarageForUpgrade",
                         GameMode::Career,
                         {kPlay, kPlay, &MenuManager::GoToGarageFromCareerMenuForUpgrade},
                         MenuMode::Garage},
                    Move{"GarageFromCareerBack",
                         GameMode::Career,
                         {kPlay, kPlay, &MenuManager::GoToGarageFromCareerMenuForNewBike, kBack},
                         MenuMode::Career},
                    Move{"GarageFromCareerPlay",
                         GameMode::Career,
                         {kPlay, kPlay, &MenuManager::GoToGarageFromCareerMenuForUpgrade, kPlay},
                         MenuMode::Career}),
    [](const testing::TestParamInfo<Move>& info) { return std::string(info.param.name); });

// The table compares only the final mode. This follows the flags of the same trip: the garage is
// open, its upgrade panel is active, and the career origin is remembered until back uses it.
TEST(MenuFlow, CareerGarageTripOpensTheGarageAndRemembersWhereItCameFrom) {
  MenuWorld w;
  GameStateManager::gameMode = GameMode::Career;
  w.Press(kPlay);
  w.Press(kPlay);
  ASSERT_EQ(MenuGlobals::menuMode, MenuMode::Career);
  w.Press(&MenuManager::GoToGarageFromCareerMenuForUpgrade);
  EXPECT_TRUE(MenuGlobals::isGarageActive);
  EXPECT_TRUE(w.menu().hasComeToGarageFromCareer);
  EXPECT_TRUE(MenuGlobals::isUpgradeActive);
  w.Press(kBack);
  EXPECT_EQ(MenuGlobals::menuMode, MenuMode::Career);
  // Returning must clear the mark, or a later visit to the garage from home would still look like
  // a trip from the career screen.
  EXPECT_FALSE(w.menu().hasComeToGarageFromCareer);
}

TEST(MenuFlow, ClicksWhileTheGateIsClosedAreIgnored) {
  MenuWorld w;
  MenuGlobals::BlockButtons();
  // The handler is called directly, right after the gate closes, so the click falls inside the
  // closed time and the mode stays. After 0.4 s the gate is open again and the same call gets
  // through.
  w.menu().OnStartButtonClicked();
  EXPECT_EQ(MenuGlobals::menuMode, MenuMode::Garage);
  w.Seconds(0.4);
  w.menu().OnStartButtonClicked();
  EXPECT_EQ(MenuGlobals::menuMode, MenuMode::GameMode);
}

TEST(MenuFlow, UnownedBikeDisablesPlayAndStaysHome) {
  MenuWorld w;
  MenuGarageManager::Instance().CheckAndLoadMotor(3);  // not owned by a fresh profile
  // The button is read a little later, once the menu has had frames in which to react to the shown
  // bike.
  w.Seconds(0.1);
  EXPECT_FALSE(w.menu().btnPlay->isInteractable());
  // Press is given the handler, not the button, so this checks that the handler itself refuses an
  // unowned bike, apart from the disabled button.
  w.Press(kPlay);
  EXPECT_EQ(MenuGlobals::menuMode, MenuMode::Garage);
}

// Each key press undoes one layer only. Settings and its backdrop go first while the mode screen
// stays, the next press returns home, and only at home does the key bring up the exit panel.
TEST(BackKey, ClosesTheTopPanelThenGoesBackThenAsksToQuit) {
  MenuWorld w;
  PlayerStats::level = 40;
  w.Press(kPlay);
  w.Press(&MenuManager::OnMainSettingsButtonClicked);
  ASSERT_TRUE(MenuGlobals::isSettingsActive);
  EXPECT_TRUE(MenuGlobals::isModalBackgroundLevel1Active);
  w.BackKey();
  EXPECT_FALSE(MenuGlobals::isSettingsActive);
  EXPECT_FALSE(MenuGlobals::isModalBackgroundLevel1Active);
  EXPECT_EQ(MenuGlobals::menuMode, MenuMode::GameMode);
  w.BackKey();
  EXPECT_EQ(MenuGlobals::menuMode, MenuMode::Garage);
  w.BackKey();
  EXPECT_TRUE(MenuGlobals::isExitPanelActive);
  EXPECT_TRUE(MenuGlobals::isModalBackgroundLevel1Active);
  w.Seconds(0.3);  // its second half closes the gate once more
  w.BackKey();
  EXPECT_FALSE(MenuGlobals::isExitPanelActive);
  // Back on the exit panel means no: it closes the panel, and only the panel's yes button asks the
  // engine to quit.
  EXPECT_FALSE(w.engine.quitRequested());
}

TEST(BackKey, ClosesGarageSubPanelsBeforeTheGarage) {
  MenuWorld w;
  w.Press(&MenuManager::OnMainGarageButtonClicked);
  ASSERT_TRUE(MenuGlobals::isGarageActive);
  // The starter bike can still be upgraded, so the upgrade panel opened by itself.
  ASSERT_TRUE(MenuGlobals::isUpgradeActive);
  // The flag is set by hand so that two sub-panels count as open at once. The upgrade panel must
  // then close before the paint panel, one for each key press, and the garage last.
  MenuGlobals::isPaintActive = true;
  w.BackKey();
  EXPECT_FALSE(MenuGlobals::isUpgradeActive);
  EXPECT_TRUE(MenuGlobals::isPaintActive);
  w.BackKey();
  EXPECT_FALSE(MenuGlobals::isPaintActive);
  EXPECT_TRUE(MenuGlobals::isGarageActive);
  w.BackKey();
  EXPECT_FALSE(MenuGlobals::isGarageActive);
  // The mode is the same before and after, since home and garage share it; isGarageActive is what
  // tells them apart.
  EXPECT_EQ(MenuGlobals::menuMode, MenuMode::Garage);
}

TEST(BackKey, ClosesAnOpenMessageBoxOnlyWhenItMayBeClosed) {
  MenuWorld w;
  MenuMessageManager& box = MenuMessageManager::Instance();
  box.Show(MessageBoxType::Info, "hello", "Ok", true, true);
  w.Seconds(0.5);
  // While closing is forbidden the box still swallows the key: it stays up, and the press does not
  // fall through to the exit panel.
  box.SetCanBeClosed(false);
  w.BackKey();
  EXPECT_TRUE(box.IsActive());
  EXPECT_FALSE(MenuGlobals::isExitPanelActive);
  box.SetCanBeClosed(true);
  w.BackKey();
  w.Seconds(0.5);
  EXPECT_FALSE(box.IsActive());
  // The press that closes the box is used up by it and must not open the exit panel as well.
  EXPECT_FALSE(MenuGlobals::isExitPanelActive);
}

TEST(BackKey, ExitPanelYesQuits) {
  MenuWorld w;
  w.BackKey();
  w.Seconds(0.5);
  ASSERT_TRUE(MenuGlobals::isExitPanelActive);
  w.menu().OnExitPanelYesClicked();
  // The request is visible as soon as the handler returns, with no frame in between.
  EXPECT_TRUE(w.engine.quitRequested());
}

TEST(Backdrops, FadeInRealTimeWhilePausedAndSwitchOffWhenClear) {
  MenuWorld w;
  ui::Sprite& level1 = *w.menu().modalBackgrounds[0];
  EXPECT_FALSE(level1.gameObject().activeSelf());
  MenuGlobals::isModalBackgroundLevel1Active = true;
  Utility::PauseGame(false);
  // The fade adds 2 per second of counted time, so a tenth of a second gives 0.2. A long frame is
  // cut to that tenth; uncut, 0.25 s would give 0.5.
  w.engine.Frame(0.25);  // counts as a tenth of a second
  EXPECT_NEAR(level1.alpha, 0.2f, 1e-3f);
  EXPECT_TRUE(level1.gameObject().activeSelf());
  // Ten more tenths would add 2.0 to the 0.2, so reaching exactly 0.95 shows that the fade stops
  // at its cap.
  for (int i = 0; i < 10; ++i) w.engine.Frame(0.1);
  EXPECT_FLOAT_EQ(level1.alpha, 0.95f);
  Utility::ResumeGame();
  MenuGlobals::isModalBackgroundLevel1Active = false;
  // Long enough for the backdrop to clear. The object must then be inactive, not merely
  // transparent.
  w.Seconds(0.6);
  EXPECT_FALSE(level1.gameObject().activeSelf());
}

// The camera stays enabled in the garage too, which shares the home screen's mode. Settings stops
// it through its backdrop, and play stops it by leaving for the mode screen.
TEST(OrbitCamera, WorksOnlyOnTheHomeScreenWithoutBackdrops) {
  MenuWorld w;
  engine::Component& orbit = *w.menu().cameraRotator;
  EXPECT_TRUE(orbit.enabled());
  w.Press(&MenuManager::OnMainGarageButtonClicked);
  EXPECT_TRUE(orbit.enabled());
  w.Press(&MenuManager::OnMainSettingsButtonClicked);
  EXPECT_FALSE(orbit.enabled());
  w.Press(&MenuManager::OnSettingsCloseButtonClicked);
  EXPECT_TRUE(orbit.enabled());
  w.Press(kPlay);
  EXPECT_FALSE(orbit.enabled());
}

// Steps of exactly one physics step each.
void Step(MenuWorld& w) { w.engine.Frame(0.0201); }

// Both requests are left pending at once to fix their order: career on step one, nothing new on
// step two, the garage on step three. Opened alone, the garage needs only two steps.
TEST(RideRequests, CareerOnTheFirstStepAndTheGarageOnTheRequestedBikeTwoStepsLater) {
  MenuWorld w;
  const int32_t bikeIndex = 2;
  MotorProperties& bike = *MotorManager::Instance().GetMotor(bikeIndex);
  MenuGlobals::willOpenCareerMenu = true;
  MenuGlobals::willOpenGarageMenu = true;
  // The request carries the bike's unique id, while the checks at the end compare list indexes, so
  // the menu has to find the bike by its id.
  MenuGlobals::bikeIdToBeShown = bike.uniqueId;
  Utility::LoadScene("menuScene");
  ASSERT_TRUE(w.StepUntilScene("loadingScene", 1));
  ASSERT_TRUE(w.StepUntilScene("menuScene", 3));
  MenuManager& m = w.menu();
  // The wait must stop before the menu's first update, otherwise the steps counted below would
  // start too late.
  ASSERT_TRUE(m.firstUpdate);
  Step(w);
  ASSERT_FALSE(m.firstUpdate);
  EXPECT_EQ(MenuGlobals::menuMode, MenuMode::Career);
  // A request is cleared once served, so it does not open the screen again on a later load.
  EXPECT_FALSE(MenuGlobals::willOpenCareerMenu);
  EXPECT_TRUE(MenuCareerManager::Instance().isCareerPanelActive);
  EXPECT_FALSE(MenuGlobals::isGarageActive);
  Step(w);
  EXPECT_FALSE(MenuGlobals::isGarageActive);
  Step(w);
  EXPECT_TRUE(MenuGlobals::isGarageActive);
  EXPECT_FALSE(MenuGlobals::willOpenGarageMenu);
  EXPECT_EQ(GameStateManager::selectedMotorIndex, bikeIndex);
  EXPECT_EQ(MenuGarageManager::Instance().shownMotorIndex, bikeIndex);
}

// With no career request ahead of it the garage opens one step earlier than in the test above, and
// the mode stays on the home screen's value.
TEST(RideRequests, GarageAloneOpensOnTheSecondStepAndKeepsTheBottomBarOut) {
  MenuWorld w;
  MenuGlobals::willOpenGarageMenu = true;
  MenuGlobals::bikeIdToBeShown = MotorManager::Instance().GetMotor(1)->uniqueId;
  w.ReloadMenu();
  Step(w);
  EXPECT_FALSE(MenuGlobals::isGarageActive);
  Step(w);
  EXPECT_TRUE(MenuGlobals::isGarageActive);
  EXPECT_EQ(MenuGlobals::menuMode, MenuMode::Garage);
  EXPECT_EQ(GameStateManager::selectedMotorIndex, 1);
}

TEST(StartScreen, ShownOncePerRunAndLeftOnlyByAnOpenGate) {
  MenuWorld w(/*touchStart=*/false);
  MenuManager& m = w.menu();
  EXPECT_TRUE(MenuGlobals::hasShownStartScreen);
  EXPECT_TRUE(MenuGlobals::isOnStartingScreen);
  // The label pulses.
  const float a0 = m.lblTouchToStart->color.a;
  w.Seconds(0.3);
  EXPECT_NE(m.lblTouchToStart->color.a, a0);

  // A tap during the closed gate leaves the start button in place; the same tap 0.4 s later
  // removes it at once.
  MenuGlobals::BlockButtons();
  m.OnTouchToStartButtonClicked();
  EXPECT_TRUE(m.btnTouchToStart->activeSelf());
  w.Seconds(0.4);
  m.OnTouchToStartButtonClicked();
  EXPECT_FALSE(m.btnTouchToStart->activeSelf());
  EXPECT_FALSE(MenuGlobals::IsButtonsReady());  // the camera move closes the gate
  // The button goes with the tap, but the start screen counts as left only when the camera move
  // ends, between 0.45 and 0.55 s after it.
  w.Seconds(0.45);
  EXPECT_TRUE(MenuGlobals::isOnStartingScreen);
  w.Seconds(0.1);
  EXPECT_FALSE(MenuGlobals::isOnStartingScreen);
  EXPECT_FALSE(m.lblTouchToStart->gameObject().activeSelf());
  m.OnTouchToStartButtonClicked();  // nothing left to touch
  EXPECT_EQ(MenuGlobals::menuMode, MenuMode::Garage);

  // The mark that the start screen was shown outlives the scene, so a second load goes straight to
  // the home screen.
  w.ReloadMenu();
  w.Seconds(0.1);
  EXPECT_FALSE(w.menu().btnTouchToStart->activeSelf());
  EXPECT_FALSE(MenuGlobals::isOnStartingScreen);
}

TEST(StartRide, PlayOnTheLocationScreenBlacksOutAndLoadsTheRide) {
  MenuWorld w;
  PlayerStats::level = 40;
  GameStateManager::gameMode = GameMode::Endless;
  GameStateManager::location = Location::Highway;
  GameStateManager::timeOfDay = TimeOfDay::Noon;
  w.Press(kPlay);
  w.Press(kPlay);
  ASSERT_EQ(MenuGlobals::menuMode, MenuMode::Location);
  // Called directly and checked before any time passes: the backdrop and the waiting text must be
  // up in the same call that starts the ride.
  w.menu().OnStartButtonClicked();
  EXPECT_TRUE(MenuGlobals::isModalBackgroundLevel3Active);
  EXPECT_FLOAT_EQ(w.menu().modalBackgrounds[2]->color.r, 0);
  EXPECT_TRUE(w.menu().lblPleaseWait->activeSelf());
  ASSERT_TRUE(w.StepUntilScene("loadingScene", 0.5));
  // The target is chosen from location and time of day, here Highway at Noon, and is already set
  // while the loading scene is up.
  EXPECT_EQ(Globals::sceneToBeLoaded, "gameHighwayDay");
}

TEST(FreeRide, DensityPanelTakesSliderMovesOnlyOnceOpenedAndStartsTheRide) {
  MenuWorld w;
  PlayerStats::level = 40;
  GameStateManager::gameMode = GameMode::Relax;
  MenuManager& m = w.menu();
  // A slider move before the panel was first opened must not reach the stored density, which stays
  // at 30 though 0.8 would mean 80.
  m.sldTrafficDensity->SetValue(0.8f);
  EXPECT_EQ(GameStateManager::trafficDensityForRelaxMode, 30);  // never opened yet
  w.Press(kPlay);
  w.Press(kPlay);
  EXPECT_FALSE(m.lblEveningCashBonus->activeSelf());
  EXPECT_FALSE(m.lblNightCashBonus->activeSelf());
  // In Relax mode, play on the location screen opens the density panel in place of starting the
  // ride.
  w.Press(kPlay);
  ASSERT_TRUE(MenuGlobals::isTrafficDensityActive);
  EXPECT_EQ(m.lblTrafficDensity->text(), "30%");
  // Opening sets the slider from the stored percentage, 30 to 0.3, which replaces the 0.8 left on
  // it. From then on moves count: 0.5 is stored as 50 and shown as "50%".
  EXPECT_FLOAT_EQ(m.sldTrafficDensity->value(), 0.3f);
  m.sldTrafficDensity->SetValue(0.5f);
  EXPECT_EQ(GameStateManager::trafficDensityForRelaxMode, 50);
  EXPECT_EQ(m.lblTrafficDensity->text(), "50%");
  m.OnTrafficDensityPlayClicked();
  EXPECT_FALSE(MenuGlobals::isTrafficDensityActive);
  ASSERT_TRUE(w.StepUntilScene("loadingScene", 0.5));
}

// The counterpart of the Relax case above: in Endless both bonus labels are shown on the location
// screen.
TEST(FreeRide, OtherModesShowTheCashBonusLabels) {
  MenuWorld w;
  PlayerStats::level = 40;
  GameStateManager::gameMode = GameMode::Endless;
  w.Press(kPlay);
  w.Press(kPlay);
  EXPECT_TRUE(w.menu().lblEveningCashBonus->activeSelf());
  EXPECT_TRUE(w.menu().lblNightCashBonus->activeSelf());
}

TEST(Advert, ShownTwoSecondsIntoTheMenuAndCachedFourSecondsLater) {
  MenuWorld w(/*touchStart=*/false);  // 0.5 s in
  EXPECT_EQ(PopupAddManager::requestCount, 0);
  // This brings the menu to about 2.1 s, just past the two-second mark. The next wait ends near
  // 6.1 s, just past the caching that follows four seconds after the request.
  w.Seconds(1.6);
  EXPECT_EQ(PopupAddManager::requestCount, 1);
  EXPECT_EQ(PopupAddManager::cacheCount, 0);
  w.Seconds(4);
  EXPECT_EQ(PopupAddManager::cacheCount, 1);
}

TEST(BottomBar, ButtonsShareTheRoomLeftOfThePlayButton) {
  MenuWorld w;
  MenuManager& m = w.menu();
  w.Press(&MenuManager::OnMainGarageButtonClicked);  // the right panel in its place
  w.Seconds(0.2);
  ui::UiRoot* root = ui::UiRoot::Of(m.gameObject());
  root->Layout();
  // Screen pixels divided by the root's scale give canvas units, the units in which the button
  // sizes and positions are compared below.
  const float xRight = m.garageRightPanel->LocalToScreen({0, 0}).x / root->scale();
  const float xLeft = m.bottomLeftGroup->LocalToScreen({0, 0}).x / root->scale();
  EXPECT_NEAR(xRight, 1280 - 346, 1e-3f);
  // The room up to the right panel, less 256, is split into four equal widths. With the left edge
  // at 0 that is (934 - 256) / 4 = 169.5.
  const float width = (xRight - xLeft - 256) * 0.25f;
  const float b = width / 2 - 128;
  // Five backgrounds fill four places: the third and fourth share one. For a width of 169.5, b is
  // -43.25 and the places are -382.25, -212.75, -43.25 twice, and 126.25.
  const float expected[5] = {b - 2 * width, b - width, b, b, b + width};
  for (int i = 0; i < 5; ++i) {
    // Only the size is cut to a whole number, 169.5 to 169; the positions keep the fraction.
    EXPECT_FLOAT_EQ(m.bottomButtonBackgrounds[static_cast<size_t>(i)]->size.x, static_cast<float>(static_cast<int>(width)));
    EXPECT_FLOAT_EQ(m.bottomButtonBackgrounds[static_cast<size_t>(i)]->transform().localPosition.x, expected[i]);
    EXPECT_FLOAT_EQ(m.bottomButtonBackgrounds[static_cast<size_t>(i)]->transform().localPosition.y, 56);
  }
}

}  // namespace
}  // namespace ls

namespace ls {
namespace {

// Presses where a player would: at the widget's place on a 1280 x 720 screen.
void Tap(test::MenuWorld& w, engine::GameObject& target) {
  ui::UiRoot* root = ui::UiRoot::Of(target);
  // ASSERT returns from the function it stands in, so this helper has to return void.
  ASSERT_NE(root, nullptr);
  root->Layout();
  const glm::vec2 at = target.GetComponent<ui::Widget>()->screenBounds().center();
  // The topmost widget at the centre must be the target itself. Anything lying over it would take
  // the press, and calling the handler directly would never show that.
  ASSERT_EQ(root->HitTest(at), &target) << target.name << " is covered";
  root->PointerDown(1, at);
  root->PointerUp(1, at);
  // Leaves time for the button gate to open again before the next tap.
  w.Seconds(0.4);
}

// The other tests call handlers by pointer. This one goes through hit testing and pointer events,
// so it also covers the placing of the widgets and the binding of buttons to handlers.
TEST(Layout, WidgetsOnScreenReachTheirHandlers) {
  test::MenuWorld w;
  MenuManager& m = w.menu();
  Tap(w, m.btnPlay->gameObject());
  EXPECT_EQ(MenuGlobals::menuMode, MenuMode::GameMode);
  Tap(w, m.gameModeOptions[static_cast<size_t>(GameMode::TimeTrial)].btn->gameObject());
  EXPECT_EQ(GameStateManager::gameMode, GameMode::TimeTrial);
  w.Seconds(0.5);  // the mover has brought the back button in
  Tap(w, m.btnBackMover->gameObject());
  EXPECT_EQ(MenuGlobals::menuMode, MenuMode::Garage);
  w.Seconds(0.5);
  Tap(w, m.bottomButtonBackgrounds[0]->gameObject());
  EXPECT_TRUE(MenuGlobals::isSettingsActive);
}

TEST(Layout, StartScreenTakesATapAnywhereOnTheStage) {
  test::MenuWorld w(/*touchStart=*/false);
  ui::UiRoot* root = ui::UiRoot::Of(w.menu().gameObject());
  root->Layout();
  // A bare point in place of a widget's centre: no button has to be aimed at, and the start button
  // must vanish within the same press and release.
  root->PointerDown(1, {640, 300});
  root->PointerUp(1, {640, 300});
  EXPECT_FALSE(w.menu().btnTouchToStart->activeSelf());
}

}  // namespace
}  // namespace ls
