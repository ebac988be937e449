// The profile panel with its lifetime figures, the avatar strip and the language refresh.
#include "menus/menu_manager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "audio/audio_manager.h"
#include "bike/motor_manager.h"
#include "career/mission_manager.h"
#include "core/utility.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "localization/language_helper.h"
#include "menus/garage/menu_garage_manager.h"
#include "menus/menu_item_mover.h"
#include "menus/menu_item_tweener.h"
#include "menus/menu_message_manager.h"
#include "menus/menu_panel.h"
#include "menus/menu_tutorial_manager.h"
#include "menus/menu_widgets.h"
#include "persistence/save_manager.h"
#include "rewards/ad_facades.h"
#include "world/camera_shaker.h"

namespace ls {

using namespace menus;

namespace {

std::string IntText(int32_t v) { return Utility::IntToStr(v); }
std::string TwoDecimals(float v, const char* unit) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f%s", static_cast<double>(v), unit);
  return buf;
}
// Both operands are cast to float before dividing, so the fraction survives: 50 experience against
// 200 needed gives 0.25, where whole numbers would give 0.
float LevelProgress() {
  return static_cast<float>(PlayerStats::experience) /
         static_cast<float>(Utility::CalculateExpToNextLevel(PlayerStats::level + 1));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Profile

float MenuManager::CalculateAverageSpeedKmh() {
  // The early return keeps a zero play time out of the division below. An average of 0 then reads
  // as "F" in GradeFor once three plays are on record.
  if (PlayerStats::lifetimePlayTime <= 10) return 0;
  // Distance is kept in kilometres, hence the 1000. The result agrees with the seconds the panel
  // shows for play time: those are time * 3.6 / factor, and 3600 * km divided by them reduces to
  // factor * 1000 * km / time.
  return GameStateManager::msToKmhFactor * 1000 * PlayerStats::lifetimeDistanceTraveled /
         static_cast<float>(PlayerStats::lifetimePlayTime);
}

// Grades an average speed in km/h. Each grade is a view of a string literal, so the result stays
// valid after the call.
std::string_view MenuManager::GradeFor(int32_t playCount, float a) {
  if (playCount < 3) return "-";
  struct Band {
    float above;
    std::string_view grade;
  };
  // The order must stay from highest to lowest, because the first band exceeded wins; with 60 in
  // front, every faster rider would get "D-". The limits are exclusive: 260.5 gives "A+", exactly
  // 260 gives "A", and exactly 60 falls through to "F".
  static constexpr Band kBands[] = {{260, "A+"}, {240, "A"},  {220, "A-"}, {200, "B+"}, {180, "B"},
                                    {160, "B-"}, {140, "C+"}, {125, "C"},  {110, "C-"}, {90, "D+"},
                                    {75, "D"},   {60, "D-"}};
  for (const Band& band : kBands)
    if (a > band.above) return band.grade;
  return "F";
}

std::string MenuManager::FormatDistance(float km) {
  // The argument is in kilometres whatever unit the player has chosen; conversion happens only
  // here, when the text is made.
  return Globals::speedUnit == SpeedUnit::Kmh ? TwoDecimals(km, " KM") : TwoDecimals(Utility::KmToMiles(km), " MI.");
}

std::string MenuManager::FormatSpeed(float kmh) {
  return Globals::speedUnit == SpeedUnit::Kmh ? TwoDecimals(kmh, " KMH") : TwoDecimals(Utility::KmhToMph(kmh), " MPH");
}

// Fills every figure from PlayerStats on each opening, so the panel shows the totals as they stood
// at the click and does not follow later changes while it is open.
void MenuManager::OnProfileButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  PlayerStats::everOpenedProfileMenu = true;
  SaveManager::SavePlayerActions();
  if (TPGameServicesManager::isAvatarGuest) {
    if (lblProfileName) lblProfileName->gameObject().SetActive(false);
    // The header's height depends on whether the name line is shown, 170 without it and 180 with
    // it. Both branches set it, since the player may have signed in or out since the last opening.
    if (profileHeader) profileHeader->localPosition = {0, 170, 0};
  } else {
    if (lblProfileName) {
      lblProfileName->gameObject().SetActive(true);
      lblProfileName->SetText("- " + TPGameServicesManager::avatarName + " -");
    }
    if (profileHeader) profileHeader->localPosition = {0, 180, 0};
  }
  // Worked out once for both the grade and the speed line. It stays in km/h for the grade, so
  // switching to miles changes the text but not the grade.
  const float average = CalculateAverageSpeedKmh();
  SetText(lblProfileGradeValue, std::string(GradeFor(PlayerStats::lifetimePlayCount, average)));
  SetText(lblProfilePlayCountValue, IntText(PlayerStats::lifetimePlayCount));
  // Stored play time is not in plain seconds: it is scaled by 3.6 over the game's speed factor
  // first. The cast then drops the fraction, so 59.9 is passed on as 59.
  SetText(lblProfilePlayTimeValue,
          Utility::SecondsToStr(static_cast<int32_t>(static_cast<float>(PlayerStats::lifetimePlayTime) * 3.6f *
                                                     GameStateManager::oneOverMsToKmhFactor)));
  SetText(lblProfileOpposingLaneValue, Utility::SecondsToStr(static_cast<int32_t>(PlayerStats::lifetimeOpposingLaneTimer)));
  SetText(lblProfileWheelieValue, Utility::SecondsToStr(static_cast<int32_t>(PlayerStats::lifetimeWheelieTimer)));
  SetText(lblProfileTotalDistanceValue, FormatDistance(PlayerStats::lifetimeDistanceTraveled));
  SetText(lblProfileMaxSpeedValue, FormatSpeed(PlayerStats::lifetimeMaxSpeed));
  SetText(lblProfileAverageSpeedValue, FormatSpeed(average));
  SetText(lblProfileTotalOvertakesValue, IntText(PlayerStats::lifetimeOvertakes));
  SetText(lblProfileTotalCrashesValue, IntText(PlayerStats::lifetimeCrashes));
  SetText(lblProfileTotalContinueValue, IntText(PlayerStats::lifetimeContinued));
  SetText(lblProfileCashCollectedValue, IntText(PlayerStats::lifetimeCash));
  SetText(lblProfileGoldCollectedValue, IntText(PlayerStats::lifetimeGold));
  SetText(lblProfileLevelValue, std::to_string(PlayerStats::level));
  for (ui::ProgressBar* bar : {sldProfileLevelRight, sldProfileLevelLeft})
    if (bar) bar->SetValue(LevelProgress());
  // The tweener and flag must be the same pair that OnProfileCloseClicked uses, or closing would
  // act on another panel's state.
  MenuPanel{panelProfileTweener, &MenuGlobals::isProfileActive, 1}.Open(MenuGlobals::animationDelay);
}

void MenuManager::OnProfileCloseClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  MenuPanel{panelProfileTweener, &MenuGlobals::isProfileActive, 1}.Close();
}

// ---------------------------------------------------------------------------------------
// Avatar strip and language

void MenuManager::UpdateLevelUI() {
  if (lblAvatarLevel) lblAvatarLevel->SetText(std::to_string(PlayerStats::level));
  if (sldAvatarLevel) sldAvatarLevel->SetValue(LevelProgress());
  if (imgAvatar) {
    // The player's own picture comes first, then the guest texture, and either may be missing.
    imgAvatar->texture = TPGameServicesManager::avatarTexture ? TPGameServicesManager::avatarTexture : guestTexture;
    // Without any picture the strip's own guest icon shows through.
    imgAvatar->alpha = imgAvatar->texture ? 1.f : 0.f;
  }
  if (lblAvatarName) lblAvatarName->SetText(TPGameServicesManager::avatarName);
}

// A guest's name is itself translated text, so it has to be fetched again in the new language. A
// signed-in player's name is left alone.
void MenuManager::OnChangeLanguage() {
  SetPlayLabel(false);
  if (TPGameServicesManager::isAvatarGuest) {
    TPGameServicesManager::avatarName = LanguageHelper::GetGuestText();
    if (lblAvatarName) lblAvatarName->SetText(TPGameServicesManager::avatarName);
  }
  SetSocialLabel();
}

}  // namespace ls
