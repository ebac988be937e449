#pragma once
// The right-hand summary column of the game-mode, location and career screens: the selected
// bike's picture (its garage thumbnail) and name, and one card each for the chosen game mode,
// direction, location and time of day. Each physics step the cards slide in or out as
// MenuGlobals::menuMode and the choices say (CardsFor); at creation all are outside.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/records.h"
#include "engine/core/single_component.h"

namespace ls {

namespace ui {
class Label;
class UiTexture;
}  // namespace ui
class MenuItemMover;

class MenuRightInfoPanelManager : public engine::SingleComponent<MenuRightInfoPanelManager> {
 public:
  // Which cards are in, by the order of the enumerations.
  struct Cards {
    std::array<bool, 4> gameMode{};
    std::array<bool, 2> direction{};
    std::array<bool, 4> location{};
    std::array<bool, 3> timeOfDay{};
    friend bool operator==(const Cards&, const Cards&) = default;
  };
  struct Choices {
    MenuMode menuMode = MenuMode::Garage;
    GameMode gameMode = GameMode::Endless;
    DifficultyMode direction = DifficultyMode::OneWay;
    Location location = Location::Highway;
    TimeOfDay timeOfDay = TimeOfDay::Noon;
    bool isDifficultyModeAvailable = false;
    bool isTimeOfDayAvailable = false;
  };
  // The cards for these choices; `kept` holds the game-mode and direction cards the
  // location and career screens keep from the game-mode screen (modes other than Career).
  static Cards CardsFor(const Choices& choices, const Cards& kept);
  static Choices CurrentChoices();

  ui::UiTexture* imgInfoBikeThumbnail = nullptr;
  ui::Label* lblInfoBikeName = nullptr;
  MenuItemMover* panelRightInfoGameModeCareerMover = nullptr;
  MenuItemMover* panelRightInfoGameModeEndlessMover = nullptr;
  MenuItemMover* panelRightInfoGameModeTimeTrialMover = nullptr;
  MenuItemMover* panelRightInfoGameModeRelaxMover = nullptr;
  MenuItemMover* panelRightInfoDifficultyOneWayMover = nullptr;
  MenuItemMover* panelRightInfoDifficultyTwoWayMover = nullptr;
  MenuItemMover* panelRightInfoLocationHighwayMover = nullptr;
  MenuItemMover* panelRightInfoLocationDesertMover = nullptr;
  MenuItemMover* panelRightInfoLocationCityMover = nullptr;
  MenuItemMover* panelRightInfoLocationWinterMover = nullptr;
  MenuItemMover* panelRightInfoTimeOfDayNoonMover = nullptr;
  MenuItemMover* panelRightInfoTimeOfDayEveningMover = nullptr;
  MenuItemMover* panelRightInfoTimeOfDayNightMover = nullptr;
  std::string bikeImage, bikeName;

  // The picture is the bike's garage thumbnail, found by its thumbnailName.
  void SetBikeImage(std::string_view thumbnailName);
  void SetBikeName(std::string_view nickName);
  // The cards now (as the movers were last told).
  const Cards& cards() const { return cards_; }

  void Start() override;
  void FixedUpdate() override;

 private:
  void Apply();
  Cards cards_;
};

}  // namespace ls
