#pragma once
// The career screen's side that the main menu relies on: opening and leaving the screen,
// and the mission band colours of the power hint. Each opening selects the furthest
// playable mission and makes its place, time of day and traffic the next ride's. The
// mission map is the career screen's own; until it exists the panel names the selected
// mission.
#include "engine/core/single_component.h"
#include "menus/menu_panel.h"
#include "engine/render/color.h"
#include "menus/menu_tutorial_manager.h"

namespace ls {

namespace ui {
class Label;
}

class MenuCareerManager : public engine::SingleComponent<MenuCareerManager> {
 public:
  // The panels of this screen the back key closes, in closing order.
  static MenuBackEntries BackEntries();
  engine::Color pinBgNormalColor{1, 0.55f, 0.1f, 1};
  engine::Color pinBgHardColor{0.9f, 0.16f, 0.12f, 1};
  ui::Label* lblSelectedMission = nullptr;
  bool isCareerPanelActive = false;

  void InitializeCareerMenu();
  void OnCareerPanelActivated();
  void OnCareerPanelDeactivated();
  // The career help panel's close button.
  void OnCareerHelpCloseClicked();
  // The selected mission's ride choices and its panel text.
  void AdjustSelectedMissionGUI();

 private:
  // At most one one-time pointer per opening: a tutorial that is built, or the all-done note.
  void OfferOneTimeNotice();
  engine::Routine ShowTutorialAfterOpening(MenuTutorial tutorial);
};

}  // namespace ls
