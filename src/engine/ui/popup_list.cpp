/*
 * Builds and runs a drop-down from ordinary objects: a panel, a huge backdrop and one clickable
 * row per item. A click on the field opens the list, building it the first time; afterwards it is
 * only shown and hidden. Rows and backdrop call back into the owning PopupList through a
 * reference, so they must not outlive it.
 */
#include "engine/ui/popup_list.h"

#include "engine/core/engine.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"

namespace ls::ui {

namespace {
// One row of an open list.
class PopupRow : public engine::Component, public PointerHandler {
 public:
  PopupRow(PopupList& list, int index) : list_(list), index_(index) {}
  void OnPointerClick(const PointerEvent&) override {
    // The choice is made first, so onChange handlers run while the list still counts as open.
    list_.Select(index_);
    list_.Close();
  }

 private:
  PopupList& list_;
  int index_;
};
// Catches a press anywhere outside an open list's rows: the list closes, as a player expects.
class PopupBackdrop : public engine::Component, public PointerHandler {
 public:
  explicit PopupBackdrop(PopupList& list) : list_(list) {}
  void OnPointerClick(const PointerEvent&) override { list_.Close(); }

 private:
  PopupList& list_;
};
const std::string kEmpty;
// Covers any screen from wherever the list hangs (root units).
constexpr float kBackdropSize = 100000;
}  // namespace

const std::string& PopupList::valueText() const {
  // A list without items has the value 0 but no such entry, so the range check yields the shared
  // empty string.
  return value_ >= 0 && value_ < static_cast<int>(items.size()) ? items[static_cast<size_t>(value_)] : kEmpty;
}

void PopupList::Start() { RefreshLabel(); }

void PopupList::RefreshLabel() {
  if (!label) return;
  if (itemsAreKeys) label->SetKey(valueText());
  else label->SetText(valueText());
}

void PopupList::Select(int index, bool notify) {
  if (index < 0 || index >= static_cast<int>(items.size())) return;
  const bool changed = index != value_;
  value_ = index;
  // The label is refreshed even when the same index is chosen again, which picks up an item whose
  // text was edited.
  RefreshLabel();
  if (changed && notify) onChange.Raise(index);
}

void PopupList::BuildRows() {
  engine::Engine& e = engine();
  Widget* self = gameObject().GetComponent<Widget>();
  const float width = self ? self->size.x : 240.f;
  list_ = &e.CreateObject("List", &transform());
  auto& bg = list_->AddComponent<Sprite>();
  bg.SetSprite("panel");
  bg.type = SpriteType::Sliced;
  bg.color = Color(0.12f, 0.13f, 0.16f, 1);  // opaque: nothing under an open list shows through
  bg.anchor = anchor::kBottom;
  bg.pivot = {0.5f, 1.f};
  // The extra 8 leaves a margin of 4 above the first row. With three rows of 44 the panel is 140
  // high.
  bg.size = {width, rowHeight * static_cast<float>(items.size()) + 8};
  // Over everything built after the field (the next rows of a settings panel, say).
  bg.isOverlay = true;
  // Created before the rows, so that they come later in the tree and take their own clicks ahead
  // of it.
  auto& backdrop = e.CreateObject("Backdrop", &list_->transform());
  backdrop.AddComponent<Widget>().size = {kBackdropSize, kBackdropSize};
  backdrop.AddComponent<PopupBackdrop>(*this);
  for (size_t i = 0; i < items.size(); ++i) {
    auto& row = e.CreateObject("Item", &list_->transform());
    auto& hit = row.AddComponent<Sprite>();
    hit.SetSprite("white");
    hit.color = Color(1, 1, 1, 0.06f);
    hit.anchor = anchor::kTop;
    hit.pivot = {0.5f, 1.f};
    hit.size = {width - 8, rowHeight - 2};
    // Rows hang down from the panel's top edge: with a height of 44 their tops lie at -4, -48 and
    // -92, and each is 2 shorter than its slot to leave a gap.
    row.transform().localPosition = {0, -4 - rowHeight * static_cast<float>(i), 0};
    row.AddComponent<PopupRow>(*this, static_cast<int>(i));
    auto& text = e.CreateObject("Label", &row.transform());
    auto& l = text.AddComponent<Label>();
    l.size = hit.size;
    l.SetFontSize(fontSize);
    if (itemsAreKeys) l.SetKey(items[i]);
    else l.SetText(items[i]);
  }
  // Built hidden; Open shows it.
  list_->SetActive(false);
}

void PopupList::Open() {
  if (items.empty()) return;
  if (!list_) BuildRows();
  list_->SetActive(true);
  isOpen_ = true;
}

void PopupList::Close() {
  if (list_) list_->SetActive(false);
  isOpen_ = false;
}

void PopupList::OnPointerClick(const PointerEvent&) {
  if (isOpen_) Close();
  else Open();
}

}  // namespace ls::ui
