// What the menu's first drawn frames show: only what the screen it opens on should show,
// with the player's real cash, gold and keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_root.h"
#include "mainmenu/menu_world.h"
#include "menus/menu_item_alpha.h"
#include "menus/menu_item_mover.h"
#include "menus/menu_item_tweener.h"
#include "menus/menu_message_manager.h"

namespace ls {
namespace {

using test::MenuWorld;

// The widgets a frame shows: nothing while the canvas is off, else the visible sprites and
// texts that reach into the screen.
std::vector<ui::Widget*> Drawn(MenuManager& m) {
  std::vector<ui::Widget*> out;
  ui::UiRoot* root = ui::UiRoot::Of(m.gameObject());
  // With no root, or a disabled one, the list is empty and the caller's loop has nothing to check
  // for that frame.
  if (!root || !root->IsActiveAndEnabled()) return out;
  root->Layout();
  const glm::vec2 screen = glm::vec2(root->screenSize());
  for (ui::Widget* w : root->drawOrder()) {
    // A widget counts as hidden when a parent is off or faded out, or when its own colour is
    // clear. Alpha up to 0.01 is invisible, so a panel fading in counts from the first frame above
    // that.
    if (!w->gameObject().activeInHierarchy() || w->worldAlpha() <= 0.01f || w->color.a <= 0.01f) continue;
    // Groups and touch areas draw nothing themselves.
    auto* label = dynamic_cast<ui::Label*>(w);
    if (!dynamic_cast<ui::Sprite*>(w) && !(label && !label->text().empty())) continue;
    const ui::Rect r = w->screenBounds();
    // Touching the edge is not enough: a panel parked with its left side exactly at the screen's
    // width is off screen, one reaching in by a fraction is shown.
    if (r.max.x <= 0 || r.max.y <= 0 || r.min.x >= screen.x || r.min.y >= screen.y) continue;
    out.push_back(w);
  }
  return out;
}

// Climbs from the widget's own transform to the top, so a widget is also under itself. That lets
// the test ask about whole panels and about single labels such as lblCash alike.
bool Under(const ui::Widget& w, const engine::GameObject* panel) {
  for (const engine::Transform* t = &w.transform(); t; t = t->parent())
    if (&t->gameObject() == panel) return true;
  return false;
}

// Panels no screen opens with: overlays, the choice screens and the garage.
std::vector<const engine::GameObject*> StrayPanels(MenuManager& m) {
  std::vector<const engine::GameObject*> out;
  for (MenuItemTweener* t : {m.panelSettingsTweener, m.panelStoreTweener, m.panelTrafficDensityTweener,
                             m.panelProfileTweener, m.panelSocialTweener, m.panelExitTopTweener,
                             m.panelExitBottomTweener, m.panelGameModeTweener, m.panelLocationTweener,
                             m.panelCareerTweener})
    out.push_back(&t->gameObject());
  for (MenuItemTweener* t : m.garagePanels) out.push_back(&t->gameObject());
  for (MenuItemTweener* t : m.rightInfoPanels) out.push_back(&t->gameObject());
  for (MenuItemMover* t : {m.btnBackMover, m.panelAvatarMover, m.panelDifficultyMover, m.panelHighScoreMover,
                           m.panelTimeOfDayMover})
    out.push_back(&t->gameObject());
  for (ui::Sprite* s : m.modalBackgrounds) out.push_back(&s->gameObject());
  out.push_back(&m.dashedBackgroundAlpha->gameObject());
  out.push_back(m.lblPleaseWait);
  out.push_back(&MenuMessageManager::Instance().panelMessageBoxMover->gameObject());
  return out;
}

// One way into the menu. False takes the first load, which opens on the start screen; true visits
// the menu, leaves the start screen and loads the scene again.
struct EntryCase {
  const char* name;
  bool backFromARide;
};

class FirstMenuFrames : public testing::TestWithParam<EntryCase> {};

TEST_P(FirstMenuFrames, ShowNoStrayPanelAndTheRealCounters) {
  test::AppWorld w(MenuWorld::SavedProfile([] {
    PlayerStats::hasAgreedTerms = true;
    // The three amounts differ, so a counter showing a neighbour's value fails, and 4321 also
    // needs its thousands separator to read "4,321".
    PlayerStats::totalCash = 4321;
    PlayerStats::totalGold = 12;
    PlayerStats::totalKeys = 3;
  }));
  w.engine.LoadScene("mainScene");
  if (GetParam().backFromARide) {
    ASSERT_TRUE(w.StepUntilScene("menuScene", 3));
    w.Seconds(0.5);
    MenuManager::Instance().OnTouchToStartButtonClicked();
    w.Seconds(1);
    Utility::LoadScene("menuScene");
    // Waiting for the loading scene first makes the next wait end at the newly built menu and not
    // at the one being left.
    ASSERT_TRUE(w.StepUntilScene("loadingScene", 1));
  }
  // Frame by frame from the one that builds the menu: each frame as it is drawn.
  ASSERT_TRUE(w.StepUntilScene("menuScene", 3));
  bool drewSomething = false;
  // Time moves on only after the body, so frame 0 is examined before any further step.
  for (int frame = 0; frame < 20; ++frame, w.Seconds(test::AppWorld::kFrame)) {
    MenuManager& m = MenuManager::Instance();
    const std::vector<const engine::GameObject*> stray = StrayPanels(m);
    for (ui::Widget* shown : Drawn(m)) {
      drewSomething = true;
      for (const engine::GameObject* panel : stray)
        EXPECT_FALSE(Under(*shown, panel)) << "frame " << frame << ": " << shown->gameObject().name << " of "
                                           << panel->name;
      // The counters are compared only while drawn, so a screen that hides them passes, but one
      // frame with a wrong number fails.
      if (Under(*shown, &m.lblCash->gameObject())) EXPECT_EQ(m.lblCash->text(), "4,321") << "frame " << frame;
      if (Under(*shown, &m.lblGold->gameObject())) EXPECT_EQ(m.lblGold->text(), "12") << "frame " << frame;
      if (Under(*shown, &m.lblKeys->gameObject())) EXPECT_EQ(m.lblKeys->text(), "3") << "frame " << frame;
    }
  }
  // Without this, a canvas that stayed off for all 20 frames would pass with nothing checked.
  EXPECT_TRUE(drewSomething);
}

INSTANTIATE_TEST_SUITE_P(Entries, FirstMenuFrames,
                         testing::Values(EntryCase{"StartScreen", false}, EntryCase{"BackFromARide", true}),
                         [](const testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ls
