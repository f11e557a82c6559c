// The localization's language list, its current language and the parameter providers.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/services/Localization.h"
#include "tests/support/TempDir.h"

#include <fstream>

using platform::Localization;
using platform::LocalizationParameterProvider;

namespace {

// Exercises the localization through its public calls: choosing a language, loading tables from
// text or from a file, and filling parameters in a text. The provider defined here answers one
// fixed name and counts the questions put to it, so a test can tell whether the search reached it.
// Tests build their own localization, so no language or text carries over between them. Where log
// lines matter, the capture is created before the load that should write them.
class FixedProvider : public LocalizationParameterProvider {
public:
    FixedProvider(std::string name, std::string value) : m_name(std::move(name)), m_value(std::move(value)) {}
    bool tryGetParameterValue(const std::string& name, std::string& value) override {
        ++asked;
        if (name != m_name) return false;
        value = m_value;
        return true;
    }
    int asked = 0;

private:
    std::string m_name, m_value;
};

} // namespace

TEST(Localization, OffersTheSevenLanguagesByName) {
    Localization localization;
    EXPECT_EQ(localization.languages(), (std::vector<std::string>{"English", "French", "German", "Italian",
                                                                  "Spanish", "Portuguese", "Japanese"}));
    EXPECT_EQ(localization.currentLanguage(), "English");
    EXPECT_TRUE(localization.setCurrentLanguage("Portuguese"));
    EXPECT_EQ(localization.currentLanguage(), "Portuguese");
    // Names are compared with their case, so the lower-case form is not found.
    EXPECT_FALSE(localization.hasLanguage("french"));
    // A refused name returns false and must leave the earlier choice, Portuguese, in place.
    EXPECT_FALSE(localization.setCurrentLanguage("Klingon"));
    EXPECT_EQ(localization.currentLanguage(), "Portuguese");
}

// A language is added in the table alone: its "languageName" entry names the languages offered,
// in its order, with English always there; a column of a language it does not name is skipped.
TEST(Localization, TheTableNamesTheLanguagesOffered) {
    Localization localization;
    // German is chosen before the load because the table below does not offer it; the load then
    // has to move the current language back to English.
    localization.setCurrentLanguage("German");
    platform::LogCapture log;
    ASSERT_TRUE(localization.loadTableText(R"({
        "languageName": {"Esperanto": "Esperanto", "English": "English", "Welsh": "Cymraeg"},
        "greeting": {"English": "Hello", "Welsh": "Helo", "French": "Bonjour"}
    })",
                                           "table"));
    // English comes first although the table lists Esperanto before it; the other two keep the
    // table's order. The built-in seven are replaced, not extended.
    EXPECT_EQ(localization.languages(), (std::vector<std::string>{"English", "Esperanto", "Welsh"}));
    EXPECT_EQ(localization.currentLanguage(), "English") << "German is no longer offered";
    EXPECT_TRUE(localization.setCurrentLanguage("Welsh"));
    EXPECT_EQ(localization.text("greeting"), "Helo");
    EXPECT_FALSE(localization.setCurrentLanguage("French"));
    EXPECT_TRUE(log.contains("has a bad translation \"French\"")) << "the column no language names";
}

TEST(Localization, ParameterProvidersAreAskedInRegistrationOrder) {
    Localization localization;
    // The starting text shows that a failed lookup leaves the caller's string as it was.
    std::string value = "untouched";
    EXPECT_FALSE(localization.tryGetParameterValue("coins", value));
    EXPECT_EQ(value, "untouched");

    // The first two providers answer the same name with different values, so the value returned
    // tells which one was asked.
    auto first = std::make_shared<FixedProvider>("coins", "10");
    auto second = std::make_shared<FixedProvider>("coins", "20");
    auto other = std::make_shared<FixedProvider>("name", "Ada");
    localization.registerParameterProvider(first);
    localization.registerParameterProvider(second);
    localization.registerParameterProvider(other);
    EXPECT_TRUE(localization.tryGetParameterValue("coins", value));
    EXPECT_EQ(value, "10");
    // The search stops at the first provider that answers. The counter rises on a miss as well, so
    // zero means the second provider was never called.
    EXPECT_EQ(second->asked, 0);
    EXPECT_TRUE(localization.tryGetParameterValue("name", value));
    EXPECT_EQ(value, "Ada");

    // Removal goes by the provider's address. With the first one gone, the second answers the same
    // question with 20.
    localization.unregisterParameterProvider(first.get());
    EXPECT_TRUE(localization.tryGetParameterValue("coins", value));
    EXPECT_EQ(value, "20");
    EXPECT_EQ(localization.parameterProviders().size(), 2u);
}

TEST(Localization, ATableFileIsReadOverTheTextsHeldAndABadOneChangesNothing) {
    struct Case {
        const char* name;
        const char* content; // null: no file
        bool loads;
        const char* log; // what the log names
    };
    // The first three cases fail as a whole. The last one loads: its unknown language Klingon, the
    // number under \"oops\" and the numeric English body are left out, while the good entries
    // beside them are kept.
    const Case cases[] = {
        {"missing file", nullptr, false, "cannot read the text table"},
        {"not JSON", "{ \"title\": ", false, "is not a JSON object"},
        {"not an object", "[\"title\"]", false, "is not a JSON object"},
        {"bad entries skipped",
         R"({"title": {"English": "Title", "French": "Titre", "Klingon": "x"}, "oops": 3,
             "body": {"English": 7, "German": "Text"}})",
         true, "skipped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        corvel::test::TempDir folder;
        const auto file = folder.path() / "texts.json";
        if (c.content) std::ofstream(file) << c.content;
        platform::LogCapture log;
        Localization localization;
        // A text held before the load lets the failing cases prove that nothing was lost, and the
        // good one that the file wins.
        localization.setText("title", "English", "Built in");
        EXPECT_EQ(localization.loadTable(file), c.loads);
        EXPECT_TRUE(log.contains(std::string("Localization - ")));
        EXPECT_TRUE(log.contains(c.log));
        if (!c.loads) {
            EXPECT_EQ(localization.keys(), std::vector<std::string>{"title"});
            EXPECT_EQ(localization.text("title"), "Built in");
            continue;
        }
        // The keys come back sorted, and \"oops\" is not among them because its value is no object
        // of translations.
        EXPECT_EQ(localization.keys(), (std::vector<std::string>{"body", "title"}));
        EXPECT_EQ(localization.text("title"), "Title") << "the file's text over the one held";
        ASSERT_NE(localization.translation("title", "French"), nullptr);
        EXPECT_EQ(*localization.translation("title", "French"), "Titre");
        EXPECT_EQ(localization.translation("body", "English"), nullptr) << "a number is no text";
        // With German chosen, \"body\" has a text of its own, while \"title\" has none and falls
        // back to English.
        localization.setCurrentLanguage("German");
        EXPECT_EQ(localization.text("body"), "Text");
        EXPECT_EQ(localization.text("title"), "Title") << "no German: English";
    }
}

TEST(Localization, TextsFillTheirParametersAndAChangeOfLanguageIsAnnouncedOnce) {
    Localization localization;
    // The line holds a repeated name, one that a provider also knows and one that nobody knows, so
    // a single text covers the order of lookup and the unknown case.
    localization.setText("line", "English", "{[who]} has {[coins]} coins {[unknown]} {[who]}");
    localization.registerParameterProvider(std::make_shared<FixedProvider>("coins", "10"));
    // For \"coins\" the caller's 3 is taken before the provider's 10.
    EXPECT_EQ(localization.text("line", {{"who", "Ada"}, {"coins", "3"}}), "Ada has 3 coins {[unknown]} Ada")
        << "the text's own values first, an unknown name stays";
    // Here \"coins\" is missing from the caller's values, so the provider's 10 fills it. The value
    // of \"who\" looks like a parameter itself and must come out unchanged, in both places.
    EXPECT_EQ(localization.text("line", {{"who", "{[coins]}"}}),
              "{[coins]} has 10 coins {[unknown]} {[coins]}")
        << "a value is not read for parameters again";

    std::vector<std::string> announced;
    auto subscription =
        localization.onLanguageChanged.subscribe([&](const std::string& name) { announced.push_back(name); });
    localization.setCurrentLanguage("Japanese");
    localization.setCurrentLanguage("Japanese"); // no change
    localization.setCurrentLanguage("Klingon");  // not offered
    localization.setCurrentLanguage("English");
    // Four calls give two announcements: the repeated Japanese and the refused Klingon are silent,
    // and the return to English counts as a change.
    EXPECT_EQ(announced, (std::vector<std::string>{"Japanese", "English"}));
}
