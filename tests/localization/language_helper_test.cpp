// Each accessor reads its own key and fills its placeholders the way its caller expects.
#include "localization/language_helper.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/utility.h"
#include "localization/localization.h"
#include "localization/text_keys.h"

namespace ls {
namespace {

// Every key's English text becomes "<key>[%1|%2|%3]", so an output shows which key was read
// and what went into each placeholder.
TextTable EchoTable() {
  std::vector<PoEntry> entries;
  // Collects into the one `entries` vector, so both key lists end up in a single table. The middle
  // field, the English source text, stays empty: look-ups go by key, so nothing here needs it.
  auto add = [&](std::span<const std::string_view> keys) {
    for (std::string_view k : keys)
      entries.push_back(PoEntry{std::string(k), "", std::string(k) + "[%1|%2|%3]"});
  };
  // Both lists are needed: an accessor whose key is in neither would get the bare key back,
  // without the brackets, and its case below would fail.
  add(text_keys::kFixedKeys);
  add(text_keys::kRunTimeKeys);
  return TextTable::FromEntries(entries);
}

// Runs each test on the echo table as English. The language tables and the speed unit are
// process-wide statics, so both are reset before a test, whatever ran earlier, and again after it,
// so that a test which switches to miles cannot change the next one.
class LanguageHelperTest : public testing::Test {
 protected:
  void SetUp() override {
    Localization::ResetToDefaults();
    Globals::ResetToDefaults();
    Localization::InstallTable("English", EchoTable());
  }
  void TearDown() override {
    Localization::ResetToDefaults();
    Globals::ResetToDefaults();
  }
};

// One accessor call and the exact text it must give. `call` is a function and not a ready string
// because the cases are built before any fixture's SetUp has run; calling it inside the test body
// makes the look-up happen after the echo table is installed. `name` becomes part of the test's
// name, so it has to be unique and made of letters and digits.
struct AccessorCase {
  const char* name;
  std::function<std::string()> call;
  const char* expected;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second testing::Test
// base beside the one LanguageHelperTest already has.
class Accessors : public LanguageHelperTest, public testing::WithParamInterface<AccessorCase> {};

TEST_P(Accessors, ReadTheirKeyAndFillPlaceholders) {
  // Compares std::string with const char*, so the characters are compared and not the pointers.
  EXPECT_EQ(GetParam().call(), GetParam().expected);
}

using LH = LanguageHelper;
// How to read the expected texts: a filled text has its unused placeholders emptied, so one
// argument gives `[2||]`, while an accessor that fills nothing leaves `[%1|%2|%3]` as it is.
// Number formatting is pinned too: award cash stays plain (12500), but purchase and unlock prices
// are grouped (1800000 becomes 1,800,000, and -1500 becomes -1,500). Arguments passed as strings,
// such as "$1,99", go in untouched. Mission texts take the time first, so (90, 25) gives
// `[90|25|]`.
INSTANTIATE_TEST_SUITE_P(
    All, Accessors,
    testing::Values(
        AccessorCase{"AwardCash", [] { return LH::GetAwardCashText(12500); }, "AwardCash[12500||]"},
        AccessorCase{"AwardGold", [] { return LH::GetAwardGoldText(2); }, "AwardGold[2||]"},
        AccessorCase{"LevelUp", [] { return LH::GetLevelUpRewardDescText(17); },
                     "LevelUpDesc[17||]"},
        AccessorCase{"TotalKeys", [] { return LH::GetTotalKeysText(0); }, "TotalKeys[0||]"},
        AccessorCase{"RequireLevel", [] { return LH::GetRequireLevelText(14); },
                     "RequireLevel[14||]"},
        AccessorCase{"MissionX", [] { return LH::GetMissionXText(43); }, "MissionX[43||]"},
        AccessorCase{"PowerNeeded", [] { return LH::GetPowerNeededText(1205); },
                     "PowerNeeded[1205||]"},
        AccessorCase{"PowerRecommended", [] { return LH::GetPowerRecommendedText(110); },
                     "PowerRecommended[110||]"},
        AccessorCase{"PurchaseCash", [] { return LH::GetMessagePurchaseCashText(1800000); },
                     "MessagePurchaseCash[1,800,000||]"},
        AccessorCase{"PurchaseGold", [] { return LH::GetMessagePurchaseGoldText(1800); },
                     "MessagePurchaseGold[1,800||]"},
        AccessorCase{"SkipMission", [] { return LH::GetMessageSkipMissionText("1,000"); },
                     "MessageSkipMission[1,000||]"},
        AccessorCase{"NeedCash", [] { return LH::GetMessageUnlockNeedCashText(25000); },
                     "MessageUnlockNeedCash[25,000||]"},
        AccessorCase{"NeedGold", [] { return LH::GetMessageUnlockNeedGoldText(999); },
                     "MessageUnlockNeedGold[999||]"},
        AccessorCase{"NeedKeyAndCash", [] { return LH::GetMessageUnlockNeedKeyAndCashText(1000); },
                     "MessageUnlockNeedKeyAndCash[1,000||]"},
        AccessorCase{"NeedKeyAndGold", [] { return LH::GetMessageUnlockNeedKeyAndGoldText(-1500); },
                     "MessageUnlockNeedKeyAndGold[-1,500||]"},
        AccessorCase{"StoreSellCash",
                     [] { return LH::GetMessageStoreSellCashText(4321, 60000, "$1,99"); },
                     "MessageStoreSellCash[4,321|60,000|$1,99]"},
        AccessorCase{"StoreSellGold",
                     [] { return LH::GetMessageStoreSellGoldText(15, 20, "0.99 EUR"); },
                     "MessageStoreSellGold[15|20|0.99 EUR]"},
        AccessorCase{"FinishInTime", [] { return LH::GetMissionFinishInTimeText(); },
                     "Finish_in_Time[%1|%2|%3]"},
        AccessorCase{"CompleteEarly", [] { return LH::GetMissionCompleteEarlyText(20); },
                     "Complete_Early[20||]"},
        AccessorCase{"Overtakes", [] { return LH::GetMissionOvertakeText(90, 25); },
                     "Y_Overtakes_in_X_Secs[90|25|]"},
        AccessorCase{"MaxCombo", [] { return LH::GetMissionMaxComboText(45, 8); },
                     "Y_MaxCombo_in_X_Secs[45|8|]"},
        AccessorCase{"DistanceKm", [] { return LH::GetMissionDistanceText(60, 5); },
                     "Y_Distance_in_X_Secs[60|5|]"},
        AccessorCase{"CloudDate", [] { return LH::GetCloudDateText("12/22/2026 10:15 PM"); },
                     "CloudDate[12/22/2026 10:15 PM||]"},
        AccessorCase{"CloudCash", [] { return LH::GetCloudTotalCashText("-"); },
                     "CloudTotalCash[-||]"},
        AccessorCase{"CloudGold", [] { return LH::GetCloudTotalGoldText("35"); },
                     "CloudTotalGold[35||]"},
        AccessorCase{"CloudBikes", [] { return LH::GetCloudUnlockedBikesText("4"); },
                     "CloudUnlockedBikes[4||]"},
        AccessorCase{"CloudSummary", [] { return LH::GetCloudSummaryText("120,000", "35", "4"); },
                     "CloudSummarySmallLetters[120,000|35|4]"},
        AccessorCase{"Sale", [] { return LH::GetSaleDescriptionText("120,000"); },
                     "IAP_Sale_Description[120,000||]"},
        AccessorCase{"SaleGold", [] { return LH::GetSaleDescriptionGoldText("250"); },
                     "IAP_Sale_Description_Gold[250||]"},
        AccessorCase{"BikeSale", [] { return LH::GetBikeSaleText("Vesper R6"); },
                     "Bike3_Sale_Description[Vesper R6||]"},
        AccessorCase{"GameMode", [] { return LH::GetGameModeText(GameMode::Relax); },
                     "Relax[%1|%2|%3]"},
        AccessorCase{"Difficulty", [] { return LH::GetDifficultyModeText(DifficultyMode::TwoWay); },
                     "TwoWay[%1|%2|%3]"},
        AccessorCase{"Location", [] { return LH::GetLocationText(Location::Winter); },
                     "Winter[%1|%2|%3]"},
        AccessorCase{"TimeOfDay", [] { return LH::GetTimeOfDayText(TimeOfDay::Evening); },
                     "Evening[%1|%2|%3]"},
        AccessorCase{"Quality", [] { return LH::GetGraphicsQualityText(GraphicsQuality::Low); },
                     "Low[%1|%2|%3]"},
        AccessorCase{"Plain", [] { return LH::GetMessage_GGS_Error_ShortText(); },
                     "Message_GGS_Error_Short[%1|%2|%3]"},
        AccessorCase{"RunTimeKey", [] { return LH::GetTextFromKey("NewBikeNeeded"); },
                     "NewBikeNeeded[%1|%2|%3]"}),
    [](const auto& info) { return std::string(info.param.name); });

// The distance is passed in kilometres whatever the unit; only the shown figure is converted, and
// the time in %1 is not touched. The DistanceKm case above covers the default unit, where 5 stays
// a whole number under the key without `_Miles`.
TEST_F(LanguageHelperTest, DistanceInMilesUsesItsOwnKeyWithOneDecimal) {
  Globals::speedUnit = SpeedUnit::Mph;
  // 5 km = 3.106855 mi; 100 km = 62.1371 mi.
  EXPECT_EQ(LH::GetMissionDistanceText(60, 5), "Y_Distance_in_X_Secs_Miles[60|3.1|]");
  EXPECT_EQ(LH::GetMissionDistanceText(240, 100), "Y_Distance_in_X_Secs_Miles[240|62.1|]");
  // Zero keeps its decimal as well: 0.0 and not 0.
  EXPECT_EQ(LH::GetMissionDistanceText(30, 0), "Y_Distance_in_X_Secs_Miles[30|0.0|]");
}

// Covers repeats (`%2%2` gives `bb`), and a number beyond the third argument: `%4` is not a
// placeholder and stays in the text.
TEST_F(LanguageHelperTest, FillsEveryOccurrenceInOrder) {
  EXPECT_EQ(LH::FillPlaceholders("%1 and %1, %2%2, %3 not %4", "a", "b", "c"),
            "a and a, bb, c not %4");
  // %1 goes first, so a placeholder inside the first argument is filled by the second.
  EXPECT_EQ(LH::FillPlaceholders("[%1]", "%2", "x"), "[x]");
  // Trailing arguments may be left out, and an argument with no place to go is dropped without
  // changing the text.
  EXPECT_EQ(LH::FillPlaceholders("no placeholders", "a"), "no placeholders");
}

// The same accessors on the shipped tables: the texts players see carry the figures.
class ShippedTexts : public testing::TestWithParam<std::string_view> {
 protected:
  void SetUp() override {
    Localization::ResetToDefaults();
    Globals::ResetToDefaults();
    // A fatal failure in SetUp makes gtest skip the test body, so a language that cannot be set
    // fails here once and its texts are not checked in some other language. TearDown still runs.
    ASSERT_TRUE(Localization::SetLanguage(GetParam()));
  }
  void TearDown() override {
    Localization::ResetToDefaults();
    Globals::ResetToDefaults();
  }
};

// Runs once per language. The later checks pick texts by index, so a new text belongs at the end
// of the list.
TEST_P(ShippedTexts, AccessorsLeaveNoPlaceholderBehind) {
  const std::vector<std::string> texts = {
      LH::GetAwardGoldText(2),
      LH::GetMessageStoreSellCashText(4321, 60000, "$1.99"),
      LH::GetMissionDistanceText(60, 5),
      LH::GetCloudSummaryText("120,000", "35", "4"),
      LH::GetMissionOvertakeText(90, 25),
  };
  for (const std::string& t : texts) {
    // Looks for a bare percent sign, which also catches a mistyped placeholder such as `% 1`. It
    // follows that these five texts cannot use a literal percent sign in any language.
    EXPECT_EQ(t.find('%'), std::string::npos) << GetParam() << ": " << t;
  }
  // A translation that left out a placeholder altogether would pass the loop above, so the figures
  // themselves are looked for too.
  EXPECT_NE(texts[0].find('2'), std::string::npos) << texts[0];
  EXPECT_NE(texts[1].find("4,321"), std::string::npos) << texts[1];
  EXPECT_NE(texts[1].find("60,000"), std::string::npos) << texts[1];
  EXPECT_NE(texts[1].find("$1.99"), std::string::npos) << texts[1];
  EXPECT_NE(texts[2].find("60"), std::string::npos) << texts[2];
  // The texts above were built in kilometres; this switch affects only the call that follows. 5 km
  // is 3.1 miles, and the decimal point has to be a dot in each language.
  Globals::speedUnit = SpeedUnit::Mph;
  EXPECT_NE(LH::GetMissionDistanceText(60, 5).find("3.1"), std::string::npos);
}

// Names each instance after its language, so a failure shows at once whose table is at fault. The
// names in kLanguages must therefore be valid in gtest names.
INSTANTIATE_TEST_SUITE_P(All, ShippedTexts, testing::ValuesIn(Localization::kLanguages),
                         [](const auto& info) { return std::string(info.param); });

// Has no fixture, so it does its own resets. No language is set: the defaults alone must give
// English from the shipped table.
TEST(ShippedEnglish, AwardGoldReadsNaturally) {
  Localization::ResetToDefaults();
  EXPECT_EQ(LH::GetAwardGoldText(2), "You earned 2 gold!");
  Globals::speedUnit = SpeedUnit::Mph;
  EXPECT_EQ(LH::GetMissionDistanceText(60, 5), "Ride 3.1 miles in 60 seconds");
  // Brings the unit back to kilometres for the next check, and leaves the global as other tests
  // expect it.
  Globals::ResetToDefaults();
  EXPECT_EQ(LH::GetMissionDistanceText(60, 5), "Ride 5 km in 60 seconds");
}

}  // namespace
}  // namespace ls
