// The career map as a player meets it: pins coloured by band for the bike in hand and
// showing what is locked, open or done; the warning that replaces Play; the world tabs;
// picking pins by touch; the map following the selection, dragged and wheeled.
#include <gtest/gtest.h>

#include <string>

#include "bike/motor_manager.h"
#include "bike/motor_properties.h"
#include "career/mission_manager.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "localization/language_helper.h"
#include "mainmenu/menu_world.h"
#include "menus/career/menu_career_manager.h"
#include "menus/menu_item_mover.h"

namespace ls {
namespace {

using test::MenuWorld;

MissionManager& Missions() { return MissionManager::Instance(); }
MenuCareerManager& Career() { return MenuCareerManager::Instance(); }

void Complete(int32_t world, int32_t count, MissionState as = MissionState::Completed) {
  auto& list = Missions().missionList[static_cast<size_t>(world)];
  for (int32_t i = 0; i < count; ++i) list[static_cast<size_t>(i)].missionState = as;
  // The mission after the last one done opens, in the next world after a world's last.
  if (static_cast<size_t>(count) < list.size())
    list[static_cast<size_t>(count)].Unlock();
  else if (static_cast<size_t>(world + 1) < Missions().missionList.size())
    Missions().missionList[static_cast<size_t>(world + 1)][0].Unlock();
}

void OpenCareer(MenuWorld& w) {
  GameStateManager::gameMode = GameMode::Career;
  w.Press(&MenuManager::OnStartButtonClicked);
  w.Press(&MenuManager::OnStartButtonClicked);
  ASSERT_EQ(MenuGlobals::menuMode, MenuMode::Career);
  w.Seconds(1);
}

// Brings the pin into view as a drag would, then taps it.
bool TapPin(MenuWorld& w, int32_t index) {
  MenuCareerManager& c = Career();
  ui::Button* pin = c.missionPins_World0[static_cast<size_t>(index)];
  const glm::vec2 p{pin->transform().localPosition};
  c.world0Map->transform().localPosition = {std::clamp(-p.x, -c.widthDiffW0, c.widthDiffW0),
                                            std::clamp(-p.y, -c.heightDiffW0, c.heightDiffW0), 0};
  w.engine.Frame(test::AppWorld::kFrame);
  return w.Tap(pin->gameObject());
}

std::string SpriteOf(const ui::Button* pin) { return pin->gameObject().GetComponent<ui::Sprite>()->spriteName(); }
bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
bool Shown(const engine::Component* w) { return w && w->gameObject().activeInHierarchy(); }

// --- bands and the warning for the bike in hand

struct BandCase {
  const char* name;
  float powerBase;
  int32_t upgradesDone, upgradesMax;
  MissionState expected;  // of world 0 mission 10 (rating 55: recommended 60, needed 45)
  const char* advice;     // the warning's text key; empty: Play and no warning
};

class CareerBands : public testing::TestWithParam<BandCase> {};

TEST_P(CareerBands, PinsWarningAndAdviceFollowTheBike) {
  const BandCase& c = GetParam();
  MenuWorld w;
  MotorProperties* bike = MotorManager::Instance().GetMotor(GameStateManager::selectedMotorIndex);
  ASSERT_NE(bike, nullptr);
  bike->powerBase = c.powerBase;
  bike->powerUpgradeCur = c.upgradesDone;
  bike->powerUpgradeMax = c.upgradesMax;
  Complete(0, 9);
  OpenCareer(w);
  ASSERT_EQ(Missions().selectedMissionIndex, 9);
  const Mission& m = Missions().GetSelectedMission();
  EXPECT_EQ(m.missionState, c.expected);

  // Every pin of the world wears its mission's state, and the bands follow the power rule.
  const float strength = bike->powerBase + static_cast<float>(bike->powerUpgradeCur * MotorProperties::perUpgradeIncrement);
  const auto& list = Missions().missionList[0];
  ASSERT_EQ(Career().missionPins_World0.size(), list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(SpriteOf(Career().missionPins_World0[i]), MissionStateName(list[i].missionState)) << "pin " << i + 1;
    if (list[i].IsCompleted()) continue;
    const float d = list[i].missionDifficulty;
    EXPECT_EQ(list[i].IsEasy(), MissionManager::IsDifficultyEasy(strength, d)) << "pin " << i + 1;
    EXPECT_EQ(list[i].IsHard(), MissionManager::IsDifficultyImpossible(strength, d)) << "pin " << i + 1;
  }

  const std::string advice = c.advice;
  const bool warned = !advice.empty();
  EXPECT_EQ(Shown(Career().panelMissionWarning), warned);
  EXPECT_EQ(w.menu().btnPlayMover->isInside, !warned);
  EXPECT_EQ(Shown(Career().panelPowerInfoObj), warned);
  if (warned) {
    const bool hard = m.IsHard();
    EXPECT_EQ(Career().lblMissionWarningDescription->key(), advice);
    EXPECT_EQ(Career().btnMissionWarningNext->isInteractable(), !hard);
    EXPECT_EQ(Shown(Career().lblMissionWarningRed), hard);
    EXPECT_EQ(Shown(Career().lblMissionWarningOrange), !hard);
    const bool newBike = advice.rfind("NewBike", 0) == 0;
    EXPECT_EQ(Shown(Career().btnMissionWarningGarage), newBike);
    EXPECT_EQ(Shown(Career().btnMissionWarningUpgrade), !newBike);
    EXPECT_EQ(Career().lblPowerInfo->text(),
              hard ? LanguageHelper::GetPowerNeededText(45) : LanguageHelper::GetPowerRecommendedText(60));
    EXPECT_EQ(Career().lblPowerInfo->color, hard ? Career().pinBgHardColor : Career().pinBgNormalColor);
    EXPECT_EQ(Career().pinBg->color, hard ? Career().pinBgHardColor : Career().pinBgNormalColor);
  } else {
    EXPECT_EQ(Career().pinBg->color, Career().pinBgEasyColor);
  }
  // A Normal mission may be ridden all the same from the warning; a Hard one may not.
  if (warned && m.IsNormal()) {
    Career().OnMissionWarningNextClicked();
    EXPECT_TRUE(w.StepUntilScene("loadingScene", 0.6));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bikes, CareerBands,
    testing::Values(BandCase{"StrongBike", 70, 0, 5, MissionState::ReadyEasy, ""},
                    BandCase{"UpgradesWouldMakeItEasy", 50, 0, 5, MissionState::ReadyNormal, "UpgradeRecommended"},
                    BandCase{"UpgradesFallShort", 50, 0, 1, MissionState::ReadyNormal, "NewBikeRecommended"},
                    BandCase{"FullyUpgradedNormal", 45, 1, 1, MissionState::ReadyNormal, "NewBikeRecommended"},
                    BandCase{"WeakButUpgradable", 30, 0, 5, MissionState::ReadyHard, "UpgradeNeeded"},
                    BandCase{"WeakForGood", 30, 0, 2, MissionState::ReadyHard, "NewBikeNeeded"}),
    [](const testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

// --- the selected mission's panels

TEST(CareerMissionPanels, LockedCompletedAndStarredMissionsReadAsTheyAre) {
  MenuWorld w;
  Complete(0, 3);
  Missions().missionList[0][1].missionState = MissionState::CompletedWithStar;
  Missions().missionList[0][1].highestScore = 12345;
  OpenCareer(w);
  MenuCareerManager& c = Career();

  // A completed mission pays its repeat reward; its star is still to earn.
  ASSERT_TRUE(TapPin(w, 0));
  ASSERT_EQ(Missions().selectedMissionIndex, 0);
  const Mission& first = Missions().missionList[0][0];
  EXPECT_EQ(c.lblCareerInfoCashValue->text(), Utility::IntToStr(first.GetCashReward()));
  EXPECT_LT(first.GetCashReward(), first.cashReward);
  EXPECT_FALSE(Shown(c.imgTick));
  EXPECT_TRUE(Shown(c.bonusGlow));
  EXPECT_EQ(c.lblMissionInfoHighestScoreValue->text(), "-");
  EXPECT_TRUE(c.missionPins_World0[0]->transform().Find("Star")->gameObject().activeSelf());

  // The starred one: the bonus greyed, crossed out and ticked; its best score shown.
  ASSERT_TRUE(TapPin(w, 1));
  ASSERT_EQ(Missions().selectedMissionIndex, 1);
  EXPECT_TRUE(Shown(c.imgTick));
  EXPECT_TRUE(Shown(c.imgLine1));
  EXPECT_TRUE(Shown(c.imgLine2));
  EXPECT_FALSE(Shown(c.bonusGlow));
  EXPECT_EQ(c.lblCareerInfoGoldMission->color, c.greyedColor);
  EXPECT_EQ(c.lblMissionInfoHighestScoreValue->text(), Utility::IntToStr(12345));
  EXPECT_EQ(SpriteOf(c.missionPins_World0[1]), "CompletedWithStar");

  // A locked one can be looked at: number only, and Play stays off.
  ASSERT_TRUE(TapPin(w, 4));
  ASSERT_EQ(Missions().selectedMissionIndex, 4);
  EXPECT_EQ(c.lblMissionInfoHeader->text(), LanguageHelper::GetMissionXText(5));
  EXPECT_FALSE(Shown(c.lblMissionInfoHighestScoreValue));
  EXPECT_FLOAT_EQ(c.imgMissionInfoBg->size.y, 34);
  EXPECT_FALSE(Shown(c.panelMissionWarning));
  EXPECT_FALSE(w.menu().btnPlay->isInteractable());
  // The ride takes the looked-at mission's place and time.
  EXPECT_EQ(GameStateManager::location, Missions().missionList[0][4].location);
  EXPECT_EQ(GameStateManager::timeOfDay, Missions().missionList[0][4].timeOfDay);

  // Tapping the selected pin again changes nothing.
  const glm::vec3 ringAt = c.pinBgTrans->localPosition;
  ASSERT_TRUE(TapPin(w, 4));
  EXPECT_EQ(Missions().selectedMissionIndex, 4);
  EXPECT_EQ(c.pinBgTrans->localPosition, ringAt);
  EXPECT_NEAR(c.missionPins_World0[4]->transform().localScale.x, 1.3f, 1e-3f);
}

// --- the world tabs

struct WorldCase {
  const char* name;
  int32_t doneW0, doneW1;
  int32_t opensWorld, opensMission;
  int32_t tab;  // the tab then pressed
  int32_t world, mission;
  bool lockedNote;  // "finish the world before" over the map
  bool playable;
};

class CareerWorlds : public testing::TestWithParam<WorldCase> {};

TEST_P(CareerWorlds, TabsShowTheirWorldOnItsFirstOpenMission) {
  const WorldCase& c = GetParam();
  MenuWorld w;
  // A bike that finds every mission easy, so Play is the only question.
  MotorManager::Instance().GetMotor(GameStateManager::selectedMotorIndex)->powerBase = 1000;
  if (c.doneW0) Complete(0, c.doneW0);
  if (c.doneW1) Complete(1, c.doneW1);
  OpenCareer(w);
  EXPECT_EQ(Missions().selectedWorldIndex, c.opensWorld);
  EXPECT_EQ(Missions().selectedMissionIndex, c.opensMission);
  EXPECT_EQ(Shown(Career().imgWorld1Lock), c.doneW0 < 42);

  ui::Label* tabLabel = c.tab == 0 ? Career().lblWorld0 : Career().lblWorld1;
  ASSERT_TRUE(w.Tap(tabLabel->transform().parent()->gameObject()));
  EXPECT_EQ(Missions().selectedWorldIndex, c.world);
  EXPECT_EQ(Missions().selectedMissionIndex, c.mission);
  EXPECT_EQ(Shown(Career().scrollViewPanelW0), c.world == 0);
  EXPECT_EQ(Shown(Career().scrollViewPanelW1), c.world == 1);
  EXPECT_EQ(Shown(Career().imgWorld0Selection), c.world == 0);
  EXPECT_EQ(Shown(Career().panelWorldLocked), c.lockedNote);
  EXPECT_EQ(Career().lblMissionInfoHeader->text(),
            LanguageHelper::GetMissionXText(MenuCareerManager::CareerNumber(c.world, c.mission)));
  // The ring and the bubble went along to the world shown.
  EXPECT_TRUE(Shown(Career().pinBg));
  EXPECT_EQ(Career().pinBgTrans->parent(), &(c.world == 0 ? Career().world0Map : Career().world1Map)->transform());
  w.Seconds(0.1);
  EXPECT_EQ(w.menu().btnPlay->isInteractable(), c.playable);
}

INSTANTIATE_TEST_SUITE_P(
    Progress, CareerWorlds,
    testing::Values(WorldCase{"FreshPeeksAtWorldTwo", 0, 0, 0, 0, 1, 1, 0, true, false},
                    WorldCase{"WorldOneDoneLooksBack", 42, 0, 1, 0, 0, 0, 41, false, true},
                    WorldCase{"BackToWorldTwoWhereItStands", 42, 3, 1, 3, 1, 1, 3, false, true},
                    WorldCase{"HalfWayThroughWorldOne", 20, 0, 0, 20, 0, 0, 20, false, true}),
    [](const testing::TestParamInfo<WorldCase>& info) { return std::string(info.param.name); });

TEST(CareerWorlds, WorldTwoStartsAtNumberFortyThreeAndReopeningForgetsTheTab) {
  MenuWorld w;
  Complete(0, 42);
  OpenCareer(w);
  EXPECT_EQ(Career().lblMissionInfoHeader->text(), LanguageHelper::GetMissionXText(43));
  Career().OnWorld0Clicked();
  w.Seconds(0.4);
  ASSERT_EQ(Missions().selectedWorldIndex, 0);
  w.Press(&MenuManager::OnBackButtonClicked);
  w.Press(&MenuManager::OnStartButtonClicked);
  EXPECT_EQ(Missions().selectedWorldIndex, 1);
  EXPECT_EQ(Missions().selectedMissionIndex, 0);
}

// --- the map under the finger

TEST(CareerMapScrolling, FollowsTheSelectionAndTakesDragAndWheelWithinItsEdges) {
  MenuWorld w;
  Complete(0, 20);
  OpenCareer(w);
  MenuCareerManager& c = Career();
  ui::ScrollView& view = *c.scrollViewPanelW0;
  const glm::vec2 limit{c.widthDiffW0, c.heightDiffW0};
  ASSERT_GT(limit.x, 0);
  auto at = [&] { return glm::vec2(c.world0Map->transform().localPosition); };
  auto within = [&](glm::vec2 p) { return std::fabs(p.x) <= limit.x + 0.5f && std::fabs(p.y) <= limit.y + 0.5f; };
  // The selected pin comes to the middle of the view as far as the edges allow.
  w.Seconds(1.5);
  const glm::vec2 pin{c.missionPins_World0[20]->transform().localPosition};
  EXPECT_NEAR(at().x, std::clamp(-pin.x, -limit.x, limit.x), 2);
  EXPECT_TRUE(within(at()));

  // A drag moves the map with the finger, and it springs back inside its edges.
  ui::UiRoot& root = *ui::UiRoot::Of(view.gameObject());
  const glm::vec2 centre = view.screenBounds().center();
  const glm::vec2 before = at();
  root.PointerDown(3, centre);
  for (int i = 1; i <= 10; ++i) {
    root.PointerMove(3, centre + glm::vec2(-30.f * static_cast<float>(i), 0));
    w.engine.Frame(test::AppWorld::kFrame);
  }
  root.PointerUp(3, centre + glm::vec2(-300, 0));
  EXPECT_LT(at().x, before.x - 100);
  EXPECT_EQ(Missions().selectedMissionIndex, 20);  // a drag picks nothing
  w.Seconds(2);
  EXPECT_TRUE(within(at()));

  // The wheel scrolls along the road and never past the end.
  engine::InputState& input = w.input->state();
  input.mousePosition = centre;
  const float x0 = at().x;
  input.mouseScroll = -1;
  w.engine.Frame(test::AppWorld::kFrame);
  input.mouseScroll = 0;
  w.engine.Frame(test::AppWorld::kFrame);
  EXPECT_NEAR(at().x, std::max(-limit.x, x0 - view.wheelStep.x), 1);
  for (int i = 0; i < 60; ++i) {
    input.mouseScroll = -1;
    w.engine.Frame(test::AppWorld::kFrame);
  }
  input.mouseScroll = 0;
  EXPECT_NEAR(at().x, -limit.x, 0.5f);
  EXPECT_TRUE(within(at()));
}

TEST(CareerHelp, OpensOverTheMapOnceAskedAndTheBackKeyClosesIt) {
  MenuWorld w;
  OpenCareer(w);
  ASSERT_FALSE(PlayerStats::everOpenedCareerHelpMenu);
  Career().OnCareerHelpButtonClicked();
  w.Seconds(0.6);
  EXPECT_TRUE(MenuGlobals::isCareerHelpActive);
  EXPECT_TRUE(MenuGlobals::isModalBackgroundLevel1Active);
  EXPECT_TRUE(PlayerStats::everOpenedCareerHelpMenu);
  w.BackKey();
  EXPECT_FALSE(MenuGlobals::isCareerHelpActive);
  EXPECT_FALSE(MenuGlobals::isModalBackgroundLevel1Active);
  EXPECT_EQ(MenuGlobals::menuMode, MenuMode::Career);
}

}  // namespace
}  // namespace ls
