/*
 * Gives screens a typed function for each text in place of a raw key, so a misspelt accessor fails
 * at compile time. Callers pass values, get back a string they own, and must ask again after a
 * language change, since the result does not follow it. The struct holds no data; the language and
 * the tables belong to Localization, whose main-thread rule applies here as well.
 */
#pragma once
// One accessor per text the code puts on screen, named Get + key + Text, in the language
// in force. Accessors with arguments fill "%1", "%2" and "%3" in that order; numbers go in
// as plain digits unless noted as grouped (Utility::IntToStr, "1,234").
#include <cstdint>
#include <string>
#include <string_view>

#include "core/records.h"

namespace ls {

// Only static functions and no state, so there is no need to create an instance.
struct LanguageHelper {
  // --- the toolkit's language property (the loading screen forces "Chinese")
  static bool SetLanguage(std::string_view language);
  // A view, not an owned string like the texts below; copy it if it has to outlast a language
  // change.
  static std::string_view CurrentLanguage();

  // Replaces every "%1", then every "%2", then every "%3" in `text`.
  static std::string FillPlaceholders(std::string_view text, std::string_view arg1,
                                      std::string_view arg2 = {}, std::string_view arg3 = {});

  // --- any key, and keys named after enumeration values
  static std::string GetTextFromKey(std::string_view key);
  // These five find their key through text_keys::KeyOf, so a new enumeration value needs its key
  // there and a text in the tables, but no new accessor.
  static std::string GetGameModeText(GameMode mode);
  static std::string GetDifficultyModeText(DifficultyMode mode);
  static std::string GetLocationText(Location location);
  // Covers the whole TimeOfDay type; GetEveningText and GetNightText below are fixed-key shortcuts
  // that take no value.
  static std::string GetTimeOfDayText(TimeOfDay timeOfDay);
  static std::string GetGraphicsQualityText(GraphicsQuality quality);

  // --- texts with placeholders
  static std::string GetAwardCashText(int32_t cash);
  // Plain digits: 1500 appears as "1500".
  static std::string GetAwardGoldText(int32_t gold);
  // `level` is printed as given, so pass the level the text should name; nothing is added to it.
  static std::string GetLevelUpRewardDescText(int32_t level);
  static std::string GetTotalKeysText(int32_t keyCount);
  static std::string GetRequireLevelText(int32_t level);
  // The number is shown unchanged, so a caller counting from zero has to add one first.
  static std::string GetMissionXText(int32_t missionNumber);
  // Differs from the recommended variant only in its key; neither compares the power with
  // anything.
  static std::string GetPowerNeededText(int32_t power);
  static std::string GetPowerRecommendedText(int32_t power);
  // 25000 appears as "25,000".
  static std::string GetMessagePurchaseCashText(int32_t amount);  // grouped
  static std::string GetMessagePurchaseGoldText(int32_t amount);  // grouped
  // The gold amount comes as finished text, so any grouping is up to the caller.
  static std::string GetMessageSkipMissionText(std::string_view goldText);
  // Expects the amount still lacking, not the full price: with 1,200 in hand and a price of 5,000,
  // pass 3800 to show "3,800".
  static std::string GetMessageUnlockNeedCashText(int32_t shortfall);        // grouped
  static std::string GetMessageUnlockNeedGoldText(int32_t shortfall);        // grouped
  // The key and cash variants carry just the money shortfall; the need for a key is part of the
  // template's wording.
  static std::string GetMessageUnlockNeedKeyAndCashText(int32_t shortfall);  // grouped
  static std::string GetMessageUnlockNeedKeyAndGoldText(int32_t shortfall);  // grouped
  // Shortfall and pack amount grouped, the price text as given.
  static std::string GetMessageStoreSellCashText(int32_t shortfall, int32_t packAmount,
                                                 std::string_view packPriceText);
  // A shortfall of 1500 and a pack of 10000 fill "%1" with "1,500" and "%2" with "10,000".
  static std::string GetMessageStoreSellGoldText(int32_t shortfall, int32_t packAmount,
                                                 std::string_view packPriceText);
  // Has no arguments, so a marker in this text would be shown as it stands.
  static std::string GetMissionFinishInTimeText();
  static std::string GetMissionCompleteEarlyText(int32_t seconds);
  // Both parameters are int32_t, so swapping them compiles. Seconds come first and fill "%1", the
  // overtakes fill "%2".
  static std::string GetMissionOvertakeText(int32_t seconds, int32_t overtakes);
  // Same order as the overtake text: seconds, then the target.
  static std::string GetMissionMaxComboText(int32_t seconds, int32_t combo);
  // Kilometres as a whole number, or miles (Globals::speedUnit is Mph) with one decimal.
  static std::string GetMissionDistanceText(int32_t seconds, int32_t distanceInKm);
  // The date is inserted as passed; its format and language are the caller's concern.
  static std::string GetCloudDateText(std::string_view dateText);
  static std::string GetCloudTotalCashText(std::string_view cashText);
  static std::string GetCloudTotalGoldText(std::string_view goldText);
  // Text rather than a number, so the caller can pass something other than a bare count.
  static std::string GetCloudUnlockedBikesText(std::string_view bikeCountText);
  // Three views in a row can be swapped without a compile error; the order is cash, gold, bikes,
  // for "%1", "%2" and "%3".
  static std::string GetCloudSummaryText(std::string_view cashText, std::string_view goldText,
                                         std::string_view bikeCountText);
  // Cash and gold sales use different keys, so the choice of accessor picks the wording, not the
  // argument.
  static std::string GetSaleDescriptionText(std::string_view cashText);
  static std::string GetSaleDescriptionGoldText(std::string_view goldText);
  // `bikeName` is inserted untranslated, so pass it as it should appear.
  static std::string GetBikeSaleText(std::string_view bikeName);

  // --- plain texts, one per key
  static std::string GetAlreadyAwardedText();
  // The plain accessors are defined by a macro list in the source file. To add one, declare it
  // here and add its key there; to remove one, delete both.
  static std::string GetBikeReadyForSaleText();
  static std::string GetBuyText();
  static std::string GetCloudText();
  static std::string GetCloudDeleteFailText();
  static std::string GetCloudDeleteSuccessText();
  static std::string GetCloudDeleteWarningText();
  static std::string GetCloudLoadFailText();
  static std::string GetCloudLoadSuccessText();
  static std::string GetCloudLoadWarningText();
  static std::string GetCloudNoDataText();
  static std::string GetCloudSaveFailText();
  static std::string GetCloudSaveSuccessText();
  static std::string GetCloudSaveWarningText();
  static std::string GetComboLeftText();
  static std::string GetComingSoonText();
  static std::string GetCrashedText();
  static std::string GetDailyBonusReadySmallLettersText();
  static std::string GetDeleteText();
  static std::string GetDistanceLeftText();
  static std::string GetDoubleCashText();
  // Looks up the fixed key "Endless"; GetGameModeText is the one to use when the mode is a
  // variable.
  static std::string GetEndlessText();
  static std::string GetEveningText();
  static std::string GetFacebookLikeDescText();
  static std::string GetFeatureHornText();
  static std::string GetFeatureLookText();
  static std::string GetFeatureReadyForSaleText();
  static std::string GetFeatureUnlockedText();
  static std::string GetFeatureWheelieText();
  static std::string GetFirstLetterOfSecondText();
  static std::string GetGettingRustySmallLettersText();
  static std::string GetGoText();
  static std::string GetLocalGameServiceText();
  static std::string GetCloudRestoreText();
  static std::string GetCloudBackupKeptText();
  static std::string GetCloudRestoreSuccessText();
  static std::string GetCloudRestoreFailText();
  static std::string GetCloudDamagedText();
  static std::string GetCloudSignInFailText();
  static std::string GetGuestText();
  static std::string GetHighScoreText();
  static std::string GetInspectText();
  static std::string GetInstagramFollowDescText();
  static std::string GetLoadText();
  static std::string GetLocalText();
  // The underscores belong to the key, which is the part between Get and Text,
  // "Message_GGS_Error"; changing them here would mean changing the tables too.
  static std::string GetMessage_GGS_ErrorText();
  static std::string GetMessage_GGS_Error_ShortText();
  static std::string GetMessageApplyColorText();
  static std::string GetMessageDoubleCashText();
  static std::string GetMessageMissionsCompletedText();
  static std::string GetMessagePleaseWaitText();
  static std::string GetMessagePurchaseFailText();
  static std::string GetMessagePurchaseSuccessText();
  static std::string GetMessageQuitText();
  static std::string GetMessageRemoveAdsText();
  static std::string GetMessageRestoreFailText();
  static std::string GetMessageRestoreSuccessText();
  static std::string GetMessageSpendCashFailText();
  static std::string GetMessageSpendGoldFailText();
  static std::string GetMessageSpendKeyFailText();
  static std::string GetMessageStoreRequestNotAvailableText();
  static std::string GetMessageStoreRequestWaitingText();
  static std::string GetMessageUnlockKeyFreeText();
  static std::string GetMessageUnlockNeedKeyText();
  static std::string GetMessageWatchVideoText();
  static std::string GetMissedYouSmallLettersText();
  static std::string GetMissionText();
  static std::string GetMissionCompletedText();
  static std::string GetNextText();
  static std::string GetNightText();
  // "Ok" and "OkShort" are separate keys, so a translation can have a shorter form for tight
  // spots.
  static std::string GetOkText();
  static std::string GetOkShortText();
  // Fixed key, like GetTwoWayText; with a DifficultyMode value at hand, use GetDifficultyModeText.
  static std::string GetOneWayText();
  static std::string GetOvertakesLeftText();
  static std::string GetPlayText();
  static std::string GetProgressText();
  static std::string GetQuitText();
  static std::string GetRemoveAdsText();
  static std::string GetSaveText();
  static std::string GetSkipMissionText();
  static std::string GetSocialText();
  static std::string GetTakenText();
  static std::string GetTimeIsUpText();
  static std::string GetTimeTrialText();
  static std::string GetTwoWayText();
  static std::string GetUnlockText();
  static std::string GetVideoFailText();
  static std::string GetWatchText();
  static std::string GetWatchLaterText();
  static std::string GetWatchVideoDescCashText();
  static std::string GetWatchVideoDescGoldText();
  static std::string GetYesText();
  // The last part of the name is the key here as well, so the text is looked up under
  // "YoutubeSubscribeDesc".
  static std::string GetYoutubeSubscribeDescText();
};

}  // namespace ls
