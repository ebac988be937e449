#pragma once
// The language in force and the text tables behind it. The language is the widget
// toolkit's language property (ui::Localization), and these tables are the toolkit's
// look-up, so keyed labels and LanguageHelper always agree. A table is read from the lang
// folder when its language is first set or needed.
// Look-up order: the language in force, then English, then the key itself (logged once
// per key), so a missing text shows up on screen as its key instead of an empty label.
// Main thread only, like everything that touches widgets.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "localization/text_table.h"

namespace ls {

struct Localization {
  // The languages the tables cover, in the settings screen's cycle order.
  static constexpr std::array<std::string_view, 19> kLanguages = {
      "English",    "Turkish", "Danish",     "Dutch",    "French",  "German",  "Hungarian",
      "Italian",    "Polish",  "Portuguese", "Romanian", "Russian", "Spanish", "Swedish",
      "Indonesian", "Hindi",   "Chinese",    "Japanese", "Korean"};
  static constexpr std::string_view kDefaultLanguage = "English";

  // Table file stem of a language name ("German" -> "de"); empty for an unknown name.
  static std::string_view FileStem(std::string_view language);
  static bool IsKnownLanguage(std::string_view language) { return !FileStem(language).empty(); }

  // The game's assets folder: $LS_ASSETS_DIR, else ../assets or ./assets next to the
  // executable, else the source tree's assets folder.
  static std::filesystem::path AssetsFolder();
  static std::filesystem::path LangFolder() { return AssetsFolder() / "lang"; }
  // Where tables are read from from now on (tests); drops the tables read so far.
  static void UseFolder(const std::filesystem::path& folder);

  // Sets the toolkit's language property and reads its table now (language changes happen
  // on loading screens and menus, not mid-ride). An unknown name is logged and leaves the
  // language in force unchanged (returns false). Also installs the tables as the
  // toolkit's look-up.
  static bool SetLanguage(std::string_view language);
  // Makes keyed labels read these tables; SetLanguage does it too.
  static void InstallLookup();
  static std::string_view CurrentLanguage();
  // A language kept in force over every scene load (the --language option), set now; an
  // empty or unknown name clears the pin.
  static void PinLanguage(std::string_view language);
  static std::string_view PinnedLanguage();
  // Sets the pinned language again, where a scene load or the saved profile would change
  // it; false when nothing is pinned.
  static bool ApplyPinnedLanguage();

  // The text of `key` in the language in force. The view stays valid until the tables
  // are reloaded (UseFolder, InstallTable, ResetToDefaults).
  static std::string_view Text(std::string_view key);

  // Puts a ready table in place of a language's file (tests, tools).
  static void InstallTable(std::string_view language, TextTable table);
  // English, the default folder, no tables read, nothing logged yet; the look-up stays
  // installed.
  static void ResetToDefaults();
};

}  // namespace ls
