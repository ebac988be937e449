#pragma once
// The toolkit's text look-up: labels take their text by key in the language in force. The
// game's localization installs the look-up (its text tables) and names the language; every
// change bumps the revision so keyed labels fetch their text again on the next frame.
#include <cstdint>
#include <string>
#include <string_view>

namespace ls::ui {

struct Localization {
  // Returns the text of `key` in `language`, or an empty view when it has none.
  using Lookup = std::string_view (*)(std::string_view key, std::string_view language);

  static void SetLookup(Lookup lookup);
  static void SetLanguage(std::string_view language);
  static const std::string& language();
  // The text of the key in the language in force; the key itself when there is none.
  static std::string_view Get(std::string_view key);
  static uint32_t revision();
  // Texts changed (tables reloaded): keyed labels fetch again.
  static void Touch();
  static void ResetToDefaults();
};

}  // namespace ls::ui
