// Index:
//   --- Creation and the first frame
//   --- Each physics step       the video award's clock, the count of rewards, the buttons
//   --- Daily bonus
//   --- Free cash               the community pages and the video
//   --- Rate me
#include "menus/free_cash/menu_free_cash_manager.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "audio/audio_manager.h"
#include "career/mission_manager.h"
#include "core/date_time.h"
#include "core/records.h"
#include "core/utility.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "localization/language_helper.h"
#include "menus/free_cash/daily_bonus_ladder.h"
#include "menus/menu_item_mover.h"
#include "menus/menu_item_tweener.h"
#include "menus/menu_message_manager.h"
#include "menus/menu_widgets.h"
#include "menus/panel_rotator.h"
#include "persistence/save_manager.h"
#include "rewards/ad_facades.h"

namespace ls {

using namespace menus;

namespace {

constexpr int32_t kSocialGold = 2;
constexpr int32_t kDailyVideoGold = 2;
constexpr int32_t kVideoCash = 500;
// How long the home screen stays free before a ready daily bonus opens by itself.
constexpr float kAutoOpenSettleSeconds = 0.5f;

void Message(const std::string& text) {
  MenuMessageManager::Instance().Show(MessageBoxType::Info, text, LanguageHelper::GetOkText(), true, false,
                                      MessageBoxImage::None);
}

// Only web pages leave the game from here: a link of any other kind is not opened.
bool OpenWebPage(const std::string& url) {
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. It
  // is case-sensitive, and an empty link fails it.
  const bool isWeb = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  if (!isWeb) {
    Logf("free cash: not a web page, not opened: %s", url.c_str());
    return false;
  }
  return engine::Device::OpenLink(url);
}

// A button the layout did not wire is skipped here, and IsEnabled reports it as disabled, so it is
// never counted as an available reward.
void SetButtonEnabled(ui::Button* b, bool enabled) {
  if (b) b->SetInteractable(enabled);
}
bool IsEnabled(const ui::Button* b) { return b && b->isInteractable(); }

// The home screen with its bars in: where the sliding buttons belong.
bool IsOnHomeScreen() {
  // The isGarageActive flag is not part of this test; callers that need the garage closed check it
  // themselves.
  return MenuGlobals::menuMode == MenuMode::Garage && !MenuGlobals::isOnStartingScreen &&
         !MenuGlobals::isShareScreenActive;
}

// Nothing else asks for the player on the home screen: no tutorial, panel, screen or
// message box, and the click gate is open.
bool IsHomeScreenFree() {
  if (!IsOnHomeScreen() || !MenuGlobals::IsButtonsReady()) return false;
  if (MenuGlobals::isModalBackgroundLevel1Active || MenuGlobals::isModalBackgroundLevel2Active ||
      MenuGlobals::isModalBackgroundLevel3Active)
    return false;
  // A panel or tutorial with a flag of its own has to be added to this list, or the daily bonus
  // could open by itself on top of it.
  for (bool open : {MenuGlobals::isGarageActive, MenuGlobals::isSettingsActive, MenuGlobals::isSocialActive,
                    MenuGlobals::isAdvancedActive, MenuGlobals::isStoreActive, MenuGlobals::isControlsActive,
                    MenuGlobals::isCalibrationActive, MenuGlobals::isTrafficDensityActive,
                    MenuGlobals::isFreeCashPanelActive, MenuGlobals::isStartingKitPanelActive,
                    MenuGlobals::isCashPromPanelActive, MenuGlobals::isGoldPromPanelActive,
                    MenuGlobals::isBikePromPanelActive, MenuGlobals::isProfileActive,
                    MenuGlobals::isCareerHelpActive, MenuGlobals::isDailyBonusActive, MenuGlobals::isCloudActive,
                    MenuGlobals::isCloudInfoActive, MenuGlobals::isRateMeActive, MenuGlobals::isExitPanelActive,
                    MenuGlobals::isPaintActive, MenuGlobals::isUpgradeActive, MenuGlobals::isGlovesActive,
                    MenuGlobals::isDecalsActive, MenuGlobals::isTutorialPowerUpgradeOnMissionActive,
                    MenuGlobals::isTutorialImpossibleMissionActive, MenuGlobals::isTutorialCareerActive,
                    MenuGlobals::isTutorialStarterKitActive, MenuGlobals::isTutorialCashPromActive,
                    MenuGlobals::isTutorialGoldPromActive, MenuGlobals::isTutorialBikePromActive,
                    MenuGlobals::isTutorialProfileActive, MenuGlobals::isTutorialCloudActive})
    if (open) return false;
  // The destroyed check comes first so that Instance() is not called on a message manager that has
  // already gone.
  return MenuMessageManager::IsDestroyed() || !MenuMessageManager::Instance().IsActive();
}

}  // namespace

MenuBackEntries MenuFreeCashManager::BackEntries() {
  // Static storage keeps the table alive after the call returns. The entries look up Instance()
  // only when they run, and go through the same close handlers as the buttons, including their
  // click gate.
  static constexpr MenuBackEntry kEntries[] = {
      {&MenuGlobals::isRateMeActive, [] { Instance().OnRateMeCloseClicked(); }},
      {&MenuGlobals::isDailyBonusActive, [] { Instance().OnDailyBonusCloseClicked(); }},
      {&MenuGlobals::isFreeCashPanelActive, [] { Instance().OnFreeCashPanelCloseClicked(); }},
  };
  return kEntries;
}

// Gives a pointer to the saved flag itself, so callers both read and set it through this. Video
// has no such flag and yields null: callers that dereference the result without a check must pass
// one of the three community items.
bool* MenuFreeCashManager::SocialFlag(Item item) {
  switch (item) {
    case Facebook: return &PlayerStats::everLikedFacebook;
    case Instagram: return &PlayerStats::everFollowedInstagram;
    case Youtube: return &PlayerStats::everSubscribedYoutube;
    case Video: break;
  }
  return nullptr;
}

const std::string& MenuFreeCashManager::SocialLink(Item item) {
  switch (item) {
    case Facebook: return Globals::facebookPageLink;
    case Instagram: return Globals::instagramPageLink;
    default: return Globals::youtubePageLink;
  }
}

// Reads the clock afresh on each call, which HandleDailyBonus needs after a wait of unknown
// length.
bool MenuFreeCashManager::IsDailyBonusReady() {
  return DailyBonusLadder::IsReady(PlayerStats::nextDailyBonusTime, DateTime::Now());
}

// Raises the current and the lifetime totals together so they stay in step. It changes memory
// only; the caller has to save afterwards.
void MenuFreeCashManager::Pay(int32_t cash, int32_t gold) {
  PlayerStats::totalCash += cash;
  PlayerStats::lifetimeCash += cash;
  PlayerStats::totalGold += gold;
  PlayerStats::lifetimeGold += gold;
}

// ---------------------------------------------------------------------------------------
// Creation and the first frame

void MenuFreeCashManager::OnDestroy() { TPVideoManager::videoCompleted.Unsubscribe(videoSub_); }

// Before the first frame, once the layout has wired the widgets.
void MenuFreeCashManager::Start() {
  SetInside(btnFreeCashMover, false);
  availableItemCount = 0;
  for (engine::GameObject* h : dailyRewardHighlights) SetActive(h, false);
  for (Item item : {Facebook, Instagram, Youtube}) SetSocialItem(item);
  SetText(lblItemDescriptions[Video], LanguageHelper::GetWatchLaterText());
  // Starts disabled; the one-second check in FixedUpdate enables it once an ad is available.
  SetButtonEnabled(btnItems[Video], false);
  // The callback captures this object, so OnDestroy has to unsubscribe it before the object goes
  // away.
  videoSub_ = TPVideoManager::videoCompleted.Subscribe([this] { OnVideoCompleted(); });

  SetActive(imgDailyBonusRedDot, false);
  SetActive(imgRateMeRedDot, !PlayerStats::everClickedRateMeButton);
  SetInside(btnRateMeMover, false);
  // Once gamesPlayed has left zero, a new menu only redraws the bonus: the panel does not open by
  // itself again and the notification routine is not started.
  if (Globals::gamesPlayed != 0) {
    UpdateDailyBonusGUI();
    return;
  }
  StartRoutine(HandleDailyBonus());
  StartRoutine(HandleNotifications());
}

// Brings tick, text and button in line with the saved flag. It disables the button of a taken item
// but never enables one; CheckForInternet does that.
void MenuFreeCashManager::SetSocialItem(Item item) {
  const bool taken = *SocialFlag(item);
  SetActive(imgItemTicks[item], taken);
  if (taken) {
    SetButtonEnabled(btnItems[item], false);
    SetText(lblItemDescriptions[item], LanguageHelper::GetAlreadyAwardedText());
    return;
  }
  SetText(lblItemDescriptions[item], item == Facebook    ? LanguageHelper::GetFacebookLikeDescText()
                                     : item == Instagram ? LanguageHelper::GetInstagramFollowDescText()
                                                         : LanguageHelper::GetYoutubeSubscribeDescText());
}

// The text follows the button, so the button's state must be settled before this is called:
// disabled shows the "later" text, enabled shows gold or cash depending on whether the daily award
// is still open.
void MenuFreeCashManager::SetVideoDescription() {
  if (!IsEnabled(btnItems[Video]))
    SetText(lblItemDescriptions[Video], LanguageHelper::GetWatchLaterText());
  else
    SetText(lblItemDescriptions[Video], PlayerStats::isDailyVideoAwardActive
                                            ? LanguageHelper::GetWatchVideoDescGoldText()
                                            : LanguageHelper::GetWatchVideoDescCashText());
}

// Run just before the free cash panel opens. Offline, all three community buttons are disabled,
// while their ticks and texts still follow the saved flags and the video text is left as it was.
void MenuFreeCashManager::CheckForInternet() {
  hasInternet = engine::Device::IsNetworkReachable();
  for (Item item : {Facebook, Instagram, Youtube}) {
    SetSocialItem(item);
    SetButtonEnabled(btnItems[item], hasInternet && !*SocialFlag(item));
  }
  if (hasInternet) SetVideoDescription();
}

engine::Routine MenuFreeCashManager::HandleNotifications() {
  if (Globals::hasNotificationsHandled) co_return;
  // Set before the wait, so a menu created again within those five seconds does not run the
  // routine a second time.
  Globals::hasNotificationsHandled = true;
  co_await engine::WaitSeconds(5);
  SaveManager::LoadNotificationIds();
  SaveManager::SaveNotificationIds();
  SaveManager::SaveAllGameData();
}

// ---------------------------------------------------------------------------------------
// Each physics step

void MenuFreeCashManager::CountAvailableItems() {
  // Recounted from scratch from the buttons' enabled state: two open community pages and a ready
  // video give 3. The count is kept even without a label, because FixedUpdate uses it to slide the
  // button in.
  availableItemCount = 0;
  for (ui::Button* b : btnItems)
    if (IsEnabled(b)) ++availableItemCount;
  if (lblFreeCashCount) lblFreeCashCount->SetText(std::to_string(availableItemCount));
}

// Four separate timers pace the work: about 1 s for the video and reward count, 5 s for the shake,
// 0.4 s for the open bonus panel and 0.3 s for the rate button. Each goes back to zero when it
// fires, so any overshoot is dropped rather than carried over.
void MenuFreeCashManager::FixedUpdate() {
  const float step = engine::Time::fixedDeltaTime();
  videoCheckTimer_ += step;
  if (videoCheckTimer_ >= 1) {
    const DateTime now = DateTime::Now();
    if (now > PlayerStats::timeForNextDailyVideoAward) {
      // Moves on by one day from the old deadline, not from now, so the time of day is kept. A
      // deadline three and a half days old needs four checks to get ahead of the clock; setting
      // the flag again while it is already on adds nothing.
      PlayerStats::timeForNextDailyVideoAward = PlayerStats::timeForNextDailyVideoAward.AddSeconds(86'400);
      PlayerStats::isDailyVideoAwardActive = true;
      SaveManager::SaveAdStats();
      if (IsEnabled(btnItems[Video]))
        SetText(lblItemDescriptions[Video], LanguageHelper::GetWatchVideoDescGoldText());
    }
    // Ads are asked for only while the button is disabled. Once enabled it stays so until a press
    // or a completed video disables it.
    if (!IsEnabled(btnItems[Video])) {
      if (TPVideoManager::IsAdAvailable()) SetButtonEnabled(btnItems[Video], true);
      SetVideoDescription();
    }
    const bool showDaily = PlayerStats::isDailyVideoAwardActive && IsEnabled(btnItems[Video]);
    // Touches the highlights only when the state changes. OnVideoCompleted hides them itself and
    // therefore also resets the remembered value.
    if (showDaily != oldShowDailyVideoReward_) {
      oldShowDailyVideoReward_ = showDaily;
      for (engine::GameObject* h : dailyRewardHighlights) SetActive(h, showDaily);
    }
    videoCheckTimer_ = 0;
    // Has to come after the video button is updated above: the count reads its state and decides
    // in the next statement whether the free cash button slides in.
    CountAvailableItems();
    // In while a reward waits on the home screen, and out again once none does.
    // (Not over the open garage: its info column takes that edge.)
    SetInside(btnFreeCashMover, availableItemCount > 0 && IsOnHomeScreen() && !MenuGlobals::isGarageActive);
  }
  buttonRotateTimer_ += step;
  // The timer restarts even when the button is out, so a button that has just slid in may shake at
  // any point within the next five seconds.
  if (buttonRotateTimer_ > 5) {
    if (btnFreeCashRotator && btnFreeCashMover && btnFreeCashMover->isInside) btnFreeCashRotator->Shake();
    buttonRotateTimer_ = 0;
  }
  // Keeps the countdowns running while the panel is open and swaps in the take button when the
  // moment passes.
  if (MenuGlobals::isDailyBonusActive) {
    elapsedDailyBonusUpdateTimer_ += step;
    if (elapsedDailyBonusUpdateTimer_ > 0.4f) {
      UpdateDailyBonusGUI();
      elapsedDailyBonusUpdateTimer_ = 0;
    }
  }
  // Unlike the free cash button, this one does not depend on a reward waiting.
  SetInside(btnDailyBonusMover, IsOnHomeScreen() && !MenuGlobals::isGarageActive);
  elapsedRateMeButtonTimer_ += step;
  if (elapsedRateMeButtonTimer_ > 0.3f) {
    UpdateRateMeButton();
    elapsedRateMeButtonTimer_ = 0;
  }
}

// ---------------------------------------------------------------------------------------
// Daily bonus

engine::Routine MenuFreeCashManager::HandleDailyBonus() {
  const DateTime now = DateTime::Now();
  // Until a first play is recorded, each run of this routine restarts the streak. A restart puts
  // the ready moment at 03:00 tomorrow, so nothing can be ready and the routine ends without
  // opening the panel.
  if (PlayerStats::lifetimePlayCount == 0 || now > PlayerStats::nextDailyBonusTime.AddSeconds(86'400)) {
    DailyBonusLadder::Restart(PlayerStats::lastTakenDailyBonusDay, PlayerStats::nextDailyBonusTime, now);
    SaveManager::SavePlayerActions();
    UpdateDailyBonusGUI();
    co_return;
  }
  UpdateDailyBonusGUI();
  // A ready day opens its panel by itself, once, when the home screen is free: never over
  // the start screen, a tutorial or another panel. It waits for those to go.
  if (!DailyBonusLadder::IsReady(PlayerStats::nextDailyBonusTime, now)) co_return;
  float freeFor = 0;
  // Needs half a second of unbroken freedom: 0.4 s free and then one frame with a message box
  // starts the count again from 0. Unscaled time keeps the wait independent of the game's time
  // scale.
  while (freeFor < kAutoOpenSettleSeconds) {
    co_await engine::NextFrame();
    freeFor = IsHomeScreenFree() ? freeFor + engine::Time::unscaledDeltaTime() : 0;
  }
  // The wait can last as long as the player stays elsewhere, and the day may have been taken by
  // hand meanwhile, so the earlier answer no longer counts.
  if (!IsDailyBonusReady()) co_return;
  OnDailyBonusButtonClicked();
}

// Refreshes the streak before drawing, and saves only if that changed something. With two days
// taken, c is 3: slots 1 and 2 show as taken, slot 3 offers its button or counts down to the ready
// moment, and slots 4 and 5 count down to one and two days after it.
void MenuFreeCashManager::UpdateDailyBonusGUI() {
  const DateTime now = DateTime::Now();
  if (DailyBonusLadder::Refresh(PlayerStats::lastTakenDailyBonusDay, PlayerStats::nextDailyBonusTime, now))
    SaveManager::SavePlayerActions();
  const DateTime next = PlayerStats::nextDailyBonusTime;
  const int32_t c = DailyBonusLadder::CurrentSlot(PlayerStats::lastTakenDailyBonusDay);
  const bool ready = DailyBonusLadder::IsReady(next, now);
  auto countdown = [&](double seconds) {
    // Clamped before the cast: a moment already past shows as 0, and 1e9 still fits in an int32_t,
    // where a larger double would make the conversion undefined.
    return Utility::SecondsToStr(static_cast<int32_t>(std::clamp(seconds, 0.0, 1e9)));
  };
  for (int32_t k = 1; k <= DailyBonusLadder::kSlots; ++k) {
    const size_t i = static_cast<size_t>(k - 1);
    ui::Button* take = btnDailyBonusTake[i];
    ui::Label* label = lblDailyBonusCountdown[i];
    // The button's condition is the exact opposite of the label's below, so a slot shows one or
    // the other and never both.
    if (take) take->gameObject().SetActive(k == c && ready);
    if (label) {
      label->gameObject().SetActive(k != c || !ready);
      if (k < c) label->SetText(LanguageHelper::GetTakenText());
      else if (k == c) label->SetText(countdown(next.SecondsSince(now)));
      else label->SetText(countdown(next.AddSeconds(86'400.0 * (k - c)).SecondsSince(now)));
    }
    // The size check allows for fewer tick images than slots. The last slot is never ticked in any
    // case, since c stops at 5.
    if (i < imgDailyBonusTick.size()) SetActive(imgDailyBonusTick[i], k < c);
    // The last slot reads "5+" because it is paid again on each further day of the streak.
    SetText(lblDailyBonusDay[i], LanguageHelper::FillPlaceholders(LanguageHelper::GetTextFromKey("Day"),
                                                                  std::to_string(k) + (k == 5 ? "+" : "")));
  }
  SetActive(imgDailyBonusRedDot, ready);
}

void MenuFreeCashManager::OnDailyBonusButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  // Redrawn before opening so that the panel does not appear with old countdowns. HandleDailyBonus
  // opens the panel through this handler too.
  UpdateDailyBonusGUI();
  MenuPanel{panelDailyBonusTweener, &MenuGlobals::isDailyBonusActive, 1}.Open(MenuGlobals::animationDelay);
}

void MenuFreeCashManager::OnDailyBonusTakeClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  // A day that is not ready pays nothing, whichever take button was pressed.
  DailyBonusReward paid;
  // Take works out the slot from the saved streak, so the pressed button has no say in the amount.
  // It moves the streak on before it returns true, which makes a second press find the next day
  // not ready.
  if (!DailyBonusLadder::Take(PlayerStats::lastTakenDailyBonusDay, PlayerStats::nextDailyBonusTime, DateTime::Now(),
                              paid)) {
    // The panel may still be offering a day that has since lapsed, so it is drawn again from the
    // current state.
    UpdateDailyBonusGUI();
    return;
  }
  AudioManager::Instance().PlayBuy();
  Pay(paid.cash, paid.gold);
  SaveManager::SavePlayerActions();
  SaveManager::SavePlayerStats();
  SaveManager::SaveAllGameData();
  UpdateDailyBonusGUI();
}

void MenuFreeCashManager::OnDailyBonusCloseClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  UpdateDailyBonusGUI();
  MenuPanel{panelDailyBonusTweener, &MenuGlobals::isDailyBonusActive, 1}.Close();
  SaveManager::SavePlayerStats();
  SaveManager::SavePlayerActions();
  SaveManager::SaveAllGameData();
}

// ---------------------------------------------------------------------------------------
// Free cash

void MenuFreeCashManager::OnFreeCashButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  // Settles the buttons and texts before the panel shows them.
  CheckForInternet();
  MenuPanel{panelFreeCashTweener, &MenuGlobals::isFreeCashPanelActive, 1}.Open(MenuGlobals::animationDelay);
}

void MenuFreeCashManager::OnFreeCashPanelCloseClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  MenuPanel{panelFreeCashTweener, &MenuGlobals::isFreeCashPanelActive, 1}.Close();
  SaveManager::SavePlayerStats();
  SaveManager::SavePlayerActions();
  SaveManager::SaveAdStats();
  SaveManager::SaveAllGameData();
}

void MenuFreeCashManager::OnSocialClicked(Item item) {
  // The flag test stops a page from paying twice. It also dereferences SocialFlag, so this handler
  // must not be given Video.
  if (!MenuGlobals::IsButtonsReady() || *SocialFlag(item)) return;
  Click();
  StartRoutine(HandleSocialPage(item));
}

engine::Routine MenuFreeCashManager::HandleSocialPage(Item item) {
  // Paid on the press and saved before the page opens: leaving the game cannot lose it.
  SetButtonEnabled(btnItems[item], false);
  *SocialFlag(item) = true;
  Pay(0, kSocialGold);
  SaveManager::SavePlayerStats();
  SaveManager::SavePlayerActions();
  SaveManager::SaveAllGameData();
  co_await engine::WaitSeconds(0.1f);
  // The result is not needed: the gold is already paid and saved, whether or not the page opens.
  OpenWebPage(SocialLink(item));
  // Gives the page time to come up before the tick and the message. Opening the panel again during
  // the wait already shows the tick, since the flag is set.
  co_await engine::WaitSeconds(1);
  SetActive(imgItemTicks[item], true);
  SetText(lblItemDescriptions[item], LanguageHelper::GetAlreadyAwardedText());
  Message(LanguageHelper::GetAwardGoldText(kSocialGold));
}

void MenuFreeCashManager::OnVideoClicked() {
  if (!MenuGlobals::IsButtonsReady() || !IsEnabled(btnItems[Video])) return;
  Click();
  // Restarting the timer keeps the check in FixedUpdate from enabling the button again for a full
  // second after the press.
  videoCheckTimer_ = 0;
  SetButtonEnabled(btnItems[Video], false);
  // The permission and the location are set before the ad is shown, because OnVideoCompleted reads
  // both and a report could arrive during the call.
  isVideoAwardPermitted = true;
  Globals::videoAdLocation = VideoAdLocation::Menu;
  TPVideoManager::DisplayAd();
}

void MenuFreeCashManager::OnVideoCompleted() {
  // The completion event is shared, so reports for ads shown from another place are ignored here.
  if (Globals::videoAdLocation != VideoAdLocation::Menu) return;
  videoCheckTimer_ = 0;
  SetText(lblItemDescriptions[Video], LanguageHelper::GetWatchLaterText());
  SetButtonEnabled(btnItems[Video], false);
  if (!TPVideoManager::HasWatchedCompletely()) {
    // A video cut short pays nothing, and the message appears only if an award was pending. The
    // permission is left on, so a later report of full viewing can still pay.
    if (isVideoAwardPermitted) Message(LanguageHelper::GetVideoFailText());
    return;
  }
  // One video, one reward: a second report of the same video finds the award taken.
  if (!isVideoAwardPermitted) return;
  isVideoAwardPermitted = false;
  // The first complete video while the daily award is open pays 2 gold and closes it. Further
  // videos pay 500 cash until FixedUpdate opens the award again.
  if (PlayerStats::isDailyVideoAwardActive) {
    for (engine::GameObject* h : dailyRewardHighlights) SetActive(h, false);
    // Kept in step with the highlights just hidden; otherwise FixedUpdate would see no change when
    // the next daily award opens and leave them dark.
    oldShowDailyVideoReward_ = false;
    ++PlayerStats::lifetimeWatchedVideoCount;
    PlayerStats::isDailyVideoAwardActive = false;
    Pay(0, kDailyVideoGold);
    SaveManager::SavePlayerStats();
    SaveManager::SaveAdStats();
    SaveManager::SaveAllGameData();
    Message(LanguageHelper::GetAwardGoldText(kDailyVideoGold));
  } else {
    Pay(kVideoCash, 0);
    SaveManager::SavePlayerStats();
    SaveManager::SaveAdStats();
    SaveManager::SaveAllGameData();
    Message(LanguageHelper::GetAwardCashText(kVideoCash));
  }
}

// ---------------------------------------------------------------------------------------
// Rate me

void MenuFreeCashManager::UpdateRateMeButton() {
  MissionManager& missions = MissionManager::Instance();
  // Index 12 is the thirteenth mission of the first list, so both sizes are tested before it is
  // read. Without that many missions the button simply stays out, and the test is repeated about
  // three times a second.
  const bool missionDone = !missions.missionList.empty() && missions.missionList[0].size() > 12 &&
                           missions.missionList[0][12].IsCompleted();
  // The home screen only: the career map's info column takes the right edge there.
  const bool modeFits = MenuGlobals::menuMode == MenuMode::Garage && !MenuGlobals::isGarageActive;
  SetInside(btnRateMeMover, !PlayerStats::everRatedMe && missionDone && modeFits && !MenuGlobals::isOnStartingScreen &&
                                !MenuGlobals::isShareScreenActive);
}

void MenuFreeCashManager::OnRateMeButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  MenuPanel{panelRateMeTweener, &MenuGlobals::isRateMeActive, 1}.Open(MenuGlobals::animationDelay);
  SetActive(imgRateMeRedDot, false);
  // Start reads this to decide on the red dot, so it is saved at once and the dot does not come
  // back with the next menu.
  PlayerStats::everClickedRateMeButton = true;
  SaveManager::SavePlayerActions();
}

void MenuFreeCashManager::OnRateMeRateNowClicked() {
  if (!MenuGlobals::IsButtonsReady() || PlayerStats::everRatedMe) return;
  Click();
  StartRoutine(HandleRateMe());
}

engine::Routine MenuFreeCashManager::HandleRateMe() {
  // Set and saved before the page opens, so leaving the game cannot lose it. From then on
  // UpdateRateMeButton keeps the button out and OnRateMeRateNowClicked ignores further presses.
  PlayerStats::everRatedMe = true;
  SaveManager::SavePlayerStats();
  SaveManager::SavePlayerActions();
  SaveManager::SaveAllGameData();
  // The store page on the web: a desktop has no store app to hand a market link to.
  OpenWebPage(Globals::googlePlayLink);
  co_await engine::WaitSeconds(1);
  SetInside(btnRateMeMover, false);
  // Closed directly rather than through OnRateMeCloseClicked, so a closed click gate cannot leave
  // the panel open.
  MenuPanel{panelRateMeTweener, &MenuGlobals::isRateMeActive, 1}.Close();
}

// Closing without rating leaves everRatedMe unset, so the button stays available on the home
// screen.
void MenuFreeCashManager::OnRateMeCloseClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  MenuPanel{panelRateMeTweener, &MenuGlobals::isRateMeActive, 1}.Close();
}

}  // namespace ls
