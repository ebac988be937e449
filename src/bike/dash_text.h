#pragma once
// A digital read-out on the bike's dash (speed, rpm, gear): a short text in a colour,
// drawn on the dash face. The text is rewritten only when what it shows changes.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/render/color.h"

namespace ls {

class DashText : public engine::Component {
 public:
  engine::Color color = engine::Color::Black();

  // Whole numbers as they are ("0", "128", "11250").
  void SetNumber(int32_t value);
  // A gear: its number, and "N" for neutral (0) or anything below it.
  void SetGear(int32_t gear);
  std::string_view text() const { return {text_.data(), length_}; }
  // Times the text changed (the renderer rebuilds its glyphs then).
  uint32_t revision() const { return revision_; }

 private:
  void Show(int32_t value, bool asGear);

  std::array<char, 16> text_{};
  size_t length_ = 0;
  int32_t value_ = 0;
  bool asGear_ = false;
  bool hasValue_ = false;
  uint32_t revision_ = 0;
};

}  // namespace ls
