#include "localization/localization.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <system_error>
#include <unordered_set>

#include "engine/core/log.h"

namespace ls {
namespace {

constexpr std::array<std::string_view, 19> kStems = {
    "en", "tr", "da", "nl", "fr", "de", "hu", "it", "pl", "pt",
    "ro", "ru", "es", "sv", "id", "hi", "zh", "ja", "ko"};

struct Hash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct State {
  std::string language{Localization::kDefaultLanguage};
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

int IndexOf(std::string_view language) {
  for (size_t i = 0; i < Localization::kLanguages.size(); ++i)
    if (Localization::kLanguages[i] == language) return static_cast<int>(i);
  return -1;
}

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

bool HasLangFolder(const std::filesystem::path& assets) {
  std::error_code ec;
  return std::filesystem::is_directory(assets / "lang", ec);
}

}  // namespace

std::string_view Localization::FileStem(std::string_view language) {
  const int i = IndexOf(language);
  return i < 0 ? std::string_view{} : kStems[i];
}

std::filesystem::path Localization::AssetsFolder() {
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
}

bool Localization::SetLanguage(std::string_view language) {
  if (IndexOf(language) < 0) {
    Logf("lang: unknown language \"%.*s\", keeping %s", static_cast<int>(language.size()),
         language.data(), S().language.c_str());
    return false;
  }
  S().language = std::string(language);
  return true;
}

std::string_view Localization::CurrentLanguage() { return S().language; }

std::string_view Localization::Text(std::string_view key) {
  State& s = S();
  const int current = IndexOf(s.language);
  if (const std::string* t = TableAt(current).Find(key)) return *t;
  if (current != 0) {
    if (const std::string* t = TableAt(0).Find(key)) return *t;
  }
  auto it = s.missingKeys.find(key);
  if (it == s.missingKeys.end()) {
    it = s.missingKeys.emplace(key).first;
    Logf("lang: no text for key \"%.*s\"", static_cast<int>(key.size()), key.data());
  }
  return *it;
}

void Localization::InstallTable(std::string_view language, TextTable table) {
  const int i = IndexOf(language);
  if (i < 0) {
    Logf("lang: cannot install a table for unknown language \"%.*s\"",
         static_cast<int>(language.size()), language.data());
    return;
  }
  S().tables[static_cast<size_t>(i)] = std::move(table);
}

void Localization::ResetToDefaults() {
  State& s = S();
  s.language = std::string(kDefaultLanguage);
  s.folder.reset();
  for (auto& t : s.tables) t.reset();
  s.missingKeys.clear();
}

}  // namespace ls
