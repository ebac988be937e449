#pragma once
// Widgets are components on GameObjects under a UiRoot. The object's transform places the
// widget: localPosition (x, y) in reference units from its anchor point in the parent's
// rectangle, localScale (x, y) and the rotation about z. A widget's own rectangle is `size`
// around its pivot. Objects without a widget pass their parent's rectangle through.
//
// Depth orders siblings (children always draw over their parent); alpha multiplies down the
// tree. Overlay widgets and their children draw after everything else, in the order found. Only one widget per object: behaviours (buttons, sliders, triggers) are separate
// components that receive pointer events for the object they sit on.
#include <cstdint>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/render/canvas.h"
#include "engine/render/color.h"

namespace ls::ui {

using engine::ClipRect;
using engine::Color;

class UiRoot;
class SpriteAtlas;
class TextEngine;

struct Rect {
  glm::vec2 min{0}, max{0};
  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// Axis-aligned screen bounds of a local rectangle.
Rect BoundsOnScreen(const glm::mat3& toScreen, const Rect& local);

// Anchor presets (fractions of the parent rectangle).
namespace anchor {
inline constexpr glm::vec2 kCenter{0.5f, 0.5f};
inline constexpr glm::vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
inline constexpr glm::vec2 kLeft{0, 0.5f}, kRight{1, 0.5f};
inline constexpr glm::vec2 kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};
}  // namespace anchor

// One pointer (a finger, or the mouse as id -1) as the toolkit sees it.
struct PointerEvent {
  int32_t pointerId = 0;
  glm::vec2 screenPosition{0};  // pixels, origin bottom-left
  glm::vec2 position{0};        // root units
  glm::vec2 delta{0};           // root units since the last event of this pointer
  glm::vec2 pressPosition{0};   // root units
  bool inside = false;          // over the pressed object (release)
};

// Components that want pointer events for their object (buttons, sliders, triggers, blockers).
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnPointerDrag(const PointerEvent&) {}
  // A scroll view took the gesture over: forget the press without a click.
  virtual void OnPointerCancel() {}
  // Drags stay with this object instead of scrolling an enclosing scroll view.
  virtual bool KeepsDrag() const { return false; }
  // Whether the handler takes events now (a disabled button still blocks touches).
  virtual bool BlocksPointer() const { return true; }
};

// What a widget needs to emit its quads.
struct DrawContext {
  engine::Canvas& canvas;
  SpriteAtlas& atlas;
  TextEngine& text;
  glm::mat3 toScreen{1.f};
  float alpha = 1;
  ClipRect clip;
  float scale = 1;  // screen pixels per root unit

  // Quad of the widget's local rectangle [min, max] with its uv rectangle.
  void Quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, Color color,
            engine::TextureId texture) const;
  // Any four local corners (counter-clockwise from bottom-left).
  void Quad(const glm::vec2 corners[4], const glm::vec2 uvs[4], Color color, engine::TextureId texture) const;
};

class Widget : public engine::Component {
 public:
  int32_t depth = 0;
  Color color = Color::White();
  float alpha = 1;
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchor{0.5f, 0.5f};
  glm::vec2 size{100, 100};
  // Takes the parent's rectangle (plus position offset) instead of anchor and size.
  bool fillParent = false;
  // Takes pointers even without a handler (a plain hit area).
  bool raycastTarget = false;
  // Children are cut to this widget's screen rectangle.
  bool clipsChildren = false;
  // Drawn (and hit) after the whole rest of the tree, outside any clip: open lists and
  // other pop-ups that must show over whatever was built after them.
  bool isOverlay = false;

  // --- results of the layout (each read lays the root out first if it is due)
  const glm::mat3& toScreen() const {
    EnsureLaidOut();
    return toScreen_;
  }
  // Own rectangle in local units (pivot at the origin).
  Rect localRect() const;
  // Axis-aligned bounds on screen in pixels.
  Rect screenBounds() const;
  float worldAlpha() const {
    EnsureLaidOut();
    return worldAlpha_;
  }
  const ClipRect& clip() const {
    EnsureLaidOut();
    return clip_;
  }
  bool isLaidOut() const {
    EnsureLaidOut();
    return laidOut_;
  }
  glm::vec2 ScreenToLocal(glm::vec2 screen) const;
  glm::vec2 LocalToScreen(glm::vec2 local) const;
  // The size the layout gave (fillParent widgets take their parent's).
  glm::vec2 layoutSize() const {
    EnsureLaidOut();
    return layoutSize_;
  }

  // Called by the layout with the screen scale before drawing (labels shape here).
  virtual void Prepare(float /*scale*/) {}
  virtual void Draw(const DrawContext&) {}

  void OnDisable() override { laidOut_ = false; }

 protected:
  // Lays out the root this widget is under when its layout is due.
  void EnsureLaidOut() const;
  const UiRoot* FindRoot() const;
  // The size of the last layout, without laying out (for use during a layout).
  glm::vec2 lastLayoutSize() const { return layoutSize_; }

 private:
  friend class UiRoot;
  // The root object that laid this widget out last: found again without asking every
  // ancestor for its components.
  const engine::GameObject* rootObject_ = nullptr;
  glm::mat3 toScreen_{1.f};
  glm::vec2 layoutSize_{0};
  float worldAlpha_ = 1;
  ClipRect clip_;
  bool laidOut_ = false;
};

}  // namespace ls::ui
