// Culture choice from the system language, consent zones and the parameter provider.
#include "util/CultureChoice.h"
#include "platform/core/Log.h"
#include "platform/device/CultureDatabase.h"
#include "platform/device/SystemLanguage.h"
#include "util/CurrentCulture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Game::Utils::CultureChoice;
using platform::CultureInfo;

// Checks how a culture is chosen for a language: the list is searched in order for an English name
// containing the language, then for the first English entry, and failing both the invariant
// culture is used. Handmade lists pin the rule down, and the platform's own cultures are then put
// through it. The test that changes the shared language override and current culture puts both
// back.
CultureInfo culture(const char* name, const char* englishName) {
    CultureInfo c;
    c.name = name;
    c.englishName = englishName;
    c.region = "XX";
    return c;
}

// Repeats the search on its own to give the expected culture, so the tests do not depend on which
// entry the database lists first. Null when no name contains the fragment.
const CultureInfo* firstNamed(std::string_view fragment) {
    for (const auto& c : platform::CultureDatabase::specificCultures())
        if (c.englishName.find(fragment) != std::string::npos) return &c;
    return nullptr;
}

TEST(CultureChoice, TakesTheFirstCultureNamingTheLanguageElseTheFirstEnglishOne) {
    // The first entry is not English, so falling back to English cannot be confused with taking
    // the head of the list. French and English each appear twice to show that the earlier one
    // wins: "French" stops at fr-BE and never gets to fr-FR.
    const std::vector<CultureInfo> cultures = {
        culture("a-AA", "Akan (Ghana)"),
        culture("en-ZZ", "English (Zed)"),
        culture("fr-BE", "French (Belgium)"),
        culture("fr-FR", "French (France)"),
        culture("en-GB", "English (United Kingdom)"),
    };
    const std::pair<const char*, const char*> cases[] = {
        {"French", "fr-BE"},
        {"English", "en-ZZ"},
        {"Unknown", "en-ZZ"},
        {"french", "en-ZZ"}, // case-sensitive
        {"ChineseSimplified", "en-ZZ"},
        {"Belgium", "fr-BE"}, // any part of the English name
    };
    for (const auto& [language, expected] : cases)
        EXPECT_EQ(CultureChoice::ChooseCulture(language, cultures).name, expected) << language;
}

TEST(CultureChoice, FallsBackToTheInvariantCultureWithoutAnyEnglishOne) {
    // Has to exist before the calls below so that it catches their warning.
    platform::LogCapture log;
    const std::vector<CultureInfo> cultures = {culture("de-DE", "German (Germany)")};
    EXPECT_TRUE(CultureChoice::ChooseCulture("Japanese", cultures).isInvariant());
    EXPECT_TRUE(CultureChoice::ChooseCulture("Japanese", {}).isInvariant());
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "Japanese"));
}

TEST(CultureChoice, ChoosesAmongThePlatformsCultures) {
    CultureInfo english = CultureChoice::ChooseCulture(platform::SystemLanguage::English);
    // Asserted before the pointer is dereferenced in the next check.
    ASSERT_NE(firstNamed("English"), nullptr);
    EXPECT_EQ(english, *firstNamed("English"));
    EXPECT_EQ(english.language, "en");
    EXPECT_EQ(english.decimalSeparator, ".");

    CultureInfo french = CultureChoice::ChooseCulture(platform::SystemLanguage::French);
    EXPECT_EQ(french, *firstNamed("French"));
    EXPECT_EQ(french.language, "fr");
    EXPECT_EQ(french.decimalSeparator, ",");

    EXPECT_EQ(CultureChoice::ChooseCulture(platform::SystemLanguage::Unknown), english);
    // Checked only when no culture name contains the joined word, since a match would rightly win
    // over the English fallback.
    if (!firstNamed("ChineseSimplified")) {
        EXPECT_EQ(CultureChoice::ChooseCulture(platform::SystemLanguage::ChineseSimplified), english);
    }
}

TEST(CultureChoice, CheckCultureStoresTheChoiceForTheSystemLanguage) {
    platform::overrideSystemLanguage(platform::SystemLanguage::German);
    const CultureInfo& chosen = CultureChoice::CheckCulture();
    // Cleared before the checks, because a failing ASSERT leaves the test at once and would carry
    // the override into later tests.
    platform::clearSystemLanguageOverride();
    EXPECT_EQ(chosen.language, "de");
    ASSERT_TRUE(Game::Utils::CurrentCulture::get());
    EXPECT_EQ(*Game::Utils::CurrentCulture::get(), chosen);
    // Leaves no current culture behind for other tests.
    Game::Utils::CurrentCulture::set(std::nullopt);
}

TEST(CultureChoiceConsent, NeverAsksAndKnowsTheZones) {
    EXPECT_FALSE(CultureChoice::ShouldAskConsent());
    EXPECT_EQ(CultureChoice::gdpr_zones.size(), 30u);
    EXPECT_EQ(CultureChoice::gdpr_zones.front(), "at");
    EXPECT_EQ(CultureChoice::gdpr_zones.back(), "gb");
    // Letter case does not matter, and "uk" is accepted beside the listed "gb".
    for (const char* zone : {"fr", "FR", "gb", "uk", "ch"})
        EXPECT_TRUE(CultureChoice::IsGdprZone(zone)) << zone;
    // Besides codes outside the zones, tries lengths other than two: empty, one letter and three
    // letters.
    for (const char* other : {"us", "", "f", "fra", "no"})
        EXPECT_FALSE(CultureChoice::IsGdprZone(other)) << other;
}

} // namespace
