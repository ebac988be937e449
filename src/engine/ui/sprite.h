#pragma once
// A picture from the sprite atlas: simple, 9-sliced (panels that stretch), or filled
// (horizontal or radial bars that show `fillAmount` of the picture).
#include <string>
#include <string_view>

#include "engine/ui/widget.h"

namespace ls::ui {

struct SpriteInfo;

enum class SpriteType : int32_t { Simple, Sliced, FilledHorizontal, FilledRadial };

class Sprite : public Widget {
 public:
  SpriteType type = SpriteType::Simple;
  float fillAmount = 1;     // 0..1, filled types
  bool fillReversed = false;  // horizontal: from the right; radial: counter-clockwise
  float borderScale = 1;    // 9-slice borders in root units per atlas pixel

  // Unknown names draw as a plain white rectangle.
  void SetSprite(std::string_view name);
  const std::string& spriteName() const { return spriteName_; }
  // Size to the picture's pixel size.
  void MakePixelPerfect();

  void Draw(const DrawContext& ctx) override;

 private:
  const SpriteInfo* Resolve(const DrawContext& ctx);
  std::string spriteName_;
  const SpriteInfo* info_ = nullptr;
  bool resolved_ = false;
};

// A whole texture (or part of it) made elsewhere: thumbnails, render targets.
class UiTexture : public Widget {
 public:
  engine::TextureId texture;
  glm::vec2 uvMin{0, 0}, uvMax{1, 1};
  void Draw(const DrawContext& ctx) override;
};

}  // namespace ls::ui
