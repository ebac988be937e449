#pragma once
// Looks at a laid-out widget tree as a player sees it and lists what is wrong with its texts
// and controls: a label whose text spills out of its box, its button or panel, or the
// screen; two texts printed over each other; two controls that share the same spot.
//
// Only what shows counts: drawn, not faded out, on screen, not under an opaque panel drawn
// later (a dimmed screen behind a pop-up). Positions are compared in screen pixels with a
// small tolerance for anti-aliased edges.
#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/ui/event_trigger.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_root.h"

namespace ls::test {

inline std::string WidgetPath(const ui::Widget& w) {
  std::string path = w.gameObject().name;
  const engine::Transform* t = w.transform().parent();
  for (int i = 0; t && i < 2; ++i, t = t->parent()) path = t->gameObject().name + "/" + path;
  return path;
}

inline bool Intersects(const ui::Rect& a, const ui::Rect& b, float slack) {
  return a.min.x + slack < b.max.x && b.min.x + slack < a.max.x && a.min.y + slack < b.max.y &&
         b.min.y + slack < a.max.y;
}
inline bool Inside(const ui::Rect& inner, const ui::Rect& outer, float slack) {
  return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
         inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

// Where a label's glyphs land on screen.
inline ui::Rect PrintedBounds(ui::Label& l) { return ui::BoundsOnScreen(l.toScreen(), l.printedRect()); }

class LayoutAudit {
 public:
  // Pixels two edges may cross before it counts.
  float slack = 2;

  explicit LayoutAudit(const ui::UiRoot& root) : root_(root) {
    const glm::vec2 s = glm::vec2(root.screenSize());
    screen_ = ui::Rect{{0, 0}, s};
  }

  // Texts that spill out of their box, their button or panel, or the screen, and texts
  // printed over each other.
  std::vector<std::string> TextProblems() {
    std::vector<std::string> out;
    const auto& order = root_.drawOrder();
    struct Shown {
      ui::Label* label;
      ui::Rect text;
      size_t index;
    };
    std::vector<Shown> shown;
    for (size_t i = 0; i < order.size(); ++i) {
      auto* l = dynamic_cast<ui::Label*>(order[i]);
      if (!l || !Shows(*l) || IsBlank(l->text())) continue;
      const ui::Rect text = PrintedBounds(*l);
      if (!Intersects(text, screen_, 0) || CoveredLater(i, text)) continue;
      if (l->clip().enabled() && !Intersects(text, ClipBounds(l->clip()), 0)) continue;  // scrolled away
      const std::string name = WidgetPath(*l) + " \"" + l->text() + "\"";
      if (!Inside(text, l->screenBounds(), slack)) out.push_back("spills out of its box: " + name);
      else if (const ui::Widget* c = Container(*l); c && !Inside(text, c->screenBounds(), slack))
        out.push_back("spills out of " + WidgetPath(*c) + ": " + name);
      else if (!Inside(text, screen_, slack))
        out.push_back("runs off the screen: " + name);
      for (const Shown& s : shown)
        if (Intersects(s.text, text, slack) && !HiddenBetween(s.index, i, Overlap(s.text, text)))
          out.push_back("printed over " + WidgetPath(*s.label) + " \"" + s.label->text() + "\": " + name);
      shown.push_back({l, text, i});
    }
    return out;
  }

  // Pictures (read-out panels, gauges, hints) lying over a control they do not belong to.
  std::vector<std::string> PicturesOverControls() {
    std::vector<std::string> out;
    const auto& order = root_.drawOrder();
    std::vector<const ui::Widget*> controls, pictures;
    for (size_t i = 0; i < order.size(); ++i) {
      const ui::Widget* w = order[i];
      if (!Shows(*w) || w->fillParent) continue;
      const ui::Rect r = w->screenBounds();
      if (!Intersects(r, screen_, 0) || Covers(r, screen_) || CoveredLater(i, r)) continue;
      if (TakesTaps(*w)) controls.push_back(w);
      else if (dynamic_cast<const ui::Sprite*>(w) && !UnderControl(*w)) pictures.push_back(w);
    }
    for (const ui::Widget* p : pictures)
      for (const ui::Widget* c : controls)
        if (!IsAncestor(*p, *c) && Intersects(p->screenBounds(), c->screenBounds(), slack))
          out.push_back(WidgetPath(*p) + " lies over " + WidgetPath(*c));
    return out;
  }

  // Controls (anything that takes a tap, but full-screen blockers) that overlap each other
  // or do not lie wholly on screen. Controls in a scroll view count only as far as the view
  // shows them, and may pass under controls outside the view (a map under its buttons): a
  // drag brings them out.
  std::vector<std::string> ControlProblems() {
    std::vector<std::string> out;
    const auto& order = root_.drawOrder();
    struct Placed {
      const ui::Widget* widget;
      ui::Rect rect;
      const ui::ScrollView* view;
    };
    std::vector<Placed> shown;
    for (size_t i = 0; i < order.size(); ++i) {
      const ui::Widget* w = order[i];
      if (!Shows(*w) || !TakesTaps(*w)) continue;
      ui::Rect r = w->screenBounds();
      const ui::ScrollView* view = ScrollViewOf(*w);
      if (view && w->clip().enabled()) {
        r = Overlap(r, ClipBounds(w->clip()));
        if (r.min.x >= r.max.x || r.min.y >= r.max.y) continue;  // scrolled away
      }
      if (!Intersects(r, screen_, 0) || Covers(r, screen_) || CoveredLater(i, r)) continue;
      if (!Inside(r, screen_, slack)) out.push_back("runs off the screen: " + WidgetPath(*w));
      for (const Placed& o : shown)
        if (Intersects(o.rect, r, slack) && !IsAncestor(*o.widget, *w) && o.view == view)
          out.push_back(WidgetPath(*o.widget) + " overlaps " + WidgetPath(*w));
      shown.push_back({w, r, view});
    }
    return out;
  }

 private:
  static bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n'; });
  }
  static bool Shows(const ui::Widget& w) { return w.worldAlpha() > 0.05f && w.color.a > 0.05f; }
  static bool Covers(const ui::Rect& outer, const ui::Rect& inner) { return Inside(inner, outer, 0); }
  static ui::Rect ClipBounds(const engine::ClipRect& c) {
    return ui::Rect{{static_cast<float>(c.x), static_cast<float>(c.y)},
                    {static_cast<float>(c.x + c.width), static_cast<float>(c.y + c.height)}};
  }
  // The scroll view whose content holds the widget (nullptr: none).
  static const ui::ScrollView* ScrollViewOf(const ui::Widget& w) {
    for (const engine::Transform* t = w.transform().parent(); t; t = t->parent())
      if (const auto* v = t->gameObject().GetComponent<ui::ScrollView>()) return v;
    return nullptr;
  }
  static bool IsAncestor(const ui::Widget& a, const ui::Widget& b) {
    for (const engine::Transform* t = b.transform().parent(); t; t = t->parent())
      if (t == &a.transform()) return true;
    return false;
  }
  static bool UnderControl(const ui::Widget& w) {
    for (const engine::Transform* t = w.transform().parent(); t; t = t->parent())
      if (const auto* c = t->gameObject().GetComponent<ui::Widget>(); c && TakesTaps(*c)) return true;
    return false;
  }
  static bool TakesTaps(const ui::Widget& w) {
    if (w.raycastTarget) return false;  // plain hit areas and dimmers
    for (auto& c : w.gameObject().components())
      if (auto* h = dynamic_cast<ui::PointerHandler*>(c.get()); h && c->enabled() && h->BlocksPointer() &&
                                                                 typeid(*h) != typeid(ui::TouchBlocker))
        return true;
    return false;
  }
  // The nearest picture the label sits on (its button, badge or panel).
  static const ui::Widget* Container(const ui::Label& l) {
    for (const engine::Transform* t = l.transform().parent(); t; t = t->parent())
      if (const auto* s = t->gameObject().GetComponent<ui::Sprite>(); s && !s->fillParent) return s;
    return nullptr;
  }
  static ui::Rect Overlap(const ui::Rect& a, const ui::Rect& b) {
    return ui::Rect{glm::max(a.min, b.min), glm::min(a.max, b.max)};
  }
  // An opaque picture drawn after index i (and before index end) hides the whole of r.
  bool HiddenBetween(size_t i, size_t end, const ui::Rect& r) const {
    const auto& order = root_.drawOrder();
    for (size_t j = i + 1; j < end && j < order.size(); ++j) {
      const auto* s = dynamic_cast<const ui::Sprite*>(order[j]);
      if (s && s->worldAlpha() * s->color.a >= 0.85f && Covers(s->screenBounds(), r)) return true;
    }
    return false;
  }
  bool CoveredLater(size_t i, const ui::Rect& r) const { return HiddenBetween(i, root_.drawOrder().size(), r); }

  const ui::UiRoot& root_;
  ui::Rect screen_;
};

}  // namespace ls::test
