/*
 * Checks how a language name is found, in two steps. One table maps a single locale string to an
 * English language name; the other gives four variables in order of priority and checks which of
 * them decides. Both end in English when nothing usable is found.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/system_language.h"

namespace ls::engine {
namespace {

struct LocaleCase {
  const char* locale;
  const char* language;
};

class LocaleMapping : public testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleMapping, NamesTheLanguageInEnglish) {
  EXPECT_EQ(LanguageNameFromLocale(GetParam().locale), GetParam().language) << GetParam().locale;
}

// Either _ or - may follow the language code, letter case does not matter, and what comes after a
// dot or @ is ignored. For Chinese the script counts before the region: zh-Hant-CN is Traditional
// although CN alone means Simplified. Both id and the withdrawn code in give Indonesian. Unknown
// codes fall back to English, and so does _DE, whose language part is empty even though its region
// is known.
INSTANTIATE_TEST_SUITE_P(
    Table, LocaleMapping,
    testing::Values(LocaleCase{"en_US.UTF-8", "English"}, LocaleCase{"de_DE.UTF-8@euro", "German"},
                    LocaleCase{"de", "German"}, LocaleCase{"tr_TR", "Turkish"}, LocaleCase{"da_DK", "Danish"},
                    LocaleCase{"nl_BE.UTF-8", "Dutch"}, LocaleCase{"fr_CA", "French"},
                    LocaleCase{"hu_HU", "Hungarian"}, LocaleCase{"it_IT", "Italian"}, LocaleCase{"pl_PL", "Polish"},
                    LocaleCase{"pt_BR.UTF-8", "Portuguese"}, LocaleCase{"ro_RO", "Romanian"},
                    LocaleCase{"ru_RU.KOI8-R", "Russian"}, LocaleCase{"es-MX", "Spanish"},
                    LocaleCase{"sv_SE", "Swedish"}, LocaleCase{"id_ID", "Indonesian"},
                    LocaleCase{"in_ID", "Indonesian"}, LocaleCase{"hi_IN", "Hindi"}, LocaleCase{"ja_JP.eucJP", "Japanese"},
                    LocaleCase{"ko_KR", "Korean"}, LocaleCase{"nb_NO", "Norwegian"}, LocaleCase{"uk_UA", "Ukrainian"},
                    LocaleCase{"DE_de", "German"},
                    LocaleCase{"zh", "Chinese"}, LocaleCase{"zh_CN.UTF-8", "Chinese (Simplified)"},
                    LocaleCase{"zh_SG", "Chinese (Simplified)"}, LocaleCase{"zh-Hans", "Chinese (Simplified)"},
                    LocaleCase{"zh_TW.Big5", "Chinese (Traditional)"}, LocaleCase{"zh_HK", "Chinese (Traditional)"},
                    LocaleCase{"zh-Hant-CN", "Chinese (Traditional)"},
                    LocaleCase{"C", "English"}, LocaleCase{"C.UTF-8", "English"}, LocaleCase{"POSIX", "English"},
                    LocaleCase{"", "English"}, LocaleCase{"xx_YY", "English"}, LocaleCase{"klingon", "English"},
                    LocaleCase{"_DE", "English"}));

struct EnvCase {
  // Filled by position, highest priority first. A null stands for a variable that is not set.
  LocaleEnvironment env;
  const char* language;
};

class LocaleVariables : public testing::TestWithParam<EnvCase> {};

TEST_P(LocaleVariables, FirstNonEmptyVariableDecides) {
  EXPECT_EQ(LanguageNameFromEnvironment(GetParam().env), GetParam().language);
}

// Null and the empty string are both passed over. Only the first value is a list, and an empty
// entry in it is skipped too, so :de_DE gives German and not the Polish of the last variable. C
// counts as a real choice: it gives English and ends the search, although pl_PL comes later.
INSTANTIATE_TEST_SUITE_P(
    Order, LocaleVariables,
    testing::Values(EnvCase{{"fr_FR:de_DE", "es_ES", "it_IT", "pl_PL"}, "French"},
                    EnvCase{{":de_DE", nullptr, nullptr, "pl_PL"}, "German"},
                    EnvCase{{"", "es_ES.UTF-8", "it_IT", "pl_PL"}, "Spanish"},
                    EnvCase{{nullptr, "", "it_IT", "pl_PL"}, "Italian"},
                    EnvCase{{nullptr, nullptr, nullptr, "pl_PL"}, "Polish"},
                    EnvCase{{nullptr, "C", nullptr, "pl_PL"}, "English"},
                    EnvCase{{nullptr, nullptr, nullptr, nullptr}, "English"}));

}  // namespace
}  // namespace ls::engine
