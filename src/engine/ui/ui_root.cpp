/*
 * Lays out a tree of widgets under one root, turns it into quads for the renderer and routes
 * touches and the mouse to handlers in it. A layout walks the transforms depth first, writes a
 * matrix, size, alpha and clip into the widgets it places, and appends them to order_. Drawing
 * reads order_ forwards and hit testing reads it backwards, so what is drawn last is tried first
 * for a press. Geometry reads on a widget go through EnsureLaidOut, which runs a due layout first.
 * A press lives in a slot of pointers_ from PointerDown until PointerUp or OnDisable clears it.
 */
#include "engine/ui/ui_root.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/text_engine.h"

namespace ls::ui {

namespace {

// glm matrices are column-major, so the offset goes into the third column, and points must be
// multiplied as vec3(p, 1) to pick it up.
glm::mat3 Translate(glm::vec2 t) {
  glm::mat3 m(1.f);
  m[2] = glm::vec3(t, 1);
  return m;
}

// Rotation about z of a quaternion, radians.
float AngleZ(const glm::quat& q) {
  // For a pure z rotation by a, w = cos(a/2) and z = sin(a/2), so this is atan2(sin a, cos a). At
  // 90 degrees both are about 0.707, giving atan2(1, 0) = pi/2.
  return std::atan2(2.f * (q.w * q.z + q.x * q.y), 1.f - 2.f * (q.y * q.y + q.z * q.z));
}

ClipRect Intersect(const ClipRect& a, const Rect& screen) {
  // Rounds outwards so that partly covered pixels stay inside: 10.4 to 20.2 becomes x = 10, width
  // = 11.
  int x0 = static_cast<int>(std::floor(screen.min.x)), y0 = static_cast<int>(std::floor(screen.min.y));
  int x1 = static_cast<int>(std::ceil(screen.max.x)), y1 = static_cast<int>(std::ceil(screen.max.y));
  if (a.enabled()) {
    x0 = std::max(x0, a.x);
    y0 = std::max(y0, a.y);
    x1 = std::min(x1, a.x + a.width);
    y1 = std::min(y1, a.y + a.height);
  }
  // Rectangles that do not meet give a width or height of 0 instead of a negative one;
  // BuildDrawList tests for exactly 0.
  return ClipRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

// All four corners are transformed because under rotation any of them can become the extreme one.
// The first corner seeds the result, so the default value of Rect does not leak into it.
Rect BoundsOnScreen(const glm::mat3& toScreen, const Rect& local) {
  const glm::vec2 c[4] = {local.min, {local.max.x, local.min.y}, local.max, {local.min.x, local.max.y}};
  Rect out;
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 p = glm::vec2(toScreen * glm::vec3(c[i], 1));
    out.min = i ? glm::min(out.min, p) : p;
    out.max = i ? glm::max(out.max, p) : p;
  }
  return out;
}

namespace {

bool InClip(const ClipRect& c, glm::vec2 p) {
  return !c.enabled() || (p.x >= c.x && p.y >= c.y && p.x <= c.x + c.width && p.y <= c.y + c.height);
}

}  // namespace

// --- Widget and DrawContext

const UiRoot* Widget::FindRoot() const {
  // rootObject_ is only compared by address until it turns up among the current ancestors, so a
  // pointer left from a root the widget was moved away from is not followed. If it is not found,
  // the search below starts afresh.
  if (rootObject_)
    for (const engine::Transform* t = &transform(); t; t = t->parent())
      if (&t->gameObject() == rootObject_) {
        if (const UiRoot* root = rootObject_->GetComponent<UiRoot>()) return root;
        break;
      }
  return UiRoot::Of(gameObject());
}

void Widget::EnsureLaidOut() const {
  const UiRoot* root = FindRoot();
  if (!root) return;
  root->EnsureLayout();
  // Hidden from the layout: placed where it would show, so a read never finds the
  // results of a layout from before it was hidden, or none at all.
  if (!laidOut_) root->PlaceSkipped(*this);
}

Rect Widget::localRect() const {
  EnsureLaidOut();
  const glm::vec2 s = laidOut_ ? layoutSize_ : size;
  // The pivot is the local origin: a 100 x 40 widget with pivot (0.5, 0) spans (-50, 0) to (50,
  // 40).
  return Rect{-pivot * s, (glm::vec2(1.f) - pivot) * s};
}

glm::vec2 Widget::LocalToScreen(glm::vec2 local) const {
  EnsureLaidOut();
  return glm::vec2(toScreen_ * glm::vec3(local, 1));
}

glm::vec2 Widget::ScreenToLocal(glm::vec2 screen) const {
  EnsureLaidOut();
  return glm::vec2(glm::inverse(toScreen_) * glm::vec3(screen, 1));
}

Rect Widget::screenBounds() const {
  // Must come before toScreen_ is read, since localRect is what runs a due layout.
  const Rect r = localRect();
  return BoundsOnScreen(toScreen_, r);
}

void DrawContext::Quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, Color color,
                       engine::TextureId texture) const {
  // Corners run around the edge of the rectangle and the uvs follow the same order; the two arrays
  // must stay in step.
  const glm::vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  const glm::vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
  Quad(corners, uvs, color, texture);
}

void DrawContext::Quad(const glm::vec2 corners[4], const glm::vec2 uvs[4], Color color,
                       engine::TextureId texture) const {
  // alpha is the widget's opacity including its ancestors'. The cutoff is below one step of an
  // 8-bit channel (1/255, about 0.004), so a skipped quad would not have shown.
  color.a *= alpha;
  if (color.a <= 0.001f) return;
  glm::vec2 screen[4];
  for (int i = 0; i < 4; ++i) screen[i] = glm::vec2(toScreen * glm::vec3(corners[i], 1));
  canvas.AddQuad(screen, uvs, color, texture, clip);
}

// --- UiRoot

void UiRoot::SetScreenSize(int width, int height) {
  fallbackScreen_ = {std::max(1, width), std::max(1, height)};
  layoutDue_ = true;
}

glm::ivec2 UiRoot::screenSize() const {
  // A plugged-in renderer wins over the size given to SetScreenSize.
  if (auto* r = engine().GetSystem<engine::Renderer>()) return {r->screenWidth(), r->screenHeight()};
  return fallbackScreen_;
}

void UiRoot::Awake() {
  // The atlases are engine systems: add them now, never while the renderer runs the
  // systems' end-of-frame hooks.
  SpriteAtlas::For(engine());
  TextEngine::For(engine());
  order_.reserve(512);
  pending_.reserve(1024);
  overlays_.reserve(16);
}

void UiRoot::OnEnable() { RegisterWithRenderer(); }

void UiRoot::RegisterWithRenderer() {
  if (auto* r = engine().GetSystem<engine::Renderer>()) {
    r->AddCanvasSource(this);
    registeredWith_ = r;
  }
}

void UiRoot::OnDisable() {
  // The renderer may have been swapped out (tests) since we registered.
  if (registeredWith_ && engine().GetSystem<engine::Renderer>() == registeredWith_)
    registeredWith_->RemoveCanvasSource(this);
  registeredWith_ = nullptr;
  // Presses are forgotten without an event to their handlers; later moves and releases of those
  // ids find no slot and are ignored.
  for (auto& p : pointers_) p = Pointer{};
}

void UiRoot::Layout() {
  const glm::ivec2 s = screenSize();
  Layout(s.x, s.y);
}

void UiRoot::Layout(int screenWidth, int screenHeight) {
  // Cleared before the walk: if a widget's Prepare reads the root's scale or its own bounds,
  // EnsureLayout would otherwise start this layout again from inside itself.
  layoutDue_ = false;
  const float sw = static_cast<float>(std::max(1, screenWidth)), sh = static_cast<float>(std::max(1, screenHeight));
  // The smaller ratio makes the whole reference area fit. With a 1280 x 720 reference, a 1920 x
  // 1440 screen gives min(1.5, 2) = 1.5 and a root of 1280 x 960 units.
  scale_ = std::min(sw / referenceResolution.x, sh / referenceResolution.y);
  size_ = {sw / scale_, sh / scale_};
  order_.clear();
  pending_.clear();
  overlays_.clear();
  const Placed root = RootPlacement();
  // The root's direct children sort by depth like any siblings.
  for (engine::Transform* child : transform().children()) {
    Widget* w = child->gameObject().GetComponent<Widget>();
    pending_.push_back(Pending{child, w, w ? w->depth : 0, static_cast<int32_t>(pending_.size())});
  }
  // std::sort is not stable, so the index breaks ties and keeps siblings of equal depth in child
  // order.
  std::sort(pending_.begin(), pending_.end(),
            [](const Pending& a, const Pending& b) { return a.depth != b.depth ? a.depth < b.depth : a.index < b.index; });
  const size_t n = pending_.size();
  for (size_t i = 0; i < n; ++i) LayoutNode(*pending_[i].transform, pending_[i].widget, root);
  // Overlays found inside overlays join the end of the list.
  for (size_t i = 0; i < overlays_.size(); ++i) {
    // Copied, because LayoutNode takes the parent by reference and may append to overlays_, which
    // can move its elements.
    const Deferred d = overlays_[i];
    // With false the overlay is laid out now instead of being deferred again. Its descendants use
    // the default true, so nested overlays still land at the end. Coming last in order_ puts
    // overlays on top for both drawing and hit tests.
    LayoutNode(*d.transform, d.widget, d.parent, false);
  }
}

UiRoot::Placed UiRoot::Place(const engine::Transform& t, Widget* w, const Placed& parent) const {
  // Without a widget, or with fillParent, the node takes the parent's size, centered in it;
  // localPosition, rotation and scale still apply.
  glm::vec2 anchorPoint = parent.rect.center();
  glm::vec2 size = parent.rect.size();
  glm::vec2 pivot{0.5f};
  if (w && !w->fillParent) {
    // In a 1280 x 720 parent starting at (0, 0), anchor (1, 1) gives the point (1280, 720). With
    // pivot (1, 1) and localPosition (-10, -10), the widget sits 10 units inside that corner.
    anchorPoint = parent.rect.min + w->anchor * parent.rect.size();
    size = w->size;
    pivot = w->pivot;
  }
  const float angle = AngleZ(t.localRotation);
  glm::mat3 local = Translate(anchorPoint + glm::vec2(t.localPosition));
  if (angle != 0.f) {
    const float c = std::cos(angle), s = std::sin(angle);
    glm::mat3 r(1.f);
    r[0] = {c, s, 0};
    r[1] = {-s, c, 0};
    local = local * r;
  }
  glm::mat3 sc(1.f);
  sc[0][0] = t.localScale.x;
  sc[1][1] = t.localScale.y;
  // Read right to left: scale, then rotate about the pivot, then move to the anchor. The rectangle
  // stays unscaled because the matrix already carries the scale.
  Placed out{parent.m * local * sc, Rect{-pivot * size, (glm::vec2(1.f) - pivot) * size}, parent.alpha, parent.clip};
  if (w) {
    out.alpha *= w->alpha;
    w->toScreen_ = out.m;
    w->layoutSize_ = size;
    w->worldAlpha_ = out.alpha;
    // The widget itself gets its parent's clip; only its children get the narrowed one. For a
    // rotated widget that is the axis-aligned box around it.
    w->clip_ = parent.clip;
    if (w->clipsChildren) out.clip = Intersect(parent.clip, BoundsOnScreen(out.m, out.rect));
  }
  return out;
}

void UiRoot::LayoutNode(engine::Transform& t, Widget* w, const Placed& parent, bool deferOverlay) {
  engine::GameObject& object = t.gameObject();
  // Returning here drops the whole branch. activeSelf is enough because the walk has already
  // passed the ancestors below the root.
  if (!object.activeSelf() || object.IsBeingDestroyed()) return;
  if (w) {
    if (!w->enabled()) return;
    if (w->isOverlay && deferOverlay) {
      // An overlay escapes its ancestors' clips but keeps their matrix, rectangle and alpha.
      Placed unclipped = parent;
      unclipped.clip = ClipRect{};
      overlays_.push_back(Deferred{&t, w, unclipped});
      return;
    }
    w->Prepare(scale_);  // before its size is read: a label may size itself to its text
  }
  const Placed placed = Place(t, w, parent);
  if (w) {
    w->laidOut_ = true;
    w->rootObject_ = &gameObject();
    // Added before its children, so they draw over it. Nodes without a widget still position their
    // children but do not enter the list.
    order_.push_back(w);
  }
  // Children, sorted by depth; appended after this level's entries and dropped afterwards.
  const size_t begin = pending_.size();
  int32_t index = 0;
  for (engine::Transform* child : t.children()) {
    Widget* cw = child->gameObject().GetComponent<Widget>();
    pending_.push_back(Pending{child, cw, cw ? cw->depth : 0, index++});
  }
  const size_t end = pending_.size();
  // Sorts only this level's entries; those before begin belong to callers still looping over them.
  std::sort(pending_.begin() + static_cast<std::ptrdiff_t>(begin), pending_.begin() + static_cast<std::ptrdiff_t>(end),
            [](const Pending& a, const Pending& b) { return a.depth != b.depth ? a.depth < b.depth : a.index < b.index; });
  // Indexed rather than iterated: the recursive call pushes onto pending_ and may reallocate it,
  // but shrinks it back to end before returning.
  for (size_t i = begin; i < end; ++i) LayoutNode(*pending_[i].transform, pending_[i].widget, placed);
  pending_.resize(begin);
}

UiRoot::Placed UiRoot::RootPlacement() const {
  glm::mat3 m(1.f);
  m[0][0] = m[1][1] = scale_;
  return Placed{m, Rect{{0, 0}, size_}, 1.f, ClipRect{}};
}

// Climbs to the root first and places nodes on the way back down, so each has its parent's result.
// If the root is not reached, no widget is written and out is left alone.
bool UiRoot::PlaceBranch(const engine::Transform& t, Placed& out) const {
  if (&t == &transform()) {
    out = RootPlacement();
    return true;
  }
  const engine::Transform* parent = t.parent();
  Placed above;
  if (!parent || !PlaceBranch(*parent, above)) return false;
  out = Place(t, t.gameObject().GetComponent<Widget>(), above);
  return true;
}

// Needs scale_ and size_ to be current, which is why EnsureLaidOut runs a due layout before
// calling it.
void UiRoot::PlaceSkipped(const Widget& widget) const {
  Placed unused;
  PlaceBranch(widget.transform(), unused);
}

void UiRoot::BuildDrawList(engine::Canvas& canvas, int screenWidth, int screenHeight) {
  Layout(screenWidth, screenHeight);
  SpriteAtlas& atlas = SpriteAtlas::For(engine());
  TextEngine& text = TextEngine::For(engine());
  // Comes after Layout so that atlas content added while widgets prepare is uploaded in the same
  // pass. With no renderer registered, the quads are still built.
  if (registeredWith_) {
    atlas.Upload(*registeredWith_);
    text.Upload(*registeredWith_);
  }
  DrawContext ctx{canvas, atlas, text, glm::mat3(1.f), 1.f, ClipRect{}, 1.f};
  ctx.scale = scale_;
  for (Widget* w : order_) {
    if (w->worldAlpha_ <= 0.001f) continue;
    ctx.toScreen = w->toScreen_;
    ctx.alpha = w->worldAlpha_;
    ctx.clip = w->clip_;
    // An enabled clip with no area means the widget lies wholly outside a clipping ancestor.
    if (ctx.clip.enabled() && (ctx.clip.width == 0 || ctx.clip.height == 0)) continue;
    w->Draw(ctx);
  }
}

void UiRoot::DrawCanvas(engine::Canvas& canvas, int screenWidth, int screenHeight) {
  if (!IsActiveAndEnabled()) return;
  BuildDrawList(canvas, screenWidth, screenHeight);
}

UiRoot* UiRoot::Of(const engine::GameObject& object) {
  for (const engine::Transform* t = &object.transform(); t; t = t->parent())
    if (auto* r = t->gameObject().GetComponent<UiRoot>()) return r;
  return nullptr;
}

// --- hit testing and pointers

template <typename F>
void UiRoot::ForHandlers(engine::GameObject* object, F f) {
  if (!object) return;
  for (auto& c : object->components())
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->enabled()) f(*h);
}

engine::GameObject* UiRoot::HitTest(glm::vec2 screen) const {
  EnsureLayout();
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
    Widget* w = *it;
    if (!InClip(w->clip_, screen)) continue;
    // Tested in local space, so a rotated widget is hit by its true shape and not by its bounding
    // box.
    if (!w->localRect().Contains(w->ScreenToLocal(screen))) continue;
    if (w->raycastTarget) return &w->gameObject();
    // A widget that is no raycast target and has no enabled blocking handler lets the press
    // through to what lies beneath.
    for (auto& c : w->gameObject().components())
      if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->enabled() && h->BlocksPointer())
        return &w->gameObject();
  }
  return nullptr;
}

bool UiRoot::IsLive(const engine::GameObject* object) const {
  if (!object) return false;
  EnsureLayout();
  // The pointer is matched by address against the laid-out widgets before it is dereferenced. The
  // checks after the match catch objects destroyed or deactivated since that layout.
  for (Widget* w : order_)
    if (&w->gameObject() == object) return !object->IsBeingDestroyed() && object->activeInHierarchy();
  return false;
}

UiRoot::Pointer* UiRoot::FindPointer(int32_t id) {
  for (auto& p : pointers_)
    if (p.down && p.id == id) return &p;
  return nullptr;
}

bool UiRoot::isPointerDown() const {
  for (auto& p : pointers_)
    if (p.down) return true;
  return false;
}

PointerEvent UiRoot::MakeEvent(const Pointer& p, glm::vec2 screen) const {
  PointerEvent e;
  e.pointerId = p.id;
  e.screenPosition = screen;
  e.position = ScreenToRoot(screen);
  // In root units since the last stored position: at scale 1.5, a move of 15 pixels is a delta of
  // 10.
  e.delta = e.position - p.lastPosition;
  e.pressPosition = p.pressPosition;
  return e;
}

void UiRoot::PointerDown(int32_t id, glm::vec2 screen) {
  // A repeated press ends the earlier one first, so an id holds at most one slot.
  if (FindPointer(id)) PointerUp(id, screen);
  Pointer* slot = nullptr;
  for (auto& p : pointers_)
    if (!p.down) {
      slot = &p;
      break;
    }
  // With every slot taken the press is dropped, and its later moves and release are ignored as
  // well.
  if (!slot) return;
  *slot = Pointer{};
  slot->id = id;
  slot->down = true;
  slot->pressPosition = slot->lastPosition = ScreenToRoot(screen);
  slot->target = HitTest(screen);
  // The search starts at the target itself, so the nearest enabled scroll view may be the target;
  // PointerMove checks for that before handing over.
  for (engine::Transform* t = slot->target ? &slot->target->transform() : nullptr; t && t != &transform(); t = t->parent())
    if (auto* sv = t->gameObject().GetComponent<ScrollView>(); sv && sv->enabled()) {
      slot->container = sv;
      break;
    }
  const PointerEvent e = MakeEvent(*slot, screen);
  ForHandlers(slot->target, [&](PointerHandler& h) { h.OnPointerDown(e); });
}

void UiRoot::PointerMove(int32_t id, glm::vec2 screen) {
  Pointer* p = FindPointer(id);
  if (!p) return;
  const PointerEvent e = MakeEvent(*p, screen);
  if (e.delta == glm::vec2(0)) return;
  // Measured from the press point, not per move: with a threshold of 8, moves of 5 and then 4
  // units the same way start a drag at 9. dragging stays set until release, so the handover below
  // is decided once per press.
  if (!p->dragging && glm::length(e.position - p->pressPosition) >= dragThreshold) {
    p->dragging = true;
    bool keeps = false;
    if (IsLive(p->target)) ForHandlers(p->target, [&](PointerHandler& h) { keeps = keeps || h.KeepsDrag(); });
    if (!keeps && p->container && p->container->IsActiveAndEnabled() &&
        &p->container->gameObject() != p->target) {
      // Must run before target is replaced: from then on the old target gets no drag, release or
      // click.
      if (IsLive(p->target)) ForHandlers(p->target, [](PointerHandler& h) { h.OnPointerCancel(); });
      p->target = &p->container->gameObject();
      p->toContainer = true;
      PointerEvent start = e;
      // Hands the scroll view the whole distance since the press, so the travel spent reaching the
      // threshold is not lost.
      start.delta = e.position - p->pressPosition;
      p->container->OnPointerDown(MakeEvent(*p, screen));
      p->container->OnPointerDrag(start);
      p->lastPosition = e.position;
      return;
    }
  }
  if (p->dragging && IsLive(p->target)) ForHandlers(p->target, [&](PointerHandler& h) { h.OnPointerDrag(e); });
  p->lastPosition = e.position;
}

void UiRoot::PointerUp(int32_t id, glm::vec2 screen) {
  Pointer* p = FindPointer(id);
  if (!p) return;
  // Built before the slot is cleared because the delta needs its last position. Clearing comes
  // before the handlers run, so they already see this pointer as released.
  PointerEvent e = MakeEvent(*p, screen);
  engine::GameObject* target = p->target;
  const bool toContainer = p->toContainer;
  *p = Pointer{};
  if (!IsLive(target)) return;
  // True only if the target is still the top-most hit; another widget covering it at the release
  // point makes this false.
  e.inside = HitTest(screen) == target;
  ForHandlers(target, [&](PointerHandler& h) { h.OnPointerUp(e); });
  // Checked again because OnPointerUp may have destroyed or hidden the target. A press taken over
  // by a scroll view does not click.
  if (e.inside && !toContainer && IsLive(target))
    ForHandlers(target, [&](PointerHandler& h) { h.OnPointerClick(e); });
}

void UiRoot::RouteInput() {
  engine::InputSystem* input = engine().GetSystem<engine::InputSystem>();
  if (!input) return;
  const int touches = input->touchCount();
  for (int i = 0; i < touches; ++i) {
    const engine::Touch& t = input->GetTouch(i);
    switch (t.phase) {
      case engine::TouchPhase::Began: PointerDown(t.fingerId, t.position); break;
      case engine::TouchPhase::Moved:
      case engine::TouchPhase::Stationary: PointerMove(t.fingerId, t.position); break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled: PointerUp(t.fingerId, t.position); break;
    }
  }
  // The mouse is read only when there are no touches. mouseWasDown_ keeps its value meanwhile, so
  // a press held through them continues or is released afterwards.
  if (touches == 0) {
    const bool down = input->GetMouseButton(0);
    const glm::vec2 pos = input->mousePosition();
    if (down && !mouseWasDown_) PointerDown(-1, pos);
    else if (down) PointerMove(-1, pos);
    else if (mouseWasDown_) PointerUp(-1, pos);
    mouseWasDown_ = down;
  }
}

void UiRoot::Update() {
  if (!registeredWith_) RegisterWithRenderer();  // a renderer plugged in after the root was made
  // Set before routing, so a press is tested against this frame's tree and not the last one drawn.
  layoutDue_ = true;
  RouteInput();
}

}  // namespace ls::ui
