/*
 * Expands one macro table in two ways: into named constants, so that a misspelt field does not
 * compile, and into an ordered array that can be walked at run time. BuildRules in
 * profile_schema.cpp expands it again, and there the type column takes effect. The order of the
 * rows sets the order of the rules and so of ProfileMembers. The storage key is what finds a saved
 * value again: after a change to it, values written under the old text are no longer looked up. A
 * changed field name leaves stored values readable but alters the member name used by the backup.
 */
#pragma once
// The storage keys of every logical profile entry. Callers use the field name; the text is
// what SaveHelper scrambles. Family entries (per bike, glove, mission, group or product)
// get their suffix joined to the key before the call.
#include <array>
#include <string_view>

namespace ls {

// X(fieldName, storageKey, valueType)
#define LS_SAVE_CONSTANTS(X) \
  X(musicMute, "asd336ghh3", bool) \
  X(sfxMute, "ggtynm13s2", bool) \
  X(musicVolume, "g6d4h784fb", float) \
  X(sfxVolume, "uo95fghnm3", float) \
  X(graphics, "mouewq567g", int) \
  X(language, "h5tr7ew6qg", text) \
  X(driveOnLeft, "1234dsaqwe", bool) \
  X(showBloodEffects, "yyhgnb77yg", bool) \
  X(showWeatherEffects, "hur5awcfvv", bool) \
  X(trafficDensityForRelaxMode, "unmm1qaazz", int) \
  X(speedUnit, "spdunt4fv1", int) \
  X(steeringType, "bu88oom012", int) \
  X(throttleType, "ccxxzza142", int) \
  X(gearType, "gear77nnvv", int) \
  X(detachBrakes, "yghb66rwqb", bool) \
  X(invertControls, "7yu7640vbh", bool) \
  X(sensitivity, "bnvczqq123", float) \
  X(calibrationOffset, "nmko09875b", float) \
  X(keySteerLeft, "kbnd4stl01", int) \
  X(keySteerRight, "kbnd4str02", int) \
  X(keyThrottle, "kbnd4thr03", int) \
  X(keyBrake, "kbnd4brk04", int) \
  X(keyHorn, "kbnd4hrn05", int) \
  X(keyWheelie, "kbnd4whl06", int) \
  X(keyGearUp, "kbnd4gup07", int) \
  X(keyGearDown, "kbnd4gdn08", int) \
  X(windowWidth, "wndw4wdth1", int) \
  X(windowHeight, "wndw4hght2", int) \
  X(fullscreen, "fllscrn7n3", bool) \
  X(vsync, "vsnc5on0n4", bool) \
  X(renderScale, "rndrscl2f5", float) \
  X(totalCash, "bvbbfgt46c", int) \
  X(totalGold, "111nnmk99o", int) \
  X(totalKeys, "fgghjmmkkl", int) \
  X(extraLifeCount, "v52299kaa1", int) \
  X(experience, "ufhgyt331f", int) \
  X(level, "ttybc66aq1", int) \
  X(localMaxScoreEndlessOneWay, "sjut006bnm", int) \
  X(localMaxScoreEndlessTwoWay, "nnjuuu8811", int) \
  X(localMaxScoreTimeTrialOneWay, "5f6g7g3d2s", int) \
  X(localMaxScoreTimeTrialTwoWay, "v55zzaq100", int) \
  X(lifetimeCash, "ff46hhnmza", int) \
  X(lifetimeGold, "bbbbm8111a", int) \
  X(lifetimePlayCount, "ouo9omn622", int) \
  X(lifetimePlayTime, "fr9kmza771", int) \
  X(lifetimeContinued, "j7h5f31a33", int) \
  X(lifetimeDistanceTraveled, "456234122a", float) \
  X(lifetimeOpposingLaneTimer, "88uu77uu88", float) \
  X(lifetimeWheelieTimer, "t6t6t66t66", float) \
  X(lifetimeMaxSpeed, "zxzxsaas22", float) \
  X(lifetimeCrashes, "7v7v7v7111", int) \
  X(lifetimeOvertakes, "777555111c", int) \
  X(lifetimePlayCountAboveNomadTourer, "oabvmltstr", int) \
  X(lastSelectedMotorId, "hjunnmppla", int) \
  X(motorIsOwned, "hhbneewq40", bool) \
  X(motorPowerUpgradeCur, "hgnfjrt113", int) \
  X(motorHandlingUpgradeCur, "hnbvjt684d", int) \
  X(motorBrakingUpgradeCur, "guyex93vgh", int) \
  X(motorSelectedColorThumbPosition, "qqrrbb09xx", vec3) \
  X(motorDecal1, "w2e3r4vvvv", int) \
  X(motorDecal2, "w2e3r4vvvr", int) \
  X(motorDecal3, "w2e3r4vvvf", int) \
  X(motorDecal4, "w2e3r4vvvw", int) \
  X(gloveIsOwned, "ywun731v51", bool) \
  X(selectedGloveId, "8u7y6t5r4x", int) \
  X(hasAgreedTerms, "hsgrdtms1f", bool) \
  X(hasPermanentDoubleCash, "yyudde776n", bool) \
  X(hasPermanentRemoveAds, "hgut013211", bool) \
  X(everConnectedToFacebook, "bgftr9025d", bool) \
  X(everLikedFacebook, "jjkmllo06s", bool) \
  X(everFollowedInstagram, "instgr12dv", bool) \
  X(everSubscribedYoutube, "yynnmm8899", bool) \
  X(everRatedMe, "cxrfcfdre4", bool) \
  X(everClickedRateMeButton, "evrclkrm22", bool) \
  X(tryToConnectGPGSAtStart, "bbhhuu6666", bool) \
  X(everOpenedProfileMenu, "6q81u2u2nv", bool) \
  X(everOpenedCareerHelpMenu, "mustgoe333", bool) \
  X(everSavedToCloud, "clofn36gnf", bool) \
  X(lastTakenDailyBonusDay, "7y7hyhgfak", int) \
  X(nextDailyBonusTime, "blgsyr6666", date) \
  X(starterKitTime, "strthhhgg1", float) \
  X(hasReceivedStarterKitRewards, "887uuyjjhm", bool) \
  X(hasReceivedHolidayKitRewards, "187uuyjjhm", bool) \
  X(hasReceivedPremiumKitRewards, "887u2yjjhm", bool) \
  X(hasReceivedBestofKitRewards, "887uuyjj3m", bool) \
  X(cashPromTime, "cshprmtm11", float) \
  X(hasReceivedCashPromRewards, "hrcpr54321", bool) \
  X(goldPromTime, "6g6ggold11", float) \
  X(hasReceivedGoldPromRewards, "goldprrrrr", bool) \
  X(bikePromTime, "bshprmtm21", float) \
  X(hasReceivedBikePromRewards, "hrbpr54323", bool) \
  X(lifetimeWatchedVideoCount, "qazxcvde77", int) \
  X(isDailyVideoAwardActive, "eewwqqwwe4", bool) \
  X(timeForNextDailyVideoAward, "y7t6y7u8bv", date) \
  X(firstTimeTheGameOpened, "0987mnbv1q", date) \
  X(gamesPlayedAfterLastAd, "hhyynnbbtt", int) \
  X(lastPlayCountWhenMoreAppsClicked, "bghty89264", int) \
  X(mission, "b7890okm11", int) \
  X(missionScore, "zzammk1qa1", int) \
  X(missionsEverSaved, "8j876gg442", bool) \
  X(lastSelectedGameMode, "mmn889443a", int) \
  X(lastSelectedDifficultyMode, "kkkkkkkkkh", int) \
  X(lastSelectedLocation, "bgt5431000", int) \
  X(lastSelectedTimeOfDay, "z368008311", int) \
  X(endlessOneWayLevelOwned, "bvbvnhg777", bool) \
  X(endlessTwoWayLevelOwned, "ghhghgt774", bool) \
  X(timeTrialOneWayLevelOwned, "uyuy767yu4", bool) \
  X(timeTrialTwoWayLevelOwned, "gyyht75g54", bool) \
  X(relaxOneWayLevelOwned, "hhh5h55555", bool) \
  X(relaxTwoWayLevelOwned, "h6h66h6555", bool) \
  X(highwayEveningOwned, "zersdw3122", bool) \
  X(highwayNightOwned, "12de4sg451", bool) \
  X(desertNoonOwned, "de25gd4wfs", bool) \
  X(desertEveningOwned, "cc2c22c22c", bool) \
  X(desertNightOwned, "c23q11ff11", bool) \
  X(cityNoonOwned, "f1f111fff1", bool) \
  X(cityEveningOwned, "g1g11g11gg", bool) \
  X(cityNightOwned, "h11h1h11h1", bool) \
  X(winterNoonOwned, "vvv11v11vv", bool) \
  X(winterEveningOwned, "v1v133g31f", bool) \
  X(winterNightOwned, "v1rfffffq1", bool) \
  X(everShownTutorialProfile, "4321234bnh", bool) \
  X(everShownTutorialCloud, "clou66g661", bool) \
  X(everShownTutorialStarterKit, "gfrtfgvbh1", bool) \
  X(everShownTutorialCashProm, "evrswcshp0", bool) \
  X(everShownTutorialGoldProm, "evrgldprm2", bool) \
  X(everShownTutorialBikeProm, "evrswbshp8", bool) \
  X(everShownTutorialPowerUpgradeOnMission, "7b4c1zaq12", bool) \
  X(everShownTutorialCareer, "ninjattyy2", bool) \
  X(everShownTutorialImpossibleMission, "imp0ssbl3m", bool) \
  X(everShownTutorialThrottle, "bvnvbvb737", bool) \
  X(everShownTutorialBrake, "99oo99001d", bool) \
  X(everShownTutorialTimeLeft, "7yhbhcf311", bool) \
  X(everShownTutorialHighSpeed, "jhjhuyuykl", bool) \
  X(everShownTutorialWheelie, "whli66t511", bool) \
  X(everShownTutorialOvertake, "cdsaq1zzzz", bool) \
  X(notificationDailyBonusId, "not1hg73hf", int) \
  X(notificationGettingRustyId, "rustnny711", int) \
  X(notificationMissedYouId, "not2nbb632", int) \
  X(isConsumablePurchaseRestored, "conspures1", bool) \

// The last table row ends with a backslash too, so the empty line after it is what closes
// LS_SAVE_CONSTANTS; without it the next line would be drawn into the macro. Two rows with the
// same field name fail to compile here as a duplicate member. Two rows with the same storage key
// do compile and would share one stored value, so a new key has to be compared with the others by
// hand, family suffixes included.
struct SaveConstants {
// Drops the type column, so each entry becomes a plain string_view whatever it stores: the row of
// totalCash turns into a constant holding "bvbbfgt46c". The compiler therefore cannot tell which
// kind belongs to a key, and the caller has to choose the matching SaveHelper function, such as
// SaveInt and LoadInt for totalCash.
#define LS_SAVE_CONSTANT_FIELD(name, key, type) static constexpr std::string_view name = key;
  LS_SAVE_CONSTANTS(LS_SAVE_CONSTANT_FIELD)
#undef LS_SAVE_CONSTANT_FIELD
};

// The table above as data, in its order.
struct SaveConstantEntry {
  // The field name as text, made from the table's first column. ProfileRule::field is made the
  // same way, so the two spellings agree.
  std::string_view name;
  // The key without a family suffix. For missionsEverSaved it is "8j876gg442", while the entry of
  // group 1 is stored under "8j876gg4421".
  std::string_view key;
};

// The array's length is deduced from the rows, so it follows the table without a count to
// maintain. BuildRules sizes its own array by it. The views point at string literals and stay
// valid for the whole run, so entries can be copied freely.
inline constexpr std::array kSaveConstantEntries = {
#define LS_SAVE_CONSTANT_ENTRY(name, key, type) SaveConstantEntry{#name, key},
    LS_SAVE_CONSTANTS(LS_SAVE_CONSTANT_ENTRY)
#undef LS_SAVE_CONSTANT_ENTRY
};

// Makes a lost or doubled row a compile error. Whoever adds or removes an entry on purpose changes
// this number in the same step; a new entry that belongs to a family or needs a narrower range
// also needs a row in kOverrides.
static_assert(kSaveConstantEntries.size() == 140);

}  // namespace ls
