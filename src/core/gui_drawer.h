#pragma once
// A full-screen fade overlay: draws its texture (plain white without one) over the whole
// screen, from opaque to transparent white over `duration` seconds, and removes itself a
// second later. Put it on an object under a UI root.
#include "engine/render/texture.h"
#include "engine/ui/widget.h"

namespace ls {

class GUIDrawer : public ui::Widget {
 public:
  engine::TextureId texture;
  float duration = 3;
  float elapsed = 0;

  GUIDrawer() {
    fillParent = true;
    depth = 10000;
    color = engine::Color(1, 1, 1, 1);
  }
  void Update() override;
  void Draw(const ui::DrawContext& ctx) override;
};

}  // namespace ls
