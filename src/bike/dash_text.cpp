/*
 * Formats dash numbers into a fixed buffer, skipping the work and the revision step when nothing
 * changed.
 */
#include "bike/dash_text.h"

#include <charconv>

namespace ls {

void DashText::SetNumber(int32_t value) { Show(value, false); }

void DashText::SetGear(int32_t gear) { Show(gear < 0 ? 0 : gear, true); }

void DashText::Show(int32_t value, bool asGear) {
  // The mode is compared too, since 0 reads "0" as a number but "N" as a gear.
  if (hasValue_ && value == value_ && asGear == asGear_) return;
  hasValue_ = true;
  value_ = value;
  asGear_ = asGear;
  if (asGear && value == 0) {
    text_[0] = 'N';
    length_ = 1;
  } else {
    auto res = std::to_chars(text_.data(), text_.data() + text_.size(), value);
    length_ = static_cast<size_t>(res.ptr - text_.data());
  }
  ++revision_;
}

}  // namespace ls
