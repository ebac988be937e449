/*
 * Builds the on-screen strings from keyed templates in the language in force. Accessors with
 * arguments format their numbers first, then go through Fill, which looks the template up and
 * substitutes the markers; those without arguments copy the looked-up text as it is. Nothing is
 * cached here, so a call made after a language change already answers in the new language, while
 * strings handed out earlier keep the old one. The language itself is held by Localization.
 */
#include "localization/language_helper.h"

#include <cstdio>

#include "core/utility.h"
#include "localization/localization.h"
#include "localization/text_keys.h"

namespace ls {
namespace {

// Plain digits without grouping: 1500 gives "1500", where Utility::IntToStr gives "1,500". Which
// of the two an accessor uses decides how its number looks.
std::string Decimal(int32_t v) { return std::to_string(v); }

// The arguments are views, often of temporary strings made in the call itself. That holds because
// the temporaries last until the full expression ends and the result is a string of its own. A key
// without a text comes back as the key, so that is what gets filled and shown.
std::string Fill(std::string_view key, std::string_view a1, std::string_view a2 = {},
                 std::string_view a3 = {}) {
  return LanguageHelper::FillPlaceholders(Localization::Text(key), a1, a2, a3);
}

// Edits the string in place, left to right. `what` must not be empty, since an empty pattern
// matches at every position and the loop would not end.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  size_t pos = 0;
  while ((pos = text.find(what, pos)) != std::string::npos) {
    text.replace(pos, what.size(), with);
    // Continues behind the inserted text, so an argument that contains the marker it replaces is
    // not expanded again and cannot loop forever.
    pos += with.size();
  }
}

}  // namespace

// Passes on the result of Localization: false means the name was unknown and the previous language
// stays.
bool LanguageHelper::SetLanguage(std::string_view language) {
  return Localization::SetLanguage(language);
}

std::string_view LanguageHelper::CurrentLanguage() { return Localization::CurrentLanguage(); }

std::string LanguageHelper::FillPlaceholders(std::string_view text, std::string_view arg1,
                                             std::string_view arg2, std::string_view arg3) {
  // Works on a copy, as `text` is usually a view into a loaded table that must stay unchanged for
  // the next call.
  std::string out(text);
  ReplaceAll(out, "%1", arg1);
  ReplaceAll(out, "%2", arg2);
  // An omitted argument is an empty view, so its marker is removed rather than left visible:
  // "%1/%2" with only "5" gives "5/".
  ReplaceAll(out, "%3", arg3);
  return out;
}

// Copies the text out of the table, so the result survives a table reload, which would end the
// view returned by Localization::Text.
std::string LanguageHelper::GetTextFromKey(std::string_view key) {
  return std::string(Localization::Text(key));
}

// The enumeration accessors get their key from the KeyOf overload for the argument's type, so the
// mapping from value to key is kept in text_keys and not here.
std::string LanguageHelper::GetGameModeText(GameMode mode) {
  return GetTextFromKey(text_keys::KeyOf(mode));
}
std::string LanguageHelper::GetDifficultyModeText(DifficultyMode mode) {
  return GetTextFromKey(text_keys::KeyOf(mode));
}
std::string LanguageHelper::GetLocationText(Location location) {
  return GetTextFromKey(text_keys::KeyOf(location));
}
std::string LanguageHelper::GetTimeOfDayText(TimeOfDay timeOfDay) {
  return GetTextFromKey(text_keys::KeyOf(timeOfDay));
}
std::string LanguageHelper::GetGraphicsQualityText(GraphicsQuality quality) {
  return GetTextFromKey(text_keys::KeyOf(quality));
}

// The amount goes in ungrouped, unlike in the purchase and unlock messages further down.
std::string LanguageHelper::GetAwardCashText(int32_t cash) {
  return Fill("AwardCash", Decimal(cash));
}
std::string LanguageHelper::GetAwardGoldText(int32_t gold) {
  return Fill("AwardGold", Decimal(gold));
}
std::string LanguageHelper::GetLevelUpRewardDescText(int32_t level) {
  return Fill("LevelUpDesc", Decimal(level));
}
std::string LanguageHelper::GetTotalKeysText(int32_t keyCount) {
  return Fill("TotalKeys", Decimal(keyCount));
}
std::string LanguageHelper::GetRequireLevelText(int32_t level) {
  return Fill("RequireLevel", Decimal(level));
}
std::string LanguageHelper::GetMissionXText(int32_t missionNumber) {
  return Fill("MissionX", Decimal(missionNumber));
}
std::string LanguageHelper::GetPowerNeededText(int32_t power) {
  return Fill("PowerNeeded", Decimal(power));
}
std::string LanguageHelper::GetPowerRecommendedText(int32_t power) {
  return Fill("PowerRecommended", Decimal(power));
}
// Grouped digits: an amount of 25000 fills "%1" with "25,000".
std::string LanguageHelper::GetMessagePurchaseCashText(int32_t amount) {
  return Fill("MessagePurchaseCash", Utility::IntToStr(amount));
}
std::string LanguageHelper::GetMessagePurchaseGoldText(int32_t amount) {
  return Fill("MessagePurchaseGold", Utility::IntToStr(amount));
}
// Takes finished text instead of a number, so the caller decides on its grouping.
std::string LanguageHelper::GetMessageSkipMissionText(std::string_view goldText) {
  return Fill("MessageSkipMission", goldText);
}
// `shortfall` is printed as passed; nothing here subtracts a balance from a price, so the caller
// has to do it.
std::string LanguageHelper::GetMessageUnlockNeedCashText(int32_t shortfall) {
  return Fill("MessageUnlockNeedCash", Utility::IntToStr(shortfall));
}
std::string LanguageHelper::GetMessageUnlockNeedGoldText(int32_t shortfall) {
  return Fill("MessageUnlockNeedGold", Utility::IntToStr(shortfall));
}
std::string LanguageHelper::GetMessageUnlockNeedKeyAndCashText(int32_t shortfall) {
  return Fill("MessageUnlockNeedKeyAndCash", Utility::IntToStr(shortfall));
}
std::string LanguageHelper::GetMessageUnlockNeedKeyAndGoldText(int32_t shortfall) {
  return Fill("MessageUnlockNeedKeyAndGold", Utility::IntToStr(shortfall));
}
// "%1" is the shortfall, "%2" the pack's amount and "%3" the price. A translation may put the
// markers in another order, but their numbers must keep these meanings.
std::string LanguageHelper::GetMessageStoreSellCashText(int32_t shortfall, int32_t packAmount,
                                                        std::string_view packPriceText) {
  return Fill("MessageStoreSellCash", Utility::IntToStr(shortfall), Utility::IntToStr(packAmount),
              packPriceText);
}
std::string LanguageHelper::GetMessageStoreSellGoldText(int32_t shortfall, int32_t packAmount,
                                                        std::string_view packPriceText) {
  return Fill("MessageStoreSellGold", Utility::IntToStr(shortfall), Utility::IntToStr(packAmount),
              packPriceText);
}
std::string LanguageHelper::GetMissionFinishInTimeText() {
  return GetTextFromKey("Finish_in_Time");
}
std::string LanguageHelper::GetMissionCompleteEarlyText(int32_t seconds) {
  return Fill("Complete_Early", Decimal(seconds));
}
// The seconds are "%1" and the count is "%2", although the key names Y before X. With 60 and 20,
// "%2 in %1 s" reads "20 in 60 s".
std::string LanguageHelper::GetMissionOvertakeText(int32_t seconds, int32_t overtakes) {
  return Fill("Y_Overtakes_in_X_Secs", Decimal(seconds), Decimal(overtakes));
}
std::string LanguageHelper::GetMissionMaxComboText(int32_t seconds, int32_t combo) {
  return Fill("Y_MaxCombo_in_X_Secs", Decimal(seconds), Decimal(combo));
}
// The goal arrives in whole kilometres whatever the display unit; only the text is converted.
// Miles and kilometres have separate keys, so both templates must exist in a table for it to cover
// either setting.
std::string LanguageHelper::GetMissionDistanceText(int32_t seconds, int32_t distanceInKm) {
  if (Globals::speedUnit == SpeedUnit::Mph) {
    char miles[32];
    // One decimal keeps short goals distinct after conversion: 5 km is about 3.107 miles and shows
    // as "3.1". The buffer has room for the widest int32_t distance, and snprintf terminates it,
    // which the conversion to a view relies on.
    std::snprintf(miles, sizeof miles, "%.1f",
                  static_cast<double>(Utility::KmToMiles(static_cast<float>(distanceInKm))));
    return Fill("Y_Distance_in_X_Secs_Miles", Decimal(seconds), miles);
  }
  return Fill("Y_Distance_in_X_Secs", Decimal(seconds), Decimal(distanceInKm));
}
// The cloud accessors from here to the summary take ready-made text and do no formatting of dates
// or numbers.
std::string LanguageHelper::GetCloudDateText(std::string_view dateText) {
  return Fill("CloudDate", dateText);
}
std::string LanguageHelper::GetCloudTotalCashText(std::string_view cashText) {
  return Fill("CloudTotalCash", cashText);
}
std::string LanguageHelper::GetCloudTotalGoldText(std::string_view goldText) {
  return Fill("CloudTotalGold", goldText);
}
std::string LanguageHelper::GetCloudUnlockedBikesText(std::string_view bikeCountText) {
  return Fill("CloudUnlockedBikes", bikeCountText);
}
// One template holds all three values: cash is "%1", gold "%2" and the bike count "%3".
std::string LanguageHelper::GetCloudSummaryText(std::string_view cashText,
                                                std::string_view goldText,
                                                std::string_view bikeCountText) {
  return Fill("CloudSummarySmallLetters", cashText, goldText, bikeCountText);
}
std::string LanguageHelper::GetSaleDescriptionText(std::string_view cashText) {
  return Fill("IAP_Sale_Description", cashText);
}
std::string LanguageHelper::GetSaleDescriptionGoldText(std::string_view goldText) {
  return Fill("IAP_Sale_Description_Gold", goldText);
}
// The bike's name is only an argument; the key is the same for whichever bike is passed.
std::string LanguageHelper::GetBikeSaleText(std::string_view bikeName) {
  return Fill("Bike3_Sale_Description", bikeName);
}

// Pastes the key into the method name and also turns it into the look-up string:
// LS_PLAIN_TEXT(Buy) defines GetBuyText, which looks up "Buy". Renaming an entry therefore changes
// the key too, and a key missing from the tables still compiles and shows up only at run time.
#define LS_PLAIN_TEXT(key) \
  std::string LanguageHelper::Get##key##Text() { return GetTextFromKey(#key); }
// Each entry needs a matching declaration in the struct, otherwise the definition does not
// compile. The order of the entries has no effect.
LS_PLAIN_TEXT(AlreadyAwarded)
LS_PLAIN_TEXT(BikeReadyForSale)
LS_PLAIN_TEXT(Buy)
LS_PLAIN_TEXT(Cloud)
LS_PLAIN_TEXT(CloudDeleteFail)
LS_PLAIN_TEXT(CloudDeleteSuccess)
LS_PLAIN_TEXT(CloudDeleteWarning)
LS_PLAIN_TEXT(CloudLoadFail)
LS_PLAIN_TEXT(CloudLoadSuccess)
LS_PLAIN_TEXT(CloudLoadWarning)
LS_PLAIN_TEXT(CloudNoData)
LS_PLAIN_TEXT(CloudSaveFail)
LS_PLAIN_TEXT(CloudSaveSuccess)
LS_PLAIN_TEXT(CloudSaveWarning)
LS_PLAIN_TEXT(ComboLeft)
LS_PLAIN_TEXT(ComingSoon)
LS_PLAIN_TEXT(Crashed)
LS_PLAIN_TEXT(DailyBonusReadySmallLetters)
LS_PLAIN_TEXT(Delete)
LS_PLAIN_TEXT(DistanceLeft)
LS_PLAIN_TEXT(DoubleCash)
LS_PLAIN_TEXT(Endless)
LS_PLAIN_TEXT(Evening)
LS_PLAIN_TEXT(FacebookLikeDesc)
LS_PLAIN_TEXT(FeatureHorn)
LS_PLAIN_TEXT(FeatureLook)
LS_PLAIN_TEXT(FeatureReadyForSale)
LS_PLAIN_TEXT(FeatureUnlocked)
LS_PLAIN_TEXT(FeatureWheelie)
LS_PLAIN_TEXT(FirstLetterOfSecond)
LS_PLAIN_TEXT(GettingRustySmallLetters)
LS_PLAIN_TEXT(Go)
LS_PLAIN_TEXT(Guest)
LS_PLAIN_TEXT(LocalGameService)
LS_PLAIN_TEXT(CloudRestore)
LS_PLAIN_TEXT(CloudBackupKept)
LS_PLAIN_TEXT(CloudRestoreSuccess)
LS_PLAIN_TEXT(CloudRestoreFail)
LS_PLAIN_TEXT(CloudDamaged)
LS_PLAIN_TEXT(CloudSignInFail)
LS_PLAIN_TEXT(HighScore)
LS_PLAIN_TEXT(Inspect)
LS_PLAIN_TEXT(InstagramFollowDesc)
LS_PLAIN_TEXT(Load)
LS_PLAIN_TEXT(Local)
LS_PLAIN_TEXT(Message_GGS_Error)
LS_PLAIN_TEXT(Message_GGS_Error_Short)
LS_PLAIN_TEXT(MessageApplyColor)
LS_PLAIN_TEXT(MessageDoubleCash)
LS_PLAIN_TEXT(MessageMissionsCompleted)
LS_PLAIN_TEXT(MessagePleaseWait)
LS_PLAIN_TEXT(MessagePurchaseFail)
LS_PLAIN_TEXT(MessagePurchaseSuccess)
LS_PLAIN_TEXT(MessageQuit)
LS_PLAIN_TEXT(MessageRemoveAds)
LS_PLAIN_TEXT(MessageRestoreFail)
LS_PLAIN_TEXT(MessageRestoreSuccess)
LS_PLAIN_TEXT(MessageSpendCashFail)
LS_PLAIN_TEXT(MessageSpendGoldFail)
LS_PLAIN_TEXT(MessageSpendKeyFail)
LS_PLAIN_TEXT(MessageStoreRequestNotAvailable)
LS_PLAIN_TEXT(MessageStoreRequestWaiting)
LS_PLAIN_TEXT(MessageUnlockKeyFree)
LS_PLAIN_TEXT(MessageUnlockNeedKey)
LS_PLAIN_TEXT(MessageWatchVideo)
LS_PLAIN_TEXT(MissedYouSmallLetters)
LS_PLAIN_TEXT(Mission)
LS_PLAIN_TEXT(MissionCompleted)
LS_PLAIN_TEXT(Next)
LS_PLAIN_TEXT(Night)
LS_PLAIN_TEXT(Ok)
LS_PLAIN_TEXT(OkShort)
LS_PLAIN_TEXT(OneWay)
LS_PLAIN_TEXT(OvertakesLeft)
LS_PLAIN_TEXT(Play)
LS_PLAIN_TEXT(Progress)
LS_PLAIN_TEXT(Quit)
LS_PLAIN_TEXT(RemoveAds)
LS_PLAIN_TEXT(Save)
LS_PLAIN_TEXT(SkipMission)
LS_PLAIN_TEXT(Social)
LS_PLAIN_TEXT(Taken)
LS_PLAIN_TEXT(TimeIsUp)
LS_PLAIN_TEXT(TimeTrial)
LS_PLAIN_TEXT(TwoWay)
LS_PLAIN_TEXT(Unlock)
LS_PLAIN_TEXT(VideoFail)
LS_PLAIN_TEXT(Watch)
LS_PLAIN_TEXT(WatchLater)
LS_PLAIN_TEXT(WatchVideoDescCash)
LS_PLAIN_TEXT(WatchVideoDescGold)
LS_PLAIN_TEXT(Yes)
LS_PLAIN_TEXT(YoutubeSubscribeDesc)
#undef LS_PLAIN_TEXT

}  // namespace ls
