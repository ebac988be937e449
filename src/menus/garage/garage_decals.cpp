// The garage's four decal slots: each cycles through the decal textures (index 0 is none)
// with a live preview on the bike; applying a decal costs `decalPrice`, removing one is
// free, and the previews fall back to the kept decals whenever the panel opens or closes
// or another bike is shown.
#include <algorithm>
#include <string>

#include "audio/audio_manager.h"
#include "bike/motor_manager.h"
#include "core/records.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "menus/garage/menu_garage_manager.h"
#include "menus/garage/menu_motor_painter.h"
#include "menus/garage/menu_thumbnail_manager.h"
#include "menus/menu_widgets.h"
#include "persistence/save_manager.h"
#include "rewards/popup_iap_manager.h"

namespace ls {

namespace {
// Maps a slot to the bike field that keeps its decal, so one set of handlers serves all four
// slots. The order must match kApplyHandlers: slot 2 is decal3Index and "OnDecal3ApplyClicked".
constexpr int32_t MotorProperties::*kKeptDecal[MenuGarageManager::kDecalSlots] = {
    &MotorProperties::decal1Index, &MotorProperties::decal2Index, &MotorProperties::decal3Index,
    &MotorProperties::decal4Index};
// Handed by name to the cash offer, so each string must equal the handler name in a row of
// RegisterGarageRetries.
constexpr const char* kApplyHandlers[MenuGarageManager::kDecalSlots] = {
    "OnDecal1ApplyClicked", "OnDecal2ApplyClicked", "OnDecal3ApplyClicked", "OnDecal4ApplyClicked"};

// Checked before slot is used as an index into the fixed arrays.
bool ValidSlot(int slot) { return slot >= 0 && slot < MenuGarageManager::kDecalSlots; }
}  // namespace

// Overwrites the four previewed choices with the kept ones, which drops any preview not paid for.
// Only the temporary index is changed, never the bike's own field.
void MenuGarageManager::ResetDecals() {
  MotorProperties* bike = ShownBike();
  const auto n = static_cast<int32_t>(decals.size());
  for (int slot = 0; slot < kDecalSlots; ++slot) {
    int32_t kept = bike ? bike->*kKeptDecal[slot] : 0;
    // A kept index the list does not hold (a damaged profile) shows as no decal.
    if (kept < 0 || kept >= std::max(n, 1)) kept = 0;
    tmpSelectedDecalIndex[static_cast<size_t>(slot)] = kept;
    UpdateDecalUI(slot);
    ApplyDecal(slot);
  }
}

void MenuGarageManager::OnDecalLeftClicked(int slot) {
  if (!ValidSlot(slot) || !MenuGlobals::IsButtonsReady() || decals.empty()) return;
  menus::Click();
  const auto n = static_cast<int32_t>(decals.size());
  int32_t& index = tmpSelectedDecalIndex[static_cast<size_t>(slot)];
  // The n added first keeps the left side of % from going negative: with 5 textures, index 0 gives
  // (5 + 0 - 1) % 5 = 4. The empty-list return above keeps n from being zero here.
  index = (n + index - 1) % n;
  UpdateDecalUI(slot);
  ApplyDecal(slot);
}

void MenuGarageManager::OnDecalRightClicked(int slot) {
  if (!ValidSlot(slot) || !MenuGlobals::IsButtonsReady() || decals.empty()) return;
  menus::Click();
  const auto n = static_cast<int32_t>(decals.size());
  int32_t& index = tmpSelectedDecalIndex[static_cast<size_t>(slot)];
  // Wraps past the last texture to none: with 5 textures, index 4 gives (5 + 4 + 1) % 5 = 0.
  index = (n + index + 1) % n;
  UpdateDecalUI(slot);
  ApplyDecal(slot);
}

void MenuGarageManager::UpdateDecalUI(int slot) {
  if (!ValidSlot(slot)) return;
  const auto s = static_cast<size_t>(slot);
  const int32_t index = tmpSelectedDecalIndex[s];
  if (imgDecal[s]) imgDecal[s]->SetSprite("dcl" + std::to_string(index));
  MotorProperties* bike = ShownBike();
  // No bike counts as kept, which hides both the apply button and the price.
  const bool kept = !bike || index == bike->*kKeptDecal[slot];
  if (btnDecalApply[s]) btnDecalApply[s]->gameObject().SetActive(!kept);
  // Taking a decal off is free: no price shown.
  menus::SetActive(panelDecalPrice[s], !kept && index != 0);
  if (bike) menus::SetText(lblDecalPrice[s], std::to_string(bike->decalPrice));
}

void MenuGarageManager::ApplyDecal(int slot) {
  if (!ValidSlot(slot) || !activeMotorPainter) return;
  const int32_t index = tmpSelectedDecalIndex[static_cast<size_t>(slot)];
  // Index 0 and any index outside the list switch the slot off on the model, and its texture is
  // then left alone.
  const bool shown = index > 0 && index < static_cast<int32_t>(decals.size());
  activeMotorPainter->SetDecalActivation(slot, shown);
  if (shown) activeMotorPainter->SetDecalTexture(slot, decals[static_cast<size_t>(index)]);
}

void MenuGarageManager::OnDecalApplyClicked(int slot) {
  if (!ValidSlot(slot) || !MenuGlobals::IsButtonsReady()) return;
  MotorProperties* bike = ShownBike();
  const int32_t index = tmpSelectedDecalIndex[static_cast<size_t>(slot)];
  // The equality test stops a repeated click from paying twice, since a bought decal is already
  // the kept one.
  if (!bike || !bike->isOwned || index == bike->*kKeptDecal[slot]) return;
  menus::Click();
  // No cash changes hands here, so the player's stats are not written as they are after a
  // purchase.
  if (index == 0) {
    bike->*kKeptDecal[slot] = 0;
    UpdateDecalUI(slot);
    ApplyDecal(slot);
    SaveManager::SaveCurrentMotorStats();
    SaveManager::SaveAllGameData();
    MenuThumbnailManager::Instance().RefreshThumbnailPicture(GameStateManager::selectedMotorIndex);
    return;
  }
  // Leaves before anything is changed. The previewed index stays in tmpSelectedDecalIndex, so a
  // retry can still find the choice.
  if (PlayerStats::totalCash < bike->decalPrice) {
    PopupIAPManager::HandleCashPopup(bike->decalPrice, &gameObject(), "MenuGarageManager", kApplyHandlers[slot]);
    return;
  }
  PlayerStats::totalCash -= bike->decalPrice;
  // Stored before UpdateDecalUI, which compares the preview with this field to hide the button and
  // price.
  bike->*kKeptDecal[slot] = index;
  UpdateDecalUI(slot);
  ApplyDecal(slot);
  SaveManager::SaveCurrentMotorStats();
  SaveManager::SavePlayerStats();
  SaveManager::SaveAllGameData();
  AudioManager::Instance().PlayBuy();
  MenuThumbnailManager::Instance().RefreshThumbnailPicture(GameStateManager::selectedMotorIndex);
}

}  // namespace ls
