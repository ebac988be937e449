// From the first scene to the menu: terms or logo, the profile loaded once, the loading
// screen's hint and dots, the real-time clock and the click gate while paused.
#include <gtest/gtest.h>

#include <cmath>

#include "core/gui_drawer.h"
#include "core/logo_manager.h"
#include "core/main_manager.h"
#include "core/scene_loader.h"
#include "core/utility.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_root.h"
#include "localization/localization.h"
#include "persistence/save_manager.h"
#include "startup/app_world.h"

namespace ls {
namespace {

using test::AppWorld;

LogoManager& Logo(AppWorld& w) { return *w.engine.FindObjectOfType<LogoManager>(); }

TEST(LogoScene, FirstStartShowsTheTermsAndGoesOnWithoutTheLogo) {
  AppWorld w;
  w.Start();
  w.Seconds(3);
  ASSERT_EQ(w.scene(), "logoScene");  // waits for the player however long it takes
  LogoManager& logo = Logo(w);
  EXPECT_TRUE(logo.panelTerms->activeInHierarchy());
  EXPECT_FLOAT_EQ(logo.imgVortelle->color.a, 0);  // the logo never played

  // Clicked outside a frame, the scene changes at once: the logo scene and its panels are
  // gone when Click returns (reading them now would read freed objects).
  logo.panelTerms->transform().FindDeep("btnStart")->gameObject().GetComponent<ui::Button>()->Click();
  EXPECT_TRUE(PlayerStats::hasAgreedTerms);
  EXPECT_NE(w.scene(), "logoScene");
  w.Seconds(2 * AppWorld::kFrame);
  ASSERT_TRUE(w.StepUntilScene("menuScene", 2));
}

TEST(LogoScene, AgreedTermsAreSavedForTheNextLaunch) {
  auto* memory = engine::CreateMemoryStore().release();
  std::unique_ptr<engine::KeyValueStore> owned(memory);
  {
    AppWorld first(std::move(owned));
    first.Start();
    first.Seconds(0.2);
    Logo(first).OnStartButtonClicked();
    // Taking the store back out keeps its committed contents for a second "launch".
    owned = first.engine.RemoveSystem<engine::KeyValueStore>();
  }
  AppWorld second(std::move(owned));
  second.Start();
  second.Seconds(0.1);
  EXPECT_TRUE(PlayerStats::hasAgreedTerms);
  EXPECT_FALSE(Logo(second).panelTerms->activeSelf());
}

TEST(LogoScene, ReturningPlayerSeesTheLogoFadeForItsDelayAndLength) {
  AppWorld w;
  PlayerStats::hasAgreedTerms = true;
  SaveManager::SavePlayerTerms();
  SaveManager::SaveAllGameData();
  PlayerStats::hasAgreedTerms = false;
  w.Start();
  w.Seconds(AppWorld::kFrame);
  LogoManager& logo = Logo(w);
  EXPECT_FALSE(logo.panelTerms->activeSelf());
  // Still dark during the delay.
  w.Seconds(0.15);
  EXPECT_LT(logo.imgVortelle->color.a, 0.01f);
  // Full at the middle of the fade: 0.2 + 1.15 s.
  w.Seconds(1.2 - 0.15);
  EXPECT_GT(logo.imgVortelle->color.a, 0.97f);
  EXPECT_FLOAT_EQ(logo.imgVortelle->color.r, 1);
  // Gone again near the end, and the scene has not moved on before 2.5 s.
  w.Seconds(2.45 - 1.2);
  EXPECT_EQ(w.scene(), "logoScene");
  EXPECT_LT(logo.imgVortelle->color.a, 0.1f);
  w.Seconds(0.1);
  EXPECT_NE(w.scene(), "logoScene");
  EXPECT_TRUE(w.StepUntilScene("menuScene", 2));
}

TEST(LogoScene, FadeAlphaIsTheCosineOfTheTweenedAngle) {
  AppWorld w;
  w.Start();
  w.Seconds(AppWorld::kFrame);
  LogoManager& logo = Logo(w);
  for (float deg : {-90.f, -60.f, 0.f, 45.f, 90.f}) {
    logo.FadeUpdate(deg);
    EXPECT_NEAR(logo.imgVortelle->color.a, std::fabs(std::cos(deg * 3.14159265f / 180.f)), 1e-5f) << deg;
  }
}

TEST(MainScene, LoadsTheProfileOnceAndSurvivesEverySceneLoad) {
  AppWorld w;
  PlayerStats::totalCash = 4321;
  SaveManager::SavePlayerStats();
  SaveManager::SaveAllGameData();
  PlayerStats::totalCash = 0;
  w.engine.LoadScene("mainScene");
  w.Seconds(AppWorld::kFrame);
  EXPECT_EQ(PlayerStats::totalCash, 4321);
  ASSERT_TRUE(w.StepUntilScene("menuScene", 3));
  EXPECT_EQ(Globals::sceneToBeLoaded, "menuScene");

  // A later change in memory is not overwritten by another load.
  PlayerStats::totalCash = 10;
  Utility::LoadScene("menuScene");
  ASSERT_TRUE(w.StepUntilScene("loadingScene", 1));
  ASSERT_TRUE(w.StepUntilScene("menuScene", 3));
  EXPECT_EQ(PlayerStats::totalCash, 10);
  std::vector<MainManager*> managers;
  w.engine.FindObjectsOfType(managers);
  EXPECT_EQ(managers.size(), 1u);
}

class LoadingScreen : public testing::Test {
 protected:
  LoadingScreen() {
    w.engine.LoadScene("mainScene");
    w.Seconds(AppWorld::kFrame);
  }
  SceneLoader* Loader() { return w.engine.FindObjectOfType<SceneLoader>(); }
  AppWorld w;
};

TEST_F(LoadingScreen, ShowsTheSafeRidingHintOnTheFirstLoadOfTheRunOnly) {
  ASSERT_EQ(w.scene(), "loadingScene");
  ASSERT_NE(Loader(), nullptr);
  EXPECT_TRUE(Loader()->lblDrifeSafelyObj->activeSelf());
  ASSERT_TRUE(w.StepUntilScene("menuScene", 3));
  for (int i = 0; i < 2; ++i) {
    Utility::LoadScene("menuScene");
    ASSERT_TRUE(w.StepUntilScene("loadingScene", 1));
    w.Seconds(AppWorld::kFrame);
    ASSERT_NE(Loader(), nullptr);
    EXPECT_FALSE(Loader()->lblDrifeSafelyObj->activeSelf()) << "load " << i + 2;
    ASSERT_TRUE(w.StepUntilScene("menuScene", 3));
  }
}

TEST_F(LoadingScreen, SwitchesTheTextsToChineseAndRunsItsDots) {
  ASSERT_EQ(w.scene(), "loadingScene");
  EXPECT_EQ(Localization::CurrentLanguage(), "English");
  w.Seconds(AppWorld::kFrame);  // its first frame
  ASSERT_EQ(w.scene(), "loadingScene");
  EXPECT_EQ(Localization::CurrentLanguage(), "Chinese");
  SceneLoader& loader = *Loader();
  EXPECT_EQ(loader.lblPoint->text(), "");
  std::string seen;
  for (int tick = 0; tick < 5; ++tick) {
    loader.elapsedPointTime = 0.21f;
    loader.Update();
    seen += "[" + loader.lblPoint->text() + "]";
  }
  EXPECT_EQ(seen, "[.][..][...][][.]");
  EXPECT_EQ(loader.pointCount, 1);
  const float expectedX =
      loader.lblLoading->transform().localPosition.x + loader.lblLoading->printedWidth() * 0.5f + 5;
  EXPECT_FLOAT_EQ(loader.lblPoint->transform().localPosition.x, expectedX);
}

// --language keeps its language over the saved one at the logo and over every loading
// screen's switch to Chinese.
TEST(PinnedLanguage, StaysInForceThroughTheLogoAndEveryLoad) {
  AppWorld w;
  Localization::PinLanguage("German");
  w.Start();
  w.Seconds(AppWorld::kFrame);
  EXPECT_EQ(Localization::CurrentLanguage(), "German");
  Logo(w).panelTerms->transform().FindDeep("btnStart")->gameObject().GetComponent<ui::Button>()->Click();
  ASSERT_TRUE(w.StepUntilScene("loadingScene", 2));
  w.Seconds(2 * AppWorld::kFrame);
  EXPECT_EQ(Localization::CurrentLanguage(), "German");
  ASSERT_TRUE(w.StepUntilScene("menuScene", 3));
  EXPECT_EQ(Localization::CurrentLanguage(), "German");
  Utility::LoadScene("menuScene");
  w.Seconds(2 * AppWorld::kFrame);
  EXPECT_EQ(Localization::CurrentLanguage(), "German");
}

TEST_F(LoadingScreen, ProgressBarFollowsTheLoad) {
  ASSERT_EQ(w.scene(), "loadingScene");
  EXPECT_FLOAT_EQ(Loader()->sldProgress->value(), 0);
  ASSERT_TRUE(w.StepUntilScene("menuScene", 3));
}

TEST(SmartRealTime, RunsOnInRealTimeWhilePausedAtMostATenthPerFrame) {
  AppWorld w;
  w.engine.LoadScene("mainScene");
  w.Seconds(AppWorld::kFrame);
  ASSERT_TRUE(w.StepUntilScene("menuScene", 3));
  w.Seconds(0.5);

  Utility::PauseGame(false);
  MenuGlobals::BlockButtons();
  w.engine.Frame(1.0 / 60);
  EXPECT_NEAR(MainManager::SmartRealTime(), 1.0 / 60, 1e-4);
  // A long stall counts as a tenth of a second only.
  w.engine.Frame(0.2);
  EXPECT_NEAR(MainManager::realtime, 0.2, 1e-4);
  EXPECT_NEAR(MainManager::SmartRealTime(), 0.1, 1e-6);
  EXPECT_FALSE(MenuGlobals::IsButtonsReady());  // 0.3 - 1/60 - 0.1 left
  w.engine.Frame(0.2);
  EXPECT_FALSE(MenuGlobals::IsButtonsReady());  // one more tenth: still 0.017 s left
  w.engine.Frame(0.2);
  EXPECT_TRUE(MenuGlobals::IsButtonsReady());

  Utility::ResumeGame();
  w.engine.Frame(1.0 / 60);
  EXPECT_NEAR(MainManager::SmartRealTime(), w.engine.clock().deltaTime, 1e-7);
}

TEST(SmartRealTime, ClickGateReopensAfterItsDurationInGameTime) {
  AppWorld w;
  w.engine.LoadScene("mainScene");
  ASSERT_TRUE(w.StepUntilScene("menuScene", 3));
  w.Seconds(1);
  MenuGlobals::BlockButtons();
  w.Seconds(0.25);
  EXPECT_FALSE(MenuGlobals::IsButtonsReady());
  w.Seconds(0.1);
  EXPECT_TRUE(MenuGlobals::IsButtonsReady());
}

TEST(GUIDrawer, FadesFromOpaqueWhiteAndRemovesItselfASecondLater) {
  AppWorld w;
  auto& root = w.engine.CreateObject("UiRoot");
  root.AddComponent<ui::UiRoot>();
  auto& overlay = w.engine.CreateObject("Fade", &root.transform()).AddComponent<GUIDrawer>();
  const uint64_t id = overlay.gameObject().id();
  auto alive = [&] {
    for (auto& o : w.engine.activeScene().objects())
      if (o->id() == id) return true;
    return false;
  };
  w.Seconds(AppWorld::kFrame);
  EXPECT_GT(overlay.color.a, 0.98f);
  w.Seconds(1.5);
  EXPECT_NEAR(overlay.color.a, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(overlay.color.r, 1);
  w.Seconds(1.55);
  EXPECT_FLOAT_EQ(overlay.color.a, 0);
  EXPECT_TRUE(alive());
  w.Seconds(1);
  EXPECT_FALSE(alive());
}

}  // namespace
}  // namespace ls
