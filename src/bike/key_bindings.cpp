/*
 * Checks, swaps and labels the keys that ride code polls through the shared static table. Bind
 * edits that table in place and swaps on a clash, so a table without duplicates stays so. IsValid
 * applies the same reserved-key rule to a candidate table and leaves the live one alone.
 */
#include "bike/key_bindings.h"

#include <algorithm>

namespace ls {

using engine::Key;

bool KeyBindings::IsReserved(Key key) {
  return key == Key::None || key == Key::Count || key == Key::Escape || key == Key::F3 || key == Key::F9 ||
         key == Key::F11;
}

bool KeyBindings::Bind(KeyAction action, Key key) {
  if (IsReserved(key) || action == KeyAction::Count) return false;
  const size_t a = static_cast<size_t>(action);
  // The displaced action must get the old key before keys[a] is overwritten. From the defaults,
  // binding Horn to W gives Wheelie R, then Horn W. Rebinding an action to its own key changes
  // nothing.
  for (size_t i = 0; i < keys.size(); ++i)
    if (i != a && keys[i] == key) keys[i] = keys[a];
  keys[a] = key;
  return true;
}

bool KeyBindings::IsValid(const std::array<Key, kKeyActionCount>& set) {
  for (size_t i = 0; i < set.size(); ++i) {
    // IsReserved has already refused Count itself; the two range tests catch numbers outside the
    // enum, negative ones included.
    if (IsReserved(set[i]) || static_cast<int32_t>(set[i]) < 0 || set[i] > Key::Count) return false;
    for (size_t j = i + 1; j < set.size(); ++j)
      if (set[i] == set[j]) return false;
  }
  return true;
}

std::string_view KeyBindings::KeyName(Key key) {
  static constexpr std::string_view kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                                  "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
  static constexpr std::string_view kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  static constexpr std::string_view kF[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
  const int32_t k = static_cast<int32_t>(key);
  // The subtraction works only while the letter enumerators run from A to Z without gaps, and
  // likewise for digits and F keys.
  if (key >= Key::A && key <= Key::Z) return kLetters[k - static_cast<int32_t>(Key::A)];
  if (key >= Key::Alpha0 && key <= Key::Alpha9) return kDigits[k - static_cast<int32_t>(Key::Alpha0)];
  if (key >= Key::F1 && key <= Key::F12) return kF[k - static_cast<int32_t>(Key::F1)];
  switch (key) {
    case Key::LeftArrow: return "\u2190";
    case Key::RightArrow: return "\u2192";
    case Key::UpArrow: return "\u2191";
    case Key::DownArrow: return "\u2193";
    case Key::Space: return "\u2423";
    case Key::Return: return "\u23CE";
    case Key::Escape: return "Esc";
    case Key::Backspace: return "\u232B";
    case Key::Tab: return "\u21E5";
    case Key::LeftShift: return "\u21E7 L";
    case Key::RightShift: return "\u21E7 R";
    case Key::LeftControl: return "Ctrl L";
    case Key::RightControl: return "Ctrl R";
    default: return "?";
  }
}

}  // namespace ls
