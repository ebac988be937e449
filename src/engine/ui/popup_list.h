#pragma once
// A choice list: a click opens the items under the object, a click on an item picks it and
// closes the list, a click anywhere else closes it. The open list draws over the whole tree
// (an overlay). The rows are built once, when the list first opens.
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/widget.h"

namespace ls::ui {

class Label;

class PopupList : public engine::Component, public PointerHandler {
 public:
  std::vector<std::string> items;
  // Items are text keys, shown in the language in force.
  bool itemsAreKeys = false;
  // Shows the chosen item (may be null).
  Label* label = nullptr;
  float rowHeight = 44;
  float fontSize = 22;
  engine::Event<int> onChange;

  int value() const { return value_; }
  const std::string& valueText() const;
  // Raises onChange when the choice changes and notify is set.
  void Select(int index, bool notify = true);
  bool isOpen() const { return isOpen_; }
  void Open();
  void Close();

  void Start() override;
  void OnPointerClick(const PointerEvent&) override;

 private:
  void BuildRows();
  void RefreshLabel();
  engine::GameObject* list_ = nullptr;
  int value_ = 0;
  bool isOpen_ = false;
};

}  // namespace ls::ui
