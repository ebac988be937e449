// Menu tutorials from the start screen: one that is not built never dims or blocks the
// menu, and one that is built shows once, is saved as seen at once and never comes back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/ui/sprite.h"
#include "mainmenu/menu_world.h"
#include "menus/menu_item_shower.h"
#include "menus/menu_tutorial_manager.h"

namespace ls {
namespace {

using test::MenuWorld;

bool AnyBackdropRequested() {
  return MenuGlobals::isModalBackgroundLevel1Active || MenuGlobals::isModalBackgroundLevel2Active ||
         MenuGlobals::isModalBackgroundLevel3Active;
}
bool AnyBackdropDrawn(MenuManager& m) {
  for (ui::Sprite* s : m.modalBackgrounds)
    if (s && s->gameObject().activeInHierarchy()) return true;
  return false;
}

struct ReturningCase {
  const char* name;
  std::function<void()> profile;  // what earlier rides left in the profile
  std::function<void()> session;  // what this launch knows (offers on sale)
};

class ReturningPlayer : public testing::TestWithParam<ReturningCase> {};

// Today nothing is built behind the start screen's offers: a player who has ridden enough
// to be offered one must still get a clear start screen, and a home screen that answers.
TEST_P(ReturningPlayer, StartScreenIsClearAndLeadsToAHomeScreenThatAnswers) {
  MenuWorld w(MenuWorld::SavedProfile(GetParam().profile), /*touchStart=*/false);
  if (GetParam().session) GetParam().session();
  MenuManager& m = w.menu();
  MenuTutorialManager& tutorials = MenuTutorialManager::Instance();
  EXPECT_FALSE(AnyBackdropDrawn(m));
  EXPECT_FALSE(tutorials.IsMaskShown());

  ASSERT_TRUE(w.Tap(*m.btnTouchToStart));
  w.Seconds(2);
  EXPECT_FALSE(MenuGlobals::isOnStartingScreen);
  EXPECT_FALSE(tutorials.IsMaskShown());
  EXPECT_FALSE(AnyBackdropRequested());
  EXPECT_FALSE(AnyBackdropDrawn(m));
  ASSERT_TRUE(w.Tap(m.bottomButtonBackgrounds[0]->gameObject())) << "the settings button is covered";
  EXPECT_TRUE(MenuGlobals::isSettingsActive);
  // Nothing was shown, so nothing is marked: the tutorial is offered once it exists.
  EXPECT_FALSE(PlayerStats::everShownTutorialProfile);
  EXPECT_FALSE(PlayerStats::everShownTutorialCloud);
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, ReturningPlayer,
    testing::Values(ReturningCase{"FiveRides", [] { PlayerStats::lifetimePlayCount = 5; }, nullptr},
                    ReturningCase{"ThirteenRidesProfileSeen",
                                  [] {
                                    PlayerStats::lifetimePlayCount = 13;
                                    PlayerStats::everOpenedProfileMenu = true;
                                  },
                                  nullptr},
                    ReturningCase{"FortyRidesWithOffersOnSale", [] { PlayerStats::lifetimePlayCount = 40; },
                                  [] {
                                    Globals::starterKitAvailable = true;
                                    Globals::cashPromAvailable = true;
                                  }}),
    [](const testing::TestParamInfo<ReturningCase>& info) { return std::string(info.param.name); });

// A bubble for the profile tutorial, as its screen will bring one.
MenuItemShower& BuildProfileBubble(MenuWorld& w) {
  ui::UiRoot* root = ui::UiRoot::Of(w.menu().gameObject());
  engine::GameObject& bubble = w.engine.CreateObject("BubbleProfile", &root->transform());
  bubble.AddComponent<ui::Sprite>().size = {300, 120};
  auto& shower = bubble.AddComponent<MenuItemShower>();
  bubble.SetActive(false);
  MenuTutorialManager::Instance().bubbles[static_cast<size_t>(MenuTutorial::Profile)] = &shower;
  return shower;
}

TEST(BuiltTutorial, ShowsOnceWithItsBubbleIsSavedAtOnceAndNeverComesBack) {
  auto profile = MenuWorld::SavedProfile([] { PlayerStats::lifetimePlayCount = 5; });
  {
    MenuWorld w(std::move(profile), /*touchStart=*/false);
    MenuItemShower& bubble = BuildProfileBubble(w);
    ASSERT_TRUE(w.Tap(*w.menu().btnTouchToStart));
    w.Seconds(1.5);
    MenuTutorialManager& tutorials = MenuTutorialManager::Instance();
    ASSERT_TRUE(MenuGlobals::isTutorialProfileActive);
    EXPECT_TRUE(tutorials.IsMaskShown());
    EXPECT_TRUE(bubble.gameObject().activeSelf());
    EXPECT_TRUE(PlayerStats::everShownTutorialProfile);
    // The back key takes it away, mask and all, and the menu answers again.
    w.BackKey();
    w.Seconds(0.5);
    EXPECT_FALSE(MenuGlobals::isTutorialProfileActive);
    EXPECT_FALSE(tutorials.IsMaskShown());
    EXPECT_FALSE(bubble.gameObject().activeSelf());
    EXPECT_TRUE(w.Tap(w.menu().bottomButtonBackgrounds[0]->gameObject()));
    profile = w.Close();
  }
  {
    // The next launch remembers it and does not show it again.
    MenuWorld w(std::move(profile), /*touchStart=*/false);
    EXPECT_TRUE(PlayerStats::everShownTutorialProfile);
    BuildProfileBubble(w);
    ASSERT_TRUE(w.Tap(*w.menu().btnTouchToStart));
    w.Seconds(2);
    EXPECT_FALSE(MenuGlobals::isTutorialProfileActive);
    EXPECT_FALSE(MenuTutorialManager::Instance().IsMaskShown());
  }
}

TEST(BuiltTutorial, ClosedAppWhileItIsUpKeepsItSeen) {
  auto profile = MenuWorld::SavedProfile([] { PlayerStats::lifetimePlayCount = 5; });
  {
    MenuWorld w(std::move(profile), /*touchStart=*/false);
    BuildProfileBubble(w);
    ASSERT_TRUE(w.Tap(*w.menu().btnTouchToStart));
    w.Seconds(1.5);
    ASSERT_TRUE(MenuGlobals::isTutorialProfileActive);
    profile = w.Close();
  }
  MenuWorld w(std::move(profile), /*touchStart=*/false);
  EXPECT_TRUE(PlayerStats::everShownTutorialProfile);
}

TEST(UnbuiltTutorial, AskingToShowItChangesNothing) {
  MenuWorld w;
  MenuTutorialManager& tutorials = MenuTutorialManager::Instance();
  for (MenuTutorial t : {MenuTutorial::PowerUpgradeOnMission, MenuTutorial::ImpossibleMission, MenuTutorial::Career,
                         MenuTutorial::StarterKit, MenuTutorial::CashProm, MenuTutorial::GoldProm,
                         MenuTutorial::BikeProm, MenuTutorial::Profile, MenuTutorial::Cloud}) {
    EXPECT_FALSE(tutorials.ShowTutorial(t));
    EXPECT_FALSE(*MenuTutorialManager::Flag(t));
    EXPECT_FALSE(*MenuTutorialManager::SeenFlag(t));
  }
  EXPECT_FALSE(tutorials.IsMaskShown());
  EXPECT_FALSE(AnyBackdropRequested());
}

}  // namespace
}  // namespace ls
