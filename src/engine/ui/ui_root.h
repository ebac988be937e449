#pragma once
// The root of a widget tree. It maps a reference resolution (1280 x 720) onto the screen
// keeping the aspect: one root unit is min(screenW / 1280, screenH / 720) pixels, and the
// root's rectangle grows on the longer side (a 2400 x 1080 phone gets 1600 x 720 units), so
// widgets anchored to edges and corners follow the screen's shape.
//
// Each frame: Update marks the layout due and routes touches and the mouse (the top-most
// object with a pointer handler or a raycast target takes a press; a drag that leaves a
// press inside a scroll view goes to the scroll view); at the end of the frame the renderer
// asks the root for its quads (DrawCanvas), which lays the tree out. A due layout also runs
// on the first read of its results (the root's scale, size, draw order and hit tests, a
// widget's bounds and transforms), so a run without a renderer lays out only what is read.
// Both passes reuse their buffers.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/render/canvas.h"
#include "engine/ui/widget.h"

namespace ls::engine {
class Transform;
class Renderer;
}  // namespace ls::engine

namespace ls::ui {

class ScrollView;

class UiRoot : public engine::Component, public engine::CanvasSource {
 public:
  glm::vec2 referenceResolution{1280, 720};
  // Pixels a press may travel before it becomes a drag (root units).
  float dragThreshold = 8;

  // Screen size used when no renderer is plugged in (headless runs and tests).
  void SetScreenSize(int width, int height);
  glm::ivec2 screenSize() const;
  // Pixels per root unit and the root's rectangle size in root units.
  float scale() const {
    EnsureLayout();
    return scale_;
  }
  glm::vec2 size() const {
    EnsureLayout();
    return size_;
  }

  // Lays the tree out for the current screen size (also done by DrawCanvas, and by the
  // first read of a result once Update marked the layout due).
  void Layout();
  void Layout(int screenWidth, int screenHeight);
  // Lays out now if a layout is due.
  void EnsureLayout() const {
    if (layoutDue_) const_cast<UiRoot*>(this)->Layout();
  }
  // Builds the quads of the tree into canvas (the renderer calls it through DrawCanvas).
  void BuildDrawList(engine::Canvas& canvas, int screenWidth, int screenHeight);
  void DrawCanvas(engine::Canvas& canvas, int screenWidth, int screenHeight) override;

  // Widgets in draw order after the last layout.
  const std::vector<Widget*>& drawOrder() const {
    EnsureLayout();
    return order_;
  }
  // The object a press at this screen point would go to (nullptr: none).
  engine::GameObject* HitTest(glm::vec2 screen) const;

  glm::vec2 ScreenToRoot(glm::vec2 screen) const { return screen / scale(); }

  // Pointer routing, fed from the engine's input in Update; tests may call these directly.
  void PointerDown(int32_t id, glm::vec2 screen);
  void PointerMove(int32_t id, glm::vec2 screen);
  void PointerUp(int32_t id, glm::vec2 screen);
  // Whether some pointer is down on this root now.
  bool isPointerDown() const;

  // The root the object belongs to (nearest ancestor with a UiRoot), or nullptr.
  static UiRoot* Of(const engine::GameObject& object);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Pointer {
    int32_t id = 0;
    bool down = false;
    bool dragging = false;     // past the threshold
    bool toContainer = false;  // the scroll view took it over
    engine::GameObject* target = nullptr;
    ScrollView* container = nullptr;
    glm::vec2 pressPosition{0};
    glm::vec2 lastPosition{0};
  };
  struct Pending {
    engine::Transform* transform;
    Widget* widget;
    int32_t depth;
    int32_t index;
  };
  // Where a node sits: its matrix to the screen, its rectangle, alpha and clip.
  struct Placed {
    glm::mat3 m{1.f};
    Rect rect;
    float alpha = 1;
    ClipRect clip;
  };
  Placed RootPlacement() const;
  // Places a node in its parent's rectangle and writes its widget's results.
  Placed Place(const engine::Transform& t, Widget* w, const Placed& parent) const;
  void LayoutNode(engine::Transform& t, Widget* w, const Placed& parent, bool deferOverlay = true);
  // Places the chain from the root down to t, whatever is active; false if t is not under it.
  bool PlaceBranch(const engine::Transform& t, Placed& out) const;
  friend class Widget;
  void PlaceSkipped(const Widget& widget) const;
  void RouteInput();
  void RegisterWithRenderer();
  Pointer* FindPointer(int32_t id);
  bool IsLive(const engine::GameObject* object) const;
  PointerEvent MakeEvent(const Pointer& p, glm::vec2 screen) const;
  template <typename F>
  void ForHandlers(engine::GameObject* object, F f);

  glm::ivec2 fallbackScreen_{1280, 720};
  float scale_ = 1;
  glm::vec2 size_{1280, 720};
  std::vector<Widget*> order_;
  std::vector<Pending> pending_;
  // Overlay branches met during a layout, laid out after the rest of the tree.
  struct Deferred {
    engine::Transform* transform;
    Widget* widget;
    Placed parent;
  };
  std::vector<Deferred> overlays_;
  std::array<Pointer, 8> pointers_{};
  bool mouseWasDown_ = false;
  engine::Renderer* registeredWith_ = nullptr;
  bool layoutDue_ = true;
};

}  // namespace ls::ui
