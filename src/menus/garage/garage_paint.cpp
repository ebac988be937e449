// The garage's paint panel: dragging the picker's thumb previews a colour on the bike and
// slides in the confirm panel with the price; confirming pays and keeps the thumb position,
// cancelling (or any garage transition) puts the kept colour back. Also the sub-panels'
// slides for paint, decals and gloves and the glove marker's glide.
#include <string>

#include <glm/common.hpp>

#include "audio/audio_manager.h"
#include "bike/motor_manager.h"
#include "core/records.h"
#include "engine/core/game_object.h"
#include "menus/garage/menu_garage_manager.h"
#include "menus/garage/menu_motor_painter.h"
#include "menus/garage/menu_thumbnail_manager.h"
#include "menus/garage/my_color_picker.h"
#include "menus/menu_item_mover.h"
#include "menus/menu_widgets.h"
#include "persistence/save_manager.h"
#include "rewards/popup_iap_manager.h"

namespace ls {

void MenuGarageManager::PaintShownMotor() {
  MotorProperties* bike = ShownBike();
  activeMotorPainter = model_ ? model_->GetComponent<MenuMotorPainter>() : nullptr;
  MyColorPicker* picker = colorPicker;
  if (picker && bike) {
    isRestoringThumb_ = true;
    picker->SetThumbPosition(bike->selectedColorThumbPosition);
    isRestoringThumb_ = false;
  }
  if (activeMotorPainter) {
    activeMotorPainter->AdjustGraphics();
    if (picker) activeMotorPainter->SetColor(picker->Value());
  }
  if (bike) menus::SetText(lblPaintConfirmPrice, std::to_string(bike->paintPrice));
  ExitPaintPreview();
  ResetDecals();
}

void MenuGarageManager::OnGaragePaintCustomColorSelected() {
  if (!MenuGlobals::isPaintActive || isRestoringThumb_) return;
  MyColorPicker* picker = colorPicker;
  if (activeMotorPainter && picker) activeMotorPainter->SetColor(picker->Value());
  EnterPaintPreview();
}

void MenuGarageManager::OnGaragePaintConfirmClicked() {
  menus::Click();
  MotorProperties* bike = ShownBike();
  MyColorPicker* picker = colorPicker;
  // Nothing previewed, nothing to buy (a second confirm never charges twice).
  if (!bike || !picker || !bike->isOwned || !MenuGlobals::isPaintPreviewActive) {
    ExitPaintPreview();
    return;
  }
  if (PlayerStats::totalCash < bike->paintPrice) {
    PopupIAPManager::HandleCashPopup(bike->paintPrice, &gameObject(), "MenuGarageManager",
                                     "OnGaragePaintConfirmClicked");
    return;
  }
  bike->selectedColorThumbPosition = picker->GetThumbPosition();
  PlayerStats::totalCash -= bike->paintPrice;
  ExitPaintPreview();
  SaveManager::SaveCurrentMotorStats();
  SaveManager::SavePlayerStats();
  SaveManager::SaveAllGameData();
  AudioManager::Instance().PlayBuy();
  MenuThumbnailManager::Instance().RefreshThumbnailPicture(GameStateManager::selectedMotorIndex);
}

void MenuGarageManager::OnGaragePaintCancelClicked() {
  menus::Click();
  ExitPaintPreview();
}

void MenuGarageManager::EnterPaintPreview() {
  menus::SetInside(panelGaragePaintMover, true);
  MenuGlobals::isPaintPreviewActive = true;
}

void MenuGarageManager::ExitPaintPreview() {
  MyColorPicker* picker = colorPicker;
  if (MotorProperties* bike = ShownBike(); bike && picker) {
    isRestoringThumb_ = true;
    picker->SetThumbPosition(bike->selectedColorThumbPosition);
    isRestoringThumb_ = false;
  }
  if (activeMotorPainter && picker) activeMotorPainter->SetColor(picker->Value());
  menus::SetInside(panelGaragePaintMover, false);
  MenuGlobals::isPaintPreviewActive = false;
}

void MenuGarageManager::HandlePaintPanelsUI(float dt) {
  auto follow = [](bool now, bool& old, MenuItemTweener* panel) {
    if (now == old) return false;
    old = now;
    now ? menus::In(panel) : menus::Out(panel);
    return true;
  };
  // The panel opens on the bike's kept colour, and closing it, however it closes, never
  // leaves a preview on the bike.
  if (follow(MenuGlobals::isPaintActive, oldIsPaintActive, panelGaragePaintTweener) &&
      (MenuGlobals::isPaintActive || MenuGlobals::isPaintPreviewActive))
    ExitPaintPreview();
  if (follow(MenuGlobals::isDecalsActive, oldIsDecalsActive, panelGarageDecalsTweener)) ResetDecals();
  follow(MenuGlobals::isGlovesActive, oldIsGlovesActive, panelGarageGlovesTweener);
  // The selection marker glides to the worn glove while the panel is open.
  const auto worn = static_cast<size_t>(Globals::selectedGloveIndex);
  if (MenuGlobals::isGlovesActive && imgGloveSelectionTrans && worn < gloveButtons.size() && gloveButtons[worn]) {
    glm::vec3& at = imgGloveSelectionTrans->localPosition;
    at = glm::mix(at, gloveButtons[worn]->localPosition, glm::clamp(dt * 10, 0.f, 1.f));
  }
}

}  // namespace ls
