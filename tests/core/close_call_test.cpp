// Close passes: the bonus table, its multipliers, what the ride reports and the Career time
// bonus.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "ride_fixture.h"

namespace ls::test {
namespace {

// Checks what a close pass earns: points in the scoring modes, seconds in Career, nothing in
// Relax. One table drives whole rides through CloseCall and reads back the combo, the score and
// the logged reports; a second calls the static CloseCallBonus directly with extreme speeds and
// combos. The remaining tests set speed, lane and wheelie on the bike by hand and check the
// report's band, side and seconds. The bike's state has to be set before the pass, since that is
// what the bonus is worked out from.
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
  // The pass raises the combo first and works out the bonus from the new value, so a combo of 0 is
  // capped as 1 and earns at most 100.
  gm->combo = c.comboBefore;
  gm->CloseCall(true);
  EXPECT_EQ(gm->combo, c.comboBefore + 1);
  EXPECT_FLOAT_EQ(gm->score, static_cast<float>(c.bonus));
  // Fatal on failure, because the first report is read right after.
  ASSERT_EQ(log.closeCalls.size(), 1u);
  EXPECT_EQ(log.closeCalls[0].bonus, c.bonus);
  EXPECT_EQ(log.closeCalls[0].isWheeling, c.wheeling);
  EXPECT_EQ(log.combos, std::vector<int32_t>{c.comboBefore + 1});
}

// The speed part is 500 points at 100 km/h and 20 more for each km/h above, and the cap is 100
// times the combo. At 180 km/h that is 500 + 80 * 20 = 2100, cut to 100 on the first pass and paid
// in full on the thirtieth. Wheeling doubles the result and the opposite lane triples it. At 90
// km/h the speed part is 500 - 200 = 300.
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

struct ClampCase {
  const char* name;
  float kmh;
  int32_t combo;
  bool wheeling, opposite;
  int32_t bonus;
};
class CloseCallClamp : public testing::TestWithParam<ClampCase> {};

// Any reading of the speed, however wild, gives the points of a speed a bike can reach.
TEST_P(CloseCallClamp, StaysWithinAnIntAtAnySpeed) {
  const ClampCase& c = GetParam();
  // Needs no ride, as the function is static and takes everything it uses as arguments.
  EXPECT_EQ(GameManager::CloseCallBonus(c.kmh, c.combo, c.wheeling, c.opposite), c.bonus);
}

constexpr float kInf = std::numeric_limits<float>::infinity();
// Speeds count as 0 to 500 km/h. The top gives 500 + 400 * 20 = 8500, or 51000 with both
// multipliers. Not-a-number and minus infinity count as 0, which gives 500 - 2000 = -1500. A
// hundred times INT32_MAX does not fit in 32 bits, so the last case would show a cap that had
// wrapped round.
INSTANTIATE_TEST_SUITE_P(
    Speeds, CloseCallClamp,
    testing::Values(ClampCase{"AtTheCeiling", 500, 1000, false, false, 8500},
                    ClampCase{"PastTheCeiling", 501, 1000, false, false, 8500},
                    ClampCase{"Million", 1e6f, INT32_MAX, false, false, 8500},
                    ClampCase{"LargestFloat", std::numeric_limits<float>::max(), INT32_MAX, true, true, 51000},
                    ClampCase{"Infinite", kInf, INT32_MAX, true, true, 51000},
                    ClampCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 1, false, false, -1500},
                    ClampCase{"MinusInfinite", -kInf, 1, false, false, -1500},
                    ClampCase{"LongestComboCapsAtSpeed", 180, INT32_MAX, false, false, 2100}),
    [](const testing::TestParamInfo<ClampCase>& info) { return std::string(info.param.name); });

TEST_F(RideTest, TamperedSpeedEarnsOnlyTheCeilingsPoints) {
  StartRide();
  // Long enough that the combo's cap of about 100000 does not come into play, so the speed ceiling
  // alone decides the 8500.
  gm->combo = 1000;
  bike->curSpeed = std::numeric_limits<float>::max();
  gm->CloseCall(true);
  EXPECT_FLOAT_EQ(gm->score, 8500);
}

TEST_F(RideTest, ReportCarriesTheBandOfTheLastStepAndTheSide) {
  StartRide();
  struct Case {
    bool opposite, wheeling;
    ScoreBoostState band;
  };
  // Plain riding, the opposite lane and a wheelie each have their own band.
  for (const Case& c : {Case{false, false, ScoreBoostState::One}, Case{true, false, ScoreBoostState::Two},
                        Case{false, true, ScoreBoostState::Wheelie}}) {
    SetBike(150, c.opposite, c.wheeling);
    Steps(1);  // the band is that of the last step
    gm->CloseCall(false);
    EXPECT_EQ(log.closeCalls.back().band, c.band);
    // CloseCall's argument tells the side: false is reported as Right, true as Left.
    EXPECT_EQ(log.closeCalls.back().where, CloseCallLocation::Right);
    EXPECT_EQ(log.closeCalls.back().secondsAdded, 0);
  }
  gm->CloseCall(true);
  EXPECT_EQ(log.closeCalls.back().where, CloseCallLocation::Left);
}

TEST_F(RideTest, CareerPassAddsTimeNotScore) {
  GameStateManager::gameMode = GameMode::Career;
  StartRide();
  // No step runs in this test, so the clock moves only by what the passes add.
  gm->timeLeft = 30;
  SetBike(180, true);
  gm->CloseCall(true);
  EXPECT_EQ(gm->score, 0);
  // The pass in the opposite lane is worth 0.1 s. The wheelie pass below adds 0.3 s, so 30 becomes
  // 30.1 and then 30.4.
  EXPECT_NEAR(gm->timeLeft, 30.1f, 1e-5);
  SetBike(180, false, true);
  gm->CloseCall(false);
  EXPECT_EQ(gm->score, 0);
  EXPECT_NEAR(gm->timeLeft, 30.4f, 1e-5);
  ASSERT_EQ(log.closeCalls.size(), 2u);
  EXPECT_EQ(log.closeCalls[0].bonus, 0);
  EXPECT_NEAR(log.closeCalls[0].secondsAdded, 0.1f, 1e-6);
  EXPECT_FALSE(log.closeCalls[0].isWheeling);
  EXPECT_EQ(log.closeCalls[1].bonus, 0);
  EXPECT_NEAR(log.closeCalls[1].secondsAdded, 0.3f, 1e-6);
  EXPECT_TRUE(log.closeCalls[1].isWheeling);
  EXPECT_EQ(gm->overtakeCount, 2);
}

TEST_F(RideTest, RelaxIgnoresPasses) {
  GameStateManager::gameMode = GameMode::Relax;
  StartRide();
  SetBike(180);
  gm->CloseCall(true);
  // The pass has to be dropped before it touches anything: combo, count and score stay at zero and
  // no event is sent.
  EXPECT_EQ(gm->combo, 0);
  EXPECT_EQ(gm->overtakeCount, 0);
  EXPECT_EQ(gm->score, 0);
  EXPECT_TRUE(log.closeCalls.empty());
  EXPECT_TRUE(log.combos.empty());
}

}  // namespace
}  // namespace ls::test
