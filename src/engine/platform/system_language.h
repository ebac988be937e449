#pragma once
// The device's language as an English name, from POSIX locale names such as
// "de_DE.UTF-8", "pt_BR", "zh_TW" or "zh-Hans". Chinese names its script because the
// game treats the two differently.
#include <string_view>

namespace ls::engine {

// "English" for "C", "POSIX", an empty or an unknown name.
std::string_view LanguageNameFromLocale(std::string_view locale);

// The variables in the order that decides: the first non-empty wins (LANGUAGE may list
// several, colon-separated; its first entry is used).
struct LocaleEnvironment {
  const char* language = nullptr;    // LANGUAGE
  const char* lcAll = nullptr;       // LC_ALL
  const char* lcMessages = nullptr;  // LC_MESSAGES
  const char* lang = nullptr;        // LANG

  static LocaleEnvironment FromProcess();
};

std::string_view LanguageNameFromEnvironment(const LocaleEnvironment& env);

}  // namespace ls::engine
