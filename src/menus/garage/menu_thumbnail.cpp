/*
 * Passes a thumbnail's click to the garage manager and updates its widgets, skipping null ones.
 */
#include "menus/garage/menu_thumbnail.h"

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "menus/garage/menu_garage_manager.h"

namespace ls {

void MenuThumbnail::OnClick() { MenuGarageManager::Instance().OnGarageThumbnailClicked(sIndex); }

void MenuThumbnail::SetText(std::string_view text) {
  if (lblText) lblText->SetText(text);
}

void MenuThumbnail::SetPicture(engine::TextureId texture) {
  if (imgBike) imgBike->texture = texture;
}

void MenuThumbnail::SetSelected(bool selected) {
  // The state starts as false, so a first call with false leaves the glow object as it was.
  if (selected == isSelected_) return;
  isSelected_ = selected;
  if (imgGlow) imgGlow->gameObject().SetActive(selected);
}

void MenuThumbnail::SetLocked(bool locked) {
  if (imgLock) imgLock->gameObject().SetActive(locked);
}

// The icon's active flag is the only record of the lock: without an icon this stays false even
// after SetLocked(true).
bool MenuThumbnail::IsLocked() const { return imgLock && imgLock->gameObject().activeSelf(); }

}  // namespace ls
