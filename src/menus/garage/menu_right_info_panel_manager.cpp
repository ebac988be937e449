/*
 * Decides which summary cards are on screen and has their movers slide in or out. Each physics
 * step the global choices and the cards last applied go through CardsFor, and the movers are told
 * again only when the result differs. The applied cards are thus also an input to the next step.
 */
#include "menus/garage/menu_right_info_panel_manager.h"

#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "menus/garage/menu_thumbnail_manager.h"
#include "menus/menu_item_mover.h"
#include "menus/menu_widgets.h"

namespace ls {

namespace {
// A value outside 0..N-1 leaves every entry false: OnlyIn<4>(2) gives {false, false, true, false},
// while OnlyIn<4>(4) or OnlyIn<4>(-1) sets nothing.
template <size_t N>
std::array<bool, N> OnlyIn(int32_t chosen) {
  std::array<bool, N> in{};
  if (chosen >= 0 && chosen < static_cast<int32_t>(N)) in[static_cast<size_t>(chosen)] = true;
  return in;
}
}  // namespace

MenuRightInfoPanelManager::Cards MenuRightInfoPanelManager::CardsFor(const Choices& c, const Cards& kept) {
  Cards out;
  // This empty result becomes the next step's `kept`, so a visit to the garage also drops the
  // remembered mode and direction cards until GameMode or Career sets them again.
  if (c.menuMode == MenuMode::Garage) return out;
  auto modeAndDirection = [&] {
    out.gameMode = OnlyIn<4>(static_cast<int32_t>(c.gameMode));
    out.direction = {};
    // Career has no direction card, whatever the availability flag says.
    if (c.gameMode != GameMode::Career && c.isDifficultyModeAvailable)
      out.direction = OnlyIn<2>(static_cast<int32_t>(c.direction));
  };
  if (c.menuMode == MenuMode::GameMode) {
    modeAndDirection();
    return out;
  }
  // Location or Career: the mode's cards stay as the game-mode screen left them, except in
  // Career, which refreshes them.
  out.gameMode = kept.gameMode;
  out.direction = kept.direction;
  if (c.gameMode == GameMode::Career) modeAndDirection();
  out.location = OnlyIn<4>(static_cast<int32_t>(c.location));
  // Career shows its time of day even while that choice is unavailable; other modes need the flag.
  if (c.gameMode == GameMode::Career || c.isTimeOfDayAvailable) out.timeOfDay = OnlyIn<3>(static_cast<int32_t>(c.timeOfDay));
  return out;
}

MenuRightInfoPanelManager::Choices MenuRightInfoPanelManager::CurrentChoices() {
  return {MenuGlobals::menuMode,
          GameStateManager::gameMode,
          GameStateManager::difficultyMode,
          GameStateManager::location,
          GameStateManager::timeOfDay,
          MenuGlobals::isDifficultyModeAvailable,
          MenuGlobals::isTimeOfDayAvailable};
}

void MenuRightInfoPanelManager::SetBikeImage(std::string_view thumbnailName) {
  bikeImage = std::string(thumbnailName);
  if (imgInfoBikeThumbnail)
    imgInfoBikeThumbnail->texture = MenuThumbnailManager::Instance().GetThumbnailTextureByName(thumbnailName);
}

void MenuRightInfoPanelManager::SetBikeName(std::string_view nickName) {
  bikeName = std::string(nickName);
  if (lblInfoBikeName) lblInfoBikeName->SetText(bikeName);
}

void MenuRightInfoPanelManager::Start() {
  // FixedUpdate skips an unchanged result, so without this Apply the movers would get no order
  // while the choices still call for no cards.
  cards_ = Cards{};
  Apply();
}

void MenuRightInfoPanelManager::FixedUpdate() {
  const Cards next = CardsFor(CurrentChoices(), cards_);
  if (next == cards_) return;
  cards_ = next;
  Apply();
}

void MenuRightInfoPanelManager::Apply() {
  // CardsFor uses enum values as indexes, so each list must keep its enumeration's numeric order
  // or the wrong card slides in.
  MenuItemMover* const modes[4] = {panelRightInfoGameModeCareerMover, panelRightInfoGameModeEndlessMover,
                                   panelRightInfoGameModeTimeTrialMover, panelRightInfoGameModeRelaxMover};
  MenuItemMover* const directions[2] = {panelRightInfoDifficultyOneWayMover, panelRightInfoDifficultyTwoWayMover};
  MenuItemMover* const locations[4] = {panelRightInfoLocationHighwayMover, panelRightInfoLocationDesertMover,
                                       panelRightInfoLocationCityMover, panelRightInfoLocationWinterMover};
  MenuItemMover* const times[3] = {panelRightInfoTimeOfDayNoonMover, panelRightInfoTimeOfDayEveningMover,
                                   panelRightInfoTimeOfDayNightMover};
  for (size_t i = 0; i < 4; ++i) menus::SetInside(modes[i], cards_.gameMode[i]);
  for (size_t i = 0; i < 2; ++i) menus::SetInside(directions[i], cards_.direction[i]);
  for (size_t i = 0; i < 4; ++i) menus::SetInside(locations[i], cards_.location[i]);
  for (size_t i = 0; i < 3; ++i) menus::SetInside(times[i], cards_.timeOfDay[i]);
}

}  // namespace ls
