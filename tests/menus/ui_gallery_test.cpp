// The widget gallery builds headless, shows every widget kind and keeps its animators and
// message box running.
#include <gtest/gtest.h>

#include "content/ui_gallery.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/label.h"
#include "engine/ui/popup_list.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_root.h"
#include "menus/menu_item_alpha.h"
#include "menus/menu_item_mover.h"
#include "menus/menu_item_scaler.h"
#include "menus/menu_item_shower.h"
#include "menus/menu_item_tweener.h"
#include "menus/menu_message_manager.h"
#include "menus/panel_rotator.h"
#include "menus/panel_shaker.h"

namespace ls {
namespace {

template <typename T>
bool Has(engine::Engine& e) {
  return e.FindObjectOfType<T>() != nullptr;
}

TEST(UiGallery, ShowsEveryWidgetKindAndTheMessageBoxOverItsDimmer) {
  engine::Engine e(5);
  content::RegisterUiGallery(e);
  e.LoadScene(content::kUiGalleryScene);
  // Ninety frames of 1/60 s make 1.5 seconds of game time, so the checks below see the gallery
  // after its animators have been at work, not just its first frame. The message box mover must
  // have state Inside by the end of them.
  for (int i = 0; i < 90; ++i) e.Frame(1.0 / 60);

  EXPECT_TRUE(Has<ui::Label>(e) && Has<ui::Sprite>(e) && Has<ui::UiTexture>(e) && Has<ui::Button>(e) &&
              Has<ui::Toggle>(e) && Has<ui::Slider>(e) && Has<ui::ProgressBar>(e) && Has<ui::PopupList>(e) &&
              Has<ui::ScrollView>(e) && Has<ui::EventTrigger>(e) && Has<ui::TouchBlocker>(e));
  EXPECT_TRUE(Has<MenuItemTweener>(e) && Has<MenuItemAlpha>(e) && Has<MenuItemShower>(e) && Has<MenuItemScaler>(e) &&
              Has<MenuItemMover>(e) && Has<MenuItemMoverOptimized>(e) && Has<PanelRotator>(e) && Has<PanelShaker>(e));

  auto* box = e.FindObjectOfType<MenuMessageManager>();
  // A fatal check, because the lines after it read through the pointer.
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->IsActive());
  EXPECT_EQ(box->panelMessageBoxMover->state, MenuItemMoveState::Inside);

  // While the box is open, the dimmer takes the tap meant for the play button.
  auto* root = e.FindObjectOfType<ui::UiRoot>();
  engine::GameObject* play = e.Find("btnPlay");
  ASSERT_TRUE(root && play);
  // Layout runs by hand here, so that the bounds read next and the hit tests work on the same
  // arrangement.
  root->Layout();
  const glm::vec2 at = play->GetComponent<ui::Widget>()->screenBounds().center();
  // This check alone would also pass if the tap hit nothing, so the next one requires that some
  // other object takes it.
  EXPECT_NE(root->HitTest(at), play);
  EXPECT_NE(root->HitTest(at), nullptr);

  engine::Canvas canvas;
  root->BuildDrawList(canvas, 1280, 720);
  // The bound is 6 * 300 = 1800 vertices and must be exceeded, so an empty or nearly empty draw
  // list fails.
  EXPECT_GT(canvas.vertices().size(), 6u * 300);
}

}  // namespace
}  // namespace ls
