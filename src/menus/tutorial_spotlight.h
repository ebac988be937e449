#pragma once
// The menu tutorials' mask: the whole menu darkened except a spotlight, a rounded hole
// around the widget a tutorial explains. The hole is described by a child widget
// (`spotlight`): its local position is the hole's centre in the mask's space, its size times
// its local scale the hole's size, and its alpha the darkening's. Tweening that child moves,
// grows and fades the spotlight; the mask itself only draws. It takes every touch while it
// shows: a tap in the hole (on the widget explained) calls onHoleClicked.
#include "engine/render/color.h"
#include "engine/ui/widget.h"

namespace ls {

class TutorialSpotlightMask : public ui::Widget, public ui::PointerHandler {
 public:
  ui::Widget* spotlight = nullptr;
  void (*onHoleClicked)() = nullptr;
  // Darkening colour (its alpha is multiplied by the spotlight's) and the ring around the hole.
  engine::Color ringColor{1, 1, 1, 0};
  // Atlas pictures of the hole's rim (dark outside a rounded hole) and of its ring.
  const char* holeSprite = "SpotlightHole";
  const char* ringSprite = "SpotlightRing";

  // The hole in the mask's local space (pivot at the centre).
  ui::Rect HoleRect() const;
  // Whether a point on screen (pixels) falls inside the hole.
  bool IsInHole(glm::vec2 screenPosition) const;

  void Draw(const ui::DrawContext& ctx) override;
  void OnPointerClick(const ui::PointerEvent& e) override;
};

}  // namespace ls
