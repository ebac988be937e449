// The choice screens: game mode, direction, location and time of day, their locks, and
// unlocking or buying a locked option.
#include "menus/menu_manager.h"

#include <algorithm>
#include <string>

#include "audio/audio_manager.h"
#include "bike/motor_manager.h"
#include "career/mission_manager.h"
#include "core/lock_info.h"
#include "core/main_manager.h"
#include "core/utility.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_root.h"
#include "localization/language_helper.h"
#include "menus/career/menu_career_manager.h"
#include "menus/cloud/menu_cloud_manager.h"
#include "menus/free_cash/menu_free_cash_manager.h"
#include "menus/garage/menu_garage_manager.h"
#include "menus/garage/menu_right_info_panel_manager.h"
#include "menus/garage/menu_thumbnail_manager.h"
#include "menus/menu_item_alpha.h"
#include "menus/menu_item_mover.h"
#include "menus/menu_item_tweener.h"
#include "menus/menu_message_manager.h"
#include "menus/menu_panel.h"
#include "menus/menu_tutorial_manager.h"
#include "menus/menu_widgets.h"
#include "menus/settings/menu_settings_manager.h"
#include "menus/store/menu_store_manager.h"
#include "persistence/save_manager.h"
#include "rewards/ad_facades.h"
#include "world/camera_shaker.h"

namespace ls {

using namespace menus;

// ---------------------------------------------------------------------------------------
// Selections

void MenuManager::PlaceMarkers(MenuMarkers& markers, const MenuOption* options, size_t count, int selected,
                               bool show) {
  // The selection is an enum value used as an index, so each option array must follow the order of
  // its enum. A value out of range, or show being false, hides both markers and gives every label
  // the unselected colour.
  const bool valid = show && selected >= 0 && static_cast<size_t>(selected) < count;
  for (engine::Transform* marker : {markers.glow, markers.selection}) {
    if (!marker) continue;
    marker->gameObject().SetActive(valid);
    // An option without a button leaves the marker visible at its previous x.
    if (valid && options[selected].btn) {
      // Along the row only: each marker keeps its own height.
      marker->localPosition.x = options[selected].btn->transform().localPosition.x;
    }
  }
  for (size_t i = 0; i < count; ++i)
    if (options[i].lbl) options[i].lbl->color = valid && static_cast<int>(i) == selected ? selectionColor : unselectedColor;
}

// Choosing the current mode again changes and saves nothing; the flag only decides whether that
// tap still calls Click(), which the career button asks for.
void MenuManager::SelectGameMode(GameMode mode, bool clickEvenIfSelected) {
  if (!MenuGlobals::IsButtonsReady()) return;
  if (GameStateManager::gameMode == mode) {
    if (clickEvenIfSelected) Click();
    return;
  }
  Click();
  GameStateManager::gameMode = mode;
  // Reads the mode just stored and may also switch the direction, so the save has to come after it
  // to record both.
  HandleGameModeSelection();
  UpdatePlayButtonColor();
  SaveManager::SaveSelections();
}

void MenuManager::OnGameModeCareerClicked() { SelectGameMode(GameMode::Career, true); }
void MenuManager::OnGameModeEndlessClicked() { SelectGameMode(GameMode::Endless, false); }
void MenuManager::OnGameModeTimeTrialClicked() { SelectGameMode(GameMode::TimeTrial, false); }
void MenuManager::OnGameModeRelaxClicked() { SelectGameMode(GameMode::Relax, false); }

void MenuManager::SetLockPanelForDifficulty(MenuLockPanel& lock, DifficultyMode direction) {
  const GameMode mode = GameStateManager::gameMode;
  const bool* owned = LockInfo::DifficultyModeOwnedFlag(mode, direction);
  const int32_t requirement = LockInfo::DifficultyModeLevelRequirement(mode, direction);
  // A lock needs all three: an ownership flag exists, it is false, and the player is below the
  // required level. With a requirement of 5, level 4 shows the lock and level 5 hides it even if
  // the direction was never unlocked with a key.
  const bool shown = owned && !*owned && PlayerStats::level < requirement;
  SetActive(lock.panel, shown);
  if (shown && lock.lblRequirement) lock.lblRequirement->SetText(LanguageHelper::GetRequireLevelText(requirement));
}

// Refreshes everything that depends on the game mode: markers, direction locks, the chosen
// direction and, through HandleDifficultyModeSelection, the high score.
void MenuManager::HandleGameModeSelection() {
  const GameMode mode = GameStateManager::gameMode;
  PlaceMarkers(gameModeMarkers, gameModeOptions.data(), gameModeOptions.size(), static_cast<int>(mode), true);
  // Career has no direction locks to show, so both panels keep the state they had.
  if (mode != GameMode::Career) {
    SetLockPanelForDifficulty(panelOneWayLock, DifficultyMode::OneWay);
    SetLockPanelForDifficulty(panelTwoWayLock, DifficultyMode::TwoWay);
  }
  // Where a panel exists its visible state decides, so the lock panels must be updated before this
  // is asked. Without a panel the answer comes from LockInfo.
  auto lockShown = [](const MenuLockPanel& lock, DifficultyMode direction) {
    if (lock.panel) return lock.panel->activeSelf();
    return !LockInfo::IsDifficultyModeAvailable(GameStateManager::gameMode, direction);
  };
  // A reference, so the assignments below change the global selection itself.
  DifficultyMode& dir = GameStateManager::difficultyMode;
  // Moves off a locked direction only if the other one is open: with OneWay chosen and locked and
  // TwoWay available, the choice becomes TwoWay. If both are locked it stays, and the markers are
  // hidden instead. The else keeps a direction that was just switched from being tested again.
  if (lockShown(panelOneWayLock, DifficultyMode::OneWay) && dir == DifficultyMode::OneWay && IsTwoWayAvailable())
    dir = DifficultyMode::TwoWay;
  else if (lockShown(panelTwoWayLock, DifficultyMode::TwoWay) && dir == DifficultyMode::TwoWay && IsOneWayAvailable())
    dir = DifficultyMode::OneWay;
  HandleDifficultyModeSelection();
}

bool MenuManager::IsOneWayAvailable() {
  return LockInfo::IsDifficultyModeAvailable(GameStateManager::gameMode, DifficultyMode::OneWay);
}
bool MenuManager::IsTwoWayAvailable() {
  return LockInfo::IsDifficultyModeAvailable(GameStateManager::gameMode, DifficultyMode::TwoWay);
}

void MenuManager::HandleDifficultyModeLock() {
  // Career counts as available in either direction; other modes ask for the direction now
  // selected.
  MenuGlobals::isDifficultyModeAvailable =
      GameStateManager::gameMode == GameMode::Career ||
      (GameStateManager::difficultyMode == DifficultyMode::OneWay ? IsOneWayAvailable() : IsTwoWayAvailable());
}

void MenuManager::HandleDifficultyModeSelection() {
  // Must run first, because the shared flag read on the next line is set there.
  HandleDifficultyModeLock();
  const bool available = MenuGlobals::isDifficultyModeAvailable;
  PlaceMarkers(difficultyMarkers, difficultyOptions.data(), difficultyOptions.size(),
               static_cast<int>(GameStateManager::difficultyMode), available);
  // For a locked direction the label keeps its earlier text.
  if (!available || !lblHighScore) return;
  const bool twoWay = GameStateManager::difficultyMode == DifficultyMode::TwoWay;
  // Minus one marks a mode with no score of its own here, Career or Relax, and leaves the label
  // untouched. Zero is a real value, meaning no score yet, and is shown as "---".
  int32_t score = -1;
  if (GameStateManager::gameMode == GameMode::Endless)
    score = twoWay ? PlayerStats::localMaxScoreEndlessTwoWay : PlayerStats::localMaxScoreEndlessOneWay;
  else if (GameStateManager::gameMode == GameMode::TimeTrial)
    score = twoWay ? PlayerStats::localMaxScoreTimeTrialTwoWay : PlayerStats::localMaxScoreTimeTrialOneWay;
  if (score < 0) return;
  lblHighScore->SetText(score == 0 ? std::string("---") : Utility::IntToStr(score));
}

void MenuManager::SelectDifficulty(DifficultyMode mode) {
  if (!MenuGlobals::IsButtonsReady()) return;
  if (GameStateManager::difficultyMode == mode) return;
  // A locked direction is refused before Click(), so the tap does nothing at all; the lock panel's
  // own button leads to UnlockDifficulty.
  if (!(mode == DifficultyMode::OneWay ? IsOneWayAvailable() : IsTwoWayAvailable())) return;
  Click();
  GameStateManager::difficultyMode = mode;
  HandleDifficultyModeSelection();
  SaveManager::SaveSelections();
}

void MenuManager::OnDifficultyOneWayClicked() { SelectDifficulty(DifficultyMode::OneWay); }
void MenuManager::OnDifficultyTwoWayClicked() { SelectDifficulty(DifficultyMode::TwoWay); }

// Unlike a direction, an unowned time of day stays locked at any level. The level only chooses the
// offer: with a requirement of 10, level 9 sees the unlock group and level 10 the buy group.
void MenuManager::SetLockPanelForTimeOfDay(MenuLockPanel& lock, TimeOfDay timeOfDay) {
  const Location location = GameStateManager::location;
  const bool* owned = LockInfo::TimeOfDayOwnedFlag(location, timeOfDay);
  const bool shown = owned && !*owned;
  SetActive(lock.panel, shown);
  // The remaining labels sit on a hidden panel, so they are not updated.
  if (!shown) return;
  const int32_t requirement = LockInfo::TimeOfDayLevelRequirement(location, timeOfDay);
  const bool belowLevel = PlayerStats::level < requirement;
  SetActive(lock.unlockGroup, belowLevel);
  SetActive(lock.buyGroup, !belowLevel);
  if (belowLevel && lock.lblRequirement) lock.lblRequirement->SetText(LanguageHelper::GetRequireLevelText(requirement));
  // Set for both groups, because UnlockTimeOfDay charges this price on top of the key.
  if (lock.lblPrice) lock.lblPrice->SetText(std::to_string(LockInfo::TimeOfDayPrice(location, timeOfDay)));
}

// Availability belongs to a location and time together, so a change of location, or a purchase,
// has to redo the three locks and may have to move the chosen time.
void MenuManager::HandleLocationSelection() {
  PlaceMarkers(locationMarkers, locationOptions.data(), locationOptions.size(),
               static_cast<int>(GameStateManager::location), true);
  SetLockPanelForTimeOfDay(panelNoonLock, TimeOfDay::Noon);
  SetLockPanelForTimeOfDay(panelEveningLock, TimeOfDay::Evening);
  SetLockPanelForTimeOfDay(panelNightLock, TimeOfDay::Night);

  TimeOfDay& time = GameStateManager::timeOfDay;
  // All three are read before the switch, which then picks the first open time in the order noon,
  // evening, night. Arriving with Night chosen where only Evening is open selects Evening; if none
  // is open the time stays and its markers are hidden.
  const bool noon = IsNoonAvailable(), evening = IsEveningAvailable(), night = IsNightAvailable();
  switch (time) {
    case TimeOfDay::Noon:
      if (!noon) time = evening ? TimeOfDay::Evening : night ? TimeOfDay::Night : time;
      break;
    case TimeOfDay::Evening:
      if (!evening) time = noon ? TimeOfDay::Noon : night ? TimeOfDay::Night : time;
      break;
    case TimeOfDay::Night:
      if (!night) time = noon ? TimeOfDay::Noon : evening ? TimeOfDay::Evening : time;
      break;
  }
  HandleTimeOfDaySelection();
}

bool MenuManager::IsNoonAvailable() { return LockInfo::IsTimeOfDayAvailable(GameStateManager::location, TimeOfDay::Noon); }
bool MenuManager::IsEveningAvailable() {
  return LockInfo::IsTimeOfDayAvailable(GameStateManager::location, TimeOfDay::Evening);
}
bool MenuManager::IsNightAvailable() {
  return LockInfo::IsTimeOfDayAvailable(GameStateManager::location, TimeOfDay::Night);
}

void MenuManager::HandleTimeOfDayLock() {
  MenuGlobals::isTimeOfDayAvailable = LockInfo::IsTimeOfDayAvailable(GameStateManager::location, GameStateManager::timeOfDay);
}

void MenuManager::HandleTimeOfDaySelection() {
  // Refreshes the shared flag for the current location and time before it decides whether the
  // markers show.
  HandleTimeOfDayLock();
  PlaceMarkers(timeOfDayMarkers, timeOfDayOptions.data(), timeOfDayOptions.size(),
               static_cast<int>(GameStateManager::timeOfDay), MenuGlobals::isTimeOfDayAvailable);
}

void MenuManager::SelectLocation(Location location) {
  if (!MenuGlobals::IsButtonsReady()) return;
  if (GameStateManager::location == location) return;
  Click();
  GameStateManager::location = location;
  // Works from the location stored above and may change the time of day, so saving comes last to
  // keep the pair consistent.
  HandleLocationSelection();
  SaveManager::SaveSelections();
}

void MenuManager::OnLocationHighwayClicked() { SelectLocation(Location::Highway); }
void MenuManager::OnLocationDesertClicked() { SelectLocation(Location::Desert); }
void MenuManager::OnLocationCityClicked() { SelectLocation(Location::City); }
void MenuManager::OnLocationWinterClicked() { SelectLocation(Location::Winter); }

void MenuManager::SelectTimeOfDay(TimeOfDay timeOfDay) {
  if (!MenuGlobals::IsButtonsReady()) return;
  if (GameStateManager::timeOfDay == timeOfDay) return;
  // Locked times are ignored without a click; they are opened through BuyTimeOfDay or
  // UnlockTimeOfDay.
  if (!LockInfo::IsTimeOfDayAvailable(GameStateManager::location, timeOfDay)) return;
  Click();
  GameStateManager::timeOfDay = timeOfDay;
  HandleTimeOfDaySelection();
  SaveManager::SaveSelections();
}

void MenuManager::OnTimeOfDayNoonClicked() { SelectTimeOfDay(TimeOfDay::Noon); }
void MenuManager::OnTimeOfDayEveningClicked() { SelectTimeOfDay(TimeOfDay::Evening); }
void MenuManager::OnTimeOfDayNightClicked() { SelectTimeOfDay(TimeOfDay::Night); }

// ---------------------------------------------------------------------------------------
// Unlocking and buying

void MenuManager::SaveAfterPurchase() {
  // Callers must have finished changing balances, ownership and selection by now, since those are
  // what gets written.
  SaveManager::SavePlayerStats();
  SaveManager::SaveSelections();
  SaveManager::SaveLockInfo();
  SaveManager::SaveAllGameData();
  AudioManager::Instance().PlayBuy();
}

// Opens a direction for one key and no cash, whatever the player's level. The handler is the name
// under which RegisterMenuRetries lists the calling method, so the two must be renamed together.
void MenuManager::UnlockDifficulty(DifficultyMode direction, std::string_view handler) {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  if (PlayerStats::totalKeys <= 0) {
    // The price is 0 because only a key is lacking.
    PopupIAPManager::HandleUnlockCashPopup(0, &gameObject(), "MenuManager", handler);
    return;
  }
  const GameMode mode = GameStateManager::gameMode;
  // Endless and TimeTrial have their own ownership flags; any other mode uses the Relax ones.
  const GameMode row = mode == GameMode::Endless || mode == GameMode::TimeTrial ? mode : GameMode::Relax;
  --PlayerStats::totalKeys;
  if (bool* owned = LockInfo::DifficultyModeOwnedFlag(row, direction)) *owned = true;
  GameStateManager::difficultyMode = direction;
  // Ownership is already set, so this hides the lock and keeps the new direction. Run earlier, it
  // could find the direction still locked and switch to the other one.
  HandleGameModeSelection();
  SaveAfterPurchase();
}

void MenuManager::OnDifficultyModeUnlockOneWayClicked() {
  UnlockDifficulty(DifficultyMode::OneWay, "OnDifficultyModeUnlockOneWayClicked");
}
void MenuManager::OnDifficultyModeUnlockTwoWayClicked() {
  UnlockDifficulty(DifficultyMode::TwoWay, "OnDifficultyModeUnlockTwoWayClicked");
}

// Opens a time of day for cash alone, at the current location only. UnlockTimeOfDay is the variant
// that takes a key as well.
void MenuManager::BuyTimeOfDay(TimeOfDay timeOfDay, std::string_view handler) {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  bool* owned = LockInfo::TimeOfDayOwnedFlag(GameStateManager::location, timeOfDay);
  if (!owned) return;  // Highway at noon is never sold
  const int32_t price = LockInfo::TimeOfDayPrice(GameStateManager::location, timeOfDay);
  // Nothing is taken when cash falls short. Having exactly the price is enough: 500 against 500
  // goes through and leaves 0.
  if (PlayerStats::totalCash < price) {
    PopupIAPManager::HandleCashPopup(price, &gameObject(), "MenuManager", handler);
    return;
  }
  PlayerStats::totalCash -= price;
  *owned = true;
  GameStateManager::timeOfDay = timeOfDay;
  // The location handler is used rather than HandleTimeOfDaySelection because the lock panels must
  // be redrawn too. Both the flag and the new time have to be set before it.
  HandleLocationSelection();
  SaveAfterPurchase();
}

void MenuManager::OnTimeOfDayBuyNoonClicked() { BuyTimeOfDay(TimeOfDay::Noon, "OnTimeOfDayBuyNoonClicked"); }
void MenuManager::OnTimeOfDayBuyEveningClicked() { BuyTimeOfDay(TimeOfDay::Evening, "OnTimeOfDayBuyEveningClicked"); }
void MenuManager::OnTimeOfDayBuyNightClicked() { BuyTimeOfDay(TimeOfDay::Night, "OnTimeOfDayBuyNightClicked"); }

void MenuManager::UnlockTimeOfDay(TimeOfDay timeOfDay, std::string_view handler) {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  bool* owned = LockInfo::TimeOfDayOwnedFlag(GameStateManager::location, timeOfDay);
  if (!owned) return;
  const int32_t price = LockInfo::TimeOfDayPrice(GameStateManager::location, timeOfDay);
  // Both costs are checked before either is taken, so a player with a key but too little cash
  // keeps the key.
  if (PlayerStats::totalKeys <= 0 || PlayerStats::totalCash < price) {
    PopupIAPManager::HandleUnlockCashPopup(price, &gameObject(), "MenuManager", handler);
    return;
  }
  --PlayerStats::totalKeys;
  PlayerStats::totalCash -= price;
  *owned = true;
  GameStateManager::timeOfDay = timeOfDay;
  // As with buying, this redraws the locks from the new ownership and keeps the time just opened.
  HandleLocationSelection();
  SaveAfterPurchase();
}

void MenuManager::OnTimeOfDayUnlockNoonClicked() { UnlockTimeOfDay(TimeOfDay::Noon, "OnTimeOfDayUnlockNoonClicked"); }
void MenuManager::OnTimeOfDayUnlockEveningClicked() {
  UnlockTimeOfDay(TimeOfDay::Evening, "OnTimeOfDayUnlockEveningClicked");
}
void MenuManager::OnTimeOfDayUnlockNightClicked() { UnlockTimeOfDay(TimeOfDay::Night, "OnTimeOfDayUnlockNightClicked"); }

}  // namespace ls
