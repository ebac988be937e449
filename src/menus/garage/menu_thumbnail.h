#pragma once
// One bike of the garage's thumbnail strip: its picture (drawn from the bike's own model by
// MenuThumbnailManager), its name, a lock icon while the bike is not owned and a glow while
// it is the bike on show. A click shows that bike in the garage.
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/render/texture.h"

namespace ls {

namespace ui {
class Label;
class Sprite;
class UiTexture;
}  // namespace ui

class MenuThumbnail : public engine::Component {
 public:
  ui::Sprite* imgGlow = nullptr;
  ui::UiTexture* imgBike = nullptr;
  ui::Label* lblText = nullptr;
  ui::Sprite* imgLock = nullptr;
  int32_t sIndex = 0;

  // Forwards to MenuGarageManager::OnGarageThumbnailClicked(sIndex).
  void OnClick();
  void SetText(std::string_view text);
  // The picture: a texture (the bike's render target) in place of an atlas sprite.
  void SetPicture(engine::TextureId texture);
  // Changes the glow only when the state differs.
  void SetSelected(bool selected);
  bool IsSelected() const { return isSelected_; }
  void SetIndex(int32_t index) { sIndex = index; }
  int32_t GetIndex() const { return sIndex; }
  void SetLocked(bool locked);
  bool IsLocked() const;

 private:
  bool isSelected_ = false;
};

}  // namespace ls
