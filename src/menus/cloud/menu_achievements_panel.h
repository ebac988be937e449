#pragma once
// The achievements panel over the social panel: every milestone of the game with the ones
// the signed-in service holds lit, and how many of them there are.
#include <string>
#include <vector>

#include "engine/core/single_component.h"

namespace ls {

class MenuItemTweener;
namespace ui {
class Label;
class Sprite;
}  // namespace ui

class MenuAchievementsPanel : public engine::SingleComponent<MenuAchievementsPanel> {
 public:
  static inline bool isActive = false;

  // Widgets (set by the layout; tests run without them).
  MenuItemTweener* panelTweener = nullptr;
  ui::Label* lblCount = nullptr;
  struct Row {
    ui::Sprite* back = nullptr;
    ui::Sprite* icon = nullptr;
    ui::Label* text = nullptr;
  };
  std::vector<Row> rows;  // one per achievement, in the game's order

  // The ids the last opening showed as unlocked.
  std::vector<std::string> shownUnlocked;

  // Reads the service's list and slides the panel in; false (nothing opened) when there is
  // no signed-in service.
  bool Open();
  void OnAchievementsCloseClicked();
  void Fill(const std::vector<std::string>& unlocked);

  void OnDestroy() override;
};

}  // namespace ls
