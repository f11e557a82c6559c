// System language and region from locale names and the environment.
#include "platform/device/SystemLanguage.h"
#include "platform/device/Region.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using platform::SystemLanguage;

// A fake environment: only the listed variables are set.
platform::EnvironmentLookup environment(std::map<std::string, std::string> variables) {
    // The lambda owns the map. The pointers it hands out lead into that map, so they are good only
    // while the lookup, or the copy of it that was called, is alive. A missing variable gives
    // null, as with getenv.
    return [variables = std::move(variables)](const char* name) -> const char* {
        auto found = variables.find(name);
        return found == variables.end() ? nullptr : found->second.c_str();
    };
}

TEST(SystemLanguage, FromLocaleNames) {
    // Encoding and modifier, as in ".UTF-8" and "@euro", do not matter; hyphen and underscore are
    // equal, and "EN" counts like "en". Chinese is split by script or, without one, by region: CN
    // and SG are simplified, TW is traditional, and plain "zh" stays undecided. "iw" is the old
    // code for Hebrew. The C and POSIX locales count as English, while a well-formed code without
    // an entry, such as "tlh", gives Unknown.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"fr_FR.UTF-8", SystemLanguage::French},
        {"de_DE@euro", SystemLanguage::German},
        {"pt-BR", SystemLanguage::Portuguese},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"nb_NO", SystemLanguage::Norwegian},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"iw_IL", SystemLanguage::Hebrew},
        {"EN", SystemLanguage::English},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"zh-Hans-HK", SystemLanguage::ChineseSimplified}, // the script decides
        {"zh", SystemLanguage::Chinese},
        {"C", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"tlh", SystemLanguage::Unknown},
        {"x", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"1234", SystemLanguage::Unknown},
    };
    for (const auto& [locale, expected] : cases)
        EXPECT_EQ(platform::systemLanguageFromLocale(locale), expected) << locale;
}

TEST(SystemLanguage, NamesRoundTrip) {
    // Relies on the values running from 0 without gaps and on Unknown being the last. A language
    // added after Unknown would not be tested.
    for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i) {
        auto language = static_cast<SystemLanguage>(i);
        EXPECT_EQ(platform::systemLanguageFromName(platform::systemLanguageName(language)), language) << i;
    }
    EXPECT_EQ(platform::systemLanguageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
    EXPECT_EQ(platform::systemLanguageName(SystemLanguage::Unknown), "Unknown");
    // Unlike locale names, language names must match in case, and a failed lookup gives no value
    // instead of Unknown.
    EXPECT_FALSE(platform::systemLanguageFromName("english"));
}

TEST(SystemLanguage, EnvironmentFollowsGettextPrecedence) {
    // LC_ALL beats LC_MESSAGES, which beats LANG. LANGUAGE comes before them as a colon-separated
    // list whose first non-empty entry counts, so "::pl_PL" gives "pl_PL". It is passed over when
    // the locale is C, but not when no locale is set at all.
    struct Case {
        std::map<std::string, std::string> variables;
        const char* expectedLocale;
    } cases[] = {
        {{{"LANG", "fr_FR.UTF-8"}}, "fr_FR.UTF-8"},
        {{{"LC_ALL", "de_DE"}, {"LC_MESSAGES", "es_ES"}, {"LANG", "fr_FR"}}, "de_DE"},
        {{{"LC_MESSAGES", "es_ES"}, {"LANG", "fr_FR"}}, "es_ES"},
        {{{"LC_ALL", ""}, {"LANG", "fr_FR"}}, "fr_FR"},
        {{{"LANGUAGE", "it:en"}, {"LANG", "fr_FR"}}, "it"},
        {{{"LANGUAGE", "::pl_PL"}}, "pl_PL"},
        {{{"LANGUAGE", "it"}, {"LC_ALL", "C"}}, "C"}, // a C locale ignores LANGUAGE
        {{}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::messagesLocaleName(environment(c.variables)), c.expectedLocale)
            << c.expectedLocale;

    EXPECT_EQ(platform::detectSystemLanguage(environment({{"LANG", "fr_CA.UTF-8"}})), SystemLanguage::French);
    // Joins the two steps tested above: LANGUAGE wins over LANG, then TW selects traditional
    // Chinese.
    EXPECT_EQ(platform::detectSystemLanguage(environment({{"LANGUAGE", "zh_TW"}, {"LANG", "en_US"}})),
              SystemLanguage::ChineseTraditional);
}

TEST(SystemLanguage, OverrideWinsUntilCleared) {
    // The override outlasts this call and would reach later tests in the same process, so it has
    // to be cleared again.
    platform::overrideSystemLanguage(SystemLanguage::Korean);
    EXPECT_EQ(platform::systemLanguage(), SystemLanguage::Korean);
    platform::clearSystemLanguageOverride();
    // The language of the machine running the test is unknown, so the result is compared with a
    // fresh detection from the real environment, not with a fixed value.
    EXPECT_EQ(platform::systemLanguage(), platform::detectSystemLanguage([](const char* name) -> const char* {
                  return std::getenv(name);
              }));
}

TEST(Region, FromLocaleNames) {
    // The region may follow a script, as in "zh_Hant_TW", and may be a three-digit area code such
    // as "419". Letters come back in capitals, so "en-gb" gives "GB". A language alone gives no
    // region, and none is guessed from it.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"fr_FR.UTF-8", "FR"}, {"en-gb", "GB"},      {"zh_Hant_TW", "TW"}, {"es-419", "419"},
        {"de_DE@euro", "DE"},  {"fr", std::nullopt}, {"C", std::nullopt},  {"", std::nullopt},
    };
    for (const auto& [locale, expected] : cases)
        EXPECT_EQ(platform::regionFromLocale(locale), expected) << locale;
}

TEST(Region, FromTheEnvironment) {
    EXPECT_EQ(platform::detectRegion(environment({{"LANG", "fr_CA.UTF-8"}})), "CA");
    EXPECT_EQ(platform::detectRegion(environment({{"LC_ALL", "de_AT"}, {"LANG", "fr_CA"}})), "AT");
    // The first entry, "fr", names no region, so the search goes on to "en_GB". The region can
    // thus come from a later entry than the language does.
    EXPECT_EQ(platform::detectRegion(environment({{"LANGUAGE", "fr:en_GB"}, {"LANG", "fr"}})), "GB");
    // The C locale switches LANGUAGE off here too, so its "FR" is not used.
    EXPECT_EQ(platform::detectRegion(environment({{"LANGUAGE", "fr_FR"}, {"LC_ALL", "C"}})), std::nullopt);
    EXPECT_EQ(platform::detectRegion(environment({{"LANG", "fr"}})), std::nullopt);
}

TEST(Region, OverrideMaySayNone) {
    platform::overrideRegion("BE");
    EXPECT_EQ(platform::regionCode(), "BE");
    // Overriding with no value is not the same as clearing: the region then reads as none, even if
    // the environment names one.
    platform::overrideRegion(std::nullopt);
    EXPECT_EQ(platform::regionCode(), std::nullopt);
    // Only this call brings detection from the environment back.
    platform::clearRegionOverride();
    EXPECT_EQ(platform::regionCode(),
              platform::detectRegion([](const char* name) -> const char* { return std::getenv(name); }));
}

} // namespace
