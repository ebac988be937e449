/*
 * Loads one text table per language on demand and answers key look-ups for both the game code and
 * the widget toolkit. Both paths end in Find, which tries the requested table and then English,
 * and share one set of missing keys. Tables, folder override and missing keys sit in one state
 * object, the pinned name in another, while the language in force is stored by the toolkit.
 */
#include "localization/localization.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/ui/localization.h"

namespace ls {
namespace {

// Parallel to Localization::kLanguages: index 5 is "German" there and "de" here. Reordering one
// list without the other would load the wrong files.
constexpr std::array<std::string_view, 19> kStems = {"en", "tr", "da", "nl", "fr", "de", "hu",
                                                     "it", "pl", "pt", "ro", "ru", "es", "sv",
                                                     "id", "hi", "zh", "ja", "ko"};

// Being transparent, it lets the set be searched with a string_view without building a std::string
// for each look-up.
struct Hash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct State {
  // Unset means the lang folder under AssetsFolder.
  std::optional<std::filesystem::path> folder;
  // Indexed like kLanguages; empty until the language is first needed.
  std::array<std::optional<TextTable>, 19> tables;
  // Keys already reported as missing; also owns the text returned for them.
  std::unordered_set<std::string, Hash, std::equal_to<>> missingKeys;
};

State& S() {
  static State state;
  return state;
}

// The language --language keeps in force (empty: none).
std::string& Pinned() {
  static std::string pinned;
  return pinned;
}

// Exact, case-sensitive match: "german" gives -1.
int IndexOf(std::string_view language) {
  for (size_t i = 0; i < Localization::kLanguages.size(); ++i)
    if (Localization::kLanguages[i] == language) return static_cast<int>(i);
  return -1;
}

// A name set on the toolkit behind our back reads as English rather than failing.
int CurrentIndex() { return std::max(0, IndexOf(ui::Localization::language())); }

// `index` must be a valid position in kLanguages. The slot is filled on first use, so later calls
// do not touch the disk.
const TextTable& TableAt(int index) {
  State& s = S();
  auto& slot = s.tables[static_cast<size_t>(index)];
  if (!slot) {
    const std::filesystem::path file =
        s.folder.value_or(Localization::LangFolder()) / (std::string(kStems[index]) + ".po");
    auto table = TextTable::LoadFile(file);
    if (table) {
      slot = std::move(table.value());
    } else {
      // Logged once: the empty table stays in place, so the next look-up does not retry.
      Logf("lang: %s: %s", std::string(Localization::kLanguages[index]).c_str(),
           table.error().message.c_str());
      slot.emplace();
    }
  }
  return *slot;
}

// Null only when English lacks the key too; index 0 skips the second search, as it would repeat
// the first.
const std::string* Find(std::string_view key, int index) {
  if (const std::string* t = TableAt(index).Find(key)) return t;
  return index == 0 ? nullptr : TableAt(0).Find(key);
}

// Logs a key once and hands back a copy that outlives the caller's string.
std::string_view MissingKey(std::string_view key) {
  auto& missing = S().missingKeys;
  auto it = missing.find(key);
  if (it == missing.end()) {
    it = missing.emplace(key).first;
    Logf("lang: no text for key \"%.*s\"", static_cast<int>(key.size()), key.data());
  }
  // Set elements keep their address when the set grows, so views returned earlier stay valid until
  // it is cleared.
  return *it;
}

// The toolkit shows the key itself when this returns nothing.
std::string_view ToolkitLookup(std::string_view key, std::string_view language) {
  if (const std::string* t = Find(key, std::max(0, IndexOf(language)))) return *t;
  // Called for its log entry only; the empty result below is what tells the toolkit to show the
  // key.
  MissingKey(key);
  return {};
}

bool HasLangFolder(const std::filesystem::path& assets) {
  // The error_code overload makes an unreadable path count as "no folder" instead of throwing.
  std::error_code ec;
  return std::filesystem::is_directory(assets / "lang", ec);
}

}  // namespace

std::string_view Localization::FileStem(std::string_view language) {
  const int i = IndexOf(language);
  return i < 0 ? std::string_view{} : kStems[i];
}

std::filesystem::path Localization::AssetsFolder() {
  // A non-empty variable wins without a check that the folder exists.
  if (const char* env = std::getenv("LS_ASSETS_DIR"); env != nullptr && *env != '\0')
    return std::filesystem::path(env);
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (const char* rel : {"../assets", "assets"}) {
      const std::filesystem::path p = exe.parent_path() / rel;
      if (HasLangFolder(p)) return p.lexically_normal();
    }
  }
#ifdef LS_SOURCE_DIR
  return std::filesystem::path(LS_SOURCE_DIR) / "assets";
#else
  return std::filesystem::path("assets");
#endif
}

void Localization::UseFolder(const std::filesystem::path& folder) {
  State& s = S();
  s.folder = folder;
  for (auto& t : s.tables) t.reset();
  // Tells the toolkit that texts changed although the language name did not.
  ui::Localization::Touch();
}

bool Localization::SetLanguage(std::string_view language) {
  const int index = IndexOf(language);
  if (index < 0) {
    Logf("lang: unknown language \"%.*s\", keeping %s", static_cast<int>(language.size()),
         language.data(), ui::Localization::language().c_str());
    return false;
  }
  // Read the tables here rather than at the first label of the next scene.
  TableAt(0);
  TableAt(index);
  InstallLookup();
  ui::Localization::SetLanguage(language);
  return true;
}

std::string_view Localization::CurrentLanguage() { return ui::Localization::language(); }

void Localization::PinLanguage(std::string_view language) {
  // An unknown name is stored as empty, so the call below does nothing and the language in force
  // stays as it was.
  Pinned() = IsKnownLanguage(language) ? std::string(language) : std::string();
  ApplyPinnedLanguage();
}

std::string_view Localization::PinnedLanguage() { return Pinned(); }

// The empty check comes first, so having no pin does not log an unknown language.
bool Localization::ApplyPinnedLanguage() { return !Pinned().empty() && SetLanguage(Pinned()); }

void Localization::InstallLookup() { ui::Localization::SetLookup(&ToolkitLookup); }

std::string_view Localization::Text(std::string_view key) {
  if (const std::string* t = Find(key, CurrentIndex())) return *t;
  return MissingKey(key);
}

// Takes over the table and replaces whatever the slot held, which ends views into the old one. The
// file is not read for this language until the slot is reset.
void Localization::InstallTable(std::string_view language, TextTable table) {
  const int i = IndexOf(language);
  if (i < 0) {
    Logf("lang: cannot install a table for unknown language \"%.*s\"",
         static_cast<int>(language.size()), language.data());
    return;
  }
  S().tables[static_cast<size_t>(i)] = std::move(table);
  ui::Localization::Touch();
}

void Localization::ResetToDefaults() {
  State& s = S();
  s.folder.reset();
  for (auto& t : s.tables) t.reset();
  // Frees the strings behind views returned for missing keys and lets those keys be logged again.
  s.missingKeys.clear();
  Pinned().clear();
  InstallLookup();
  ui::Localization::SetLanguage(kDefaultLanguage);
}

}  // namespace ls
