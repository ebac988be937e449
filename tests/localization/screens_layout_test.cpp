// Every screen laid out in every language: no text spills out of its box, its button or its
// panel, none is printed over another, and no two controls share a spot. The screens are
// reached as a player reaches them (a ride, its pause and settings, the continue offer, the
// results with their reward panels; the start screen, the main menu and its panels), then
// looked at with the language in force.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "bike/controller_states.h"
#include "engine/ui/button.h"
#include "engine/ui/popup_list.h"
#include "hud/hud_fixture.h"
#include "localization/language_helper.h"
#include "localization/localization.h"
#include "career/mission_manager.h"
#include "menus/career/menu_career_manager.h"
#include "mainmenu/menu_world.h"
#include "engine/platform/game_services.h"
#include "menus/cloud/menu_achievements_panel.h"
#include "menus/cloud/menu_cloud_manager.h"
#include "menus/garage/menu_garage_manager.h"
#include "menus/garage/my_color_picker.h"
#include "menus/tutorials/tutorial_world.h"
#include "menus/menu_message_manager.h"
#include "menus/settings/menu_settings_manager.h"
#include "menus/store/menu_store_manager.h"
#include "rewards/sponsor_card.h"
#include "rewards/stand_in_ad_service.h"
#include "rewards/ad_facades.h"
#include "support/layout_audit.h"

namespace ls::test {
namespace {

// Drives the ride HUD and the menus through their own button handlers, once per language in
// Localization::kLanguages, and collects layout faults as lines of text. Each test builds its
// world first, sets the language on the built scene, brings a screen up, lets time run so that it
// settles, and then has Audit walk the active widget trees. Faults from all looks of a test gather
// in one list, which a single check at the end prints, so one bad screen does not hide the next.
// Much of the state is static (PlayerStats, Globals, GameStateManager), so the order in which
// values are set and screens are opened matters.
std::string LanguageName(const testing::TestParamInfo<std::string_view>& info) { return std::string(info.param); }

// Each entry starts with its own line break and indent, so the list begins below the language name
// in the failure message. An empty list gives an empty string.
std::string Join(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += "\n  " + l;
  return all;
}

// Looks at every widget tree of the scene.
void Audit(engine::Engine& engine, const std::string& screen, bool controls, std::vector<std::string>& problems) {
  std::vector<ui::UiRoot*> roots;
  engine.FindObjectsOfType(roots);
  for (ui::UiRoot* root : roots) {
    // Roots that are inactive or disabled are skipped, so a screen is judged only by what is up at
    // that moment. A panel has to be opened before its look, or its faults go unseen.
    if (!root->IsActiveAndEnabled()) continue;
    LayoutAudit audit(*root);
    for (const std::string& p : audit.TextProblems()) problems.push_back(screen + ": " + p);
    // Text is checked at every look, the controls only on request. Callers pass false for open
    // drop-down lists, ride hints and tutorial bubbles, which lie over the controls beneath them.
    if (controls)
      for (const std::string& p : audit.ControlProblems()) problems.push_back(screen + ": " + p);
  }
}

class HudInEveryLanguage : public HudRide, public testing::WithParamInterface<std::string_view> {
 protected:
  void SetUp() override {
    // The base set-up runs first, so that nothing it sets can replace the values chosen below.
    HudRide::SetUp();
    // Every ride button shows: a seasoned player with manual gears.
    PlayerStats::level = 60;
    ControllerStates::gearType = GearType::Manual;
    ControllerStates::throttleType = ThrottleType::Manual;
    ControllerStates::steeringType = SteeringType::Buttons;
  }
  // The language goes in after Start, when the HUD of the new ride exists, and again for each ride
  // of a test. A failed ASSERT_TRUE leaves only this helper; the calling test carries on.
  void Ride(RideChoice choice) {
    Start(choice);
    ASSERT_TRUE(Localization::SetLanguage(GetParam()));
  }
  // One frame is stepped before the audit, so texts and panels changed by the lines just before
  // have had an update. The faults are added to the fixture's list, which runs on across all the
  // rides of one test.
  void Look(const std::string& screen, bool controls = true) {
    Frames(1);
    Audit(*engine, screen, controls, problems);
  }
  // Filled by Look and never cleared within a test; each test reads it once, in its last line.
  std::vector<std::string> problems;
};

// Three rides follow one another in one test: a plain one for the HUD and its pause panels, one
// that ends in the continue offer, and one that ends in the results.
TEST_P(HudInEveryLanguage, RidePauseSettingsOfferAndResultsFit) {
  // Riding, with every read-out in.
  Ride({.mode = GameMode::Endless, .direction = DifficultyMode::TwoWay});
  PassCountdown();
  // The ride is frozen before the figures are written in by hand, so they still stand when the
  // screen is looked at.
  FreezeRide();
  gm->combo = 12;
  // The label is given its text separately from the combo count above, so the two have to be kept
  // in step by hand.
  hud->SetComboText("x12");
  gm->scoreBoostState = ScoreBoostState::Two;
  // Seven digits, to try the score read-out with a wide number rather than the few points of a
  // fresh ride.
  gm->score = 1234567;
  SetSpeed(188, true);
  Seconds(1);
  Look("ride");

  hud->OnPauseButtonClicked();
  // Time for the panel to come in; a look taken straight after the click could catch it on the
  // way.
  Seconds(0.6);
  Look("pause");
  hud->OnSettingsButtonClicked();
  Seconds(0.6);
  Look("in-ride settings");
  hud->comboSteering->Open();
  Look("in-ride settings, steering list open", false);
  hud->comboSteering->Close();

  // A crash with a life left: the continue offer with its free part.
  TPVideoManager::adAvailable = true;
  Ride({.mode = GameMode::Endless});
  // The life count decides where HandleGameOver leads: with 1 left it brings up the continue offer
  // here, with 0 the rides further down go to their results.
  GameStateManager::lifeCount = 1;
  PassCountdown();
  hud->HandleGameOver();
  Seconds(2.8);
  Look("continue offer");

  // A record night ride with double cash: both bonus badges come and go.
  PlayerStats::hasPermanentDoubleCash = true;
  Ride({.mode = GameMode::Endless, .direction = DifficultyMode::TwoWay, .timeOfDay = TimeOfDay::Night});
  GameStateManager::lifeCount = 0;
  PassCountdown();
  FreezeRide();
  // Long figures for every row of the results, from a five-digit distance to an eight-digit score,
  // since short ones would leave room that a real record does not.
  gm->distanceInMeters = 23456;
  gm->overtakeCount = 321;
  gm->totalHighSpeedTimer = 456.7f;
  gm->totalOpposingLaneTimer = 123.4f;
  gm->score = 98765432;
  hud->ShowGameOverScreen();
  // The two badges share the results screen at different times, so each needs its own moment: the
  // night bonus is looked at about 2.2 s after the screen opens, the double cash about 1.6 s
  // later, at 3.8 s.
  Seconds(2.2);
  Look("results with the night bonus");
  Seconds(1.6);
  Look("results with the double-cash bonus");
  EXPECT_TRUE(problems.empty()) << GetParam() << Join(problems);
}

TEST_P(HudInEveryLanguage, CareerMissionResultsAndRewardPanelsFit) {
  PlayerStats::level = 3;  // the next level brings the horn
  // One point short of the next level, so whatever the ride earns lifts the player from level 3 to
  // 4 and brings up the level reward panel.
  PlayerStats::experience = Utility::CalculateExpToNextLevel(3) - 1;
  // The reward panels must wait for the OK calls below. If they confirmed themselves, a later look
  // would find the wrong panel.
  InGameHUDManager::autoConfirmPanels = InGameHUDManager::PanelConfirm::Never;
  Ride({.mode = GameMode::Career, .missionWorld = 0, .missionIndex = 4});  // overtakes
  GameStateManager::lifeCount = 0;
  PassCountdown();
  // Two moments of the same ride: the mission panel at 3.2 s after the countdown, and the read-out
  // at about 9 s (3.2 + 5.8).
  Seconds(3.2);
  Look("mission panel");
  Seconds(5.8);
  Look("mission read-out");

  FreezeRide();
  // The result is written straight into the ride, star included, in place of playing the mission
  // through. It has to stand before HandleGameOver reads it.
  gm->isMissionCompleted = gm->isMissionCompletedWithStar = true;
  gm->score = 5000;
  hud->HandleGameOver();
  Seconds(3);
  Look("mission completed");
  // Waits for the level panel frame by frame, since it comes at the end of the results sequence.
  // The limit of 400 frames keeps the test from hanging if the panel never shows.
  for (int i = 0; i < 400 && !hud->isPanelLevelRewardActive; ++i) Frames(1);
  Seconds(0.5);
  Look("level reward");
  // Each OK brings up the next panel: level reward, then unlocked feature, then mission reward.
  // The order of these calls is therefore fixed.
  hud->OnPanelRewardOkClicked();
  Seconds(0.8);
  Look("feature unlocked");
  hud->OnFeatureUnlockOkClicked();
  Seconds(0.8);
  Look("mission reward");

  // A failed mission with the offer to skip it, and a message box over the results.
  PlayerStats::lifetimePlayCount = 20;
  Globals::gamesPlayed = 8;
  Ride({.mode = GameMode::Career, .missionWorld = 0, .missionIndex = 5});
  GameStateManager::lifeCount = 0;
  PassCountdown();
  FreezeRide();
  // No time left and no completion flag set by hand, unlike the ride above, so this one ends as a
  // failure.
  gm->timeLeft = 0;
  hud->HandleGameOver();
  Seconds(2);
  Look("mission failed, skip offered");
  // The results stay up beneath the box, so this look covers both of them.
  MenuMessageManager::Instance().Show(MessageBoxType::Info, LanguageHelper::GetMessagePurchaseFailText(),
                                      LanguageHelper::GetOkText(), true, true);
  Seconds(1);
  Look("message box");
  EXPECT_TRUE(problems.empty()) << GetParam() << Join(problems);
}

TEST_P(HudInEveryLanguage, FirstRideHintsFit) {
  PlayerStats::level = 1;
  // Both hints count as not yet shown. This has to be set before the ride starts, along with the
  // level of a new player.
  PlayerStats::everShownTutorialThrottle = PlayerStats::everShownTutorialHighSpeed = false;
  InGameHUDManager::tutorialsNeedScreen = false;
  Ride({.mode = GameMode::Endless});
  PassCountdown();
  Seconds(1.5);
  Look("throttle hint", false);
  FreezeRide();
  // The jump to 150 calls up the second hint, after the throttle hint has had its look.
  SetSpeed(150);
  Seconds(1);
  Look("high-speed hint", false);
  EXPECT_TRUE(problems.empty()) << GetParam() << Join(problems);
}

// LanguageName turns the parameter into the end of the test's name. GoogleTest takes only letters,
// digits and underscores there, and no name twice, which a new entry in kLanguages has to respect.
INSTANTIATE_TEST_SUITE_P(Languages, HudInEveryLanguage, testing::ValuesIn(Localization::kLanguages), LanguageName);

class MenuInEveryLanguage : public testing::TestWithParam<std::string_view> {};

TEST_P(MenuInEveryLanguage, StartScreenMainMenuPanelsAndMessageBoxFit) {
  std::vector<std::string> problems;
  // With false the menu stays on its start screen, which this test looks at before touching
  // through it. The other menu tests use the default and press main menu buttons at once.
  MenuWorld world(false);
  ASSERT_EQ(world.scene(), "menuScene");
  ASSERT_TRUE(Localization::SetLanguage(GetParam()));
  auto look = [&](const std::string& screen) {
    world.Seconds(0.05);
    Audit(world.engine, screen, true, problems);
  };
  look("start screen");
  world.menu().OnTouchToStartButtonClicked();
  world.Seconds(1);
  look("main menu");
  world.Press(&MenuManager::OnGameModeRelaxClicked);
  look("main menu, free ride");
  world.Press(&MenuManager::OnProfileButtonClicked);
  look("profile panel");
  world.Press(&MenuManager::OnProfileCloseClicked);
  world.Press(&MenuManager::OnMainSocialButtonClicked);
  look("social panel");
  world.Press(&MenuManager::OnSocialCloseButtonClicked);
  // The back key asks about leaving only when no panel is open. That is why the social panel is
  // closed first; otherwise the key would be spent on it.
  world.BackKey();
  look("exit panel");
  world.Press(&MenuManager::OnExitPanelNoClicked);
  // A five-digit gold price fills the message's number slot, so the text is tried at a realistic
  // length.
  MenuMessageManager::Instance().Show(MessageBoxType::Info, LanguageHelper::GetMessageUnlockNeedKeyAndGoldText(12345),
                                      LanguageHelper::GetOkText(), true, true);
  world.Seconds(1);
  look("message box");
  EXPECT_TRUE(problems.empty()) << GetParam() << Join(problems);
}

TEST_P(MenuInEveryLanguage, GaragePaintDecalsAndGlovesFit) {
  std::vector<std::string> problems;
  MenuWorld world;
  ASSERT_TRUE(Localization::SetLanguage(GetParam()));
  auto look = [&](const std::string& screen) {
    world.Seconds(0.6);
    Audit(world.engine, screen, true, problems);
  };
  world.Press(&MenuManager::OnMainGarageButtonClicked);
  MenuGarageManager& garage = MenuGarageManager::Instance();
  // Opens a garage sub-panel by its flag. The others are closed first, so two never stand over
  // each other, and the 0.6 s in look gives the new one time to come in.
  auto open = [&](bool& flag) {
    MenuGarageManager::CloseSubPanels();
    flag = true;
  };
  open(MenuGlobals::isPaintActive);
  look("paint panel");
  ASSERT_NE(garage.colorPicker, nullptr);
  // Moving the thumb picks a colour, which puts the panel into its preview state with other
  // buttons than before.
  garage.colorPicker->SetThumbPosition({-100, 30, 0});
  look("paint panel, previewing");
  open(MenuGlobals::isDecalsActive);
  world.Seconds(0.4);
  garage.OnDecal1RightClicked();  // a new decal: apply with its price
  world.Seconds(0.4);
  // A second decal slot is changed as well, so the look sees both previewed together.
  garage.OnDecal2LeftClicked();
  look("decals panel, previewing");
  PlayerStats::totalCash = 0;
  open(MenuGlobals::isGlovesActive);
  look("gloves panel");
  EXPECT_TRUE(problems.empty()) << GetParam() << Join(problems);
}

TEST_P(MenuInEveryLanguage, SettingsAndTheirPanelsFit) {
  std::vector<std::string> problems;
  MenuWorld world;
  ASSERT_TRUE(Localization::SetLanguage(GetParam()));
  auto look = [&](const std::string& screen, bool controls = true) {
    world.Seconds(0.05);
    Audit(world.engine, screen, controls, problems);
  };
  // Tilt steering, so every control shows enabled.
  ControllerStates::steeringType = SteeringType::Tilt;
  world.Press(&MenuManager::OnMainSettingsButtonClicked);
  look("settings");
  MenuSettingsManager& s = MenuSettingsManager::Instance();
  s.comboGraphics->Open();
  look("settings, graphics list open", false);
  s.comboGraphics->Close();
  using Open = void (MenuSettingsManager::*)();
  // One step of the walk through the settings. Either pointer may be null, and that half of the
  // step is then left out.
  struct Panel {
    const char* name;
    Open open, close;
  };
  // The rows depend on their order. The controls panel has no close, because calibration is opened
  // while it is up; the row after calibration has no open and only closes it. The remaining panels
  // open and close within their own row.
  const Panel panels[] = {
      {"advanced", &MenuSettingsManager::OnSettingsAdvancedButtonClicked,
       &MenuSettingsManager::OnAdvancedPanelCloseButtonClicked},
      {"controls", &MenuSettingsManager::OnSettingsControlsButtonClicked, nullptr},
      {"calibration", &MenuSettingsManager::OnCalibrateButtonClicked,
       &MenuSettingsManager::OnCalibrationPanelCloseButtonClicked},
      {"controls again", nullptr, &MenuSettingsManager::OnControlsPanelCloseButtonClicked},
      {"display", &MenuSettingsManager::OnSettingsDisplayButtonClicked,
       &MenuSettingsManager::OnDisplayPanelCloseButtonClicked},
      {"keys", &MenuSettingsManager::OnSettingsKeysButtonClicked, &MenuSettingsManager::OnKeysPanelCloseButtonClicked},
  };
  for (const Panel& p : panels) {
    if (p.open) {
      (s.*p.open)();
      world.Seconds(0.6);
      look(std::string("settings ") + p.name);
    }
    // The name is a C string, so it is compared as a std::string; comparing the pointers would not
    // compare the text.
    if (p.name == std::string("controls")) {
      s.comboSteering->Open();
      look("settings controls, steering list open", false);
      s.comboSteering->Close();
    }
    if (p.close) {
      (s.*p.close)();
      world.Seconds(0.6);
    }
  }
  // The calibration's answer where a tilt sensor is, in place of the description.
  world.input->state().hasAccelerometer = true;
  // A short step lets the menu see the new sensor state before the controls panel opens.
  world.Seconds(0.05);
  s.OnSettingsControlsButtonClicked();
  world.Seconds(0.6);
  s.OnCalibrateButtonClicked();
  world.Seconds(0.6);
  s.OnCalibrationCalibrateClicked();
  look("calibration done");
  EXPECT_TRUE(problems.empty()) << GetParam() << Join(problems);
}

// The garage with its thumbnail strip, then the choice screens with the right info column
// and its cards in.
TEST_P(MenuInEveryLanguage, GarageStripAndRightInfoColumnFit) {
  std::vector<std::string> problems;
  MenuWorld world;
  ASSERT_TRUE(Localization::SetLanguage(GetParam()));
  auto look = [&](const std::string& screen) {
    world.Seconds(1);
    Audit(world.engine, screen, true, problems);
  };
  world.Press(&MenuManager::OnMainGarageButtonClicked);
  look("garage");
  // Every press of Start goes one screen further: from the garage to the game modes, and after
  // time trial is chosen, on to the locations.
  world.Press(&MenuManager::OnStartButtonClicked);
  world.Press(&MenuManager::OnGameModeTimeTrialClicked);
  look("game mode with the column");
  world.Press(&MenuManager::OnStartButtonClicked);
  look("location with the column");
  EXPECT_TRUE(problems.empty()) << GetParam() << Join(problems);
}

TEST_P(MenuInEveryLanguage, StoreAndSponsorCardFit) {
  std::vector<std::string> problems;
  MenuWorld world;
  // The engine takes ownership of the service; the reference stays usable for as long as the world
  // lives, and look needs it.
  auto& ads = world.engine.AddSystem(std::make_unique<StandInAdService>(StandInAdBehaviour::Ok));
  ASSERT_TRUE(Localization::SetLanguage(GetParam()));
  auto look = [&](const std::string& screen, double seconds) {
    // Steps the frames itself instead of calling world.Seconds, so that it can wait for the ad
    // service before each one. The card then moves on by counted frames and not by how fast the
    // service happens to answer.
    for (double t = 0; t < seconds; t += MenuWorld::kFrame) {
      ads.WaitUntilIdle();
      world.engine.Frame(MenuWorld::kFrame);
    }
    Audit(world.engine, screen, true, problems);
  };
  PlayerStats::totalCash = 1234567;
  PlayerStats::totalGold = 98765;
  PlayerStats::totalKeys = 12;
  world.Press(&MenuManager::OnMainStoreButtonClicked);
  look("store", 0.6);
  MenuStoreManager::Instance().OnStoreGold1Clicked();
  // This look ends one second after loading, with the countdown running. The next adds the full
  // video length, ending one second past its end, when the reward is earned.
  look("sponsor card, counting down", SponsorCard::kLoadingSeconds + 1);
  look("sponsor card, reward earned", SponsorCard::kVideoSeconds);
  EXPECT_TRUE(problems.empty()) << GetParam() << Join(problems);
}

TEST_P(MenuInEveryLanguage, GarageUpgradesAndLockPanelFit) {
  std::vector<std::string> problems;
  MenuWorld world;
  ASSERT_TRUE(Localization::SetLanguage(GetParam()));
  auto look = [&](const std::string& screen) {
    world.Seconds(0.6);
    Audit(world.engine, screen, true, problems);
  };
  MotorManager& motors = MotorManager::Instance();
  PlayerStats::totalCash = 987654;
  PlayerStats::level = 4;
  // The widest figures: a maxed stat beside steps with five-digit prices.
  MotorProperties& owned = *motors.GetMotor(0);
  owned.baseUpgradePrice = 12000;
  owned.powerUpgradeCur = owned.powerUpgradeMax;
  owned.handlingBase = 52.5f;
  world.Press(&MenuManager::OnMainGarageButtonClicked);
  look("garage, upgrades");
  // The fields that tell the lock panel's variants apart. storeReady stands for the store's
  // answer, not for a property of the bike.
  struct Locked {
    const char* what;
    bool isGold, isIAP, storeReady;
    int32_t requiredLevel;
  };
  // The player is at level 4, so a required level of 1 is already met, while 30 leaves the gold
  // bike locked by level.
  const Locked bikes[] = {{"garage, cash bike to buy", false, false, false, 1},
                          {"garage, gold bike to unlock early", true, false, false, 30},
                          {"garage, store bike without the store", false, true, false, 1},
                          {"garage, store bike", false, true, true, 1}};
  // All cases rewrite the same bike, so every field that differs is set anew each time and nothing
  // is left over from the case before.
  for (const Locked& l : bikes) {
    MotorProperties& bike = *motors.GetMotor(1);
    bike.isOwned = false;
    bike.isGold = l.isGold;
    bike.isIAP = l.isIAP;
    bike.iapId_Android = l.isIAP ? "bike2" : "";
    bike.price = 1250000;
    bike.requiredLevel = l.requiredLevel;
    TPIAPManager::requestState = l.storeReady ? IAPRequestState::RequestSuccess : IAPRequestState::NotAvailable;
    // Going to bike 0 and back makes the garage load bike 1 again, now with its changed fields.
    MenuGarageManager::Instance().CheckAndLoadMotor(0);
    MenuGarageManager::Instance().CheckAndLoadMotor(1);
    look(l.what);
  }
  // The request state is static and outlives this world, so it is put back for the tests that
  // follow.
  TPIAPManager::requestState = IAPRequestState::NotAvailable;
  EXPECT_TRUE(problems.empty()) << GetParam() << Join(problems);
}

TEST_P(MenuInEveryLanguage, CareerMapWarningLockedWorldAndHelpFit) {
  std::vector<std::string> problems;
  MenuWorld world;
  ASSERT_TRUE(Localization::SetLanguage(GetParam()));
  auto look = [&](const std::string& screen) {
    world.Seconds(0.8);
    Audit(world.engine, screen, true, problems);
  };
  // Ten missions done, the first with its star: the eleventh is Hard for the first bike.
  MissionManager& missions = MissionManager::Instance();
  // Indexes 0 to 9 are the ten completed missions, so index 10 is the eleventh. The star for index
  // 0 comes after the loop, which would otherwise overwrite it.
  for (int32_t i = 0; i < 10; ++i) missions.missionList[0][static_cast<size_t>(i)].missionState = MissionState::Completed;
  missions.missionList[0][0].missionState = MissionState::CompletedWithStar;
  missions.missionList[0][10].missionState = MissionState::ReadyNormal;
  GameStateManager::gameMode = GameMode::Career;
  // The first press leads to the game modes, the second to the career map, as career is already
  // the chosen mode.
  world.Press(&MenuManager::OnStartButtonClicked);
  world.Press(&MenuManager::OnStartButtonClicked);
  look("career map, a mission too hard");
  MenuCareerManager& career = MenuCareerManager::Instance();
  career.OnWorld1Clicked();
  look("career map, the second world not reached");
  career.OnWorld0Clicked();
  world.Seconds(0.4);
  // Pin 0 belongs to the mission given its star above.
  career.OnMissionPinClicked(*career.missionPins_World0[0]);
  look("career map, a mission with its star");
  career.OnCareerHelpButtonClicked();
  look("career help");
  EXPECT_TRUE(problems.empty()) << GetParam() << Join(problems);
}

// Each menu tutorial's bubble beside the widget it explains (stand-ins for the widgets other
// screens have not built yet): its text fits and it stays on screen.
TEST_P(MenuInEveryLanguage, TutorialBubblesFit) {
  std::vector<std::string> problems;
  TutorialWorld world;
  ASSERT_TRUE(Localization::SetLanguage(GetParam()));
  MenuTutorialManager& tutorials = world.tutorials();
  for (MenuTutorial t : {MenuTutorial::PowerUpgradeOnMission, MenuTutorial::ImpossibleMission, MenuTutorial::Career,
                         MenuTutorial::StarterKit, MenuTutorial::CashProm, MenuTutorial::GoldProm,
                         MenuTutorial::BikeProm, MenuTutorial::Profile, MenuTutorial::Cloud}) {
    // A tutorial that does not show ends the test, since the audit after it would look at a screen
    // without a bubble.
    ASSERT_TRUE(tutorials.ShowTutorial(t));
    world.Seconds(0.6);
    Audit(world.engine, "tutorial " + tutorials.bubbles[static_cast<size_t>(t)]->gameObject().name, false, problems);
    tutorials.CloseActiveTutorial();
    // The closed bubble gets time to leave before the next tutorial is asked for, so two are never
    // on screen together.
    world.Seconds(0.7);
  }
  EXPECT_TRUE(problems.empty()) << GetParam() << Join(problems);
}

TEST_P(MenuInEveryLanguage, CloudScreenAndInfoPanelFit) {
  std::vector<std::string> problems;
  // Language and process id in the name keep runs side by side from sharing a folder. It is
  // emptied first, as the test begins with a panel that has no cloud save.
  const auto folder = std::filesystem::temp_directory_path() / ("ls_cloud_layout_" + std::string(GetParam()) + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  MenuWorld world;
  auto service = engine::CreateLocalGameService(folder / "cloud", "local");
  // Only a raw pointer is handed over; the service belongs to this function, so it has to be
  // detached before the function returns.
  TPGameServicesManager::AttachService(service.get());
  MenuCloudManager::profileFolder = folder;
  ASSERT_TRUE(Localization::SetLanguage(GetParam()));
  auto look = [&](const std::string& screen) {
    world.Seconds(0.6);
    Audit(world.engine, screen, true, problems);
  };
  PlayerStats::totalCash = 1234567;
  PlayerStats::totalGold = 98765;
  MenuCloudManager& cloud = MenuCloudManager::Instance();
  world.Press(&MenuManager::OnMainSettingsButtonClicked);
  look("settings with the cloud row");
  world.Press(&MenuManager::OnSettingsCloseButtonClicked);
  cloud.OnSettingsCloudButtonClicked();
  look("cloud panel, no cloud save");
  cloud.OnCloudSaveClicked();
  look("cloud info, save");
  // Confirming writes the save that the rest of the test relies on: the panel opened next shows
  // it, and both the delete and the load question need it.
  cloud.OnCloudInfoSaveClicked();
  look("cloud saved message");
  MenuMessageManager::Instance().HideMessageBox();
  world.Seconds(0.5);
  cloud.OnSettingsCloudButtonClicked();
  look("cloud panel with a cloud save");
  cloud.OnCloudDeleteClicked();
  look("cloud info, delete");
  // The question is closed without confirming, so the save is still there to be loaded.
  cloud.OnCloudInfoCloseClicked();
  world.Seconds(0.5);
  cloud.OnCloudLoadClicked();
  look("cloud info, load");
  cloud.OnCloudInfoLoadClicked();
  look("cloud loaded message");
  MenuMessageManager::Instance().HideMessageBox();
  world.Seconds(0.5);
  PlayerStats::localMaxScoreEndlessOneWay = 1234567;
  PlayerStats::localMaxScoreTimeTrialTwoWay = 7654321;
  TPGameServicesManager::ShowLeaderboards(true);
  look("leaderboards of the local service");
  MenuMessageManager::Instance().HideMessageBox();
  world.Seconds(0.5);
  PlayerStats::lifetimePlayCount = 5;
  PlayerStats::lifetimeMaxSpeed = 300;
  ASSERT_TRUE(MenuAchievementsPanel::Instance().Open());
  look("achievements");
  MenuAchievementsPanel::Instance().OnAchievementsCloseClicked();
  // The unit is changed while the panel is closed, and opening it again builds the texts in miles.
  Globals::speedUnit = SpeedUnit::Mph;
  ASSERT_TRUE(MenuAchievementsPanel::Instance().Open());
  look("achievements in miles");
  Globals::speedUnit = SpeedUnit::Kmh;
  // Undoes the static state: the service is detached while it still exists, and the profile folder
  // is forgotten before its files are removed.
  TPGameServicesManager::AttachService(nullptr);
  MenuCloudManager::profileFolder.clear();
  std::filesystem::remove_all(folder);
  EXPECT_TRUE(problems.empty()) << GetParam() << Join(problems);
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuInEveryLanguage, testing::ValuesIn(Localization::kLanguages), LanguageName);

}  // namespace
}  // namespace ls::test

