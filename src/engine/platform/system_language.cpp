/*
 * Turns a POSIX locale name into an English language name by cutting off the language code,
 * lowercasing it and searching a table. FromProcess reads four environment variables,
 * LanguageNameFromEnvironment picks the one that decides, and LanguageNameFromLocale translates
 * it, handing Chinese on to ChineseVariant. The returned views point at string literals, so they
 * stay valid for the life of the program and need no copy.
 */
#include "engine/platform/system_language.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>

namespace ls::engine {
namespace {

constexpr std::string_view kDefault = "English";

// ISO 639-1 codes (and the old ones some systems still use) to English names.
constexpr std::array<std::pair<std::string_view, std::string_view>, 50> kLanguages = {{
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},     {"de", "German"},
    {"el", "Greek"},      {"en", "English"},    {"es", "Spanish"},    {"et", "Estonian"},
    {"eu", "Basque"},     {"fa", "Persian"},    {"fi", "Finnish"},    {"fo", "Faroese"},
    {"fr", "French"},     {"ga", "Irish"},      {"he", "Hebrew"},     {"hi", "Hindi"},
    {"hr", "Croatian"},   {"hu", "Hungarian"},  {"id", "Indonesian"}, {"in", "Indonesian"},
    {"is", "Icelandic"},  {"it", "Italian"},    {"iw", "Hebrew"},     {"ja", "Japanese"},
    {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},    {"ms", "Malay"},
    {"nb", "Norwegian"},  {"nl", "Dutch"},      {"nn", "Norwegian"},  {"no", "Norwegian"},
    {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},
    {"sk", "Slovak"},     {"sl", "Slovenian"},  {"sr", "Serbian"},    {"sv", "Swedish"},
    {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
    {"zh", "Chinese"},    {"bn", "Bengali"},
}};

std::string Lower(std::string_view s) {
  std::string out;
  // std::tolower is undefined for negative values, so a char above 127 has to pass through
  // unsigned char first.
  for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// "zh_TW", "zh-Hant-HK", "zh_CN.UTF-8", "zh@hans"...: the parts after the language decide.
std::string_view ChineseVariant(std::string_view rest) {
  std::string r = Lower(rest);
  auto has = [&](std::string_view part) {
    // Looks for the part as a whole piece between separators, and tries later hits when one fails.
    // In "_tw.utf-8" the part "tw" starts after '_' and ends before '.', so it counts; "two" would
    // not.
    for (size_t pos = r.find(part); pos != std::string::npos; pos = r.find(part, pos + 1)) {
      bool startOk = pos > 0 && (r[pos - 1] == '_' || r[pos - 1] == '-' || r[pos - 1] == '@');
      size_t end = pos + part.size();
      bool endOk = end == r.size() || r[end] == '_' || r[end] == '-' || r[end] == '.' || r[end] == '@';
      if (startOk && endOk) return true;
    }
    return false;
  };
  if (has("hant") || has("tw") || has("hk") || has("mo")) return "Chinese (Traditional)";
  if (has("hans") || has("cn") || has("sg")) return "Chinese (Simplified)";
  return "Chinese";
}

}  // namespace

std::string_view LanguageNameFromLocale(std::string_view locale) {
  size_t end = locale.find_first_of("_-.@");
  // With no separator, end is npos and substr takes the whole name. "pt_BR" gives "pt".
  std::string code = Lower(locale.substr(0, end));
  if (code.empty() || code == "c" || code == "posix") return kDefault;
  // The rest keeps its leading separator, which ChineseVariant needs to accept the first part:
  // "zh_TW" passes "_TW".
  if (code == "zh") return ChineseVariant(end == std::string_view::npos ? "" : locale.substr(end));
  for (auto& [iso, name] : kLanguages)
    if (iso == code) return name;
  return kDefault;
}

LocaleEnvironment LocaleEnvironment::FromProcess() {
  return {std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
}

std::string_view LanguageNameFromEnvironment(const LocaleEnvironment& env) {
  if (env.language && *env.language) {
    std::string_view list = env.language;
    // start may equal the size after a trailing colon; substr then yields an empty entry and the
    // loop ends.
    for (size_t start = 0; start <= list.size();) {
      size_t colon = list.find(':', start);
      std::string_view entry = list.substr(start, colon == std::string_view::npos ? colon : colon - start);
      // Empty entries are passed over, so ":de" gives German. The first entry with text decides
      // even if its language is unknown, and a list of colons alone falls through to the other
      // variables.
      if (!entry.empty()) return LanguageNameFromLocale(entry);
      if (colon == std::string_view::npos) break;
      start = colon + 1;
    }
  }
  for (const char* v : {env.lcAll, env.lcMessages, env.lang})
    if (v && *v) return LanguageNameFromLocale(v);
  return kDefault;
}

}  // namespace ls::engine
