// Cultures read from ICU.
#include "platform/device/CultureDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using platform::CultureDatabase;

// Whatever the spelling of the request, the record found carries the canonical name "fr-FR", with
// a hyphen and the region in capitals.
TEST(CultureDatabase, FindsCulturesByTagOrIdInAnyCase) {
    for (const char* name : {"fr-FR", "fr_FR", "FR-fr"}) {
        auto french = CultureDatabase::find(name);
        ASSERT_TRUE(french) << name;
        EXPECT_EQ(french->name, "fr-FR");
        EXPECT_EQ(french->englishName, "French (France)");
        EXPECT_EQ(french->language, "fr");
        EXPECT_EQ(french->region, "FR");
        EXPECT_EQ(french->decimalSeparator, ",");
        EXPECT_TRUE(french->isSpecific());
    }
    auto us = CultureDatabase::find("en-US");
    ASSERT_TRUE(us);
    EXPECT_EQ(us->englishName, "English (United States)");
    EXPECT_EQ(us->decimalSeparator, ".");
    EXPECT_EQ(us->groupSeparator, ",");
    EXPECT_EQ(CultureDatabase::find("de-DE")->groupSeparator, ".");

    // A bare language is found as well, but has no region and therefore does not count as
    // specific.
    auto neutral = CultureDatabase::find("fr");
    ASSERT_TRUE(neutral);
    EXPECT_FALSE(neutral->isSpecific());
}

TEST(CultureDatabase, ArabicCulturesKeepTheSymbolsOfLatinDigits) {
    // By default this locale writes Arabic-Indic digits, which have a decimal mark of their own.
    // Text with Latin digits needs the point instead.
    auto egypt = CultureDatabase::find("ar-EG");
    ASSERT_TRUE(egypt);
    EXPECT_EQ(egypt->decimalSeparator, ".");
}

TEST(CultureDatabase, UnknownNamesGiveNone) {
    // Mixes well-formed tags for unknown languages with malformed text. "fr-FR-" must fail
    // although it begins with a valid name, so a matching prefix is not enough.
    for (const char* name : {"xx-YY", "not a tag", "fr-FR-", "zz"})
        EXPECT_FALSE(CultureDatabase::find(name)) << name;
    EXPECT_TRUE(CultureDatabase::find("")->isInvariant());
}

TEST(CultureDatabase, ListsOnlyRegionSpecificCulturesOnce) {
    const auto& cultures = CultureDatabase::specificCultures();
    // Only a lower bound, because the exact number depends on the ICU data installed.
    ASSERT_GT(cultures.size(), 100u);
    std::set<std::string> names;
    bool hasFrance = false;
    for (const auto& c : cultures) {
        EXPECT_TRUE(c.isSpecific()) << c.name;
        EXPECT_FALSE(c.englishName.empty()) << c.name;
        // Insert reports false for a name already in the set, which is how a culture listed twice
        // is caught.
        EXPECT_TRUE(names.insert(c.name).second) << c.name;
        hasFrance |= c.name == "fr-FR";
    }
    EXPECT_TRUE(hasFrance);
}

TEST(CultureDatabase, FirstSpecificIsTheFirstMatchOfTheWholeList) {
    const auto& cultures = CultureDatabase::specificCultures();
    // "(Switzerland)" fits several languages, so the order of the list decides; "Klingon" covers a
    // search without a match.
    for (const char* fragment : {"English", "French", "(Switzerland)", "Klingon"}) {
        auto contains = [fragment](const std::string& name) {
            return name.find(fragment) != std::string::npos;
        };
        // A plain search over the English names gives the answer that firstSpecific must
        // reproduce.
        auto expected = std::find_if(cultures.begin(), cultures.end(),
                                     [&](const platform::CultureInfo& c) { return contains(c.englishName); });
        auto found = CultureDatabase::firstSpecific(contains);
        // The end iterator must not be dereferenced, so a search without a match is checked on its
        // own.
        if (expected == cultures.end())
            EXPECT_FALSE(found) << fragment;
        else
            EXPECT_EQ(found, *expected) << fragment;
    }
}

TEST(CultureDatabase, InvariantCultureUsesPointAndComma) {
    const auto& invariant = CultureDatabase::invariant();
    EXPECT_TRUE(invariant.isInvariant());
    EXPECT_FALSE(invariant.isSpecific());
    // These are fixed values, the same on any machine, so text written with them can be read back
    // anywhere.
    EXPECT_EQ(invariant.decimalSeparator, ".");
    EXPECT_EQ(invariant.groupSeparator, ",");
    EXPECT_EQ(invariant.negativeSign, "-");
}

} // namespace
