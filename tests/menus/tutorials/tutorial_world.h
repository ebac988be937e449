#pragma once
// The menu with stand-ins for the widgets the tutorials point at that other screens have not
// built yet (the garage's power upgrade, the career's help and warning, the store's offer
// buttons): plain buttons with the names the tutorials look for, each counting its presses.
// Widgets the menu already has are left as they are.
#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "mainmenu/menu_world.h"
#include "menus/menu_item_shower.h"
#include "menus/menu_tutorial_manager.h"
#include "menus/tutorial_spotlight.h"

namespace ls::test {

struct StandInTarget {
  const char* name;
  glm::vec2 pos;
  glm::vec2 anchorAt;
  glm::vec2 size;
};
inline constexpr StandInTarget kStandIns[] = {
    {"btnUpgradePower", {-230, 260}, ui::anchor::kBottomRight, {300, 64}},
    {"panelMissionWarning", {-150, -120}, ui::anchor::kCenter, {420, 90}},
    {"btnCareerHelp", {70, -170}, ui::anchor::kTopLeft, {80, 80}},
    {"btnStarterKit", {-70, 120}, ui::anchor::kRight, {110, 90}},
    {"btnCashProm", {-70, 10}, ui::anchor::kRight, {110, 90}},
    {"btnGoldProm", {-70, -100}, ui::anchor::kRight, {110, 90}},
    {"btnBikeProm", {-70, -210}, ui::anchor::kRight, {110, 90}},
};

class TutorialWorld : public MenuWorld {
 public:
  // `leaveStartScreen`: touched as a player would, so the home screen's bars are in.
  explicit TutorialWorld(std::unique_ptr<engine::KeyValueStore> profile = nullptr, bool leaveStartScreen = true)
      : MenuWorld(profile ? std::move(profile) : SavedProfile([] {}), /*touchStart=*/false) {
    ui::UiRoot* root = ui::UiRoot::Of(menu().gameObject());
    for (const StandInTarget& t : kStandIns) {
      if (engine.Find(t.name)) continue;
      engine::GameObject& o = engine.CreateObject(t.name, &root->transform());
      auto& s = o.AddComponent<ui::Sprite>();
      s.size = t.size;
      s.anchor = t.anchorAt;
      s.depth = 30;
      o.transform().localPosition = {t.pos, 0};
      auto& b = o.AddComponent<ui::Button>();
      b.onClick.Subscribe([this, name = std::string(t.name)] { ++presses[name]; });
    }
    if (leaveStartScreen) {
      menu().OnTouchToStartButtonClicked();
      Seconds(1);
    }
  }
  MenuTutorialManager& tutorials() { return MenuTutorialManager::Instance(); }
  MenuItemShower* bubble(MenuTutorial t) { return tutorials().bubbles[static_cast<size_t>(t)]; }
  bool BubbleShown(MenuTutorial t) {
    MenuItemShower* b = bubble(t);
    return b && b->gameObject().activeInHierarchy();
  }
  bool AnyBubbleShown() {
    for (MenuItemShower* b : tutorials().bubbles)
      if (b && b->gameObject().activeInHierarchy()) return true;
    return false;
  }
  // The darkening shows (not yet faded out).
  bool MaskDarkens() {
    MenuTutorialManager& m = tutorials();
    return m.IsMaskShown() && m.imgTutorialMaskObj->spotlight->alpha > 0.05f;
  }
  // Steps frame by frame and counts the frames in which the mask darkens the menu with no
  // bubble up beside it, past the moment the bubble needs to pop up or the mask to recede.
  int FramesOfMaskWithoutBubble(double seconds) {
    int bare = 0, run = 0;
    for (long i = 0, n = static_cast<long>(seconds / kFrame + 0.5); i < n; ++i) {
      engine.Frame(kFrame);
      run = MaskDarkens() && !AnyBubbleShown() ? run + 1 : 0;
      if (run > 40) ++bare;  // 0.66 s: longer than the mask takes to recede
    }
    return bare;
  }
  std::map<std::string, int> presses;
};

}  // namespace ls::test
