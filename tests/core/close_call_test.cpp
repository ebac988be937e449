// Close passes: the bonus table, its multipliers, the pop-ups and the Career time bonus.
#include <gtest/gtest.h>

#include <string>

#include "ride_fixture.h"

namespace ls::test {
namespace {

struct BonusCase {
  const char* name;
  float kmh;
  int comboBefore;
  bool wheeling;
  bool opposite;
  int bonus;
};

class CloseCallBonus : public RideTest, public testing::WithParamInterface<BonusCase> {};

TEST_P(CloseCallBonus, IsSpeedBonusCappedByComboRoundedToTens) {
  const BonusCase& c = GetParam();
  StartRide();
  SetBike(c.kmh, c.opposite, c.wheeling);
  gm->combo = c.comboBefore;
  gm->CloseCall(true);
  EXPECT_EQ(gm->combo, c.comboBefore + 1);
  EXPECT_FLOAT_EQ(gm->score, static_cast<float>(c.bonus));
  EXPECT_EQ(std::string(hud->lastPopupText.data()), "+" + std::to_string(c.bonus));
  EXPECT_EQ(std::string(hud->comboText.data()), std::to_string(c.comboBefore + 1));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CloseCallBonus,
    testing::Values(BonusCase{"At180FirstOfCombo", 180, 0, false, false, 100},
                    BonusCase{"At180LongCombo", 180, 29, false, false, 2100},
                    BonusCase{"At100Combo5", 100, 4, false, false, 500},
                    BonusCase{"At100Combo9", 100, 8, false, false, 500},
                    // int(105 + 500) = 605 under the cap of 900, down to 600.
                    BonusCase{"At105Point25Combo9", 105.25f, 8, false, false, 600},
                    BonusCase{"WheelingDoubles", 180, 29, true, false, 4200},
                    BonusCase{"OppositeTriples", 180, 29, false, true, 6300},
                    BonusCase{"WheelingInOppositeSixfold", 180, 29, true, true, 12600},
                    // Below 100 km/h the speed part shrinks; truncation goes toward zero.
                    BonusCase{"At90", 90, 9, false, false, 300}),
    [](const testing::TestParamInfo<BonusCase>& info) { return std::string(info.param.name); });

TEST_F(RideTest, PopUpColourAndPlaceFollowTheBand) {
  StartRide();
  struct Case {
    bool opposite, wheeling;
    glm::vec4 InGameHUDManager::*color;
    bool atBottom;
  };
  for (const Case& c : {Case{false, false, &InGameHUDManager::textOrangeColor, false},
                        Case{true, false, &InGameHUDManager::textGreenColor, false},
                        Case{false, true, &InGameHUDManager::textWheelieColor, true}}) {
    SetBike(150, c.opposite, c.wheeling);
    Steps(1);  // the band is that of the last step
    gm->CloseCall(false);
    EXPECT_EQ(hud->lastPopupColor, hud->*c.color);
    EXPECT_EQ(hud->lastPopupAtBottom, c.atBottom);
    EXPECT_EQ(hud->lastPopupLocation, CloseCallLocation::Right);
    EXPECT_FALSE(hud->lastPopupHasSecondsText);
  }
  gm->CloseCall(true);
  EXPECT_EQ(hud->lastPopupLocation, CloseCallLocation::Left);
}

TEST_F(RideTest, CareerPassAddsTimeNotScore) {
  GameStateManager::gameMode = GameMode::Career;
  StartRide();
  gm->timeLeft = 30;
  SetBike(180, true);
  gm->CloseCall(true);
  EXPECT_EQ(gm->score, 0);
  EXPECT_NEAR(gm->timeLeft, 30.1f, 1e-5);
  EXPECT_EQ(std::string(hud->lastPopupText.data()), "+0.1");
  EXPECT_EQ(hud->lastPopupColor, hud->textGreenColor);
  EXPECT_TRUE(hud->lastPopupHasSecondsText);
  SetBike(180, false, true);
  gm->CloseCall(false);
  EXPECT_EQ(gm->score, 0);
  EXPECT_NEAR(gm->timeLeft, 30.4f, 1e-5);
  EXPECT_EQ(std::string(hud->lastPopupText.data()), "+0.3");
  EXPECT_EQ(hud->lastPopupColor, hud->textWheelieColor);
  EXPECT_TRUE(hud->lastPopupAtBottom);
  EXPECT_EQ(gm->overtakeCount, 2);
}

TEST_F(RideTest, RelaxIgnoresPasses) {
  GameStateManager::gameMode = GameMode::Relax;
  StartRide();
  SetBike(180);
  gm->CloseCall(true);
  EXPECT_EQ(gm->combo, 0);
  EXPECT_EQ(gm->overtakeCount, 0);
  EXPECT_EQ(gm->score, 0);
  EXPECT_EQ(hud->closeCallPopupCount, 0);
}

}  // namespace
}  // namespace ls::test
