/*
 * Moves a content widget inside a view by drag, flick, spring or wheel, writing its local position
 * directly. Overshoot is the shared rule: it gives the correction that brings the content back
 * inside, and the other methods apply it at once, in part, or as resistance. Update picks one
 * motion per frame in a fixed order: drag, then SpringTo, then the return from an edge, then the
 * glide.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui_root.h"

namespace ls::ui {

namespace {
// Correction along one axis so [lo, hi] covers [viewLo, viewHi] (or aligns to the start edge
// when it is shorter); `startHigh` aligns the top edge for vertical lists.
float AxisOvershoot(float lo, float hi, float viewLo, float viewHi, bool startHigh) {
  // Content shorter than the view cannot cover it, so any offset from the start edge counts as
  // overshoot and it always settles there.
  if (hi - lo <= viewHi - viewLo) return startHigh ? viewHi - hi : viewLo - lo;
  // For a view from 0 to 100, content from 20 to 300 leaves a gap of 20 at the low end and gets
  // -20.
  if (lo > viewLo) return viewLo - lo;
  if (hi < viewHi) return viewHi - hi;
  return 0;
}
}  // namespace

glm::vec2 ScrollView::Overshoot() const {
  if (!content) return glm::vec2(0);
  const Rect view = localRect();
  const engine::Transform& ct = content->transform();
  // The content's local position is measured from its anchor point in the view, so that point is
  // added to get both rectangles into the view's space.
  const glm::vec2 anchorPoint = view.min + content->anchor * view.size();
  const Rect local = content->localRect();
  const glm::vec2 s{ct.localScale.x, ct.localScale.y};
  const glm::vec2 lo = anchorPoint + glm::vec2(ct.localPosition) + local.min * s;
  const glm::vec2 hi = anchorPoint + glm::vec2(ct.localPosition) + local.max * s;
  return Mask({AxisOvershoot(lo.x, hi.x, view.min.x, view.max.x, false),
               AxisOvershoot(lo.y, hi.y, view.min.y, view.max.y, true)});
}

void ScrollView::ResetPosition() {
  if (!content) return;
  velocity_ = glm::vec2(0);
  const glm::vec2 o = Overshoot();
  content->transform().localPosition += glm::vec3(o, 0);
  // Then the start edge: as far right/down as allowed.
  const glm::vec2 startPush = Mask({1e6f, -1e6f});
  // The push is deliberately far too large; the next Overshoot pulls the content back until its
  // left or top edge meets the view's.
  content->transform().localPosition += glm::vec3(startPush, 0);
  content->transform().localPosition += glm::vec3(Overshoot(), 0);
}

void ScrollView::SpringTo(glm::vec2 target, float strength) {
  if (!content) return;
  springTarget_ = target;
  springToStrength_ = strength;
  springing_ = true;
  velocity_ = glm::vec2(0);
}

void ScrollView::ScrollBy(glm::vec2 delta) {
  if (!content) return;
  springing_ = false;
  velocity_ = glm::vec2(0);
  content->transform().localPosition += glm::vec3(Mask(delta), 0);
  content->transform().localPosition += glm::vec3(Overshoot(), 0);
}

// The wheel scrolls the view under the pointer, unless something drawn over it takes the
// pointer there (a panel, a pop-up).
void ScrollView::ApplyWheel() {
  if (wheelStep == glm::vec2(0)) return;
  const engine::InputSystem* input = engine::Input::System();
  if (!input || input->mouseScroll() == 0) return;
  const glm::vec2 mouse = input->mousePosition();
  if (!screenBounds().Contains(mouse)) return;
  const UiRoot* root = UiRoot::Of(gameObject());
  if (!root) return;
  // Climbs from the topmost hit through its parents, so a row inside the content still scrolls
  // this view, while a panel drawn over it does not lead here.
  for (engine::GameObject* hit = root->HitTest(mouse); hit; hit = hit->transform().parent() ? &hit->transform().parent()->gameObject() : nullptr)
    if (hit == &gameObject()) {
      ScrollBy(wheelStep * input->mouseScroll());
      return;
    }
}

void ScrollView::OnPointerDown(const PointerEvent&) {
  springing_ = false;
  dragging_ = true;
  velocity_ = glm::vec2(0);
  dragAccum_ = glm::vec2(0);
  dragTime_ = 0;
}

void ScrollView::OnPointerDrag(const PointerEvent& e) {
  if (!content) return;
  dragging_ = true;
  // Turns the pointer delta into the view's own units; the floor avoids dividing by a scale of
  // zero.
  glm::vec2 d = Mask(e.delta) / glm::max(glm::vec2(transform().lossyScale()), glm::vec2(1e-3f));
  const glm::vec2 o = Overshoot();
  // Against the edge the content resists.
  if (o.x != 0 && (o.x > 0) != (d.x > 0)) d.x *= overscrollFactor;
  // Overshoot points back inside, so a drag with the opposite sign leads further out and is
  // slowed. Dragging back in keeps full speed.
  if (o.y != 0 && (o.y > 0) != (d.y > 0)) d.y *= overscrollFactor;
  content->transform().localPosition += glm::vec3(d, 0);
  dragAccum_ += d;
}

void ScrollView::OnPointerUp(const PointerEvent&) {
  dragging_ = false;
  // Flick speed from the last moments of the drag.
  velocity_ = dragTime_ > 0 ? dragAccum_ / std::max(dragTime_, 0.05f) : glm::vec2(0);
}

void ScrollView::Update() {
  // A long hitch counts as 0.1 s at most, so the content does not leap afterwards.
  const float dt = std::min(engine::Time::unscaledDeltaTime(), 0.1f);
  if (dragging_) {
    dragTime_ += dt;
    if (dragTime_ > 0.15f) {  // keep a short window for the flick
      // Halving distance and time together keeps the average speed but lets older movement fade,
      // so a finger that rests before lifting leaves little flick.
      dragAccum_ *= 0.5f;
      dragTime_ *= 0.5f;
    }
    return;
  }
  if (!content) return;
  // Runs before the spring check, because ScrollBy cancels a spring and must win in the same
  // frame.
  ApplyWheel();
  if (dt <= 0) return;
  if (springing_) {
    const glm::vec2 at{content->transform().localPosition};
    // Exponential easing covers the same share of the way per second at any frame rate. It never
    // quite arrives, hence the snap within half a unit below.
    const glm::vec2 to = at + (springTarget_ - at) * (1.f - std::exp(-springToStrength_ * dt));
    const bool arrived = glm::length(springTarget_ - to) < 0.5f;
    content->transform().localPosition = glm::vec3(arrived ? springTarget_ : to, content->transform().localPosition.z);
    if (arrived) springing_ = false;
    return;
  }
  glm::vec2 o = Overshoot();
  if (o != glm::vec2(0)) {
    // Reaching an edge ends the glide; only the spring moves the content until it is back inside.
    velocity_ = glm::vec2(0);
    const float k = 1.f - std::exp(-springStrength * dt);
    glm::vec2 step = o * k;
    if (std::fabs(o.x) < 0.5f) step.x = o.x;
    if (std::fabs(o.y) < 0.5f) step.y = o.y;
    content->transform().localPosition += glm::vec3(step, 0);
    return;
  }
  if (glm::length(velocity_) > 1.f) {
    content->transform().localPosition += glm::vec3(velocity_ * dt, 0);
    // Speed decays exponentially, so a flick travels about its speed divided by deceleration: 800
    // per second at 4 glides roughly 200 units.
    velocity_ *= std::exp(-deceleration * dt);
  } else {
    velocity_ = glm::vec2(0);
  }
}

}  // namespace ls::ui
