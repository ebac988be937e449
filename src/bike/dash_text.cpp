#include "bike/dash_text.h"

#include <charconv>

namespace ls {

void DashText::SetNumber(int32_t value) {
  if (hasValue_ && value == value_) return;
  hasValue_ = true;
  value_ = value;
  auto res = std::to_chars(text_.data(), text_.data() + text_.size(), value);
  length_ = static_cast<size_t>(res.ptr - text_.data());
  ++revision_;
}

}  // namespace ls
