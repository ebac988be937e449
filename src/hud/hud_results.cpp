// The results screen: credits the ride at once (cash, experience, level awards, mission
// rewards, statistics, high score) and saves, then presents it: counting cash lines, bonus
// multipliers, the experience bar and the chain of reward panels.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "bike/motor_manager.h"
#include "career/mission_manager.h"
#include "core/lock_info.h"
#include "core/ride_controller.h"
#include "core/utility.h"
#include "engine/core/log.h"
#include "hud/hud_widgets.h"
#include "hud/in_game_hud_manager.h"
#include "localization/language_helper.h"
#include "menus/menu_item_scaler.h"
#include "menus/menu_item_tweener.h"
#include "menus/menu_item_types.h"
#include "menus/menu_message_manager.h"
#include "menus/panel_shaker.h"
#include "persistence/save_manager.h"
#include "rewards/ad_facades.h"

namespace ls {
namespace {

using hud::SetActive;
using hud::SetIn;
using hud::SetText;

// The scene search runs when the singleton reports itself destroyed; if that finds nothing either,
// the result is null. Callers therefore test the pointer, and a results screen without a ride
// falls back to zeros.
GameManager* Ride() {
  if (GameManager::IsDestroyed() && !engine::Engine::Current().FindObjectOfType<GameManager>()) return nullptr;
  return &GameManager::Instance();
}

// Same lookup as Ride(), for the message box. A null result means there is no box to update, and
// the purchase handlers still credit and save without one.
MenuMessageManager* MessageBox() {
  if (MenuMessageManager::IsDestroyed() && !engine::Engine::Current().FindObjectOfType<MenuMessageManager>())
    return nullptr;
  return &MenuMessageManager::Instance();
}

// The null test lets a tweener that was not wired up be skipped, so the callers can start their
// slides without checking each one.
void MoveIn(MenuItemTweener* t, float delay = 0) {
  if (t) t->MoveIn(delay, true, true);
}
void MoveOut(MenuItemTweener* t) {
  if (t) t->MoveOut(0, true);
}

std::string Money(int32_t value) { return Utility::IntToStr(value); }

// The fixed item of an even level from 2 to 40.
struct FeatureRow {
  int32_t level;
  // The kind decides which fields count: ModeRow uses mode and direction, PlaceRow uses location
  // and time, FeatureItem uses textKey and big. Fields left as {} hold the zero enumerator and
  // must not be read for the other kinds.
  enum Kind { ModeRow, FeatureItem, PlaceRow } kind;
  GameMode mode;
  DifficultyMode direction;
  Location location;
  TimeOfDay time;
  const char* textKey;  // FeatureItem
  const char* big;      // big sprite, or the square sprite of a FeatureItem
  const char* small;
};

// AdjustFeatureUnlockPanel searches this table by level, so each even level from 2 to 40 needs
// exactly one row. The order of the rows does not matter to the search. Level 10, for example,
// finds the Highway and Evening row and shows its two sprites.
constexpr FeatureRow kFeatureRows[] = {
    {2, FeatureRow::ModeRow, GameMode::Endless, DifficultyMode::OneWay, {}, {}, nullptr, "endless", "oneway"},
    {4, FeatureRow::FeatureItem, {}, {}, {}, {}, "FeatureHorn", "horn2", nullptr},
    {6, FeatureRow::ModeRow, GameMode::TimeTrial, DifficultyMode::OneWay, {}, {}, nullptr, "timeTrial", "oneway"},
    {8, FeatureRow::FeatureItem, {}, {}, {}, {}, "FeatureWheelie", "wheelie", nullptr},
    {10, FeatureRow::PlaceRow, {}, {}, Location::Highway, TimeOfDay::Evening, nullptr, "highway", "evening"},
    {12, FeatureRow::PlaceRow, {}, {}, Location::Desert, TimeOfDay::Noon, nullptr, "desert", "noon"},
    {14, FeatureRow::ModeRow, GameMode::Relax, DifficultyMode::OneWay, {}, {}, nullptr, "relax", "oneway"},
    {16, FeatureRow::PlaceRow, {}, {}, Location::Highway, TimeOfDay::Night, nullptr, "highway", "night"},
    {18, FeatureRow::PlaceRow, {}, {}, Location::Desert, TimeOfDay::Evening, nullptr, "desert", "evening"},
    {20, FeatureRow::ModeRow, GameMode::Endless, DifficultyMode::TwoWay, {}, {}, nullptr, "endless", "twoway"},
    {22, FeatureRow::PlaceRow, {}, {}, Location::City, TimeOfDay::Noon, nullptr, "city", "noon"},
    {24, FeatureRow::ModeRow, GameMode::TimeTrial, DifficultyMode::TwoWay, {}, {}, nullptr, "timeTrial", "twoway"},
    {26, FeatureRow::FeatureItem, {}, {}, {}, {}, "FeatureLook", "look", nullptr},
    {28, FeatureRow::PlaceRow, {}, {}, Location::Desert, TimeOfDay::Night, nullptr, "desert", "night"},
    {30, FeatureRow::PlaceRow, {}, {}, Location::City, TimeOfDay::Evening, nullptr, "city", "evening"},
    {32, FeatureRow::ModeRow, GameMode::Relax, DifficultyMode::TwoWay, {}, {}, nullptr, "relax", "twoway"},
    {34, FeatureRow::PlaceRow, {}, {}, Location::Winter, TimeOfDay::Noon, nullptr, "winter", "noon"},
    {36, FeatureRow::PlaceRow, {}, {}, Location::City, TimeOfDay::Night, nullptr, "city", "night"},
    {38, FeatureRow::PlaceRow, {}, {}, Location::Winter, TimeOfDay::Evening, nullptr, "winter", "evening"},
    {40, FeatureRow::PlaceRow, {}, {}, Location::Winter, TimeOfDay::Night, nullptr, "winter", "night"},
};

}  // namespace

// ---- opening the results

void InGameHUDManager::ShowGameOverScreen() {
  // A repeated call while the screen is open does nothing, so the panels, routines and score posts
  // below are started once.
  if (isPanelGameOverActive) return;
  Sdk::hideBanner();
  isPanelGameOverActive = true;
  GameStateManager::isResultsShown = true;  // an uncrashed bike rolls on beneath
  if (AudioManager* a = hud::Audio()) a->StopAll(true, false);
  StartRoutine(RequestInterstitial());
  SetModalBackground1Enabled(true);
  SlideEverythingOut();
  // This has to run before the headline is chosen and before the routines start: it fills in cash,
  // exp, resultsScore and isNewHighScore, which they read.
  CreditResults();
  // After the credit, so the boards and milestones count this ride too.
  TPGameServicesManager::PostScores();
  TPGameServicesManager::PostInGameAchievements();

  // Score and summary slide in at once, the level panel after three animation delays and the
  // buttons after five, so the screen builds up in stages.
  MoveIn(panelGameOverScoreTweener);
  MoveIn(panelGameOverSummaryTweener);
  MoveIn(panelGameOverLevelTweener, 3 * MenuGlobals::animationDelay);
  MoveIn(panelGameOverButtonsTweener, 5 * MenuGlobals::animationDelay);

  GameManager* gm = Ride();
  const GameMode mode = GameStateManager::gameMode;
  float levelDelay = 0;
  // The first matching headline wins. A high score outranks the time-up line of a time trial, and
  // since CreditResults looks for a best score just in Endless and TimeTrial, a career ride cannot
  // land here.
  if (isNewHighScore) {
    SetText(lblGameOverPositiveResult, LanguageHelper::GetTextFromKey("HighScore"));
    SetActive(lblGameOverPositiveResult, true);
    if (lblGameOverPositiveResultScaler)
      lblGameOverPositiveResultScaler->ScaleToSmall(0.5f, true, false, AlphaTweenType::ToOne);
    StartRoutine(ShakePanel(MenuGlobals::animationDuration + 0.5f, SparkleLocation::HighScore));
    // Holds the experience bar back a little longer so that it starts after the high score
    // headline has had its moment.
    levelDelay = 0.3f;
    SetActive(lblGameOverNegativeResult, false);
  } else if (mode == GameMode::TimeTrial) {
    SetText(lblGameOverNegativeResult, LanguageHelper::GetTextFromKey("TimeIsUp"));
    SetActive(lblGameOverPositiveResult, false);
  } else if (mode == GameMode::Career && gm && gm->isMissionCompleted) {
    // The negative label is borrowed for the mission's description, in light grey.
    // StartMissionCompletion later draws a line across it and swaps in the positive label, which
    // gets its text now but stays hidden until then.
    if (lblGameOverNegativeResult) lblGameOverNegativeResult->color = engine::Color(0.8f, 0.8f, 0.8f, 1);
    std::string line = LanguageHelper::GetTextFromKey("Mission") + ":  ";
    if (currentMission) line += MissionManager::GetMissionDescription(*currentMission);
    SetText(lblGameOverNegativeResult, line);
    SetText(lblGameOverPositiveResult, LanguageHelper::GetTextFromKey("MissionCompleted"));
    SetActive(lblGameOverPositiveResult, false);
    StartRoutine(StartMissionCompletion());
    // The extra 1.25 seconds leave room for the strike-through before the bar moves. This branch
    // starts its own set of routines and returns, because falling through would start the level,
    // coin and promotion routines a second time.
    StartRoutine(StartHandlingLevel(1.25f));
    StartRoutine(StartCoinCounting());
    StartRoutine(StartPromotions());
    return;
  } else {
    // A career ride that gets this far was not completed and reads as time up. In the other modes
    // the text depends on endlessNonThrottleTime: 180 or more gives TimeIsUp, 179 gives Crashed.
    const bool timeUp = mode == GameMode::Career || (gm && gm->endlessNonThrottleTime >= 180);
    SetText(lblGameOverNegativeResult, LanguageHelper::GetTextFromKey(timeUp ? "TimeIsUp" : "Crashed"));
    SetActive(lblGameOverPositiveResult, false);
  }
  StartRoutine(StartHandlingLevel(levelDelay));
  StartRoutine(StartCoinCounting());
  StartRoutine(StartPromotions());
}

void InGameHUDManager::CreditResults() {
  // One ride is paid once. The flag is set before any work, so a second call cannot add the cash,
  // experience and statistics again.
  if (hasCreditedResults) return;
  hasCreditedResults = true;
  GameManager* gm = Ride();
  const GameMode mode = GameStateManager::gameMode;
  const bool twoWay = GameStateManager::difficultyMode == DifficultyMode::TwoWay;
  const bool mph = Globals::speedUnit == SpeedUnit::Mph;
  char* buf = scratch_.data();
  const size_t n = scratch_.size();

  const float score = gm ? gm->GetScore() : 0.f;
  // The fraction is dropped, so 1234.9 is shown, recorded and compared as 1234. The experience
  // gain further down still works from the unrounded score.
  resultsScore = static_cast<int32_t>(score);
  SetText(lblGameOverScoreValue, Utility::IntToStr(resultsScore));
  RideFigures f;
  f.mode = mode;
  f.direction = GameStateManager::difficultyMode;
  f.timeOfDay = GameStateManager::timeOfDay;
  f.hasPermanentDoubleCash = PlayerStats::hasPermanentDoubleCash;
  // Without a ride the figures keep their defaults, and the cash is still computed from them.
  if (gm) {
    f.distanceInMeters = gm->distanceInMeters;
    f.overtakeCount = gm->overtakeCount;
    f.totalHighSpeedTimer = gm->totalHighSpeedTimer;
    f.totalOpposingLaneTimer = gm->totalOpposingLaneTimer;
  }
  const float km = f.distanceInMeters / 1000.f;
  // Only the label follows the player's speed unit. The variable km stays in kilometres, and it is
  // what goes into the lifetime distance below, so changing the unit does not mix units in the
  // statistics.
  std::snprintf(buf, n, "%.2f", mph ? Utility::KmToMiles(km) : km);
  SetText(lblGameOverDistanceValue, buf);
  std::snprintf(buf, n, "%d", f.overtakeCount);
  SetText(lblGameOverOvertakeValue, buf);
  std::snprintf(buf, n, "%.1f", f.totalHighSpeedTimer);
  SetText(lblGameOverHighSpeedValue, buf);
  // The opposing lane time means something on a two-way road, so a one-way ride shows a dash in
  // its place.
  if (twoWay) {
    std::snprintf(buf, n, "%.1f", f.totalOpposingLaneTimer);
    SetText(lblGameOverOppositeValue, buf);
  } else {
    SetText(lblGameOverOppositeValue, "-");
  }

  // Career: mission cash before the mission's state changes, so a first completion pays the
  // full reward and a repeat the reduced one.
  const bool missionDone = mode == GameMode::Career && gm && gm->isMissionCompleted;
  // Taken before HandleCareerMissionStep records the result. Read afterwards, a first completion
  // would look like a repeat, and the experience below would fall back to the share of the score.
  const bool completedBefore = currentMission && currentMission->IsCompleted();
  // A career ride that missed its goal gets zero mission cash; it still goes through
  // ComputeRideCash with its other figures.
  if (mode == GameMode::Career && currentMission) f.missionCash = missionDone ? currentMission->GetCashReward() : 0;
  cash = ComputeRideCash(f);

  if (mode != GameMode::Career) {
    SetActive(btnGameOverMissionRestart, false);
    SetActive(btnGameOverMissionRestartGreen, false);
    SetActive(btnGameOverMissionNext, false);
  } else {
    HandleCareerMissionStep();
  }

  // Experience: a first completion earns the mission's reward instead of 40 % of the score.
  int32_t gain = static_cast<int32_t>(score * 0.4f);
  // Both conditions matter: repeating a finished mission, or failing one, earns experience from
  // the score like any other ride. A score of 5000 then gives 2000.
  if (missionDone && !completedBefore) {
    const MissionManager& mm = MissionManager::Instance();
    gain = Utility::CalculateExpRewardForMission(mm.selectedWorldIndex, mm.selectedMissionIndex);
  }
  // The result keeps both the old and the new level and experience. That is why the player's stats
  // can be overwritten right away while StartHandlingLevel still animates from the old values.
  exp = ComputeExperience(PlayerStats::level, PlayerStats::experience, gain);
  PlayerStats::level = exp.levelAfter;
  PlayerStats::experience = exp.expAfter;
  // The award goes straight into the totals and is not part of cash, so the counting lines on the
  // screen do not include it; it is shown on the level reward panel instead.
  // AdjustFeatureUnlockPanel decides here whether a second panel will follow that one.
  if (exp.isLevelUp) {
    const int32_t awardCash = Utility::CalculateLevelAwardCash(exp.levelAfter);
    const int32_t awardGold = Utility::CalculateLevelAwardGold(exp.levelAfter);
    Utility::AddSaturating(PlayerStats::totalCash, awardCash);
    Utility::AddSaturating(PlayerStats::lifetimeCash, awardCash);
    Utility::AddSaturating(PlayerStats::totalGold, awardGold);
    Utility::AddSaturating(PlayerStats::lifetimeGold, awardGold);
    SetText(lblLevelRewardPriceCash, Money(awardCash));
    SetText(lblLevelRewardPriceGold, Money(awardGold));
    SetText(lblLevelRewardDesc, LanguageHelper::GetLevelUpRewardDescText(exp.levelAfter));
    AdjustFeatureUnlockPanel(exp.levelAfter);
  }

  // The full amount is credited now. The routines that count up later only change labels, so
  // leaving the screen halfway through the count costs the player nothing.
  const int32_t final = cash.targetGameOverTotalMoneyFinal;
  Utility::AddSaturating(PlayerStats::totalCash, final);
  Utility::AddSaturating(PlayerStats::lifetimeCash, final);
  Utility::AddSaturating(PlayerStats::lifetimePlayCount, 1);
  if (gm) {
    // The cast drops the fraction of each ride's play time: 59.9 adds 59.
    Utility::AddSaturating(PlayerStats::lifetimePlayTime, static_cast<int64_t>(gm->gamePlayTime));
    Utility::AddSaturating(PlayerStats::lifetimeDistanceTraveled, km);
    Utility::AddSaturating(PlayerStats::lifetimeOpposingLaneTimer, gm->totalOpposingLaneTimer);
    Utility::AddSaturating(PlayerStats::lifetimeWheelieTimer, gm->totalWheelieTimer);
    Utility::AddSaturating(PlayerStats::lifetimeOvertakes, gm->overtakeCount);
    // A record rather than a sum, so it moves only when this ride was faster.
    PlayerStats::lifetimeMaxSpeed = std::max(PlayerStats::lifetimeMaxSpeed, gm->maxSpeedAchieved);
  }
  // Compares positions in the motor list, so this statistic depends on the order of the motors:
  // those placed at or after that index count.
  if (GameStateManager::selectedMotorIndex >= MotorManager::indexNomadTourer)
    Utility::AddSaturating(PlayerStats::lifetimePlayCountAboveNomadTourer, 1);

  isNewHighScore = false;
  // Points at the stored best for this mode and direction, and stays null for Career and Relax,
  // which keep none here. The comparison is strict: equalling the old best is not a new high
  // score, and neither is a score of 0 against a stored 0.
  int32_t* best = nullptr;
  if (mode == GameMode::Endless)
    best = twoWay ? &PlayerStats::localMaxScoreEndlessTwoWay : &PlayerStats::localMaxScoreEndlessOneWay;
  else if (mode == GameMode::TimeTrial)
    best = twoWay ? &PlayerStats::localMaxScoreTimeTrialTwoWay : &PlayerStats::localMaxScoreTimeTrialOneWay;
  if (best && *best < resultsScore) {
    *best = resultsScore;
    isNewHighScore = true;
  }

  // Saving comes after every change above, including the new best score, so what is written
  // describes the whole ride and not a half-credited one.
  SaveManager::SaveStarterKitTime();
  SaveManager::SaveCashPromTime();
  SaveManager::SaveGoldPromTime();
  SaveManager::SaveBikePromTime();
  SaveManager::SavePlayerStats();
  SaveManager::SaveAllGameData();
  Logf("results: cash +%d, experience +%d, level %d", final, exp.gain, exp.levelAfter);
}

// Called from CreditResults for career rides, after the mission cash has been worked out, because
// recording the result here changes the mission's state.
void InGameHUDManager::HandleCareerMissionStep() {
  GameManager* gm = Ride();
  // True only when a ride exists, so the later test of gm behind done cannot reach a null pointer.
  const bool done = gm && gm->isMissionCompleted;
  SetText(lblGameOverMissionValue, done ? LanguageHelper::GetTextFromKey("OkShort") : std::string("-"));
  if (currentMission) {
    // The career's own rules judge the result: completion, the star's gold once, the best
    // score and the next mission opened.
    const int32_t gold = MissionManager::Instance().RecordSelectedMissionResult(
        done, done && gm->isMissionCompletedWithStar, resultsScore);
    // Gold is credited here and merely announced later. The flag asks for the mission reward
    // panel, which opens after the experience bar, or after the level and feature panels if the
    // ride also gained a level.
    if (gold > 0) {
      Utility::AddSaturating(PlayerStats::totalGold, gold);
      Utility::AddSaturating(PlayerStats::lifetimeGold, gold);
      SetText(lblMissionRewardPriceGold, Money(gold));
      missionRewardPanelToBeShown = true;
    }
    SaveManager::SaveMissions();
  }
  // Career rides use their own restart and next buttons, so the general pair is hidden and
  // HandleCareerButtons picks the career set.
  SetActive(btnGameOverLeaderboard, false);
  SetActive(btnGameOverRestart, false);
  HandleCareerButtons();
}

void InGameHUDManager::HideBoardsWithoutGameService() {
  if (TPGameServicesManager::serviceAttached || !btnGameOverLeaderboard) return;
  SetActive(btnGameOverLeaderboard, false);
  // In career mode the general restart button is hidden as well, so there is no row to close up.
  if (GameStateManager::gameMode == GameMode::Career || !btnGameOverHome || !btnGameOverRestart) return;
  // Home and Restart close up around the centre, keeping the gap the row was built with.
  auto width = [](ui::Button* b) {
    const ui::Widget* w = b->gameObject().GetComponent<ui::Widget>();
    return w ? w->size.x : 0.0f;
  };
  engine::Transform& home = btnGameOverHome->transform();
  engine::Transform& restart = btnGameOverRestart->transform();
  const float homeWidth = width(btnGameOverHome), restartWidth = width(btnGameOverRestart);
  // The distance between the two centres minus half of each width leaves the space between the
  // edges. With Home at -120, the leaderboard at 0 and widths of 100, that is 120 - 100 = 20. It
  // must be measured before Home is moved.
  const float gap = btnGameOverLeaderboard->transform().localPosition.x - home.localPosition.x -
                    (homeWidth + width(btnGameOverLeaderboard)) / 2;
  // The two buttons and one gap are centred on zero. Continuing with widths of 100 and a gap of
  // 20, left is -110, Home lands at -60 and Restart at 60.
  const float left = -(homeWidth + gap + restartWidth) / 2;
  home.localPosition.x = left + homeWidth / 2;
  restart.localPosition.x = left + homeWidth + gap + restartWidth / 2;
}

// Sets the career buttons from the current mission state. It runs once when the result is recorded
// and again when the reward panels are closed, because a level-up turns the buttons off in
// between.
void InGameHUDManager::HandleCareerButtons() {
  if (GameStateManager::gameMode != GameMode::Career) return;
  GameManager* gm = Ride();
  SetActive(btnGameOverMissionNext, true);
  hud::SetInteractable(btnGameOverMissionRestart, true);
  hud::SetInteractable(btnGameOverMissionRestartGreen, true);
  // A mission finished on an earlier ride counts as done, so failing a repeat still lets the
  // player go on to the next one.
  const bool done = (gm && gm->isMissionCompleted) || (currentMission && currentMission->IsCompleted());
  const bool last = MissionManager::Instance().IsSelectedMissionLastMission();
  // Next stays visible but is disabled when there is nowhere to go: the mission is unfinished or
  // it is the last one. In that case the green restart button replaces the plain one, so exactly
  // one of the two is shown.
  const bool stuck = !done || last;
  SetActive(btnGameOverMissionRestartGreen, stuck);
  hud::SetInteractable(btnGameOverMissionNext, !stuck);
  SetActive(btnGameOverMissionRestart, !stuck);
}

// Covers the general and the career buttons together. FinishRewardChain does not use it to turn
// them back on, because that would also enable Next after a failed mission.
void InGameHUDManager::SetResultButtonsEnabled(bool enabled) {
  for (ui::Button* b : {btnGameOverHome, btnGameOverLeaderboard, btnGameOverRestart, btnGameOverMissionRestart,
                        btnGameOverMissionRestartGreen, btnGameOverMissionNext})
    hud::SetInteractable(b, enabled);
}

engine::Routine InGameHUDManager::RequestInterstitial() {
  // By the time this second has passed, CreditResults has already credited and saved the ride, so
  // the ad does not come between the player and the save.
  co_await engine::WaitSeconds(1);
  PopupAddManager::ShowPopupAd(PopupAddType::InGameAd);
}

// ---- cash counting

engine::Routine InGameHUDManager::StartCoinCounting() {
  co_await WaitMenuSeconds(MenuGlobals::animationDuration);
  isHandlingCoinCounting = true;
  elapsedCoinCountingTime = elapsedPlayCoinTime = 0;
  AudioManager* audio = hud::Audio();
  if (audio) audio->PlayCoinCounter();
  // The counters start from zero on the labels only; cash holds the amounts to reach, and the
  // player already owns the money.
  currentGameOverLineMoney = {};
  currentGameOverTotalMoney = 0;
  while (isHandlingCoinCounting) {
    co_await engine::NextFrame();
    const float dt = MenuFrameTime();
    elapsedCoinCountingTime += dt;
    elapsedPlayCoinTime += dt;
    // Limits the coin sound to one every 0.05 seconds, however high the frame rate is.
    if (elapsedPlayCoinTime >= 0.05f) {
      elapsedPlayCoinTime = 0;
      if (audio) audio->PlayCoinCounter();
    }
    bool allDone = true;
    for (size_t i = 0; i < 5; ++i) {
      const int32_t target = cash.lines[i];
      // The lines start one after another, 0.1 seconds apart, so the fifth begins after 0.4
      // seconds.
      if (elapsedCoinCountingTime > 0.1f * static_cast<float>(i) && currentGameOverLineMoney[i] < target) {
        // The step grows with the target, so small and large amounts finish in about a second. The
        // added 1 keeps a small target moving when the product truncates to 0, and min stops at
        // the target. With a target of 600 and a frame of 0.016 s, the step is 9 + 1 = 10, which
        // takes 60 frames.
        currentGameOverLineMoney[i] =
            std::min(target, currentGameOverLineMoney[i] + static_cast<int32_t>(dt * static_cast<float>(target)) + 1);
        SetText(lblGameOverLineMoney[i], Money(currentGameOverLineMoney[i]));
      }
      if (currentGameOverLineMoney[i] < target) allDone = false;
    }
    const int32_t total = cash.targetGameOverTotalMoney;
    if (currentGameOverTotalMoney < total) {
      // The total climbs at three quarters of that speed and does not wait its turn, so it usually
      // settles after the lines. For 600 and a frame of 0.016 s the step is 7 + 1 = 8, or 75
      // frames.
      currentGameOverTotalMoney =
          std::min(total, currentGameOverTotalMoney + static_cast<int32_t>(dt * 0.75f * static_cast<float>(total)) + 1);
      SetText(lblGameOverTotalMoney, Money(currentGameOverTotalMoney));
    }
    // The total has to arrive as well as the lines. A target of zero counts as reached from the
    // start, so a ride that earned nothing ends after one frame.
    if (allDone && currentGameOverTotalMoney >= total) isHandlingCoinCounting = false;
  }
  // Lines with a target of zero were never written in the loop, so the final figures are set for
  // all of them here.
  for (size_t i = 0; i < 5; ++i) SetText(lblGameOverLineMoney[i], Money(cash.lines[i]));
  SetText(lblGameOverTotalMoney, Money(cash.targetGameOverTotalMoney));
  // Only one bonus is started. The time of day goes first, and its routine starts the doubling
  // itself, so the two are not counted at the same time.
  if (cash.hasEveningBonusMoney) StartRoutine(BonusRoutine(0));
  else if (cash.hasNightBonusMoney) StartRoutine(BonusRoutine(1));
  else if (cash.hasDoubleMoney) StartRoutine(BonusRoutine(2));
}

// kind: 0 Evening, 1 Night, 2 Double.
engine::Routine InGameHUDManager::BonusRoutine(int kind) {
  const int32_t target = kind == 0   ? cash.targetGameOverTotalMoneyWithEvening
                         : kind == 1 ? cash.targetGameOverTotalMoneyWithNight
                                     : cash.targetGameOverTotalMoneyWithDouble;
  // The speed is based on what this bonus adds, not on the whole total. From 1000 to 1150 the
  // difference is 150, and with a frame of 0.016 s the step is 1 + 1 = 2. A chained doubling
  // starts from the total the previous bonus reached.
  const int32_t diff = target - currentGameOverTotalMoney;
  float elapsed = 0, coinTimer = 0;
  if (kind == 2) {
    SetText(lblGameOverTotalDouble, LanguageHelper::GetDoubleCashText() + " +100%");
    SetIn(lblGameOverTotalDoubleMover, true);
  } else {
    // The percentages in these labels are plain text, separate from the targets held in cash, so a
    // change to the bonus rates has to be made here too.
    SetText(lblGameOverTotalTimeOfDay, kind == 0 ? LanguageHelper::GetEveningText() + " +15%"
                                                 : LanguageHelper::GetTextFromKey("Night") + " +30%");
    SetIn(lblGameOverTotalTimeOfDayMover, true);
  }
  co_await WaitMenuSeconds(MenuGlobals::animationDuration);
  AudioManager* audio = hud::Audio();
  while (currentGameOverTotalMoney < target) {
    co_await engine::NextFrame();
    const float dt = MenuFrameTime();
    elapsed += dt;
    coinTimer += dt;
    if (coinTimer >= 0.05f) {
      coinTimer = 0;
      if (audio) audio->PlayCoinCounter();
    }
    currentGameOverTotalMoney =
        std::min(target, currentGameOverTotalMoney + static_cast<int32_t>(dt * 0.75f * static_cast<float>(diff)) + 1);
    SetText(lblGameOverTotalMoney, Money(currentGameOverTotalMoney));
  }
  // Gives a short count time to be read: one that ends after 0.2 seconds waits another 0.4 before
  // the label changes or leaves.
  if (elapsed < 0.6f) co_await WaitMenuSeconds(0.6f - elapsed);
  // Hands over to the doubling while its own label slides out, then ends, skipping the longer
  // pause below that is meant for the last bonus.
  if (kind != 2 && cash.hasDoubleMoney) {
    StartRoutine(BonusRoutine(2));
    SetIn(lblGameOverTotalTimeOfDayMover, false);
    co_return;
  }
  co_await WaitMenuSeconds(1);
  SetIn(kind == 2 ? lblGameOverTotalDoubleMover : lblGameOverTotalTimeOfDayMover, false);
}

// ---- experience bar and the reward chain

engine::Routine InGameHUDManager::StartHandlingLevel(float delay) {
  std::snprintf(scratch_.data(), scratch_.size(), "%d", exp.levelBefore);
  SetText(lblGameOverLevel, scratch_.data());
  SetActive(lblGameOverLevel, true);
  // The bar replays a gain that is already stored, starting from the old level and its share of
  // the experience needed. The zero test guards the division and leaves the bar empty.
  const float before = exp.expToNextLevel > 0 ? static_cast<float>(exp.expBefore) / exp.expToNextLevel : 0.f;
  hud::SetFill(sldGameOverLevelLeft, before);
  hud::SetFill(sldGameOverLevelRight, before);
  // A level-up leads to at least one reward panel, so the buttons are turned off before the first
  // wait and come back in FinishRewardChain.
  if (exp.isLevelUp) SetResultButtonsEnabled(false);
  co_await WaitMenuSeconds(4 * MenuGlobals::animationDuration + delay);
  expTemp = static_cast<float>(exp.expBefore);
  isHandlingLeveling = true;
  const float to = static_cast<float>(exp.expAnimateTo);
  while (isHandlingLeveling) {
    co_await engine::NextFrame();
    // The speed depends on the end value, so a full run from zero takes about 1.4 seconds at any
    // level. Going from 400 to 1000 adds 700 a second and takes about 0.86 seconds.
    expTemp += MenuFrameTime() * to * 0.7f;
    if (expTemp >= to) {
      expTemp = to;
      if (exp.isLevelUp) {
        // Emptying the bar and swapping the level number happen in the same frame, so the new
        // level starts from an empty bar. The flag set below lets the second loop run once this
        // one ends.
        expTemp = 0;
        SetActive(lblGameOverLevel, false);
        std::snprintf(scratch_.data(), scratch_.size(), "%d", exp.levelAfter);
        SetText(lblGameOverLevelUpper, scratch_.data());
        SetActive(lblGameOverLevelUpper, true);
        if (lblGameOverLevelUpperScaler)
          lblGameOverLevelUpperScaler->ScaleToSmall(MenuGlobals::animationDelay, true, false, AlphaTweenType::ToOne);
        StartRoutine(ShakePanel(MenuGlobals::animationDelay + MenuGlobals::animationDuration, SparkleLocation::Level));
        StartRoutine(OpenLevelRewardPanel());
        isHandlingAfterLeveling = true;
      } else if (missionRewardPanelToBeShown) {
        StartRoutine(OpenMissionRewardPanel());
      }
      isHandlingLeveling = false;
    }
    const float shown = exp.expToNextLevel > 0 ? expTemp / static_cast<float>(exp.expToNextLevel) : 0.f;
    hud::SetFill(sldGameOverLevelLeft, shown);
    hud::SetFill(sldGameOverLevelRight, shown);
  }
  // The second stage fills from zero to the experience left after the level-up, measured against
  // the requirement of the level after it. It is passed over when there was no level-up.
  const float after = static_cast<float>(exp.expAfter);
  while (isHandlingAfterLeveling) {
    co_await engine::NextFrame();
    expTemp = std::min(after, expTemp + MenuFrameTime() * after * 0.7f);
    if (expTemp >= after) isHandlingAfterLeveling = false;
    const float shown = exp.expToNextNextLevel > 0 ? expTemp / static_cast<float>(exp.expToNextNextLevel) : 0.f;
    hud::SetFill(sldGameOverLevelLeft, shown);
    hud::SetFill(sldGameOverLevelRight, shown);
  }
}

// First link of the reward chain. It waits while the bar and the burst on the level number play
// out, and the active flag it sets is what makes OnPanelRewardOkClicked accept a click.
engine::Routine InGameHUDManager::OpenLevelRewardPanel() {
  co_await WaitMenuSeconds(4 * MenuGlobals::animationDuration);
  SetModalBackground2Enabled(true);
  MoveIn(panelLevelRewardTweener);
  isPanelLevelRewardActive = true;
  co_await WaitMenuSeconds(0.1f);
  if (AudioManager* a = hud::Audio()) {
    a->StopInGameMusic();
    a->PlayLevelUp();
  }
}

engine::Routine InGameHUDManager::OpenFeatureUnlockPanel() {
  co_await WaitMenuSeconds(0.1f);
  SetModalBackground2Enabled(true);
  MoveIn(panelFeatureUnlockTweener);
  isPanelFeatureUnlockActive = true;
  co_await WaitMenuSeconds(0.1f);
  if (AudioManager* a = hud::Audio()) {
    a->StopInGameMusic();
    a->PlayFeatureUnlock();
  }
  // The button appears for bikes alone: AdjustFeatureUnlockPanel leaves the flag off for modes,
  // places and features.
  if (btnFeatureUnlockViewToBeShown) SetIn(btnFeatureUnlockViewMover, true);
}

engine::Routine InGameHUDManager::OpenMissionRewardPanel() {
  co_await WaitMenuSeconds(0.1f);
  SetModalBackground2Enabled(true);
  MoveIn(panelMissionRewardTweener);
  isPanelMissionRewardActive = true;
  co_await WaitMenuSeconds(0.1f);
  if (AudioManager* a = hud::Audio()) {
    a->StopInGameMusic();
    a->PlayMissionReward();
  }
}

// The one way out of the chain through the OK buttons. HandleCareerButtons comes last because it
// knows whether Next may be used; outside career mode it returns at once.
void InGameHUDManager::FinishRewardChain() {
  SetModalBackground2Enabled(false);
  for (ui::Button* b : {btnGameOverHome, btnGameOverLeaderboard, btnGameOverRestart}) hud::SetInteractable(b, true);
  HandleCareerButtons();
}

void InGameHUDManager::OnPanelRewardOkClicked() {
  // The active flag is cleared as soon as the panel starts to leave, so another click during the
  // slide cannot open the next panel twice. The order is level, then feature, then mission reward,
  // and the second background stays up in between.
  if (!MenuGlobals::IsButtonsReady() || !isPanelLevelRewardActive) return;
  hud::Click();
  MoveOut(panelLevelRewardTweener);
  isPanelLevelRewardActive = false;
  if (featureUnlockPanelToBeShown) StartRoutine(OpenFeatureUnlockPanel());
  else if (missionRewardPanelToBeShown) StartRoutine(OpenMissionRewardPanel());
  else FinishRewardChain();
}

void InGameHUDManager::OnFeatureUnlockOkClicked() {
  if (!MenuGlobals::IsButtonsReady() || !isPanelFeatureUnlockActive) return;
  hud::Click();
  // OK steps through the bikes before it closes the panel. With three bikes, indices 0 and 1 move
  // on and index 2 closes. A fixed item leaves the list empty, so the first click closes it.
  if (static_cast<size_t>(bikeListToBeUnlockedIndex) + 1 < bikeListToBeUnlocked.size()) {
    StartRoutine(ChangeBikeFeature());
    return;
  }
  MoveOut(panelFeatureUnlockTweener);
  isPanelFeatureUnlockActive = false;
  SetIn(btnFeatureUnlockViewMover, false);
  if (missionRewardPanelToBeShown) StartRoutine(OpenMissionRewardPanel());
  else FinishRewardChain();
}

void InGameHUDManager::OnMissionRewardOkClicked() {
  if (!MenuGlobals::IsButtonsReady() || !isPanelMissionRewardActive) return;
  hud::Click();
  // The last panel, so its request is cleared here; the earlier handlers read this flag to decide
  // what comes next.
  missionRewardPanelToBeShown = false;
  MoveOut(panelMissionRewardTweener);
  isPanelMissionRewardActive = false;
  FinishRewardChain();
}

void InGameHUDManager::OnFeatureUnlockViewClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  // Set before the scene change begins, together with the bike id that ShowFeatureBike stored, so
  // both are in place when the menu loads. OnHomeButtonClicked makes its own readiness check, so
  // the buttons must not be blocked before calling it.
  MenuGlobals::willOpenGarageMenu = true;
  OnHomeButtonClicked();
  if (panelFeatureUnlockTweener) panelFeatureUnlockTweener->MoveOutImmediately();
  SetIn(btnFeatureUnlockViewMover, false);
}

void InGameHUDManager::ShowFeatureBike(int32_t index) {
  // An index outside the list leaves the panel and the stored bike id as they were.
  if (index < 0 || static_cast<size_t>(index) >= bikeListToBeUnlocked.size()) return;
  const MotorProperties* bike = bikeListToBeUnlocked[static_cast<size_t>(index)];
  SetText(lblFeature, bike->nickName);
  if (imgFeatureBike) imgFeatureBike->SetSprite(bike->thumbnailName);
  MenuGlobals::bikeIdToBeShown = bike->uniqueId;
}

engine::Routine InGameHUDManager::ChangeBikeFeature() {
  // Blocks further clicks until the change is over; a second OK during the animation would advance
  // the index again and skip a bike.
  MenuGlobals::BlockButtons();
  if (AudioManager* a = hud::Audio()) a->PlayFeatureUnlock();
  auto scaleBoth = [this](float s) {
    if (lblFeatureTrans) lblFeatureTrans->localScale = {s, s, 1};
    if (imgFeatureBikeTrans) imgFeatureBikeTrans->localScale = {s, s, 1};
  };
  float t = 0;
  while (t < 0.22f) {
    co_await engine::NextFrame();
    t = std::min(0.22f, t + MenuFrameTime());
    // Name and picture shrink together from full size to 1 - 4 * 0.22 = 0.12. The bike is swapped
    // at that smallest point, and the second loop runs the same formula backwards to full size.
    scaleBoth(std::max(0.f, 1 - 4 * t));
  }
  MenuGlobals::BlockButtons();
  ++bikeListToBeUnlockedIndex;
  ShowFeatureBike(bikeListToBeUnlockedIndex);
  while (t > 0) {
    co_await engine::NextFrame();
    t = std::max(0.f, t - MenuFrameTime());
    scaleBoth(std::max(0.f, 1 - 4 * t));
  }
  scaleBoth(1);
  MenuGlobals::UnblockButtons();
}

bool InGameHUDManager::AdjustFeatureUnlockPanel(int32_t level) {
  // Everything is reset first, so each early return below leaves no panel waiting and no bikes
  // from a previous call. CreditResults ignores the return value; the reward chain goes by the
  // flags.
  featureUnlockPanelToBeShown = false;
  btnFeatureUnlockViewToBeShown = false;
  bikeListToBeUnlocked.clear();
  bikeListToBeUnlockedIndex = 0;
  if (level >= 60) return false;
  const bool evenFixed = level % 2 == 0 && level >= 2 && level <= 40;
  if (evenFixed) {
    const FeatureRow* row = nullptr;
    for (const FeatureRow& r : kFeatureRows)
      if (r.level == level) row = &r;
    if (!row) return false;
    std::string line;
    switch (row->kind) {
      case FeatureRow::ModeRow:
        // Something the player already owns is not announced, so the level then has no feature
        // panel at all.
        if (*LockInfo::DifficultyModeOwnedFlag(row->mode, row->direction)) return false;
        line = LanguageHelper::GetGameModeText(row->mode) + " - " + LanguageHelper::GetDifficultyModeText(row->direction);
        break;
      case FeatureRow::PlaceRow:
        // A place without an owned flag is treated as not owned and is still announced.
        if (bool* owned = LockInfo::TimeOfDayOwnedFlag(row->location, row->time); owned && *owned) return false;
        line = LanguageHelper::GetLocationText(row->location) + " - " + LanguageHelper::GetTimeOfDayText(row->time);
        break;
      case FeatureRow::FeatureItem:
        line = LanguageHelper::GetTextFromKey(row->textKey);
        break;
    }
    SetText(lblFeatureUnlockHeader, LanguageHelper::GetTextFromKey(
                                        row->kind == FeatureRow::PlaceRow ? "FeatureReadyForSale" : "FeatureUnlocked"));
    SetText(lblFeature, line);
    // Bikes, square items and the big and small pair share one panel, so each path sets the
    // visibility of all four images and nothing of another layout shows through.
    SetActive(imgFeatureBike, false);
    SetActive(lblFeatureBikeName, false);
    if (row->kind == FeatureRow::FeatureItem) {
      SetActive(imgFeatureSquare, true);
      if (imgFeatureSquare) imgFeatureSquare->SetSprite(row->big);
      SetActive(imgFeatureBig, false);
      SetActive(imgFeatureSmall, false);
    } else {
      SetActive(imgFeatureSquare, false);
      SetActive(imgFeatureBig, true);
      SetActive(imgFeatureSmall, true);
      if (imgFeatureBig) imgFeatureBig->SetSprite(row->big);
      if (imgFeatureSmall) imgFeatureSmall->SetSprite(row->small);
    }
    featureUnlockPanelToBeShown = true;
    return true;
  }
  // Odd levels to 39 and every level from 41 to 59: the bikes of that level.
  MotorManager& mm = MotorManager::Instance();
  // Picks bikes whose required level is exactly this one, leaving out those already owned. The
  // list holds pointers to the manager's own objects, not copies.
  for (int32_t i = 0; i < mm.GetMotorCount(); ++i) {
    MotorProperties* bike = mm.GetMotor(i);
    if (bike && bike->requiredLevel == level && !bike->isOwned) bikeListToBeUnlocked.push_back(bike);
  }
  if (bikeListToBeUnlocked.empty()) return false;
  SetText(lblFeatureUnlockHeader, LanguageHelper::GetBikeReadyForSaleText());
  SetActive(imgFeatureSquare, false);
  SetActive(imgFeatureBig, false);
  SetActive(imgFeatureSmall, false);
  SetActive(imgFeatureBike, true);
  ShowFeatureBike(0);
  btnFeatureUnlockViewToBeShown = true;
  featureUnlockPanelToBeShown = true;
  return true;
}

// ---- headline animations

engine::Routine InGameHUDManager::StartMissionCompletion() {
  co_await WaitMenuSeconds(1.2f);
  // The line is made 20 wider than the mission text, so the text has to be set before this runs.
  // Without a label it falls back to 200, giving 220.
  const float w = (lblGameOverNegativeResult ? lblGameOverNegativeResult->printedWidth() : 200.f) + 20;
  if (imgMissionCompletedLine) {
    imgMissionCompletedLine->gameObject().SetActive(true);
    imgMissionCompletedLine->size.x = 2;
    // With the pivot at its left end the line grows to the right. It starts at the left edge, 20
    // below the centre, and tilts to rise about 40 across the text. A width of 320 starts at -160
    // with an angle of atan(40 / 320), about 7.1 degrees.
    imgMissionCompletedLine->pivot = {0, 0.5f};
    imgMissionCompletedLine->transform().localPosition = {-w / 2, -20, 0};
    imgMissionCompletedLine->transform().SetLocalEulerAngles({0, 0, std::atan(40 / w) * 57.29578f});
    while (imgMissionCompletedLine->size.x < w) {
      co_await engine::NextFrame();
      // Adds its full width every second, so it is drawn in about a second. The cap lies just
      // above w, which lets the loop condition fail.
      imgMissionCompletedLine->size.x = std::min(w + 2, imgMissionCompletedLine->size.x + w * MenuFrameTime());
    }
  }
  if (lblGameOverNegativeResultScaler)
    lblGameOverNegativeResultScaler->ScaleToBig(0, false, true, AlphaTweenType::ToZero);
  SetActive(lblGameOverPositiveResult, true);
  if (lblGameOverPositiveResultScaler)
    lblGameOverPositiveResultScaler->ScaleToSmall(0, false, false, AlphaTweenType::ToOne);
  StartRoutine(ShakePanel(MenuGlobals::animationDuration, SparkleLocation::HighScore));
}

engine::Routine InGameHUDManager::ShakePanel(float delay, SparkleLocation sLoc) {
  co_await WaitMenuSeconds(delay);
  if (panelShaker) panelShaker->Shake();
  if (AudioManager* a = hud::Audio()) {
    a->PlayHit();
    a->PlayExplosion();
  }
  // Every location but Level uses the negative label's place, where the headline swap happens. The
  // sparkles are moved before they are switched on, so they do not flash at their old position.
  engine::Transform* at = sLoc == SparkleLocation::Level ? lblGameOverLevelTrans : lblGameOverNegativeResultTrans;
  if (sparklesTrans && at) sparklesTrans->SetPosition(at->position());
  if (sparkles) {
    sparkles->gameObject().SetActive(true);
    // An earlier burst has faded to 0, so the alpha is restored before the new 0.8 second fade
    // starts.
    sparkles->alpha = 1;
    ui::Widget* s = sparkles;
    engine().tweens().Value(1.f, 0.f, 0.8f, [s](float a) { s->alpha = a; }, {},
                            MenuTweenOptions(0, engine::Ease::OutQuad), &s->gameObject());
  }
}

// ---- promotions

engine::Routine InGameHUDManager::StartPromotions() {
  // This ride is already in the count, since CreditResults ran first, so the offers begin with the
  // 15th ride.
  if (PlayerStats::lifetimePlayCount <= 14) co_return;
  co_await WaitMenuSeconds(0.5f);
  // The offers rotate with the number of games: 16 gives 2, the double cash offer. Remainders 0,
  // 1, 3 and 5 share the mission skip. When an offer does not apply, nothing replaces it and the
  // panel stays away.
  promotionType = Globals::gamesPlayed % 7;
  GameManager* gm = Ride();
  std::string message, button;
  switch (promotionType) {
    case 2:
      // Both purchase offers need a store that has answered and a purchase the player does not
      // have yet.
      if (PlayerStats::hasPermanentDoubleCash || TPIAPManager::requestState != IAPRequestState::RequestSuccess)
        co_return;
      message = LanguageHelper::GetTextFromKey("MessageDoubleCash");
      button = LanguageHelper::GetTextFromKey("Buy");
      break;
    case 4:
      if (videoCompleteEventRegistered || !isVideoAwardPermitted || !TPVideoManager::IsAdAvailable()) co_return;
      message = LanguageHelper::GetTextFromKey("MessageWatchVideo");
      button = LanguageHelper::GetTextFromKey("Watch");
      break;
    case 6:
      if (PlayerStats::hasPermanentRemoveAds || TPIAPManager::requestState != IAPRequestState::RequestSuccess)
        co_return;
      message = LanguageHelper::GetTextFromKey("MessageRemoveAds");
      button = LanguageHelper::GetTextFromKey("RemoveAds");
      break;
    default: {
      const bool done = (gm && gm->isMissionCompleted) || (currentMission && currentMission->IsCompleted());
      if (GameStateManager::gameMode != GameMode::Career || done || !currentMission ||
          MissionManager::Instance().IsSelectedMissionLastMission())
        co_return;
      skipMissionPromotionActivated = true;
      // Skipping costs twice the mission's gold reward, so a reward of 5 makes the price 10. The
      // price is stored because the click handler charges this same figure.
      skipMissionPrice = currentMission->goldReward * 2;
      message = LanguageHelper::GetMessageSkipMissionText(Utility::IntToStr(skipMissionPrice));
      button = LanguageHelper::GetTextFromKey("SkipMission");
      break;
    }
  }
  SetText(lblPromotionMessage, message);
  SetText(lblPromotionBtn, button);
  MoveIn(panelPromotionTweener);
}

void InGameHUDManager::OnPromotionClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  hud::Click();
  MoveOut(panelPromotionTweener);
  MenuMessageManager* box = MessageBox();
  if (promotionType == 2 || promotionType == 6) {
    if (box)
      box->Show(MessageBoxType::Info, LanguageHelper::GetTextFromKey("MessagePleaseWait"),
                LanguageHelper::GetTextFromKey("Ok"), false, false);
    // The box is locked while the purchase runs. Each purchase result handler below, success or
    // failure, must make it closable again, or the player would be stuck behind it.
    if (box) box->SetCanBeClosed(false);
    TPIAPManager::PurchaseNonconsumableProduct(promotionType == 2 ? TPIAPManager::doublecashStr
                                                                  : TPIAPManager::removeadsStr);
  } else if (promotionType == 4) {
    Utility::PauseGame(true);
    MenuGlobals::BlockButtons();
    // The flag prevents a second subscription, which would run OnVideoCompleted twice for one
    // video. Subscribing comes before the ad is shown, so its completion is not missed.
    if (!videoCompleteEventRegistered) {
      videoSubscription_ = TPVideoManager::videoCompleted.Subscribe([this] { OnVideoCompleted(); });
      videoCompleteEventRegistered = true;
    }
    Globals::videoAdLocation = VideoAdLocation::GameOver;
    TPVideoManager::DisplayAd();
  } else if (skipMissionPromotionActivated) {
    OnSkipMissionClicked();
  }
}

void InGameHUDManager::OnSkipMissionClicked() {
  if (!currentMission) return;
  // Having exactly the price is enough. Otherwise the gold popup receives this method's name as
  // text, so renaming the method means changing that string too.
  if (PlayerStats::totalGold < skipMissionPrice) {
    PopupIAPManager::HandleGoldPopup(skipMissionPrice, &gameObject(), "InGameHUDManager", "OnSkipMissionClicked");
    return;
  }
  if (AudioManager* a = hud::Audio()) a->PlayBuy();
  // The charge and the skip are both made before the first save, so neither is stored without the
  // other having been applied.
  PlayerStats::totalGold -= skipMissionPrice;
  MissionManager::Instance().SkipSelectedMission(resultsScore);
  skipMissionPromotionActivated = false;
  SaveManager::SavePlayerStats();
  SaveManager::SaveMissions();
  SaveManager::SaveAllGameData();
  // Puts the buttons in the state of a finished mission. The last mission needs no check because
  // StartPromotions does not offer to skip it.
  SetActive(btnGameOverMissionRestartGreen, false);
  hud::SetInteractable(btnGameOverMissionNext, true);
  SetActive(btnGameOverMissionRestart, true);
  SetText(lblGameOverPositiveResult, LanguageHelper::GetTextFromKey("MissionCompleted"));
  SetActive(lblGameOverPositiveResult, true);
  if (lblGameOverNegativeResultScaler)
    lblGameOverNegativeResultScaler->ScaleToBig(0, false, true, AlphaTweenType::ToZero);
  if (lblGameOverPositiveResultScaler)
    lblGameOverPositiveResultScaler->ScaleToSmall(0, false, false, AlphaTweenType::ToOne);
  StartRoutine(ShakePanel(MenuGlobals::animationDuration, SparkleLocation::HighScore));
}

// ---- purchases

void InGameHUDManager::OnPurchaseConsumableSuccess(std::string_view productId) {
  // The amounts and the id lists run in parallel, so an entry's position is what ties price pack
  // to payout: the third gold id, index 2, pays 250. All four lists must keep the same order and
  // length.
  static constexpr int32_t kAmounts[] = {20000, 60000, 250000, 700000, 1800000};
  static constexpr int32_t kGold[] = {20, 60, 250, 700, 1800};
  const std::string* cashIds[] = {&TPIAPManager::cash1xStr, &TPIAPManager::cash2xStr, &TPIAPManager::cash3xStr,
                                  &TPIAPManager::cash4xStr, &TPIAPManager::cash5xStr};
  const std::string* goldIds[] = {&TPIAPManager::gold1xStr, &TPIAPManager::gold2xStr, &TPIAPManager::gold3xStr,
                                  &TPIAPManager::gold4xStr, &TPIAPManager::gold5xStr};
  std::string message;
  for (int i = 0; i < 5; ++i) {
    if (productId == *cashIds[i]) {
      Utility::AddSaturating(PlayerStats::totalCash, kAmounts[i]);
      Utility::AddSaturating(PlayerStats::lifetimeCash, kAmounts[i]);
      message = LanguageHelper::GetMessagePurchaseCashText(kAmounts[i]);
    } else if (productId == *goldIds[i]) {
      Utility::AddSaturating(PlayerStats::totalGold, kGold[i]);
      Utility::AddSaturating(PlayerStats::lifetimeGold, kGold[i]);
      message = LanguageHelper::GetMessagePurchaseGoldText(kGold[i]);
    }
  }
  // An empty message means no id matched, so nothing was credited and there is nothing to save or
  // announce.
  if (message.empty()) return;
  SaveManager::SavePlayerStats();
  SaveManager::SaveAllGameData();
  if (MenuMessageManager* box = MessageBox()) {
    box->SetMessage(message);
    box->SetOKButtonActive(true);
    box->SetCanBeClosed(true);
  }
}

void InGameHUDManager::OnPurchaseNonConsumableSuccess(std::string_view productId) {
  // Doubling counts from the next ride: the one on the screen was credited before this offer could
  // appear. An unknown id returns without saving.
  if (productId == TPIAPManager::doublecashStr) PlayerStats::hasPermanentDoubleCash = true;
  else if (productId == TPIAPManager::removeadsStr) PlayerStats::hasPermanentRemoveAds = true;
  else return;
  SaveManager::SavePlayerStats();
  SaveManager::SavePlayerActions();
  SaveManager::SaveAllGameData();
  if (MenuMessageManager* box = MessageBox()) {
    box->SetMessage(LanguageHelper::GetTextFromKey("MessagePurchaseSuccess"));
    box->SetOKButtonActive(true);
    box->SetCanBeClosed(true);
  }
}

void InGameHUDManager::OnPurchaseConsumableFail() { OnPurchaseNonConsumableFail(); }

// Also serves failed consumable purchases. Making the box closable again matters most here, since
// OnPromotionClicked locked it when the purchase began.
void InGameHUDManager::OnPurchaseNonConsumableFail() {
  if (MenuMessageManager* box = MessageBox()) {
    box->SetMessage(LanguageHelper::GetTextFromKey("MessagePurchaseFail"));
    box->SetOKButtonActive(true);
    box->SetCanBeClosed(true);
  }
}

// ---- leaving

void InGameHUDManager::OnHomeButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  hud::Click();
  if (AudioManager* a = hud::Audio()) a->StopAll(true, true);
  PrepareToChangeScene(true);
  Sdk::hideBanner();
}

void InGameHUDManager::OnLeaderboardsButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  hud::Click();
  TPGameServicesManager::ShowLeaderboards(false);
}

void InGameHUDManager::OnRestartButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  hud::Click();
  PrepareToChangeScene(false);
}

void InGameHUDManager::OnNextMissionButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  hud::Click();
  if (AudioManager* a = hud::Audio()) a->StopAll(true, true);
  // The next mission is not started directly. The game goes back to the menu scene, with this flag
  // set beforehand to ask for the career menu.
  MenuGlobals::willOpenCareerMenu = true;
  PrepareToChangeScene(true);
}

void InGameHUDManager::PrepareToChangeScene(bool isMenu) {
  // A request made while a change is under way is dropped, so the scene is loaded once. The
  // routine sets the flag as its first step.
  if (isChangingScene_) return;
  StartRoutine(PrepareToChangeSceneRoutine(isMenu));
}

engine::Routine InGameHUDManager::PrepareToChangeSceneRoutine(bool isMenu) {
  isChangingScene_ = true;
  MenuGlobals::BlockButtons();
  SetModalBackground2Enabled(true);
  // The second background is made fully black to cover the ride while the next scene loads, with
  // the waiting text on top.
  if (modalBackgroundLevel2Script) {
    modalBackgroundLevel2Script->gameObject().SetActive(true);
    modalBackgroundLevel2Script->color = engine::Color(0, 0, 0, 1);
    modalBackgroundLevel2Script->alpha = 1;
  }
  SetActive(lblPleaseWaitObj, true);
  // A pause may still be in force, such as the one OnPromotionClicked sets for a video, so it is
  // lifted before the wait and the load.
  Utility::ResumeGame();
  // The short wait lets the cover and the text be drawn before loading begins; a finished ride
  // gets a little more time than one left early.
  co_await engine::WaitSeconds(GameStateManager::gameState == GameState::Finished ? 0.1f : 0.01f);
  if (isMenu) {
    if (engine().HasScene("menuScene")) Utility::LoadScene("menuScene");
    else Log("results: no menu scene on this build");
  } else {
    Utility::StartGame();
  }
}

}  // namespace ls
